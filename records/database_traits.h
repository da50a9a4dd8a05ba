// Edition constants of DATABASE: table sizes, page field counts, the order
// code of the approach list and the edition's small behaviour switches.
// Shared code reads these instead of testing the edition; services that one
// edition lacks entirely stay behind the edition's own branch.
#pragma once
#include <cstdint>

namespace database_traits {

// Approach kinds by the first letter of the approach name: its PROC TYPE
// (0: no legs) and its order code in the approach list.
struct ApprLetter {
  char letter;
  int32_t type;
  int32_t order;
};

#ifdef FMGS_EDITION_A320
inline constexpr int32_t kStoredRteMax = 3;   // pilot-stored routes at most
inline constexpr int32_t kRteLegMax = 100;    // legs of one stored route at most
inline constexpr int32_t kWptFields = 14;     // dfWpt fields per side (no place/distance)
inline constexpr int32_t kEntryFields = 10;   // dfWptEntry fields per side (no place/distance)
inline constexpr double kVorFreqRangeNm = 0.0;  // VOR frequency pair: no range limit
inline constexpr const char* kAirwaySel = "Sel1";
inline constexpr bool kCoRteKeepsXxTo = true;  // an "xx" airway line keeps its to text
inline constexpr bool kProcDescPadded = false; // DESC copied as read
// GetNavaidNear takes a null ICAO code (ident alone) and a null record
// (existence only).
inline constexpr bool kNavaidNearNullArgs = true;
// The navaid reader flags where an ILS's DME stands (the VOR-and-ILS box).
inline constexpr bool kIlsDmeColocFlag = true;
inline constexpr ApprLetter kApprLetters[] = {
    {'I', 2, 0}, {'L', 3, 1}, {'B', 0, 2}, {'P', 14, 3},
    {'R', 5, 4}, {'V', 12, 5}, {'N', 4, 6},
};
inline constexpr int32_t kOtherApprOrder = 7;
// DUPLICATE NAMES: the command that checks the chosen line; the distance
// text without a "9999" cap; the distance column filled whatever lFmgsLoad.
inline constexpr int32_t kDupCheckCmd = 9;
inline constexpr bool kDupDistCapped = false;
inline constexpr bool kDupDistAlwaysShown = true;
// The STORED pages' command 9 (back to the first entry) exists.
inline constexpr bool kStoredFirstCmd = false;
// ROUTE and STORED ROUTES: commands 16 and 17 turn the routes (else 2 and 3
// turn to the next or previous route past a route's last or first page);
// route names of at most this many characters while lA320Option is 0 (0: no
// such limit); a failed list allocation told on the events board.
inline constexpr bool kRteTurnCmds = false;
inline constexpr int32_t kRteNameMaxNoOption = 7;
inline constexpr bool kCoRteNoMemoryLine = false;
// Waypoints: idents of the pilot's points at most this long; the entry
// fields: time markers in mode 1, the modes that also look runways up (first
// and last), an ident of mode 0 at most this long (else 8; 0: no such limit),
// and a latitude/longitude named "LL%02d" and stored at its commit (else
// offered on NEW WAYPOINT).
inline constexpr int32_t kPilotWptIdentMax = 5;
inline constexpr bool kEntryTimeMarkers = false;
inline constexpr int32_t kEntryRwyModeFirst = 1, kEntryRwyModeLast = 1;
inline constexpr int32_t kEntryPlainIdentMax = 5;
inline constexpr bool kEntryLlStoredAtOnce = true;
// Bearings of the pilot's items in whole degrees; a waypoint's place/bearing
// line is magnetic (the variation at the place added), its intersection
// lines as entered; a place/bearing/distance of 0 NM is taken at any bearing.
inline constexpr bool kWholeDegBearings = true;
// The navaid ident handlers refuse an ident that does not start with a
// letter (from lFmgsLoad 2 on).
inline constexpr bool kNavaidLetterTest = false;
#else
inline constexpr int32_t kStoredRteMax = 5;
inline constexpr int32_t kRteLegMax = 150;
inline constexpr int32_t kWptFields = 16;
inline constexpr int32_t kEntryFields = 12;
inline constexpr double kVorFreqRangeNm = 350.0;
inline constexpr const char* kAirwaySel = "Sel6";
inline constexpr bool kCoRteKeepsXxTo = false;
inline constexpr bool kProcDescPadded = true;  // DESC padded "%-4s"
inline constexpr bool kNavaidNearNullArgs = false;
inline constexpr bool kIlsDmeColocFlag = false;
inline constexpr ApprLetter kApprLetters[] = {
    {'R', 5, 0}, {'I', 2, 1}, {'L', 3, 6}, {'B', 13, 2},
    {'P', 14, 3}, {'V', 12, 4}, {'N', 4, 5},
};
inline constexpr int32_t kOtherApprOrder = 6;
inline constexpr int32_t kDupCheckCmd = 10;
inline constexpr bool kDupDistCapped = true;
inline constexpr bool kDupDistAlwaysShown = false;  // from lFmgsLoad 4 on
inline constexpr bool kStoredFirstCmd = true;
inline constexpr bool kRteTurnCmds = true;
inline constexpr int32_t kRteNameMaxNoOption = 0;
inline constexpr bool kCoRteNoMemoryLine = true;
inline constexpr int32_t kPilotWptIdentMax = 7;
inline constexpr bool kEntryTimeMarkers = true;
inline constexpr int32_t kEntryRwyModeFirst = 2, kEntryRwyModeLast = 4;
inline constexpr int32_t kEntryPlainIdentMax = 0;
inline constexpr bool kEntryLlStoredAtOnce = false;
inline constexpr bool kWholeDegBearings = false;
inline constexpr bool kNavaidLetterTest = true;
#endif

}  // namespace database_traits
