// The winds of a plan: the climb and descent tables, the cruise levels each
// cruise waypoint carries and how an entered level spreads to the later
// ones, and the single wind (lWindDir / lWindSpd) each element gets before
// every prediction run.
//
//   ApplyWinds(&plan);                       // the prediction chain, every role
//   PropagateCrzWind(35000, 1, &plan);       // after a CRUISE WIND entry at lRevWpt
//   if (DeleteCrzWind(35000, 1, &plan)) ...  // CLR: non-zero, the caller empties it
#pragma once
#include <cstdint>

#include "planner/core.h"

// The four steps of ApplyWinds (predictions.h declares it): the climb
// table, the cruise levels and the descent table, by flight phase.
void ApplyClbWinds(FPLN* pPlan);
void ApplyCrzWinds(FPLN* pPlan);
void ApplyDesWinds(FPLN* pPlan);

// A cruise level of the element at lRevWpt changed (altitude lAlt, level
// index 0..3): the later cruise waypoints follow as lCrzPropMode and
// lCrzSpdEntered say.
void PropagateCrzWind(int32_t lAlt, int32_t lLevel, FPLN* pPlan);
// CLR of an entered level: 0 when an earlier waypoint refilled it, else
// non-zero (1) and the caller empties the level.
int32_t DeleteCrzWind(int32_t lAlt, int32_t lLevel, FPLN* pPlan);

namespace planner {

// Cruise level states.
enum CrzLevelState : int32_t {
  LVL_PENDING = -1,     // an altitude entry is under way
  LVL_NONE = 0,
  LVL_PROPAGATED = 1,   // copied from an earlier waypoint
  LVL_ENTERED = 2       // entered at this waypoint
};

// The descent line holding the alternate's wind, or -1: a value that names
// no line of the table (a restored file may hold any) counts as none.
int32_t AltnWindLine(const FPLN& p);

// ENABLE ALTN: the climb table rebuilt for the flight to the alternate from
// the PERF APPR wind and the alternate's descent line. 1 when rebuilt, 0
// (the table untouched) when the plan has no alternate wind line.
int32_t SetAltnClbWinds(FPLN* pPlan);

}  // namespace planner
