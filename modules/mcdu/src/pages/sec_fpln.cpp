// SEC F-PLN A and B and the SEC CLB / DES choice lines: the F-PLN pages'
// line builders, keys, entries and clears run on the secondary plan with
// the rows where the secondary plan differs: every row white, its own A/B
// layout word, its own revision test, no intercept step, the SEC revision
// pages, and entry checks that let an entry go on while the plan's
// predictions are awaited.
#include <cstring>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/fpln.h"
#include "mcdu/page_numbers.h"
#include "pages/sec.h"

namespace mcdu {
namespace {

constexpr double kLbPerT = 2.204585537918871;  // thousands of pounds per tonne

constexpr int32_t kSecPlan = 1;             // the secondary plan's page values
constexpr int32_t kCstrAltitude = 2;        // InsCrtFPLN kind: an altitude constraint
constexpr int32_t kPhaseDone = 8;           // lPhase from which no prediction is awaited

constexpr FplnPageRows kSecRows = {
    kFplnSecondary, PAGE_SEC_LAT_REV, PAGE_SEC_VER_REV, CanReviseSecFpln, &McduState::lSecFplnAB,
    false,  // no intercept step
    false,  // an overfly mark on any element, no new predictions
    false,  // a hold opens SEC VERT REV
    false,  // no MANUAL and no lateral-mode tests
    -1,     // a refused revision lets a left entry go on
    false,  // an origin refused before take-off
    true,   // an abeam point refused
};

SPlanner* Planner() { return State().links.pPlanner; }

// The label starts shown and empty: no build clears it afterwards.
void Enter(McduState& s) {
  s.Page.lActiveFplnPage = 0;
  s.Own.Text[0].lEntered = s.Own.Text[1].lEntered = 0;
  if (SDatabase* db = s.links.pDatabase) {
    const int32_t side = s.lMcduIndex == 1 ? 1 : 0;
    db->lStoreWptEntry[side] = 1;
    db->lWptEntryMode[side] = 1;
  }
  DataField& label = s.Own.Text[2];
  label.lEntered = 0;
  label.lState = FIELD_VALUE;
  s.Own.szText[2][0] = '\0';
}

// "TIME" before take-off without a time, as on F-PLN, and always for a
// plan of its own (not copied from the active one).
void TimeTitle(McduState& s, const SPlanner& pl) {
  SetTimeTitle(s, pl.SecondaryFPLN);
  if (pl.Fields.Pages.lSecFromActive == 0)
    for (int32_t k : {0, 1}) std::strcpy(s.Own.szText[k], "TIME");
}

// The DEST line, the arrows, FROM and OFST (the secondary pages have no
// flight number: OFST is blank without an offset).
void Frame(McduState& s, SPlanner& pl, bool bLayoutA) {
  const FPLN& p = pl.SecondaryFPLN;
  const bool to = p.szTo[0] != '\0';
  const bool preds = p.lPredValid == 1 && (to || !bLayoutA);
  pl.Fields.df[PF_SecFplnDestIdent].lState = to ? FIELD_VALUE : FIELD_DASHES_SMALL;
  pl.Fields.df[PF_SecFplnDestDist].lState = to ? FIELD_VALUE : FIELD_DASHES_SMALL;
  pl.Fields.df[PF_SecFplnDestUtc].lState = preds ? FIELD_VALUE : FIELD_DASHES_SMALL;
  pl.Fields.df[PF_SecFplnDestEfob].lState = preds ? FIELD_VALUE : FIELD_DASHES_SMALL;
  PlanPageValues& pv = pl.Fields.Pages.Plan[1];
  pv.dDestEfobShown = pv.dDestEfob * (s.pHost && s.pHost->lUnitLb == 1 ? kLbPerT : 1.0);
  SetFplnArrows(s, p, 6);
  s.Own.Prompt[0].lState = s.Rec.lFirstLine == 0 ? FIELD_VALUE : FIELD_BLANK;
  s.Own.Prompt[1].lState = p.lOffsetActive == 1 ? FIELD_VALUE : FIELD_BLANK;
}

}  // namespace

int32_t CanReviseSecFpln(int32_t) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return 1;
  if (pl->Fields.Pages.lSecFromActive == 1 && pl->lSecLinked == 0) return 1;
  const int32_t phase = s.links.pSteerer ? s.links.pSteerer->lPhase : PHASE_PREFLIGHT;
  if (phase < kPhaseDone && pl->SecondaryFPLN.lPredValid == 0 &&
      BlockConfirmed(*pl, kSecPlan) &&
      pl->Fields.df[PF_SecInitACrzFl].lState == FIELD_VALUE) {
    AffMessage(MSG_SHOW, MCDU_WHITE, MCDU_MSG_PAGE_UPDATE, 1);
    return 0;
  }
  return 1;
}

int32_t InitSecFplnA(int32_t) {
  McduState& s = State();
  s.Rec.lCurFpln = kFplnSecondary;
  s.lSecFplnAB = 1;
  Enter(s);
  SPlanner* pl = Planner();
  if (!pl) return -1;
  TimeTitle(s, *pl);
  BuildFplnRowsA(s, pl->SecondaryFPLN, kBuildNormal);
  Frame(s, *pl, true);
  return -1;
}

int32_t InitSecFplnB(int32_t) {
  McduState& s = State();
  s.lSecFplnAB = 0;
  Enter(s);
  SPlanner* pl = Planner();
  if (!pl) return -1;
  BuildFplnRowsB(s, pl->SecondaryFPLN, kBuildNormal);
  Frame(s, *pl, false);
  return -1;
}

int32_t InitSecFplnClbDes(int32_t) {
  McduState& s = State();
  Enter(s);
  SPlanner* pl = Planner();
  if (!pl) return -1;
  TimeTitle(s, *pl);
  BuildFplnRowsA(s, pl->SecondaryFPLN, kBuildNormal);
  SetFplnArrows(s, pl->SecondaryFPLN, 6);
  s.Own.Prompt[0].lState = s.Rec.lFirstLine == 0 ? FIELD_VALUE : FIELD_BLANK;
  s.Own.Prompt[1].lState = pl->SecondaryFPLN.lOffsetActive == 1 ? FIELD_VALUE : FIELD_BLANK;
  return -1;
}

int32_t MajSecFpln(int32_t) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  const FPLN& p = pl->SecondaryFPLN;
  if (p.lNbL < 6) s.Rec.lFirstLine = 0;
  SetFplnArrows(s, p, 6);
  if (s.Rec.lFirstLine >= p.lNbL || s.Rec.lFirstLine < 0) s.Rec.lFirstLine = 0;
  if (s.Rec.lCurPage == PAGE_SEC_FLIGHT_PLAN_A || s.Rec.lCurPage == PAGE_SEC_FLIGHT_PLAN_B) ReenterPlanPage();
  return -1;
}

int32_t LskSecFpln(int32_t lSlot) { return LskPlanPage(kSecRows, lSlot); }
int32_t ChkSecFpln(int32_t lSlot) { return ChkPlanPage(kSecRows, lSlot); }
int32_t ClrSecFpln(int32_t lSlot) { return ClrPlanPage(kSecRows, lSlot); }

// The PLANNER service inserts into the plan this MCDU shows.
int32_t ReviseSecFplnLeg(int32_t v) { return ReviseFplnLeg(v); }

int32_t SelSecFplnClbDes(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  FindRevisedLeg();
  s.lClbDesPending = 0;
  if (pl) {
    pl->Fields.Pages.lClbDesChoice = v == 0 ? 0 : 1;
    if (pl->Fields.Procs.InsCrtFPLN) pl->Fields.Procs.InsCrtFPLN(s.Page.iNoWpt, kCstrAltitude);
  }
  if (ChangePage(PAGE_SEC_FLIGHT_PLAN_A) == 0) RedrawPage();
  return -1;
}

}  // namespace mcdu
