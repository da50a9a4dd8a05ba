// What the speed-target files share: the PERF values PLANNER keeps for the
// predictions and the speeds the FCU window selects.
#pragma once
#include <cstdint>

#include "steps.h"

namespace steerer::spd {
using namespace step;

inline double KtPerMach(Steerer& st) {
  const SCompute* c = st.links.pCompute;
  return c && c->GetKtPerMach ? c->GetKtPerMach(Av(st).dPressAlt) : 0.0;
}
// The PERF pairs PLANNER keeps for the predictions: the managed Machs are the
// economy values of the PERF pages, the managed descent pair the values shown.
inline const PlanPageValues& PerfShown(Steerer& st) { return Plan(st).Fields.Pages.Plan[0]; }
inline double ClbMach(Steerer& st) { return PerfShown(st).dPerfShown[3]; }
inline double CrzMach(Steerer& st) { return PerfShown(st).dPerfShown[5]; }
inline double DesManSpd(Steerer& st) { return PerfShown(st).dPerfShown[1]; }
inline double DesManMach(Steerer& st) { return PerfShown(st).dPerfShown[0]; }
inline bool Entered(Steerer& st, int32_t lField) { return Field(st, lField).lEntered == 1; }
inline bool EngineOut(Steerer& st) { return Plan(st).Fields.Pages.lEngOut != 0; }
inline bool AboveCrossover(Steerer& st) { return Av(st).dPressAlt > st.in.dCrossoverAlt; }
// The climb's speed limit holds at or below its altitude. An aircraft held
// level at that altitude is at it whichever side of it the hold's last
// fraction of a foot lies, within the band ALT holds its altitude in: else
// the target flips between the limit and the climb or cruise speed as the
// altitude wavers by hundredths of a foot.
inline constexpr double kAtLimitAltFt = 50.0;
inline bool UnderClimbSpeedLimit(Steerer& st) {
  const FPLN& pl = Primary(st);
  return pl.lClbSpdLimOn == 1 && Av(st).dAltitude < pl.lClbSpdLimAlt + kAtLimitAltFt;
}
// The speed the FCU window selects, in kt.
inline double SelectedKt(Steerer& st) {
  return Fcu(st).lSpdManaged == 1 ? KtPerMach(st) * Fcu(st).dSelMach : Fcu(st).dSelSpd;
}
inline void RemoveSpdMsg(Steerer& st, int32_t lMsg) {
  st.rec.cSpdMsg = SPDMSG_NONE;
  RemoveMessage(st, lMsg, "");
}

}  // namespace steerer::spd
