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
// at the STAR's first point. 0, or kPlannerListError once an element could
// not be inserted (news 1037); the To form also leaves the index of the
// last STAR element in *plLast (-1 when none was built).
int32_t InsStarLegs(FPLN* pPlan, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs);
int32_t InsStarLegsTo(FPLN* pPlan, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs, int32_t* plLast);
// The approach (lNb -1: none, 0: the runway alone) put before the
// destination after the old arrival went; lFresh 1 on a new approach
// choice. Answers the index of the first element after the en-route part,
// where a STAR goes; -1 without a destination or once an element could not
// be inserted (news 1037).
int32_t InsApprFpln(FPLN* pPlan, int32_t lNb, const BddProcLeg* pLegs, int32_t lFresh);
// The VIA legs after the STAR element at lIndex (before the approach when
// the element is not a STAR one), merged into the approach's first fix.
void InsViaLegs(FPLN* pPlan, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs);
// The STAR transition before the STAR or VIA; answers the index of the last
// transition element, -1 when none was built.
int32_t InsStarTransLegs(FPLN* pPlan, int32_t lNb, const BddProcLeg* pLegs);
// 1 when a leg of the list serves the runway number text ("27L"), or the
// runway text in the transition form ("RW27L").
int32_t RwyInProcList(const char* szRwy, const BddProcLeg* pLegs, int32_t lNb);
int32_t RwyTextInProcList(const char* szRwyText, const BddProcLeg* pLegs, int32_t lNb);
// 1 when a leg's FIX is the name.
int32_t FixInProcList(const char* szName, const BddProcLeg* pLegs, int32_t lNb);
// The calling side's F-PLN page starts at the element before the first
// approach element (0 when there is none).
void ShowApprOnFpln(FPLN* pPlan);

// The route's origin (L[0] on the main route, the origin after it on the
// alternate route) and destination (the first, or on the alternate route
// the second); -1 when the route has none.
int32_t RouteOrigin(const FPLN& plan);
int32_t RouteDest(const FPLN& plan);
// The departure part removed and the airport itself on the origin (a SID
// chosen with no runway).
int32_t DepAirportOnOrigin(FPLN* pPlan);

// Frees both pages' lists and returns the pages to their start: texts
// empty, every line in dashes (a new start, the module's end).
void FreeProcLists(SPlanner& rec);

}  // namespace planner
