// The A320 ND messages, one code for both sides in the record's message
// word, with the flag of a standing GPS PRIMARY LOST; and the two A320
// services: the offset leg of an inserted temporary plan and the start of
// the ILS scale highlight.
#include "nd/core.h"

namespace nd {

namespace {

// ND message code of an A320 MCDU message number, 0 for one ND does not show.
int32_t CodeOf(int32_t lMsg) {
  switch (lMsg) {
    case MCDU_MSG_GPS_PRIMARY: return NDM_GPS_PRIMARY;
    case MCDU_MSG_GPS_PRIMARY_LOST: return NDM_GPS_LOST;
    case MCDU_MSG_NAV_ACCUR_DOWNGRAD: return NDM_ACCUR_DOWN;
    case MCDU_MSG_NAV_ACCUR_UPGRAD: return NDM_ACCUR_UP;
    case MCDU_MSG_SPECIF_VORD_UNAVAIL: return NDM_VORD_UNAVAIL;
    default: return NDM_NONE;
  }
}

}  // namespace

void NdMsgPosted(Nd& n, int32_t lMsg) {
  const int32_t code = CodeOf(lMsg);
  if (code == NDM_NONE) return;
  // The MCDU never reports the removal of GPS PRIMARY LOST: GPS PRIMARY
  // ends it, or every later removal would bring it back.
  if (lMsg == MCDU_MSG_GPS_PRIMARY_LOST)
    n.st.lGpsLostShown = 1;
  else if (lMsg == MCDU_MSG_GPS_PRIMARY)
    n.st.lGpsLostShown = 0;
  n.disp.lMsgCode = code;
}

void NdMsgRemoved(Nd& n, int32_t lMsg) {
  const int32_t code = CodeOf(lMsg);
  // The word holds a code, not a message number: it is cleared when it holds
  // the code of the message removed.
  if (code != NDM_NONE && n.disp.lMsgCode == code) n.disp.lMsgCode = NDM_NONE;
  if (lMsg == MCDU_MSG_GPS_PRIMARY_LOST) n.st.lGpsLostShown = 0;
  if (n.st.lGpsLostShown == 1) NdMsgPosted(n, MCDU_MSG_GPS_PRIMARY_LOST);
}

void SetNdActiveLeg8(Nd& n) {
  NdActiveLeg& leg = n.disp.CurLeg;
  const double off = n.bBound && n.links.pPlanner ? n.links.pPlanner->PrimaryFPLN.dOffsetNm : 0.0;
  leg.lKind = kLegOffset;
  leg.dArcFrom = 0.0;
  leg.dArcTo = off;
  leg.lRightTurn = off < 0.0 ? 1 : 0;
}

void ClrNdFlags(Nd& n) {
  n.st.lIlsHighlight = 1;
  n.st.dIlsHighlightTimer = 0.0;
}

}  // namespace nd
