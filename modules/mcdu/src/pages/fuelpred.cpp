// FUEL PRED: predicted arrival at the destination and the alternate, gross
// weight, CG and fuel on board, reserves and extra fuel, with INIT A's cruise
// temperature and tropopause. The enter handler is also the page's periodic
// refresh: it sets the PLANNER fields' display states and copies the values
// shown, in the crew's unit. The A320 page shows its arrival lines and
// extra fuel on descriptors of its own (the idents among them) and has no
// JETGW line.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/fuelpred.h"
#include "pages/inita.h"
#include "mcdu/page_numbers.h"
#include "pages/rows.h"

namespace mcdu {
namespace {

constexpr double kLbPerKg = 2.204585537918871;  // thousands of pounds per tonne
constexpr double kRteRsvPctMax = 15.0;          // a route reserve above it is not shown as entered

// The MCDU text fields of the page: the time title, the 3R label, and the
// destination and alternate idents ("NONE" when the plan has none).
[[maybe_unused]] constexpr int32_t kTextTime = 0, kTextJetGw = 1, kTextDest = 2, kTextAltn = 3;
// Indexes into the FUEL PRED values shown.
enum Shown : int32_t { kDestUtc, kDestEfob, kAltnUtc, kAltnEfob, kFob, kExtra, kExtraTime };

// The descriptors of the arrival lines and the extra fuel.
struct ArrivalIds {
  int32_t lDestUtc, lDestEfob, lAltnUtc, lAltnEfob, lExtra, lExtraTime;
};
using mcdu_traits::kJetGw;
#ifdef FMGS_EDITION_A320
constexpr ArrivalIds kIds{PF_FuelPred1L_2, PF_FuelPred1R, PF_FuelPred2L_2, PF_FuelPred2R, PF_FuelPred6L, PF_FuelPred6L_2};
#else
constexpr ArrivalIds kIds{PF_FuelPredDestUtc, PF_FuelPredDestEfob, PF_FuelPredAltnUtc,
                          PF_FuelPredAltnEfob, PF_FuelPredExtra, PF_FuelPredExtraTime};
#endif
// The value a shown index is written to.
double& ShownCell(SPlanner& pl, Shown k) {
#ifdef FMGS_EDITION_A320
  PlannerFieldValues& v = pl.Fields.Values;
  switch (k) {
    case kDestUtc: return v.FuelPred1L_2;
    case kDestEfob: return v.FuelPred1R;
    case kAltnUtc: return v.FuelPred2L_2;
    case kAltnEfob: return v.FuelPred2R;
    case kExtra: return v.FuelPred6L;
    case kExtraTime: return v.FuelPred6L_2;
    default: break;
  }
#endif
  return pl.Fields.Pages.dFuelPredShown[k];
}

#ifndef FMGS_EDITION_A320
constexpr FieldRow kFields[] = {
    {9, 14, 1, MCDU_CYAN, "####\x17", kRowPlanner, PF_InitACrzTemp},
    {9, 19, 1, MCDU_CYAN, "/#####", kRowPlanner, PF_InitATropo},
    {7, 1, 1, MCDU_CYAN, "###.#", kRowPlanner, PF_FuelPredGw},
    {7, 6, 1, MCDU_CYAN, "/@@.#", kRowPlanner, PF_FuelPredCg},
    {9, 1, 1, MCDU_CYAN, "###.#", kRowPlanner, PF_FuelPredRteRsv},
    {9, 6, 1, MCDU_CYAN, "/##.#", kRowPlanner, PF_FuelPredRteRsvPct},
    {11, 1, 1, MCDU_CYAN, "###.#", kRowPlanner, PF_FuelPredFinal},
    {11, 6, 2, MCDU_CYAN, "/####", kRowPlanner, PF_FuelPredFinalTime},
    {13, 1, 1, MCDU_GREEN, "###.#", kRowPlanner, PF_FuelPredExtra},
    {13, 6, 1, MCDU_GREEN, "/####", kRowPlanner, PF_FuelPredExtraTime},
    {7, 13, 1, MCDU_GREEN, "###.#", kRowPlanner, PF_FuelPredFob},
    {3, 1, 2, MCDU_GREEN, "#######", kRowText, kTextDest},
    {3, 10, 2, MCDU_GREEN, "####", kRowPlanner, PF_FuelPredDestUtc},
    {3, 20, 2, MCDU_GREEN, "###.#", kRowPlanner, PF_FuelPredDestEfob},
    {5, 1, 2, MCDU_GREEN, "#######", kRowText, kTextAltn},
    {5, 10, 2, MCDU_GREEN, "####", kRowPlanner, PF_FuelPredAltnUtc},
    {5, 20, 2, MCDU_GREEN, "###.#", kRowPlanner, PF_FuelPredAltnEfob},
    {2, 10, 1, MCDU_WHITE, "####", kRowText, kTextTime},
    {7, 20, 2, MCDU_CYAN, "###.#", kRowPlanner, PF_FuelPred3R},
    {6, 20, 1, MCDU_WHITE, "#####", kRowText, kTextJetGw},
};
static_assert(std::size(kFields) == 20);

constexpr KeyRow kKeys[] = {{2, 3, 2}, {3, 10, 4}, {4, 10, 6}, {8, 10, 18}, {9, 3, 0}};
#endif

void SetText(McduState& s, int32_t k, const char* szText) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", szText);
  s.Own.Text[k].lState = FIELD_VALUE;
  s.Own.Text[k].lEntered = 0;
}
// A plan ident of at most `n` characters, "NONE" when empty or "NONE"; the
// A320 shows it on PLANNER's descriptor as well.
void SetIdent(McduState& s, SPlanner& pl, int32_t k, const char* szIdent, size_t n) {
  char ident[16] = {};
  std::memcpy(ident, szIdent, strnlen(szIdent, n < sizeof ident - 1 ? n : sizeof ident - 1));
  SetText(s, k, ident[0] ? ident : "NONE");
#ifdef FMGS_EDITION_A320
  char* cell = k == kTextDest ? pl.Fields.Values.FuelPred1L : pl.Fields.Values.FuelPred2L;
  std::snprintf(cell, sizeof pl.Fields.Values.FuelPred1L, "%.*s",
                static_cast<int>(sizeof pl.Fields.Values.FuelPred1L - 1), s.Own.szText[k]);
  pl.Fields.df[k == kTextDest ? PF_FuelPred1L : PF_FuelPred2L].lState = FIELD_VALUE;
#else
  (void)pl;
#endif
}
bool HasAltn(const FPLN& p) {
  return p.szAltn[0] != '\0' && std::strncmp(p.szAltn, "NONE", sizeof p.szAltn) != 0;
}

}  // namespace

#ifndef FMGS_EDITION_A320
void FillFuelPred(const Catalog& cat) {
  BindPageRows(PAGE_FUEL_PREDICTION, kFields, kKeys, cat);
}
#endif

int32_t InitFuelPred(int32_t) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  DataField* df = pl.Fields.df;
  PlannerPageValues& pg = pl.Fields.Pages;
  FPLN& p = pl.PrimaryFPLN;
  const double unit = s.pHost && s.pHost->lUnitLb ? kLbPerKg : 1.0;
  const bool engine = EngineRunning(s);
  const bool pred = p.lPredValid == 1;
  const int32_t phase = s.links.pSteerer ? s.links.pSteerer->lPhase : 0;

  for (int32_t id : {kIds.lDestUtc, kIds.lDestEfob, kIds.lAltnUtc, kIds.lAltnEfob, static_cast<int32_t>(PF_FuelPredGw),
                     static_cast<int32_t>(PF_FuelPredCg), static_cast<int32_t>(PF_FuelPredFob)})
    df[id].lState = FIELD_DASHES_FIXED;

  SetIdent(s, pl, kTextDest, p.szTo, sizeof p.szTo);
  if (pred) {
    ShownCell(pl, kDestUtc) = p.dDestUtc;
    ShownCell(pl, kDestEfob) = pg.Plan[0].dDestEfob * unit;
    df[kIds.lDestUtc].lState = df[kIds.lDestEfob].lState = FIELD_VALUE;
  }
  SetIdent(s, pl, kTextAltn, HasAltn(p) ? p.szAltn : "", sizeof p.szAltn);
  if (pred && HasAltn(p)) {
    ShownCell(pl, kAltnUtc) = p.dAltnUtc;
    ShownCell(pl, kAltnEfob) = p.dAltnEfob * unit;
    df[kIds.lAltnUtc].lState = df[kIds.lAltnEfob].lState = FIELD_VALUE;
  }

  if (engine) {
    const SModelAv* m = s.links.pModelAv;
    if (df[PF_InitBZfw].lState == FIELD_BOXES) {
      df[PF_FuelPredGw].lState = FIELD_BOXES;
    } else {
      pg.dFuelPredGw = (m ? m->dGrossWeight : 0.0) * unit;
      df[PF_FuelPredGw].lState = FIELD_VALUE;
    }
    df[PF_FuelPredCg].lState = FIELD_VALUE;
    ShownCell(pl, kFob) = (m ? m->dFob : 0.0) * unit;
    df[PF_FuelPredFob].lState = FIELD_VALUE;

    // Route reserve and its percentage.
    DataField& rsv = df[PF_FuelPredRteRsv];
    DataField& pct = df[PF_FuelPredRteRsvPct];
    const DataField& initRsv = df[PF_InitBRteRsv];
    const DataField& initPct = df[PF_InitBRteRsvPct];
    if (pred) {
      rsv.lState = FIELD_VALUE;
      pg.Plan[0].dRteRsvShown = p.dRteRsv * unit;
      if (initRsv.lEntered == 1) pct.lState = p.dRteRsvPct > kRteRsvPctMax ? FIELD_DASHES : FIELD_VALUE;
      else pct.lState = FIELD_VALUE_LARGE;
    } else {
      rsv.lState = FIELD_DASHES_FIXED;
      pct.lState = initPct.lState;
    }
    rsv.lEntered = initRsv.lEntered;
    pct.lEntered = initPct.lEntered;

    // Final reserve and its time.
    DataField& fin = df[PF_FuelPredFinal];
    DataField& finTime = df[PF_FuelPredFinalTime];
    if (!pred) {
      fin.lState = finTime.lState = FIELD_DASHES;
    } else if (fin.lState == FIELD_DASHES) {
      pg.Plan[0].dFinalShown = p.dFinal * unit;
      fin.lState = finTime.lState = FIELD_VALUE;
    } else if (finTime.lState == FIELD_DASHES) {
      finTime.lState = FIELD_VALUE;
    }

    // Extra fuel and its time.
    if (pred) {
      ShownCell(pl, kExtra) = p.dExtraFuel * unit;
      ShownCell(pl, kExtraTime) = p.dExtraTime;
      df[kIds.lExtra].lState = FIELD_VALUE;
      df[kIds.lExtraTime].lState = p.dExtraFuel >= 0.0 ? FIELD_VALUE : FIELD_DASHES_FIXED;
    } else {
      df[kIds.lExtra].lState = df[kIds.lExtraTime].lState = FIELD_DASHES_FIXED;
    }
  } else {
    for (int32_t id : {static_cast<int32_t>(PF_FuelPredRteRsv), static_cast<int32_t>(PF_FuelPredRteRsvPct), kIds.lExtra,
                       kIds.lExtraTime}) {
      df[id].lState = FIELD_DASHES_FIXED;
      df[id].lEntered = 0;
    }
    for (int32_t id : {PF_FuelPredFinal, PF_FuelPredFinalTime}) {
      df[id].lState = FIELD_DASHES;
      df[id].lEntered = 0;
    }
  }

  // The time title: TIME before take-off with no take-off time and no time
  // constraint, else UTC.
  const bool time = phase == PHASE_PREFLIGHT && p.dTakeOffTime < 0.0 && p.lTimeCstrSet == 0;
  SetText(s, kTextTime, time ? "TIME" : " UTC");

  DataField& temp = df[PF_InitACrzTemp];
  if (phase == PHASE_CRUISE) {
    temp.lState = FIELD_DASHES_FIXED;
  } else {
    if (temp.lState == FIELD_DASHES_FIXED) temp.lState = df[PF_InitACrzFl].lState;
    if (temp.lState == FIELD_BOXES) temp.lState = FIELD_DASHES_FIXED;
  }

  if constexpr (!kJetGw) return -1;
#ifndef FMGS_EDITION_A320
  // JETGW: from load 3, and on an A340.
  const bool jetGw = s.pHost && (s.pHost->lFmgsLoad >= 3 || s.pHost->lAircraftType == fmgs::kAircraftA340);
  SetText(s, kTextJetGw, "JETGW");
  if (jetGw) {
    DataField& f = df[PF_FuelPred3R];
    if (p.dFuelPredWeight >= 0.0) {
      pg.Plan[0].dFuelPred3RShown = p.dFuelPredWeight * unit;
      f.lState = FIELD_VALUE;
    } else {
      f.lState = FIELD_BRACKETS;
    }
  } else {
    s.Own.Text[kTextJetGw].lState = FIELD_BLANK;
    df[PF_FuelPred3R].lState = FIELD_BLANK;
  }
  return -1;
#endif
}

}  // namespace mcdu
