// The secondary flight plan's own pages: SEC INDEX (its menu: copy, delete,
// activate, INIT and PERF) and the SEC F-PLN pages, which run the F-PLN
// pages' routines on the secondary plan with their own rows.
//
//   LskSecIndex(0);          // 1L: copy the active plan, SEC F-PLN A
//   CanReviseSecFpln(0);     // 0 while its predictions are being made
#pragma once
#include <cstdint>

namespace mcdu {

// SEC INDEX's prompt fields (McduPromptField), coloured by the state of the
// secondary plan.
inline constexpr int32_t kSecIndexDelete = 0, kSecIndexActivate = 1, kSecIndexInit = 2, kSecIndexPerf = 3;

// 1 when the secondary plan may be revised; 0 after "PAGE UPDATE IN
// PROCESS" while its predictions are awaited (never for a copy of the
// active plan that is no longer linked to it).
int32_t CanReviseSecFpln(int32_t lSkipDirTo);

// SEC INDEX's prompt fields bound to the page (both catalogues).
struct Catalog;
void FillSecIndexFields(const Catalog& cat);

}  // namespace mcdu
