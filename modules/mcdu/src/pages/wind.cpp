// The wind pages: HISTORY WIND (its default lines and INSERT into the climb
// table), CLIMB WIND, CRUISE WIND at one cruise waypoint and DESCENT WIND
// with the alternate's line. The winds and their entries are PLANNER's; the
// pages decide which lines are shown, enterable or fixed, move between the
// pages and the cruise waypoints and check the form of an entry. CLIMB,
// CRUISE and DESCENT WIND and their SEC twins are one set of routines over
// the plan's table below.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/wind.h"
#include "records/planner_traits.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

constexpr int32_t kHistLines = 5, kClbLines = 5, kCrzLines = 4, kDesLines = 6;
constexpr int32_t kDesEnteredLines = 5;  // the sixth line can only be the alternate's
constexpr int32_t kSlot4R = 9, kSlot5R = 10, kSlot6L = 5;
constexpr int32_t kFormatError = MCDU_MSG_FORMAT_ERROR;
constexpr int32_t kCheckGoesOn = -1;
constexpr int32_t kStay = -1, kNotAllowed = -2;  // page procedure results
constexpr int32_t kWindParts = 3;                // direction, speed, altitude

// HISTORY WIND defaults: levels FL 50 + 100 k on four lines, winds
// 020/10 + 030/05 a line; the fifth line has no level of its own.
constexpr int32_t kHistFirstFl = 50, kHistFlStep = 100, kHistLevels = 4;
constexpr int32_t kHistFirstDir = 20, kHistDirStep = 30, kHistFirstSpd = 10, kHistSpdStep = 5;
constexpr int32_t kLvlEntered = 2, kLvlAltn = 1;
constexpr int32_t kFtPerFl = 100;

// The alternate's descent line: its cruise altitude by the alternate route.
constexpr int32_t kAltnWindAlt = 31000, kAltnWindAltShort = 22000;
constexpr double kAltnShortNm = 200.0;

constexpr int32_t kProfCruise = 1;  // lLegWord: 0 climb, 1 cruise, 2 and above descent
constexpr int32_t kRteEnRoute = 2;  // lTypeRte of the en-route part

// The MCDU's own fields of the pages (McduPromptField / McduTextField).
constexpr int32_t kPromptInsert = 5;                       // HISTORY WIND
constexpr int32_t kPromptHistory = 0, kPromptHistWind = 1;  // CLIMB WIND
constexpr int32_t kPromptPrev = 0, kPromptPhase = 1, kPromptUp = 2, kPromptDown = 3;  // CRUISE WIND
constexpr int32_t kPromptDesAltn = 0, kPromptDesPrev = 5, kPromptDesPhase = 6;        // DESCENT WIND
constexpr int32_t kTextIdent = 0;

struct Line {
  int32_t dir, spd, alt;
};

// What differs between the primary pages and their SEC twins.
struct WindPlan {
  int32_t lPlan;  // 0 primary, 1 secondary
  Line Clb[kClbLines];
  Line Crz[kCrzLines];
  int32_t sat, satAlt;
  Line Des[kDesLines];
  int32_t lClbPage, lCrzPage, lDesPage, lVertRevPage;
  int32_t lCrzPromptPhase;  // PREV / PHASE> on CRUISE WIND below this phase
  int32_t lDesPromptPhase;  // and on DESCENT WIND
  bool bHistoryLink;        // CLIMB WIND's HISTORY WIND prompt
  bool bClbTakeOffCheck;    // CLIMB WIND entries refused after take-off
  bool bDesBlankAccepted;   // DESCENT WIND: a short entry on a blank line passes
};

#define PX_LINE(K, n) {PF_##K##WindDir##n, PF_##K##WindSpd##n, PF_##K##WindAlt##n}
#define PX_SEC_LINE(K, n) {PF_Sec##K##WindDir##n, PF_Sec##K##WindSpd##n, PF_Sec##K##WindAlt##n}
constexpr WindPlan kPlans[2] = {
    {0,
     {PX_LINE(Clb, 1), PX_LINE(Clb, 2), PX_LINE(Clb, 3), PX_LINE(Clb, 4), PX_LINE(Clb, 5)},
     {PX_LINE(Crz, 1), PX_LINE(Crz, 2), PX_LINE(Crz, 3), PX_LINE(Crz, 4)},
     PF_CrzWindSat, PF_CrzWindSatAlt,
     {PX_LINE(Des, 1), PX_LINE(Des, 2), PX_LINE(Des, 3), PX_LINE(Des, 4), PX_LINE(Des, 5),
      PX_LINE(Des, 6)},
     PAGE_CLB_WIND, PAGE_CRZ_WIND, PAGE_PERF_DES_FORECAST, PAGE_VERTICAL_REVISION,
     PHASE_CRUISE, PHASE_DESCENT, true, true, true},
    {1,
     {PX_SEC_LINE(Clb, 1), PX_SEC_LINE(Clb, 2), PX_SEC_LINE(Clb, 3), PX_SEC_LINE(Clb, 4),
      PX_SEC_LINE(Clb, 5)},
     {PX_SEC_LINE(Crz, 1), PX_SEC_LINE(Crz, 2), PX_SEC_LINE(Crz, 3), PX_SEC_LINE(Crz, 4)},
     PF_SecCrzWindSat, PF_SecCrzWindSatAlt,
     {PX_SEC_LINE(Des, 1), PX_SEC_LINE(Des, 2), PX_SEC_LINE(Des, 3), PX_SEC_LINE(Des, 4),
      PX_SEC_LINE(Des, 5), PX_SEC_LINE(Des, 6)},
     PAGE_SEC_CLB_WIND, PAGE_SEC_CRZ_WIND, PAGE_SEC_PERF_DES_FORECAST, PAGE_SEC_VER_REV,
     PHASE_CLIMB, PHASE_CRUISE, false, false, false},
};
#undef PX_LINE
#undef PX_SEC_LINE
constexpr const WindPlan& kPrimary = kPlans[0];
constexpr const WindPlan& kSecondary = kPlans[1];

constexpr Line kHist[kHistLines] = {
    {PF_HistWindDir1, PF_HistWindSpd1, PF_HistWindFl1}, {PF_HistWindDir2, PF_HistWindSpd2, PF_HistWindFl2},
    {PF_HistWindDir3, PF_HistWindSpd3, PF_HistWindFl3}, {PF_HistWindDir4, PF_HistWindSpd4, PF_HistWindFl4},
    {PF_HistWindDir5, PF_HistWindSpd5, PF_HistWindFl5}};

// ---- Access ----

SPlanner* Planner() { return State().links.pPlanner; }
FPLN& PlanOf(SPlanner& pl, const WindPlan& wp) { return wp.lPlan == 0 ? pl.PrimaryFPLN : pl.SecondaryFPLN; }
int32_t Phase() {
  const SSteerer* st = State().links.pSteerer;
  return st ? st->lPhase : 0;
}
// The climb winds take entries up to the end of the take-off phase.
bool ClbWindOpen() { return Phase() <= PHASE_TAKE_OFF; }
DataField& Df(SPlanner& pl, int32_t id) { return pl.Fields.df[id]; }
void SetLine(SPlanner& pl, const Line& l, int32_t dir, int32_t spd, int32_t alt) {
  Df(pl, l.dir).lState = dir;
  Df(pl, l.spd).lState = spd;
  Df(pl, l.alt).lState = alt;
}
void SetPrompt(int32_t k, bool bShown) { State().Own.Prompt[k].lState = bShown ? FIELD_VALUE : FIELD_BLANK; }
bool PromptShown(int32_t k) { return State().Own.Prompt[k].lState == FIELD_VALUE; }
// A page change from a key handler: 0 once shown, else "NOT ALLOWED".
int32_t GoTo(int32_t lPage) {
  if (ChangePage(lPage) != 0) return kResEntryRefused;
  RedrawPage();
  return 0;
}

int32_t Count(const FPLN& p) {
  return p.lNbL < 0 ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}
const EleFpln* At(const FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }
bool Is(const EleFpln* e, int32_t lType) { return e && e->lType == lType; }
bool Named(const EleFpln* e, const char* szName) {
  return e && std::strncmp(e->szIdent, szName, sizeof e->szIdent) == 0;
}
bool IsCruise(const EleFpln* e) { return e && e->lLegWord == kProfCruise && e->lType != pt::kPseudo; }
bool HasAltn(const FPLN& p) {
  return p.szAltn[0] != '\0' && std::strncmp(p.szAltn, "NONE", sizeof p.szAltn) != 0;
}
// Every walk over the elements stays within 1 .. lNbL - 1: the origin is no
// cruise waypoint and nothing lies past the list.
bool InWalk(const FPLN& p, int32_t i) { return i >= 1 && i <= Count(p) - 1; }

// The first cruise element of a plan, -1 none. With valid predictions the
// profile's first cruise point before the destination (on CLIMB WIND not a
// discontinuity); without, the first point of the en-route part after
// which, discontinuities apart, only en-route or later parts follow.
int32_t FirstCruiseElt(const FPLN& p, bool bClimbPage) {
  const int32_t n = Count(p);
  if (p.lPredValid == 1) {
    for (int32_t i = 1; i < n && !Is(p.L[i], pt::kDest); ++i) {
      const EleFpln* e = p.L[i];
      if (IsCruise(e) && !(bClimbPage && e->lType == pt::kDisco)) return i;
    }
    return -1;
  }
  for (int32_t i = 1; i < n && !Is(p.L[i], pt::kDest); ++i) {
    const EleFpln* e = p.L[i];
    if (e->lType == pt::kPseudo || e->lTypeRte != kRteEnRoute) continue;
    bool later = true;
    for (int32_t j = i + 1; j < n && !Is(p.L[j], pt::kDest); ++j)
      if (p.L[j]->lType != pt::kDisco && p.L[j]->lTypeRte < kRteEnRoute) later = false;
    if (later) return i;
  }
  return -1;
}

// ---- HISTORY WIND ----

// Direction and speed of a line placed at fl between lines lo and hi.
WindLevel Interpolate(const WindLevel& lo, const WindLevel& hi, int32_t fl) {
  const double span = hi.lAlt - lo.lAlt;
  const double dir = lo.lDir + std::fmod(hi.lDir - lo.lDir, 360.0) * (fl - lo.lAlt) / span;
  const int32_t spd = lo.lSpd + (fl - lo.lAlt) * (hi.lSpd - lo.lSpd) / (hi.lAlt - lo.lAlt);
  return {static_cast<int32_t>(std::fmod(dir, 360.0)), spd, fl, kLvlEntered};
}

void ShowHistLine(SPlanner& pl, int32_t k) {
  SetLine(pl, kHist[k], FIELD_GREEN, FIELD_GREEN, FIELD_VALUE);
  for (int32_t id : {kHist[k].dir, kHist[k].spd, kHist[k].alt}) Df(pl, id).lEntered = 0;
}

int32_t HistLineCount(SPlanner& pl) {
  return Df(pl, kHist[kHistLines - 1].alt).lState == FIELD_VALUE ? kHistLines : kHistLevels;
}

// ---- CLIMB WIND ----

void BuildClb(SPlanner& pl, const WindPlan& wp) {
  McduState& s = State();
  FPLN& p = PlanOf(pl, wp);
  const int32_t phase = Phase();
  s.Page.lTransAlt = p.lTransAlt;
  const bool link = wp.bHistoryLink && phase == PHASE_PREFLIGHT;
  if (wp.bHistoryLink) {
    SetPrompt(kPromptHistory, link);
    SetPrompt(kPromptHistWind, link);
  }
  const bool fixed = phase > PHASE_PREFLIGHT && (wp.lPlan == 0 || pl.Fields.Pages.lSecFromActive == 1);
  if (fixed) {
    for (int32_t k = 0; k < kClbLines; ++k) {
      const WindLevel& w = p.ClbWind[k];
      const int32_t wind = w.lDir >= 0 && w.lAlt >= 0 ? FIELD_GREEN : FIELD_BLANK;
      SetLine(pl, wp.Clb[k], wind, wind, w.lAlt >= 0 ? FIELD_GREEN : FIELD_BLANK);
    }
    return;
  }
  bool open = true;
  for (int32_t k = 0; k < kClbLines; ++k) {
    const WindLevel& w = p.ClbWind[k];
    if (!open) {
      SetLine(pl, wp.Clb[k], FIELD_BLANK, FIELD_BLANK, FIELD_BLANK);
    } else if (w.lAlt < 0) {
      SetLine(pl, wp.Clb[k], FIELD_BRACKETS, FIELD_BRACKETS, FIELD_BRACKETS);
      open = false;
    } else if (w.lDir < 0) {
      SetLine(pl, wp.Clb[k], FIELD_BRACKETS, FIELD_BRACKETS, FIELD_VALUE);
    } else {
      SetLine(pl, wp.Clb[k], FIELD_VALUE, FIELD_VALUE, FIELD_VALUE);
    }
  }
}

int32_t EnterClb(const WindPlan& wp) {
  SPlanner* pl = Planner();
  if (pl) BuildClb(*pl, wp);
  return -1;
}

int32_t LskClb(const WindPlan& wp, int32_t lSlot) {
  SPlanner* pl = Planner();
  if (!pl || lSlot != kSlot5R) return kResEntryRefused;
  const int32_t i = FirstCruiseElt(PlanOf(*pl, wp), true);
  if (i < 0) return GoTo(wp.lDesPage);
  pl->lRevWpt = i;
  return GoTo(wp.lCrzPage);
}

// A wind entry of other than three parts needs a line whose level is set.
bool ShortEntryRefused(SPlanner& pl, const Line& l, std::initializer_list<int32_t> levelShown) {
  if (State().lPartsCount == kWindParts) return false;
  const int32_t st = Df(pl, l.alt).lState;
  for (int32_t ok : levelShown)
    if (st == ok) return false;
  return true;
}

int32_t ChkClb(const WindPlan& wp, int32_t lSlot) {
  SPlanner* pl = Planner();
  if (!pl || lSlot < 0 || lSlot >= kClbLines) return kCheckGoesOn;
  if (wp.bClbTakeOffCheck && Phase() > PHASE_TAKE_OFF) return MCDU_MSG_NOT_ALLOWED;
  if (ShortEntryRefused(*pl, wp.Clb[lSlot], {FIELD_VALUE})) return kFormatError;
  return kCheckGoesOn;
}

// ---- CRUISE WIND ----

bool PassedOnEntry(const EleFpln* e) {
  return Is(e, pt::kIntercept) || Is(e, pt::kDisco) || Named(e, "OUT-BND") || Named(e, "MANUAL");
}
bool SkippedByScroll(const EleFpln* e) {
  return Is(e, pt::kDisco) || Is(e, pt::kPseudo) || Named(e, "MANUAL");
}
bool PassedBetweenCruise(const EleFpln* e) { return Is(e, pt::kDisco) || Is(e, pt::kPseudo); }

// The first element from index 1 that belongs to the cruise or later, then
// forward past discontinuities and pseudo waypoints; -1 none.
int32_t CruiseStart(const FPLN& p) {
  for (int32_t i = 1; InWalk(p, i); ++i) {
    const EleFpln* e = p.L[i];
    if (e->lLegWord < kProfCruise || e->lType == pt::kPseudo) continue;
    while (InWalk(p, i) && PassedBetweenCruise(p.L[i])) ++i;
    return InWalk(p, i) ? i : -1;
  }
  return -1;
}
// The element before the first descent element, back over discontinuities,
// pseudo waypoints and MANUAL elements; -1 none.
int32_t CruiseEnd(const FPLN& p) {
  int32_t i = 1;
  while (InWalk(p, i) && p.L[i]->lLegWord <= kProfCruise) ++i;
  for (--i; InWalk(p, i); --i)
    if (!SkippedByScroll(p.L[i])) return i;
  return -1;
}

// The element CRUISE WIND shows: lRevWpt moved forward over what is no
// cruise waypoint; an index outside the plan starts at the cruise. Nothing
// found keeps the element the page had. -1 when the plan has none.
int32_t CrzElement(SPlanner& pl, const FPLN& p) {
  int32_t r = pl.lRevWpt;
  if (!InWalk(p, r)) r = CruiseStart(p);
  if (!InWalk(p, r)) return -1;
  int32_t i = r;
  while (InWalk(p, i) && PassedOnEntry(p.L[i])) ++i;
  if (InWalk(p, i)) r = i;
  pl.lRevWpt = r;
  return r;
}

void BuildCrz(SPlanner& pl, const WindPlan& wp) {
  McduState& s = State();
  FPLN& p = PlanOf(pl, wp);
  PlanPageValues& pv = pl.Fields.Pages.Plan[wp.lPlan];
  s.Page.lTransAlt = p.lApprTransAlt;
  const int32_t phase = Phase();
  const bool independent = wp.lPlan == 1 && pl.Fields.Pages.lSecFromActive == 0;
  const bool prev = phase < wp.lCrzPromptPhase || independent;
  SetPrompt(kPromptPrev, prev);
  SetPrompt(kPromptPhase, prev);

  const int32_t r = CrzElement(pl, p);
  const EleFpln* e = At(p, r);
  s.Page.lRevWptId = e ? e->lId : -1;  // the page's element, found again before each entry
  std::snprintf(s.Own.szText[kTextIdent], sizeof s.Own.szText[kTextIdent], "%.*s",
                static_cast<int>(sizeof e->szIdent), e ? e->szIdent : "");
  s.Own.Text[kTextIdent].lState = e ? FIELD_VALUE : FIELD_BLANK;
  s.Own.Text[kTextIdent].lEntered = 0;

  // The arrows while the cruise goes on either side of the element.
  bool arrows = false;
  if (e) {
    int32_t n = r + 1;
    while (InWalk(p, n) && PassedBetweenCruise(p.L[n])) ++n;
    int32_t b = r - 1;
    while (InWalk(p, b) && PassedBetweenCruise(p.L[b])) --b;
    arrows = (InWalk(p, n) && IsCruise(p.L[n])) || (InWalk(p, b) && IsCruise(p.L[b]));
  }
  SetPrompt(kPromptUp, arrows);
  SetPrompt(kPromptDown, arrows);

  bool open = e != nullptr;
  for (int32_t k = 0; k < kCrzLines; ++k) {
    const Line& l = wp.Crz[k];
    const WindLevel w = e ? e->Wind[k] : WindLevel{-1, -1, -1, 0};
    pv.CrzWindShown[k] = w;
    if (open && w.lState > 0) {
      const int32_t wind = w.lDir < 0 ? FIELD_BRACKETS : FIELD_VALUE;
      SetLine(pl, l, wind, wind, FIELD_VALUE);
      Df(pl, l.dir).lEntered = Df(pl, l.spd).lEntered = w.lState == kLvlEntered ? 1 : 0;
      Df(pl, l.alt).lEntered = 1;
    } else if (open) {
      SetLine(pl, l, FIELD_BRACKETS, FIELD_BRACKETS, FIELD_BRACKETS);
      for (int32_t id : {l.dir, l.spd, l.alt}) Df(pl, id).lEntered = 0;
      open = false;
    } else {
      SetLine(pl, l, FIELD_BLANK, FIELD_BLANK, FIELD_BLANK);
    }
  }

  DataField& sat = Df(pl, wp.sat);
  DataField& satAlt = Df(pl, wp.satAlt);
  if (!e) {
    sat.lState = satAlt.lState = FIELD_BLANK;
    return;
  }
  pv.lSatShown = e->lSat;
  pv.lSatAltShown = e->lSatAlt;
  const bool none = e->lSatState == 0;
  sat.lState = satAlt.lState = none ? FIELD_BRACKETS : FIELD_VALUE;
  sat.lEntered = satAlt.lEntered = none || e->lSatState == 1 ? 0 : 1;
}

// PLANNER keeps one revised element for both MCDUs: the other MCDU may have
// pointed it at its own element since this page was built. The page's
// element comes back before each entry or CLR (one on an element that is
// gone is refused), before a refresh and before a scroll.
bool FindCrzElement(SPlanner& pl, const WindPlan& wp) {
  const FPLN& p = PlanOf(pl, wp);
  const int32_t id = State().Page.lRevWptId;
  if (id == -1) return false;
  for (int32_t i = 1; InWalk(p, i); ++i)
    if (p.L[i] && p.L[i]->lId == id) {
      pl.lRevWpt = i;
      return true;
    }
  return false;
}

// a: 1 for the refresh an event brings, which keeps the page's element.
int32_t EnterCrz(const WindPlan& wp, int32_t a = 0) {
  SPlanner* pl = Planner();
  if (!pl) return -1;
  if (a == 1) FindCrzElement(*pl, wp);
  BuildCrz(*pl, wp);
  return -1;
}

int32_t LskCrz(const WindPlan& wp, int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return kResEntryRefused;
  switch (lSlot) {
    case kSlot6L: {
      const EleFpln* e = At(PlanOf(*pl, wp), pl->lRevWpt);
      if (!e) return kResEntryRefused;
      s.Page.lRevWptId = e->lId;
      return GoTo(wp.lVertRevPage);
    }
    case kSlot4R:
      if (!PromptShown(kPromptPhase)) return kResEntryRefused;
      return GoTo(wp.lClbPage);
    case kSlot5R: return GoTo(wp.lDesPage);
    default: return kResEntryRefused;
  }
}

int32_t ChkCrz(const WindPlan& wp, int32_t lSlot) {
  SPlanner* pl = Planner();
  if (!pl) return kCheckGoesOn;
  if (!FindCrzElement(*pl, wp)) return MCDU_MSG_NOT_ALLOWED;
  if (lSlot < 0 || lSlot >= kCrzLines) return kCheckGoesOn;
  return ShortEntryRefused(*pl, wp.Crz[lSlot], {FIELD_VALUE}) ? kFormatError : kCheckGoesOn;
}

int32_t ClrCrz(const WindPlan& wp) {
  SPlanner* pl = Planner();
  if (!pl) return kCheckGoesOn;
  return FindCrzElement(*pl, wp) ? kCheckGoesOn : kResEntryRefused;
}

int32_t RefreshCrz(const WindPlan& wp) {
  EnterCrz(wp);
  DispAllFields(1);
  return -1;
}

// Next (1) or previous (2) cruise waypoint; 0, the periodic refresh, does
// nothing. Past either end of the cruise the page goes round to its other
// end. Every step stays within the plan: nothing found keeps the element.
int32_t ScrollCrz(const WindPlan& wp, int32_t v) {
  SPlanner* pl = Planner();
  if (!pl || (v != 1 && v != 2)) return -1;
  FPLN& p = PlanOf(*pl, wp);
  FindCrzElement(*pl, wp);
  const int32_t r = pl->lRevWpt;
  if (!InWalk(p, r)) return RefreshCrz(wp);
  const int32_t step = v == 1 ? 1 : -1;
  int32_t i = r + step;
  while (InWalk(p, i)) {
    const EleFpln* e = p.L[i];
    if (Is(e, pt::kHold)) i += 2 * step;
    else if (SkippedByScroll(e)) i += step;
    else break;
  }
  int32_t to = -1;
  if (v == 1) to = InWalk(p, i) && p.L[i]->lLegWord <= kProfCruise ? i : CruiseStart(p);
  else to = InWalk(p, i) && IsCruise(p.L[i]) ? i : CruiseEnd(p);
  // a cruise of MANUAL elements only has no last cruise waypoint to go to
  if (InWalk(p, to) && (v == 1 || IsCruise(p.L[to]))) pl->lRevWpt = to;
  return RefreshCrz(wp);
}

// ---- DESCENT WIND ----

int32_t AltnLineIndex(const FPLN& p) {
  if (p.lDesAltnLine >= 0 && p.lDesAltnLine < kDesLines && p.DesWind[p.lDesAltnLine].lState == kLvlAltn)
    return p.lDesAltnLine;
  for (int32_t k = 0; k < kDesLines; ++k)
    if (p.DesWind[k].lState == kLvlAltn) return k;
  return -1;
}

void BuildDes(SPlanner& pl, const WindPlan& wp) {
  McduState& s = State();
  FPLN& p = PlanOf(pl, wp);
  s.Page.lTransAlt = p.lApprTransAlt;
  const int32_t phase = Phase();
  const bool independent = wp.lPlan == 1 && pl.Fields.Pages.lSecFromActive == 0;
  const bool prev = phase < wp.lDesPromptPhase || independent;
  SetPrompt(kPromptDesPrev, prev);
  SetPrompt(kPromptDesPhase, prev);
  for (int32_t k = 0; k < kDesLines - 1; ++k) SetPrompt(kPromptDesAltn + k, false);

  // The alternate's line is taken out and placed again after the descent lines.
  WindLevel altn = {-1, -1, -1, 0};
  const int32_t old = AltnLineIndex(p);
  if (old >= 0) {
    altn = p.DesWind[old];
    p.DesWind[old] = {-1, -1, -1, 0};
  }
  const bool inDescent = phase >= PHASE_DESCENT;
  // first: the first empty line (or the sixth); last: the last line holding
  // a level. A wind entered with its level is stored part by part, and this
  // rebuild runs after its direction too: the line the level goes to is
  // empty until the last part, with the lines it moved below it.
  int32_t first = kDesEnteredLines, last = -1;
  for (int32_t k = kDesEnteredLines - 1; k >= 0; --k) {
    if (p.DesWind[k].lAlt < 0) first = k;
    else if (last < 0) last = k;
  }
  // a: the line the alternate takes. Before descent the first empty line
  // takes the brackets and the alternate goes below it and below every
  // level; in descent no level is entered and the alternate moves up into
  // the first empty line.
  int32_t a = first;
  if (!inDescent && first < kDesEnteredLines) a = std::max(first + 1, last + 1);
  for (int32_t k = 0; k < a && k < kDesEnteredLines; ++k) {
    const WindLevel& w = p.DesWind[k];
    const Line& l = wp.Des[k];
    if (w.lAlt < 0) {
      const int32_t empty = k == first ? FIELD_BRACKETS : FIELD_BLANK;
      SetLine(pl, l, empty, empty, empty);
      for (int32_t id : {l.dir, l.spd, l.alt}) Df(pl, id).lEntered = 0;
      continue;
    }
    if (inDescent) {
      const int32_t wind = w.lDir < 0 ? FIELD_BLANK : FIELD_GREEN;
      SetLine(pl, l, wind, wind, FIELD_GREEN);
    } else {
      SetLine(pl, l, w.lDir < 0 ? FIELD_BRACKETS : FIELD_VALUE, w.lDir < 0 ? FIELD_BRACKETS : FIELD_VALUE,
              FIELD_VALUE);
    }
    Df(pl, l.alt).lEntered = 1;
  }
  p.lDesAltnLine = -1;
  if (HasAltn(p) && a < kDesLines) {
    const int32_t alt = p.dDistAltn < kAltnShortNm ? kAltnWindAltShort : kAltnWindAlt;
    p.DesWind[a] = {altn.lDir, altn.lDir < 0 ? -1 : altn.lSpd, alt, kLvlAltn};
    const Line& l = wp.Des[a];
    const int32_t wind = altn.lDir < 0 ? FIELD_BRACKETS : FIELD_VALUE;
    SetLine(pl, l, wind, wind, FIELD_GREEN);
    Df(pl, l.alt).lEntered = 0;
    p.lDesAltnLine = a;
    if (a >= 1) SetPrompt(kPromptDesAltn + a - 1, true);
    ++a;
  }
  for (int32_t j = a; j < kDesLines; ++j) {
    SetLine(pl, wp.Des[j], FIELD_BLANK, FIELD_BLANK, FIELD_BLANK);
    if (inDescent) p.DesWind[j] = {-1, -1, -1, 0};
  }
}

int32_t EnterDes(const WindPlan& wp) {
  SPlanner* pl = Planner();
  if (pl) BuildDes(*pl, wp);
  return -1;
}

int32_t LskDes(const WindPlan& wp, int32_t lSlot) {
  SPlanner* pl = Planner();
  if (!pl || lSlot != kSlot4R || !PromptShown(kPromptDesPhase)) return kResEntryRefused;
  const int32_t i = FirstCruiseElt(PlanOf(*pl, wp), false);
  if (i < 0) return GoTo(wp.lClbPage);
  pl->lRevWpt = i;
  return GoTo(wp.lCrzPage);
}

int32_t ChkDes(const WindPlan& wp, int32_t lSlot) {
  SPlanner* pl = Planner();
  if (!pl || lSlot < 0 || lSlot >= kDesEnteredLines) return kCheckGoesOn;
  const bool refused = wp.bDesBlankAccepted
                           ? ShortEntryRefused(*pl, wp.Des[lSlot], {FIELD_VALUE, FIELD_GREEN, FIELD_BLANK})
                           : ShortEntryRefused(*pl, wp.Des[lSlot], {FIELD_VALUE, FIELD_GREEN});
  return refused ? kFormatError : kCheckGoesOn;
}

// ---- Page tables ----

struct Row {
  int32_t lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
};

// Wind line k of a page: direction, speed, level, each with its page field.
void BindLine(int32_t lPage, int32_t lField, SPlanner* pl, const Line& l, const Row (&rows)[3]) {
  const int32_t ids[3] = {l.dir, l.spd, l.alt};
  for (int32_t k = 0; k < 3; ++k) {
    const Row& r = rows[k];
    SetPageField(lPage, lField + k, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask,
                 pl ? &pl->Fields.df[ids[k]] : nullptr);
  }
}
void BindPrompt(int32_t lPage, int32_t lField, int32_t k, const Row& r) {
  SetPageField(lPage, lField, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask, &State().Own.Prompt[k]);
}

}  // namespace

// ---- Catalogue ----

void FillHistWind(const Catalog& cat) {
  for (int32_t k = 0; k < kHistLines; ++k) {
    BindPrompt(PAGE_WIND, k, k, {2 + 2 * k, 10, 1, MCDU_WHITE, -1, "CRZ FL"});
    const int32_t line = 3 + 2 * k;
    BindLine(PAGE_WIND, 6 + 3 * k, cat.pPlanner, kHist[k],
             {{line, 1, 1, MCDU_CYAN, -1, "@@@\x17/"}, {line, 6, 1, MCDU_CYAN, -1, "@@@"},
              {line, 11, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3"}});
  }
  BindPrompt(PAGE_WIND, 5, kPromptInsert, {13, 18, 2, MCDU_AMBER, -1, "INSERT*"});
  SetLskAction(PAGE_WIND, kSlot6L, 2, PAGE_CLB_WIND);
  SetLskAction(PAGE_WIND, 11, 9, 0);
  SetPageProc(PAGE_WIND, 0, 1, InsertHistWind);
}

void FillClbWind(const Catalog& cat) {
  BindPrompt(PAGE_CLB_WIND, 0, kPromptHistory, {2, 17, 1, MCDU_WHITE, -1, "HISTORY"});
  BindPrompt(PAGE_CLB_WIND, 1, kPromptHistWind, {3, 20, 2, MCDU_WHITE, -1, "WIND>"});
  for (int32_t k = 0; k < kClbLines; ++k) {
    const int32_t line = 3 + 2 * k;
    BindLine(PAGE_CLB_WIND, 2 + 3 * k, cat.pPlanner, kPrimary.Clb[k],
             {{line, 1, 1, MCDU_CYAN, 2, "@@@\x17/"}, {line, 6, 1, MCDU_CYAN, -1, "@@@/"},
              {line, 10, 1, MCDU_CYAN, 2, "\xA3\xA3\xA3\xA3\xA3"}});
    SetLskAction(PAGE_CLB_WIND, k, 13, 2 + 3 * k);
  }
  SetLskAction(PAGE_CLB_WIND, 6, 9, 1);
  for (int32_t k = 0; k < 3; ++k) SetPageProc(PAGE_CLB_WIND, k, k + 1, GoClbWindToHistWind);
}

void FillCrzWind(const Catalog& cat) {
  McduState& s = State();
  SetPageField(PAGE_CRZ_WIND, 0, 2, 17, 1, MCDU_GREEN, -1, "########", &s.Own.Text[kTextIdent]);
  for (int32_t k = 0; k < kCrzLines; ++k) {
    const int32_t line = 3 + 2 * k;
    BindLine(PAGE_CRZ_WIND, 1 + 3 * k, cat.pPlanner, kPrimary.Crz[k],
             {{line, 1, 1, MCDU_CYAN, 2, "@@@\x17/"}, {line, 6, 1, MCDU_CYAN, 2, "@@@/"},
              {line, 10, 1, MCDU_CYAN, 2, "\xA3\xA3\xA3\xA3\xA3"}});
    SetLskAction(PAGE_CRZ_WIND, k, 13, 1 + 3 * k);
  }
  BindPrompt(PAGE_CRZ_WIND, 13, kPromptPrev, {8, 20, 2, MCDU_WHITE, -1, "PREV"});
  BindPrompt(PAGE_CRZ_WIND, 14, kPromptPhase, {9, 19, 2, MCDU_WHITE, -1, "PHASE>"});
  DataField* sat = cat.pPlanner ? &cat.pPlanner->Fields.df[PF_CrzWindSat] : nullptr;
  DataField* satAlt = cat.pPlanner ? &cat.pPlanner->Fields.df[PF_CrzWindSatAlt] : nullptr;
  SetPageField(PAGE_CRZ_WIND, 15, 1, 1, 11, MCDU_CYAN, 3, "###\x17/", sat);
  SetPageField(PAGE_CRZ_WIND, 16, 1, 6, 11, MCDU_CYAN, 3, "@@@@@", satAlt);
  BindPrompt(PAGE_CRZ_WIND, 17, kPromptUp, {14, 23, 1, MCDU_WHITE, -1, "\x90"});
  BindPrompt(PAGE_CRZ_WIND, 18, kPromptDown, {14, 24, 1, MCDU_WHITE, -1, "\x91"});
  SetLskAction(PAGE_CRZ_WIND, 4, 3, 15);
  SetLskAction(PAGE_CRZ_WIND, 14, 9, 0);
  SetLskAction(PAGE_CRZ_WIND, 15, 9, 1);
  SetPageProc(PAGE_CRZ_WIND, 0, 1, ScrollCrzWind);
  SetPageProc(PAGE_CRZ_WIND, 1, 2, ScrollCrzWind);
  SetPageProc(PAGE_CRZ_WIND, 2, 0, MajCrzWind);
  SetPageProc(PAGE_CRZ_WIND, 3, 1, MajCrzWind);
}

void FillDesWind(const Catalog& cat) {
  for (int32_t k = 0; k < kDesLines - 1; ++k)
    BindPrompt(PAGE_PERF_DES_FORECAST, k, kPromptDesAltn + k, {4 + 2 * k, 1, 1, MCDU_WHITE, -1, "ALTERNATE"});
  BindPrompt(PAGE_PERF_DES_FORECAST, 5, kPromptDesPrev, {8, 20, 2, MCDU_WHITE, -1, "PREV"});
  BindPrompt(PAGE_PERF_DES_FORECAST, 6, kPromptDesPhase, {9, 19, 2, MCDU_WHITE, -1, "PHASE>"});
  for (int32_t k = 0; k < kDesLines; ++k) {
    const int32_t line = 3 + 2 * k;
    BindLine(PAGE_PERF_DES_FORECAST, 7 + 3 * k, cat.pPlanner, kPrimary.Des[k],
             {{line, 1, 2, MCDU_CYAN, 1, "@@@\x17/"}, {line, 6, 2, MCDU_CYAN, -1, "@@@"},
              {line, 9, 1, MCDU_CYAN, 1, "/\xA3\xA3\xA3\xA3\xA3"}});
    SetLskAction(PAGE_PERF_DES_FORECAST, k, 13, 7 + 3 * k);
  }
  SetPageProc(PAGE_PERF_DES_FORECAST, 1, 1, MajDesWindEntry);
}

// ---- HISTORY WIND handlers ----

int32_t InitHistWind(int32_t) {
  SPlanner* rec = Planner();
  if (!rec) return -1;
  SPlanner& pl = *rec;
  for (int32_t k = 0; k <= kPromptInsert; ++k) SetPrompt(k, false);
  for (const Line& l : kHist) SetLine(pl, l, FIELD_BLANK, FIELD_BLANK, FIELD_BLANK);
  // After a navigation database swap the page stays blank.
  if (pl.Fields.Pages.bDbSwapped == 1) return -1;

  WindLevel* h = pl.Fields.Pages.HistoryWind;
  for (int32_t k = 0; k < kHistLines; ++k)
    h[k] = {kHistFirstDir + kHistDirStep * k, kHistFirstSpd + kHistSpdStep * k,
            k < kHistLevels ? kHistFirstFl + kHistFlStep * k : -1, kLvlEntered};
  for (int32_t k = 0; k < kHistLevels; ++k) ShowHistLine(pl, k);

  const FPLN& p = pl.PrimaryFPLN;
  const int32_t fl = p.lCrzFl;
  if (fl > 0) {
    int32_t k = 0;
    while (k < kHistLevels && h[k].lAlt < fl) ++k;
    if (k == kHistLevels) {
      // above the highest level: the fifth line, with the fourth line's wind
      h[kHistLevels] = {h[kHistLevels - 1].lDir, h[kHistLevels - 1].lSpd, fl, kLvlEntered};
      ShowHistLine(pl, kHistLevels);
    } else if (h[k].lAlt > fl) {
      for (int32_t j = kHistLevels; j > k; --j) h[j] = h[j - 1];
      // below the lowest level there is no line to interpolate from: the
      // lowest line's wind
      h[k] = k == 0 ? WindLevel{h[1].lDir, h[1].lSpd, fl, kLvlEntered} : Interpolate(h[k - 1], h[k + 1], fl);
      ShowHistLine(pl, kHistLevels);
    } else {
      h[kHistLevels].lAlt = -1;
    }
    SetPrompt(k, true);
  }
  SetPrompt(kPromptInsert, p.lHistWindInserted == 0 && ClbWindOpen());
  return -1;
}

int32_t InsertHistWind(int32_t) {
  SPlanner* rec = Planner();
  if (!rec || !PromptShown(kPromptInsert)) return -1;
  // HISTORY WIND left on the screen into the climb: the climb winds are
  // fixed by then, INSERT goes
  if (!ClbWindOpen()) {
    SetPrompt(kPromptInsert, false);
    DispAllFields(1);
    return -1;
  }
  SPlanner& pl = *rec;
  FPLN& p = pl.PrimaryFPLN;
  const int32_t n = HistLineCount(pl);
  const WindLevel* h = pl.Fields.Pages.HistoryWind;
  for (int32_t k = 0; k < kClbLines; ++k) {
    const Line& l = kPrimary.Clb[k];
    if (k < n) {
      p.ClbWind[k] = {h[k].lDir, h[k].lSpd, h[k].lAlt * kFtPerFl, kLvlEntered};
      SetLine(pl, l, FIELD_VALUE, FIELD_VALUE, FIELD_VALUE);
    } else {
      // the climb table holds the history lines only
      p.ClbWind[k] = {-1, -1, -1, 0};
      SetLine(pl, l, FIELD_BRACKETS, FIELD_BRACKETS, FIELD_BRACKETS);
    }
    for (int32_t id : {l.dir, l.spd, l.alt}) Df(pl, id).lEntered = 0;
  }
  p.lHistWindInserted = 1;
  p.lTripWindMode = 0;
  return PAGE_CLB_WIND;
}

// ---- CLIMB WIND handlers ----

int32_t InitClbWind(int32_t) { return EnterClb(kPrimary); }
int32_t LskClbWind(int32_t lSlot) { return LskClb(kPrimary, lSlot); }
int32_t ChkClbWind(int32_t lSlot) { return ChkClb(kPrimary, lSlot); }
int32_t GoClbWindToHistWind(int32_t v) {
  if (v == 2) return PromptShown(kPromptHistory) && PromptShown(kPromptHistWind) ? PAGE_WIND : kNotAllowed;
  if (v == 3) {
    EnterClb(kPrimary);
    DispAllFields(1);
  }
  return kStay;
}
int32_t InitSecClbWind(int32_t) { return EnterClb(kSecondary); }
int32_t LskSecClbWind(int32_t lSlot) { return LskClb(kSecondary, lSlot); }
int32_t ChkSecClbWind(int32_t lSlot) { return ChkClb(kSecondary, lSlot); }
int32_t MajSecClbWindEntry(int32_t) {
  EnterClb(kSecondary);
  DispAllFields(1);
  return kStay;
}

// ---- CRUISE WIND handlers ----

int32_t InitCrzWind(int32_t a) { return EnterCrz(kPrimary, a); }
int32_t ClrCrzWind(int32_t) { return ClrCrz(kPrimary); }
int32_t LskCrzWind(int32_t lSlot) { return LskCrz(kPrimary, lSlot); }
int32_t ChkCrzWind(int32_t lSlot) { return ChkCrz(kPrimary, lSlot); }
int32_t MajCrzWind(int32_t) { return RefreshCrz(kPrimary); }
int32_t ScrollCrzWind(int32_t v) { return ScrollCrz(kPrimary, v); }
int32_t InitSecCrzWind(int32_t a) { return EnterCrz(kSecondary, a); }
int32_t ClrSecCrzWind(int32_t) { return ClrCrz(kSecondary); }
int32_t LskSecCrzWind(int32_t lSlot) { return LskCrz(kSecondary, lSlot); }
int32_t ChkSecCrzWind(int32_t lSlot) { return ChkCrz(kSecondary, lSlot); }
int32_t MajSecCrzWind(int32_t) { return RefreshCrz(kSecondary); }
int32_t ScrollSecCrzWind(int32_t v) { return ScrollCrz(kSecondary, v); }

// ---- DESCENT WIND handlers ----

int32_t InitDesWind(int32_t) { return EnterDes(kPrimary); }
int32_t LskDesWind(int32_t lSlot) { return LskDes(kPrimary, lSlot); }
int32_t ChkDesWind(int32_t lSlot) { return ChkDes(kPrimary, lSlot); }
int32_t MajDesWindEntry(int32_t) {
  EnterDes(kPrimary);
  DispAllFields(1);
  return kStay;
}
int32_t InitSecDesWind(int32_t) { return EnterDes(kSecondary); }
int32_t LskSecDesWind(int32_t lSlot) { return LskDes(kSecondary, lSlot); }
int32_t ChkSecDesWind(int32_t lSlot) { return ChkDes(kSecondary, lSlot); }
int32_t MajSecDesWindEntry(int32_t) {
  EnterDes(kSecondary);
  DispAllFields(1);
  return kStay;
}

}  // namespace mcdu
