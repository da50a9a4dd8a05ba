// What each edition's lateral guidance step (guidance_a330.cpp,
// guidance_a320.cpp) shares of guidance.cpp: the active leg, the distances,
// the cross track, the turn anticipation, the lateral offset, the ILS
// receiver read, the command of the active lateral mode and the target.
#pragma once
#include <cstdint>

#include "records/planner_traits.h"
#include "steps.h"

namespace steerer::guide {
using namespace step;
namespace pt = planner_traits;
namespace tr = steerer_traits;

// The active leg of one cycle.
struct Leg {
  int32_t to = -1;      // the TO element
  int32_t target = -1;  // the TO element, past an intercept element
};
// The ILS receiver the guidance reads: the second one in approach below
// 700 ft radio altitude when it serves the approach, else the first.
struct IlsReceiver {
  int32_t lTuned;
  double dCrs;
  int32_t lRecv;
  double dDist;
};

double Wrap360(double a);
double Wrap180(double a);
const SCompute& Compute(Steerer& st);
const EleFpln* Elt(const FPLN& pl, int32_t i);
// The first element after index i that is no pseudo waypoint (the
// predictions' points are never flown to), null when none is.
const EleFpln* PointAfter(const FPLN& pl, int32_t i);
bool IsPpos(const EleFpln* e);
Leg FindLeg(const FPLN& pl);
void ClearLeg(SSteerer& r, Internal& in);
// Step 1: distance and bearing to the target (the FROM element's leg in preflight).
void ToPoint(Steerer& st, const Leg& l);
// Step 2.
double TurnAnticipation(Steerer& st, const Leg& l);
// Step 3.
void CrossTrack(Steerer& st, const Leg& l);
// Step 4: the lateral offset, ended where the path turns away from it.
void Offset(Steerer& st, const Leg& l);
IlsReceiver Ils(Steerer& st);
// Step 7: the command of the active lateral mode.
void LateralCommand(Steerer& st, const Leg& l);
// Steps 8 and 9: the target of the FCU selection, or the managed command.
void Target(Steerer& st);

}  // namespace steerer::guide
