// Edition constants of ND: list capacities of the display record and of the
// module state, display states, message codes, state-file version and size,
// and the texts and limits that differ by edition. Shared code reads these
// instead of testing the edition.
#pragma once
#include <cstdint>

#include "records/planner_traits.h"

namespace nd_traits {

#ifdef FMGS_EDITION_A320
inline constexpr bool kA320 = true;
inline constexpr int32_t kRoutePts = 200;    // RoutePt, lRouteStyle
inline constexpr int32_t kSymbols = 200;     // NdSymbols
inline constexpr int32_t kSymbolTexts = 4;   // ident and three annotation lines
inline constexpr int32_t kRadioTexts = 8;    // four per side
inline constexpr int32_t kRadioTextsPerSide = 4;
// Display states (lDispState); no NAV back-up state.
inline constexpr int32_t kDispNoPosition = 0, kDispNormal = 1, kDispModeChange = 2,
                         kDispRangeChange = 3, kDispBackUp = -1;
// Message codes: one word for both sides (nd_a320.h's NdMsgCode, set from
// the McduMsg numbers 21, 22, 27, 28 and 41 of mcdu_a320.h).
inline constexpr int32_t kMsgCodeLast = 5;
// TAS shown above this ground speed (kt); up to it, "---".
inline constexpr double kTasMinGs = 80.0;
// Bearing to the TO waypoint.
#define ND_TRAITS_BRG_FORMAT "%03.0f'"
// State file 13: version and size in bytes.
inline constexpr double kStateVersion = 3.205;
inline constexpr int32_t kStateBytes = 6468;
// Element types of the step-climb and step-descent markers.
inline constexpr int32_t kEltStepClimb = planner_traits::kStepClimb;
inline constexpr int32_t kEltStepDescent = planner_traits::kStepDescent;
// FCU events (lLastEvent): map option, range and mode of each side, all.
inline constexpr int32_t kEvAff0[3] = {13, 14, 17}, kEvRange0 = 15, kEvMode0 = 16, kEvAll = 18;
inline constexpr int32_t kEvAff1[3] = {21, 22, 25}, kEvRange1 = 23, kEvMode1 = 24;
#else
inline constexpr bool kA320 = false;
inline constexpr int32_t kRoutePts = 300;
inline constexpr int32_t kSymbols = 300;
inline constexpr int32_t kSymbolTexts = 5;   // ident and four annotation lines
inline constexpr int32_t kRadioTexts = 10;   // five per side
inline constexpr int32_t kRadioTextsPerSide = 5;
inline constexpr int32_t kDispNoPosition = 0, kDispBackUp = 1, kDispNormal = 2,
                         kDispModeChange = 3, kDispRangeChange = 4;
inline constexpr double kTasMinGs = 60.0;
#define ND_TRAITS_BRG_FORMAT "%03.0f"
inline constexpr double kStateVersion = 5.0;
inline constexpr int32_t kStateBytes = 6476;
inline constexpr int32_t kMsgCodeLast = 8;
inline constexpr int32_t kEltStepClimb = -1, kEltStepDescent = -1;  // no such markers
inline constexpr int32_t kEvAff0[3] = {15, 16, 19}, kEvRange0 = 17, kEvMode0 = 18, kEvAll = 20;
inline constexpr int32_t kEvAff1[3] = {24, 25, 28}, kEvRange1 = 26, kEvMode1 = 27;
#endif
inline constexpr double kIlsHighlightS = 10.0;  // seconds of the A320 ILS scale highlight
inline constexpr int32_t kNavItems = 100;    // NavItems: tuned navaids, then map items
inline constexpr int32_t kMapItems = 95;     // map items per side
inline constexpr int32_t kTunedItems = 4;    // tuned-navaid items at most
inline constexpr int32_t kRwyMarks = 9;
inline constexpr int32_t kTextChars = 15;    // characters of an NdText, its zero byte included

}  // namespace nd_traits
