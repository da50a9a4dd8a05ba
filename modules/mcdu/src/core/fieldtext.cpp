// What the page engine asks as it draws and refreshes: the screen text of a
// field's value through the edition's formats, and whether a step list that
// STEP ALTS shows has gone stale.
#include <cstdint>
#include <cstring>

#include "mcdu/core.h"
#include "mcdu/formats.h"
#include "mcdu/handlers.h"

namespace mcdu {

namespace {

// The pages print the same fields with the same values cycle after cycle
// (PERF CLB, the F-PLN rows): the text of a field is kept, keyed by every
// byte its print reads (the mask buffer, the format, the state, the
// context's words and the value's bytes by its format), and a print whose
// key matches a kept one takes the kept text. A key is compared whole, so a
// kept text is never another input's.
struct alignas(uint64_t) TextKey {
  char szMask[kFieldMaskBytes];
  int32_t lFormat, lState, lTrueRef, lFmgsLoad, lTransAlt;
  int32_t lValueBytes;  // -1 no value read, else the bytes of value[] read
  unsigned char value[kTextValueMax + 1];
  unsigned char zero[4];  // up to the next word, zero
};
static_assert(sizeof(TextKey) % sizeof(uint64_t) == 0, "the key is hashed by 8-byte words");
static_assert(kFieldMaskBytes == kMaskSize, "the print fills the whole mask buffer");

struct KeptText {
  TextKey key;
  char szText[kFieldMaskBytes];
  bool bUsed;
};

// A fixed number of entries, each key in the one its hash picks: the table
// never grows, and a new key takes the place of the one there.
constexpr size_t kKeptTexts = 256;
KeptText g_kept[kKeptTexts];

// Two lanes of words, mixed apart and joined at the end: half the chain of
// multiplications a print waits on.
size_t Slot(const TextKey& k) {
  static_assert(sizeof(TextKey) % (2 * sizeof(uint64_t)) == 0, "the key is hashed by pairs of words");
  uint64_t h0 = 0x9E3779B97F4A7C15ull, h1 = 0xC2B2AE3D27D4EB4Full;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&k);
  for (size_t i = 0; i < sizeof k; i += 2 * sizeof(uint64_t)) {
    uint64_t w0, w1;
    std::memcpy(&w0, p + i, sizeof w0);
    std::memcpy(&w1, p + i + sizeof w0, sizeof w1);
    h0 = (h0 + w0) * 0xFF51AFD7ED558CCDull;
    h1 = (h1 + w1) * 0xC4CEB9FE1A85EC53ull;
  }
  const uint64_t h = h0 ^ (h1 >> 17) ^ (h1 << 47);
  return static_cast<size_t>((h ^ (h >> 32)) % kKeptTexts);
}

// The bytes of pValue the print of (lFormat, lState) reads, into the key.
void KeyValue(TextKey& k, int32_t lFormat, int32_t lState, const void* pValue) {
  k.lValueBytes = -1;
  if (!pValue || !StateShowsValue(lState)) return;
#ifdef FMGS_EDITION_A320
  const int32_t bytes = FormatValueBytes(A320Format(lFormat));
#else
  const int32_t bytes = FormatValueBytes(lFormat);
#endif
  const auto* v = static_cast<const unsigned char*>(pValue);
  if (bytes == kValueText) {
    const size_t n = strnlen(reinterpret_cast<const char*>(v), kTextValueMax);
    std::memcpy(k.value, v, n);
    k.lValueBytes = static_cast<int32_t>(n);
  } else if (bytes > 0) {
    std::memcpy(k.value, v, static_cast<size_t>(bytes));
    k.lValueBytes = bytes;
  }
}

}  // namespace

void FormatFieldText(char* szMask, int32_t lFormat, int32_t lState, const void* pValue) {
  const McduState& s = State();
  ValueContext ctx;
  ctx.lTrueRef = TrueRef(s.links.pSteerer);
  ctx.lFmgsLoad = s.pHost ? s.pHost->lFmgsLoad : 0;
  ctx.lTransAlt = s.Page.lTransAlt;
  TextKey key;
  std::memset(&key, 0, sizeof key);
  std::memcpy(key.szMask, szMask, sizeof key.szMask);
  key.lFormat = lFormat;
  key.lState = lState;
  key.lTrueRef = ctx.lTrueRef;
  key.lFmgsLoad = ctx.lFmgsLoad;
  key.lTransAlt = ctx.lTransAlt;
  KeyValue(key, lFormat, lState, pValue);
  KeptText& kept = g_kept[Slot(key)];
  if (kept.bUsed && std::memcmp(&kept.key, &key, sizeof key) == 0) {
    std::memcpy(szMask, kept.szText, sizeof kept.szText);
    return;
  }
  FormatEditionValue(ctx, szMask, lFormat, lState, pValue);
  kept.key = key;
  std::memcpy(kept.szText, szMask, sizeof kept.szText);
  kept.bUsed = true;
}

namespace {
// A step of the plan's list to be flown whose waypoint has left the plan
// (sequenced or deleted while the step was not reached): what the STEP ALTS
// page would show of it is stale. The optimum step "(OPT)" has no waypoint
// of its own, and a step stored but not to be flown (IGNORED) was never
// placed in the plan: a place/distance step refused so keeps the ident of a
// waypoint the plan never took, and the page shows it to be read and cleared.
int32_t StaleStep(const FPLN& p) {
  const StepList& s = p.Steps;
  const int32_t count = s.lStepCount < 0 ? 0 : (s.lStepCount > 4 ? 4 : s.lStepCount);
  for (int32_t k = 0; k < count; ++k) {
    const char* id = s.Step[k].szIdent;
    if (id[0] == '\0' || std::strncmp(id, "(OPT)", sizeof s.Step[k].szIdent) == 0) continue;
    if (s.Step[k].lActive == 0) continue;
    bool found = false;
    for (int32_t i = 0; i < p.lNbL && i < planner_traits::kMaxElements && !found; ++i) {
      const EleFpln* e = p.L[i];
      if (!e || e->lType == planner_traits::kDest) break;
      found = std::strncmp(e->szIdent, id, sizeof s.Step[k].szIdent) == 0;
    }
    if (!found) return 1;
  }
  return 0;
}
}  // namespace

// The page leaves its step list only when a step it would show is stale;
// any other change of the list is shown by the refresh.
int32_t StepAltsUpdated() {
  const SPlanner* pl = State().links.pPlanner;
  return pl ? StaleStep(pl->PrimaryFPLN) : 0;
}
int32_t SecStepAltsStale() {
  const SPlanner* pl = State().links.pPlanner;
  return pl ? StaleStep(pl->SecondaryFPLN) : 0;
}

}  // namespace mcdu
