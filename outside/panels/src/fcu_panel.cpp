/*
 * Turns each gesture on a knob, button or selector into a list of PanelInput entries, and formats
 * the record as the text of the windows. The record is only read here: a change exists once the
 * caller has passed the entries on and they are taken. Gestures with an index, range or option
 * outside their limits give an empty list. Where a list carries both a value and an event, the
 * event comes last, so a reader working in order has the value first. The text functions use the
 * same unit flags and fallback as the gestures, so display and knob agree.
 */
#include "panels/fcu_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace panels {

// The structure starts zeroed, and snprintf cuts a name longer than szMember while still
// terminating it.
PanelInput Entry(const char* member, int32_t index, double value) {
  PanelInput in{};
  std::snprintf(in.szMember, sizeof in.szMember, "%s", member);
  in.lIndex = index;
  in.dValue = value;
  return in;
}

namespace fcu {
namespace {

// Push and Pull index these two tables directly with the Knob, so their order must follow the
// enum's values.
constexpr int32_t kPushEvent[] = {FCU_EVT_SPD_PUSH, FCU_EVT_HDG_PUSH, FCU_EVT_ALT_PUSH, FCU_EVT_VS_PUSH};
constexpr int32_t kPullEvent[] = {FCU_EVT_SPD_PULL, FCU_EVT_HDG_PULL, FCU_EVT_ALT_PULL, FCU_EVT_VS_PULL};
constexpr int32_t kTurnLeft = 1, kTurnRight = 2;

// A heading in whole degrees 0..359.
double Heading(double h) {
  // Rounding comes before the wrap, so 359.6 becomes 360 and then 0. fmod keeps the sign of its
  // argument: -1 stays -1 and needs the 360 added to give 359.
  double d = std::fmod(std::round(h), 360.0);
  return d < 0 ? d + 360.0 : d;
}

PanelInput Event(int32_t e) { return Entry("lLastEvent", 0, e); }

std::string Format(const char* fmt, double v) {
  char b[32];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

}  // namespace

// The new value is worked out from the record passed in plus the clicks, negative for a turn to
// the left. step matters to the altitude knob alone.
std::vector<PanelInput> Turn(const SFcu& f, Knob k, int32_t clicks, int32_t step) {
  if (clicks == 0) return {};
  switch (k) {
    case kSpd:
      // lSpdManaged at 1 means the window is in Mach, here as in SpdText. Mach is stepped in whole
      // hundredths: 0.78 and one click give 79 / 100 = 0.79.
      if (f.lSpdManaged == 1)
        return {Entry("dSelMach", 0, std::clamp(std::round(f.dSelMach * 100 + clicks) / 100, kMachMin, kMachMax))};
      return {Entry("dSelSpd", 0, std::clamp(std::round(f.dSelSpd) + clicks, kSpdMin, kSpdMax))};
    case kHdg: {
      const bool trk = f.lHdgTrkSel != 0;
      const double now = trk ? f.dSelTrk : f.dSelHdg;
      // The wrapped value no longer tells which way the knob went (350 to 10 may be either), so
      // the direction goes along as its own entry.
      return {Entry(trk ? "dSelTrk" : "dSelHdg", 0, Heading(now + clicks)),
              Entry("lTurnWord", 0, clicks < 0 ? kTurnLeft : kTurnRight)};
    }
    case kAlt: {
      // A turn lands on the step's multiples, as the knob's detents do.
      const double s = step == kAltStepSmall ? kAltStepSmall : kAltStepLarge;
      // With s at 1000 and 10300 selected, one click up gives 10000 + 1000 = 11000 and one click
      // down gives 11000 - 1000 = 10000. Rounding against the turn first keeps the first click
      // from skipping a multiple.
      double v = clicks > 0 ? std::floor(f.dSelAlt / s) * s + clicks * s
                            : std::ceil(f.dSelAlt / s) * s + clicks * s;
      return {Entry("dSelAlt", 0, std::clamp(v, kAltMin, kAltMax)), Event(FCU_EVT_ALT_TURN)};
    }
    case kVs: {
      std::vector<PanelInput> in;
      // The angle moves in tenths and the vertical speed in hundreds: 1240 and one click give
      // round(12.4 + 1) * 100 = 1300.
      if (f.lHdgTrkSel != 0)
        in.push_back(Entry("dSelFpa", 0, std::clamp(std::round(f.dSelFpa * 10 + clicks) / 10, -kFpaMax, kFpaMax)));
      else
        in.push_back(Entry("dSelVs", 0, std::clamp(std::round(f.dSelVs / 100 + clicks) * 100, -kVsMax, kVsMax)));
      // the A320 FCU posts no event for it
      if (kFcuVsTurnEvent != FCU_EVT_NONE) in.push_back(Event(kFcuVsTurnEvent));
      return in;
    }
  }
  return {};
}

std::vector<PanelInput> Push(Knob k) { return {Event(kPushEvent[k])}; }
std::vector<PanelInput> Pull(Knob k) { return {Event(kPullEvent[k])}; }

std::vector<PanelInput> Press(const SFcu& f, int32_t pb) {
  if (pb < 0 || pb >= FCU_PB_COUNT) return {};
  // Only 1 counts as lit, so a press on any other state enters 1.
  const bool lit = f.lPbState[pb] == 1;
  // The A/THR's light on (armed or active): the press puts it off with the
  // disconnect event, which STEERER reads in either state.
  if (pb == FCU_PB_ATHR && lit && kFcuAthrOffEvent != FCU_EVT_NONE)
    return {Entry("lPbState", pb, 0), Event(kFcuAthrOffEvent)};
  return {Entry("lPbState", pb, lit ? 0 : 1)};
}

// Only the flag is flipped. Speed and Mach have their own members, and no value is converted
// between them.
std::vector<PanelInput> SpdMach(const SFcu& f) { return {Entry("lSpdManaged", 0, f.lSpdManaged == 1 ? 0 : 1)}; }
std::vector<PanelInput> HdgTrk(const SFcu& f) { return {Entry("lHdgTrkSel", 0, f.lHdgTrkSel != 0 ? 0 : 1)}; }

// range is the value itself, as listed in kRanges, and not an index into it.
std::vector<PanelInput> Range(int32_t side, int32_t range) {
  if (side < 0 || side > 1 || std::find(std::begin(kRanges), std::end(kRanges), range) == std::end(kRanges))
    return {};
  return {Entry("RangeND", side, range), Event(side == 0 ? FCU_EVT_ND1_RANGE : FCU_EVT_ND2_RANGE)};
}

std::vector<PanelInput> Mode(int32_t side, int32_t mode) {
  if (side < 0 || side > 1 || mode < 0 || mode >= kModes) return {};
  return {Entry("ModeND", side, mode), Event(side == 0 ? FCU_EVT_ND1_MODE : FCU_EVT_ND2_MODE)};
}

// A side holds one option at a time, 0 being none. With 3 held, pressing 3 enters 0 and pressing 4
// replaces it with 4.
std::vector<PanelInput> Option(const SFcu& f, int32_t side, int32_t option) {
  if (side < 0 || side > 1 || option < 1 || option > 5) return {};
  return {Entry("lAffND", side, f.lAffND[side] == option ? 0 : option),
          Event(side == 0 ? FCU_EVT_ND1_OPTION : FCU_EVT_ND2_OPTION)};
}

std::vector<PanelInput> Radio(int32_t side, int32_t which, int32_t value) {
  if (side < 0 || side > 1 || which < 1 || which > 2 || value < 0 || value > 2) return {};
  return {Entry(which == 1 ? "lCanalRadio1" : "lCanalRadio2", side, value)};
}

namespace {
bool BaroSide(int32_t side) { return side == 0 || side == 1; }
// mode picks the event for a push or pull; false is for a turn of the setting.
int32_t BaroEvent(int32_t side, bool mode) {
  if (side == 0) return mode ? FCU_EVT_BARO1_A : FCU_EVT_BARO1_B;
  return mode ? FCU_EVT_BARO2_A : FCU_EVT_BARO2_B;
}
bool InHg(const SFcu& f, int32_t side) { return f.lBaroInHg[side] != 0; }
// The setting of a side, standard when the record holds none in range (a
// lesson saved before the knob was there).
double Setting(const SFcu& f, int32_t side) {
  // A NaN fails both comparisons and so gives the standard setting too.
  const double v = f.dBaro[side];
  return v >= kBaroMinHpa && v <= kBaroMaxHpa ? v : kBaroStdHpa;
}
}  // namespace

std::vector<PanelInput> BaroTurn(const SFcu& f, int32_t side, int32_t clicks) {
  if (!BaroSide(side) || clicks == 0) return {};
  // dBaro is in hPa whichever unit is shown, so an inHg side is converted, stepped and converted
  // back: 1013.25 hPa is 29.92 inHg, and one click up enters 29.93 inHg, about 1013.55 hPa. The
  // limits are applied in hPa.
  const double now = Setting(f, side);
  // A detent is 1 hPa, or 0.01 inHg on a side set in inHg; the value lands
  // on the unit's whole steps.
  const double v = InHg(f, side) ? (std::round(now / kHpaPerInHg * 100) + clicks) / 100 * kHpaPerInHg
                                 : std::round(now) + clicks;
  return {Entry("dBaro", side, std::clamp(v, kBaroMinHpa, kBaroMaxHpa)), Event(BaroEvent(side, false))};
}

// The sides use slots 1 and 2 of cFcuState, hence side + 1. dBaro is left alone, so a later pull
// shows the earlier setting again.
std::vector<PanelInput> BaroPush(int32_t side) {
  if (!BaroSide(side)) return {};
  return {Entry("cFcuState", side + 1, kFcuBaroStd), Event(BaroEvent(side, true))};
}

std::vector<PanelInput> BaroPull(const SFcu& f, int32_t side) {
  if (!BaroSide(side)) return {};
  // QNH goes to QFE; everything else, standard included, goes to QNH.
  const uint8_t next = f.cFcuState[side + 1] == kBaroQnh ? kBaroQfe : kBaroQnh;
  std::vector<PanelInput> in;
  // Differs only when Setting fell back to standard. Entering that value makes the record hold
  // what the window is about to show.
  if (f.dBaro[side] != Setting(f, side)) in.push_back(Entry("dBaro", side, Setting(f, side)));
  in.push_back(Entry("cFcuState", side + 1, next));
  in.push_back(Event(BaroEvent(side, true)));
  return in;
}

std::string BaroValueText(const SFcu& f, int32_t side) {
  if (!BaroSide(side)) return "";
  const double v = Setting(f, side);
  // Leading zeros keep the width fixed: 998 hPa reads 0998.
  return InHg(f, side) ? Format("%05.2f", std::round(v / kHpaPerInHg * 100) / 100) : Format("%04.0f", std::round(v));
}

std::string BaroText(const SFcu& f, int32_t side) {
  if (!BaroSide(side)) return "";
  // Any state other than QNH and QFE reads STD.
  const uint8_t m = f.cFcuState[side + 1];
  if (m == kBaroQnh) return "QNH " + BaroValueText(f, side);
  if (m == kBaroQfe) return "QFE " + BaroValueText(f, side);
  return "STD";
}

std::string SpdText(const SFcu& f, const FcuLights& l) {
  // The managed dot wins over both units. Below it, Mach 0.78 is shown as .78, without the leading
  // zero.
  if (l.lManagedDot[FCU_WIN_SPD] == 1) return "---";
  if (f.lSpdManaged == 1) return Format(".%02.0f", std::round(f.dSelMach * 100));
  return Format("%03.0f", std::round(f.dSelSpd));
}

std::string HdgText(const SFcu& f, const FcuLights& l) {
  // The dot alone (a mode armed) leaves the selection shown while it is flown.
  if (l.lManagedDot[FCU_WIN_HDG] == 1 && l.lHdgSelFlown != 1) return "---";
  // Dashed without its dot while no lateral mode is flown or managed (a
  // fresh FCU, the end of the flight), until the knob is pulled.
  if (l.lHdgDashes == 1 && l.lNoLateral == 1 && l.lHdgSelFlown != 1) return "---";
  // Uses the same rounding and wrap as the knob, so 359.6 reads 000.
  return Format("%03.0f", Heading(f.lHdgTrkSel != 0 ? f.dSelTrk : f.dSelHdg));
}

std::string AltText(const SFcu& f) { return Format("%05.0f", std::round(f.dSelAlt)); }

std::string VsText(const SFcu& f, const FcuLights& l) {
  // The dashes follow the unit in use, track with flight path angle or heading with vertical
  // speed.
  if (l.lVsDashes == 1) return f.lHdgTrkSel != 0 ? "--.-" : "-----";
  if (f.lHdgTrkSel != 0) return Format("%+.1f", f.dSelFpa);
  // The width of five includes the sign: 700 reads +0700.
  return Format("%+05.0f", std::round(f.dSelVs));
}

}  // namespace fcu
}  // namespace panels
