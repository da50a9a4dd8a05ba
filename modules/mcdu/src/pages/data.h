// The DATA pages: DATA INDEX, A/C STATUS, the waypoint, navaid and runway
// pages, DUPLICATE NAMES and the route pages. Their values are DATABASE's
// descriptors of this MCDU's side; the catalogue binds them through one
// table of rows, and the handlers choose pages, display kinds and the
// DATABASE commands.
//
//   {PAGE_WAYPOINT, kFile, 1, InitWptIdent, ..., FillData<PAGE_WAYPOINT>}
//   FillDataPage(PAGE_AIRCRAFT_STATUS, ReadCatalog(State()));
#pragma once
#include <cstdint>

#include "mcdu/catalog.h"

namespace mcdu {

// Static lines, fields, keys and procedures of DATA page lPage, with the
// variants by FMGS load and length unit. A page without a row: nothing.
void FillDataPage(int32_t lPage, const Catalog& cat);
template <int32_t kPage>
void FillData(const Catalog& cat) {
  FillDataPage(kPage, cat);
}

// The words the DATA pages keep in the state file (PageWords).
int32_t& DeleteConfirm(McduState& s);  // first DELETE ALL press seen on A/C STATUS
int32_t& LocFromRwy(McduState& s);     // a localizer is defined for a NEW RUNWAY
int32_t& RwyFromIls(McduState& s);     // a runway is defined for a NEW NAVAID ILS

// The slew arrows of a list of n entries in pages of k, from entry first
// (1-based): glyph 17 while entries stand before, glyph 16 while entries
// follow, blanks otherwise. Written into a 3-byte arrow text.
void DupListArrows(char* szArrow, int32_t lCount, int32_t lFirst);
// The route pages' line arrows: c lines, b the first line shown, k a page.
void RteLineArrows(char* szArrow, int32_t lLines, int32_t lFirstLine, int32_t lPerPage);

}  // namespace mcdu
