// DIR TO (page 80) and its second page with RADIAL IN / RADIAL OUT (111): the
// waypoint chosen from the plan list or typed on 1L goes into this side's
// DATABASE waypoint entry, the preview the ND draws follows it, and a DIR TO
// kind chosen on page 111 asks PLANNER to build it. The A320 has one DIR TO
// kind and no page 111: a choice from the list (up to END OF F-PLN) or the
// ident entry on 1L flies DIR TO at once.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/fpln.h"
#include "pages/fpln_fields.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

using mcdu_traits::kDirToKinds;

#ifndef FMGS_EDITION_A320
constexpr double kRadialEndNm = 380.0;  // the preview's radial line length
constexpr int32_t kPromptIn = 2, kPromptOut = 3;  // the "*" beside RADIAL IN and RADIAL OUT
// DirToWpt kinds.
constexpr int32_t kDirTo = 0, kDirToAbeam = 1, kRadialIn = 2, kRadialOut = 3;
constexpr int32_t kSlot3L = 2, kSlot1R = 6, kSlot2R = 7;
#endif
// Key slots.
[[maybe_unused]] constexpr int32_t kSlot1L = 0, kSlot2L = 1, kSlot6L = 5;

// DATABASE classes of the plan's element types, and back.
struct ClassOfType {
  int32_t lType, lClass;
};
constexpr ClassOfType kClasses[] = {
    {pt::kAirport, 105}, {pt::kAbeam, 16}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 15}, {10, 10},
};
[[maybe_unused]] int32_t ClassOf(int32_t type) {
  for (const ClassOfType& c : kClasses)
    if (c.lType == type) return c.lClass;
  return 0;
}
[[maybe_unused]] int32_t TypeOfClass(int32_t cls) {
  for (const ClassOfType& c : kClasses)
    if (c.lClass == cls) return c.lType;
  return pt::kWaypoint;
}

#ifndef FMGS_EDITION_A320
const FplnFieldRow kDirTo1[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM", kOwnPrompt, 0},
    {1, 12, 1, MCDU_WHITE, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, kPfFplnFltNbr},
    {5, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 9},
    {0, 0, 0, 0, 0, "", kOwnWptGroup, 12},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {1, 12, 2, MCDU_WHITE, -1, "OFST", kOwnPrompt, 1},
};
const FplnFieldRow kDirTo2[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM", kOwnPrompt, 0},
    {1, 12, 1, MCDU_WHITE, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, kPfFplnFltNbr},
    {7, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 7},
    {0, 0, 0, 0, 0, "", kOwnWptGroup, 12},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {1, 12, 2, MCDU_WHITE, -1, "OFST", kOwnPrompt, 1},
    {3, 24, 2, MCDU_CYAN, -1, "*", kOwnPrompt, kPromptIn},
    {5, 24, 2, MCDU_CYAN, -1, "*", kOwnPrompt, kPromptOut},
    {3, 2, 2, MCDU_CYAN, -1, "########", kOwnText, 0},
    {3, 19, 1, MCDU_CYAN, 3, "###\x17 ", kOwnPlannerSide, PF_DirToRadialIn},
    {5, 19, 1, MCDU_CYAN, 4, "###\x17 ", kOwnPlannerSide, PF_DirToRadialOut},
};

#endif

int32_t Side() { return State().lMcduIndex == 1 ? 1 : 0; }
#ifndef FMGS_EDITION_A320
DataField& RadialField(SPlanner& pl, bool out) {
  return pl.Fields.df[(out ? PF_DirToRadialOut : PF_DirToRadialIn) + 2 * Side()];
}
BddBearing& Radial(SPlanner& pl, bool out) {
  DirToPageRec& r = pl.Fields.Pages.DirToEntered[Side()];
  return out ? r.RadialOut : r.RadialIn;
}

#endif

void Common(McduState& s, SPlanner& pl) {
  s.Page.lActiveFplnPage = 0;
  s.Rec.lCurFpln = kFplnPrimary;
  s.lFplnAB = 1;
  if (SDatabase* db = s.links.pDatabase) {
    db->lStoreWptEntry[Side()] = 1;
    db->lWptEntryMode[Side()] = 0;
  }
  BuildFplnRowsA(s, pl.PrimaryFPLN, kBuildNormal, DirToListCount(pl.PrimaryFPLN));
  SetFplnTitle(s, pl.PrimaryFPLN);
}

#ifndef FMGS_EDITION_A320
// RADIAL IN preset to the reciprocal of the magnetic course into element i.
void PresetRadialIn(McduState& s, SPlanner& pl, int32_t i) {
  const EleFpln& prev = *pl.PrimaryFPLN.L[i - 1];
  const double magVar = s.links.pSteerer ? s.links.pSteerer->dMagVar : 0.0;
  double r = prev.dLegCrs - magVar + 180.0;
  while (r >= 360.0) r -= 360.0;
  while (r < 0.0) r += 360.0;
  Radial(pl, false) = BddBearing{r, 1};
  DataField& f = RadialField(pl, false);
  f.lState = FIELD_VALUE;
  f.lEntered = 0;
  s.Own.Prompt[kPromptIn].lState = FIELD_VALUE;
}

// The preview the ND draws: the waypoint, and the radial's far end while a
// RADIAL IN is shown.
void SetPreview(McduState& s, SPlanner& pl, bool withRadial) {
  DirToPreviewRec& v = pl.Fields.Pages.DirToPreview[Side()];
  const BddWptEntry& w = s.links.pDatabase->WptEntry[Side()];
  std::snprintf(v.szIdent, sizeof v.szIdent, "%.7s", w.szIdent);
  v.dLat = v.dEndLat = w.dLat;
  v.dLong = v.dEndLong = w.dLong;
  const bool load2 = s.pHost && s.pHost->lFmgsLoad >= 2;
  const bool radial = withRadial && RadialField(pl, false).lState == FIELD_VALUE;
  v.lShow = load2 && radial ? 1 : 0;
  if (!v.lShow || !s.links.pCompute || !s.links.pCompute->CalcPointAtBrgDist) return;
  const BddBearing& b = Radial(pl, false);
  const double magVar = s.links.pSteerer ? s.links.pSteerer->dMagVar : 0.0;
  s.links.pCompute->CalcPointAtBrgDist(w.dLat, w.dLong, b.lMagnetic == 1 ? magVar + b.dDeg : b.dDeg, kRadialEndNm,
                                       &v.dEndLat, &v.dEndLong);
}

#endif

// The element of the plan list under the row, -1 when it cannot be flown to.
int32_t ListElement(McduState& s, const FPLN& p, int32_t row, bool page80) {
  const int32_t i = ElementUnderRow(p, s.Rec.lFirstLine, row, DirToListCount(p));
  if (i < 0) return -1;
  const EleFpln& e = *p.L[i];
  if (std::strncmp(e.szIdent, "PPOS", sizeof e.szIdent) == 0) return -1;
  if (e.lType == pt::kPseudo || e.lType > pt::kPseudo || e.lTypeRte > 6) return -1;
  const bool toHold = p.lNbL > 1 && p.L[1] && p.L[1]->lType == pt::kHold;
  if (page80 && (e.lType == pt::kHold || (toHold && (i == 0 || i == 2)))) return -1;
  // A "MANUAL" point has no position to fly to.
  if (!kDirToKinds && std::strncmp(e.szIdent, "MANUAL", sizeof e.szIdent) == 0) return -1;
  return i;
}

#ifndef FMGS_EDITION_A320
int32_t ChooseFromList(McduState& s, SPlanner& pl, int32_t row, bool page80) {
  if (!CanReviseFpln(1)) return 0;
  const FPLN& p = pl.PrimaryFPLN;
  const int32_t i = ListElement(s, p, row, page80);
  if (i < 0) return kResEntryRefused;
  const EleFpln& e = *p.L[i];
  SDatabase* db = s.links.pDatabase;
  if (!db) return kResEntryRefused;
  BddWptEntry& w = db->WptEntry[Side()];
  std::snprintf(w.szIdent, sizeof w.szIdent, "%.7s", e.szIdent);
  std::snprintf(w.szIcao, sizeof w.szIcao, "%.2s", e.szIcao);
  w.dLat = e.dLat;
  w.dLong = e.dLong;
  w.lEltId = e.lId;
  w.lClass = ClassOf(e.lType);
  if (i > 0) PresetRadialIn(s, pl, i);
  SetPreview(s, pl, i > 0);
  if (page80) {
    if (ChangePage(PAGE_DIR_TO_2) == 0) RedrawPage();
  } else {
    InitDirTo2(0);
    DispAllFields(1);
    RedrawPage();
  }
  // The page change passed the preview through no leave handler of 111.
  SetPreview(s, pl, i > 0);
  return 0;
}

#endif

}  // namespace

int32_t DirToListCount(const FPLN& p) {
  const int32_t n = std::clamp(p.lNbL, 0, pt::kMaxElements);
  if constexpr (!kDirToKinds) {
    for (int32_t i = 0; i < n; ++i)
      if (p.L[i] && p.L[i]->lType == pt::kEndFpln) return i + 1;
  }
  return n;
}

// PLANNER flies DIR TO the target (its DirToWpt argument); both MCDUs that
// showed DIR TO go back to F-PLN A at the top of the plan.
void FlyDirTo(int32_t lTarget) {
  McduState& s = State();
  if (SPlanner* pl = s.links.pPlanner; pl && pl->Services.DirToWpt) pl->Services.DirToWpt(lTarget);
  s.Rec.lFirstLine = 0;
  if (ChangePage(PAGE_FLIGHT_PLAN_A) == 0) RedrawPage();
  SMcdu* other = s.links.pOtherMcdu;
  bool otherOnDirTo = other && other->lCurPage == PAGE_DIR_TO;
#ifndef FMGS_EDITION_A320
  otherOnDirTo = otherOnDirTo || (other && other->lCurPage == PAGE_DIR_TO_2);
#endif
  if (s.bOtherMcdu == 1 && otherOnDirTo) {
    other->lFirstLine = 0;
    if (other->MajCurPage) other->MajCurPage(PAGE_FLIGHT_PLAN_A);
  }
}

#ifndef FMGS_EDITION_A320
void FillDirTo(const Catalog& cat) {
  const McduLskRow keys[] = {{kSlot1L, 11, 11}, {14, 9, 1}, {15, 9, 2}};
  const McduProcRow procs[] = {{SelDirTo, 0}, {ScrollDirTo, 0}, {ScrollDirTo, 1}};
  BindFplnPage(PAGE_DIR_TO, {}, kDirTo1, keys, procs, cat);
}

void FillDirTo2(const Catalog& cat) {
  const McduLskRow keys[] = {{kSlot1L, 11, 9}, {kSlot1R, 1, 26}, {kSlot2R, 1, 27}, {14, 9, 1}, {15, 9, 2}};
  const McduProcRow procs[] = {{SelDirTo, 0},     {ScrollDirTo, 0},       {ScrollDirTo, 1},
                               {ToggleDirToRadial, 0}, {ToggleDirToRadial, 1}};
  BindFplnPage(PAGE_DIR_TO_2, {}, kDirTo2, keys, procs, cat);
}

#endif

int32_t InitDirTo(int32_t a) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
#ifndef FMGS_EDITION_A320
  if (s.links.pDatabase) s.links.pDatabase->WptEntry[Side()].lEltId = -1;
#endif
  Common(s, *pl);
  SetFplnArrows(s, pl->PrimaryFPLN, 6, DirToListCount(pl->PrimaryFPLN));
#ifndef FMGS_EDITION_A320
  if (a == 0) {
    RadialField(*pl, false).lState = FIELD_BRACKETS;
    RadialField(*pl, true).lState = FIELD_BRACKETS;
  }
#endif
  return -1;
}

#ifndef FMGS_EDITION_A320

int32_t InitDirTo2(int32_t) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  Common(s, *pl);
  SetFplnArrows(s, pl->PrimaryFPLN, 5);
  if (s.links.pDatabase)
    std::snprintf(s.Own.szText[0], sizeof s.Own.szText[0], "%.7s", s.links.pDatabase->WptEntry[Side()].szIdent);
  s.Own.Text[0].lEntered = 1;
  s.Own.Text[0].lState = FIELD_VALUE;
  s.Own.Prompt[kPromptIn].lState = RadialField(*pl, false).lState == FIELD_VALUE ? FIELD_VALUE : FIELD_BLANK;
  s.Own.Prompt[kPromptOut].lState = RadialField(*pl, true).lState == FIELD_VALUE ? FIELD_VALUE : FIELD_BLANK;
  return -1;
}

int32_t QuitDirTo2(int32_t) {
  if (SPlanner* pl = State().links.pPlanner) pl->Fields.Pages.DirToPreview[Side()].lShow = 0;
  return 0;
}

#endif

int32_t LskDirTo(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl || lSlot < kSlot2L || lSlot > kSlot6L) return kResEntryRefused;
  if constexpr (kDirToKinds) {
#ifndef FMGS_EDITION_A320
    return ChooseFromList(s, *pl, lSlot - kSlot2L, true);
#endif
  } else {
    if (!CanReviseFpln(1)) return 0;
    const int32_t i = ListElement(s, pl->PrimaryFPLN, lSlot - kSlot2L, true);
    if (i < 0) return kResEntryRefused;
    FlyDirTo(i);
    return 0;
  }
}

#ifndef FMGS_EDITION_A320

int32_t LskDirTo2(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return kResEntryRefused;
  if (lSlot >= kSlot3L && lSlot <= kSlot6L) return ChooseFromList(s, *pl, lSlot - kSlot3L, false);
  int32_t kind = -1;
  if (lSlot == kSlot1L) kind = kDirTo;
  else if (lSlot == kSlot2L) kind = kDirToAbeam;
  else if (lSlot == kSlot1R && s.Own.Prompt[kPromptIn].lState == FIELD_VALUE) kind = kRadialIn;
  else if (lSlot == kSlot2R && s.Own.Prompt[kPromptOut].lState == FIELD_VALUE) kind = kRadialOut;
  if (kind < 0) return kResEntryRefused;
  FlyDirTo(kind);
  return 0;
}

int32_t ClrDirTo2(int32_t lSlot) {
  if (lSlot != kSlot1L) return kResEntryRefused;
  if (ChangePage(PAGE_DIR_TO) == 0) RedrawPage();
  return 0;
}

int32_t SelDirTo(int32_t) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  SDatabase* db = s.links.pDatabase;
  if (!pl || !db) return -1;
  BddWptEntry& w = db->WptEntry[Side()];
  w.lEltId = -1;
  const int32_t type = TypeOfClass(w.lClass);
  DataField& in = RadialField(*pl, false);
  in.lState = FIELD_BRACKETS;
  in.lEntered = 0;
  s.Own.Prompt[kPromptIn].lState = FIELD_BLANK;
  const FPLN& p = pl->PrimaryFPLN;
  for (int32_t i = 1; i < p.lNbL && p.L[i]; ++i) {
    const EleFpln& e = *p.L[i];
    if (e.lType == type && std::strncmp(e.szIdent, w.szIdent, sizeof e.szIdent) == 0 &&
        std::strncmp(e.szIcao, w.szIcao, sizeof e.szIcao) == 0) {
      PresetRadialIn(s, *pl, i);
      break;
    }
    if (e.lType == pt::kDest) break;
  }
  if (ChangePage(PAGE_DIR_TO_2) == 0) RedrawPage();
  SetPreview(s, *pl, true);
  if (s.pHost && s.pHost->lFmgsLoad >= 2) pl->Fields.Pages.DirToPreview[Side()].lShow = 1;
  return -1;
}

int32_t ToggleDirToRadial(int32_t v) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  const bool out = v != 0;
  DataField& mine = s.Own.Prompt[out ? kPromptOut : kPromptIn];
  DataField& other = s.Own.Prompt[out ? kPromptIn : kPromptOut];
  if (RadialField(*pl, out).lState == FIELD_VALUE) {
    mine.lState = FIELD_VALUE;
    other.lState = FIELD_BLANK;
  } else {
    mine.lState = FIELD_BLANK;
  }
  DispAllFields(1);
  return -1;
}

#endif

}  // namespace mcdu
