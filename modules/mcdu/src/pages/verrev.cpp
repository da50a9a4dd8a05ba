// VERT REV and the F-PLN constraint entries.
#include "pages/verrev.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "fmgs/fmgsrun.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/revrows.h"

namespace mcdu {
namespace {

// InsCrtFPLN kinds.
enum CstrKind : int32_t { kCstrSpd = 0, kCstrSpdAlt = 1, kCstrAlt = 2 };
constexpr int32_t kAskClbDes = 1;  // lClbDesChoice PLANNER sets to ask the question
constexpr int32_t kTwoParts = 2;

SPlanner* Planner() { return State().links.pPlanner; }

namespace pt = planner_traits;

constexpr double kLbPerTonne = 2.204585537918871;  // thousands of pounds per tonne
constexpr double kQnhNearNm = 180.0;               // QNH boxes within this distance of the destination
constexpr int32_t kWptEntryOneOrTwo = 3;           // 4L on the constant-Mach line: one or two parts

// Profile kinds of an element (lLegWord).
enum Profile : int32_t { kClimb = 0, kCruise = 1 };

// The MCDU's own fields of the page.
enum VrPrompt : int32_t {
  kPEfob, kPExtra, kPClbSpdLim, kPDesSpdLim, kPUtcCstr, kPSpdCstr, kPAltCstr, kPAltError, kPStepAlts,
  kPWind, kPReturn, kPClbDes, kPQnh, kPStar, kPGsIntcpt, kPRta, kPMachStart, kPEndWpt, kVrPrompts
};
constexpr int32_t kPSecGsIntcpt = 13;  // GS INTCPT of SEC VERT REV, which has no "*"
[[maybe_unused]] constexpr int32_t kTextTitle = 0, kTextWindow = 1;
constexpr int32_t kVEfob = 13, kVExtra = 7, kVAltError = 17, kVGsIntcpt = 5;
constexpr int32_t kCellEfob = 9, kCellExtra = 4, kCellAltError = 11;  // Own.dCell of V13, V7, V17

// Page fields the handlers change.
constexpr int32_t kFieldQnh = 20;
constexpr const char* kQnhHpa = "#### ";  // QNH masks by the FCU's baro unit
constexpr const char* kQnhInHg = "##.##";

// Key slots: 1L..6L 0..5, 1R..6R 6..11.
enum VrSlot : int32_t { kSlot2L = 1, kSlot3L = 2, kSlot4L = 3, kSlot5L = 4, kSlot6L = 5,
                        kSlot2R = 7, kSlot3R = 8, kSlot4R = 9, kSlot5R = 10, kSlot6R = 11 };

#ifdef FMGS_EDITION_A320
// The A320 page: STEP PRED> on 4R where STEP ALTS> stands, the waypoint wind
// on 5L under its "WIND" label, the window constraint in PLANNER's 3R field;
// no RTA, glide-slope intercept or constant-Mach line.
constexpr RevRow kRows[] = {
    {1, 16, 2, MCDU_GREEN, -1, "########", kRevText, kTextTitle},
    {2, 2, 1, MCDU_GREEN, -1, "EFOB=", kRevPrompt, kPEfob},
    {2, 14, 1, MCDU_GREEN, -1, "EXTRA=", kRevPrompt, kPExtra},
    {4, 2, 1, MCDU_WHITE, -1, "CLB SPD LIM", kRevPrompt, kPClbSpdLim},
    {4, 2, 1, MCDU_WHITE, -1, "DES SPD LIM", kRevPrompt, kPDesSpdLim},
    {4, 16, 1, MCDU_WHITE, -1, "UTC CSTR", kRevPrompt, kPUtcCstr},
    {6, 2, 1, MCDU_WHITE, -1, "SPD CSTR", kRevPrompt, kPSpdCstr},
    {6, 16, 1, MCDU_WHITE, -1, "ALT CSTR", kRevPrompt, kPAltCstr},
    {8, 15, 1, MCDU_WHITE, -1, "ALT ERROR", kRevPrompt, kPAltError},
    {9, 15, 2, MCDU_WHITE, -1, "STEP PRED>", kRevPrompt, kPStepAlts},
    {10, 2, 1, MCDU_WHITE, -1, "WIND", kRevPrompt, kPWind},
    {13, 1, 2, MCDU_WHITE, -1, "<RETURN", kRevPrompt, kPReturn},
    {13, 1, 2, MCDU_AMBER, -1, "*CLB       or       DES*", kRevPrompt, kPClbDes},
    {8, 2, 1, MCDU_WHITE, -1, "QNH", kRevPrompt, kPQnh},
    {5, 1, 1, MCDU_MAGENTA, -1, "@@@/", kRevPlanner, PF_VerRevSpdLim},
    {5, 5, 1, MCDU_MAGENTA, 0, "######", kRevPlanner, PF_VerRevSpdLimAlt},
    {5, 20, 1, MCDU_MAGENTA, 1, "####", kRevPlanner, PF_VerRevUtcCstr},
    {7, 1, 1, MCDU_MAGENTA, 0, "####", kRevPlanner, PF_VerRevSpdCstr},
    {7, 18, 1, MCDU_MAGENTA, 0, "\xA3\xA3\xA3\xA3\xA3\xA3", kRevPlanner, PF_VerRevAltCstr},
    {7, 13, 1, MCDU_MAGENTA, 0, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kRevPlanner, PF_VertRev3R},
    {9, 2, 2, MCDU_CYAN, 0, "####", kRevPlanner, PF_VerRevQnh},
    {11, 1, 2, MCDU_CYAN, -1, "@@@\x17", kRevPlanner, PF_VerRevWindDir},
    {11, 5, 2, MCDU_CYAN, -1, "/@@@", kRevPlanner, PF_VerRevWindSpd},
    {2, 7, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3.#", kRevValue, kVEfob},
    {2, 20, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3.#", kRevValue, kVExtra},
    {9, 19, 1, MCDU_GREEN, -1, "#####", kRevValue, kVAltError},
};
static_assert(std::size(kRows) == 26);
constexpr bool kMachLine = false;  // no constant-Mach line, RTA or glide-slope intercept
#else
constexpr RevRow kRows[] = {
    {1, 16, 2, MCDU_GREEN, -1, "########", kRevText, kTextTitle},
    {2, 2, 1, MCDU_GREEN, -1, "EFOB=", kRevPrompt, kPEfob},
    {2, 14, 1, MCDU_GREEN, -1, "EXTRA=", kRevPrompt, kPExtra},
    {4, 2, 1, MCDU_WHITE, -1, "CLB SPD LIM", kRevPrompt, kPClbSpdLim},
    {4, 2, 1, MCDU_WHITE, -1, "DES SPD LIM", kRevPrompt, kPDesSpdLim},
    {4, 16, 1, MCDU_WHITE, -1, "UTC CSTR", kRevPrompt, kPUtcCstr},
    {6, 2, 1, MCDU_WHITE, -1, "SPD CSTR", kRevPrompt, kPSpdCstr},
    {6, 16, 1, MCDU_WHITE, -1, "ALT CSTR", kRevPrompt, kPAltCstr},
    {8, 15, 1, MCDU_WHITE, -1, "ALT ERROR", kRevPrompt, kPAltError},
    {11, 15, 2, MCDU_WHITE, -1, "STEP ALTS>", kRevPrompt, kPStepAlts},
    {11, 1, 2, MCDU_WHITE, -1, "<WIND", kRevPrompt, kPWind},
    {13, 1, 2, MCDU_WHITE, -1, "<RETURN", kRevPrompt, kPReturn},
    {13, 1, 2, MCDU_AMBER, -1, "*CLB       or       DES*", kRevPrompt, kPClbDes},
    {8, 2, 1, MCDU_WHITE, -1, "QNH", kRevPrompt, kPQnh},
    {5, 1, 1, MCDU_MAGENTA, -1, "@@@/", kRevPlanner, PF_VerRevSpdLim},
    {5, 5, 1, MCDU_MAGENTA, 0, "######", kRevPlanner, PF_VerRevSpdLimAlt},
    {5, 20, 1, MCDU_MAGENTA, 1, "####", kRevPlanner, PF_VerRevUtcCstr},
    {7, 1, 1, MCDU_MAGENTA, 0, "####", kRevPlanner, PF_VerRevSpdCstr},
    {7, 18, 1, MCDU_MAGENTA, 0, "\xA3\xA3\xA3\xA3\xA3\xA3", kRevPlanner, PF_VerRevAltCstr},
    {7, 13, 1, MCDU_MAGENTA, 0, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kRevText, kTextWindow},
    {9, 2, 2, MCDU_CYAN, 0, "####", kRevPlanner, PF_VerRevQnh},
    {2, 7, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3.#", kRevValue, kVEfob},
    {2, 20, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3.#", kRevValue, kVExtra},
    {9, 19, 1, MCDU_GREEN, -1, "#####", kRevValue, kVAltError},
    {5, 24, 1, MCDU_MAGENTA, -1, "*", kRevPrompt, kPStar},
    {6, 16, 1, MCDU_WHITE, -1, "GS INTCPT", kRevPrompt, kPGsIntcpt},
    {7, 20, 1, MCDU_GREEN, -1, "#####", kRevValue, kVGsIntcpt},
    {5, 21, 2, MCDU_WHITE, -1, "RTA>", kRevPrompt, kPRta},
    {8, 1, 1, MCDU_WHITE, -1, "mach/start wpt", kRevPrompt, kPMachStart},
    {9, 1, 2, MCDU_CYAN, -1, "###", kRevPlanner, PF_VerRevMach},
    {9, 4, 1, MCDU_CYAN, -1, "/#######", kRevPlanner, PF_VerRevStartWpt},
    {8, 18, 1, MCDU_WHITE, -1, "end wpt", kRevPrompt, kPEndWpt},
    {9, 18, 2, MCDU_CYAN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kRevPlanner, PF_VerRevEndWpt},
};
static_assert(std::size(kRows) == 33);
constexpr bool kMachLine = true;
#endif

struct KeyRow {
  int32_t lSlot, lType, lValue;
};
#ifndef FMGS_EDITION_A320
constexpr KeyRow kKeys[] = {{kSlot2L, 3, 14}, {kSlot3L, 1, 17}, {kSlot2R, 1, 16}, {kSlot3R, 1, 18}, {kSlot4R, 1, 32}};
#endif

// The PLANNER fields the handlers set, each plan's own.
#ifdef FMGS_EDITION_A320
enum VrField : int32_t {
  kFSpdLim, kFSpdLimAlt, kFUtc, kFSpdCstr, kFAltCstr, kFQnh, kFWindDir, kFWindSpd, kFWindow, kFApprQnh, kVrFields
};
#else
enum VrField : int32_t {
  kFSpdLim, kFSpdLimAlt, kFUtc, kFSpdCstr, kFAltCstr, kFQnh, kFMach, kFStartWpt, kFEndWpt, kFApprQnh, kVrFields
};
#endif

// The plan a vertical revision page revises: VERT REV the primary plan,
// SEC VERT REV the secondary one, with the differences of the SEC page.
enum VrPlan : int32_t { kVrPrimary = 0, kVrSecondary = 1 };
struct VrPlanRow {
  int32_t lPage;
  PlannerField aField[kVrFields];
  int32_t lPromptGsIntcpt;  // the SEC page has no "*" prompt before it
  int32_t lFieldMach;       // 4L's field on the constant-Mach line
  int32_t lClbWind, lCrzWind, lDesWind, lRta, lStepAlts;
  bool bEngOutStepAlts;     // STEP ALTS withheld with an engine out
  bool bIhmOption;          // the IHM option 1 withholds the constant-Mach line
  bool bNoCstrAfterHold;    // an element right after a hold offers no constraint
  bool bNamedNoPreds;       // PPOS, T-P ... have no EFOB of their own
  int32_t lNoEfobState;     // EFOB / EXTRA without predictions
  bool bQnhBoxesMask;       // the baro-unit mask also over boxes
  bool bNewPreds;           // a time constraint asks for new predictions
  const char* szBadType;
};
#ifdef FMGS_EDITION_A320
// No wind pages or RTA page: 4R goes to STEP PRED.
constexpr VrPlanRow kPlans[] = {
    {PAGE_VERTICAL_REVISION,
     {PF_VerRevSpdLim, PF_VerRevSpdLimAlt, PF_VerRevUtcCstr, PF_VerRevSpdCstr, PF_VerRevAltCstr, PF_VerRevQnh,
      PF_VerRevWindDir, PF_VerRevWindSpd, PF_VertRev3R, PF_PerfApproachQnh},
     kPGsIntcpt, -1, -1, -1, -1, -1, PAGE_STEP_PRED,
     true, false, false, true, FIELD_DASHES_FIXED, true, true,
     "InitVerRev with pFP->L[ iNoWpt ].pW->lTypeCAlt = %d"},
    {PAGE_SEC_VER_REV,
     {PF_SecVerRevSpdLim, PF_SecVerRevSpdLimAlt, PF_SecVerRevUtcCstr, PF_SecVerRevSpdCstr, PF_SecVerRevAltCstr,
      PF_SecVerRevQnh, PF_SecVerRevWindDir, PF_SecVerRevWindSpd, PF_SecVertRev3R, PF_SecPerfApproachQnh},
     kPSecGsIntcpt, -1, -1, -1, -1, -1, PAGE_SEC_STEP_PRED, false, false, true, false, FIELD_DASHES_SMALL, false, false,
     "InitSecVerRev with pFP->L[ iNoWpt ].pW->lTypeCAlt = %d"},
};
#else
constexpr VrPlanRow kPlans[] = {
    {PAGE_VERTICAL_REVISION,
     {PF_VerRevSpdLim, PF_VerRevSpdLimAlt, PF_VerRevUtcCstr, PF_VerRevSpdCstr, PF_VerRevAltCstr, PF_VerRevQnh,
      PF_VerRevMach, PF_VerRevStartWpt, PF_VerRevEndWpt, PF_PerfApproachQnh},
     kPGsIntcpt, 29, PAGE_CLB_WIND, PAGE_CRZ_WIND, PAGE_PERF_DES_FORECAST, PAGE_RTA, PAGE_STEP_ALTS,
     true, true, false, true, FIELD_DASHES_FIXED, true, true,
     "InitVerRev with pFP->L[ iNoWpt ].pW->lTypeCAlt = %d"},
    {PAGE_SEC_VER_REV,
     {PF_SecVerRevSpdLim, PF_SecVerRevSpdLimAlt, PF_SecVerRevUtcCstr, PF_SecVerRevSpdCstr, PF_SecVerRevAltCstr,
      PF_SecVerRevQnh, PF_SecVerRevMach, PF_SecVerRevStartWpt, PF_SecVerRevEndWpt, PF_SecPerfApproachQnh},
     kPSecGsIntcpt, 28, PAGE_SEC_CLB_WIND, PAGE_SEC_CRZ_WIND, PAGE_SEC_PERF_DES_FORECAST, PAGE_SEC_RTA,
     PAGE_SEC_STEP_ALTS, false, false, true, false, FIELD_DASHES_SMALL, false, false,
     "InitSecVerRev with pFP->L[ iNoWpt ].pW->lTypeCAlt = %d"},
};
#endif

FPLN& PlanOf(SPlanner& pl, VrPlan plan) { return plan == kVrPrimary ? pl.PrimaryFPLN : pl.SecondaryFPLN; }

// Leg kinds into an element that decide its prompts.
bool LegIn(int32_t k, std::initializer_list<int32_t> kinds) {
  for (int32_t x : kinds)
    if (k == x) return true;
  return false;
}
[[maybe_unused]] constexpr int32_t kLegKind22 = 22;  // the constant-Mach rule's further leg kind

EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < p.lNbL && i < pt::kListSlots ? p.L[i] : nullptr; }

void InsCrt(SPlanner& pl, int32_t lIndex, int32_t lKind) {
  if (pl.Fields.Procs.InsCrtFPLN) pl.Fields.Procs.InsCrtFPLN(lIndex, lKind);
}

}  // namespace

void DispVerRevAlt(int32_t lAltFt, int32_t lTransAltFt, char* szText, size_t n) {
  if (!szText || n == 0) return;
  // Formatted whole first, then cut to the caller's field: any int32 fits.
  char text[24];
  if (lTransAltFt > 0 && lTransAltFt < lAltFt) {
    std::snprintf(text, sizeof text, "FL%03d", lAltFt / 100);
  } else {
    const int64_t alt = lAltFt;  // rounding near the int32 limits does not overflow
    const int64_t rounded = alt >= 0 ? (alt + 5) / 10 * 10 : (alt - 5) / 10 * 10;
    std::snprintf(text, sizeof text, "%" PRId64, rounded);
  }
  const size_t len = std::min(std::strlen(text), n - 1);
  std::memcpy(szText, text, len);
  szText[len] = 0;
}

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
    if (two) InsCrt(pl, i, kCstrSpd);
    pl.Fields.Pages.lClbDesChoice = 0;
    s.lClbDesPending = 1;
    return plan.lClbDesPage;
  }
  InsCrt(pl, i, two ? kCstrSpdAlt : kCstrAlt);
  if (plan.Refresh) plan.Refresh(0);
  return -1;
}

namespace {

// What InitVerRev works on: the plan, element e at iNoWpt and the route
// part (r: 0 main route, 1 alternate route).
struct VrPage {
  McduState& s;
  SPlanner& pl;
  VrPlan plan;
  FPLN& p;
  EleFpln& e;
  int32_t i;
  int32_t r;

  const VrPlanRow& Row() const { return kPlans[plan]; }
  DataField& P(int32_t k) { return s.Own.Prompt[k]; }
  DataField& F(VrField f) { return pl.Fields.df[Row().aField[f]]; }
  PlanPageValues& Pv() { return pl.Fields.Pages.Plan[plan]; }
  bool Shown(int32_t k) { return s.Own.Prompt[k].lState == FIELD_VALUE; }
  void Show(int32_t k) { s.Own.Prompt[k].lState = FIELD_VALUE; }
  // Prompts share their places (SPD LIM labels, <RETURN and the CLB / DES
  // question, GS INTCPT and ALT CSTR): a hidden one draws nothing.
  void Hide(int32_t k) { s.Own.Prompt[k].lState = FIELD_EMPTY; }
  int32_t LegIntoE() { return i > 0 && At(p, i - 1) ? At(p, i - 1)->lLegKind : -1; }
  bool PredValid() { return p.lPredValid == 1; }
};

void SetText(McduState& s, int32_t k, const char* sz, int32_t lState) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = lState;
}

// The glide-slope intercept of the revised element's route part: the final
// approach fix ends the last leg before the glide path (the route part's
// first leg flown on the procedure's descending path angle), and the glide
// slope is intercepted at its altitude: its altitude constraint when it sets
// one (at, or at or above), else the altitude the predictions give it.
// False when the route part has no such path or the fix no altitude.
bool GsIntercept(const VrPage& v, int32_t& lAltFt) {
  constexpr int32_t kAtOrAboveClb = 1, kAtClb = 3, kAtOrAboveDes = 4, kAtDes = 6;
  for (int32_t k = 1; k < v.p.lNbL && k < pt::kListSlots; ++k) {
    const EleFpln* g = v.p.L[k];
    if (!g || RouteWordOf(*g) != v.r) continue;
    if (g->lAngleValid != 1 || !(g->dPathAngle < 0.0)) continue;
    const EleFpln* faf = v.p.L[k - 1];
    if (!faf || faf->lType == pt::kDisco) return false;
    const int32_t t = faf->lTypeCAlt;
    if (t == kAtOrAboveClb || t == kAtClb || t == kAtOrAboveDes || t == kAtDes) {
      lAltFt = faf->lAltCstr1;
      return true;
    }
    if (v.p.lPredValid == 1 && std::isfinite(faf->dPredAlt)) {
      lAltFt = static_cast<int32_t>(std::lround(faf->dPredAlt));
      return true;
    }
    return false;
  }
  return false;
}

// Step 4: the climb limit for a climb or cruise element off the missed
// approach (and on the alternate route before its destination), else the
// descent limit.
void SpeedLimit(VrPage& v) {
  const bool climb = ((v.e.lLegWord == kClimb || v.e.lLegWord == kCruise) && v.e.lTypeRte != 7 && v.e.lTypeRte != 16) ||
                     (v.r == 1 && v.e.lType != pt::kDest);
  int32_t on = 0, alt = 0;
  double spd = 0.0;
  if (climb) {
    v.Show(kPClbSpdLim);
    on = v.r == 0 ? v.p.lClbSpdLimOn : v.p.lAltnOrigSpdLimitWord;
    spd = v.r == 0 ? v.p.dClbSpdLim : v.p.dAltnOrigSpdLimit;
    alt = v.r == 0 ? v.p.lClbSpdLimAlt : v.p.lAltnOrigSpdLimitAlt;
  } else {
    v.Show(kPDesSpdLim);
    on = v.r == 0 ? v.p.lDesSpdLimOn : v.p.lAltnSpdLimitWord;
    spd = v.r == 0 ? v.p.dDesSpdLim : v.p.dAltnSpdLimit;
    alt = v.r == 0 ? v.p.lDesSpdLimAlt : v.p.lAltnSpdLimitAlt;
  }
  DataField& fs = v.F(kFSpdLim);
  DataField& fa = v.F(kFSpdLimAlt);
  if (on == 1) {
    v.Pv().lVrSpdLim = static_cast<int32_t>(std::lround(spd));
    DispVerRevAlt(alt, v.p.lTransAlt, v.Pv().szVrSpdLimAlt, sizeof v.Pv().szVrSpdLimAlt);
    fs.lState = fa.lState = FIELD_VALUE;
    const int32_t dir = climb ? 0 : 1;
    fs.lEntered = v.p.lSpdLimPilotSpd[v.r][dir] == 1 ? 1 : 0;
    fa.lEntered = v.p.lSpdLimPilotAlt[v.r][dir] == 1 ? 1 : 0;
  } else {
    fs.lState = FIELD_STAR_BRACKETS;
    fa.lState = FIELD_BRACKETS;
  }
}

// Step 5: the constraint prompts the element offers.
void ConstraintPrompts(VrPage& v) {
  const bool engOut = v.Row().bEngOutStepAlts && v.pl.Fields.Pages.lEngOut == 1;
  const bool main = v.r == 0;
  EleFpln* e0 = At(v.p, 0);
  EleFpln* next = At(v.p, v.i + 1);
  EleFpln* prev = At(v.p, v.i - 1);
  const int32_t leg = v.LegIntoE();
  using namespace planner_traits;
  if (v.i == 0 && (!e0 || e0->lType != kOrigin)) {
    v.Show(kPWind);
    if (!engOut) v.Show(kPStepAlts);
  } else if (v.e.lType == kOrigin && main) {
    v.Show(kPUtcCstr);
    v.Show(kPWind);
  } else if (v.e.lType == kDest && main) {
    v.Show(kPUtcCstr);
    v.Show(kPWind);
    v.Show(kPQnh);
    if (kMachLine && v.p.lTypeAppr[v.r] == 2) v.Show(v.Row().lPromptGsIntcpt);
  } else if (v.e.lTypeRte == 7 || v.e.lTypeRte == 16) {
    v.Show(kPSpdCstr);
    const bool letter = (v.e.szIcao[0] >= 'A' && v.e.szIcao[0] <= 'Z') || (v.e.szIcao[0] >= 'a' && v.e.szIcao[0] <= 'z');
    if (!(letter && LegIn(leg, {kLegAF, kLegCI, kLegVA, kLegVI}))) v.Show(kPAltCstr);
  } else if (next && next->lType == kHold) {
    v.Show(kPUtcCstr);
    if (next->lLegWord == kClimb || next->lLegWord == kCruise) {
      v.Show(kPSpdCstr);
      v.Show(kPAltCstr);
      if (next->lLegWord == kCruise && main && !engOut) v.Show(kPStepAlts);
    }
  } else if (v.e.lType == kPseudo || (v.Row().bNoCstrAfterHold && prev && prev->lType == kHold)) {
    // no constraint on a pseudo waypoint, nor on SEC VERT REV after a hold
  } else {
    v.Show(kPSpdCstr);
    v.F(kFSpdCstr).lState = FIELD_STAR_BRACKETS;
    if (std::strncmp(v.e.szIdent, "MANUAL", sizeof v.e.szIdent) != 0) v.Show(kPWind);
    const bool stepClimbDes = !v.PredValid() && main && v.p.lCrzFl > 0 && !engOut;
    const bool utcLeg = LegIn(leg, {kLegAF, kLegCF, kLegDF, kLegIF, kLegTF});
    if (v.e.lLegWord == kClimb) {
      if (LegIn(leg, {kLegAF, kLegCI, kLegVI})) {
        v.Show(kPAltCstr);
      } else if (!LegIn(leg, {kLegCA, kLegFA, kLegVA})) {
        if (main) v.Show(kPUtcCstr);
        v.Show(kPAltCstr);
        if (stepClimbDes) v.Show(kPStepAlts);
      }
    } else if (v.e.lLegWord == kCruise) {
      v.Show(kPAltCstr);
      if (main && utcLeg) v.Show(kPUtcCstr);
      if (main && !engOut) v.Show(kPStepAlts);
    } else {
      if (main && utcLeg) v.Show(kPUtcCstr);
      v.Show(kPAltCstr);
      if (stepClimbDes) v.Show(kPStepAlts);
    }
  }
}

// The altitude constraint's text: the sign of an at-or-above or
// at-or-below type before the altitude, a window as two altitudes.
void AltCstrText(VrPage& v, int32_t lType, char* sz, size_t n) {
  char a1[12], a2[12];
  DispVerRevAlt(v.e.lAltCstr1, v.p.lTransAlt, a1, sizeof a1);
  DispVerRevAlt(v.e.lAltCstr2, v.p.lTransAlt, a2, sizeof a2);
  switch (lType) {
    case 1: case 4: std::snprintf(sz, n, "+%s", a1); break;
    case 2: case 5: std::snprintf(sz, n, "-%s", a1); break;
    case 3: case 6: std::snprintf(sz, n, "%s", a1); break;
    case 7: {
      // Lower first on the climb parts, higher first on the descent parts.
      const int32_t part = v.e.lTypeRte;
      const bool higherFirst = (part >= 3 && part <= 7) || (part >= 12 && part <= 16);
      const bool firstIsLower = v.e.lAltCstr1 <= v.e.lAltCstr2;
      const char* lo = firstIsLower ? a1 : a2;
      const char* hi = firstIsLower ? a2 : a1;
      std::snprintf(sz, n, "%s/%s", higherFirst ? hi : lo, higherFirst ? lo : hi);
      break;
    }
    default: sz[0] = '\0'; break;
  }
}

// Step 12: the predicted altitude against the constraint.
bool AltError(VrPage& v, int32_t lType, double& err) {
  const double alt = v.e.dPredAlt;
  const double a1 = v.e.lAltCstr1, a2 = v.e.lAltCstr2;
  if (lType >= 1 && lType <= 6) {
    err = alt - a1;
    return true;
  }
  if (lType == 7) {
    const double lo = a1 < a2 ? a1 : a2, hi = a1 < a2 ? a2 : a1;
    err = alt < lo ? alt - lo : alt > hi ? alt - hi : 0.0;
    return true;
  }
  return false;
}

// Step 1: a refresh follows this side's FCU baro unit on the QNH mask of a
// QNH not yet entered. SEC VERT REV leaves boxes as they are and redraws
// the field.
void QnhMask(VrPage& v) {
  const int32_t st = v.F(kFQnh).lState;
  const bool masked = st == FIELD_DASHES_FIXED || st == FIELD_BRACKETS || (v.Row().bQnhBoxesMask && st == FIELD_BOXES);
  SMcduPage& page = v.s.Pages[v.Row().lPage];
  if (!masked || !page.pField || page.lNbField <= kFieldQnh) return;
  const SFcu* fcu = v.s.links.pFcu;
  const bool inHg = fcu && fcu->lBaroInHg[v.s.lMcduIndex == 1 ? 1 : 0] != 0;
  std::snprintf(page.pField[kFieldQnh].szMask, kFieldMaskBytes, "%s", inHg ? kQnhInHg : kQnhHpa);
  if (v.plan == kVrSecondary) DispField(kFieldQnh, 1);
}

#ifdef FMGS_EDITION_A320
// The element's wind on 5L under the "WIND" label: the wind the pilot
// entered there, else open for an entry (the states PLANNER's handler
// leaves after a clear).
void WaypointWind(VrPage& v) {
  DataField& dir = v.F(kFWindDir);
  DataField& spd = v.F(kFWindSpd);
  if (!v.Shown(kPWind)) {
    dir.lState = spd.lState = FIELD_BLANK;
    return;
  }
  const bool entered = v.e.lLegWindEntered == 1 && v.e.lWindDir >= 0;
  const bool sec = v.plan == kVrSecondary;
  int32_t& d = sec ? v.pl.Fields.Values.SecVerRevWindDir : v.pl.Fields.Values.VerRevWindDir;
  int32_t& k = sec ? v.pl.Fields.Values.SecVerRevWindSpd : v.pl.Fields.Values.VerRevWindSpd;
  if (entered) {
    d = v.e.lWindDir;
    k = v.e.lWindSpd;
  }
  dir.lState = entered ? FIELD_VALUE : FIELD_STAR_BRACKETS;
  spd.lState = entered ? FIELD_VALUE : FIELD_BRACKETS;
  dir.lEntered = spd.lEntered = entered ? 1 : 0;
}
#endif

void BuildVerRev(VrPage& v, int32_t a) {
  McduState& s = v.s;
  SPlanner& pl = v.pl;
  const HostRecord* host = s.pHost;
  const int32_t load = host ? host->lFmgsLoad : 0;
  const SSteerer* st = s.links.pSteerer;
  const int32_t phase = st ? st->lPhase : PHASE_PREFLIGHT;
  using namespace planner_traits;

  // 1. The QNH mask on a refresh.
  if (a != 0 && v.Shown(kPQnh)) QnhMask(v);

  // 2. Route part and title.
  pl.lProcAltn = v.r;
  EleFpln* e0 = At(v.p, 0);
  if (v.e.lType == kPseudo) SetText(s, kTextTitle, "SPDLIM", FIELD_VALUE);
  else if (v.i != 0 || (e0 && e0->lType == kOrigin)) SetText(s, kTextTitle, v.e.szIdent, FIELD_VALUE);
  else SetText(s, kTextTitle, "PPOS", FIELD_VALUE);

  // 3. Everything hidden, the value fields blank.
  for (int32_t k : {kPUtcCstr, kPSpdCstr, kPAltCstr, kPAltError, kPStepAlts, kPWind, kPQnh, kPGsIntcpt, kPRta,
                    kPMachStart, kPEndWpt, kPClbSpdLim, kPDesSpdLim, kPStar})
    v.Hide(k);
  for (VrField f : {kFSpdLim, kFSpdLimAlt, kFUtc, kFSpdCstr, kFQnh}) v.F(f).lState = FIELD_BLANK;
  v.F(kFSpdLim).lEntered = v.F(kFSpdLimAlt).lEntered = 0;
  s.Own.Value[kVGsIntcpt].lState = FIELD_EMPTY;
  if (a == 0) {
    v.Show(kPReturn);
    v.Hide(kPClbDes);
    v.F(kFAltCstr).lState = FIELD_BLANK;
#ifdef FMGS_EDITION_A320
    v.F(kFWindow).lState = FIELD_BLANK;
#else
    s.Own.Text[kTextWindow].lState = FIELD_EMPTY;
    for (VrField f : {kFMach, kFStartWpt, kFEndWpt}) v.F(f).lState = FIELD_EMPTY;
#endif
  }

  SpeedLimit(v);
  ConstraintPrompts(v);
#ifdef FMGS_EDITION_A320
  WaypointWind(v);
#endif

  // 6. ALT ERROR while airborne on a constrained climb or descent point.
  const SModelAv* av = s.links.pModelAv;
  const bool airborne = av && av->dRadioAlt > 0.0;
  const bool altError = airborne && v.PredValid() && v.e.lTypeRte != 7 && v.e.lLegWord != kCruise &&
                        v.e.lAltCstrMet != 1 && v.e.lType != kPseudo && v.e.lType != kDest && v.r == 0 && v.i != 0;
  if (altError) v.Show(kPAltError);

  // 7. The constant-Mach segment.
#ifndef FMGS_EDITION_A320
  if (load > 3) {
    const SIhm* ihm = s.links.pIhm;
    const bool option1 = v.Row().bIhmOption && ihm && ihm->wIhmOption == 1;
    bool mach = false;
    if (phase == PHASE_CRUISE && v.i == 0) {
      mach = !option1;
    } else if (v.e.lType != kDest && v.e.lTypeRte == 2 && v.r == 0 && !option1) {
      mach = v.PredValid() ? v.e.lLegWord == kCruise
                           : v.i > 0 && LegIn(v.LegIntoE(), {kLegAF, kLegCF, kLegDF, kLegIF, kLegTF, kLegKind22});
    }
    if (mach) {
      v.Show(kPMachStart);
      MachSegment& m = v.p.MachSeg;
      DataField& fm = v.F(kFMach);
      DataField& fs = v.F(kFStartWpt);
      if (m.lMachSegOn == 1) {
        fm.lState = FIELD_VALUE;
        fs.lState = m.lMachSegBegun == 1 ? FIELD_GREEN : FIELD_VALUE;
        v.F(kFEndWpt).lState = FIELD_VALUE;
      } else if (a == 0) {
        fm.lState = FIELD_STAR_BRACKETS;
        if (v.i != 0) {
          std::snprintf(m.szStartWpt, sizeof m.szStartWpt, "%.7s", v.e.szIdent);
          fs.lState = FIELD_VALUE;
          fs.lEntered = 0;
          m.lMachSegStartId = v.e.lId;
        } else {
          fs.lState = FIELD_BRACKETS;
          m.lMachSegStartId = -1;
        }
      }
      if ((fs.lState == FIELD_VALUE || fs.lState == FIELD_GREEN) && fm.lState == FIELD_VALUE) {
        v.Show(kPEndWpt);
        v.Hide(kPAltError);
        v.F(kFEndWpt).lState = m.lMachSegOn == 1 ? FIELD_VALUE : FIELD_BOXES;
      }
    }
  }
#endif

  // 8. No time constraint once descending (on SEC VERT REV only for a plan
  // that flies with the active one); RTA from load 4.
  const bool flown = v.plan == kVrPrimary || pl.Fields.Pages.lSecFromActive == 1 || pl.lSecLinked == 1;
  if (phase > PHASE_CRUISE && flown) v.Hide(kPUtcCstr);
  if (kMachLine && load > 3) {
    v.Hide(kPUtcCstr);
    v.Show(kPRta);
  }

  // 9. UTC CSTR.
  DataField& utc = v.F(kFUtc);
  if (v.e.lType != kOrigin) {
    utc.lState = v.e.dTimeCstr < 0.0 ? FIELD_BRACKETS_STAR : FIELD_VALUE;
    utc.lEntered = v.e.dTimeCstr < 0.0 ? 0 : 1;
    if (v.e.dTimeCstr >= 0.0) v.Pv().dVrUtc = v.e.dTimeCstr;
  } else if (v.r == 0 && v.p.dTakeOffTime >= 0.0) {
    v.Pv().dVrUtc = v.p.dTakeOffTime;
    utc.lState = FIELD_VALUE;
    utc.lEntered = 1;
  } else if (v.r == 0 && v.e.lTimeCstrKind != 0 && v.e.dTimeCstr >= 0.0) {
    v.Pv().dVrUtc = v.e.dTimeCstr;
    utc.lState = FIELD_VALUE;
    utc.lEntered = 0;
  } else {
    utc.lState = FIELD_BRACKETS_STAR;
  }

  // 10. SPD CSTR.
  DataField& spd = v.F(kFSpdCstr);
  if (v.e.dSpdCstr > 0.0) {
    v.Pv().lVrSpd = static_cast<int32_t>(std::lround(v.e.dSpdCstr));
    spd.lState = FIELD_VALUE;
    spd.lEntered = v.e.lSpdCstrLarge == 1 ? 1 : 0;
  } else {
    spd.lState = FIELD_STAR_BRACKETS;
  }

  // 11. ALT CSTR, on entry.
  int32_t type = v.e.lTypeCAlt;
  if (type > 7) {
    Fmgs00DebugBreak(s.lMcduModule, v.Row().szBadType, type);
    v.e.lTypeCAlt = type = 0;
  }
  if (a == 0) {
    DataField& alt = v.F(kFAltCstr);
    if (type != 0) {
      char text[24];
      AltCstrText(v, type, text, sizeof text);
      alt.lEntered = v.e.lAltCstrLarge == 1 ? 1 : 0;
      if (type == 7) {
#ifdef FMGS_EDITION_A320
        std::snprintf(pl.Fields.Values.VertRev3R, sizeof pl.Fields.Values.VertRev3R, "%.11s", text);
        v.F(kFWindow).lState = FIELD_VALUE;
        v.F(kFWindow).lEntered = alt.lEntered;
#else
        SetText(s, kTextWindow, text, FIELD_VALUE);
        s.Own.Text[kTextWindow].lEntered = alt.lEntered;
#endif
        alt.lState = FIELD_EMPTY;
      } else {
        std::snprintf(v.Pv().szVrAlt, sizeof v.Pv().szVrAlt, "%.7s", text);
        alt.lState = FIELD_VALUE;
      }
    } else {
      alt.lState = FIELD_BRACKETS_STAR;
    }
  }

  // 12. ALT ERROR value.
  double err = 0.0;
  if (v.Shown(kPAltError) && AltError(v, type, err)) {
    s.Own.dCell[kCellAltError] = err;
    s.Own.Value[kVAltError].lState = FIELD_VALUE;
  } else {
#ifdef FMGS_EDITION_A320
    // STEP PRED> shares line 9 with the value: an empty field leaves it drawn.
    s.Own.Value[kVAltError].lState = FIELD_EMPTY;
#else
    s.Own.Value[kVAltError].lState = FIELD_BLANK;
#endif
  }

  // 13. QNH: boxes near the destination, brackets farther out.
  if (v.Shown(kPQnh)) {
    DataField& qnh = v.F(kFQnh);
    qnh.lState = v.F(kFApprQnh).lState;
    const bool far = v.p.dDistDest > kQnhNearNm;
    if (far && qnh.lState == FIELD_BOXES) qnh.lState = FIELD_BRACKETS;
    else if (!far && qnh.lState == FIELD_BRACKETS) qnh.lState = FIELD_BOXES;
  }

  // 14. GS INTCPT: the route part's glide-slope intercept altitude, else
  // dashes.
  if (v.Shown(v.Row().lPromptGsIntcpt)) {
    int32_t alt = 0;
    s.Own.Value[kVGsIntcpt].lState = GsIntercept(v, alt) ? FIELD_VALUE : FIELD_DASHES_FIXED;
    s.Own.lCell3 = alt;
  }

  // 15. EFOB / EXTRA in the pilot's unit.
  if (v.e.lType == kPseudo) {
    v.Hide(kPEfob);
    v.Hide(kPExtra);
    s.Own.Value[kVEfob].lState = s.Own.Value[kVExtra].lState = FIELD_EMPTY;
  } else {
    v.Show(kPEfob);
    v.Show(kPExtra);
    bool known = v.PredValid() && v.r == 0;
    if (v.Row().bNamedNoPreds)
      for (const char* name : {"PPOS", "T-P", "IN-BND", "OUT-BND", "MANUAL"})
        if (std::strncmp(v.e.szIdent, name, sizeof v.e.szIdent) == 0) known = false;
    const double unit = host && host->lUnitLb != 0 ? kLbPerTonne : 1.0;
    s.Own.dCell[kCellEfob] = v.e.dEfob * unit;
    s.Own.dCell[kCellExtra] = v.p.dExtraFuel * unit;
    s.Own.Value[kVEfob].lState = s.Own.Value[kVExtra].lState = known ? FIELD_VALUE : v.Row().lNoEfobState;
  }

  // 16. 4L by what line 8 offers; the revised element.
  int32_t type4L = 0, value4L = 0;
  if (v.Shown(kPQnh)) {
    type4L = 1;
    value4L = kFieldQnh;
  } else if (v.Shown(kPMachStart)) {
    type4L = kWptEntryOneOrTwo;
    value4L = v.Row().lFieldMach;
  }
  SetLskAction(v.Row().lPage, kSlot4L, type4L, value4L);
  s.Page.lRevWptId = v.e.lId;
  pl.lRevWpt = v.i;
}

// Back to the plan's F-PLN page last shown.
int32_t FplnPage(const McduState& s, VrPlan plan) {
  if (plan == kVrSecondary) return s.lSecFplnAB == 1 ? PAGE_SEC_FLIGHT_PLAN_A : PAGE_SEC_FLIGHT_PLAN_B;
  return s.lFplnAB == 1 ? PAGE_FLIGHT_PLAN_A : PAGE_FLIGHT_PLAN_B;
}
void GoPage(int32_t lPage) {
  if (ChangePage(lPage) == 0) RedrawPage();
}

// The pilot's CLB (0) or DES (1) answer completes the altitude constraint.
void AnswerClbDes(McduState& s, SPlanner& pl, VrPlan plan, int32_t lChoice) {
  FindRevisedLeg();
  s.lClbDesPending = 0;
  pl.Fields.Pages.lClbDesChoice = lChoice;
  InsCrt(pl, s.Page.iNoWpt, kCstrAlt);
  GoPage(FplnPage(s, plan));
}


}  // namespace

int32_t MajFplnCstr(int32_t v) {
  SPlanner* pl = Planner();
  if (!pl) return -1;
  return FplnCstrOn(State(), *pl, {PAGE_CLB_DES_FPLN, MajFpln}, v);
}

void FillVerRev(const Catalog& cat) {
  SetPageLine(PAGE_VERTICAL_REVISION, 0, "\xB7\xB7\xB7VERT\xB7REV\xB7" "at\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
              "\xB7\xB7\xB7" "BBBB\xB7" "BBB\xB7" "bb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "");
  BindRevRows(PAGE_VERTICAL_REVISION, kRows, cat, nullptr);
  if (cat.bUnitLb) {
    const RevRow& r = kRows[kFieldQnh];
    SetPageField(PAGE_VERTICAL_REVISION, kFieldQnh, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, "##.##",
                 cat.pPlanner ? &cat.pPlanner->Fields.df[PF_VerRevQnh] : nullptr);
  }
#ifdef FMGS_EDITION_A320
  // The catalogue sets the keys. Past the two constraint procedures: the
  // callback after the wind speed (2), for which no behaviour is given, and
  // two no field links; each redraws the page.
  for (int32_t k = 2; k < 5; ++k) SetPageProc(PAGE_VERTICAL_REVISION, k, k, RedrawPage320);
#else
  for (const KeyRow& k : kKeys) SetLskAction(PAGE_VERTICAL_REVISION, k.lSlot, k.lType, k.lValue);
#endif
  SetPageProc(PAGE_VERTICAL_REVISION, 0, 0, MajVerRevCstr);
  SetPageProc(PAGE_VERTICAL_REVISION, 1, 1, MajVerRevCstr);
}

#ifdef FMGS_EDITION_A320
// SEC VERT REV: the rows of VERT REV on the secondary plan's descriptors.
void FillSecVerRev320(const Catalog& cat) {
  RevRow rows[std::size(kRows)];
  for (size_t k = 0; k < std::size(kRows); ++k) {
    rows[k] = kRows[k];
    if (rows[k].eOwner != kRevPlanner) continue;
    for (int32_t f = 0; f < kVrFields; ++f)
      if (kPlans[kVrPrimary].aField[f] == rows[k].lId) rows[k].lId = kPlans[kVrSecondary].aField[f];
  }
  BindRevRows(PAGE_SEC_VER_REV, rows, cat, nullptr);
  if (cat.bUnitLb) {
    const RevRow& r = kRows[kFieldQnh];
    SetPageField(PAGE_SEC_VER_REV, kFieldQnh, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, "##.##",
                 cat.pPlanner ? &cat.pPlanner->Fields.df[PF_SecVerRevQnh] : nullptr);
  }
  SetPageProc(PAGE_SEC_VER_REV, 0, 0, MajSecVerRevCstr);
  SetPageProc(PAGE_SEC_VER_REV, 1, 0, MajSecVerRevCstr);
  // After the wind speed: no behaviour is given; the page is redrawn.
  SetPageProc(PAGE_SEC_VER_REV, 2, 2, RedrawPage320);
}
#endif

namespace {

int32_t InitVerRevOn(McduState& s, SPlanner& pl, VrPlan plan, int32_t a) {
  FPLN& p = PlanOf(pl, plan);
  const int32_t i = s.Page.iNoWpt;
  EleFpln* e = At(p, i);
  if (!e) return -1;
  VrPage v{s, pl, plan, p, *e, i, RouteWordOf(*e)};
  BuildVerRev(v, a);
  return -1;
}

int32_t LskVerRevOn(McduState& s, SPlanner& pl, VrPlan plan, int32_t lSlot) {
  const VrPlanRow& row = kPlans[plan];
  auto shown = [&](int32_t k) { return s.Own.Prompt[k].lState == FIELD_VALUE; };
  switch (lSlot) {
#ifdef FMGS_EDITION_A320
    case kSlot4R:
      // STEP PRED at the element being revised.
      if (!shown(kPStepAlts)) break;
      GoPage(row.lStepAlts);
      return 0;
#else
    case kSlot5L: {
      FPLN& p = PlanOf(pl, plan);
      EleFpln* e = At(p, s.Page.iNoWpt);
      if (!shown(kPWind) || !e) break;
      const SSteerer* st = s.links.pSteerer;
      const int32_t phase = st ? st->lPhase : PHASE_PREFLIGHT;
      int32_t page = row.lDesWind;
      if (e->lLegWord == kClimb) {
        page = row.lClbWind;
      } else if (e->lLegWord == kCruise && phase < PHASE_DESCENT) {
        int32_t k = s.Page.iNoWpt;
        if (k == 0) {
          k = 1;
          while (At(p, k) && (At(p, k)->lType == pt::kPseudo || At(p, k)->lType == pt::kDisco)) ++k;
        }
        EleFpln* c = At(p, k);
        if (c && c->lLegWord == kCruise) {
          pl.lRevWpt = k;
          page = row.lCrzWind;
        }
      }
      GoPage(page);
      return 0;
    }
#endif
    case kSlot6L:
      if (shown(kPReturn)) {
        GoPage(FplnPage(s, plan));
        return 0;
      }
      if (s.lClbDesPending == 1) {
        AnswerClbDes(s, pl, plan, 0);
        return 0;
      }
      break;
    case kSlot6R:
      if (s.lClbDesPending != 1) break;
      AnswerClbDes(s, pl, plan, 1);
      return 0;
#ifndef FMGS_EDITION_A320
    case kSlot2R:
      if (!shown(kPRta)) break;
      GoPage(row.lRta);
      return 0;
    case kSlot5R:
      if (!shown(kPStepAlts)) break;
      GoPage(row.lStepAlts);
      return 0;
#endif
    default: break;
  }
  return kResEntryRefused;
}

int32_t ChkVerRevOn(McduState& s, SPlanner& pl, VrPlan plan, int32_t lSlot) {
  // The route word is PLANNER's one for both MCDUs (the other one's LAT REV
  // may have set it since this page was built): this page's element gives it.
  if (FindRevisedLeg())
    if (const EleFpln* e = At(PlanOf(pl, plan), s.Page.iNoWpt)) pl.lProcAltn = RouteWordOf(*e);
  auto shown = [&](int32_t k) { return s.Own.Prompt[k].lState == FIELD_VALUE; };
  switch (lSlot) {
    case kSlot2L: {
      const DataField& lim = pl.Fields.df[kPlans[plan].aField[kFSpdLim]];
      return lim.lState == FIELD_STAR_BRACKETS && s.lPartsCount == 1 ? MCDU_MSG_FORMAT_ERROR : -1;
    }
    case kSlot3L: return shown(kPSpdCstr) ? -1 : MCDU_MSG_NOT_ALLOWED;
    case kSlot4L: return shown(kPQnh) || shown(kPMachStart) ? -1 : MCDU_MSG_NOT_ALLOWED;
    case kSlot2R: return shown(kPUtcCstr) ? -1 : MCDU_MSG_NOT_ALLOWED;
    case kSlot3R: return shown(kPAltCstr) ? -1 : MCDU_MSG_NOT_ALLOWED;
#ifdef FMGS_EDITION_A320
    case kSlot5L: return shown(kPWind) ? -1 : MCDU_MSG_NOT_ALLOWED;
#else
    case kSlot4R: return shown(kPEndWpt) ? -1 : MCDU_MSG_NOT_ALLOWED;
#endif
    default: return MCDU_MSG_NOT_ALLOWED;
  }
}

// PLANNER asked CLB or DES: the page stays with the question in place of
// <RETURN. Else back to F-PLN, VERT REV after a time constraint with new
// predictions.
int32_t MajVerRevCstrOn(McduState& s, SPlanner& pl, VrPlan plan, int32_t v) {
  if (pl.Fields.Pages.lClbDesChoice == kAskClbDes) {
    pl.Fields.Pages.lClbDesChoice = 0;
    s.lClbDesPending = 1;
    s.Own.Prompt[kPReturn].lState = FIELD_EMPTY;
    s.Own.Prompt[kPClbDes].lState = FIELD_VALUE;
    DispAllFields(1);
    return -1;
  }
  if (v == 1 && kPlans[plan].bNewPreds && pl.Services.ForceNouvellesPreds) pl.Services.ForceNouvellesPreds(0);
  return FplnPage(s, plan);
}

}  // namespace

int32_t InitVerRev(int32_t a) {
  return OnPlanner(-1, InitVerRevOn, kVrPrimary, a);
}
int32_t InitSecVerRev(int32_t a) {
  return OnPlanner(-1, InitVerRevOn, kVrSecondary, a);
}

int32_t LskVerRev(int32_t lSlot) {
  return OnPlanner(kResEntryRefused, LskVerRevOn, kVrPrimary, lSlot);
}
int32_t LskSecVerRev(int32_t lSlot) {
  return OnPlanner(kResEntryRefused, LskVerRevOn, kVrSecondary, lSlot);
}

int32_t ChkVerRev(int32_t lSlot) {
  return OnPlanner(MCDU_MSG_NOT_ALLOWED, ChkVerRevOn, kVrPrimary, lSlot);
}
int32_t ChkSecVerRev(int32_t lSlot) {
  return OnPlanner(MCDU_MSG_NOT_ALLOWED, ChkVerRevOn, kVrSecondary, lSlot);
}

int32_t MajVerRevCstr(int32_t v) {
  return OnPlanner(-1, MajVerRevCstrOn, kVrPrimary, v);
}
int32_t MajSecVerRevCstr(int32_t v) {
  return OnPlanner(-1, MajVerRevCstrOn, kVrSecondary, v);
}

int32_t MajSecFplnCstr(int32_t v) {
  SPlanner* pl = Planner();
  if (!pl) return -1;
  return FplnCstrOn(State(), *pl, {PAGE_SEC_CLB_DES_FPLN, MajSecFpln}, v);
}

}  // namespace mcdu
