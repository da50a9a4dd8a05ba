// Start state and logging service stubs of the outside modules the MCDU
// binds (FCU, MANETTES, RADIONAV, IHM), used both by the stand-in module
// libraries of this folder and by the in-process fakes of testsupport/kit
// (pxkit/neighbours.h). Every service logs its call in pxkit::CallLog and
// answers the value set there (0 by default).
#pragma once
#include "pxkit/module.h"
#include "records/fcu.h"
#include "records/ihm.h"
#include "records/manettes.h"
#include "records/radionav.h"

namespace standins {

inline void FillFcu(SFcu& r) {
  PXKIT_STUB(r, SFcu, FcuSetWindowMode);
  PXKIT_STUB(r, SFcu, FcuSetHdgDashes);
  PXKIT_STUB(r, SFcu, FcuSetSpdDot);
}

inline void FillManettes(SManettes&) {}

inline void FillRadioNav(SRadioNav& r) {
  PXKIT_STUB(r, SRadioNav, RadNavInit);
  PXKIT_STUB(r, SRadioNav, RadNavFplnChanged);
  PXKIT_STUB(r, SRadioNav, RadNavDbChanged);
  PXKIT_STUB(r, SRadioNav, RadNavNotify);
}

inline void FillIhm(SIhm&) {}

}  // namespace standins
