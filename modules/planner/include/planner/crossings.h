// The geometric services of the predictions: LL XING crossings inserted into
// a plan, and the side tables of the primary plan (closest airports, the
// equi-time point, the FIX INFO crossings) that steps 1 and 2 of MajPreds fill.
//
//   ComputeLLXing(lRevWpt, &tmpy);   // 0, or 3009 when no crossing was built
//   RefreshClosestApts();  ComputeClosestAptPreds();  ComputeEtp();  ComputeFixInfoXings();
#pragma once
#include <cstdint>

#include "planner/core.h"

// Inserts one crossing waypoint at index of the plan: 0, or 1021 after the
// 1037 line when the list refused it.
int32_t InsLLXing(int32_t lIndex, const char* szName, double dLat, double dLong, FPLN* pPlan);
