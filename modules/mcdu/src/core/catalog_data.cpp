// The DATA pages: index, stored and new waypoints, navaids and runways, duplicate names: builder DefDataPages.
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "pages/data.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// One row a page, in build order: page; kFile (static text from its page
// file) or kCode; field count; enter, leave, LSK, CLR and entry-check
// handlers; the routine that sets its static lines, fields, keys and
// procedures.
constexpr CatalogPage kDefDataPages[] = {
    {PAGE_DATA_INDEX_1, kCode, 2, InitDataIndex1, nullptr, LskDataIndex1, nullptr, nullptr, FillData<PAGE_DATA_INDEX_1>},
    {PAGE_DATA_INDEX, kCode, 0, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_DATA_INDEX>},
    {PAGE_WAYPOINT, kFile, 1, InitWptIdent, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_WAYPOINT>},
    {PAGE_WAYPOINT_LL, kFile, 3, InitWptDisp, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_WAYPOINT_LL>},
    {PAGE_WAYPOINT_PBD, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_WAYPOINT_PBD>},
    {PAGE_WAYPOINT_PBX, kFile, 7, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_WAYPOINT_PBX>},
    {PAGE_WAYPOINT_PD, kFile, 5, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_WAYPOINT_PD>},
    {PAGE_NEW_WAYPOINT, kFile, 10, InitNewWpt, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_WAYPOINT>},
    {PAGE_NEW_WAYPOINT_LL, kFile, 3, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_WAYPOINT_LL>},
    {PAGE_NEW_WAYPOINT_PBD, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_WAYPOINT_PBD>},
    {PAGE_NEW_WAYPOINT_PBX, kFile, 7, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_WAYPOINT_PBX>},
    {PAGE_STORED_WAYPOINT, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_WAYPOINT>},
    {PAGE_STORED_WAYPOINT_PBD, kFile, 11, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_WAYPOINT_PBD>},
    {PAGE_STORED_WAYPOINT_PBX, kFile, 12, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_WAYPOINT_PBX>},
    {PAGE_STORED_WAYPOINT_PD, kFile, 10, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_WAYPOINT_PD>},
    {PAGE_NAVAID, kFile, 1, InitNavaidIdent, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NAVAID>},
    {PAGE_NAVAID_ILS, kFile, 10, InitNavaidDisp, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NAVAID_ILS>},
    {PAGE_NAVAID_LOC, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NAVAID_LOC>},
    {PAGE_NAVAID_VOR, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NAVAID_VOR>},
    {PAGE_NAVAID_VORDME, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NAVAID_VORDME>},
    {PAGE_NAVAID_DME, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NAVAID_DME>},
    {PAGE_NAVAID_NDB, kFile, 5, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NAVAID_NDB>},
    {PAGE_NAVAID_ILSDME, kFile, 12, InitNavaidDisp, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NAVAID_ILSDME>},
    {PAGE_NEW_NAVAID, kFile, 4, InitPilotNavaid, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID>},
    {PAGE_NEW_NAVAID_ILS, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_ILS>},
    {PAGE_NEW_NAVAID_LOC, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_LOC>},
    {PAGE_NEW_NAVAID_VOR, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_VOR>},
    {PAGE_NEW_NAVAID_VORDME, kFile, 10, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_VORDME>},
    {PAGE_NEW_NAVAID_DME, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_DME>},
    {PAGE_NEW_NAVAID_NDB, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_NDB>},
    {PAGE_NEW_NAVAID_CLASS2, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_CLASS2>},
    {PAGE_NEW_NAVAID_CLASS3, kFile, 10, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_CLASS3>},
    {PAGE_NEW_NAVAID_CLASS12, kFile, 7, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_CLASS12>},
    {PAGE_NEW_NAVAID_CLASS13, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_CLASS13>},
    {PAGE_NEW_NAVAID_CLASS4, kFile, 8, InitPilotNavaidNoIdent, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_CLASS4>},
    {PAGE_NEW_NAVAID_CLASS4_STORE, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_CLASS4_STORE>},
    {PAGE_NEW_NAVAID_CLASS14, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_NAVAID_CLASS14>},
    {PAGE_STORED_NAVAID, kFile, 14, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_NAVAID>},
    {PAGE_STORED_NAVAID_LOC, kFile, 13, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_NAVAID_LOC>},
    {PAGE_STORED_NAVAID_VOR, kFile, 13, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_NAVAID_VOR>},
    {PAGE_STORED_NAVAID_VORDME, kFile, 14, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_NAVAID_VORDME>},
    {PAGE_STORED_NAVAID_DME, kFile, 13, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_NAVAID_DME>},
    {PAGE_STORED_NAVAID_NDB, kFile, 10, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_NAVAID_NDB>},
    {PAGE_RUNWAY, kFile, 1, InitRwyIdent, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_RUNWAY>},
    {PAGE_RUNWAY_ILS, kFile, 7, InitRwyDisp, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_RUNWAY_ILS>},
    {PAGE_RUNWAY_PLAIN, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_RUNWAY_PLAIN>},
    {PAGE_NEW_RUNWAY, kFile, 6, InitNewRwy, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_RUNWAY>},
    {PAGE_NEW_RUNWAY_ILS, kFile, 7, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_RUNWAY_ILS>},
    {PAGE_NEW_RUNWAY_STORE, kFile, 8, InitNewRwyStore, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_RUNWAY_STORE>},
    {PAGE_STORED_RUNWAY, kFile, 12, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_RUNWAY>},
    {PAGE_STORED_RUNWAY_PLAIN, kFile, 11, nullptr, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_RUNWAY_PLAIN>},
    {PAGE_DUPLICATE_NAME, kFile, 21, InitDupNames, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_DUPLICATE_NAME>},
    {PAGE_DUPLICATE_NAME_NAVAID, kCode, 26, InitDupNames, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_DUPLICATE_NAME_NAVAID>},
};

}  // namespace

// Gives access to the DATA rows without building anything; the array itself has internal linkage
// and cannot be named from another source file. The result holds a pointer and a count, not a copy
// of the rows, and the pointer stays good because the array lives for the whole program. The count
// comes from the array type, 53 as the table stands, and follows the table when a row is added. It
// must be taken from the array itself, since std::size does not accept a plain pointer such as the
// one returned here.
CatalogTable DefDataPagesTable() { return {kDefDataPages, std::size(kDefDataPages)}; }

// Builds the DATA pages from a catalogue the caller already holds, and returns what BuildPages
// returns. Many rows have a null enter handler: PAGE_WAYPOINT_LL has InitWptDisp, for example,
// while PAGE_WAYPOINT_PBD, PAGE_WAYPOINT_PBX and PAGE_WAYPOINT_PD have none. A null there is a
// normal value in this table, so code that walks the rows has to allow for it. The same holds for
// the LSK column, which only PAGE_DATA_INDEX_1 fills, and for the leave, CLR and entry-check
// columns, which are null throughout.
int32_t DefDataPages(const Catalog& cat) {
  // The table is a small value made afresh on each call, so the local copy costs little and keeps
  // pointer and count together. Both must come from the same table: a count larger than the array
  // would send the walk past its last row.
  const CatalogTable t = DefDataPagesTable();
  // The rows go over in array order, so moving a row changes the build order. The field count in a
  // row is written by hand and nothing in this table ties it to the fill routine beside it. It
  // ranges from 0 for PAGE_DATA_INDEX to 26 for PAGE_DUPLICATE_NAME_NAVAID, so a row with no
  // fields is valid input too.
  return BuildPages(t.rows, t.n, cat);
}

// Shorthand for callers without a catalogue at hand: it reads one from the current State() and
// passes it on. The call inside has one argument, so it picks the overload above and does not
// recurse. If ReadCatalog returns by value, the temporary lives until the full expression ends,
// which covers the whole build. The catalogue is read again on each call, so a caller that builds
// several groups of pages from one catalogue can read it once and use the overload that takes it.
int32_t DefDataPages() { return DefDataPages(ReadCatalog(State())); }

}  // namespace mcdu
