// Edition constants. Every library whose layout or behaviour differs by
// edition is built twice from the same sources; the A320 build defines
// FMGS_EDITION_A320. Shared code reads the differences from here.
#pragma once
#include <cstdint>

namespace fmgs {

struct EditionTraits {
#ifdef FMGS_EDITION_A320
  static constexpr bool kA320 = true;
  static constexpr const char* kName = "A320";
  // Altitude-callout switches of the host record (no V1 entry).
  static constexpr int32_t kCalloutCount = 17;
  // Flight-plan elements per plan.
  static constexpr int32_t kMaxElements = 99;
  // Seconds between two prediction runs of PLANNER.
  static constexpr double kPredPeriod = 1.5;
  // Scratchpad message table: last numbered message and the custom text.
  static constexpr int32_t kLastMessage = 49;
  static constexpr int32_t kCustomMessage = 50;
  // Host-record words ahead of the root folder that nothing reads.
  static constexpr int32_t kHeadSpareWords = 9;
#else
  static constexpr bool kA320 = false;
  static constexpr const char* kName = "A330/A340";
  static constexpr int32_t kCalloutCount = 18;
  static constexpr int32_t kMaxElements = 149;
  static constexpr double kPredPeriod = 2.0;
  static constexpr int32_t kLastMessage = 62;
  static constexpr int32_t kCustomMessage = 61;
  static constexpr int32_t kHeadSpareWords = 3;
#endif
};

using Edition = EditionTraits;

// Fixed text sizes of the host record.
inline constexpr int32_t kPathMax = 260;

}  // namespace fmgs
