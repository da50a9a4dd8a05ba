// Edition values and rules of the MCDU's pages: texts, bounds and rules
// that the A320 MCDU has otherwise than the A330/A340 one. Shared page
// code reads these instead of testing the edition.
//
//   #include "records/mcdu_traits.h"
//   if (mcdu_traits::kLatRevManualTitle) ...
#pragma once
#include <cstdint>

namespace mcdu_traits {

#ifdef FMGS_EDITION_A320
// LAT REV: the first point after a plan starting at IN-BND or OUT-BND is
// titled PPOS; a point titled MANUAL hides its position, NEXT WPT and NEW
// DEST; 5L ALTN builds the alternate list before it shows the page.
inline constexpr bool kLatRevInOutBndTitle = false;
inline constexpr bool kLatRevManualTitle = false;
inline constexpr bool kLatRevAltnBuildsList = false;
// SELECTED NAVAIDS: the GPS prompt's text on 6L.
inline constexpr const char* kSelNavGpsPrompt = "*GPS";
// The state file: the version written, the first version whose files
// begin with it (older files read as the unversioned one).
inline constexpr double kStateVersion = 3.205;
inline constexpr double kStateFirstVersioned = 2.02;
inline constexpr double kStateUnversioned = 2.01;
// The page-file reader names itself in its allocation failure line.
inline constexpr const char* kLectPageAllocLine =
    "(LectPage) Error while allocating memory for a new page!\n";
// SELECTED NAVAIDS: this side's VOR shown by its valid word (no display
// word), navaids 4 and 5 listed on the ground too.
inline constexpr bool kVorDisplayWord = false, kNavaidsOnGround = true;
// DIR TO: no choice of kind, no radials, no preview page.
inline constexpr bool kDirToKinds = false;
// INIT B: no fuel planning (title, BLOCK CONFIRM, maximum-level check).
inline constexpr bool kFuelPlanning = false;
// FUEL PRED: no JETGW line.
inline constexpr bool kJetGw = false;
// List pages: DATABASE's select command, the last DUPLICATE NAMES value
// (8 goes back choosing nothing), the FMGS load from which the "NM"
// captions show, the routes DATABASE stores; one arrow field on the route
// pages (both arrows while two routes or more), no route paging on ROUTE,
// DELETE ALL at the first press.
inline constexpr int32_t kDupSelectCmd = 9, kDupLastValue = 8, kLoadNmCaptions = 0, kMaxStoredRtes = 3;
inline constexpr bool kRteArrowField = false, kDeleteAllConfirm = false;
inline constexpr int32_t kDataRteLastValue = 2, kStoredRteLastValue = 4;
#else
inline constexpr bool kLatRevInOutBndTitle = true;
inline constexpr bool kLatRevManualTitle = true;
inline constexpr bool kLatRevAltnBuildsList = true;
inline constexpr const char* kSelNavGpsPrompt = "\x12GPS";
inline constexpr double kStateVersion = 5.0;
inline constexpr double kStateFirstVersioned = 0.0;  // every file has its version
inline constexpr double kStateUnversioned = 0.0;
inline constexpr const char* kLectPageAllocLine =
    "(InitPageStruct) Error while allocating memory for a new page!\n";
inline constexpr bool kVorDisplayWord = true, kNavaidsOnGround = false;
inline constexpr bool kDirToKinds = true;
inline constexpr bool kFuelPlanning = true;
inline constexpr bool kJetGw = true;
inline constexpr int32_t kDupSelectCmd = 10, kDupLastValue = 7, kLoadNmCaptions = 4, kMaxStoredRtes = 5;
inline constexpr bool kRteArrowField = true, kDeleteAllConfirm = true;
inline constexpr int32_t kDataRteLastValue = 4, kStoredRteLastValue = 6;
#endif

}  // namespace mcdu_traits
