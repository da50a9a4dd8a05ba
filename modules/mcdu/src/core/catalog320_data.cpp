// The A320 catalogue of the DATA pages: index, waypoints, navaids, runways, routes, duplicate names: builder DefDataPages320.
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// One row a page, in build order (see catalog320.cpp).
constexpr CatalogPage kDefDataPages320[] = {
    {PAGE_DATA_INDEX, kFile, 2, InitDataIndex1, nullptr, LskDataIndex1, nullptr, nullptr, FillPage320<PAGE_DATA_INDEX>},
    {PAGE_WAYPOINT, kFile, 1, InitWptIdent, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_WAYPOINT>},
    {PAGE_WAYPOINT_LL, kFile, 3, InitWptDisp, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_WAYPOINT_LL>},
    {PAGE_NEW_WAYPOINT, kFile, 10, InitNewWpt, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_WAYPOINT>},
    {PAGE_NEW_WAYPOINT_LL, kFile, 3, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_WAYPOINT_LL>},
    {PAGE_STORED_WAYPOINT, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_WAYPOINT>},
    {PAGE_STORED_WAYPOINT_PBD, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_WAYPOINT_PBD>},
    {PAGE_STORED_WAYPOINT_PBX, kFile, 10, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_WAYPOINT_PBX>},
    {PAGE_NEW_WAYPOINT_PBD, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_WAYPOINT_PBD>},
    {PAGE_NEW_WAYPOINT_PBX, kFile, 7, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_WAYPOINT_PBX>},
    {PAGE_NAVAID, kFile, 1, InitNavaidIdent, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NAVAID>},
    {PAGE_NAVAID_ILS, kFile, 10, InitNavaidDisp, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NAVAID_ILS>},
    {PAGE_NAVAID_LOC, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NAVAID_LOC>},
    {PAGE_NAVAID_VOR, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NAVAID_VOR>},
    {PAGE_NAVAID_VORDME, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NAVAID_VORDME>},
    {PAGE_NAVAID_DME, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NAVAID_DME>},
    {PAGE_NAVAID_NDB, kFile, 5, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NAVAID_NDB>},
    {PAGE_NEW_NAVAID, kFile, 4, InitPilotNavaid, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID>},
    {PAGE_NEW_NAVAID_ILS, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_ILS>},
    {PAGE_NEW_NAVAID_LOC, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_LOC>},
    {PAGE_NEW_NAVAID_VOR, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_VOR>},
    {PAGE_NEW_NAVAID_VORDME, kFile, 10, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_VORDME>},
    {PAGE_NEW_NAVAID_DME, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_DME>},
    {PAGE_NEW_NAVAID_NDB, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_NDB>},
    {PAGE_STORED_NAVAID, kFile, 12, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_NAVAID>},
    {PAGE_STORED_NAVAID_LOC, kFile, 11, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_NAVAID_LOC>},
    {PAGE_STORED_NAVAID_VOR, kFile, 11, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_NAVAID_VOR>},
    {PAGE_STORED_NAVAID_VORDME, kFile, 12, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_NAVAID_VORDME>},
    {PAGE_STORED_NAVAID_DME, kFile, 11, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_NAVAID_DME>},
    {PAGE_STORED_NAVAID_NDB, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_NAVAID_NDB>},
    {PAGE_RUNWAY, kFile, 1, InitRwyIdent, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_RUNWAY>},
    {PAGE_RUNWAY_ILS, kFile, 7, InitRwyDisp, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_RUNWAY_ILS>},
    {PAGE_NEW_RUNWAY, kFile, 6, InitNewRwy, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_RUNWAY>},
    {PAGE_NEW_RUNWAY_ILS, kFile, 7, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_RUNWAY_ILS>},
    {PAGE_STORED_RUNWAY, kFile, 10, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_RUNWAY>},
    {PAGE_NEW_NAVAID_CLASS2, kFile, 8, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_CLASS2>},
    {PAGE_NEW_NAVAID_CLASS3, kFile, 10, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_CLASS3>},
    {PAGE_NEW_NAVAID_CLASS12, kFile, 7, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_CLASS12>},
    {PAGE_NEW_NAVAID_CLASS13, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_CLASS13>},
    {PAGE_STORED_RUNWAY_PLAIN, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_RUNWAY_PLAIN>},
    {PAGE_RUNWAY_PLAIN, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_RUNWAY_PLAIN>},
    {PAGE_NEW_RUNWAY_STORE, kFile, 8, InitNewRwyStore, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_RUNWAY_STORE>},
    {PAGE_NEW_NAVAID_CLASS4, kFile, 8, InitPilotNavaidNoIdent, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_CLASS4>},
    {PAGE_NEW_NAVAID_CLASS4_STORE, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_CLASS4_STORE>},
    {PAGE_NEW_NAVAID_CLASS14, kFile, 9, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_NAVAID_CLASS14>},
    {PAGE_DUPLICATE_NAME, kFile, 21, InitDupNames, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_DUPLICATE_NAME>},
    {PAGE_DUPLICATE_NAME_NAVAID, kFile, 26, InitDupNames, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_DUPLICATE_NAME_NAVAID>},
    {PAGE_WAYPOINT_PBD, kFile, 6, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_WAYPOINT_PBD>},
    {PAGE_WAYPOINT_PBX, kFile, 7, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_WAYPOINT_PBX>},
};

}  // namespace

// The array lives in the unnamed namespace, so code outside this file reaches the rows through
// this function instead of by name. The rows are constants with static storage, so the table stays
// usable after the call returns, and nothing has to be freed. std::size takes the count from the
// array type at compile time: the 49 rows above give 49, and a fiftieth row would give 50 with no
// number to edit here. It needs the real array; were kDefDataPages320 turned into a plain pointer,
// this line would stop compiling.
CatalogTable DefDataPages320Table() { return {kDefDataPages320, std::size(kDefDataPages320)}; }

// Builds the DATA pages by handing the rows above, together with the caller's catalogue, to
// BuildPages; no page is named or treated specially here. A page is therefore added or changed in
// its row, not in this function. Each row names its page twice, once as the first field and once
// as the template argument of FillPage320, and the compiler doesn't compare the two. A copied row
// with only the first field changed still compiles, but pairs the new page number with the fill
// function of the old page, so change both together.
int32_t DefDataPages320(const Catalog& cat) {
  // Taking the table from DefDataPages320Table instead of naming the array again keeps the builder
  // and other users of that function on the same rows and the same count. The rows pointer and the
  // count belong together and should be passed on as a pair.
  const CatalogTable t = DefDataPages320Table();
  // Row order matters, because the table is written in build order: PAGE_DATA_INDEX is the first
  // row and PAGE_WAYPOINT_PBX the last. Sorting the rows by name or grouping them by kind would
  // change that order, which is why PAGE_WAYPOINT_PBD and PAGE_WAYPOINT_PBX stand at the end and
  // not beside PAGE_WAYPOINT. The int32_t from BuildPages goes back to the caller unchanged; it is
  // neither tested nor logged here, so a caller that cares about the outcome has to look at it.
  return BuildPages(t.rows, t.n, cat);
}

}  // namespace mcdu
