// The NAV B/UP pages (129 to 133): B/UP F-PLN, B/UP PROG, the two B/UP DIR
// TO pages and B/UP IRS, over this MCDU side's back-up plan of PLANNER and
// its DATABASE waypoint entry. The catalogue builds them in code.
//
//   {PAGE_BUP_FPLN, kCode, 20, InitBupFpln1, ..., FillBup<PAGE_BUP_FPLN>}
//   BupListLine(5, 6, 0)  // 0: the sixth line wraps to the first element
#pragma once
#include <cstdint>

#include "mcdu/catalog.h"

namespace mcdu {

// Static lines, fields, keys and procedures of B/UP page lPage.
void FillBupPage(int32_t lPage, const Catalog& cat);
template <int32_t kPage>
void FillBup(const Catalog& cat) {
  FillBupPage(kPage, cat);
}

// The element shown on list row k (0..4) from lFirstLine in a plan of
// lCount elements: with five or more the index wraps once past the end;
// with fewer the list stops at the last one (-1).
int32_t BupListLine(int32_t lCount, int32_t lFirstLine, int32_t k);

// A course less a variation, brought into 0..360.
double BupMagnetic(double dTrue, double dMagVar);

}  // namespace mcdu
