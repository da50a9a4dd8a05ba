// The listing generator: writes an ASCII navigation listing (the print file
// the converter reads) from a navigation database of rows, in the page frame
// of the print (banner, title, headings, data lines, cumulative RECORD COUNT),
// with a HEADER REPORT page carrying the cycle and the serial number.
//
//   navlisting::Generated g = navlisting::Generate(7, 2000);   // region + rows
//   std::string text = navlisting::WriteListing(g.db, {});     // the listing
//   navlisting::Generated u = navlisting::MakeUpdate(g.db, 8, 100);
//
// Every region and ident is invented. The rows are those a conversion for
// target 1 gives back (WAYPOINT with REGION), in conversion order; ILS
// RUNWAY IDENT is what the ILS completion writes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "navdb/navdb.h"

namespace navlisting {

// The cycle and serial of the HEADER REPORT page (DB.INI's two sections).
struct Header {
  std::string serial = "PXS 0002 TST";  // 12 characters
  std::string prevCycle = "0001", prevFrom = "01JAN", prevTo = "29JAN";
  std::string cycle = "0002", from = "29JAN", to = "26FEB";
};

struct Options {
  Header header;
  int procLayout = 0;     // 0 first column set, 1 second
  int coRouteLayout = 0;
  int pageLines = 50;     // data lines a page
  bool fuelPolicy = true;  // one FUEL POLICY line, code "01"
};

// One change of an update listing: the row and its flag ('B', 'C' or 'D').
struct FlaggedRow {
  int tpl;
  navdb::Row row;
  char flag;
};

// The listing of every row of `db` (creation: blank change flags).
std::string WriteListing(const navdb::NavDb& db, const Options& o = {});
// An update listing of flagged rows, each printed in its section.
std::string WriteUpdateListing(const std::vector<FlaggedRow>& rows, const Options& o = {});

struct Generated {
  navdb::NavDb db;                 // the rows the conversion gives (after an update)
  std::vector<FlaggedRow> changes;  // MakeUpdate only
  std::string listing;
};

// Where the generated rows lie. kRegion: all in N40-N50 W002-E012, around
// the sample database's region (a 320 NM box holds about a quarter of them).
// kWorld: spread evenly by area over S60-N72 and every longitude (a 320 NM
// box holds about 0.3 % of them), the sample database's rows added after
// them, none of its airport or ILS idents given to a generated row, so that
// the sample's flight can be prepared and flown over it; PROC and COROUTE
// lines in the first layouts whatever the seed. kDense: as kWorld, but the
// generated rows evenly by area over N30-N70 W040-E090, around the sample's
// region (at 1 000 000 records a 320 NM box there holds about 2 600
// waypoints, as the busiest real regions do), but for terminal areas: one
// airport in 300 a busy one (the sample's origin and destination the first
// two) with 12 airports within 50 NM of it, and every tenth waypoint a
// terminal fix within 35 NM of one of them. Over the world and the dense
// region the navaids have only the classes a real database holds.
enum class Spread { kRegion, kWorld, kDense };

// A fictitious region of about `records` rows, deterministic from `seed`:
// airports with runways, ILS (some with a companion DME row) and their SIDs,
// STARs and approaches, VOR, NDB, waypoints (some idents in two areas),
// company routes, airways in flight order, holds, alternates and MORA cells;
// in the region every class letter of every position appears (some
// combinations no real database has, which the trainer refuses). PROC and COROUTE lines use
// the first or second layout by the seed.
Generated Generate(uint32_t seed, int32_t records, Spread spread = Spread::kRegion);

// An update of `base` by `changes` flagged lines (at most as many as
// `base` has rows of waypoints, NDB, airways and holds to remove): "D" removes a row, "C" then
// "B" moves one, "B" adds a new one. The result's rows are `base` after the
// conversion of that update.
Generated MakeUpdate(const navdb::NavDb& base, uint32_t seed, int32_t changes,
                     const Options& o = {});

// The options Generate chose for its seed (layouts) in a region.
Options OptionsForSeed(uint32_t seed);

}  // namespace navlisting
