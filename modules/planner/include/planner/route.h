// Plan legs built from names: a company route decoded into the main or the
// alternate route of a plan (DecodeRteFpln, a service of the record), and
// the fixes of an airway between two of its fixes (the AIRWAYS page and the
// decoder share them).
//
//   DecodeRteFpln(&plan, 1, legs, n);        // after InitFplnFromTo
//   int32_t last = InsAirwayLegs("XA1", "XWA02", &plan, i, awy, nAwy);
#pragma once
#include <cstdint>
#include <memory>

#include "records/database_types.h"
#include "records/planner.h"
#include "planner/procedures.h"

namespace planner {

// Results of InsNamedWpt and InsAirwayLegs besides an index.
inline constexpr int32_t kNamedNotFound = 0;   // the name is not in the database: nothing left
inline constexpr int32_t kNamedInserted = 1;
inline constexpr int32_t kRoutePlanFull = -1;  // a creation was refused (news 1037 sent)

// The arrival inserters the decoder calls, replaceable in tests that watch
// the order of the calls; by default those of procedures.h.
struct ArrivalInserters {
  int32_t (*InsApprFpln)(FPLN*, int32_t, const BddProcLeg*, int32_t) = planner::InsApprFpln;
  int32_t (*InsStarLegs)(FPLN*, int32_t, int32_t, const BddProcLeg*) = planner::InsStarLegs;
  void (*InsViaLegs)(FPLN*, int32_t, int32_t, const BddProcLeg*) = planner::InsViaLegs;
  int32_t (*InsStarTransLegs)(FPLN*, int32_t, const BddProcLeg*) = planner::InsStarTransLegs;
};

// A named airport ('A'), fix ('E', 'P') or navaid (any other kind) at index
// i, its route part from the element before. kNamedInserted; kNamedNotFound
// when the database has no such name (news 3004, 3001 or 3005; the plan
// keeps nothing for it); kRoutePlanFull when the plan has no room.
int32_t InsNamedWpt(FPLN* pPlan, int32_t i, const char* szIdent, const char* szIcao, char cKind);

// The fixes of an airway from the fix of element i (the airway's first fix
// when element i is not on it) to the exit fix (the airway's last fix when
// the exit is not on it), inserted after element i with the airway as leg
// name. The index of the last element inserted (i when none), or
// kRoutePlanFull.
int32_t InsAirwayLegs(const char* szAirway, const char* szExit, FPLN* pPlan, int32_t i,
                      const BddAirwayLeg* pLegs, int32_t lNb);

// An airway's legs as DATABASE gives them, with one slot more for a pending
// crossing. n 0 when the airway is not in the database or cannot be read;
// lResult 0, 5 (not in the database) or 1020 (no memory for the list).
struct AirwayLegs {
  std::unique_ptr<BddAirwayLeg[]> a;
  int32_t n = 0;
  int32_t lResult = 0;
};
AirwayLegs FetchAirwayLegs(const char* szAirway);
// The pending crossing joins the legs at its index, keeping the position of
// the leg it displaces (an index outside the list adds nothing); it is a
// computed point: no navaid class, its own variation.
void AddAirwayXing(AirwayLegs& l, int32_t at, const char* szIdent, const char* szIcao);

// 1 when a leg of the list has the fix ident, else 0.
int32_t FindIdentInList(const char* szIdent, const BddAirwayLeg* pLegs, int32_t lNb);

// The first crossing of airway a with airway b, segment by segment of a
// (legs k-1 to k) and within it of b (legs i-1 to i): false when none.
bool FindAirwayXing(const BddAirwayLeg* a, int32_t n, const BddAirwayLeg* b, int32_t m, int32_t* plK,
                    int32_t* plI, double* pdLat, double* pdLong);

// The AIRWAYS page's insertion index in the temporary plan (created at the
// first insertion from lRevWpt). When the current TO line's fix stands in
// the temporary plan after it, the elements up to it go and *plDisc becomes
// 0 (the route joins there); otherwise *plDisc is left as it is.
int32_t AirwaysTmpyIndex(int32_t* plDisc);

// lType of a plan element made from a DATABASE class (2 for a class the
// table does not name, with a debug line when no navaid class means it).
int32_t NavaidElementType(int32_t lClass);

}  // namespace planner
