// INIT B: taxi, ZFW and its CG, block, reserves, weights and trip wind, and
// the fuel planning the crew asks for and confirms on 3R. The values are
// PLANNER's fields; the page sets their display states and copies the
// plan's weights into the values shown, in the crew's unit. One set of
// handlers serves the primary plan and SEC INIT B, by the plan's table.
// The A320 has no fuel planning (no planning title, no 3R prompt, no BLOCK
// CONFIRM, no maximum-level check) and no trip wind.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/initb.h"
#include "mcdu/page_numbers.h"
#include "pages/rows.h"

namespace mcdu {
namespace {

using mcdu_traits::kFuelPlanning;
// Fills the trip wind column of the A320 table. It must never index Fields.df, which is why the
// line in InitB that uses tripWind is compiled out for that edition.
[[maybe_unused]] constexpr int32_t kNoField = -1;

// Plan weights stay in tonnes and only the shown copies are multiplied: 60.0 t is shown as 132.3.
constexpr double kLbPerKg = 2.204585537918871;  // thousands of pounds per tonne
[[maybe_unused]] constexpr int32_t kSlot1R = 6, kSlot3R = 8;

// Fuel-planning states of a plan.
enum FuelPlan : int32_t { kPlanNone = 0, kPlanAsked = 1, kPlanComputed = 2, kPlanConfirmed = 3 };

// Page fields the handlers redraw: the title and the two prompt lines.
constexpr int32_t kTextTitle = 0, kTextPrompt1 = 1, kTextPrompt2 = 2;

// What differs between INIT B and SEC INIT B: the plan, its descriptors,
// the titles and the field the one-part 1R entry is checked against.
struct InitBPlan {
  // Selects both the flight plan (PlanOf) and the entry of Pages.Plan, so it must equal the row's
  // position in kPlans.
  int32_t lPlan;  // 0 primary, 1 secondary
  int32_t taxi, zfwCg, zfw, block, rteRsv, final, finalTime, tripWind;
  int32_t trip, tripTime, altn, altnTime, extra, extraTime, tow, lw;
  const char* szTitleNone;     // state 0
  const char* szTitlePlanning;  // states 1 and 2
  // INIT B checks for boxes in ZFWCG, SEC INIT B for brackets in ZFW.
  int32_t lCgCheckField, lCgCheckState;  // a one-part 1R entry while this field shows this state
};
#ifdef FMGS_EDITION_A320
// The titles are empty because the title code is left out without fuel planning. The trip,
// alternate and extra columns use other descriptors here than in the table below.
constexpr InitBPlan kPlans[2] = {
    {0, PF_InitBTaxi, PF_InitBZfwCg, PF_InitBZfw, PF_InitBBlock, PF_InitBRteRsv, PF_InitBFinal,
     PF_InitBFinalTime, kNoField, PF_InitB2L, PF_InitB2L_2, PF_InitB4L, PF_InitB4L_2, PF_InitB6L,
     PF_InitB6L_2, PF_InitBTow, PF_InitBLw, "", "", PF_InitBZfwCg, FIELD_BOXES},
    {1, PF_SecInitBTaxi, PF_SecInitBZfwCg, PF_SecInitBZfw, PF_SecInitBBlock, PF_SecInitBRteRsv,
     PF_SecInitBFinal, PF_SecInitBFinalTime, kNoField, PF_SecInitB2L, PF_SecInitB2L_2, PF_SecInitB4L,
     PF_SecInitB4L_2, PF_SecInitB6L, PF_SecInitB6L_2, PF_SecInitBTow, PF_SecInitBLw, "", "",
     PF_SecInitBZfw, FIELD_BRACKETS},
};
#else
// Values are matched to InitBPlan by position alone, and the field ids share one type, so two
// swapped ids would compile and show one quantity in the place of another.
constexpr InitBPlan kPlans[2] = {
    {0, PF_InitBTaxi, PF_InitBZfwCg, PF_InitBZfw, PF_InitBBlock, PF_InitBRteRsv, PF_InitBFinal,
     PF_InitBFinalTime, PF_InitBTripWind, PF_InitBTrip, PF_InitBTripTime, PF_InitBAltnFuel,
     PF_InitBAltnTime, PF_InitBExtra, PF_InitBExtraTime, PF_InitBTow, PF_InitBLw, "         INIT",
     "INIT FUEL PLANNING", PF_InitBZfwCg, FIELD_BOXES},
    {1, PF_SecInitBTaxi, PF_SecInitBZfwCg, PF_SecInitBZfw, PF_SecInitBBlock, PF_SecInitBRteRsv,
     PF_SecInitBFinal, PF_SecInitBFinalTime, PF_SecInitBTripWind, PF_SecInitBTrip,
     PF_SecInitBTripTime, PF_SecInitBAltnFuel, PF_SecInitBAltnTime, PF_SecInitBExtra,
     PF_SecInitBExtraTime, PF_SecInitBTow, PF_SecInitBLw, "     INIT", "INIT FUEL PLAN",
     PF_SecInitBZfw, FIELD_BRACKETS},
};
#endif
// Title of SEC INIT B with planning confirmed but no ZFW. It is indented further than that page's
// own state 0 title.
constexpr const char* kTitleNoZfw = "         INIT";
constexpr const char* kTitlePrediction = "INIT FUEL PREDICTION";

#ifndef FMGS_EDITION_A320
struct StaticLine {
  int32_t lLine;
  const char* szText;
  const char* szAttr;
};
constexpr StaticLine kStaticLines[] = {
    {0, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7INIT\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7_\xB7",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "B\xB7"},
    {1, "taxi\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7zfwcg/\xB7\xB7zfw",
     "bbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbb\xB7\xB7" "bbb"},
    {3, "trip/time\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "block",
     "bbbbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbb"},
    {5, "rte\xB7rsv/%\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "bbb\xB7" "bbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7"},
    {7, "altn/time\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7tow",
     "bbbbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbb"},
    {9, "final/time\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7lw",
     "bbbbbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bb"},
    {11, "extra/time\xB7\xB7\xB7\xB7\xB7trip\xB7wind",
     "bbbbbbbbbb\xB7\xB7\xB7\xB7\xB7" "bbbb\xB7" "bbbb"},
};

// Rows marked kRowText show Own.Text, indexed by the kText constants, while kRowPlanner rows show
// PLANNER's descriptors. Keys refer to rows by position: row 3 is BLOCK, row 16 the trip wind.
constexpr FieldRow kFields[] = {
    {3, 1, 1, MCDU_CYAN, "\xA3\xA3.#", kRowPlanner, PF_InitBTaxi},
    {3, 15, 1, MCDU_CYAN, "@@.#", kRowPlanner, PF_InitBZfwCg},
    {3, 19, 2, MCDU_CYAN, "/###.#", kRowPlanner, PF_InitBZfw},
    {5, 20, 1, MCDU_CYAN, "###.#", kRowPlanner, PF_InitBBlock},
    {5, 1, 1, MCDU_GREEN, "###.#", kRowPlanner, PF_InitBTrip},
    {5, 6, 1, MCDU_GREEN, "/####", kRowPlanner, PF_InitBTripTime},
    {7, 1, 1, MCDU_CYAN, "###.#", kRowPlanner, PF_InitBRteRsv},
    {7, 6, 1, MCDU_CYAN, "/##.#", kRowPlanner, PF_InitBRteRsvPct},
    {9, 1, 1, MCDU_GREEN, "###.#", kRowPlanner, PF_InitBAltnFuel},
    {9, 6, 1, MCDU_GREEN, "/####", kRowPlanner, PF_InitBAltnTime},
    {11, 1, 1, MCDU_CYAN, "###.#", kRowPlanner, PF_InitBFinal},
    {11, 6, 1, MCDU_CYAN, "/####", kRowPlanner, PF_InitBFinalTime},
    {13, 1, 1, MCDU_GREEN, "###.#", kRowPlanner, PF_InitBExtra},
    {13, 6, 1, MCDU_GREEN, "/####", kRowPlanner, PF_InitBExtraTime},
    {9, 20, 1, MCDU_GREEN, "###.#", kRowPlanner, PF_InitBTow},
    {11, 20, 1, MCDU_GREEN, "###.#", kRowPlanner, PF_InitBLw},
    {13, 20, 1, MCDU_CYAN, "##@@@", kRowPlanner, PF_InitBTripWind},
    {1, 2, 2, MCDU_WHITE, "####################", kRowText, kTextTitle},
    {6, 20, 1, MCDU_WHITE, "#####", kRowText, kTextPrompt1},
    {7, 16, 2, MCDU_WHITE, "#########", kRowText, kTextPrompt2},
};
static_assert(std::size(kFields) == 20);

// 3R, slot 8, has no row because it enters no field; LskB handles it. Slot 7 points to row 3,
// BLOCK, and slot 11 to row 16, the trip wind.
constexpr KeyRow kKeys[] = {
    {0, 1, 0}, {2, 10, 6}, {4, 10, 10}, {6, 3, 1}, {7, 1, 3}, {11, 1, 16}, {12, 2, 0}, {13, 2, 0},
};
#endif

[[maybe_unused]] void SetText(McduState& s, int32_t k, const char* szText, int32_t lState) {
  // snprintf cuts a text that is too long and still terminates it, so a title cannot run past its
  // buffer.
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", szText);
  s.Own.Text[k].lState = lState;
  s.Own.Text[k].lEntered = 0;
}

bool Shown(SPlanner& pl, int32_t id) { return pl.Fields.df[id].lState == FIELD_VALUE; }
void SetState(SPlanner& pl, int32_t id, int32_t lState) { pl.Fields.df[id].lState = lState; }
// A field shows a plan value: FIELD_VALUE with the value, in the crew's unit
// when it is a weight.
void ShowValue(SPlanner& pl, int32_t id, double* pShown, double dValue, double dUnit) {
  // Times pass a null pointer: only their display state changes, and the value and unit arguments
  // are ignored.
  if (pShown) *pShown = dValue * dUnit;
  SetState(pl, id, FIELD_VALUE);
}
bool HasAltn(const FPLN& p) {
  // Empty text and the word NONE both mean no alternate. The comparison is bounded by the array,
  // so text that fills it without a terminator is not read past its end.
  return p.szAltn[0] != '\0' && std::strncmp(p.szAltn, "NONE", sizeof p.szAltn) != 0;
}

FPLN& PlanOf(SPlanner& pl, const InitBPlan& b) { return b.lPlan == 0 ? pl.PrimaryFPLN : pl.SecondaryFPLN; }

// Derives display states and shown weights from the plan and its planning state. It draws nothing,
// so a caller such as LskB follows it with DispAllFields, and it must run again after each change
// of lFuelPlanState.
int32_t InitB(const InitBPlan& b) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  FPLN& p = PlanOf(pl, b);
  PlanPageValues& pv = pl.Fields.Pages.Plan[b.lPlan];
  // Without host data the unit is tonnes.
  const double unit = s.pHost && s.pHost->lUnitLb ? kLbPerKg : 1.0;
  const int32_t state = pv.lFuelPlanState;
  const bool zfw = Shown(pl, b.zfw);

  // Title and 3R prompt by the fuel-planning state.
  if constexpr (kFuelPlanning) switch (state) {
    case kPlanNone: {
      SetText(s, kTextTitle, b.szTitleNone, FIELD_VALUE);
      // Planning is offered only with a ZFW, a cruise level and a destination all present; if one
      // is missing, both prompt lines are blank.
      const bool ready = zfw && Shown(pl, b.lPlan == 0 ? PF_InitACrzFl : PF_SecInitACrzFl) && p.szTo[0];
      SetText(s, kTextPrompt1, "FUEL", ready ? FIELD_AMBER : FIELD_BLANK);
      SetText(s, kTextPrompt2, "PLANNING\x13", ready ? FIELD_AMBER : FIELD_BLANK);
      break;
    }
    case kPlanAsked:
      SetText(s, kTextTitle, b.szTitlePlanning, FIELD_VALUE);
      SetText(s, kTextPrompt1, "FUEL", FIELD_GREEN);
      SetText(s, kTextPrompt2, "PLANNING", FIELD_GREEN);
      // The block is the result being worked out, so it is dashed meanwhile; the copy to
      // dBlockShown below is then skipped as well.
      SetState(pl, b.block, FIELD_DASHES_FIXED);
      break;
    case kPlanComputed:
      SetText(s, kTextTitle, b.szTitlePlanning, FIELD_VALUE);
      SetText(s, kTextPrompt1, "BLOCK", FIELD_CYAN);
      SetText(s, kTextPrompt2, " CONFIRM*", FIELD_CYAN);
      SetState(pl, b.block, FIELD_VALUE);
      // Marks the block as computed rather than entered. After confirmation the default branch
      // sets the mark to 1, as for a crew entry.
      pl.Fields.df[b.block].lEntered = 0;
      break;
    // Takes kPlanConfirmed and any value outside the enum: no prompt, and the block shown as
    // entered.
    default:
      SetText(s, kTextTitle, zfw ? kTitlePrediction : (b.lPlan == 0 ? b.szTitleNone : kTitleNoZfw), FIELD_VALUE);
      SetText(s, kTextPrompt1, "", FIELD_BLANK);
      SetText(s, kTextPrompt2, "", FIELD_BLANK);
      SetState(pl, b.block, FIELD_VALUE);
      pl.Fields.df[b.block].lEntered = 1;
      break;
  }

  // Values shown, in the crew's unit.
  if (Shown(pl, b.block)) pv.dBlockShown = p.dBlock * unit;
  // ZFW and taxi are copied whatever their state, and that state is left untouched because the
  // code above and below relies on it as PLANNER set it.
  pv.dZfwShown = p.dZfw * unit;
  pv.dTaxiShown = p.dTaxi * unit;
  // TOW once the ZFW and the block are known.
  const bool blockKnown = kFuelPlanning ? state > kPlanAsked : Shown(pl, b.block);
  // With fuel planning the block counts as known in states 2 and 3 only; without it, as soon as
  // the block field shows a value. If either weight is lacking, TOW is dashed so that no stale
  // figure stays.
  if (zfw && blockKnown) ShowValue(pl, b.tow, &pv.dTowShown, p.dTow, unit);
  else SetState(pl, b.tow, FIELD_DASHES_FIXED);
  // A computed plan has figures to show even before the predictions are flagged valid.
  if (p.lPredValid == 1 || state == kPlanComputed) {
    ShowValue(pl, b.trip, &pv.dTripShown, p.dTripFuel, unit);
    ShowValue(pl, b.tripTime, nullptr, 0.0, 1.0);
    ShowValue(pl, b.rteRsv, &pv.dRteRsvShown, p.dRteRsv, unit);
    ShowValue(pl, b.final, &pv.dFinalShown, p.dFinal, unit);
    ShowValue(pl, b.finalTime, nullptr, 0.0, 1.0);
    ShowValue(pl, b.extra, &pv.dExtraShown, p.dExtraFuel, unit);
    ShowValue(pl, b.lw, &pv.dLwShown, p.dLw, unit);
    // A negative extra fuel is still shown as a figure, but its time is dashed: -0.4 gives dashes,
    // 0.0 gives a time.
    SetState(pl, b.extraTime, p.dExtraFuel >= 0.0 ? FIELD_VALUE : FIELD_DASHES_FIXED);
    if (HasAltn(p)) {
      ShowValue(pl, b.altn, &pv.dAltnShown, p.dAltnFuel, unit);
      ShowValue(pl, b.altnTime, nullptr, 0.0, 1.0);
    } else {
      // Only the alternate pair is dashed here; the other predictions stay visible on a plan
      // without an alternate.
      SetState(pl, b.altn, FIELD_DASHES_FIXED);
      SetState(pl, b.altnTime, FIELD_DASHES_FIXED);
    }
  } else {
    // finalTime is left out because it stays readable without predictions and gets its own state
    // below. Block and TOW were settled earlier.
    for (int32_t id : {b.trip, b.tripTime, b.rteRsv, b.final, b.extra, b.extraTime, b.lw, b.altn, b.altnTime})
      SetState(pl, id, FIELD_DASHES_FIXED);
    SetState(pl, b.finalTime, FIELD_VALUE_LARGE);
  }
#ifndef FMGS_EDITION_A320
  SetState(pl, b.tripWind, p.lTripWindMode == 1 ? FIELD_VALUE : FIELD_DASHES_FIXED);
#endif
  return -1;
}

#ifndef FMGS_EDITION_A320

int32_t ChkB(const InitBPlan& b, int32_t lSlot) {
  const McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  // A single value on 1R is a format error while the plan's check field is still in its initial
  // state; on INIT B that is while ZFWCG shows boxes. After that, one part alone may be entered.
  if (pl && lSlot == kSlot1R && s.lPartsCount == 1 && pl->Fields.df[b.lCgCheckField].lState == b.lCgCheckState)
    return MCDU_MSG_FORMAT_ERROR;
  return -1;
}

// The maximum level of the take-off weight, as a flight level.
int32_t MaxFl(const McduState& s, double dTow) {
  const SModelAv* m = s.links.pModelAv;
  if (!m || !m->GetMaxAlt) return 0;
  // Divides by 100 and rounds to the nearest level: 37,240 gives 372 and 37,260 gives 373.
  return static_cast<int32_t>(m->GetMaxAlt(dTow) * 0.01 + 0.5);
}

// 3R moves the planning on in two presses: from none to asked, and from computed to confirmed. In
// the asked and confirmed states the key is refused, so a request cannot be repeated while it is
// pending.
int32_t LskB(const InitBPlan& b, int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl || lSlot != kSlot3R) return kResEntryRefused;
  PlanPageValues& pv = pl->Fields.Pages.Plan[b.lPlan];
  FPLN& p = PlanOf(*pl, b);
  if (pv.lFuelPlanState == kPlanNone) {
    pv.lFuelPlanState = kPlanAsked;
    // InitB reads the state just stored, so the assignment has to come first; the redraw then
    // shows the green prompt and the dashed block.
    InitB(b);
    DispAllFields(1);
    return 0;
  }
  if (pv.lFuelPlanState != kPlanComputed) return kResEntryRefused;
  pv.lFuelPlanState = kPlanConfirmed;
  // Records in the plan itself that a block exists, beside the page's planning state.
  p.lBlockSet = 1;
  InitB(b);
  DispAllFields(1);
  const bool crzFl = Shown(*pl, b.lPlan == 0 ? PF_InitACrzFl : PF_SecInitACrzFl);
  // Compares plan values, with the TOW in the plan's own unit and not the converted dTowShown. It
  // is made at confirmation and only when a cruise level is shown; the confirmation stands even if
  // the level is too high.
  if (crzFl && MaxFl(s, p.dTow) < p.lCrzFl) {
    // Erasing first keeps a repeated warning from being queued twice, here and on the other MCDU.
    EffMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, "", 1);
    AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, 1);
    SMcdu* other = s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr;
    if (other && other->EffMessage) other->EffMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, "", 1);
    if (other && other->AffMessageTexte)
      other->AffMessageTexte(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, "", 1);
  }
  return 0;
}

#endif

}  // namespace

#ifndef FMGS_EDITION_A320
void FillInitB(const Catalog& cat) {
  for (const StaticLine& l : kStaticLines) SetPageLine(PAGE_INIT_B, l.lLine, l.szText, l.szAttr, "\x92");
  if (cat.bLoad4)
    SetPageLine(PAGE_INIT_B, 0,
                "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7INIT\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7__",
                "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BB", "\x92\x93");
  BindPageRows(PAGE_INIT_B, kFields, kKeys, cat);
}

int32_t ChkInitB(int32_t lSlot) { return ChkB(kPlans[0], lSlot); }
int32_t LskInitB(int32_t lSlot) { return LskB(kPlans[0], lSlot); }
int32_t ChkSecInitB(int32_t lSlot) { return ChkB(kPlans[1], lSlot); }
int32_t LskSecInitB(int32_t lSlot) { return LskB(kPlans[1], lSlot); }
#endif
// The Init argument is ignored: unlike INIT A, these pages do not set lCurFpln, and the plan comes
// from the kPlans row alone.
int32_t InitInitB(int32_t) { return InitB(kPlans[0]); }
int32_t InitSecInitB(int32_t) { return InitB(kPlans[1]); }

}  // namespace mcdu
