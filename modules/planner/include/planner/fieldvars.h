// The module variables of PLANNER's data-field handlers, kept in the module
// context (one set per plan, one set of route tables) and reset at Init 1001.
#pragma once
#include <cstdint>

#include "records/database_types.h"

namespace planner {

// The pilot's own alternate (OTHER ALTN) besides the plan's page values
// (ident and distance): its ICAO code, company route, bearing and the
// positions the bearing was taken from.
struct OtherAltn {
  char szIcao[4];
  char szCoRte[12];
  int32_t lBrg;                // degrees, -1 none
  double dDestLat, dDestLong;  // minutes of arc
  double dLat, dLong;
};

// The module variables of one plan's handlers.
struct HandlerVars {
  // FROM/TO and ALTN entries: the ICAO codes between check and commit
  char szPendingFromIcao[4];
  char szPendingToIcao[4];
  char szPendingAltnIcao[4];
  char szPendingOtherIcao[4];
  int32_t lAptChecked;         // the secondary's own (the primary's is a page value)
  // the position kept for the IRS alignment, and the origin airport
  // position the last company-route search read
  double dAlignLat, dAlignLong;
  double dOriginLat, dOriginLong;
  OtherAltn other;
  // the alternate list: entries (database alternates and OTHER ALTN), the
  // current entry (-1 none), the OTHER ALTN current flag (the first line
  // each MCDU side shows is a page value the MCDU writes)
  int32_t lAltnCount;
  int32_t lAltnCurrent;
  int32_t lAltnOtherCurrent;
  // the wind line a pending wind-page entry writes, from the check of its
  // first part to its last commit
  int32_t lWindLine;
  // THR RED / ACC typed as one entry: the THR RED part checked (its field id
  // + 1, 0 none) and its value, so that the ACC part is checked against it
  // before either is stored; minus the id + 1 once the ACC part passed, until
  // the THR RED is stored
  int32_t lThrRedChecked;
  int32_t lThrRedPending;
  // the F-PLN SPD/ALT and VERT REV ALT entries kept for InsCrtFPLN: the
  // speed (kt), the altitude (ft) and its type (lTypeCAlt's climb codes).
  // The altitude is kept per MCDU side: one side's altitude may wait for
  // its CLB / DES answer while the other side enters its own.
  double dCstrSpd;
  int32_t lCstrAltFt[2];
  int32_t lCstrAltType[2];
  // STEP ALTS: the step waypoint as entered, the reference element of a
  // distance step, and 1 when the step just entered is stored but not
  // marked to be flown
  char szStepWpt[8];
  int32_t lStepRef;
  int32_t lStepInvalid;
};

// The company-route tables of the route-list pages (one set for both
// plans): what FormatCoRteLegs filled and what they hold.
struct RouteTables {
  BddCoRteEntry* pRoutes = nullptr;
  BddCoRteTexts* pCells = nullptr;
  int32_t lRoutes = 0;         // entries the route table holds (0 when released)
  int32_t lCells = 0;          // text pairs the cell table holds
  int32_t lServes = 0;         // 0 CO RTE, 1 ALTN CO RTE
  int32_t lServesOther = 0;    // 1 when the list serves OTHER ALTN
  int32_t lPlan = 0;           // 0 primary, 1 secondary: the plan the list serves
};

}  // namespace planner
