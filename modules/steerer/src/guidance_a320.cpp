// The A320 lateral guidance step: the distances through DirToCourseDist, the
// turn anticipation, cross track and lateral offset of guidance.cpp, the
// distance to land from the height over the destination and a magnetic
// variation that moves toward its source at a limited rate (no north
// reference: the A320 flies magnetic courses).
#include <algorithm>
#include <cmath>

#include "guidance.h"

namespace steerer {
namespace guide {
namespace {
constexpr double kIlsDeclRangeNm = 30.0;
constexpr double kNmPerFtToLand = 0.002;
constexpr double kMagVarRateDegPerS = 0.05;
constexpr int32_t kNavModeStoredVar = 2;   // RADIONAV's navigation mode that keeps PLANNER's variation
constexpr int32_t kVor1 = 0, kVor2 = 1;    // NavAid entries of the two VOR receivers
constexpr int32_t kGuidDirTo = 30, kGuidOffsetDirTo = 16;

// The variation the guidance moves toward.
double MagVarSource(Steerer& st) {
  const SRadioNav& rn = *st.links.pRadioNav;
  const IlsReceiver ils = Ils(st);
  if (ils.lTuned != 0 && ils.dDist <= kIlsDeclRangeNm) return rn.dIlsDecl;
  const FPLN& pl = Primary(st);
  if (rn.lNavMode == kNavModeStoredVar && pl.lNbL > 0 && pl.L[0]) return pl.L[0]->dMagVar;
  if (rn.lVorDeclValid[0] == 1 && rn.lVorDeclValid[1] == 1) {
    // Each declination weighs by the other VOR's distance: the nearer counts more.
    const double d1 = rn.NavAid[kVor1].dDmeDist, d2 = rn.NavAid[kVor2].dDmeDist;
    const double sum = d1 + d2;
    // Two VORs overhead (or distances not worth a weight): the plain mean.
    if (!(sum > 0.0) || !std::isfinite(sum)) return (rn.dVorDecl[0] + rn.dVorDecl[1]) * 0.5;
    return (rn.dVorDecl[0] * d2 + rn.dVorDecl[1] * d1) / sum;
  }
  const SCompute& c = Compute(st);
  return c.CalcMagVar ? c.CalcMagVar(Av(st).dLatitude, Av(st).dLongitude) : 0.0;
}

void MoveMagVar(Steerer& st) {
  SSteerer& r = st.rec;
  const double target = MagVarSource(st);
  if (!std::isfinite(target)) return;
  const double step = kMagVarRateDegPerS * Host(st).dDt;
  const double diff = target - r.dMagVar;
  if (std::fabs(diff) <= step || !std::isfinite(r.dMagVar)) r.dMagVar = target;
  else r.dMagVar += diff > 0.0 ? step : -step;
}

// Preflight: the FROM element's leg; else the target through the DIR TO
// distance service.
void ToPoint320(Steerer& st, const Leg& l) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const EleFpln& from = *pl.L[0];
  const EleFpln& target = *pl.L[l.target];
  const EleFpln& to = *pl.L[l.to];
  const SCompute& c = Compute(st);
  const SModelAv& m = Av(st);
  if (r.lPhase == PHASE_PREFLIGHT) {
    r.dDistToGo = st.in.dSecondRefDist = c.CalcDistance(from.dLat, from.dLong, target.dLat, target.dLong);
    r.dGuidCourse = from.dLegCrs;
    return;
  }
  DirToCourseDist(st, l.target);
  st.in.dSecondRefDist = to.lAltPosValid == 1
                             ? c.CalcDistance(m.dLatitude, m.dLongitude, to.dAltPosLat, to.dAltPosLong)
                             : r.dDistToGo;
}
}  // namespace
}  // namespace guide

using namespace guide;

void LateralGuidance(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  FPLN& pl = Primary(st);
  const SCompute& c = Compute(st);
  Leg l;
  const bool groundStart = r.lPhase <= PHASE_TAKE_OFF && !Airborne(st) && IsPpos(Elt(pl, 0));
  if (!groundStart && Elt(pl, 0)) l = FindLeg(pl);
  if (l.to < 0 || !c.CalcDistance || !c.CalcBearing) {
    l = Leg{};
    ClearLeg(r, in);
  } else {
    ToPoint320(st, l);
    r.dTurnAnticip = TurnAnticipation(st, l);
    if (r.lPhase != PHASE_PREFLIGHT) {
      CrossTrack(st, l);
      Offset(st, l);
    }
    if (pl.lOffsetActive == 1 && r.lGuidMode == kGuidDirTo) r.lGuidMode = kGuidOffsetDirTo;
    r.dDistToLand = (Av(st).dPressAlt - pl.lDestElev) * kNmPerFtToLand;
  }
  MoveMagVar(st);
  LateralCommand(st, l);
  Target(st);
}

}  // namespace steerer
