// The A320 edition's own routines of PLANNER: the step climb and step
// descent of a plan, the leg wind passes, DIR TO and the airway entry, and
// what the A320 data-field handlers share. Compiled into the A320 edition
// only; the service slots (InsertStep, CheckStep, DirToWpt) and the field
// handlers are declared in planner/handlers.h.
//
//   rec.lRevWpt = 3;  Values.StepPredStepAlt = 35000;  InsertStep(1, &rec.PrimaryFPLN);
//   InsStepsInProfile(&rec.PrimaryFPLN);   // after the profile is built
//   MajLegWinds(&rec.PrimaryFPLN);         // the leg winds of the plan
#pragma once
#ifdef FMGS_EDITION_A320
#include <cstdint>

#include "records/planner.h"

namespace planner {

// The A320 handlers' module variables (reset at Init 1001); the HISTORY WIND
// line that holds CRZ FL is the record's Fields.Words.lHistCurLine.
struct A320State {
  int32_t lCrzWindFromHist = 0;       // 1 while the cruise wind is FUEL PRED 5R's (from HISTORY WIND)
  int32_t lDesCurLine[2] = {-1, -1};  // PERF DES FORECAST line between check and store, per plan
};

// A plan's A320 wind lines, climb and cruise winds and step block as a
// reset leaves them: HISTORY WIND at FL 50, 150 and 250 with no wind, no
// forecast, no step.
inline void ResetA320Plan(FPLN& p) {
  const int32_t kStartFl[5] = {50, 150, 250, -1, -1};
  for (int32_t i = 0; i < 5; ++i) {
    p.lHistWind[i][0] = p.lHistWind[i][1] = 0;
    p.lHistWind[i][2] = kStartFl[i];
  }
  p.lHistWindWord = 0;
  for (auto& l : p.lDesForecast) l[0] = l[1] = l[2] = 0;
  p.lClbWindEntered = 0;
  p.dClbWindDir = p.dClbWindSpd = 0.0;
  p.lCrzWindEntered = 0;
  p.dCrzWindDir = p.dCrzWindSpd = 0.0;
  p.lDesForecastOn = 0;
  p.lStepClbFlag = p.lStepClbWord = 0;
  p.dStepClb[0] = p.dStepClb[1] = 0.0;
  p.lStepDesFlag = p.lStepDesWord = 0;
  p.dStepDes[0] = p.dStepDes[1] = 0.0;
  p.lStepClbPending = p.lStepDesPending = 0;
  p.lStepDefinedAlt = 0;
  p.lStepWindWord = 0;
}

// The HISTORY WIND lines and the A320 handlers' variables at start; the
// lines alone (FL 50, 150, 250, two free lines, no wind, no current line)
// when the primary plan is reset.
void InitHistWind320(SPlanner& rec);
void ResetHistWindLines(SPlanner& rec);

namespace a320 {

// Elements in use (lNbL within the list) and element i, null outside.
inline int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > planner_traits::kListSlots ? planner_traits::kListSlots : p.lNbL;
}
inline EleFpln* At(const FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

// Ident field tests ("(T/C)", "(T/D)").
bool IdentIs(const EleFpln& e, const char* s);

// A direction wrapped into 0..359 (360 and any multiple give 0).
int32_t Wrap360(int32_t lDeg);
int32_t Wrap360(double dDeg);

// COMPUTE's direction between two winds (fraction 0..1); linear when COMPUTE
// is absent.
double WindDirBetween(double d1, double d2, double f);

// 0 primary, 1 secondary, -1 another plan.
int32_t PlanNumber(const FPLN* pPlan);

}  // namespace a320
}  // namespace planner

// Step climbs and descents: the step of leg n removed (message 43); the
// pending steps placed into a built profile; the level ceiling (flight
// level, 70 .. PROG maximum - 5); the distance (NM) from the start of cruise
// to leg n with the start time (seconds) in *pdStart; the descent gradient
// (ft per NM, negative); a step point into the vertical prediction table
// (1 while there is room for another).
void DelStep(FPLN* pPlan, int32_t n);
void InsStepsInProfile(FPLN* pPlan);
int32_t ComputeMaxLevel(double a, double b, double c, double d);
double ComputeStepTime(FPLN* pPlan, int32_t n, double* pdStart);
double GetDesGradient();
int32_t SaveStepClbPoint();
int32_t SaveStepDesPoint();

// The leg winds of a plan, by flight phase, from the pilot's wind entries.
void MajLegWinds(FPLN* pPlan);

// DIR TO: elements 1 .. n-1 of the primary plan removed with their steps.
void DirToClearSteps(int32_t n);
// The fixes of an airway from element a's fix to the exit, inserted after
// element a; the index of the last element inserted (a when none).
int32_t InsAirwayLegs320(const char* szAirway, const char* szExit, FPLN* pPlan, int32_t a,
                         const BddAirwayLeg* pLegs, int32_t lCount);

// HISTORY WIND after a CRZ FL, company-route or destination change; the
// wind of HISTORY WIND line c from its entered neighbours (1 found, 0 none).
void MajHistWind();
int32_t FindEnteredWindLevels(int32_t c, int32_t* plDir, int32_t* plSpd);
#endif
