// The rig's and its pilot's figures of the edition built (the aircraft
// type, its pages and keys), shared by flight_rig.cpp and pilot.cpp.
#pragma once
#include <cstdint>

#include "closedloop/flight_rig.h"
#include "mcduv/window.h"

namespace closedloop {
namespace {
constexpr double kCycleS = 0.1;
#ifdef FMGS_EDITION_A320
constexpr bool kDescendInHold = true;
#else
constexpr bool kDescendInHold = false;
#endif
// The profile part of a plan element's leg (lLegWord) in the climb; the
// cruise's is 1, the descent's 2 and above.
constexpr int32_t kProfileClimb = 0;
// The host's aircraft type the MCDU draws for, its FMGS load and version.
#ifdef FMGS_EDITION_A320
constexpr int32_t kAircraftType = 1001, kFmgsLoad = 3;
constexpr const char* kVersion = "214 CFM56-5-B4";  // the version, a blank, the engine
constexpr const char* kPages = "MCDU/A320S";
constexpr mcduv::Pad kPad = mcduv::Pad::kA320;  // the keyboard's keys of the MCDU window
#else
constexpr int32_t kAircraftType = 1002, kFmgsLoad = 2;
constexpr const char* kVersion = "300 CF6-80E1A2";
constexpr const char* kPages = "MCDU/A330A340";
constexpr mcduv::Pad kPad = mcduv::Pad::kA330;
#endif
#ifdef FMGS_EDITION_A320
constexpr bool kA320 = true;
#else
constexpr bool kA320 = false;
#endif
// The descent's altitude constraint kinds (an element's lTypeCAlt): at or
// above, at, and a window between two altitudes.
constexpr int32_t kCstrAtOrAbove = 4, kCstrAt = 6, kCstrWindow = 7;
// the climb's AT OR BELOW and AT
constexpr int32_t kCstrClbAtOrBelow = 2, kCstrClbAt = 3;
constexpr int32_t kMaxKeyCycles = 1000;  // a key queue that never drains is a hang
constexpr int32_t kBothSides = 2;      // lPilotSide: the captain's and the first officer's MCDU and ND
template <class R, class B>
R& Rec(HostRecord& h, B HostRecord::*block) {
  return *static_cast<R*>((h.*block).pRecord);
}
// A runway's true course: the A320 record's whole degrees (magnetic when
// positive), the other's bearing, STEERER's variation added to a magnetic one.
inline double TrueCourse(const BddRunway& r, double magVar) {
#ifdef FMGS_EDITION_A320
  return r.lBearing >= 0 ? r.lBearing + magVar : -static_cast<double>(r.lBearing);
#else
  return r.Bearing.dDeg + (r.Bearing.lMagnetic == 1 ? magVar : 0.0);
#endif
}
}  // namespace
}  // namespace closedloop
