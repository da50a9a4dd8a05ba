// The A330/A340 lateral guidance step: the distances and the command of
// guidance.cpp, PLANNER's required distance to land, the magnetic
// variation and the north reference (true or magnetic courses).
#include <cmath>

#include "guidance.h"

namespace steerer {
namespace guide {
namespace {
constexpr double kNorthRefNearDestNm = 15.0;
constexpr double kIlsDeclRangeNm = 30.0;

// Step 5: the north reference from the switch and the area flown.
void NorthReference(Steerer& st, int32_t area) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  const int32_t sw = Levers(st).lNorthRefSw != 0 ? 1 : 0;
  const int32_t before = r.lTrueRef;
  SNd* nd = st.links.pNd;
  // Restored: the switch at TRUE (or the polar area) gives the true
  // reference again; the switch's change itself was taken before the save.
  if (in.bTrueRefUnknown) {
    in.bTrueRefUnknown = false;
    if (sw == in.lPrevNorthRefSw) r.lTrueRef = (sw == 1 || area == 1) ? 1 : 0;
  }
  if (sw != in.lPrevNorthRefSw) {
    if (sw == 1) {
      if (r.lPhase == PHASE_APPROACH || Primary(st).dDistDest <= kNorthRefNearDestNm) {
        PostMessage(st, MCDU_AMBER, MCDU_MSG_CHECK_NORTH_REF, "");
        if (nd && nd->NdMsgPosted) nd->NdMsgPosted(MCDU_MSG_CHECK_NORTH_REF);
      }
      RemoveMessage(st, MCDU_MSG_SELECT_TRUE, "");
      r.lTrueRef = 1;
    } else if (in.lPrevNorthRefSw != -1) {  // at start the switch off changes nothing
      if (area == 1) {
        Sound("messp1.wav");
      } else {
        RemoveMessage(st, MCDU_MSG_CHECK_NORTH_REF, "");
        r.lTrueRef = 0;
      }
    }
    in.lPrevNorthRefSw = sw;
  }
  if (area != in.lPrevArea) {
    if (sw == 0 && in.lPrevArea == -1 && area == 0) {
      PostMessage(st, MCDU_AMBER, MCDU_MSG_SELECT_TRUE, "");
      if (nd && nd->NdMsgPosted) nd->NdMsgPosted(MCDU_MSG_SELECT_TRUE);
    } else if (sw == 0 && in.lPrevArea == 0 && area == 1) {
      r.lTrueRef = 1;
      Sound("messp1.wav");
    }
    in.lPrevArea = area;
  }
  if (r.lTrueRef != before && (r.lLatManaged != kSteererManaged || Fcu(st).cFcuState[0] == 1)) HdgDashes(st, 0);
}

// Step 6.
double MagVarCalc(Steerer& st, int32_t area) {
  const SRadioNav& rn = *st.links.pRadioNav;
  const IlsReceiver ils = Ils(st);
  if (ils.lTuned != 0 && ils.dDist <= kIlsDeclRangeNm) return rn.dIlsDecl;
  if (area == -1 && rn.lVorDeclValid[0] == 1 && rn.lVorDeclValid[1] == 1)
    return (rn.dVorDecl[0] + rn.dVorDecl[1]) * 0.5;
  const SCompute& c = Compute(st);
  return c.CalcMagVar ? c.CalcMagVar(Av(st).dLatitude, Av(st).dLongitude) : 0.0;
}

}  // namespace
}  // namespace guide

using namespace guide;

void LateralGuidance(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  FPLN& pl = Primary(st);
  const SModelAv& m = Av(st);
  const SCompute& c = Compute(st);
  Leg l;
  const bool groundStart = r.lPhase <= PHASE_TAKE_OFF && !Airborne(st) && IsPpos(Elt(pl, 0));
  if (!groundStart && Elt(pl, 0)) l = FindLeg(pl);
  if (l.to < 0 || !c.CalcDistance || !c.CalcBearing) {
    l = Leg{};
    ClearLeg(r, in);
  } else {
    ToPoint(st, l);
    r.dTurnAnticip = TurnAnticipation(st, l);
    if (r.lPhase != PHASE_PREFLIGHT) {
      CrossTrack(st, l);
      Offset(st, l);
    }
    SPlanner& p = Plan(st);
    r.dDistToLand = p.Services.ReqDistToLand ? p.Services.ReqDistToLand() : 0.0;
  }
  const int32_t area = c.CalcSideOfTrack ? c.CalcSideOfTrack(m.dLatitude, m.dLongitude) : -1;
  NorthReference(st, area);
  r.dMagVar = MagVarCalc(st, area);
  LateralCommand(st, l);
  Target(st);
}


}  // namespace steerer
