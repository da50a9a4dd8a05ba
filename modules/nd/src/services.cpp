// The services of SNd: ND messages from the MCDU, PLANNER and STEERER, the
// end of a mode or range indication, and the hand-over of the active leg.
#include "nd/core.h"

namespace nd {

void ClrNdMsgs(Nd& n) {
  for (SideState& s : n.st.side) {
    s.lDispState = NDD_NO_POSITION;
    s.dDispTimer = 0.0;
  }
}

void TakeNdNextLeg(Nd& n) {
  n.disp.CurLeg = n.disp.NextLeg;
  LegCompanion& cur = n.st.leg[0];
  const LegCompanion& next = n.st.leg[1];
  cur.dCourseOut = next.dCourseOut;
  cur.lXtkLatch = next.lXtkLatch;
  cur.lIcptLatch = next.lIcptLatch;
  const Links& l = n.links;
  const bool dirTo = n.bBound && l.pSteerer && l.pModelAv && l.pSteerer->lGuidMode == kGuidDirTo;
  cur.dCourseIn = dirTo ? l.pModelAv->dHeading : next.dCourseIn;
}

void ClrNdActiveLeg(Nd& n) { n.disp.CurLeg.lKind = 0; }

}  // namespace nd
