// The FCU and EFIS controls, display-free: each control the trainee works
// turned into the record entries (records/panel_driver.h) a script line
// would give, from the FCU record as it stands. A knob's push or pull is its
// event in lLastEvent (records/fcu.h), held one cycle by the stand-in; a
// turn changes its selected value (and the ALT knob gives its turn event, the
// V/S knob its own on the A330/A340's FCU alone); a push-button toggles its word in lPbState, whose light STEERER
// drives; an EFIS control sets its side's word with the event ND reads.
//
//   std::vector<PanelInput> in = panels::fcu::Pull(fcu, panels::fcu::kAlt);
//   // {lLastEvent 0 6}
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/fcu.h"
#include "records/panel_driver.h"

namespace panels {

// An entry of `member`[index] = value.
PanelInput Entry(const char* member, int32_t index, double value);

namespace fcu {

enum Knob : int32_t { kSpd, kHdg, kAlt, kVs };
// Altitude knob steps (ft) and the limits of the selected values.
inline constexpr int32_t kAltStepSmall = 100, kAltStepLarge = 1000;
inline constexpr double kAltMin = 100, kAltMax = 49000;
inline constexpr double kSpdMin = 100, kSpdMax = 399, kMachMin = 0.10, kMachMax = 0.99;
inline constexpr double kVsMax = 6000, kFpaMax = 9.9;
// ND ranges of the EFIS range knob, NM, and the mode selector's positions.
inline constexpr int32_t kRanges[] = {10, 20, 40, 80, 160, 320};
inline constexpr const char* kModeNames[] = {"ROSE ILS", "ROSE VOR", "ROSE NAV", "ARC", "PLAN"};
inline constexpr int32_t kModes = 5;
// Map option push-buttons (lAffND values 1..5).
inline constexpr const char* kOptionNames[] = {"ARPT", "NDB", "VOR.D", "WPT", "CSTR"};

// `clicks` detents (negative: anticlockwise); `step` the ALT knob's step.
std::vector<PanelInput> Turn(const SFcu& f, Knob k, int32_t clicks, int32_t step = kAltStepLarge);
std::vector<PanelInput> Push(Knob k);
std::vector<PanelInput> Pull(Knob k);
// A push-button of lPbState (FcuPb) toggled.
std::vector<PanelInput> Press(const SFcu& f, int32_t pb);
// SPD/MACH (the speed window to Mach or back) and HDG-TRK/V/S-FPA.
std::vector<PanelInput> SpdMach(const SFcu& f);
std::vector<PanelInput> HdgTrk(const SFcu& f);
// EFIS of ND side 0 or 1: the range (one of kRanges), the mode (0..4), a map
// option (1..5; pressing the lit one puts it out), a radio selector (which
// 1 or 2; 0 off, 1 ADF, 2 VOR).
std::vector<PanelInput> Range(int32_t side, int32_t range);
std::vector<PanelInput> Mode(int32_t side, int32_t mode);
std::vector<PanelInput> Option(const SFcu& f, int32_t side, int32_t option);
std::vector<PanelInput> Radio(int32_t side, int32_t which, int32_t value);

// The windows' texts: "250", ".78", "090", "12000", "+1500", "+2.5";
// dashes in the speed and heading windows while managed (their dot lit),
// in the V/S (FPA) window while neither is flown.
std::string SpdText(const SFcu& f, const FcuLights& l);
std::string HdgText(const SFcu& f, const FcuLights& l);
std::string AltText(const SFcu& f);
std::string VsText(const SFcu& f, const FcuLights& l);

}  // namespace fcu
}  // namespace panels
