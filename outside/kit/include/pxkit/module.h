// Kit for the outside modules that stand in for units of the aircraft (FCU,
// MANETTES, RADIONAV, PFD, IHM): from a record declaration it makes the
// module's protocol (Init, Exec, Test, publishing the record) and service
// stubs that log every call they get and answer a settable value.
//
// A stand-in module library:
//   #include "pxkit/module.h"
//   #include "records/fcu.h"
//   void FillFcu(SFcu& r) {        // initial state and services
//     r.lFcuStd = 1;
//     PXKIT_STUB(r, SFcu, FcuSetLamp);
//   }
//   PXKIT_EXPORT_MODULE(02, SFcu, fmgs::kModFcu, FillFcu)
// The library's stubs also write each call to the debug output.
// In-process fakes for tests: pxkit/fake.h (testsupport/kit).
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "fmgs/module.h"

namespace pxkit {

// One service call: the service's name and its arguments as texts.
struct Call {
  std::string service;
  std::vector<std::string> args;
  std::string Text() const {
    std::string s = service + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i];
    return s + ")";
  }
};

// The calls a module's stubs received, and the answers they give.
class CallLog {
 public:
  static CallLog& Get() {
    static CallLog log;
    return log;
  }
  void Add(Call c) {
    if (debugModule_ >= 0) Fmgs00DebugSend(debugModule_, "%s\n", c.Text().c_str());
    calls_.push_back(std::move(c));
  }
  const std::vector<Call>& Calls() const { return calls_; }
  int32_t Count(const std::string& service) const {
    int32_t n = 0;
    for (const Call& c : calls_) n += c.service == service;
    return n;
  }
  // The last call of a service, or null.
  const Call* Last(const std::string& service) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
      if (it->service == service) return &*it;
    return nullptr;
  }
  void Clear() { calls_.clear(); }
  // What a stub of a numeric result answers (0 unless set).
  void SetAnswer(const std::string& service, double value) { answers_[service] = value; }
  double Answer(const std::string& service) const {
    auto it = answers_.find(service);
    return it == answers_.end() ? 0.0 : it->second;
  }
  void ClearAnswers() { answers_.clear(); }
  // Calls are also written to the debug output under this module number (-1: not).
  void SetDebugModule(int32_t module) { debugModule_ = module; }

 private:
  std::vector<Call> calls_;
  std::map<std::string, double> answers_;
  int32_t debugModule_ = -1;
};

// A service name as a template argument.
template <size_t N>
struct Name {
  char text[N];
  constexpr Name(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <class T>
std::string ArgText(T v) {
  if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return v ? "\"" + std::string(v) + "\"" : std::string("null");
  } else if constexpr (std::is_pointer_v<T>) {
    return v ? "ptr" : "null";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else {
    return "{...}";
  }
}

template <auto Member, Name N>
struct Stub;

// The stub of a service member `Ret (*R::*)(A...)`.
template <class R, class Ret, class... A, Ret (*R::*Member)(A...), Name N>
struct Stub<Member, N> {
  static Ret Fn(A... a) {
    CallLog::Get().Add(Call{N.text, {ArgText(a)...}});
    if constexpr (std::is_void_v<Ret>) {
      return;
    } else if constexpr (std::is_arithmetic_v<Ret> || std::is_enum_v<Ret>) {
      return static_cast<Ret>(CallLog::Get().Answer(N.text));
    } else {
      return Ret{};
    }
  }
};

// Binds module `n` into `out` for `side` when that module runs; one that
// does not run is no fault (the caller works without it) and leaves `out`
// null. 0, or 1010 when a running module refuses the binding.
template <class R>
int32_t BindIfPresent(const fmgs::ModuleSide& side, int32_t n, R** out) {
  *out = nullptr;
  HostRecord* h = side.Host();
  fmgs::BlockRef b = h ? fmgs::Block(*h, n) : fmgs::BlockRef{};
  if (!b || *b.lPresent != 1 || !*b.pRecord) return 0;
  return side.Bind(n, out);
}

// The protocol of an outside module of number No with shared record R: Init
// 1001 clears the record, lets `Fill` set its state and services, publishes it
// and asks the layout test; it binds nothing, keeps no state file and does no
// work in its cycles beyond counting them.
template <class R, int32_t No, void (*Fill)(R&)>
struct OutsideModule {
  static inline R record{};
  static inline fmgs::ModuleSide side{No};
  static inline int32_t cycles = 0;

  static int32_t Init(int32_t code, HostRecord* host) {
    if (code != INIT_START) return 0;
    if (!host) return ERR_INCOMPATIBLE;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    cycles = 0;
    Fill(record);
    return side.Start(host, &record);
  }
  static int32_t Exec(int32_t code) {
    if (side.Runs(code)) ++cycles;
    return 0;
  }
  static int32_t Test(int32_t caller, void* first, void* last) {
    return side.Test(caller, first, last);
  }
};

}  // namespace pxkit

// Points service `member` of record `r` (type R) at its logging stub.
#define PXKIT_STUB(r, R, member) \
  (r).member = ::pxkit::Stub<&R::member, ::pxkit::Name{#member}>::Fn

// The three exports FmgsNNInit, FmgsNNExec and FmgsNNTest of a stand-in
// module library; its stubs write every call to the debug output.
#define PXKIT_EXPORT_MODULE(NN, R, number, fill)                                        \
  namespace {                                                                           \
  using PxkitModule = ::pxkit::OutsideModule<R, number, fill>;                          \
  }                                                                                     \
  extern "C" __attribute__((visibility("default"))) int32_t Fmgs##NN##Init(             \
      int32_t code, HostRecord* host) {                                                 \
    ::pxkit::CallLog::Get().SetDebugModule(number);                                     \
    return PxkitModule::Init(code, host);                                               \
  }                                                                                     \
  extern "C" __attribute__((visibility("default"))) int32_t Fmgs##NN##Exec(int32_t c) { \
    return PxkitModule::Exec(c);                                                        \
  }                                                                                     \
  extern "C" __attribute__((visibility("default"))) int32_t Fmgs##NN##Test(             \
      int32_t c, void* f, void* l) {                                                    \
    return PxkitModule::Test(c, f, l);                                                  \
  }
