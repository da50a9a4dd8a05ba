// The holding guidance: the entry sector of a hold ahead, the racetrack of
// the hold element (turn radius, outbound end, circuit length written back
// into PLANNER's element) and the heading target of each holding phase, from
// the entry (direct, teardrop, parallel) through the laps to the exit.
#include <algorithm>
#include <cmath>

#include "steps.h"

namespace steerer {
namespace {
using namespace step;
namespace pt = planner_traits;
namespace ov = planner_overlay;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHoldBankDeg = 25.0;
constexpr double kMachToKtTas = 661.0;  // kt TAS per unit Mach of the hold speed
constexpr double kFarNm = 1.7e308;      // no previous distance yet
constexpr double kTeardropOffDeg = 30.0;
constexpr double kTeardropLegs = 1.15;  // teardrop leg, in hold legs
constexpr double kJoinDeg = 45.0;
constexpr double kJoinSlackDeg = 1.0;  // a roll-out still closing on the intercept angle
constexpr double kRollOutDeg = 5.0;
constexpr double kJoinMarginNm = 0.5;  // on the inbound course this far before the fix at least
constexpr double kInboundNearDeg = 30.0;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kTan22_5 = 0.41421356237309515;
constexpr int32_t kDebugPhase = 9;  // no phase of its own
constexpr int32_t kLastPhase = 16;
constexpr int32_t kRight = 2, kLeft = 1;
constexpr int32_t kEntryOnHold = 1, kEntryElsewhere = 2;

double Wrap360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}
double Wrap180(double a) {
  a = Wrap360(a);
  return a > 180.0 ? a - 360.0 : a;
}

const SCompute& Compute(Steerer& st) { return *st.links.pCompute; }
EleFpln* Elt(FPLN& pl, int32_t i) { return (i >= 0 && i < pl.lNbL) ? pl.L[i] : nullptr; }
bool IsHold(const EleFpln* e) { return e && e->lType == pt::kHold; }
bool Right(const SSteerer& r) { return r.lHoldTurn != kLeft; }
// +1 toward the hold's turn side.
double Side(const SSteerer& r) { return Right(r) ? 1.0 : -1.0; }

double Bearing(Steerer& st, double lat, double lng) {
  const SCompute& c = Compute(st);
  return c.CalcBearing ? c.CalcBearing(Av(st).dLatitude, Av(st).dLongitude, lat, lng) : 0.0;
}
bool InGate(Steerer& st, double brg, const double gate[2]) {
  const SCompute& c = Compute(st);
  return c.IsAngleInSector && c.IsAngleInSector(brg, gate[0], gate[1]) == 1;
}
void SetGate(Steerer& st, double out[2], double in, double outCrs) {
  const SCompute& c = Compute(st);
  if (!c.CalcBrgDistRec) return;
  const BrgDistRec g = c.CalcBrgDistRec(in, outCrs);
  out[0] = g.dLow;
  out[1] = g.dHigh;
}
// The turn to `target` is done within the next cycle.
bool WithinOneCycle(Steerer& st, double target) {
  return std::fabs(Wrap180(target - Av(st).dHeading)) < Host(st).dDt * Av(st).dTurnRateAc;
}
bool Paused(Steerer& st) { return st.links.pIhm && st.links.pIhm->wIhmPause != 0; }

// The element whose slots carry the hold: the TO element when it is a hold,
// else the FROM element (a hold leg of a procedure).
int32_t GeometryIndex(FPLN& pl, int32_t lTo) { return IsHold(Elt(pl, lTo)) ? lTo : 0; }

double TurnRadius(Steerer& st, FPLN& pl, int32_t lTo) {
  const EleFpln* from = Elt(pl, 0);
  if (from && from->lLegKind == pt::kLegHF && !IsHold(Elt(pl, lTo))) {
    const SCompute& c = Compute(st);
    return c.CalcTurnRadius ? c.CalcTurnRadius(Av(st).dGroundSpeed, kHoldBankDeg) : 0.0;
  }
  const EleFpln* h = Elt(pl, lTo);
  return IsHold(h) ? ov::HoldRadius(*h) : st.rec.dHoldTurnRadius;
}

void SetCircuit(FPLN& pl, int32_t i, double d) {
  if (EleFpln* e = Elt(pl, i)) ov::SetCircuitLen(*e, d);
}

// While an exit is asked the leg is set aside and the circuit is the turns
// alone; once the request is withdrawn the leg comes back.
void ExitBookkeeping(Steerer& st, FPLN& pl, int32_t lGeo, double r) {
  SSteerer& s = st.rec;
  if (s.lHoldExit == 1 && s.dHoldExitLegDist < 0.0) {
    s.dHoldExitLegDist = s.dHoldLegDist;
    s.dHoldLegDist = 0.0;
    SetCircuit(pl, lGeo, 2.0 * kPi * r);
  } else if (s.lHoldExit != 1 && s.dHoldExitLegDist > 0.0) {
    s.dHoldLegDist = s.dHoldExitLegDist;
    s.dHoldExitLegDist = -1.0;
    SetCircuit(pl, lGeo, 2.0 * (kPi * r + s.dHoldLegDist));
  }
}

void EntryKindRule(Steerer& st, FPLN& pl, int32_t lTo) {
  st.rec.lHoldEntryKind = IsHold(Elt(pl, lTo)) && st.rec.lHoldExit != 1 ? kEntryOnHold : kEntryElsewhere;
}

// The course that intercepts the inbound course at 45 degrees from the side
// the aircraft is on (the entry's turn back meant to end on it, but a radius
// longer or shorter than foreseen can leave the aircraft on the other side).
double InterceptCourse(Steerer& st, double inbound) {
  const SSteerer& r = st.rec;
  const double xtk = SinDeg(inbound - r.dGuidCourse) * r.dDistToGo;
  return Wrap360(inbound + (xtk <= 0.0 ? kJoinDeg : -kJoinDeg));
}

// The inbound course captured by an entry: the turn onto it begins where its
// arc rolls out on the course (a cycle early), the aircraft's cross distance
// from the course no more than the turn's offset; already across it, at once.
bool InboundCaptured(Steerer& st, double inbound) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const double x = std::fabs(r.dDistToGo * SinDeg(r.dGuidCourse - inbound));
  const double lead = m.dTurnRadius * (1.0 - CosDeg(Wrap180(m.dHeading - inbound)));
  return x <= lead + Host(st).dDt * m.dGroundSpeed / 3600.0 * SinDeg(kJoinDeg);
}

// Whether the aircraft closes on the inbound course within the intercept
// angle: left of it heading to its right, or the other way.
bool ClosingOnInbound(Steerer& st, double inbound) {
  const SSteerer& r = st.rec;
  const double xtk = SinDeg(inbound - r.dGuidCourse) * r.dDistToGo;  // left of the course below 0
  const double off = Wrap180(Av(st).dHeading - inbound);
  return std::fabs(off) <= kJoinDeg + kJoinSlackDeg && (xtk < 0.0 ? off > 0.0 : off < 0.0);
}

// Whether the parallel entry's outbound leg has gone far enough for its
// turn back and join to end on the inbound course before the fix: the turn
// of 225 degrees toward the holding side ends 0.707 radius nearer the fix
// and 1.707 radius farther to that side, the 45-degree intercept and the
// roll-out on to the course take that offset and 0.414 radius more along
// the course. (A leg of the hold's length alone, flown from an arrival on
// the inbound course itself, left the join short of the fix.)
bool RoomForParallelJoin(Steerer& st, double inbound) {
  const SSteerer& r = st.rec;
  const double rad = std::max(Av(st).dTurnRadius, r.dHoldTurnRadius);
  const double before = r.dDistToGo * CosDeg(r.dGuidCourse - inbound);  // along the course, to the fix
  const double side = SinDeg(inbound - r.dGuidCourse) * r.dDistToGo * Side(r);  // toward the holding side
  return before >= side + (kSqrt2 + kSqrt2) * rad + kJoinMarginNm;
}

// The join of the inbound course: on to the fix.
void JoinInbound(Steerer& st, double& hdg) {
  SSteerer& r = st.rec;
  hdg = r.dHoldInbound;
  r.lHoldingPhase = 5;
  st.in.dPrevDistToGo = kFarNm;
}

}  // namespace

void HoldOutboundEnd(Steerer& st, int32_t lIndex) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  const SCompute& c = Compute(st);
  const EleFpln* e = Elt(Primary(st), lIndex);
  if (!e || !c.CalcPointAtBrgDist) return;
  double pLat = 0.0, pLong = 0.0;
  c.CalcPointAtBrgDist(e->dLat, e->dLong, Wrap360(r.dHoldInbound + 90.0 * Side(r)), 2.0 * r.dHoldTurnRadius,
                       &pLat, &pLong);
  c.CalcPointAtBrgDist(pLat, pLong, Wrap360(r.dHoldInbound + 180.0), r.dHoldLegDist, &in.dOutEndLat,
                       &in.dOutEndLong);
  SetGate(st, in.dOutEndGate, r.dHoldInbound, r.dHoldInbound);
}

void HoldGeometry(Steerer& st, int32_t lIndex, bool reached) {
  SSteerer& r = st.rec;
  const SCompute& c = Compute(st);
  const SModelAv& m = Av(st);
  EleFpln* e = Elt(Primary(st), lIndex);
  if (!e) return;
  r.dHoldLegDist = e->dLegDist;
  r.dHoldInbound = e->dLegCrs;
  double speed = m.dTas;
  if (!IsHold(e) && e->lLegKind == pt::kLegHF) {
    r.lHoldTurn = e->szAirway[ov::kCarrierTurnChar] == 'L' ? kLeft : kRight;
  } else {
    r.lHoldTurn = ov::iHoldTurn(*e);
    const int32_t ph = r.lHoldingPhase;
    if (ph < 2 || ph == 6 || ph == 12) {
      // The hold's speed as a true airspeed where it is flown: at the
      // altitude predicted there while the hold lies ahead, at the
      // aircraft's own once its entry begins at the fix. (A hold reached in
      // the climb far below the altitude predicted there took the true
      // airspeed of FL350 for its entry: a radius of 7 NM where 2 were
      // flown, the entry course flown 10 NM out and more before its turn.)
      const double alt = reached ? m.dAltitude : e->dPredAlt;
      const double ktPerMach = c.GetKtPerMach ? c.GetKtPerMach(alt) : 0.0;
      // No Mach scale at that altitude: the present true airspeed.
      if (ktPerMach > 0.0) speed = e->dPredSpd / ktPerMach * kMachToKtTas;
    }
  }
  r.dHoldTurnRadius = c.CalcTurnRadius ? c.CalcTurnRadius(speed, kHoldBankDeg) : 0.0;
  if (IsHold(e)) ov::SetHoldRadius(*e, r.dHoldTurnRadius);
  HoldOutboundEnd(st, lIndex);
  ov::SetCircuitLen(*e, 2.0 * (r.dHoldLegDist + kPi * r.dHoldTurnRadius));
}

namespace {
// The entry of the hold at `lIndex` from the course `arrival` flown over its
// fix (none: the plan's course, that of the element two before the hold).
void EntryFrom(Steerer& st, int32_t lIndex, const double* arrival) {
  SSteerer& r = st.rec;
  FPLN& pl = Primary(st);
  const EleFpln* e = Elt(pl, lIndex);
  // Outside callers name any index: one past the plan, or a plan start that
  // is no hold, would take the geometry of an element that is not there.
  if (!e || (lIndex == 0 && !IsHold(e))) {
    Fmgs00DebugBreak(fmgs::kModSteerer, "HoldEntryType with index %d outside the plan (%d elements)\n", lIndex,
                     pl.lNbL);
    return;
  }
  r.lHoldEntryKind = kEntryOnHold;
  HoldGeometry(st, IsHold(e) ? lIndex : lIndex - 1);
  const EleFpln* before = Elt(pl, lIndex < 3 ? 0 : lIndex - 2);
  const double crs = arrival ? *arrival : (before ? before->dLegCrs : 0.0);
  const double a = Wrap360(crs - r.dHoldInbound);
  r.dHoldEntryAngle = a;
  if (Right(r)) r.lHoldingPhase = (a < 110.0 || a > 290.0) ? 0 : (a < 180.0 ? 6 : 12);
  else r.lHoldingPhase = (a < 70.0 || a > 250.0) ? 0 : (a >= 180.0 ? 6 : 12);
  if (!IsHold(e)) r.lHoldEntryKind = kEntryElsewhere;
}
}  // namespace

void HoldEntryType(Steerer& st, int32_t lIndex) { EntryFrom(st, lIndex, nullptr); }
void HoldEntryType(Steerer& st, int32_t lIndex, double arrivalCrs) { EntryFrom(st, lIndex, &arrivalCrs); }

void ResetHoldGuidance(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  in.dPrevDistToGo = kFarNm;
  r.lHoldExit = 0;
  r.lHoldActive = 0;
  r.lHoldingPhase = 0;
  in.lHoldLaps = 0;
  r.dHoldExitLegDist = -1.0;
  if (r.lPhase == PHASE_CRUISE && Plan(st).Fields.Pages.lEngOut != 0) in.dManagedSpd = HoldSpeedTarget(st);
}

double HoldHdgTarget(Steerer& st, int32_t lTo) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  FPLN& pl = Primary(st);
  const SModelAv& m = Av(st);
  const SCompute& c = Compute(st);
  const int32_t lGeo = GeometryIndex(pl, lTo);
  const EleFpln* from = Elt(pl, 0);
  if (!from) return r.dLatTarget;

  int32_t ph = r.lHoldingPhase;
  if (ph == 0 || ph == 6) {
    HoldGeometry(st, lGeo, true);
    in.dHoldEntryCourse = Wrap360(r.dHoldInbound + 90.0 * Side(r));
  }
  const double rad = TurnRadius(st, pl, lTo);
  if ((ph == 0 || ph == 6) && c.CalcPointAtBrgDist)
    c.CalcPointAtBrgDist(from->dLat, from->dLong, in.dHoldEntryCourse, rad, &in.dHoldCentreLat, &in.dHoldCentreLong);
  in.dHoldOutbound = Wrap360(r.dHoldInbound + 180.0);
  const double now = Host(st).lSecOfDay / 60.0;

  if (ph < 0 || ph > kLastPhase || ph == kDebugPhase) {
    Fmgs00DebugBreak(fmgs::kModSteerer, "HoldHdgTarget with SSteerer.lHoldingPhase = %d", ph);
    r.lHoldingPhase = 1;
    in.dHoldHdgTarget = 0.0;
    return 0.0;
  }

  if (!Paused(st)) in.dHoldLegFlown += Host(st).dDt * m.dGroundSpeed / 3600.0;
  const double leg = r.dHoldLegDist;
  const double inbound = r.dHoldInbound;
  const bool gatePhase = ph == 0 || ph == 1 || ph == 6 || ph == 7;
  double gateLat = in.dHoldCentreLat, gateLong = in.dHoldCentreLong;
  if (ph == 6 || ph == 7) {
    if (ph == 6 && c.CalcPointAtBrgDist) {
      in.dHoldTurnCourse = Wrap360(in.dHoldOutbound - kTeardropOffDeg * Side(r));
      c.CalcPointAtBrgDist(from->dLat, from->dLong, in.dHoldTurnCourse, kTeardropLegs * leg, &in.dTeardropLat,
                           &in.dTeardropLong);
    }
    gateLat = in.dTeardropLat;
    gateLong = in.dTeardropLong;
  }
  const double gateBrg = Bearing(st, gateLat, gateLong);
  // The gate is passed once the point lies behind (its bearing in the gate):
  // crossed since the last cycle, or behind already where the entry began.
  // (A fix sequenced miles short of it, at 300 kt, began the direct entry
  // past the turn centre's abeam: no crossing ever came, and the entry
  // course was flown straight on for hours.)
  const bool gatePassed = gatePhase && (InGate(st, in.dPrevGateBrg, in.dGate) != InGate(st, gateBrg, in.dGate) ||
                                        InGate(st, gateBrg, in.dGate));
  const double outEndBrg = Bearing(st, in.dOutEndLat, in.dOutEndLong);
  const bool outEndCrossed =
      InGate(st, in.dPrevOutEndBrg, in.dOutEndGate) != InGate(st, outEndBrg, in.dOutEndGate);
  // The turn still to go to `target`, at most 180 degrees.
  auto diffTo = [&](double target) { return std::fabs(Wrap180(target - m.dHeading)); };

  double hdg = in.dHoldHdgTarget;
  double remaining = 0.0;
  bool lapEnd = true;
  double prevGateBrg = gateBrg;
  switch (ph) {
    case 0:
      hdg = in.dHoldEntryCourse;
      SetGate(st, in.dGate, in.dHoldEntryCourse, in.dHoldEntryCourse);
      prevGateBrg = Bearing(st, in.dHoldCentreLat, in.dHoldCentreLong);
      r.lHoldingPhase = 1;
      remaining = r.dDistToGo;
      break;
    case 1:
      hdg = in.dHoldEntryCourse;
      if (gatePassed) {
        r.lHoldingPhase = 2;
        hdg = in.dHoldOutbound;
        in.dHoldLegFlown = 0.0;
        SetGate(st, in.dGate, inbound, inbound);
        ExitBookkeeping(st, pl, lGeo, rad);
      }
      remaining = r.dDistToGo;
      break;
    case 2:
      hdg = outEndBrg;
      // an exit asked cuts the outbound leg: the turns alone back to the fix
      remaining = (r.lHoldExit == 1 ? 0.0 : 2.0 * leg) + (1.0 + std::min(diffTo(outEndBrg), 180.0) / 180.0) * kPi * rad;
      if (WithinOneCycle(st, outEndBrg)) {
        r.lHoldingPhase = 3;
        r.lHoldEntryKind = 0;
        in.dHoldLegFlown = 0.0;
        ExitBookkeeping(st, pl, lGeo, rad);
        HoldOutboundEnd(st, lGeo);
      } else if (outEndCrossed) {
        // the outbound leg's end passed abeam still in the turn (an exit
        // asked, or a short leg whose end the turn came too near to point
        // at, circled for good before, withdrawn exits among them): the
        // turn inbound
        r.lHoldingPhase = 4;
        r.lHoldEntryKind = 0;
        hdg = inbound;
      }
      break;
    case 3:
      hdg = outEndBrg;
      if (outEndCrossed) {
        r.lHoldingPhase = 4;
        hdg = inbound;
      } else if (r.lHoldExit == 1) {
        if (r.dHoldExitLegDist < 0.0) r.dHoldExitLegDist = r.dHoldLegDist;
        r.lHoldingPhase = 4;
        hdg = inbound;
        SetCircuit(pl, lGeo, 2.0 * (kPi * rad + r.dHoldExitLegDist));
      }
      remaining = kPi * rad + 2.0 * leg - in.dHoldLegFlown;
      break;
    case 4: {
      const bool near = std::fabs(Wrap180(r.dGuidCourse - inbound)) <= kInboundNearDeg;
      hdg = near ? r.dGuidCourse : inbound;
      // the turn inbound ended at or past the fix (begun abeam it, an exit
      // cutting the outbound leg): the course to the fix swings behind and
      // is never closed on; rolled out on the inbound course with the fix
      // behind, the inbound leg's own fix passage ends the lap
      const EleFpln* fix = Elt(pl, lGeo);
      const bool fixBehind = fix && diffTo(inbound) <= kInboundNearDeg &&
                             std::fabs(Wrap180(Bearing(st, fix->dLat, fix->dLong) - m.dHeading)) > 90.0;
      if (fixBehind || std::fabs(m.dTurnRateAc * m.dBank * 0.5) > std::fabs(Wrap180(m.dHeading - r.dGuidCourse))) {
        r.lHoldingPhase = 5;
        hdg = r.dGuidCourse;
        in.dPrevDistToGo = kFarNm;
      }
      remaining = diffTo(hdg) * rad * kPi / 180.0 + leg;
      break;
    }
    case 5:
      hdg = r.dGuidCourse;
      if (r.dDistToGo > in.dPrevDistToGo) {
        ++in.lHoldLaps;
        if (r.lHoldExit == 1 || (from->lLegKind == pt::kLegHF && !IsHold(Elt(pl, lTo)) && in.lHoldLaps >= 1)) {
          SPlanner& p = Plan(st);
          if (p.Services.SeqFromWpt) p.Services.SeqFromWpt();
          const EleFpln* nf = Elt(pl, 0);
          hdg = nf ? nf->dLegCrs : hdg;
          ResetHoldGuidance(st);
          in.dHoldHdgTarget = hdg;
          return hdg;
        }
        hdg = in.dHoldOutbound;
        r.lHoldingPhase = 2;
        r.dHoldExitLegDist = -1.0;
        HoldGeometry(st, lGeo, true);
      }
      if (r.lHoldExit != 1 && IsHold(Elt(pl, lTo))) r.lHoldEntryKind = 0;
      in.dPrevDistToGo = r.dDistToGo;
      remaining = r.dDistToGo;
      break;
    case 6:
      hdg = in.dHoldTurnCourse;
      SetGate(st, in.dGate, in.dHoldTurnCourse, in.dHoldTurnCourse);
      prevGateBrg = gateBrg;
      in.dHoldLegFlown = 0.0;
      r.lHoldingPhase = 7;
      remaining = kTeardropLegs * leg + rad * 5.497787143782138;
      break;
    case 7:
      hdg = Wrap360(in.dHoldOutbound - kTeardropOffDeg * Side(r));
      if (gatePassed) {
        const bool wide = 2.0 * rad >= 0.575 * leg + 0.134 * rad;
        in.dHoldTurnCourse = Wrap360(inbound + (wide ? kJoinDeg : -kJoinDeg) * Side(r));
        r.lHoldingPhase = 8;
        in.dHoldLegFlown = 0.0;
      }
      EntryKindRule(st, pl, lTo);
      remaining = rad * 4.71238898038469 + 2.3 * leg - in.dHoldLegFlown;
      break;
    case 8:
      hdg = in.dHoldTurnCourse;
      // the join begins once the turn closes on the inbound course within
      // the intercept angle: a radius wider than the hold's brings the
      // aircraft across the course while it still rolls out on the turn
      // course, and the join waited for then came too near the fix
      if (WithinOneCycle(st, in.dHoldTurnCourse) || ClosingOnInbound(st, inbound)) r.lHoldingPhase = 10;
      EntryKindRule(st, pl, lTo);
      remaining = kTeardropLegs * leg + diffTo(in.dHoldTurnCourse) * rad * kPi / 180.0;
      break;
    case 10: {
      // The teardrop's join: its turn back ends 45 degrees off the inbound
      // course, toward it; the course is intercepted at 45 degrees until it
      // is captured, then the aircraft turns onto it to the fix. (Flying
      // straight at the fix from the end of the turn crossed it 40 degrees
      // and more off the inbound course.)
      hdg = InterceptCourse(st, inbound);
      if (InboundCaptured(st, inbound)) {
        JoinInbound(st, hdg);
        SetGate(st, in.dGate, inbound, inbound + 90.0);
      }
      EntryKindRule(st, pl, lTo);
      remaining = r.dDistToGo;
      break;
    }
    case 11:
      hdg = inbound;
      EntryKindRule(st, pl, lTo);
      // the roll-out's last degrees take long: from there on to the fix
      if (WithinOneCycle(st, inbound) || std::fabs(Wrap180(inbound - m.dHeading)) <= kRollOutDeg) {
        JoinInbound(st, hdg);
        SetGate(st, in.dGate, inbound, inbound + 90.0);
        r.lHoldEntryKind = 0;
      }
      remaining = r.dDistToGo;
      break;
    case 12:
      hdg = in.dHoldOutbound;
      HoldGeometry(st, lGeo, true);
      // (kept in the state file; the join intercepts the inbound course instead)
      in.dParallelFactor = (kTan22_5 - CosDeg(r.dHoldEntryAngle)) * kSqrt2;
      r.lHoldingPhase = 13;
      remaining = r.dDistToGo;
      break;
    case 13:
      hdg = in.dHoldOutbound;
      if (WithinOneCycle(st, in.dHoldOutbound)) {
        r.lHoldingPhase = 14;
        in.dHoldLegFlown = 0.0;
      }
      EntryKindRule(st, pl, lTo);
      remaining = 2.0 * leg + kPi * rad;
      break;
    case 14:
      hdg = in.dHoldOutbound;
      if (in.dHoldLegFlown >= leg && RoomForParallelJoin(st, inbound)) {
        in.dHoldTurnCourse = Wrap360(inbound - kJoinDeg * Side(r));
        r.lHoldingPhase = 15;
        lapEnd = false;
      }
      EntryKindRule(st, pl, lTo);
      remaining = 2.414213562373095 * leg + 3.9269908169872414 * rad - in.dHoldLegFlown;
      break;
    case 15:
      hdg = in.dHoldTurnCourse;
      remaining = kSqrt2 * leg + Wrap360(m.dHeading - in.dHoldTurnCourse) * rad * kPi / 180.0;
      if (WithinOneCycle(st, in.dHoldTurnCourse)) {
        r.lHoldingPhase = 16;
        in.dHoldLegFlown = 0.0;
      }
      EntryKindRule(st, pl, lTo);
      break;
    case 16: {
      // The parallel entry's join: its turn back ends 45 degrees off the
      // inbound course, toward it, about two turn radii on the holding side.
      // The course is intercepted at 45 degrees until it is captured, then
      // the turn onto it (11) brings the aircraft to the fix along it. (Flying
      // the inbound heading from the end of the turn for a distance, then
      // straight to the fix, crossed it nearly square to the inbound course.)
      hdg = InterceptCourse(st, inbound);
      if (InboundCaptured(st, inbound)) r.lHoldingPhase = 11;
      EntryKindRule(st, pl, lTo);
      remaining = r.dDistToGo;
      break;
    }
    default:
      break;
  }
  // Before the aircraft moves, PLANNER would read an endless time.
  if (lapEnd && m.dCas > 0.0) r.dHoldLapEndMin = now + remaining / m.dCas * 60.0;
  in.dPrevGateBrg = prevGateBrg;
  in.dPrevOutEndBrg = outEndBrg;
  in.dHoldHdgTarget = Wrap360(hdg);
  return in.dHoldHdgTarget;
}

}  // namespace steerer
