// VERT REV (page 76) and SEC VERT REV (90), one set of routines with the
// plan as a parameter, and the constraint entries of the F-PLN pages: the
// procedures that hand a speed / altitude constraint to PLANNER and ask CLB
// or DES when PLANNER cannot tell, and the altitude text of the page.
#pragma once
#include <cstddef>
#include <cstdint>

#include "mcdu/catalog.h"
#include "mcdu/core.h"

namespace mcdu {

// Altitude text: "FL%03d" above a transition altitude above 0, else feet
// rounded to a multiple of 10 (half away from zero).
void DispVerRevAlt(int32_t lAltFt, int32_t lTransAltFt, char* szText, size_t n);

// Where a constraint entry of a plan's F-PLN page leads: the plan PLANNER's
// InsCrtFPLN works on is the one the side shows (lCurFpln), the CLB / DES
// page that asks the question and the F-PLN refresh of that plan.
struct CstrPlan {
  int32_t lClbDesPage;
  PageFn Refresh;
};
// Procedure value 0 after the speed part, 1 after the altitude part: -1
// (stay, F-PLN refreshed) or the CLB / DES page.
int32_t FplnCstrOn(McduState& s, SPlanner& pl, const CstrPlan& plan, int32_t v);

}  // namespace mcdu

namespace mcdu {

// Static line, fields, keys and procedures of VERT REV.
void FillVerRev(const Catalog& cat);
#ifdef FMGS_EDITION_A320
// SEC VERT REV's fields and procedures (the A330/A340 page is a twin of the
// catalogue's own).
void FillSecVerRev320(const Catalog& cat);
#endif

}  // namespace mcdu
