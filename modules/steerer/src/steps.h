// What the cycle steps share inside STEERER: short ways to the bound records
// and the FCU, PLANNER and PFD calls they make. Every step runs only once the
// shell saw every record bound, so the links are not null here.
#pragma once
#include <cstdint>

#include "fmgs/fmgsrun.h"
#include "records/mcdu_driver.h"
#include "steerer/core.h"

namespace steerer::step {

// The climb becomes the cruise this close under the cruise level.
inline constexpr double kCrzReachedFt = 50.0;
// The cruise turns back into a climb only this far under the cruise level,
// the margin by which a cruise level entered decides between the two. Within
// it a climb to the level (ALT pushed a few tens of feet under it, a new
// level 100 or 200 ft up) is flown in the cruise: with the return at 50 ft,
// such a climb switched the phase to the climb and back within seconds.
inline constexpr double kCrzLeftFt = 250.0;

inline SFcu& Fcu(Steerer& st) { return *st.links.pFcu; }
inline SManettes& Levers(Steerer& st) { return *st.links.pManettes; }
inline SModelAv& Av(Steerer& st) { return *st.links.pModelAv; }
inline SPlanner& Plan(Steerer& st) { return *st.links.pPlanner; }
inline FPLN& Primary(Steerer& st) { return st.links.pPlanner->PrimaryFPLN; }
inline HostRecord& Host(Steerer& st) { return *st.pHost; }
inline DataField& Field(Steerer& st, int32_t lId) { return st.links.pPlanner->Fields.df[lId]; }

inline bool EnginesRun(Steerer& st) {
  return Levers(st).lEngineRunning[0] != 0 || Levers(st).lEngineRunning[1] != 0;
}
// The lever a step reads as lever 2: on the A320, its one lever word.
inline int32_t Lever2(Steerer& st) { return Levers(st).lLeverPos[steerer_traits::kA320 ? 0 : 1]; }
inline bool Airborne(Steerer& st) { return Av(st).lAcState >= MODELAV_STATE_AIRBORNE; }
inline bool Pb(Steerer& st, int32_t lPb) { return Fcu(st).lPbState[lPb] == 1; }
inline int32_t Event(Steerer& st) { return Fcu(st).lLastEvent; }
inline int32_t Load(Steerer& st) { return st.pHost ? st.pHost->lFmgsLoad : 0; }

inline void Lamp(Steerer& st, int32_t lPb, int32_t lOn) {
  if (Fcu(st).FcuSetLamp) Fcu(st).FcuSetLamp(lPb, lOn);
}
// A lamp switched only when it is not already so.
inline void LampTo(Steerer& st, int32_t lPb, int32_t lOn) {
  if ((Fcu(st).lPbState[lPb] != 0) != (lOn != 0)) Lamp(st, lPb, lOn);
}
inline void WindowMode(Steerer& st, int32_t lWindow, int32_t lOn) {
  if (Fcu(st).FcuSetWindowMode) Fcu(st).FcuSetWindowMode(lWindow, lOn);
}
inline void WindowValue(Steerer& st, int32_t lWindow, double dValue) {
  if (Fcu(st).FcuSetWindowValue) Fcu(st).FcuSetWindowValue(lWindow, dValue);
}
inline void SpdDot(Steerer& st, int32_t lWhich) {
  if (Fcu(st).FcuSetSpdDot) Fcu(st).FcuSetSpdDot(lWhich);
}
inline void SpdMach(Steerer& st, int32_t lMach) {
  if (Fcu(st).FcuSetSpdMach) Fcu(st).FcuSetSpdMach(lMach);
}
inline void HdgDashes(Steerer& st, int32_t lOn) {
  if (Fcu(st).FcuSetHdgDashes) Fcu(st).FcuSetHdgDashes(lOn);
}
inline void ResetMode(Steerer& st) {
  if (Fcu(st).FcuResetMode) Fcu(st).FcuResetMode();
}
inline void PfdLatMode(Steerer& st, int32_t lMode) {
  SPfd* p = st.links.pPfd;
  if (p && p->PfdSetLatMode) p->PfdSetLatMode(lMode);
}
inline void Sound(const char* szName) { Fmgs00PlayMessage(szName); }

// The altitude window's managed dot.
inline void AltDot(Steerer& st, int32_t lOn) { WindowMode(st, FCU_WIN_ALT, lOn); }
// The dot goes off only while the approach push-button is off.
inline void AltDotOffOutsideAppr(Steerer& st) {
  if (!Pb(st, FCU_PB_APPR)) AltDot(st, 0);
}

}  // namespace steerer::step
