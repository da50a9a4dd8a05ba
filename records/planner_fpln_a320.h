// FPLN, A320 layout: one flight plan (primary, secondary or temporary), the
// A320 form of the plan record: 100 pointer slots of L (at most 99 elements),
// the four procedure runways of the A320 BddRunway, the plan members the
// shared flight-plan code reads, then the A320 members of the HISTORY WIND
// and PERF DES FORECAST lines, the climb and cruise winds and the step block.
// Units: weights and fuel in tonnes, altitudes in ft, speeds in kt, times in
// minutes of the day, distances in NM, positions in minutes of arc.
#pragma once
#include <cstdint>

#include "records/database_types.h"
#include "records/planner_common.h"
#include "records/planner_element_a320.h"
#include "records/planner_traits.h"

struct FPLN {
#include "records/planner_fpln_members.h"  // the members both editions share

  // A320: the HISTORY WIND lines ({direction, speed, flight level}) and the
  // word after them, the PERF DES FORECAST lines ({direction, speed,
  // altitude}), the climb and cruise winds
  int32_t lHistWind[5][3];
  int32_t lHistWindWord;
  int32_t lDesForecast[4][3];
  int32_t lClbWindEntered;   // 1 when climb winds were entered
  double dClbWindDir, dClbWindSpd;
  int32_t lCrzWindEntered;
  // the step block: the step-descent group (flag, word, two doubles), the
  // pending step climb and step descent, the step altitude of the defined step
  int32_t lStepDesFlag;
  int32_t lStepDesWord;
  double dStepDes[2];
  int32_t lStepClbPending;
  int32_t lStepDesPending;
  int32_t lStepDefinedAlt;   // ft
  // the cruise wind (degrees, kt) of the cruise-wind flag lCrzWindEntered;
  // 1 while the PERF DES FORECAST lines are in use; the step-climb group
  // (flag, the STEP PRED wind-speed field's lEntered, wind direction and
  // speed); 1 when a STEP PRED step entry also refreshes its wind fields
  double dCrzWindDir, dCrzWindSpd;
  int32_t lDesForecastOn;
  int32_t lStepClbFlag;
  int32_t lStepClbWord;
  double dStepClb[2];
  int32_t lStepWindWord;
};

static_assert(sizeof(BddRunway) == 72);
