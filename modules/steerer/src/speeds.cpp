// Speed targets: the managed speed STEERER works out and what the FCU speed
// window shows.
#include <algorithm>

#include "steps.h"

namespace steerer {
using namespace step;

void GoAroundSpeed(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.lSpdMode == kSteererManaged) {
    // The approach speed frozen below 700 ft, or the speed flown when faster.
    st.in.dManagedSpd = std::max(st.in.dApprSpdFrozen, Av(st).dCas);
    return;
  }
  st.in.dManagedSpd = Fcu(st).dSelSpd;
  r.lSpdMode = kSteererManaged;
  WindowMode(st, FCU_WIN_SPD, 1);
  SpdDot(st, 0);
}

}  // namespace steerer
