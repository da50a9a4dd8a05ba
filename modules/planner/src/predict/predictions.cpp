// The prediction driver: the four-step sequence of MajPreds, the request
// service ForceNouvellesPreds, the INIT B fuel planning, and the one chain
// that predicts a plan in each of its roles.
#include <cmath>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#ifdef FMGS_EDITION_A320
#include "planner/a320.h"
#endif
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kFuelTolerance = 0.05;  // t of extra fuel the planning accepts
constexpr int32_t kFuelRounds = 5;
// The driver's steps: the first after the primary's, and the secondary's
// (the A320 has two steps, the A330/A340 four).
constexpr int32_t kStepAfterPrimary = 1 + !pt::kA320;
constexpr int32_t kStepSecondary = pt::kA320 ? 1 : 3;

int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}

// A destination in the list: the plan's own, or, once that was passed, the
// alternate's that a DIR TO now flies to.
bool HasDest(const FPLN& p) {
  for (int32_t i = 0; i < Count(p); ++i)
    if (p.L[i] && p.L[i]->lType == pt::kDest) return true;
  return false;
}

bool Ready() {
  const Context& c = Ctx();
  return c.pRec && c.pModelAv && c.pSteerer && c.pCompute && c.pHost;
}

// The time-constraint words of a plan as the record names them:
// lRtaTakeOffFixed is lRtaActive, dRtaTakeOffTime dRtaTime.
int32_t& TimeCstrSet(FPLN& p) { return p.lTimeCstrSet; }
int32_t& RtaTakeOffFixed(FPLN& p) { return p.lRtaActive; }
double& RtaTakeOffTime(FPLN& p) { return p.dRtaTime; }

bool FieldEntered(PlannerField f) { return Ctx().pRec->Fields.df[f].lState == FIELD_VALUE; }

void Recompute(FPLN& p) {
  if (SModelAv* a = Ctx().pModelAv; a && a->ModelAvRecompute) a->ModelAvRecompute(&p);
}

// What the climb (LIM) altitude must lie above.
enum LimRef : int32_t { LIM_ALT, LIM_PRESS, LIM_ANY };  // dAltitude, dPressAlt, nothing
// Where the distance to a time constraint is computed.
enum RtaRule : int32_t { RTA_NONE, RTA_WPT, RTA_LOAD4 };  // never, with an RTA waypoint, lFmgsLoad >= 4
// How the aircraft model takes the plan before times are computed.
enum RecomputeRule : int32_t {
  REC_NONE,
  REC_PRE,      // in preflight or with a time constraint, at the aircraft's weight
  REC_PRE_TOW,  // the same at the plan's take-off weight, the weight restored after
  REC_ALWAYS    // always, after the distances
};

// How the roles differ, one row per role. Columns:
//   gate   the phase gates: (DECEL) below 7, climb and (T/C) below 5,
//          (T/D) below 6, climb (LIM) below 5
//   crz    the cruise marking only up to phase 5
//   desL   the descent (LIM) only below 6 or 1200 ft under the aircraft
//   eng    (T/D) at most lRecMaxFl in engine-out mode
//   lim    what the climb (LIM) altitude lies above
//   clr    clears the constraint summary;  del deletes the pseudo waypoints first
//   snD fpD   snap and path angles after the descent profile
//   fpC       path angles after the cruise marking
//   snS fpS   snap and path angles after the step points
//   rta rec   the time constraint and the model's recompute
//   fuel mrk ext   fuel predictions, time markers, drift-down and optimum level
//   val    sets lPredValid;  mute   posts nothing while it runs
struct ChainRow {
  ChainRole role;
  bool bGates, bCrzPhaseTest, bDesLimPhaseTest, bEngOutCeiling;
  LimRef limRef;
  bool bClearSummary, bDelPseudo, bSnapAfterDes, bFpaAfterDes, bFpaAfterCrz, bSnapAfterSteps,
      bFpaAfterSteps;
  RtaRule rta;
  RecomputeRule recompute;
  bool bFuelPreds, bTimeMarkers, bPrimaryExtras, bSetValid, bMuted;
};

constexpr bool Y = true, N = false;
// clang-format off
constexpr ChainRow kChain[kRoleCount] = {
// role                 gate crz desL eng lim        clr del snD fpD fpC snS fpS rta        rec          fuel mrk ext val mute
  {kRolePrimary,        Y,   Y,  Y,   Y,  LIM_ALT,   Y,  Y,  Y,  Y,  Y,  Y,  Y,  RTA_WPT,   REC_PRE,     Y,   Y,  Y,  Y,  N},
  {kRoleSecCopied,      Y,   Y,  Y,   N,  LIM_ALT,   N,  Y,  Y,  Y,  Y,  N,  Y,  RTA_LOAD4, REC_PRE_TOW, Y,   Y,  N,  Y,  N},
  {kRoleSecIndependent, N,   Y,  Y,   N,  LIM_ANY,   N,  Y,  Y,  Y,  Y,  N,  Y,  RTA_LOAD4, REC_PRE_TOW, Y,   Y,  N,  Y,  N},
  {kRoleFuelPlanning,   N,   N,  N,   N,  LIM_PRESS, N,  Y,  N,  N,  N,  N,  N,  RTA_NONE,  REC_ALWAYS,  N,   N,  N,  N,  N},
  {kRoleEvaluation,     Y,   Y,  Y,   N,  LIM_PRESS, N,  N,  N,  Y,  N,  N,  Y,  RTA_NONE,  REC_NONE,    Y,   N,  N,  N,  Y},
};
// clang-format on
static_assert(kChain[kRolePrimary].role == kRolePrimary && kChain[kRoleSecCopied].role == kRoleSecCopied &&
              kChain[kRoleSecIndependent].role == kRoleSecIndependent &&
              kChain[kRoleFuelPlanning].role == kRoleFuelPlanning &&
              kChain[kRoleEvaluation].role == kRoleEvaluation);

// The (T/D) altitude: the last active step's, else the cruise level (the
// A320: its one step's altitude while a step flag is set).
double TopOfDescentAlt(const FPLN& p) {
#ifdef FMGS_EDITION_A320
  if ((p.lStepClbFlag == 1 || p.lStepDesFlag == 1) && p.lStepDefinedAlt > 0) return p.lStepDefinedAlt;
  return p.lCrzFl * 100.0;
#else
  for (int32_t k = 3; k >= 0; --k)
    if (p.Steps.Step[k].lActive == 1) return p.Steps.Step[k].lAlt;
  return p.lCrzFl * 100.0;
#endif
}

void RunChain(FPLN& p, const ChainRow& row) {
  Context& c = Ctx();
  const SModelAv& a = *c.pModelAv;
  const PlannerPageValues& pg = c.pRec->Fields.Pages;
  const bool bGates = row.bGates;
  const double crz = p.lCrzFl * 100.0;
  const int32_t lMutedBefore = c.lMuted;
  if (row.bMuted) c.lMuted = 1;
  c.pred.lIncomplete = 0;

  if (row.bClearSummary) {
    p.lClbSpdCstr = p.lDesSpdCstr = p.lClbAltCstr = p.lDesAltCstr = p.lDesCstrMissed = 0;
  }
  if (row.bDelPseudo) DelPseudoWpts(&p);
  FillModelSpeeds(p);
  if (!bGates || Phase() < PHASE_APPROACH) InsDecelWpt(&p);
  const int32_t lClimbEnd = (!bGates || Phase() < PHASE_CRUISE) ? ComputeClbProfile(&p) : 0;
  const int32_t lHasDes = ComputeDesProfile(&p, lClimbEnd);
  if (row.bSnapAfterDes) SnapPredAlts(&p);
  if (row.bFpaAfterDes) ComputeFpaFpln(&p);

  if (lHasDes == 1) {
    int32_t lTc = (!bGates || Phase() < PHASE_CRUISE) ? InsClbPseudoWpt(&p, kIdentTc, crz) : 0;
    int32_t lTd = lTc;
    if (!bGates || Phase() < PHASE_DESCENT) {
      double dTdAlt = TopOfDescentAlt(p);
      if (!pt::kA320 && row.bEngOutCeiling && pg.lEngOut == 1 && dTdAlt > pg.lRecMaxFl * 100.0)
        dTdAlt = pg.lRecMaxFl * 100.0;
      lTd = InsDesPseudoWpt(&p, kIdentTd, dTdAlt);
      // a top of descent behind the aircraft: the descent is due before the
      // climb reaches the cruise level, which no top of climb ahead may say
      if (lTd == 0 && lTc > 0 && lTc < Count(p) && IsPseudoNamed(p.L[lTc], kIdentTc) &&
          DelEleFpln(&p.lNbL, p.L, lTc) == 0)
        lTc = 0;
    }
    if (!row.bCrzPhaseTest || Phase() <= PHASE_CRUISE) MarkCrzLegs(&p, lTc, lTd);
  }
  if (row.bFpaAfterCrz) ComputeFpaFpln(&p);

  const double dClbLim = p.lClbSpdLimAlt;
  const bool bAboveAc = row.limRef == LIM_ANY || dClbLim > (row.limRef == LIM_PRESS ? a.dPressAlt : a.dAltitude);
  if (p.lClbSpdLimOn == 1 && dClbLim < crz && bAboveAc && (!bGates || Phase() < PHASE_CRUISE))
    InsClbPseudoWpt(&p, kIdentLim, dClbLim);
  const double dDesLim = p.lDesSpdLimAlt;
  if (p.lDesSpdLimOn == 1 && dDesLim < crz &&
      (!row.bDesLimPhaseTest || Phase() < PHASE_DESCENT || dDesLim + kLimMargin < a.dAltitude))
    InsDesPseudoWpt(&p, kIdentLim, dDesLim);

#ifdef FMGS_EDITION_A320
  InsStepsInProfile(&p);  // the plan's one step climb and descent
#else
  InsStepPseudoWpts(&p);
#endif
  if (row.bSnapAfterSteps) SnapPredAlts(&p);
  if (row.bFpaAfterSteps) ComputeFpaFpln(&p);
  ApplyWinds(&p);

  // the A320 has no distance to a time constraint
  if (!pt::kA320 && row.rta == RTA_WPT && pg.Plan[0].szRtaWpt[0] != '\0') ComputeDistToRta(&p);
  if (!pt::kA320 && row.rta == RTA_LOAD4 && c.host.lFmgsLoad >= 4) ComputeDistToRta(&p);
  const bool bPreflightOrRta = Phase() <= PHASE_PREFLIGHT || TimeCstrSet(p) == 1;
  if (row.recompute == REC_PRE && bPreflightOrRta) Recompute(p);
  if (row.recompute == REC_PRE_TOW && bPreflightOrRta) {
    SModelAv& m = *c.pModelAv;
    const double dWeight = m.dGrossWeight;
    m.dGrossWeight = p.dZfw - p.dTaxi + p.dBlock;
    Recompute(p);
    m.dGrossWeight = dWeight;
  }
  if (row.recompute == REC_ALWAYS) {
    ComputeDistFpln(&p);
    Recompute(p);
    ComputeSpdTimePreds(&p);
  } else {
    ComputeSpdTimePreds(&p);
    ComputeDistFpln(&p);
  }
  if (row.bFuelPreds) ComputeFuelPreds(&p);
  if (row.bTimeMarkers)
    for (int32_t k = 0; k < 4; ++k) InsTimeMarker(&p, k);
  if (row.bPrimaryExtras) {
    if (!pt::kA320 && pg.lEngOut == 1) ComputeDriftDown();  // no engine-out mode on the A320
    if (FieldEntered(PF_ProgCrzFl)) ComputeOptFl();
  }
  if (c.pred.lIncomplete) {
    // a speed that cannot be divided by: incomplete data, as without a ZFW
    DelPseudoWpts(&p);
    if (row.bSetValid) p.lPredValid = 0;
  } else if (row.bSetValid) {
    p.lPredValid = 1;
  }
  c.lMuted = lMutedBefore;
}

// Step 3: the secondary plan, a copy of the active plan or a whole flight.
void SecondaryStep() {
  Context& c = Ctx();
  FPLN& s = c.pRec->SecondaryFPLN;
  ComputeDistFpln(&s);
  DelPseudoWpts(&s);
  const bool bData = (s.szTo[0] != '\0' || Count(s) > 4) && s.lBlockSet != 0 && s.lCrzFl >= 1 &&
                     Phase() != PHASE_GO_AROUND;
  const bool bCopied = c.pRec->Fields.Pages.lSecFromActive == 1;
  if (!bData || (bCopied && c.pRec->lSecLinked == 0)) {
    s.lPredValid = 0;
    return;
  }
  RunChain(s, kChain[bCopied ? kRoleSecCopied : kRoleSecIndependent]);
}

// The primary plan cannot be predicted: it keeps no pseudo waypoint and its
// distances stay true; a sequence skips the primary steps.
void IncompletePrimary() {
  Context& c = Ctx();
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  DelPseudoWpts(&p);
  ComputeDistFpln(&p);
  rec.Fields.df[PF_FplnDestDist].lState = FIELD_VALUE;
  ComputeDistFpln(&rec.SecondaryFPLN);
  p.lPredValid = 0;
  if (Phase() == PHASE_PREFLIGHT && Count(p) > 0) {
    EleFpln* from = p.L[0];
    if (p.dTakeOffTime >= 0.0) {
      if (from->dPredTime != p.dTakeOffTime) from->dPredTime = p.dTakeOffTime;
    } else if (rec.Fields.Pages.lClockIsTakeOff == 1) {
      from->dPredTime = NowMinutes();
    }
  }
  if (!pt::kA320 && c.host.lFmgsLoad >= 4) {
    ComputeDistToRta(&p);
    ComputeDistToRta(&rec.SecondaryFPLN);
    MarkMachSegLegs(&p);
    MarkMachSegLegs(&rec.SecondaryFPLN);
  }
  if (c.pred.lPredStep < kStepAfterPrimary) c.pred.lPredStep = kStepAfterPrimary;
}

}  // namespace

void RunPredChain(FPLN* pPlan, ChainRole role) {
  if (!pPlan || !Ready() || role < 0 || role >= kRoleCount) return;
  RunChain(*pPlan, kChain[role]);
}

double PlanningBurnRate(int32_t lAircraftType) { return pt::FinalBurnRate(lAircraftType); }

}  // namespace planner

using planner::Ctx;

void MajPreds() {
  planner::Context& c = Ctx();
  if (!planner::Ready()) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  PlanPageValues* pv = rec.Fields.Pages.Plan;
  int32_t& lStep = c.pred.lPredStep;

  // 1. fuel planning of both plans (the A320 plans no fuel here)
  if (!pt::kA320 && pv[0].lFuelPlanState == 1) {
    FuelPlanning(&p);
    pv[0].lFuelPlanState = 2;
  }
  if (!pt::kA320 && pv[1].lFuelPlanState == 1) {
    FuelPlanning(&rec.SecondaryFPLN);
    pv[1].lFuelPlanState = 2;
  }

  // 2, 3. the primary's data (its computed speeds shown even while it cannot be predicted)
  planner::FillModelSpeeds(p);
  if (p.szTo[0] == '\0' && planner::Count(p) <= 4 && !planner::HasDest(p)) {
    p.lPredValid = 0;
    lStep = planner::kStepSecondary;
  } else {
#ifndef FMGS_EDITION_A320  // CLOSEST AIRPORTS: an A330/A340 page
    RefreshClosestApts();
#endif
    if (p.lBlockSet == 0 || !planner::FieldEntered(PF_InitBZfw) || !planner::FieldEntered(PF_InitACrzFl) ||
        planner::Phase() == PHASE_GO_AROUND)
      planner::IncompletePrimary();
  }

  // 4. one step; the A320's two: the primary, then the secondary (it has
  // no ETP, CLOSEST AIRPORTS or FIX INFO pages)
#ifdef FMGS_EDITION_A320
  if (lStep == 0) {
    planner::RunChain(p, planner::kChain[planner::kRolePrimary]);
    c.pred.lRestored = 0;
    lStep = 1;
  } else {
    planner::SecondaryStep();
    lStep = 0;
  }
#else
  switch (lStep) {
    case 0:
      planner::RunChain(p, planner::kChain[planner::kRolePrimary]);
      c.pred.lRestored = 0;
      lStep = 1;
      break;
    case 1:
      ComputeEtp();
      ComputeClosestAptPreds();
      lStep = 2;
      break;
    case 2:
      ComputeFixInfoXings();
      lStep = 3;
      break;
    case 3:
      planner::SecondaryStep();
      lStep = 0;
      break;
    default:
      lStep = 0;
      break;
  }
#endif
  planner::McduPage(-1);
}

void ForceNouvellesPreds(int32_t lFpln) {
  planner::Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  if (lFpln != 0 && lFpln != 1) {
    Fmgs00DebugBreak(fmgs::kModPlanner, "ForceNouvellesPreds with lFpln=%d", lFpln);
    planner::McduPage(-1);
    return;
  }
  FPLN& p = lFpln == 0 ? rec.PrimaryFPLN : rec.SecondaryFPLN;
  int32_t& lFuel = rec.Fields.Pages.Plan[lFpln].lFuelPlanState;
  if (lFuel == 2) lFuel = 1;
  c.pred.lPredStep = lFpln == 0 ? 0 : 1;
  p.lPredValid = 0;
  if (lFpln == 0) {
    rec.Fields.Pages.Etp.lEtpValid = 0;
    for (VertPredRecord& v : rec.VertPred) v.lKind = 0;
  }
  planner::FillModelSpeeds(p);
  if (planner::RtaTakeOffFixed(p) == 0) {
    planner::RtaTakeOffTime(p) = -1.0;
    if (planner::TimeCstrSet(p) == 1) {
      planner::TimeCstrSet(p) = 0;
      planner::Recompute(p);
      ComputeSpdTimePreds(&p);
      planner::TimeCstrSet(p) = 1;
    } else {
      planner::Recompute(p);
    }
  } else {
    planner::Recompute(p);
  }
  DelPseudoWpts(&p);
  planner::McduPage(-1);
}

int32_t FuelPlanning(FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan || !planner::Ready()) return kPlannerListError;
  FPLN& p = *pPlan;
  planner::RunChain(p, planner::kChain[planner::kRoleFuelPlanning]);
  if (c.pred.lIncomplete) return DelPseudoWpts(&p);  // no times to plan the fuel over

  SModelAv& a = *c.pModelAv;
  const double dWeight = a.dGrossWeight;
  const double dFob = a.dFob;
  const double dFromTime = planner::Count(p) > 0 ? p.L[0]->dPredTime : 0.0;
  // arrival times are folded into the day: the flight may pass midnight
  double dFuel = planner::MinutesAcrossMidnight(dFromTime, p.dAltnUtc) *
                 planner::PlanningBurnRate(c.host.lAircraftType);
  p.dBlock = dFuel;
  a.dFob = dFuel;
  for (int32_t k = 0; k < planner::kFuelRounds; ++k) {
    a.dGrossWeight = p.dZfw - p.dTaxi + dFuel;
    planner::Recompute(p);
    ComputeSpdTimePreds(&p);
    ComputeTOW(&p);
    ComputeFuelPreds(&p);
    if (c.pred.lIncomplete) break;  // no fuel prediction: the last block stands
    p.dBlock = dFuel - p.dExtraFuel;
    a.dFob = p.dBlock;
    if (std::fabs(p.dExtraFuel) < planner::kFuelTolerance) break;
    dFuel = p.dBlock;
  }
  a.dGrossWeight = dWeight;
  if (pPlan == &c.pRec->SecondaryFPLN) a.dFob = dFob;
  return DelPseudoWpts(&p);
}
