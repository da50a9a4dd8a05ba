// The envelope every closed-loop flight keeps (Envelope::Check): the
// vertical modes' directions, the speed between VLS and VMAX, the take-off
// roll, the touchdown, the phases, the FCU altitude and the constraints
// passed below; then the check pilot's rules of the other files, each
// named with its reason.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shared.h"

namespace closedloop {

using namespace check;

namespace {
std::function<void(const std::string&)>& DefaultHandler() {
  static std::function<void(const std::string&)> h;
  return h;
}
// " (V/S -2000.0)" or " (FPA -1.4)" after a V/S or FPA mode's number, else
// nothing: a managed mode flies no selection.
std::string SelectionShown(const Envelope::Sample& s) {
  namespace tr = steerer_traits;
  char b[32] = "";
  if (s.vertMode == tr::kVertVs) std::snprintf(b, sizeof b, " (V/S %.1f)", s.selVsFtMin);
  else if (s.vertMode == tr::kVertFpa) std::snprintf(b, sizeof b, " (FPA %.1f)", s.selFpaDeg);
  return b;
}
}  // namespace

void Envelope::SetDefaultHandler(std::function<void(const std::string&)> handler) {
  DefaultHandler() = std::move(handler);
}

Envelope::Envelope() : onFault(DefaultHandler()) {}

void Envelope::Fault(Kind k, const Sample& s, const std::string& what) {
  if (seen_[k]) return;
  seen_[k] = true;
  char at[64], state[96];
  std::snprintf(at, sizeof at, "envelope at %.1f s: ", s.timeS);
  std::snprintf(state, sizeof state, " (phase %d, flaps %d, speed target %.1f kt)", s.phase, s.flaps, s.spdTarget);
  faults_.push_back(at + what + state);
  if (onFault) onFault(faults_.back());
  else std::fprintf(stderr, "%s\n", faults_.back().c_str());
}

void Envelope::Check(const Sample& s) {
  namespace tr = steerer_traits;
  char what[200];
  const bool airborne = s.acState == MODELAV_STATE_AIRBORNE;
  // Held conditions: the time each has lasted, 0 once it ends.
  const auto hold = [this, &s](Kind k, bool now) { return held_[k] = now ? held_[k] + s.dtS : 0.0; };
  const int32_t m = s.vertMode;
  // (FPA judged as V/S is, by its selection's sign)
  const bool descending = (m == tr::kVertVs && s.selVsFtMin < 0) || (m == tr::kVertFpa && s.selFpaDeg < 0) ||
                          m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpDes;
  // (the take-off and go-around mode climbs in its own phases; kept into
  // the climb it gives up height for speed as a protected V/S does)
  const bool srs = m == tr::kVertTakeOff && (s.phase == PHASE_TAKE_OFF || s.phase == PHASE_GO_AROUND);
  const bool climbing = (m == tr::kVertVs && s.selVsFtMin > 0) || (m == tr::kVertFpa && s.selFpaDeg > 0) ||
                        m == tr::kVertClb || m == tr::kVertOpenClb || m == tr::kVertExpClb || srs;
  // What no pitch can do within its mode's paths is the trainee's thrust's:
  // a climb mode and the take-off and go-around pitch never fly below
  // their floor (level at least), so with no climb thrust they cannot hold
  // the speed up; a descent never flies flatter than its shallowest path,
  // so with the A/THR off and thrust over idle it cannot hold the speed
  // down (OP DES with the levers left at CLB). There, as in ALT, the speed
  // is the trainee's, and so is the sink at the stall speed under VLS - 5.
  const bool speedOnPitchClimb = m == tr::kVertClb || m == tr::kVertOpenClb || m == tr::kVertExpClb;
  const bool climbMode = speedOnPitchClimb || srs;
  const bool descentMode = m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpDes;
  // (so is the drag put out where it leaves the levers' thrust no level
  // flight that the clean aircraft would have: one engine with the gear
  // down far out; above its ceiling, clean too, the climb is the mode's)
  const bool dragOverThrust = s.energyKnown && s.leversPathDeg < 0.0 && s.cleanLeversPathDeg >= 0.0;
  const bool slowIsThrusts = climbMode && (!s.leversClimb || dragOverThrust);
  // (a climb mode's descent where the levers give no climb, by the judge's
  // own thrust table, is its speed kept: at level flight the thrust of a
  // path of kClimbShortDeg gains 0.17 kt/s)
  const bool climbShort = s.energyKnown ? s.leversPathDeg < kClimbShortDeg : !s.leversClimb;
  // (with the A/THR active, a lever at FLX/MCT gives that lever's thrust
  // where the FMA's thrust column shows the levers' (MCT, FLX, TOGA): the
  // trainee's too; at THR CLB or IDLE the A/THR keeps every lever's thrust
  // its own)
  const bool fastIsThrusts = descentMode && !s.leversIdle && (!s.athrActive || (s.leverMct && s.thrLevers));
  // (held that flat, the descent loses no height for the constraints ahead)
  descentOnTheLevers_ = airborne && fastIsThrusts;
  if (hold(kDescentClimbs, airborne && descending && s.vsFtMin > kVsFtMin) > kVsHoldS) {
    std::snprintf(what, sizeof what, "vertical mode %d%s climbs at %+.0f ft/min for over %.0f s", m,
                  SelectionShown(s).c_str(), s.vsFtMin, kVsHoldS);
    Fault(kDescentClimbs, s, what);
  }
  // A V/S climb slow by VLS gives up height for speed: its descent is the
  // protection at work; holding its height there is the fault.
  const bool vsClimb = (m == tr::kVertVs && s.selVsFtMin > 0) || (m == tr::kVertFpa && s.selFpaDeg > 0);
  // (so is one on no thrust over idle: its descent is the trainee's, as a
  // climb mode's is)
  const bool protectedClimb = vsClimb && (s.cas < s.vls + kSlowClimbKt || s.leversIdle);
  const bool stalledAtIdle = slowIsThrusts && s.cas < s.vls - kSpeedMarginKt;
  const bool givesForSpeed = speedOnPitchClimb && climbShort;
  // (met sinking, as where the thrust came back to a climb mode diving
  // for its speed, or the eye's ALT pulled in a dive: the sink of the
  // cycle before is stopped at 0.1 g first)
  const bool climbSinks = airborne && climbing && !protectedClimb && !stalledAtIdle && !givesForSpeed &&
                          s.vsFtMin < -kVsFtMin;
  if (climbSinks && held_[kClimbDescends] == 0.0)
    climbSinkArrestS_ = std::max(0.0, -lastVsFtMin_ - kVsFtMin) / kArrestFtMinPerS;
  lastVsFtMin_ = s.vsFtMin;
  if (hold(kClimbDescends, climbSinks) > kVsHoldS + climbSinkArrestS_) {
    std::snprintf(what, sizeof what, "vertical mode %d%s descends at %+.0f ft/min for over %.0f s", m,
                  SelectionShown(s).c_str(), s.vsFtMin, kVsHoldS + climbSinkArrestS_);
    Fault(kClimbDescends, s, what);
  }
  const double overKt = s.cas - s.vmax - kSpeedMarginKt, underKt = s.vls - kSpeedMarginKt - s.cas;
  // the speed checked whatever the speed mode: with the A/THR active, and
  // with it off too where the pitch flies the speed
  const bool pitchOnSpeed = m == tr::kVertTakeOff || m == tr::kVertClb || m == tr::kVertOpenClb ||
                            m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpClb ||
                            m == tr::kVertExpDes;
  const bool checked = airborne && (s.athrActive || pitchOnSpeed);
  // (each side's check begun: the A/THR engaged, or the speed come back to
  // the pitch by the mode or the levers)
  const bool checkedSlow = checked && !slowIsThrusts, checkedFast = checked && !fastIsThrusts;
  const bool athrEngaged = prevVmax_ > 0 && airborne && s.athrActive && !prevAthr_;
  const bool slowBegins = athrEngaged || (prevVmax_ > 0 && checkedSlow && !prevCheckedSlow_);
  const bool fastBegins = athrEngaged || (prevVmax_ > 0 && checkedFast && !prevCheckedFast_);
  // A monitor begun in the air (the flight restored from a save) does not
  // know what put the speed where it finds it: it gives it the same time.
  const bool begunInTheAir = prevVmax_ == 0 && airborne;
  // (a limit stepping past the speed counts from the limit itself: a speed
  // inside the margin but still moving away needs the same time to turn)
  const bool vmaxStep = prevVmax_ > 0 && s.vmax < prevVmax_ - kLimitStepKt && s.cas > s.vmax;
  const bool vlsStep = prevVls_ > 0 && s.vls > prevVls_ + kLimitStepKt && s.cas < s.vls;
  if ((overKt > 0 && (fastBegins || begunInTheAir)) || vmaxStep)
    overUntilS_ = std::max(overUntilS_, s.timeS + kBackS + std::max(overKt, 0.0) / kBackKtPerS);
  if ((underKt > 0 && (slowBegins || begunInTheAir)) || vlsStep)
    underUntilS_ = std::max(underUntilS_, s.timeS + kBackS + std::max(underKt, 0.0) / kBackKtPerS);
  prevVmax_ = s.vmax;
  prevVls_ = s.vls;
  prevAthr_ = airborne && s.athrActive;
  prevCheckedSlow_ = checkedSlow;
  prevCheckedFast_ = checkedFast;
  const bool overVmax = overKt > 0 && s.timeS >= overUntilS_ && !fastIsThrusts;
  const bool underVls = underKt > 0 && s.timeS >= underUntilS_ && !slowIsThrusts;
  // (a VLS the flaps moved past the speed gives it its time here too: the
  // protection may regain it by the thrust while still climbing)
  if (hold(kSlowNoDescent, airborne && vsClimb && s.cas < s.vls - kSpeedMarginKt && s.timeS >= underUntilS_ &&
                               s.vsFtMin >= -kVsFtMin) > kVsHoldS) {
    std::snprintf(what, sizeof what,
                  "V/S %+.0f at CAS %.1f kt below VLS %.1f kt does not descend (%+.0f ft/min) for over %.0f s",
                  s.selVsFtMin, s.cas, s.vls, s.vsFtMin, kVsHoldS);
    Fault(kSlowNoDescent, s, what);
  }
  const bool managed = airborne && s.managedSpeed && s.athrActive;
  if (hold(kOverspeed, managed && overVmax) > kSpeedHoldS) {
    std::snprintf(what, sizeof what, "CAS %.1f kt above VMAX %.1f kt in managed speed", s.cas, s.vmax);
    Fault(kOverspeed, s, what);
  }
  if (hold(kUnderspeed, managed && underVls) > kSpeedHoldS) {
    std::snprintf(what, sizeof what, "CAS %.1f kt below VLS %.1f kt in managed speed", s.cas, s.vls);
    Fault(kUnderspeed, s, what);
  }
  // the A/THR's target within VLS and VMAX - 5 (VLS where that is higher)
  const bool athr = airborne && s.athrActive;
  const double top = std::max(s.vmax - kTargetBelowVmaxKt, s.vls);
  const bool targetOut = athr && (s.spdTarget < s.vls - kTargetSlackKt || s.spdTarget > top + kTargetSlackKt);
  if (hold(kTargetOutside, targetOut) > kTargetHoldS) {
    std::snprintf(what, sizeof what, "A/THR target %.1f kt outside VLS %.1f kt and VMAX %.1f - %.0f kt",
                  s.spdTarget, s.vls, s.vmax, kTargetBelowVmaxKt);
    Fault(kTargetOutside, s, what);
  }
  // the speed within VLS - 5 and VMAX + 5 whatever the speed mode, and
  // with the A/THR off too where the pitch flies the speed
  if (hold(kSpeedOutside, checked && (underVls || overVmax)) > kSpeedOutsideS) {
    std::snprintf(what, sizeof what, "CAS %.1f kt outside VLS %.1f - 5 and VMAX %.1f + 5 kt for over %.0f s (%s, vertical mode %d)",
                  s.cas, s.vls, s.vmax, kSpeedOutsideS, athr ? "A/THR active" : "A/THR off", m);
    Fault(kSpeedOutside, s, what);
  }
  // the speed running away from its target where the pitch flies it (fast
  // against the trainee's thrust in a descent mode, or slow against its
  // want of thrust in a climb mode, it is the trainee's: a lever alone at
  // FLX/MCT or TOGA leaves the A/THR active and gives that lever's thrust)
  const bool pitchFliesSpeed = m == tr::kVertClb || m == tr::kVertOpenClb || m == tr::kVertOpenDes;
  const double err = s.cas - s.spdTarget, ktPerS = prevSample_.timeS < s.timeS && prevSample_.cas > 0
                                                       ? (s.cas - prevSample_.cas) / (s.timeS - prevSample_.timeS)
                                                       : 0.0;
  // (slow, a climb mode's with the A/THR off too where the levers give a
  // climb's thrust: its pitch keeps the speed down to its floor)
  const bool runsAway = pitchFliesSpeed && s.spdTarget > 0 && std::fabs(err) > kRunAwayKt &&
                        (err > 0 ? athr && ktPerS > kRunAwayKtPerS && !fastIsThrusts
                                 : (athr || speedOnPitchClimb) && ktPerS < -kRunAwayKtPerS && !slowIsThrusts);
  if (hold(kSpeedRunsAway, runsAway) > kRunAwayS) {
    std::snprintf(what, sizeof what, "CAS %.1f kt runs away from its target %.1f kt (%+.2f kt/s) for over %.0f s in vertical mode %d",
                  s.cas, s.spdTarget, ktPerS, kRunAwayS, m);
    Fault(kSpeedRunsAway, s, what);
  }
  // the FCU altitude passed: the side of it the aircraft was last seen on
  // (beyond the margin) left for the other one, in a mode that should have
  // captured it (the approach modes fly below it; with no mode the trainee
  // flies by hand), the FCU altitude unchanged for a while
  if (s.selAltFt != selAlt_) {
    selAlt_ = s.selAltFt;
    selAltChangeS_ = s.timeS;
    altSide_ = s.altFt > s.selAltFt + kAtAltFt ? 1 : s.altFt < s.selAltFt - kAtAltFt ? -1 : 0;
    selBehind_ = (s.vsFtMin > 0.0 && s.altFt > s.selAltFt + kAltPassedFt) ||
                 (s.vsFtMin < 0.0 && s.altFt < s.selAltFt - kAltPassedFt);
    levelledAtSel_ = false;
  }
  const double fromSel = s.altFt - s.selAltFt;
  const int32_t side = fromSel > kAltPassedFt ? 1 : fromSel < -kAltPassedFt ? -1 : 0;
  const bool approachMode = m == tr::kVertGsCapture || m == tr::kVertGsTrack || m == tr::kVertFinal ||
                            m == tr::kVertFlare || m == tr::kVertRollOut || m == tr::kVertLand;
  if (side != 0 && altSide_ != 0 && side != altSide_ && airborne && m != 0 && !approachMode &&
      s.timeS - selAltChangeS_ > kAltChangedS) {
    std::snprintf(what, sizeof what, "the FCU altitude %.0f ft passed: %.0f ft at %+.0f ft/min in vertical mode %d",
                  s.selAltFt, s.altFt, s.vsFtMin, m);
    Fault(kAltPassed, s, what);
  }
  if (side != 0) altSide_ = side;
  // where the capture had its time (the aircraft met the FCU altitude from
  // farther than it climbs or descends in kAltRoomS, the altitude set all
  // along), passing it by more than a check pilot's kAltOvershootFt
  // (an approach mode, or none, flies below it or by hand: no capture due)
  if (s.timeS == selAltChangeS_ || approachMode || m == 0) roomSide_ = 0;
  const double roomFt = std::max(kAltRoomMinFt, std::fabs(s.vsFtMin) * kAltRoomS / 60.0);
  if (std::fabs(fromSel) > roomFt) roomSide_ = fromSel > 0 ? 1 : -1;
  const int32_t overshoot = fromSel > kAltOvershootFt ? 1 : fromSel < -kAltOvershootFt ? -1 : 0;
  if (overshoot != 0 && roomSide_ != 0 && overshoot != roomSide_ && airborne && m != 0 && !approachMode) {
    std::snprintf(what, sizeof what,
                  "the FCU altitude %.0f ft overshot by %.0f ft at %+.0f ft/min in vertical mode %d after a capture "
                  "that had its time",
                  s.selAltFt, std::fabs(fromSel), s.vsFtMin, m);
    Fault(kAltOvershot, s, what);
  }
  // a climb mode, or DES, flown on away from the FCU altitude turned behind
  // the aircraft (its reversion to V/S never came); one passed is the rule
  // above's. (The take-off or go-around pitch climbs on past an FCU
  // altitude below; an open or expedited descent keeps its descent under
  // one turned above, the trainee's to pull.)
  const bool away = airborne && selBehind_ &&
                    ((climbMode && !srs && fromSel > kAltPassedFt && s.vsFtMin > 0.0) ||
                     (m == tr::kVertDes && fromSel < -kAltPassedFt && s.vsFtMin < 0.0));
  if (hold(kAwayFromFcuAlt, away) > kAwayFromFcuAltS) {
    std::snprintf(what, sizeof what,
                  "vertical mode %d flown on away from the FCU altitude %.0f ft for over %.0f s: %.0f ft at %+.0f ft/min",
                  m, s.selAltFt, kAwayFromFcuAltS, s.altFt, s.vsFtMin);
    Fault(kAwayFromFcuAlt, s, what);
  }
  // level at it: leaving it either way passes nothing (a V/S pulled there
  // has nothing to capture), but in a mode that should have held it
  if (std::fabs(fromSel) <= kAtAltFt && std::fabs(s.vsFtMin) < kAtAltLevelFtMin) altSide_ = roomSide_ = 0;
  FcuAltitudeKeptOnceLevelled(s);
  // a constraint of the descent passed below: the floor the constraints
  // ahead hold the aircraft at, left downward by more than the margin in a
  // managed descent after the aircraft was at or above it (a descent of the
  // trainee's own below it, or one begun below it, has nothing to hold)
  const bool managedDescent = m == tr::kVertDes || m == tr::kVertFinal;
  if (s.cstrFloorFt != cstrFloor_) {
    cstrFloor_ = s.cstrFloorFt;
    cstrChangeS_ = s.timeS;
    cstrAbove_ = false;
  }
  if (cstrFloor_ > 0) {
    const double fromCstr = s.altFt - cstrFloor_;
    if (fromCstr >= -kAtAltFt) cstrAbove_ = true;
    else if (!managedDescent) cstrAbove_ = false;
    // (passed below within the time given after a change: given up, no
    // longer due)
    if (cstrAbove_ && airborne && managedDescent && fromCstr < -kCstrPassedFt) {
      if (s.timeS - cstrChangeS_ <= kCstrChangedS) {
        cstrAbove_ = false;
      } else {
        std::snprintf(what, sizeof what,
                      "the constraint %.0f ft at %.7s passed below: %.0f ft at %+.0f ft/min in vertical mode %d",
                      cstrFloor_, s.cstrIdent, s.altFt, s.vsFtMin, m);
        Fault(kCstrPassed, s, what);
      }
    }
  }
  // ALT shown only while the altitude is held, or given away for speed
  // under VminAp on a path no steeper than the hold's protection flies (as
  // a V/S climb's protection descends)
  const bool alt = m == tr::kVertAlt || m == tr::kVertCrzAlt || m == tr::kVertCstrAlt;
  const bool altGivesForSpeed = s.vminAp > 0 && s.cas < s.vminAp + kAltGivesSlackKt && s.vsFtMin < 0 &&
                                s.fpaDeg >= -kAltGivesMostDeg;
  if (hold(kAltNotHeld, airborne && alt && std::fabs(s.vsFtMin) > kAltHeldFtMin && !altGivesForSpeed) > kAltHeldS) {
    std::snprintf(what, sizeof what, "vertical mode %d (ALT) shown at %+.0f ft/min for over %.0f s", m, s.vsFtMin,
                  kAltHeldS);
    Fault(kAltNotHeld, s, what);
  }
  // an autopilot asked for: engaged, or a message says why not
  if (s.apAsked && !apPending_) {
    apPending_ = true;
    apAskS_ = s.timeS;
    apMessagesAtAsk_ = s.apMessages;
  }
  if (apPending_ && s.timeS - apAskS_ >= kApAnswerS - 1e-9) {
    apPending_ = false;
    if (!s.apEngaged && s.apMessages == apMessagesAtAsk_) {
      std::snprintf(what, sizeof what, "autopilot push-button pressed at %.1f s: no autopilot engaged, no message says why",
                    apAskS_);
      Fault(kApSilent, s, what);
    }
  }
  // the take-off roll, on the runway's course
  if (s.acState >= MODELAV_STATE_TAKEOFF && s.acState < MODELAV_STATE_AIRBORNE) {
    if (!s.depRwy) {
      Fault(kRollOffCourse, s, "take-off roll without a departure runway");
    } else if (std::fabs(Off180(s.heading - s.depCourse)) > kRollCourseDeg) {
      std::snprintf(what, sizeof what, "take-off roll on heading %.1f, the runway's course %.1f", s.heading,
                    s.depCourse);
      Fault(kRollOffCourse, s, what);
    }
  }
  // the touchdown: past the destination runway's threshold, short of its
  // end, near its centreline (a flat earth over a runway's length)
  if (s.destRwy) {
    dest_ = s;
    destKnown_ = true;
  }
  if (prevState_ == MODELAV_STATE_AIRBORNE && s.acState < MODELAV_STATE_AIRBORNE) {
    if (!destKnown_) {
      Fault(kTouchdownOff, s, "touchdown without a destination runway");
    } else {
      constexpr double kMPerNm = 1852.0;
      const OffsetNm at = NmFrom(s.lat, s.lng, dest_.destLat, dest_.destLng);
      const double along = at.Along(dest_.destCourse) * kMPerNm;
      const double across = at.Right(dest_.destCourse) * kMPerNm;
      if (along < 0 || along > dest_.destLengthM || std::fabs(across) > kRunwayHalfWidthM) {
        std::snprintf(what, sizeof what, "touchdown %.0f m along runway (%.0f m long), %.0f m off its centreline",
                      along, dest_.destLengthM, across);
        Fault(kTouchdownOff, s, what);
      }
    }
    // (the last airborne cycle's sink and bank: the touchdown's own cycle
    // has the wheels on the ground)
    if (!prevSample_.gearDown || prevSample_.vsFtMin < -kTouchdownSinkFtMin ||
        std::fabs(prevSample_.bankDeg) > kTouchdownBankDeg) {
      std::snprintf(what, sizeof what, "touchdown with the gear %s at %+.0f ft/min, bank %.1f degrees",
                    prevSample_.gearDown ? "down" : "up", prevSample_.vsFtMin, prevSample_.bankDeg);
      Fault(kTouchdownHard, s, what);
    }
    // the pitch: the main gear first, the tail clear of the runway
    if (prevSample_.pitchDeg < 0 ||
        (prevSample_.tailStrikeDeg > 0 && prevSample_.pitchDeg > prevSample_.tailStrikeDeg)) {
      std::snprintf(what, sizeof what, "touchdown at a pitch of %+.1f degrees (%s)", prevSample_.pitchDeg,
                    prevSample_.pitchDeg < 0 ? "nose first" : "past the tail strike pitch");
      Fault(kTouchdownPitch, s, what);
    }
  }
  // the check pilot's rules
  // (a TO's altitude constraint is due from the moment the fix became the
  // TO or the constraint was last typed, whichever was later)
  // (a fix of the same ident elsewhere, a DIR TO one of duplicate names,
  // is a new TO too: its distance jumps)
  const bool toMoved = prevSample_.acState == MODELAV_STATE_AIRBORNE && airborne &&
                       std::fabs(s.distToGoNm - prevSample_.distToGoNm) > kToMovedNm;
  if (std::strncmp(s.toIdent, prevSample_.toIdent, sizeof s.toIdent) != 0 || toMoved) {
    toChangeS_ = s.timeS;
    prevCstrDueS_ = cstrDueS_;
    prevCstrDueAlt_ = cstrDueAlt_;
    cstrDueS_ = s.timeS;
    cstrDueAlt_ = s.altFt;
  } else if (s.toCstrKind != prevSample_.toCstrKind || s.toCstr1Ft != prevSample_.toCstr1Ft ||
             s.toCstr2Ft != prevSample_.toCstr2Ft) {
    cstrDueS_ = s.timeS;
    cstrDueAlt_ = s.altFt;
  }
  if (prevState_ < MODELAV_STATE_AIRBORNE && airborne) airborneS_ = s.timeS;
  if (!airborne) airborneS_ = -1e9;
  const bool turning = std::fabs(s.bankDeg) > kTurningDeg;
  NavOffItsLeg(s, turning);
  FixPassedWithoutSequencing(s, turning);
  LocalizerTakenFlyingAway(s);
  LocalizerNotFollowed(s);
  LocalizerCaptureLeavesTheBeam(s);
  LocalizerCaptureSettlesInTime(s);
  NavCaptureSettlesInTime(s);
  GlideSlopeNotFollowed(s);
  GlideSlopeCaptureLeavesTheBeam(s);
  ConstraintCrossedAboveItsCeiling(s);
  ClimbLevelledOffItsConstraint(s);
  ManagedSpeedOverItsLimit(s);
  FixPassedFasterThanItsConstraint(s);
  MoreEnergyThanTheThrustGives(s);
  GoAroundNotClimbing(s);
  HoldFlownOutsideItsRacetrack(s);
  CaptureLevelsOffGently(s);
  AthrLetTheSpeedGo(s);
  DesRanPastItsSpeedMargin(s);
  prevSample_ = s;
  prevState_ = s.acState;
  // the phase back to the one it left a moment ago, with nothing done
  if (phase_ >= 0 && s.phase != phase_) {
    if (s.phase == phaseLeft_ && s.timeS - phaseChangeS_ <= kPhaseBackS + 1e-9 && !s.trainee) {
      std::snprintf(what, sizeof what, "flight phase %d back to %d %.1f s after it left it, with no trainee action",
                    phase_, s.phase, s.timeS - phaseChangeS_);
      Fault(kPhaseBack, s, what);
    }
    phaseLeft_ = phase_;
    phaseChangeS_ = s.timeS;
  }
  phase_ = s.phase;
}

}  // namespace closedloop
