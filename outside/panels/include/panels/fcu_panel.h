// The FCU and EFIS controls, display-free: each control the trainee works
// turned into the record entries (records/panel_driver.h) a script line
// would give, from the FCU record as it stands. A knob's push or pull is its
// event in lLastEvent (records/fcu.h), held one cycle by the stand-in; a
// turn changes its selected value (and the ALT knob gives its turn event, the
// V/S knob its own on the A330/A340's FCU alone); a push-button toggles its
// word in lPbState, whose light STEERER drives (the A/THR's lit, a press
// puts it off with the A330/A340's disconnect event); an EFIS control sets
// its side's word with the event ND (the baro knob: STEERER) reads.
//
//   std::vector<PanelInput> in = panels::fcu::Pull(fcu, panels::fcu::kAlt);
//   // {lLastEvent 0 6}
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/fcu.h"
#include "records/panel_driver.h"
#include "records/steerer_traits.h"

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

// The baro knob of EFIS side 0 or 1: a turn sets dBaro (hPa; 1 hPa a
// detent, 0.01 inHg on a side whose lBaroInHg is set) with the side's
// setting event; a push selects the standard (cFcuState[side + 1]
// kFcuBaroStd), a pull QNH, pulled again QFE, again QNH, each with the
// side's mode event. A setting out of the knob's range reads as standard.
inline constexpr double kBaroMinHpa = 745, kBaroMaxHpa = 1100, kBaroStdHpa = 1013;
inline constexpr double kHpaPerInHg = 33.8639;
inline constexpr uint8_t kBaroQnh = steerer_traits::kBaroModeQnh, kBaroQfe = steerer_traits::kBaroModeQfe;
std::vector<PanelInput> BaroTurn(const SFcu& f, int32_t side, int32_t clicks);
std::vector<PanelInput> BaroPush(int32_t side);
std::vector<PanelInput> BaroPull(const SFcu& f, int32_t side);
// The baro window: "QNH 1013", "QFE 0998", "QNH 29.92", "STD"; and the
// setting alone ("1013"), which the standard keeps for the next pull.
std::string BaroText(const SFcu& f, int32_t side);
std::string BaroValueText(const SFcu& f, int32_t side);

// The windows' texts: "250", ".78", "090", "12000", "+1500", "+2.5";
// dashes in the speed and heading windows while managed (their dot lit),
// in the V/S (FPA) window while neither is flown.
std::string SpdText(const SFcu& f, const FcuLights& l);
std::string HdgText(const SFcu& f, const FcuLights& l);
std::string AltText(const SFcu& f);
std::string VsText(const SFcu& f, const FcuLights& l);

}  // namespace fcu
}  // namespace panels
