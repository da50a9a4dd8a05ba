// STEP ALTS (109) and SEC STEP ALTS (110): one code path with the plan as a
// parameter (0 primary, 1 secondary).
#pragma once
#include <cstdint>

namespace mcdu {

int32_t StepAltsInit(int32_t lPlan, int32_t a);
int32_t StepAltsChk(int32_t lPlan, int32_t lSlot);
int32_t StepAltsInsert(int32_t lPlan);
int32_t StepAltsClr(int32_t lPlan, int32_t lSlot);
int32_t StepAltsMaj(int32_t lPlan);
// Keeps the records in the order of their waypoints along the plan after
// the entry at the plan's step line.
void DispStepAltsPred(int32_t lPlan);

}  // namespace mcdu
