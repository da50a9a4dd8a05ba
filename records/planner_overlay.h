// Overlays of EleFpln shared by both editions: words a procedure leg or a
// hold writes in other members' places. Included by each edition's element
// header after its EleFpln and its planner_layout::kCircuitLenAt, kDescAt.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Words a procedure leg writes in other members' places:
// - a hold element (type 13) keeps iHoldType (0 database hold, 1 changed by
//   the pilot, 2 computed, 3 computed and changed, 4 hold of a procedure) in
//   the word before lAltCstr1, its turn word (1 left, 2 right) in lAltCstr1,
//   its turn radius (NM, a double) in the second and third words after
//   lTypeCAlt and iCalTimeDist (0 time, 1 distance, 2 computed) in the
//   time-constraint flag;
// - a hold carrier keeps the length of one circuit (NM, a double) in the
//   end words (planner_layout::kCircuitLenAt); a procedure element its DESC
//   text (four characters and a terminator) at planner_layout::kDescAt.
namespace planner_overlay {
inline constexpr size_t kHoldType = offsetof(EleFpln, lSpdCstrLarge);
inline constexpr size_t kCalTimeDist = offsetof(EleFpln, lTimeCstrKind);
inline constexpr size_t kCircuitLen = planner_layout::kCircuitLenAt;
inline constexpr size_t kDesc = planner_layout::kDescAt;
inline constexpr size_t kDescLen = 5;
inline constexpr size_t kHoldTurn = offsetof(EleFpln, lAltCstr1);
inline constexpr size_t kHoldRadius = offsetof(EleFpln, lAltCstrMet);
inline int32_t& iHoldType(EleFpln& e) { return e.lSpdCstrLarge; }
inline int32_t& iCalTimeDist(EleFpln& e) { return e.lTimeCstrKind; }
inline int32_t& iHoldTurn(EleFpln& e) { return e.lAltCstr1; }
inline double HoldRadius(const EleFpln& e) {
  double d;
  std::memcpy(&d, reinterpret_cast<const unsigned char*>(&e) + kHoldRadius, sizeof d);
  return d;
}
inline void SetHoldRadius(EleFpln& e, double d) {
  std::memcpy(reinterpret_cast<unsigned char*>(&e) + kHoldRadius, &d, sizeof d);
}
// A hold carrier's leg text holds its turn letter ('L' left, else right).
inline constexpr size_t kCarrierTurnChar = 5;
inline double CircuitLen(const EleFpln& e) {
  double d;
  std::memcpy(&d, reinterpret_cast<const unsigned char*>(&e) + kCircuitLen, sizeof d);
  return d;
}
inline void SetCircuitLen(EleFpln& e, double d) {
  std::memcpy(reinterpret_cast<unsigned char*>(&e) + kCircuitLen, &d, sizeof d);
}
}  // namespace planner_overlay
