// FUEL PRED: predicted arrival at the destination and the alternate, gross
// weight, CG and fuel on board, reserves and extra fuel, with INIT A's cruise
// temperature and tropopause. The enter handler is also the page's periodic
// refresh: it sets the PLANNER fields' display states and copies the values
// shown, in the crew's unit.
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
constexpr int32_t kA340 = 1003;

// The MCDU text fields of the page: the time title, the 3R label, and the
// destination and alternate idents ("NONE" when the plan has none).
constexpr int32_t kTextTime = 0, kTextJetGw = 1, kTextDest = 2, kTextAltn = 3;
// Indexes into the FUEL PRED values shown.
enum Shown : int32_t { kDestUtc, kDestEfob, kAltnUtc, kAltnEfob, kFob, kExtra, kExtraTime };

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

void SetText(McduState& s, int32_t k, const char* szText) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", szText);
  s.Own.Text[k].lState = FIELD_VALUE;
  s.Own.Text[k].lEntered = 0;
}
// A plan ident of at most `n` characters, "NONE" when empty or "NONE".
void SetIdent(McduState& s, int32_t k, const char* szIdent, size_t n) {
  char ident[16] = {};
  std::memcpy(ident, szIdent, strnlen(szIdent, n < sizeof ident - 1 ? n : sizeof ident - 1));
  SetText(s, k, ident[0] ? ident : "NONE");
}
bool HasAltn(const FPLN& p) {
  return p.szAltn[0] != '\0' && std::strncmp(p.szAltn, "NONE", sizeof p.szAltn) != 0;
}

}  // namespace

void FillFuelPred(const Catalog& cat) {
  BindPageRows(PAGE_FUEL_PREDICTION, kFields, kKeys, cat);
}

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

  for (int32_t id : {PF_FuelPredDestUtc, PF_FuelPredDestEfob, PF_FuelPredAltnUtc, PF_FuelPredAltnEfob,
                     PF_FuelPredGw, PF_FuelPredCg, PF_FuelPredFob})
    df[id].lState = FIELD_DASHES_FIXED;

  SetIdent(s, kTextDest, p.szTo, sizeof p.szTo);
  if (pred) {
    pg.dFuelPredShown[kDestUtc] = p.dDestUtc;
    pg.dFuelPredShown[kDestEfob] = pg.Plan[0].dDestEfob * unit;
    df[PF_FuelPredDestUtc].lState = df[PF_FuelPredDestEfob].lState = FIELD_VALUE;
  }
  SetIdent(s, kTextAltn, HasAltn(p) ? p.szAltn : "", sizeof p.szAltn);
  if (pred && HasAltn(p)) {
    pg.dFuelPredShown[kAltnUtc] = p.dAltnUtc;
    pg.dFuelPredShown[kAltnEfob] = p.dAltnEfob * unit;
    df[PF_FuelPredAltnUtc].lState = df[PF_FuelPredAltnEfob].lState = FIELD_VALUE;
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
    pg.dFuelPredShown[kFob] = (m ? m->dFob : 0.0) * unit;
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
      pg.dFuelPredShown[kExtra] = p.dExtraFuel * unit;
      pg.dFuelPredShown[kExtraTime] = p.dExtraTime;
      df[PF_FuelPredExtra].lState = FIELD_VALUE;
      df[PF_FuelPredExtraTime].lState = p.dExtraFuel >= 0.0 ? FIELD_VALUE : FIELD_DASHES_FIXED;
    } else {
      df[PF_FuelPredExtra].lState = df[PF_FuelPredExtraTime].lState = FIELD_DASHES_FIXED;
    }
  } else {
    for (int32_t id : {PF_FuelPredRteRsv, PF_FuelPredRteRsvPct, PF_FuelPredExtra, PF_FuelPredExtraTime}) {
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

  // JETGW: from load 3, and on an A340.
  const bool jetGw = s.pHost && (s.pHost->lFmgsLoad >= 3 || s.pHost->lAircraftType == kA340);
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
}

}  // namespace mcdu
