// Start state and logging service stubs of the outside modules the MCDU and
// STEERER bind (FCU, MANETTES, PFD, RADIONAV, IHM), used both by the stand-in
// module libraries of this folder and by the in-process fakes of
// testsupport/kit (pxkit/neighbours.h). Every service logs its call in
// pxkit::CallLog and answers the value set there (0 by default); the FCU's
// setters also change the record as the FCU would.
#pragma once
#include <cstddef>
#include <cstring>
#include <utility>

#include "pxkit/module.h"
#include "records/fcu.h"
#include "records/ihm.h"
#include "records/manettes.h"
#include "records/mcdu_formats.h"
#include "records/panel_driver.h"
#include "records/pfd.h"
#include "records/radionav.h"
#include "standins/radnav_entries.h"
#include "standins/script.h"

namespace standins {

namespace fcu {
// The FCU record the setters below change (the one Fill was given).
inline SFcu*& Rec() {
  static SFcu* p = nullptr;
  return p;
}
// A setter STEERER may call with the same value every cycle: its debug line
// is written when the value of the window, lamp or light (the first `keyArgs`
// arguments) changes.
inline void LogChange(const char* service, std::vector<std::string> args, size_t keyArgs) {
  pxkit::CallLog::Get().AddChange(pxkit::Call{service, std::move(args)}, keyArgs);
}
// The dots and dashes STEERER last set, for the FCU's window.
inline FcuLights& Lights() {
  static FcuLights l{};
  return l;
}
inline void SetWindowMode(int32_t window, int32_t managed) {
  LogChange("FcuSetWindowMode", {pxkit::ArgText(window), pxkit::ArgText(managed)}, 1);
  if (window >= 0 && window < 3) Lights().lManagedDot[window] = managed;
}
inline void SetHdgDashes(int32_t on) {
  LogChange("FcuSetHdgDashes", {pxkit::ArgText(on)}, 0);
  Lights().lHdgDashes = on;
}
inline void SetSpdDot(int32_t which) {
  LogChange("FcuSetSpdDot", {pxkit::ArgText(which)}, 0);
  Lights().lSpdDot = which;
}
inline void SetLamp(int32_t pb, int32_t on) {
  LogChange("FcuSetLamp", {pxkit::ArgText(pb), pxkit::ArgText(on)}, 1);
  if (Rec() && pb >= 0 && pb < FCU_PB_COUNT) Rec()->lPbState[pb] = on;
}
inline void SetSpdMach(int32_t mach) {
  LogChange("FcuSetSpdMach", {pxkit::ArgText(mach)}, 0);
  if (Rec()) Rec()->lSpdManaged = mach;
}
inline void SetWindowValue(int32_t window, double value) {
  LogChange("FcuSetWindowValue", {pxkit::ArgText(window), pxkit::ArgText(value)}, 1);
  if (!Rec()) return;
  if (window == 0) Rec()->dSelSpd = value;
  if (window == 1) Rec()->dSelMach = value;
}
}  // namespace fcu

inline void FillFcu(SFcu& r) {
  fcu::Rec() = &r;
  fcu::Lights() = FcuLights{};
  pxkit::CallLog::Get().ClearChanges();
  r.FcuSetWindowMode = fcu::SetWindowMode;
  r.FcuSetHdgDashes = fcu::SetHdgDashes;
  r.FcuSetSpdDot = fcu::SetSpdDot;
  r.FcuSetLamp = fcu::SetLamp;
  r.FcuSetWindowValue = fcu::SetWindowValue;
  r.FcuSetSpdMach = fcu::SetSpdMach;
  PXKIT_STUB(r, SFcu, FcuResetMode);
  PXKIT_STUB(r, SFcu, FcuSetStd);
  PXKIT_STUB(r, SFcu, FcuGoAround);
}

inline void FillManettes(SManettes&) {}

inline void FillPfd(SPfd& r) {
  PXKIT_STUB(r, SPfd, PfdSetLatMode);
  PXKIT_STUB(r, SPfd, PfdReset);
  PXKIT_STUB(r, SPfd, PfdBaroReset);
  PXKIT_STUB(r, SPfd, PfdBaroAlert);
  PXKIT_STUB(r, SPfd, PfdStdReminder);
}

namespace radionav {
// The RADIONAV record the descriptor handlers store into (the one Fill was
// given).
inline SRadioNav*& Rec() {
  static SRadioNav* p = nullptr;
  return p;
}
// Where descriptor id's value lives in the record, and its format.
struct Cell {
  void* pValue;
  int32_t lFormat;
  size_t nText;  // text capacity of a text, else 0
};
inline Cell CellOf(SRadioNav& r, int32_t id) {
  switch (id) {
    case RNF_VOR1_IDENT: return {r.NavAid[0].szIdent, FMT_TEXT, sizeof r.NavAid[0].szIdent};
    case RNF_VOR1_FREQ: return {&r.NavAid[0].dFreq, FMT_VHF_FREQUENCY, 0};
    case RNF_VOR2_IDENT: return {r.NavAid[1].szIdent, FMT_TEXT, sizeof r.NavAid[1].szIdent};
    case RNF_VOR2_FREQ: return {&r.NavAid[1].dFreq, FMT_VHF_FREQUENCY, 0};
    case RNF_VOR1_CRS: return {&r.NavAid[0].lCrs, FMT_INT, 0};
    case RNF_VOR2_CRS: return {&r.NavAid[1].lCrs, FMT_INT, 0};
    case RNF_ILS_IDENT: return {r.szIlsIdent, 3, sizeof r.szIlsIdent};
    case RNF_ILS_FREQ: return {&r.dIlsFreq, FMT_VHF_FREQUENCY, 0};
    case RNF_ILS_CRS: return {&r.dIlsCrs, FMT_NUMBER, 0};
    case RNF_ADF1_IDENT: return {r.NavAid[2].szIdent, FMT_TEXT, sizeof r.NavAid[2].szIdent};
    case RNF_ADF1_FREQ: return {&r.NavAid[2].dFreq, FMT_ADF_FREQUENCY, 0};
    case RNF_ADF2_IDENT: return {r.NavAid[3].szIdent, FMT_TEXT, sizeof r.NavAid[3].szIdent};
    case RNF_ADF2_FREQ: return {&r.NavAid[3].dFreq, FMT_ADF_FREQUENCY, 0};
    case RNF_REQUIRED_ACC: return {&r.dRequiredAcc, FMT_NUMBER, 0};
    default: return {&r.dEstimatedAcc, FMT_NUMBER, 0};
  }
}
// The handler of descriptor `id` of side `side`: a RAD NAV entry is checked
// and tuned (standins/radnav_entries.h), the required accuracy stored; the
// descriptor is marked entered (shown large), a clear empties it back to
// brackets; every call is logged. The estimated accuracy takes no entry.
template <int32_t side, int32_t id>
int32_t OnField(int32_t op, void* pValue) {
  pxkit::CallLog::Get().Add(pxkit::Call{"RadNavField", {pxkit::ArgText(side), pxkit::ArgText(id),
                                                        pxkit::ArgText(op)}});
  SRadioNav* r = Rec();
  if (!r || id == RNF_ESTIMATED_ACC) return FIELD_NOT_ALLOWED;
  DataField& df = r->df[side][id];
  const Cell c = CellOf(*r, id);
  if (op == FIELD_OP_CLEAR) {
    Clear(*r, id);
    df.lEntered = 0;
    df.lState = FIELD_BRACKETS;
    return FIELD_REDRAW_PAGE;
  }
  if (op != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  bool handled = false;
  const int32_t result = Enter(*r, side, id, pValue, handled);
  if (handled) return result;
  if (c.lFormat == FMT_TEXT) {
    char* out = static_cast<char*>(c.pValue);
    const char* in = static_cast<const char*>(pValue);
    size_t n = 0;
    while (n + 1 < c.nText && in[n]) {
      out[n] = in[n];
      ++n;
    }
    out[n] = '\0';
  } else if (c.lFormat == FMT_INT) {
    std::memcpy(c.pValue, pValue, sizeof(int32_t));
  } else {
    std::memcpy(c.pValue, pValue, sizeof(double));
  }
  df.lEntered = 1;
  df.lState = FIELD_VALUE;
  return FIELD_REDRAW;
}
template <int32_t side, int32_t... ids>
void BindSide(SRadioNav& r, std::integer_sequence<int32_t, ids...>) {
  ((r.df[side][ids] = DataField{0, ids == RNF_REQUIRED_ACC || ids == RNF_ESTIMATED_ACC ? FIELD_VALUE : FIELD_BRACKETS,
                                CellOf(r, ids).lFormat, CellOf(r, ids).pValue, OnField<side, ids>}),
   ...);
}
}  // namespace radionav

inline void FillRadioNav(SRadioNav& r) {
  radionav::Rec() = &r;
  radionav::BindSide<0>(r, std::make_integer_sequence<int32_t, RNF_COUNT>{});
  radionav::BindSide<1>(r, std::make_integer_sequence<int32_t, RNF_COUNT>{});
  r.lAdfBfo[0] = r.lAdfBfo[1] = 1;
  r.lAccHigh = 1;
  r.dRequiredAcc = 2.0;
  r.dEstimatedAcc = 0.25;
  PXKIT_STUB(r, SRadioNav, RadNavInit);
  PXKIT_STUB(r, SRadioNav, RadNavFplnChanged);
  PXKIT_STUB(r, SRadioNav, RadNavDbChanged);
  PXKIT_STUB(r, SRadioNav, RadNavNotify);
  PXKIT_STUB(r, SRadioNav, RadNavDesStart);
}

inline void FillIhm(SIhm&) {}

// The members a script may set.
#define PX_FIELD(R, m, kind, n, pulse) {#m, offsetof(R, m), FieldKind::kind, n, pulse}
inline constexpr ScriptField kFcuFields[] = {
    PX_FIELD(SFcu, lSpdManaged, kLong, 1, false), PX_FIELD(SFcu, dSelAlt, kDouble, 1, false),
    PX_FIELD(SFcu, lHdgTrkSel, kLong, 1, false),
    PX_FIELD(SFcu, lPbState, kLong, FCU_PB_COUNT, false),
    PX_FIELD(SFcu, lLastEvent, kLong, 1, true), PX_FIELD(SFcu, cFcuState, kByte, 4, false),
    PX_FIELD(SFcu, dSelSpd, kDouble, 1, false), PX_FIELD(SFcu, dSelMach, kDouble, 1, false),
    PX_FIELD(SFcu, dSelHdg, kDouble, 1, false), PX_FIELD(SFcu, dSelTrk, kDouble, 1, false),
    PX_FIELD(SFcu, dSelVs, kDouble, 1, false), PX_FIELD(SFcu, dSelFpa, kDouble, 1, false),
    PX_FIELD(SFcu, dBaro, kDouble, 2, false), PX_FIELD(SFcu, lBaroInHg, kLong, 2, false),
    // the EFIS controls of both ND sides and the heading knob's way
    PX_FIELD(SFcu, ModeND, kLong, 2, false), PX_FIELD(SFcu, RangeND, kLong, 2, false),
    PX_FIELD(SFcu, lAffND, kLong, 2, false), PX_FIELD(SFcu, lCanalRadio1, kLong, 2, false),
    PX_FIELD(SFcu, lCanalRadio2, kLong, 2, false), PX_FIELD(SFcu, lTurnWord, kLong, 1, false)};
inline constexpr ScriptField kManettesFields[] = {
    PX_FIELD(SManettes, lLeverPos, kLong, 2, false),
    PX_FIELD(SManettes, lEngineRunning, kLong, 2, false),
    // a disconnect button is pressed for one cycle, as an FCU event lasts
    PX_FIELD(SManettes, lAthrOffPb, kLong, 2, true),
    PX_FIELD(SManettes, lFlapsLever, kLong, 1, false),
    PX_FIELD(SManettes, lSpdBrkLever, kLong, 1, false),
    PX_FIELD(SManettes, lNorthRefSw, kLong, 1, false),
    PX_FIELD(SManettes, lGearDown, kLong, 1, false)};
inline constexpr ScriptField kRadioNavFields[] = {
    PX_FIELD(SRadioNav, lNavMode, kLong, 1, false),      PX_FIELD(SRadioNav, lAccClass, kLong, 1, false),
    PX_FIELD(SRadioNav, lAccHigh, kLong, 1, false),      PX_FIELD(SRadioNav, dRequiredAcc, kDouble, 1, false),
    PX_FIELD(SRadioNav, dEstimatedAcc, kDouble, 1, false), PX_FIELD(SRadioNav, lGpsPrimary, kLong, 1, false),
    PX_FIELD(SRadioNav, lIlsTuned, kLong, 1, false),     PX_FIELD(SRadioNav, dIlsFreq, kDouble, 1, false),
    PX_FIELD(SRadioNav, lAdfBfo, kLong, 2, false)};
#undef PX_FIELD
inline constexpr char kRadioNavSection[] = "RADIONAV";
inline constexpr char kFcuSection[] = "FCU";
inline constexpr char kManettesSection[] = "MANETTES";

}  // namespace standins
