// The procedure inserters: a departure runway, a SID, its transition and the
// engine-out SID put into a plan's route (lProcAltn of the record selects the
// main or the alternate route). Leg arrays come from DATABASE and stay the
// caller's.
#pragma once
#include <cstdint>

#include "records/database_types.h"
#include "records/planner.h"

namespace planner {

// The last SID or transition element a departure rebuild removed (the SID
// rejoins the en-route part on it without a discontinuity), and the first
// STAR element an approach rebuild removed. lType -1: none.
struct LastDepElt {
  int32_t lType = -1;
  EleFpln e{};
};

// Puts the route's chosen runway (ProcRwy) on the origin; lRwyOnly 0 also
// builds the runway's altitude point and the discontinuity after it.
// 0, or kPlannerListError once an element could not be inserted (the plan
// stays as far as built; news 1037).
int32_t InsDepRwyElt(FPLN* pPlan, int32_t lRwyOnly);
int32_t InsSidLegs(FPLN* pPlan, const BddProcLeg* pLegs, int32_t lNb);
int32_t InsSidTransLegs(FPLN* pPlan, const BddProcLeg* pLegs, int32_t lNb);
// The route's engine-out list rebuilt: the runway threshold, then the legs.
int32_t InsEosidLegs(FPLN* pPlan, const BddProcLeg* pLegs, int32_t lNb);
// The STAR legs before the element at lIndex, joined to the en-route part
// at the STAR's first point.
int32_t InsStarLegs(FPLN* pPlan, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs);
// The approach (lNb -1: none, 0: the runway alone) put before the
// destination; lFresh 1 on a new approach choice. Answers the index of the
// first element after the en-route part, where a STAR goes.
int32_t InsApprFpln(FPLN* pPlan, int32_t lNb, const BddProcLeg* pLegs, int32_t lFresh);
// The VIA legs after the STAR element at lIndex (before the approach when
// the element is not a STAR one).
void InsViaLegs(FPLN* pPlan, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs);
// The STAR transition before the STAR or VIA; answers the index of the last
// transition element.
int32_t InsStarTransLegs(FPLN* pPlan, int32_t lNb, const BddProcLeg* pLegs);
// 1 when a leg of the list serves the runway number text.
int32_t RwyInProcList(const char* szRwy, const BddProcLeg* pLegs, int32_t lNb);

}  // namespace planner
