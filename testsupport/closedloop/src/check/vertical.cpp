// The check pilot on the vertical path: the constraints crossed above
// their ceilings, the go-around's climb, the level-offs and the FCU
// altitude kept once levelled.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shared.h"

namespace closedloop {

using namespace check;

// "You crossed the fix above its constraint": the TO point sequenced in a
// managed mode higher than its AT, AT OR BELOW or window top allows, when
// the mode had the time to lose the height since the fix became the TO,
// its constraint was typed or the mode was engaged.
void Envelope::ConstraintCrossedAboveItsCeiling(const Sample& s) {
  namespace tr = steerer_traits;
  // (managed: the plan's constraints flown, which a lateral mode off NAV
  // takes away from a capture under way too)
  const auto managedVert = [](const Sample& x) {
    const int32_t m = x.vertMode;
    return x.vertManaged && (m == tr::kVertClb || m == tr::kVertDes || m == tr::kVertFinal ||
                             m == tr::kVertCstrAlt || m == tr::kVertCstrCapture);
  };
  const Sample& p = prevSample_;
  if (toChangeS_ == s.timeS && p.toIdent[0] != '\0' && p.distToGoNm < kSequencedNm &&
      s.acState == MODELAV_STATE_AIRBORNE && managedVert(p) && managedSinceS_ > -1e8) {
    // (the managed climb flies the climb's constraints up to the climb
    // phase; climbing in another phase, the approach activated early, it
    // has none to hold, nor the descent's)
    const bool climb = p.vertMode == tr::kVertClb;
    const double ceiling =
        climb && p.phase > PHASE_CLIMB ? -1.0 : CeilingFt(p.toCstrKind, p.toCstr1Ft, p.toCstr2Ft, climb);
    // (the height it had to lose when the fix became the TO, its
    // constraint was typed or the mode came, whichever was last, at a rate
    // a managed descent keeps)
    const bool modeLater = managedSinceS_ > prevCstrDueS_;
    const double from = modeLater ? managedFromAlt_ : prevCstrDueAlt_;
    const double since = p.timeS - (modeLater ? managedSinceS_ : prevCstrDueS_);
    const double needS = std::max(0.0, from - ceiling) / kCstrReachFtMin * 60.0;
    // (a climb loses no height: one already over the ceiling then cannot
    // meet it)
    const bool reachable = !climb || from <= ceiling;
    if (ceiling > 0 && p.altFt > ceiling + kCstrPassedFt && since >= needS && reachable) {
      char what[200];
      std::snprintf(what, sizeof what,
                    "%.7s crossed at %.0f ft above its constraint's %.0f ft (kind %d) in vertical mode %d",
                    p.toIdent, p.altFt, ceiling, p.toCstrKind, p.vertMode);
      Fault(kCstrCrossedHigh, s, what);
    }
  }
  // (a descent mode flown on the trainee's thrust, the A/THR off and a
  // lever over IDLE, is held at its shallowest path: its time to lose the
  // height counts from the moment it has the thrust back; DES slowing to
  // its speed, managed or selected (its law puts the speed first on
  // either), is held flat too, until it is down to it)
  // (only where its law slows it before the height: within the speed
  // limit's narrow band, kLimitAheadFt above its altitude and below, or at
  // a fix's speed constraint; above the TO's ceiling elsewhere a fast DES
  // dives for the height, and flying flat it loses the time)
  const double toCeiling = std::max(CeilingFt(s.toCstrKind, s.toCstr1Ft, s.toCstr2Ft, false),
                                    CeilingFt(s.toCstrKind, s.toCstr1Ft, s.toCstr2Ft, true));
  const bool aboveCeiling = toCeiling > 0 && s.altFt > toCeiling + kAtAltFt;
  const bool narrow = (s.spdLimKt > 0 && s.altFt <= s.spdLimAltFt + kLimitAheadFt) || s.toSpdCstrKt > 0;
  const bool slowing = s.vertMode == tr::kVertDes && s.cas > s.spdTarget + kDesSlowingKt &&
                       (!aboveCeiling || narrow);
  if (!managedVert(s)) {
    managedSinceS_ = -1e9;
  } else if (managedSinceS_ < -1e8 || descentOnTheLevers_ || slowing) {
    managedSinceS_ = s.timeS;
    managedFromAlt_ = s.altFt;
  }
}

// "The go-around must climb": SRS in a go-around sinking past its first
// seconds, climbing weakly for what its levers give, or its speed running
// away above its target; and SRS held past its acceleration altitude.
void Envelope::GoAroundNotClimbing(const Sample& s) {
  namespace tr = steerer_traits;
  const bool airborne = s.acState == MODELAV_STATE_AIRBORNE;
  const bool srs = airborne && s.vertMode == tr::kVertTakeOff;
  // SRS against the acceleration altitude of the phase it was engaged in
  // (the take-off's or the go-around's), in that phase and carried into the
  // climb phase alike. In the climb phase the trainee's action explains it
  // when the FCU altitude was not above the aircraft as SRS passed that
  // altitude (nothing to level off at: the pitch flies on, and an FCU
  // altitude turned up later is captured from it), or when a route change
  // took a go-around's SRS into the climb phase (a new destination).
  const bool srsPhase = s.phase == PHASE_TAKE_OFF || s.phase == PHASE_GO_AROUND;
  if (!srs) {
    srsAccFt_ = -1.0;
    srsPastSeen_ = srsExplained_ = false;
  } else if (srsPhase) {
    srsAccFt_ = s.accFt;
  } else if (srsAccFt_ < 0.0) {
    // (SRS first seen outside its phases: a restored lesson, whose past is
    // not known)
    srsAccFt_ = s.accFt;
    srsExplained_ = true;
  }
  if (srs && s.phase == PHASE_CLIMB && prevSample_.phase == PHASE_GO_AROUND) srsExplained_ = true;
  const bool past = srs && srsAccFt_ > 0 && s.altFt > srsAccFt_ + kSrsPastAccFt;
  const bool climbToFly = s.selAltFt > s.altFt + kSrsPastAccFt;
  if (past && !srsPastSeen_) {
    srsPastSeen_ = true;
    if (s.phase == PHASE_CLIMB && !climbToFly) srsExplained_ = true;
  }
  const bool pastAcc = past && climbToFly && (srsPhase || (s.phase == PHASE_CLIMB && !srsExplained_));
  if (Hold(kSrsPastAcc, pastAcc, s) > kVsHoldS) {
    char what[160];
    std::snprintf(what, sizeof what, "SRS held at %.0f ft, past its acceleration altitude %.0f ft, the FCU altitude %.0f ft",
                  s.altFt, srsAccFt_, s.selAltFt);
    Fault(kSrsPastAcc, s, what);
  }
  // The go-around's own modes lost before the trainee asked for another:
  // in its first 30 s a descent mode, or under an FCU altitude above a mode
  // that is neither its pitch, a climb nor a capture (a lamp lit before
  // TOGA, the A320's EXPED or the A330/A340's LEVEL OFF, took it back into
  // the expedited descent or ALT). A level-off or a knob the trainee works
  // in its first second asks for it all the same: LEVEL OFF pressed 0.2 s
  // after TOGA engaged ALT as asked, and was judged the go-around's modes
  // lost.
  // (the approach speed the approach flew at kVappFrozenRaFt or more: the
  // one a go-around flies; none while the approach never flew there)
  if (s.phase == PHASE_APPROACH && s.vappKt > 0 && s.raFt >= kVappFrozenRaFt) apprVappKt_ = s.vappKt;
  if (s.phase != PHASE_GO_AROUND && s.phase != PHASE_APPROACH) apprVappKt_ = 0;
  if (s.phase != PHASE_GO_AROUND) {
    gaPhaseS_ = -1;
    gaTouched_ = false;
  } else if (gaPhaseS_ < 0) {
    gaPhaseS_ = s.timeS;
    // (a go-around already flown when the check began, a restored lesson:
    // when it began and what the trainee asked since are not known)
    gaTouched_ = phase_ < 0 || s.vertAsked;
  } else if (s.vertAsked || (s.trainee && s.timeS - gaPhaseS_ > kGaTogaS)) {
    gaTouched_ = true;
  }
  const int32_t m = s.vertMode;
  const bool ownMode = m == tr::kVertTakeOff || m == tr::kVertOpenClb || m == tr::kVertClb ||
                       m == tr::kVertAltCapture || m == tr::kVertCrzCapture || m == tr::kVertCstrCapture;
  const bool descentMode = m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpDes;
  const bool lost = airborne && gaPhaseS_ >= 0 && !gaTouched_ && s.timeS - gaPhaseS_ <= kGaOwnModesS &&
                    (descentMode || (s.selAltFt > s.altFt + kAltPassedFt && !ownMode));
  if (Hold(kGoAroundModeLost, lost, s) > kGaModeLostS) {
    char what[160];
    std::snprintf(what, sizeof what, "the go-around in vertical mode %d %.0f s after it began, at %.0f ft, the FCU altitude %.0f ft",
                  m, s.timeS - gaPhaseS_, s.altFt, s.selAltFt);
    Fault(kGoAroundModeLost, s, what);
  }
  const bool srsGa = srs && s.phase == PHASE_GO_AROUND;
  if (!srsGa) {
    srsGaS_ = -1;
    gaWeak_ = 0;
    gaSpdBackUntilS_ = -1;
    Hold(kGoAroundSinks, false, s);
    Hold(kGoAroundSpeedRunsAway, false, s);
    return;
  }
  if (srsGaS_ < 0) {
    srsGaS_ = s.timeS, gaFromKt_ = s.cas, gaVappKt_ = s.vappKt;
    gaSelected_ = !prevSample_.managedSpeed;
  }
  // (VAPP frozen by the approach, else PLANNER's as it stood at TOGA: the
  // landing configuration's approach speed PERF APPR shows; neither known,
  // 0, leaves the speed at TOGA)
  const double vapp = apprVappKt_ > 0 ? apprVappKt_ : gaVappKt_;
  const bool late = s.timeS - srsGaS_ > kGaFirstS;
  if (Hold(kGoAroundSinks, late && s.vsFtMin < -kGaSinkFtMin, s) > kVsHoldS) {
    char what[160];
    std::snprintf(what, sizeof what, "the go-around sinks at %+.0f ft/min %.0f s after SRS engaged", s.vsFtMin,
                  s.timeS - srsGaS_);
    Fault(kGoAroundSinks, s, what);
  }
  // (the climb its levers give: at its speed, the path flown against the
  // levers' path for the configuration and the running engines)
  // (under its speed the speed it gains counts with the path, as a path:
  // it may still be gaining it; at it or over it, the path alone)
  const Sample& p = prevSample_;
  if (late && s.energyKnown && s.spdTarget > 0 && s.timeS > p.timeS) {
    constexpr double kRad = OffsetNm::kDegToRad, kGravityKtS = 19.0626;
    const double accel = (s.cas - p.cas) / (s.timeS - p.timeS);
    const double climbDeg =
        s.cas >= s.spdTarget - kGaSlowKt
            ? s.fpaDeg
            : std::asin(std::clamp(std::sin(s.fpaDeg * kRad) + accel / kGravityKtS, -1.0, 1.0)) / kRad;
    gaWeak_ += (s.leversPathDeg - climbDeg - gaWeak_) * std::min(1.0, s.dtS / kGaPathTauS);
  }
  if (gaWeak_ > kGaWeakDeg) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "the go-around climbs weakly: path %.1f degrees (%+.0f ft/min), %.1f under the %.1f its levers give "
                  "at %.0f kt (target %.0f)",
                  s.fpaDeg, s.vsFtMin, gaWeak_, s.leversPathDeg, s.cas, s.spdTarget);
    Fault(kGoAroundWeak, s, what);
  }
  // Its speed, both ways: more than kRunAwayKt off its target and still
  // moving away for over kRunAwayS, or not back within kRunAwayKt in
  // kBackS and kBackKtPerS a knot of the gap from the moment it opened (the
  // target stepped, the flaps moved, SRS's first seconds over). Slow is the
  // trainee's where the levers give no climb in the configuration: the
  // pitch flies level at most.
  // Fast, it is judged against the check pilot's own figure where that is
  // lower than the target: a target set wrong is no excuse.
  const double limitKt = std::max(s.vls, s.vmax - kTargetBelowVmaxKt);
  const double ownKt = std::clamp(std::max(vapp, gaFromKt_), s.vls, limitKt);
  // (above the go-around's acceleration altitude SRS accelerates to green
  // dot, the target's own; one not known, 0, is below the aircraft)
  const bool belowAcc = s.altFt <= s.accFt;
  const double fastRef = s.vmax > 0 && !gaSelected_ && belowAcc ? std::min(s.spdTarget, ownKt) : s.spdTarget;
  const double ktPerS = s.timeS > prevSample_.timeS ? (s.cas - prevSample_.cas) / (s.timeS - prevSample_.timeS) : 0.0;
  const double ref = s.cas > fastRef ? fastRef : s.spdTarget;
  const double err = s.cas - ref;
  const bool noClimbThrust = !s.leversClimb || (s.energyKnown && s.leversPathDeg <= 0.0);
  const bool off = late && s.spdTarget > 0 && (err > kRunAwayKt || (err < -kRunAwayKt && !noClimbThrust));
  const bool stepped = std::fabs(s.spdTarget - prevSample_.spdTarget) > kLimitStepKt || s.flaps != prevSample_.flaps;
  if (!off) gaSpdBackUntilS_ = -1;
  else if (gaSpdBackUntilS_ < 0 || stepped) gaSpdBackUntilS_ = s.timeS + kBackS + std::fabs(err) / kBackKtPerS;
  const bool away = off && (err > 0 ? ktPerS > kRunAwayKtPerS : ktPerS < -kRunAwayKtPerS);
  if (Hold(kGoAroundSpeedRunsAway, away, s) > kRunAwayS || (off && s.timeS > gaSpdBackUntilS_)) {
    char what[200];
    std::snprintf(what, sizeof what, "the go-around's speed %.1f kt %s %s %.1f kt (%+.2f kt/s; target %.1f)", s.cas,
                  away ? (err > 0 ? "runs away above" : "runs away below") : (err > 0 ? "stays over" : "stays under"),
                  ref == s.spdTarget ? "its target" : "the go-around speed (VAPP or the speed at TOGA)", ref, ktPerS,
                  s.spdTarget);
    Fault(kGoAroundSpeedRunsAway, s, what);
  }
}

// "You levelled off hard": a capture (and the first seconds of the level it
// ends in) with a vertical acceleration no passenger should feel, or begun
// nearer the FCU altitude than the rate flown can be stopped in gently.
void Envelope::CaptureLevelsOffGently(const Sample& s) {
  namespace tr = steerer_traits;
  const Sample& p = prevSample_;
  const auto capture = [](int32_t v) {
    return v == tr::kVertAltCapture || v == tr::kVertCrzCapture || v == tr::kVertCstrCapture;
  };
  const auto level = [](int32_t v) { return v == tr::kVertAlt || v == tr::kVertCrzAlt || v == tr::kVertCstrAlt; };
  const bool airborne = s.acState == MODELAV_STATE_AIRBORNE;
  if (s.vertAsked) vertAskedS_ = s.timeS;
  // (averaged from the capture's first cycle: the pitch of the climb or
  // descent before it is that mode's)
  if (airborne && p.acState == MODELAV_STATE_AIRBORNE && s.timeS > p.timeS) {
    if (capture(s.vertMode) && !capture(p.vertMode)) levelOffG_ = 0;
    const double g = (s.vsFtMin - p.vsFtMin) / 60.0 / (s.timeS - p.timeS) / kGravityFtS2;
    levelOffG_ += (g - levelOffG_) * std::min(1.0, s.dtS / kLevelOffTauS);
  } else {
    levelOffG_ = 0;
  }
  // (the altitude captured as it was set, and the vertical mode the
  // trainee's own for a while: a knob turned or pulled into a capture
  // asks for what it gets)
  const bool untouched = s.timeS - selAltChangeS_ > kAltChangedS && s.timeS - cstrDueS_ > kAltChangedS &&
                         s.timeS - vertAskedS_ > kAltChangedS && s.cas >= s.vls + kSlowClimbKt && !s.leversIdle;
  const bool inCapture = airborne && capture(s.vertMode);
  if (inCapture) captureEndS_ = s.timeS;
  // its beginning: where the rate flown toward the FCU altitude stops at
  // the bound (a constraint's capture aims at the plan's altitude)
  if (inCapture && !capture(p.vertMode) && s.vertMode != tr::kVertCstrCapture && untouched) {
    const double toSelFt = s.selAltFt - s.altFt, vFtS = s.vsFtMin / 60.0;
    const double needFt = vFtS * vFtS / (2.0 * kLevelOffG * kGravityFtS2);
    if (toSelFt * vFtS > 0 && std::fabs(toSelFt) < needFt) {
      char what[200];
      std::snprintf(what, sizeof what,
                    "vertical mode %d began the capture of %.0f ft %.0f ft from it at %+.0f ft/min: %.0f ft needed "
                    "to stop at %.2f g",
                    s.vertMode, s.selAltFt, std::fabs(toSelFt), s.vsFtMin, needFt, kLevelOffG);
      Fault(kCaptureLate, s, what);
    }
  }
  const bool judged = airborne && untouched && (inCapture || (level(s.vertMode) && s.timeS - captureEndS_ <= kLevelOffAfterS));
  if (Hold(kLevelOffHard, judged && std::fabs(levelOffG_) > kLevelOffG, s) > 0) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "vertical mode %d levelled off at %+.2f g (over %.2f g, averaged over %.0f s): %.0f ft at %+.0f "
                  "ft/min, the FCU altitude %.0f ft",
                  s.vertMode, levelOffG_, kLevelOffG, kLevelOffTauS, s.altFt, s.vsFtMin, s.selAltFt);
    Fault(kLevelOffHard, s, what);
  }
}

// "Level at the constraint until its fix, then climb on": the managed
// climb levelled by a constraint (ALT CST in the climb phase, the FCU
// altitude above) holds the lowest ceiling of the plan's climb ahead, not
// higher (past the constraint it levelled for) nor lower (a constraint
// gone, its fix passed: the climb not taken up again).
void Envelope::ClimbLevelledOffItsConstraint(const Sample& s) {
  namespace tr = steerer_traits;
  const bool cst = s.acState == MODELAV_STATE_AIRBORNE && s.phase == PHASE_CLIMB && s.vertMode == tr::kVertCstrAlt &&
                   s.selAltFt > s.altFt + kAltPassedFt;
  const bool above = s.clbCeilingFt > 0 && s.altFt > s.clbCeilingFt + kCstLevelFt;
  const bool under = s.clbCeilingFt < 0 || s.altFt < s.clbCeilingFt - kCstLevelFt;
  // (climbed through it)
  if (s.clbPartCeilingFt != clbCeilingSeenFt_) {
    clbCeilingSeenFt_ = s.clbPartCeilingFt;
    clbCeilingReachable_ = s.clbPartCeilingFt > 0 && s.altFt <= s.clbPartCeilingFt + kCstrPassedFt;
  }
  const bool managedClimb = s.acState == MODELAV_STATE_AIRBORNE && s.phase <= PHASE_CLIMB && s.vertManaged &&
                            (s.vertMode == tr::kVertClb || s.vertMode == tr::kVertCstrCapture);
  if (managedClimb && clbCeilingReachable_ && s.altFt > s.clbPartCeilingFt + kCstrPassedFt) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "vertical mode %d climbed to %.0f ft through the climb's lowest constraint ahead, %.0f ft",
                  s.vertMode, s.altFt, s.clbPartCeilingFt);
    Fault(kClbThroughCeiling, s, what);
  }
  if (Hold(kCstLevelOff, cst && (above || under), s) > kCstLevelS) {
    char what[200];
    if (s.clbCeilingFt < 0)
      std::snprintf(what, sizeof what,
                    "ALT CST held at %.0f ft for over %.0f s with no climb constraint ahead, the FCU altitude %.0f ft",
                    s.altFt, kCstLevelS, s.selAltFt);
    else
      std::snprintf(what, sizeof what,
                    "ALT CST held at %.0f ft for over %.0f s %s the climb's lowest constraint ahead, %.0f ft, "
                    "the FCU altitude %.0f ft",
                    s.altFt, kCstLevelS, above ? "above" : "under", s.clbCeilingFt, s.selAltFt);
    Fault(kCstLevelOff, s, what);
  }
}

// "You left the altitude you levelled at": once level at the FCU altitude,
// a climb mode climbing or a descent mode descending on beyond it (the
// FCU altitude left as it was). A V/S or FPA the trainee asked for is its
// own (one the modes fell into from the level, with nothing armed, is
// not), and the go-around's pitch climbs away at the trainee's TOGA, as do
// the modes it hands over to until an altitude is captured or held again:
// TOGA at the FCU altitude above the go-around's acceleration altitude goes
// to OP CLB at once, and OP CLB, a foot over the FCU altitude behind it,
// to V/S at the rate flown.
void Envelope::FcuAltitudeKeptOnceLevelled(const Sample& s) {
  namespace tr = steerer_traits;
  const int32_t m = s.vertMode;
  const bool airborne = s.acState == MODELAV_STATE_AIRBORNE;
  const double fromSel = s.altFt - s.selAltFt;
  const bool levelMode = m == tr::kVertAlt || m == tr::kVertCrzAlt || m == tr::kVertCstrAlt ||
                         m == tr::kVertAltCapture || m == tr::kVertCrzCapture || m == tr::kVertCstrCapture;
  if (m == tr::kVertTakeOff) togaClimb_ = true;
  else if (!airborne || levelMode) togaClimb_ = false;
  if (!airborne || togaClimb_) levelledAtSel_ = false;
  else if (std::fabs(fromSel) <= kAtAltFt && std::fabs(s.vsFtMin) < kAtAltLevelFtMin) levelledAtSel_ = true;
  const bool climbMode = m == tr::kVertClb || m == tr::kVertOpenClb || m == tr::kVertExpClb;
  const bool descentMode = m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpDes;
  if (m == tr::kVertAlt || m == tr::kVertCrzAlt || m == tr::kVertCstrAlt) vsOwn_ = rateTaken_ = false;
  if (s.vsAsked) vsOwn_ = true;
  // (a director or autopilot pushed takes the rate flown as it was pressed:
  // the trainee's at that rate, not at another one a mode fault put there)
  if (s.rateTakenAsked) {
    rateTaken_ = true;
    takenVsFtMin_ = prevSample_.vsFtMin;
    takenFpaDeg_ = prevSample_.fpaDeg;
  }
  const bool taken = rateTaken_ && ((m == tr::kVertVs && std::fabs(s.selVsFtMin - takenVsFtMin_) <= kRateTakenFtMin) ||
                                    (m == tr::kVertFpa && std::fabs(s.selFpaDeg - takenFpaDeg_) <= kRateTakenDeg));
  const bool rateMode = (m == tr::kVertVs || m == tr::kVertFpa) && !vsOwn_ && !taken;
  if (levelledAtSel_ && (((climbMode || (rateMode && s.vsFtMin > 0.0)) && fromSel > kAltPassedFt) ||
                         ((descentMode || (rateMode && s.vsFtMin < 0.0)) && fromSel < -kAltPassedFt))) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "vertical mode %d left the FCU altitude %.0f ft it had levelled at: %.0f ft at %+.0f ft/min",
                  m, s.selAltFt, s.altFt, s.vsFtMin);
    Fault(kLeftFcuAlt, s, what);
  }
}

}  // namespace closedloop
