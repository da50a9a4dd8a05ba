// Start state and logging service stubs of the outside modules the MCDU and
// STEERER bind (FCU, MANETTES, PFD, RADIONAV, IHM), used both by the stand-in
// module libraries of this folder and by the in-process fakes of
// testsupport/kit (pxkit/neighbours.h). Every service logs its call in
// pxkit::CallLog and answers the value set there (0 by default); the FCU's
// setters also change the record as the FCU would.
#pragma once
#include <cstddef>

#include "pxkit/module.h"
#include "records/fcu.h"
#include "records/ihm.h"
#include "records/manettes.h"
#include "records/pfd.h"
#include "records/radionav.h"
#include "standins/script.h"

namespace standins {

namespace fcu {
// The FCU record the setters below change (the one Fill was given).
inline SFcu*& Rec() {
  static SFcu* p = nullptr;
  return p;
}
inline void Log(const char* service, std::vector<std::string> args) {
  pxkit::CallLog::Get().Add(pxkit::Call{service, std::move(args)});
}
inline void SetLamp(int32_t pb, int32_t on) {
  Log("FcuSetLamp", {pxkit::ArgText(pb), pxkit::ArgText(on)});
  if (Rec() && pb >= 0 && pb < FCU_PB_COUNT) Rec()->lPbState[pb] = on;
}
inline void SetSpdMach(int32_t mach) {
  Log("FcuSetSpdMach", {pxkit::ArgText(mach)});
  if (Rec()) Rec()->lSpdManaged = mach;
}
inline void SetWindowValue(int32_t window, double value) {
  Log("FcuSetWindowValue", {pxkit::ArgText(window), pxkit::ArgText(value)});
  if (!Rec()) return;
  if (window == 0) Rec()->dSelSpd = value;
  if (window == 1) Rec()->dSelMach = value;
}
}  // namespace fcu

inline void FillFcu(SFcu& r) {
  fcu::Rec() = &r;
  PXKIT_STUB(r, SFcu, FcuSetWindowMode);
  PXKIT_STUB(r, SFcu, FcuSetHdgDashes);
  PXKIT_STUB(r, SFcu, FcuSetSpdDot);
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

inline void FillRadioNav(SRadioNav& r) {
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
    PX_FIELD(SFcu, dBaro, kDouble, 2, false)};
inline constexpr ScriptField kManettesFields[] = {
    PX_FIELD(SManettes, lLeverPos, kLong, 2, false),
    PX_FIELD(SManettes, lEngineRunning, kLong, 2, false),
    PX_FIELD(SManettes, lAthrOffPb, kLong, 2, false),
    PX_FIELD(SManettes, lFlapsLever, kLong, 1, false),
    PX_FIELD(SManettes, lSpdBrkLever, kLong, 1, false),
    PX_FIELD(SManettes, lNorthRefSw, kLong, 1, false),
    PX_FIELD(SManettes, lGearDown, kLong, 1, false)};
#undef PX_FIELD
inline constexpr char kFcuSection[] = "FCU";
inline constexpr char kManettesSection[] = "MANETTES";

}  // namespace standins
