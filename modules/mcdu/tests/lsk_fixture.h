// Line-select tests: MCDU 1 linked in, one entry page built here whose
// fields are fake data fields; each fake's handler logs (field, operation,
// value) in one call log and answers the results scripted for it.
#pragma once
#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "mcdu/lsk.h"

namespace {

constexpr int32_t kFakes = 16;
constexpr int32_t kEntryPage = mcdu::PAGE_INIT_A;

struct FakeField {
  DataField df{};
  alignas(8) char value[32]{};
  std::map<int32_t, std::deque<int32_t>> answers;  // per operation; 0 when none left
  void (*onCall)(int32_t field, int32_t op, void* value) = nullptr;
};
inline FakeField g_fake[kFakes];
inline std::vector<std::string> g_calls;

inline const char* OpName(int32_t op) {
  switch (op) {
    case FIELD_OP_ENTER: return "ENTER";
    case FIELD_OP_CLEAR: return "CLEAR";
    case FIELD_OP_CHECK: return "CHECK";
    case FIELD_OP_COMMIT: return "COMMIT";
    case FIELD_OP_DUPLICATE: return "DUP";
    case FIELD_OP_SELECT: return "SELECT";
    case FIELD_OP_UNKNOWN: return "UNKNOWN";
    case FIELD_OP_RESUME: return "RESUME";
    default: return "?";
  }
}

// The value as the operation carries it: a text, an integer, an element.
inline std::string ValueText(const FakeField& f, int32_t op, const void* v) {
  if (!v) return "-";
  if (op == FIELD_OP_SELECT) return std::to_string(*static_cast<const int32_t*>(v));
  const bool text = op == FIELD_OP_DUPLICATE || op == FIELD_OP_UNKNOWN ||
                    op == FIELD_OP_RESUME || f.df.lFormat == 3;
  if (text) return std::string(static_cast<const char*>(v), strnlen(static_cast<const char*>(v), 23));
  if (f.df.lFormat == 17 || f.df.lFormat == 18) {
    double d;
    std::memcpy(&d, v, sizeof d);
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", d);
    return out;
  }
  int32_t n;
  std::memcpy(&n, v, sizeof n);
  return std::to_string(n);
}

template <int32_t I>
int32_t FakeHandler(int32_t op, void* v) {
  FakeField& f = g_fake[I];
  g_calls.push_back("f" + std::to_string(I) + " " + OpName(op) + " " + ValueText(f, op, v));
  if (f.onCall) f.onCall(I, op, v);
  std::deque<int32_t>& q = f.answers[op];
  if (q.empty()) return 0;
  const int32_t r = q.front();
  q.pop_front();
  return r;
}

template <int32_t... I>
constexpr std::array<FieldHandler, sizeof...(I)> Handlers(std::integer_sequence<int32_t, I...>) {
  return {&FakeHandler<I>...};
}
inline constexpr auto kHandlers = Handlers(std::make_integer_sequence<int32_t, kFakes>{});

inline std::string Log() {
  std::string out;
  for (const std::string& c : g_calls) out += (out.empty() ? "" : "; ") + c;
  return out;
}

class McduLsk : public McduEngine {
 protected:
  void SetUp() override {
    McduEngine::SetUp();
    for (int32_t p : {mcdu::PAGE_INIT_A, mcdu::PAGE_AIRCRAFT_STATUS}) mcdu::InitPageStruct(p, 0);
    host_->Cycle();  // A/C STATUS, "A/C POSITION INVALID" queued
    mcdu::EffAllMessages(1);
    BuildEntryPage({});
    Show(kEntryPage);
  }
  void TearDown() override {
    g_calls.clear();
    for (FakeField& f : g_fake) f = FakeField{};
    McduEngine::TearDown();
  }
  // The entry page: fake field k is page field k, text (format 3) unless
  // formats says otherwise, all taking entries.
  void BuildEntryPage(const std::map<int32_t, int32_t>& formats, int32_t page = kEntryPage) {
    mcdu::InitPageStruct(page, kFakes);
    for (int32_t k = 0; k < kFakes; ++k) {
      FakeField& f = g_fake[k];
      const auto it = formats.find(k);
      f.df = DataField{0, FIELD_VALUE, it == formats.end() ? 3 : it->second, f.value, kHandlers[k]};
      mcdu::SetPageField(page, k, 1, 1 + (k / 13) * 12, 1 + k % 13, MCDU_CYAN, -1, "########",
                         &f.df);
    }
  }
  // Slot 0 gets action {type, v}.
  void Action(int32_t type, int32_t v = 2, int32_t slot = 0) {
    mcdu::SetLskAction(S().Rec.lCurPage, slot, type, v);
  }
  void Answer(int32_t field, int32_t op, std::deque<int32_t> results) {
    g_fake[field].answers[op] = std::move(results);
  }
  // Sends a key script, one key a cycle.
  void Keys(const std::string& script) {
    ASSERT_TRUE(Drv(0).Push(script));
    while (Drv(0).Pending() > 0) host_->Cycle();
  }
  // Types text (letters go lowercase: capitals are the line-select keys).
  void Type(const std::string& text) {
    std::string keys;
    for (char c : text) keys += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    Keys(keys);
  }
  // Scratchpad emptied: no message, nothing typed, CLR not armed.
  void ResetScratch() {
    S().ScratchMsg[0] = '\0';
    std::memset(S().ScratchText, 0, sizeof S().ScratchText);
    S().lScratchLen = 0;
    S().bClrArmed = 0;
    mcdu::DispScratchpad(1);
  }
  std::string Typed() { return std::string(S().ScratchText, S().lScratchLen); }
  std::string Msg() { return S().ScratchMsg; }
};

}  // namespace
