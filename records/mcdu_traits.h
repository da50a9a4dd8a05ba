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
#endif

}  // namespace mcdu_traits
