// The wind-page handlers shared by every line of CLIMB WIND, DESCENT WIND
// and CRUISE WIND (and their SEC twins): each line's handler passes its line
// (0-based) and the table kind.
//
//   OnWindDir(FIELD_OP_CHECK, &dir, 2, planner::kWindClb);   // line 3 of CLIMB WIND
//   OnSecWindAlt(FIELD_OP_CHECK, &alt, 0, planner::kWindDes);
#pragma once
#include <cstdint>

namespace planner {

// Table kinds of the shared handlers.
enum WindKind : int32_t { kWindClb = 0, kWindDes = 1, kWindCrz = 2 };

}  // namespace planner

int32_t OnWindDir(int32_t lOp, void* pValue, int32_t lLine, int32_t lKind);
int32_t OnWindSpd(int32_t lOp, void* pValue, int32_t lKind);
int32_t OnWindAlt(int32_t lOp, void* pValue, int32_t lLine, int32_t lKind);
int32_t OnSecWindDir(int32_t lOp, void* pValue, int32_t lLine, int32_t lKind);
int32_t OnSecWindSpd(int32_t lOp, void* pValue, int32_t lKind);
int32_t OnSecWindAlt(int32_t lOp, void* pValue, int32_t lLine, int32_t lKind);
