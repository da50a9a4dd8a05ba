// Drillscan's element checks: each looks one named element up in the
// navigation database open in the table library and appends an OK or NOT
// FOUND row to the plan text.
#pragma once
#include <cstdint>
#include <string>

#include "drillscan/core.h"

namespace radnavstate {
struct RadioNavImage;
}

namespace drillscan {

// Makes `folder` current, opens its FMGS.grd and goes back to the previous
// current folder whatever the outcome. The relations of the navigation
// schema are deleted first, so that none of a previous database stays
// behind, and what a conversion killed while putting its files in place
// left in the folder is finished (px::FileSet::Recover). Answers 0, 1 when
// the database cannot be opened, 2 when it was left half updated and
// cannot be finished (kHalfUpdatedText says so), or 3 when another program
// is updating it (kInUseText).
int32_t OpenNavDatabase(const std::string& folder);
inline constexpr const char* kHalfUpdatedText =
    "The database was left half updated by an interrupted conversion, which cannot be "
    "finished: convert the listing into it again";
inline constexpr const char* kInUseText =
    "The database is in use by another program updating it: wait for it to end, then open it again";

class ElementChecker {
 public:
  explicit ElementChecker(const CheckerOptions& options) : options_(options) {}

  // Each answers 0 when found or skipped, 1 when not found (and counts it).
  int32_t CheckWaypoint(const std::string& ident, const std::string& icao, const std::string& element,
                        const std::string& location);
  int32_t CheckRunway(const std::string& ident, const std::string& element,
                      const std::string& location);
  // A SID, STAR or approach by its ident and type (the procedure records
  // of the database: TYPE 1 EO-SID, 2 ILS, 3 LOC, 4 NDB, 5 RNV, 8 SID,
  // 10 STAR, 12 VOR).
  int32_t CheckProcedure(const std::string& name, const std::string& airport,
                         const std::string& airportIcao, int32_t type, const std::string& element,
                         const std::string& location);
  // A transition or VIA as the database stores it: IDENT = its procedure
  // (SID, STAR or approach), TRANS = its name, TYPE 7 (SID transition),
  // 9 (STAR transition) or 11 (approach VIA). Skipped when `trans` is
  // empty; the row shows `trans`.
  int32_t CheckTransition(const std::string& procedure, const std::string& trans,
                          const std::string& airport, const std::string& airportIcao, int32_t type,
                          const std::string& element, const std::string& location);
  int32_t CheckHold(const std::string& ident, const std::string& icao, const std::string& element,
                    const std::string& location);
  int32_t CheckAirport(const std::string& ident, const std::string& icao, const std::string& element,
                       const std::string& location);
  int32_t CheckIls(const std::string& ident, const std::string& icao, const std::string& element,
                   const std::string& location);
  int32_t CheckNdb(const std::string& ident, const std::string& icao, const std::string& element,
                   const std::string& location);
  int32_t CheckCompanyRoute(const std::string& name, const std::string& icao,
                            const std::string& element, const std::string& location);
  int32_t CheckVor(const std::string& ident, const std::string& icao, const std::string& element,
                   const std::string& location);
  // A pilot-stored place: found when any relation holds it by ident.
  int32_t CheckUserElement(const std::string& place);
  // A flight-plan element by its type code; `holdKind` serves type 12.
  int32_t CheckPlanElement(int32_t type, const std::string& ident, const std::string& icao,
                           int32_t holdKind, const std::string& holdIcao,
                           const std::string& element, const std::string& location);
  // The tuned, autotuned and deselected navaids of a RADIONAV image.
  void CheckRadioNavItems(const radnavstate::RadioNavImage& r);

  // The plan text being built, and whether a row was written into it.
  std::string text;
  bool hasRows = false;
  // Elements not found in the run.
  int32_t notFound = 0;

 private:
  // Writes the row when the switches allow it; counts a miss.
  int32_t Result(bool found, const char* type, const char* ok,
                 const std::string& location, const std::string& element,
                 const std::string& ident, const std::string& icao);
  CheckerOptions options_;
  bool rowsEnabled_ = true;
  bool icaoEnabled_ = true;
};

}  // namespace drillscan
