// The A330/A340 ND messages: a code per side from the MCDU's scratchpad
// message numbers and PLANNER's back-up plan, and the GPS messages that
// come back when another message goes.
#include "nd/core.h"

namespace nd {

namespace {

// The side the caller works for: PLANNER's lMcduSide once bound; 0 before,
// and for a word outside 0..1.
int32_t CallerSide(const Nd& n) {
  if (!n.bBound || !n.links.pPlanner) return 0;
  const int32_t s = n.links.pPlanner->lMcduSide;
  return s == 1 ? 1 : 0;
}

// ND message code of an MCDU message number, 0 for one ND does not show.
int32_t CodeOf(int32_t lMsg) {
  switch (lMsg) {
    case MCDU_MSG_CHECK_NORTH_REF: return NDM_CHECK_NORTH_REF;
    case MCDU_MSG_GPS_PRIMARY: return NDM_GPS_PRIMARY;
    case MCDU_MSG_GPS_PRIMARY_LOST: return NDM_GPS_LOST;
    case MCDU_MSG_NAV_ACCUR_DOWNGRAD: return NDM_ACCUR_DOWN;
    case MCDU_MSG_NAV_ACCUR_UPGRAD: return NDM_ACCUR_UP;
    case MCDU_MSG_SELECT_TRUE: return NDM_SELECT_TRUE;
    case MCDU_MSG_SPECIF_VORD_UNAVAIL: return NDM_VORD_UNAVAIL;
    default: return NDM_NONE;
  }
}

}  // namespace

void NdMsgPosted(Nd& n, int32_t lMsg) {
  const int32_t side = CallerSide(n);
  if (lMsg == kBackUpPlanPosted) {
    n.st.side[side].lNdMsg = NDM_BACKUP_PLAN;
    return;
  }
  const int32_t code = CodeOf(lMsg);
  if (code == NDM_NONE) return;
  if (lMsg == MCDU_MSG_GPS_PRIMARY) {
    n.st.lGpsPrimaryShown = 1;
    n.st.lGpsLostShown = 0;
  } else if (lMsg == MCDU_MSG_GPS_PRIMARY_LOST) {
    n.st.lGpsLostShown = 1;
    n.st.lGpsPrimaryShown = 0;
  }
  n.st.side[side].lNdMsg = code;
  if (n.links.lSecondMcdu) n.st.side[1 - side].lNdMsg = code;
}

void NdMsgRemoved(Nd& n, int32_t lMsg) {
  const int32_t side = CallerSide(n);
  SideState& s = n.st.side[side];
  if (lMsg == kBackUpPlanPosted) {
    if (s.lNdMsg == NDM_BACKUP_PLAN) s.lNdMsg = NDM_NONE;
  } else if (const int32_t code = CodeOf(lMsg); code != NDM_NONE) {
    if (s.lNdMsg == code) s.lNdMsg = NDM_NONE;
    if (n.links.lSecondMcdu) n.st.side[1 - side].lNdMsg = NDM_NONE;
    if (lMsg == MCDU_MSG_GPS_PRIMARY) n.st.lGpsPrimaryShown = 0;
    if (lMsg == MCDU_MSG_GPS_PRIMARY_LOST) n.st.lGpsLostShown = 0;
  }
  // A standing GPS message comes back when another one goes.
  if (n.st.lGpsLostShown == 1)
    NdMsgPosted(n, MCDU_MSG_GPS_PRIMARY_LOST);
  else if (n.st.lGpsPrimaryShown == 1)
    NdMsgPosted(n, MCDU_MSG_GPS_PRIMARY);
}

}  // namespace nd
