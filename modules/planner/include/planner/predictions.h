// The prediction driver and the climb profile of PLANNER: the four-step
// sequence of MajPreds, the request service, fuel planning, the prediction
// chain of every plan role, the pseudo waypoints and the per-element passes.
//
//   ForceNouvellesPreds(0);   // the primary is stale: the next call predicts it
//   MajPreds();               // step 0: the primary chain
//   planner::RunPredChain(&copy, planner::kRoleEvaluation);  // a working copy
#pragma once
#include <cstdint>

#include "planner/core.h"

// Pseudo waypoint idents (compared with their terminator).
inline constexpr char kIdentTc[] = "(T/C)";
inline constexpr char kIdentTd[] = "(T/D)";
inline constexpr char kIdentLim[] = "(LIM)";
inline constexpr char kIdentDecel[] = "(DECEL)";

// Element profile kinds (lLegWord) and pseudo waypoint route parts.
enum ProfKind : int32_t { PROF_CLIMB = 0, PROF_CRUISE = 1, PROF_DESCENT = 2, PROF_DESCENT_LOW = 3 };
enum PseudoRte : int32_t { PSEUDO_RTE_CLIMB = 0, PSEUDO_RTE_DESCENT = 4, PSEUDO_RTE_DECEL = 6 };

// The climb profile and its passes.
int32_t ComputeClbProfile(FPLN* pPlan);
int32_t InsClbPseudoWpt(FPLN* pPlan, const char* szIdent, double dAlt);
void SnapPredAlts(FPLN* pPlan);
void CheckAltConstraint(EleFpln* pW);
void ComputeFpaFpln(FPLN* pPlan);
int32_t FuelPlanning(FPLN* pPlan);

// The descent profile and its pseudo waypoints.
void InsDecelWpt(FPLN* pPlan);
int32_t ComputeDesProfile(FPLN* pPlan, int32_t lStart);
double SteepenDesPath(FPLN* pPlan, int32_t lFirst, int32_t lLast, double dAngle);
int32_t InsPeakTcTd(FPLN* pPlan, int32_t lIndex, double dSlope);
int32_t InsDesPseudoWpt(FPLN* pPlan, const char* szIdent, double dAlt);
void MarkCrzLegs(FPLN* pPlan, int32_t lTc, int32_t lTd);

// The later pieces of the chain (steps, speeds and times, fuel, winds, time
// constraints, side tables).
void InsStepPseudoWpts(FPLN* pPlan);
void ApplyWinds(FPLN* pPlan);
void ComputeDistToRta(FPLN* pPlan);
void MarkMachSegLegs(FPLN* pPlan);
void ComputeSpdTimePreds(FPLN* pPlan);
void ComputeFuelPreds(FPLN* pPlan);
void InsTimeMarker(FPLN* pPlan, int32_t k);
void ComputeDriftDown();
void ComputeOptFl();
// The optimum flight level for a distance (NM), a weight (t) and a Mach,
// 70..410, by aircraft type.
int32_t OptFlFormula(double dDist, double dWeight, double dMach);
void RefreshClosestApts();
void ComputeEtp();
void ComputeClosestAptPreds();
void ComputeFixInfoXings();

namespace planner {

// Who a chain predicts; the role table in predictions.cpp holds how they differ.
enum ChainRole : int32_t {
  kRolePrimary,         // step 0
  kRoleSecCopied,       // step 3, a copy of the active plan
  kRoleSecIndependent,  // step 3, a whole flight from its FROM
  kRoleFuelPlanning,    // INIT B fuel planning
  kRoleEvaluation,      // a working copy (optimum step evaluation)
  kRoleCount
};
void RunPredChain(FPLN* pPlan, ChainRole role);

// 1 when the element is a pseudo waypoint with that ident.
bool IsPseudoNamed(const EleFpln* e, const char* szIdent);
inline constexpr double kLimMargin = planner_traits::kDesLimAboveFt;  // ft
// An altitude brought to the nearest 10 ft, halves away from zero.
double SnapAlt10(double dAlt);
// Fills the pseudo waypoint just inserted at index r, placed dDist NM along
// the previous element's leg at altitude dAlt.
void FillPseudoWpt(FPLN& p, int32_t r, const char* szIdent, double dDist, double dAlt,
                   int32_t lTypeRte, int32_t lProfKind);
// A leg of dLeg NM ending in a turn of dTurnDeg degrees (0..180) on a turn
// radius of dRadius NM, as the descent path flies it; a leg shorter than
// its turn keeps its length.
double DesLegDist(double dLeg, double dTurnDeg, double dRadius, bool bFlyOver);
// The speeds of a plan's PERF pages the speed predictions fly (kt CAS,
// Mach; a flag says whether the pilot selected a speed).
struct PlanSpeeds {
  double dV2 = 0.0;  // 0: not set
  double dAccAlt = 0.0;
  double dClbCas = 0.0, dClbMach = 0.0;
  bool bClbSel = false;
  double dClbSel = 0.0;
  double dCrzCas = 0.0, dCrzMach = 0.0;
  bool bCrzSelCas = false, bCrzSelMach = false;
  double dCrzSelCas = 0.0, dCrzSelMach = 0.0;
  double dDesCas = 0.0, dDesMach = 0.0;
  bool bDesSelCas = false, bDesSelMach = false;
  double dDesSelCas = 0.0, dDesSelMach = 0.0;
  bool bVapp = false;
  double dVapp = 0.0, dVls = 0.0;
  double dGreenDot = 0.0;  // of the approach
};
PlanSpeeds SpeedsOf(const FPLN& p);
// The minutes a leg of dDist NM takes at the mean of the ground speeds at its
// two ends (dGsTo alone when dGsFrom is not positive).
double LegMinutes(double dDist, double dGsFrom, double dGsTo);
// The minutes of one lap of a hold element with no leg value of its own (a
// hold of the HOLD page, its time word 0): its two legs of dLegDist at its ground speed and
// two half turns at the standard rate; 0 without a length or a speed.
double HoldLapMinutes(const EleFpln& h);
// Fills a plan's computed speeds from the aircraft model: the take-off and
// approach F, S and green dot, the approach VLS in the landing configuration,
// VAPP while the pilot has entered none, and the managed (economy) climb,
// cruise and descent speeds and Machs, by the plan's weights, cost index and
// cruise level. Only computed values are written (an entered VAPP and the
// selected speeds stay);
// nothing while the plan has no zero-fuel weight and block or the model no
// speed service.
void FillModelSpeeds(FPLN& p);
// The altitude a point of the active plan is predicted to be flown at: the
// descent path's, but in the descent and the approach no higher than the
// aircraft, which flies under the path until it comes down to it (the path
// itself stays the guidance's reference); a climb leg's, or any while the
// aircraft climbs, as the path has it.
double FlownAlt(const FPLN& p, const EleFpln& e);
// TAS along the course plus the wind vector (from lWindDir at lWindSpd):
// the ground speed without a wind-correction angle.
double GroundSpeed(double dTas, double dCourse, int32_t lWindDir, int32_t lWindSpd);
// The burn rate of the fuel planning, t per minute, by aircraft type.
double PlanningBurnRate(int32_t lAircraftType);

}  // namespace planner
