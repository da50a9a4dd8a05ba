// VERT REV and the F-PLN constraint entries.
#include "mcdu/page_verrev.h"

#include <cstdio>

#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// InsCrtFPLN kinds.
enum CstrKind : int32_t { kCstrSpd = 0, kCstrSpdAlt = 1, kCstrAlt = 2 };
constexpr int32_t kAskClbDes = 1;  // lClbDesChoice PLANNER sets to ask the question
constexpr int32_t kTwoParts = 2;

SPlanner* Planner() { return State().links.pPlanner; }

void InsCrt(SPlanner& pl, int32_t lIndex, int32_t lKind) {
  // With no InsCrtFPLN bound the insertion is skipped silently, and callers still refresh.
  if (pl.Fields.Procs.InsCrtFPLN) pl.Fields.Procs.InsCrtFPLN(lIndex, lKind);
}

}  // namespace

void DispVerRevAlt(int32_t lAltFt, int32_t lTransAltFt, char* szText, size_t n) {
  if (!szText || n == 0) return;
  // A transition altitude of zero or less counts as unset, giving feet; an altitude equal to it
  // also stays in feet. Flight levels truncate: 12390 shows FL123.
  if (lTransAltFt > 0 && lTransAltFt < lAltFt) {
    std::snprintf(szText, n, "FL%03d", lAltFt / 100);
    return;
  }
  // Division truncates toward zero, so the bias follows the sign: 1235 gives 1240 and -16 gives
  // -20.
  const int32_t rounded = lAltFt >= 0 ? (lAltFt + 5) / 10 * 10 : (lAltFt - 5) / 10 * 10;
  std::snprintf(szText, n, "%d", rounded);
}

// Runs once per entry part, v 0 for speed and otherwise altitude; a two-part entry must insert
// only once.
int32_t FplnCstrOn(McduState& s, SPlanner& pl, const CstrPlan& plan, int32_t v) {
  const int32_t i = s.Page.iNoWpt;
  const bool two = s.lPartsCount == kTwoParts;
  if (v == 0) {
    if (two) return -1;  // the altitude part's procedure inserts both
    InsCrt(pl, i, kCstrSpd);
    if (plan.Refresh) plan.Refresh(0);
    return -1;
  }
  if (pl.Fields.Pages.lClbDesChoice == kAskClbDes) {
    // Speed needs no climb or descent answer, so it goes in now; only the altitude is left
    // pending.
    if (two) InsCrt(pl, i, kCstrSpd);
    // Cleared so that the next entry does not ask again unless the flag is set anew.
    pl.Fields.Pages.lClbDesChoice = 0;
    s.lClbDesPending = 1;
    return plan.lClbDesPage;
  }
  InsCrt(pl, i, two ? kCstrSpdAlt : kCstrAlt);
  if (plan.Refresh) plan.Refresh(0);
  return -1;
}

int32_t MajFplnCstr(int32_t v) {
  SPlanner* pl = Planner();
  if (!pl) return -1;
  return FplnCstrOn(State(), *pl, {PAGE_CLB_DES_FPLN, MajFpln}, v);
}

int32_t MajSecFplnCstr(int32_t v) {
  SPlanner* pl = Planner();
  if (!pl) return -1;
  return FplnCstrOn(State(), *pl, {PAGE_SEC_CLB_DES_FPLN, MajSecFpln}, v);
}

}  // namespace mcdu
