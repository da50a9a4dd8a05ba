// The codes and figures of a hold element, one set for the primary plan's
// hold revision (hold.cpp) and the secondary plan's (sechold.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

namespace planner::hold_codes {

// iHoldType of a hold element: where its values come from.
enum HoldType : int32_t {
  kHoldDb = 0, kHoldDbChanged = 1, kHoldComputed = 2, kHoldComputedChanged = 3, kHoldProc = 4
};
// iCalTimeDist, and the carrier's ninth text byte: which value defines the leg.
enum CalTimeDist : int32_t { kByTime = 0, kByDist = 1, kByRule = 2 };
// The carrier's eighth text byte: the hold as built, or changed since.
constexpr char kCarrierBuilt = 2, kCarrierChanged = 3;
// Bytes of the carrier's text word: its turn, its source, its leg marker.
constexpr size_t kCarrierTurn = 5, kCarrierSource = 7, kCarrierMarker = 8;

constexpr char kDegree = '\x17';
constexpr double kBankDeg = 25.0;
constexpr double kMachToKtTas = 661.0;  // kt TAS per unit Mach for the turn radius
constexpr double kLongLegAboveFt = 14000.0;
constexpr double kLongLegMin = 1.5, kShortLegMin = 1.0;
constexpr double kMaxTimeMin = 9.9, kMaxDistNm = 99.9;

}  // namespace planner::hold_codes
