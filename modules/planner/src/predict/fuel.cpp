// Fuel predictions of a plan (EFOB of every element, trip fuel, route
// reserve, alternate and extra fuel, landing weight), the engine-out
// drift-down and the engine-out mode of the predictions.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kKgToT = 0.001;
constexpr double kAltnCas = 210.0;       // kt
constexpr double kAltnFar = 200.0;       // NM
constexpr int32_t kAltnHighFl = 310, kAltnLowFl = 220;
constexpr int32_t kTakeOffMachX100 = 80;
constexpr double kMinTripFuel = 0.001;   // t: no percentage is taken of a smaller trip
constexpr double kRsvPctHigh = 15.0;     // % above which the RTE RSV % field takes state 3
[[maybe_unused]] constexpr double kDriftSlope = -1.207229118, kDriftBase = 487.173264;  // FL per t
[[maybe_unused]] constexpr double kDriftFtPerMin = 300.0;

// Fuel-flow phase codes.
enum FuelPhase : int32_t { FP_CLIMB = 4, FP_CRUISE = 5, FP_DESCENT = 6 };

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}
int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }
bool Positive(double d) { return std::isfinite(d) && d > 0.0; }

bool Ready() {
  const Context& c = Ctx();
  return c.pRec && c.pModelAv && c.pSteerer && c.pHost && c.pCompute && c.pModelAv->GetFuelRate &&
         c.pCompute->CalcTasFromCas && c.pCompute->CalcDistance;
}

int32_t SideOf(const FPLN& p) {
  const SPlanner& r = *Ctx().pRec;
  return &p == &r.PrimaryFPLN ? 0 : (&p == &r.SecondaryFPLN ? 1 : -1);
}

int32_t MeanLevel(double a1, double a2) { return static_cast<int32_t>((a1 + a2) * 0.005 + 0.5); }

// t per minute
double Flow(int32_t level, int32_t phase, double weight, int32_t machX100) {
  return Ctx().pModelAv->GetFuelRate(level, phase, static_cast<int32_t>(weight), machX100) * kKgToT;
}

int32_t MeanMachX100(double m1, double m2) { return static_cast<int32_t>((m1 + m2) * 50.0); }

// The Mach an element is flown at: its Mach on a Mach leg, else the Mach of
// its predicted CAS at its altitude (a CAS leg keeps no Mach of its own, and
// a Mach of 0 would be the model's reference Mach).
double ElementMach(const FPLN& p, const EleFpln& e) {
  if (e.lSpdIsMach == 1 && Positive(e.dPredMach)) return e.dPredMach;
  const SCompute* k = Ctx().pCompute;
  if (!k || !k->GetKtPerMach || !Positive(e.dPredSpd)) return e.dPredMach;
  const double ktPerMach = k->GetKtPerMach(FlownAlt(p, e));
  return Positive(ktPerMach) ? e.dPredSpd / ktPerMach : e.dPredMach;
}

// Fuel over a leg of dist NM at the mean of two ground speeds; NaN when
// there is no speed to divide by.
double LegFuel(double dist, double gs1, double gs2, int32_t level, int32_t phase, double weight, int32_t machX100) {
  const double gs = (gs1 + gs2) * 0.5;
  if (!Positive(gs)) return std::nan("");
  const double f = dist / gs * 60.0 * Flow(level, phase, weight, machX100);
  return std::isfinite(f) ? f : std::nan("");
}

double ExtraMinutesPerTonne() { return 1.0 / PlanningBurnRate(Ctx().host.lAircraftType); }

}  // namespace
}  // namespace planner

using planner::Ctx;

void ComputeFuelPreds(FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan || !planner::Ready()) return;
  auto finish = [&] {
    if (c.pred.pieces.FuelPreds) c.pred.pieces.FuelPreds(pPlan);
  };
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  if (n < 2 || c.pred.lIncomplete) return finish();  // no speeds to burn fuel over
  SPlanner& rec = *c.pRec;
  const SModelAv& a = *c.pModelAv;
  const int32_t side = planner::SideOf(p);
  const bool bIndependent = side == 1 && rec.Fields.Pages.lSecFromActive == 0;
  const int32_t phase = bIndependent ? PHASE_PREFLIGHT : planner::Phase();
  const bool bOnGround = phase < PHASE_TAKE_OFF || bIndependent;
  const double crz = p.lCrzFl * 100.0;
  int32_t state = phase;
  auto fail = [&] {
    c.pred.lIncomplete = 1;
    finish();
  };

  // 1. the first leg
  const int32_t first = pt::kDisco == p.L[1]->lType ? 2 : 1;
  if (first >= n) return finish();
  EleFpln* f = p.L[first];
  double efob, fuel;
  if (state < PHASE_CLIMB) {
    const EleFpln* o = p.L[0];
    efob = p.dTow - p.dZfw;
    p.L[0]->dEfob = efob;
    state = planner::FP_CLIMB;
    fuel = planner::LegFuel(o->dLegDist, o->dPredGs, f->dPredGs, planner::MeanLevel(o->dPredAlt, f->dPredAlt),
                            planner::FP_CLIMB, p.dTow, planner::kTakeOffMachX100);
  } else {
    efob = a.dFob;
    const double dist = f->lType == pt::kPseudo
                            ? c.pCompute->CalcDistance(a.dLatitude, a.dLongitude, f->dLat, f->dLong)
                            : c.pSteerer->dDistToGo;
    fuel = planner::LegFuel(dist, a.dGroundSpeed, f->dPredGs, planner::MeanLevel(a.dAltitude, planner::FlownAlt(p, *f)),
                            state, a.dGrossWeight, planner::MeanMachX100(a.dMach, planner::ElementMach(p, *f)));
  }
  if (!std::isfinite(fuel)) return fail();
  efob -= fuel;
  if (f->lType < pt::kDisco) f->dEfob = efob;

  // 2. the following legs (each element's Mach found once); a plan flown
  // to the alternate (its destination passed) burns along that route
  const bool bAltnFlown = f->lTypeRte >= 7;
  int32_t prev = first;
  double level = crz;  // the level the cruise is flown at
  double prevMach = planner::ElementMach(p, *p.L[first]);
  for (int32_t i = first + 1; i < n && f->lType != pt::kDest; ++i) {
    EleFpln* e = p.L[i];
    if (e->lType >= pt::kEndFpln || (e->lTypeRte >= 7 && !bAltnFlown)) break;
    if (e->lType == pt::kDisco) continue;  // the leg is taken from the element before it
    // the cruise begins at the cruise level or at a top of climb below it,
    // where a route too short for the cruise level has climb and descent
    // meet; the descent where the profile leaves that level
    const int32_t before = state;
    if ((state == 3 || state == planner::FP_CLIMB || state == PHASE_GO_AROUND) &&
        (e->dPredAlt >= crz || planner::IsPseudoNamed(e, kIdentTc))) {
      state = planner::FP_CRUISE;
      level = std::min(crz, e->dPredAlt);
    } else if (state == planner::FP_CRUISE && e->dPredAlt < level) {
      state = planner::FP_DESCENT;
    }
    const EleFpln* q = p.L[prev];
    const double eMach = planner::ElementMach(p, *e);
    // a hold with no leg value is flown for one lap, as its time is predicted
    const double dist = q->lType == pt::kHold && !(q->dTimeCstr > 0.0) && planner::Positive(q->dPredGs)
                            ? planner::HoldLapMinutes(*q) * q->dPredGs / 60.0
                            : q->dLegDist;
    // the leg that reaches the cruise level is climbed: it burns as the
    // climb (a route whose climb is one leg would burn it all at the
    // cruise's rate)
    const int32_t legPhase = state == planner::FP_CRUISE && before != planner::FP_CRUISE ? before : state;
    const int32_t lLevel = planner::MeanLevel(planner::FlownAlt(p, *q), planner::FlownAlt(p, *e));
    fuel = planner::LegFuel(dist, q->dPredGs, e->dPredGs, lLevel, legPhase, efob + p.dZfw,
                            planner::MeanMachX100(prevMach, eMach));
    if (!std::isfinite(fuel)) return fail();
    efob -= fuel;
    e->dEfob = efob;
    prev = i;
    prevMach = eMach;
    if (e->lType == pt::kDest) break;
  }

  // 3. destination, trip
  const double destEfob = efob;
  if (side >= 0) rec.Fields.Pages.Plan[side].dDestEfob = destEfob;
  p.dLw = p.dZfw + destEfob;
  p.dTripFuel = bOnGround ? (p.dBlock - p.dTaxi) - destEfob : a.dFob - destEfob;

  // 4. route reserve
  const bool bRsvEntered =
      side >= 0 && rec.Fields.df[side ? PF_SecInitBRteRsv : PF_InitBRteRsv].lEntered == 1;
  if (!bRsvEntered) {
    p.dRteRsv = p.dRteRsvPct * p.dTripFuel * 0.01;
  } else if (p.dTripFuel >= planner::kMinTripFuel) {  // no trip to divide by: the old percentage stays
    p.dRteRsvPct = p.dRteRsv / p.dTripFuel * 100.0;
    rec.Fields.df[side ? PF_SecInitBRteRsvPct : PF_InitBRteRsvPct].lState =
        p.dRteRsvPct > planner::kRsvPctHigh ? 3 : FIELD_VALUE;
  }

  // 5, 6. alternate
  p.dAltnFuel = 0.0;
  if (p.szAltn[0] != '\0' && std::strncmp(p.szAltn, "NONE", sizeof p.szAltn) != 0) {
    const bool bFar = p.dDistAltn >= planner::kAltnFar;
    const int32_t level = bFar ? planner::kAltnHighFl : planner::kAltnLowFl;
    const double tas = c.pCompute->CalcTasFromCas(planner::kAltnCas, level * 100.0);
    if (!planner::Positive(tas)) return fail();
    p.dAltnFuel = p.dDistAltn / tas * 60.0 *
                  planner::Flow(level, planner::FP_CRUISE, std::trunc(p.dLw), planner::kTakeOffMachX100);
  }
  p.dAltnEfob = destEfob - p.dAltnFuel;

  // 7, 8. extra
  p.dExtraFuel = bOnGround ? p.dBlock - (p.dRteRsv + p.dTaxi + p.dFinal + p.dTripFuel + p.dAltnFuel)
                           : a.dFob - (p.dRteRsv + p.dFinal + p.dTripFuel + p.dAltnFuel);
  p.dExtraTime = std::fabs(p.dExtraFuel * planner::ExtraMinutesPerTonne());
  finish();
}

void ComputeDriftDown() {
#ifndef FMGS_EDITION_A320  // engine-out drift-down: the A330/A340 predictions only
  planner::Context& c = Ctx();
  if (!c.pRec || !c.pModelAv || !c.pCompute || !c.pCompute->CalcTasFromCas || !c.pCompute->GetKtPerMach ||
      !c.pCompute->CalcRecMaxAlt)
    return;
  FPLN& p = c.pRec->PrimaryFPLN;
  const SModelAv& a = *c.pModelAv;
  const SCompute& k = *c.pCompute;
  const planner::PlanSpeeds sp = planner::SpeedsOf(p);
  const double spd = a.dPressAlt <= k.CalcRecMaxAlt(sp.dCrzCas, sp.dCrzMach)
                         ? sp.dCrzCas
                         : k.GetKtPerMach(a.dPressAlt) * sp.dCrzMach;
  const double tas = k.CalcTasFromCas(spd, a.dPressAlt);
  const double fl = a.dGrossWeight * planner::kDriftSlope + planner::kDriftBase;
  if (std::isfinite(fl)) p.lDriftDownFl = static_cast<int32_t>(std::clamp(fl, -1000.0, 1000.0));
  // at or below the drift-down level there is nothing to descend
  double dist = (a.dPressAlt - p.lDriftDownFl * 100.0) * tas / (planner::kDriftFtPerMin * 60.0);
  if (!std::isfinite(dist) || dist < 0.0 || !planner::Positive(tas)) dist = 0.0;
  p.dDriftDownDist = dist;
  p.dDriftDownTime = planner::FoldMinutes(planner::NowMinutes() + (dist > 0.0 ? dist * 60.0 / tas : 0.0));
#endif
}

#ifndef FMGS_EDITION_A320  // engine-out mode: an A330/A340 service
void SetEngOut(int32_t lOn) {
  planner::Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  rec.Fields.Pages.lEngOut = lOn;
  if (lOn != 1) {
    ForceNouvellesPreds(0);
    planner::RemoveMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL);
    planner::RemoveMessage(MCDU_MSG_SET_GREEN_DOT_SPEED);
    return;
  }
  FPLN& p = rec.PrimaryFPLN;
  ComputeDriftDown();
  if (p.Steps.lStepCount > 0) planner::PostMessage(MCDU_MSG_STEP_DELETED, 7);
  const int32_t n = planner::Count(p);
  for (int32_t i = 0; i < n; ++i) {
    EleFpln* e = p.L[i];
    if (e->lType >= pt::kHold) continue;
    e->lStepFlag = 0;
    if (e->dTimeCstr >= 0.0) e->dTimeCstr = -1.0;
  }
  p.Steps = StepList{};
  p.Steps.lOptStepRefId = -1;
  for (PlannerField f : {PF_PerfClbSelSpd, PF_PerfCrzSelSpd, PF_PerfCrzSelMach, PF_PerfDesSpd, PF_PerfDesMach}) {
    int32_t lEntered = 0, lState = 0;
    planner::FieldStartState(f, c.host, lEntered, lState);
    rec.Fields.df[f].lEntered = lEntered;
    rec.Fields.df[f].lState = lState;
  }
  // lRtaTakeOffFixed is lRtaActive, dRtaTakeOffTime dRtaTime
  if (p.lTimeCstrSet == 1) {
    planner::PostMessage(c.host.lFmgsLoad < 4 ? MCDU_MSG_TIME_CSTR_DELETED : MCDU_MSG_RTA_DELETED, 7);
    p.lTimeCstrSet = 0;
  }
  p.lRtaActive = 0;
  p.dRtaTime = -1.0;
  if (p.MachSeg.lMachSegOn == 1) {
    ClearMachSeg(&p);
    planner::PostMessage(MCDU_MSG_MACH_SEGMENT_DELETED, 7);
  }
  ForceNouvellesPreds(0);
  planner::McduPage(9);
  const SModelAv* a = c.pModelAv;
  if (a && a->GetDriftDownAlt && a->GetDriftDownAlt(a->dGrossWeight) < p.lCrzFl * 100.0) {
    planner::RemoveMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL);
    planner::PostMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, 7);
  }
}
#endif
