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
// A stand-in that keeps a state file names its record's data members in a
// StateField table (PXKIT_EXPORT_MODULE_STATE); its own words beyond the
// record (counters, a script's position) go in OwnState.
// In-process fakes for tests: pxkit/fake.h (testsupport/kit).
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "fmgs/module.h"
#include "fmgs/statecheck.h"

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
  // A setter's call, written to the debug output only when it changes what
  // the last call of the same service with the same first `keyArgs`
  // arguments set: a state set again every cycle is written once.
  void AddChange(Call c, size_t keyArgs) {
    std::string key = c.service;
    for (size_t i = 0; i < keyArgs && i < c.args.size(); ++i) key += "|" + c.args[i];
    auto it = lastSet_.find(key);
    if (it == lastSet_.end() || it->second != c.args) {
      if (debugModule_ >= 0) Fmgs00DebugSend(debugModule_, "%s\n", c.Text().c_str());
      lastSet_[key] = c.args;
    }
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
  void Clear() {
    calls_.clear();
    lastSet_.clear();
  }
  // AddChange writes the next call of each setter again (a new start).
  void ClearChanges() { lastSet_.clear(); }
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
  std::map<std::string, std::vector<std::string>> lastSet_;  // AddChange's last arguments by key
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

// ---- state files of the stand-ins ----

// Kinds of the record members a state file keeps, each written little-endian
// in its own width: a 32-bit word, a double, a byte, a 16-bit word, or a text
// whose last byte is its terminator.
enum class StateKind : int32_t { kLong, kDouble, kByte, kWord, kText };

// One data member of a record (never a pointer): where it lies, its kind,
// `count` elements of it side by side (a text's length for kText), and
// `repeat` times that `stride` bytes apart (a member of an array of structs).
struct StateField {
  size_t offset;
  StateKind kind;
  int32_t count = 1;
  int32_t repeat = 1;
  size_t stride = 0;
  // A 32-bit word others use as a count or an index is refused outside these.
  int32_t min = std::numeric_limits<int32_t>::min();
  int32_t max = std::numeric_limits<int32_t>::max();
};

// The stand-in's own words beyond its record, and the check a restored set
// of them must pass (null: any value).
struct OwnState {
  std::vector<int32_t*> longs;
  std::vector<double*> doubles;
  bool (*accept)(const int32_t* longs, const double* doubles) = nullptr;
};

// Bytes of one element of each kind in the file.
constexpr size_t StateWidth(StateKind k) {
  return k == StateKind::kDouble ? 8 : k == StateKind::kLong ? 4 : k == StateKind::kWord ? 2 : 1;
}

// Layout of a stand-in's state file (little-endian):
//   offset  size  meaning
//        0     4  version (1)
//        4     4  bytes that follow
//        8     .  the table's members in table order, element by element
//        .     .  the own longs (4 each), then the own doubles (8 each)
// A file of another size, version or byte count, a double that is not a
// finite number within 1e12, or own words the stand-in does not accept is
// refused with a 2004 line and changes nothing.
class StateCodec {
 public:
  static constexpr int32_t kVersion = 1;
  static constexpr double kMaxValue = 1e12;

  StateCodec(const StateField* fields, size_t n, const OwnState& own)
      : fields_(fields), n_(n), own_(own) {}

  size_t Size() const {
    size_t s = 8;
    for (size_t i = 0; i < n_; ++i)
      s += StateWidth(fields_[i].kind) * fields_[i].count * fields_[i].repeat;
    return s + 4 * own_.longs.size() + 8 * own_.doubles.size();
  }
  std::string Save(const void* record) const {
    std::string b(Size(), '\0');
    Put(&b[0], kVersion, 4);
    Put(&b[4], static_cast<uint64_t>(b.size() - 8), 4);
    size_t at = 8;
    ForEach(record, [&](const char* m, StateKind k) {
      const size_t w = StateWidth(k);
      uint64_t v = 0;
      std::memcpy(&v, m, w);  // the build is little-endian, as the file
      Put(&b[at], v, w);
      at += w;
    });
    for (int32_t* p : own_.longs) Put(&b[(at += 4) - 4], static_cast<uint32_t>(*p), 4);
    for (double* p : own_.doubles) {
      uint64_t v;
      std::memcpy(&v, p, 8);
      Put(&b[(at += 8) - 8], v, 8);
    }
    return b;
  }
  // Empty when the bytes are good, else the reason (an events-board line).
  std::string Check(const std::string& b) const {
    char line[96];
    if (b.size() != Size()) {
      std::snprintf(line, sizeof line, "State file of %zu bytes refused (%zu expected).\n",
                    b.size(), Size());
      return line;
    }
    if (Get(&b[0], 4) != kVersion || Get(&b[4], 4) != b.size() - 8) {
      std::snprintf(line, sizeof line, "State file of version %d refused.\n",
                    static_cast<int>(Get(&b[0], 4)));
      return line;
    }
    size_t at = 8;
    bool ok = true;
    for (size_t i = 0; i < n_; ++i) {
      const StateField& f = fields_[i];
      for (int32_t e = 0; e < f.count * f.repeat; ++e) {
        if (f.kind == StateKind::kDouble) ok = ok && Plausible(Double(&b[at]));
        if (f.kind == StateKind::kLong) {
          const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(Get(&b[at], 4)));
          ok = ok && v >= f.min && v <= f.max;
        }
        at += StateWidth(f.kind);
      }
    }
    std::vector<int32_t> longs;
    std::vector<double> doubles;
    for (size_t i = 0; i < own_.longs.size(); ++i, at += 4)
      longs.push_back(static_cast<int32_t>(static_cast<uint32_t>(Get(&b[at], 4))));
    for (size_t i = 0; i < own_.doubles.size(); ++i, at += 8) {
      doubles.push_back(Double(&b[at]));
      ok = ok && Plausible(doubles.back());
    }
    if (ok && own_.accept) ok = own_.accept(longs.data(), doubles.data());
    return ok ? std::string() : "State file holds a value out of range.\n";
  }
  // Takes checked bytes into the record and the own words.
  void Load(const std::string& b, void* record) const {
    size_t at = 8;
    ForEach(record, [&](const char* m, StateKind k) {
      const size_t w = StateWidth(k);
      const uint64_t v = Get(&b[at], w);
      std::memcpy(const_cast<char*>(m), &v, w);
      at += w;
    });
    // A text that fills its member is ended inside it.
    for (size_t i = 0; i < n_; ++i) {
      const StateField& f = fields_[i];
      if (f.kind != StateKind::kText) continue;
      for (int32_t r = 0; r < f.repeat; ++r)
        static_cast<char*>(record)[f.offset + r * f.stride + f.count - 1] = '\0';
    }
    for (int32_t* p : own_.longs) *p = static_cast<int32_t>(static_cast<uint32_t>(Get(&b[(at += 4) - 4], 4)));
    for (double* p : own_.doubles) *p = Double(&b[(at += 8) - 8]);
  }

 private:
  template <class F>
  void ForEach(const void* record, F f) const {
    const char* base = static_cast<const char*>(record);
    for (size_t i = 0; i < n_; ++i) {
      const StateField& fl = fields_[i];
      const size_t w = StateWidth(fl.kind);
      for (int32_t r = 0; r < fl.repeat; ++r)
        for (int32_t k = 0; k < fl.count; ++k)
          f(base ? base + fl.offset + r * fl.stride + k * w : nullptr, fl.kind);
    }
  }
  static void Put(char* p, uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<char>(v >> (8 * i));
  }
  static uint64_t Get(const char* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return v;
  }
  static double Double(const char* p) {
    const uint64_t bits = Get(p, 8);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }
  static bool Plausible(double v) { return fmgs::StateNumberOk(v) && std::fabs(v) <= kMaxValue; }

  const StateField* fields_;
  size_t n_;
  const OwnState& own_;
};

// Writes the state file of module `no` (Init 1003). 0, or the host
// services' code.
inline int32_t SaveState(int32_t no, const StateCodec& codec, const void* record) {
  const std::string b = codec.Save(record);
  if (int32_t r = Fmgs00SaveLoad(SL_OPEN_WRITE, no, nullptr, 0)) return r;
  const int32_t r =
      Fmgs00SaveLoad(SL_WRITE, no, const_cast<char*>(b.data()), static_cast<int32_t>(b.size()));
  Fmgs00SaveLoad(SL_CLOSE_WRITE, no, nullptr, 0);
  return r;
}

// Reads the state file of module `no` (Init 1004): checked whole before any
// of it is taken. 0, the host services' code (a missing file), or 2004 with
// its line.
inline int32_t RestoreState(int32_t no, const StateCodec& codec, void* record) {
  if (int32_t r = Fmgs00SaveLoad(SL_OPEN_READ, no, nullptr, 0)) return r;
  int32_t size = 0;
  Fmgs00SaveLoad(SL_SIZE, no, &size, sizeof size);
  int32_t r = 0;
  std::string why;
  std::string b;
  if (size < 0 || static_cast<size_t>(size) != codec.Size()) {
    char line[96];
    std::snprintf(line, sizeof line, "State file of %d bytes refused (%zu expected).\n",
                  static_cast<int>(size), codec.Size());
    why = line;
  } else {
    b.resize(codec.Size());
    r = Fmgs00SaveLoad(SL_READ, no, &b[0], size);
  }
  Fmgs00SaveLoad(SL_CLOSE_READ, no, nullptr, 0);
  if (r != 0) return r;
  if (why.empty()) why = codec.Check(b);
  if (!why.empty()) {
    Fmgs00NewsSend(no, ERR_STATE_FILE, "%s", why.c_str());
    return ERR_STATE_FILE;
  }
  codec.Load(b, record);
  return 0;
}

// The protocol of an outside module of number No with shared record R: Init
// 1001 clears the record, lets `Fill` set its state and services, publishes it
// and asks the layout test; it binds nothing and does no work in its cycles
// beyond counting them. With a table of its record's members (`Fields`) it
// saves and restores them and its own words (`own`, the cycle count first)
// in its state file; without, it keeps none.
template <class R, int32_t No, void (*Fill)(R&), const StateField* Fields = nullptr,
          size_t NFields = 0>
struct OutsideModule {
  static inline R record{};
  static inline fmgs::ModuleSide side{No};
  static inline int32_t cycles = 0;
  // The restored cycle count goes on counting up to its limit.
  static bool AcceptCycles(const int32_t* longs, const double*) {
    return fmgs::StateWordOk(longs[0], 0, fmgs::kStateMaxCounter);
  }
  static inline OwnState own{{&cycles}, {}, AcceptCycles};
  static inline StateCodec codec{Fields, NFields, own};

  static int32_t Init(int32_t code, HostRecord* host) {
    if (code == INIT_SAVE && NFields > 0) return SaveState(No, codec, &record);
    if (code == INIT_RESTORE && NFields > 0) return RestoreState(No, codec, &record);
    if (code != INIT_START) return 0;
    if (!host) return ERR_INCOMPATIBLE;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    cycles = 0;
    Fill(record);
    return side.Start(host, &record);
  }
  // The count stops at the highest its restore takes, so a file saved at any
  // cycle restores.
  static int32_t Exec(int32_t code) {
    if (side.Runs(code) && cycles < fmgs::kStateMaxCounter) ++cycles;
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
  PXKIT_EXPORTS(NN, number)

// The same for a stand-in whose state file keeps the members of `fields`.
#define PXKIT_EXPORT_MODULE_STATE(NN, R, number, fill, fields)                          \
  namespace {                                                                           \
  using PxkitModule = ::pxkit::OutsideModule<R, number, fill, fields, std::size(fields)>; \
  }                                                                                     \
  PXKIT_EXPORTS(NN, number)

#define PXKIT_EXPORTS(NN, number)                                                       \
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
