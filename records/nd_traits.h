// Edition constants of ND: list capacities of the display record and of the
// module state, and the element types ND tests. Shared code reads these
// instead of testing the edition.
#pragma once
#include <cstdint>

namespace nd_traits {

#ifdef FMGS_EDITION_A320
inline constexpr int32_t kRoutePts = 200;    // RoutePt, lRouteStyle
inline constexpr int32_t kSymbols = 200;     // NdSymbols
inline constexpr int32_t kSymbolTexts = 4;   // ident and three annotation lines
inline constexpr int32_t kRadioTexts = 8;    // four per side
#else
inline constexpr int32_t kRoutePts = 300;
inline constexpr int32_t kSymbols = 300;
inline constexpr int32_t kSymbolTexts = 5;   // ident and four annotation lines
inline constexpr int32_t kRadioTexts = 10;   // five per side
#endif
inline constexpr int32_t kNavItems = 100;    // NavItems: tuned navaids, then map items
inline constexpr int32_t kMapItems = 95;     // map items per side
inline constexpr int32_t kTunedItems = 4;    // tuned-navaid items at most
inline constexpr int32_t kRwyMarks = 9;
inline constexpr int32_t kTextChars = 15;    // characters of an NdText, its zero byte included

}  // namespace nd_traits
