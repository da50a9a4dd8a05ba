// The procedure leg builder: one DATABASE procedure leg (an ARINC 424 path
// terminator) into the elements of a plan's list or of an engine-out list.
// The procedure inserters call it once per leg, in leg order:
//
//   int32_t i = index of the element before the procedure;
//   for each leg: ++i; r = BuildProcLegs(&leg, &p.lNbL, p.L, &i, 0, 1, 2, 0);
//     r == kProcLegNone: DelEleFpln at i, --i;  r == kProcLegFailed: stop.
#pragma once
#include <cstdint>

#include "records/database_types.h"
#include "records/planner.h"

namespace planner {

inline constexpr int32_t kProcLegBuilt = 1;   // *plIndex names the last element built
inline constexpr int32_t kProcLegNone = 0;    // nothing built: delete the element at *plIndex
// An element could not be inserted (list full, engine-out list at 30) or the
// arguments were refused: the list is as it was and nothing is to be
// deleted; news 1037 was sent.
inline constexpr int32_t kProcLegFailed = -1;

// The last fix a leg looked up, and whether an "INTCPT" element waits for
// the leg that closes it. Module state, never saved.
struct ProcFix {
  int32_t lType = 0;
  double dLat = 0.0, dLong = 0.0;
  double dMagVar = 0.0;
  double dTrueCrs = 0.0;  // the leg's CRS plus the fix's magnetic variation
};
struct ProcLegState {
  ProcFix fix;
  int32_t lIntcptPending = 0;
};

// lProcAltn: 0 main route, 1 alternate route; lClimb: 1 departure side and
// missed approach, -1 arrival side; lClose 0: an open intercept may be
// closed on this leg's end.
int32_t BuildProcLegs(const BddProcLeg* pLeg, int32_t* plNb, EleFpln** L, int32_t* plIndex,
                      int32_t lProcAltn, int32_t lClimb, int32_t lTypeRte, int32_t lClose);
// Element type of a DESC first character, and of a DATABASE navaid class.
int32_t Desc2Waypoint(char cDesc);
int32_t Navaid2Waypoint(int32_t lClass);
// The altitude and speed constraints of a leg on an element; lApply 0 sets
// the speed only; lClimb 1 on the departure side.
void SetProcLegCstr(EleFpln* e, const BddProcLeg* pLeg, int32_t lApply, int32_t lClimb);
// The estimated-altitude ceiling of a plan: CRZ FL x 100, or the edition's
// ceiling without one.
double ProcCeiling(const FPLN& p);

}  // namespace planner
