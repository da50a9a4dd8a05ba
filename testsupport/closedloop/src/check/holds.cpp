// The check pilot on holds: the hold speed of the published table, the
// laps flown inside the racetrack drawn at the speed flown, the hold flown
// back to its fix, and the entry by its sector.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shared.h"

namespace closedloop {

using namespace check;

namespace {
// The maximum holding speeds of the published table: 230 kt up to 14000 ft,
// 240 kt up to 20000 ft, 265 kt up to 34000 ft, Mach 0.83 above.
constexpr double kHoldLowFt = 14000.0, kHoldLowKt = 230.0, kHoldMidFt = 20000.0, kHoldMidKt = 240.0,
                 kHoldHighFt = 34000.0, kHoldHighKt = 265.0, kHoldMach = 0.83;
// Right turns (left turns mirrored): the direct entry's sector from
// kParallelToDeg through 0 to kTeardropFromDeg off the inbound course, the
// teardrop's to kParallelFromDeg, the parallel's on to kParallelToDeg.
constexpr double kTeardropFromDeg = 110.0, kParallelFromDeg = 180.0, kParallelToDeg = 290.0;
// An entry is back on the inbound leg, a hold flown away passes its fix,
// within this many circuits (and kEntryMoreNm).
constexpr double kCircuits = 2.0;
}  // namespace

double Envelope::MaxHoldSpeedKt(double altFt) {
  if (altFt <= kHoldLowFt) return kHoldLowKt;
  if (altFt <= kHoldMidFt) return kHoldMidKt;
  if (altFt <= kHoldHighFt) return kHoldHighKt;
  return CasOfMachKt(kHoldMach, altFt);
}

double Envelope::HighestHoldSpeedKt(double lowFt, double highFt) {
  double kt = std::max(MaxHoldSpeedKt(lowFt), MaxHoldSpeedKt(highFt));
  // (the table steps up at its altitudes; above 34000 ft Mach 0.83 is
  // fewer knots the higher it is flown)
  for (double edge : {kHoldLowFt, kHoldMidFt, kHoldHighFt, kHoldHighFt + 0.5})
    if (edge > lowFt && edge < highFt) kt = std::max(kt, MaxHoldSpeedKt(edge));
  return kt;
}

// "You flew the hold wider than its racetrack": the laps (not the entry)
// flown more than a bound outside the racetrack the hold's fix, inbound
// course, leg and turn draw, its turns at the speed flown.
void Envelope::HoldFlownOutsideItsRacetrack(const Sample& s) {
  namespace tr = steerer_traits;
  const Sample& p = prevSample_;
  // (the hold speed: the table's, the highest since the hold became active;
  // in the climb the highest up to where the climb was to be at the hold)
  holdSpdHighKt_ = s.holdActive ? std::max(holdSpdHighKt_, MaxHoldSpeedKt(s.altFt)) : 0.0;
  double holdSpd = holdSpdHighKt_;
  if (s.phase == PHASE_CLIMB)
    holdSpd = std::max(holdSpd, HighestHoldSpeedKt(s.altFt, std::max({s.altFt, s.holdPredAltFt, s.crzAltFt})));
  // (the hold speed's racetrack: the width the passage is seen within, and
  // the entry's, which the trainer draws at the speed predicted there)
  const double tas = TasKt(std::max(holdSpd, 1.0), std::max(s.altFt, 0.0));
  const double radius = tas * tas / (kGravityNmH2 * std::tan(kHoldBankDeg * OffsetNm::kDegToRad));
  // (where the aircraft is: along the inbound course past the fix, toward
  // the holding side of the inbound course)
  const double side = s.holdRight ? 1.0 : -1.0;
  double along = 0, toSide = 0;
  if (s.holdKnown) {
    const OffsetNm at = NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng);
    along = at.Along(s.holdInboundDeg);
    toSide = at.Right(s.holdInboundDeg) * side;
  }
  // (the fix passed on the inbound leg, seen from the positions: abeam it
  // on a track near the inbound course, within the racetrack's width and
  // the bound either side)
  const bool sameHold = s.holdKnown && p.holdKnown && s.holdFixLat == p.holdFixLat && s.holdFixLng == p.holdFixLng &&
                        s.holdInboundDeg == p.holdInboundDeg;
  bool inboundPassage = false;
  if (sameHold && !s.holdAhead) {
    const OffsetNm was = NmFrom(p.lat, p.lng, s.holdFixLat, s.holdFixLng);
    inboundPassage = was.Along(s.holdInboundDeg) < 0 && along >= 0 &&
                     std::fabs(Off180(s.trackDeg - s.holdInboundDeg)) <= kInboundTrackDeg &&
                     toSide >= -kOutsideHoldNm && toSide <= 2.0 * radius + kOutsideHoldNm;
  }
  // (the laps flown on a speed the trainee's own hand set: the managed speed
  // the A/THR holds given up since a speed or thrust control was worked)
  const bool athrManaged = AthrHoldsTheManagedSpeed(s);
  if (athrManaged) speedByHand_ = false;
  else if (s.speedAsked) speedByHand_ = true;
  const bool overHoldSpd = s.cas > holdSpd + kHoldFastKt;
  if (overHoldSpd && !athrManaged && speedByHand_) holdFastByTrainee_ = true;
  else if (!overHoldSpd || s.spdTarget > holdSpd + kHoldFastKt) holdFastByTrainee_ = false;
  HoldEnteredAgainstItsSector(s, radius);
  const bool nav = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav;
  if (!s.holdActive || !s.holdKnown || s.holdAhead || !nav || holdFastByTrainee_ || !sameHold) holdLaps_ = false;
  else if (inboundPassage) holdLaps_ = true;
  const bool laps = nav && holdLaps_;
  // (the laps' racetrack, drawn from the speed flown: its turns at the
  // bank of the trainer's hold law at the highest true airspeed since the
  // fix was last passed inbound, where the lap began and the trainer draws
  // its racetrack again at the speed flown there. Two swings of the turns
  // are the lap's own, not a radius too large, each where it swings: a
  // speed gained since that passage widens the turn back inbound from the
  // outbound leg drawn at the slower speed by twice the radius gained (the
  // racetrack's inbound half, toward and past the inbound course); a
  // passage flown some degrees (off) from the inbound course turns 180 +
  // off degrees outbound, which swings that turn 2 R sin(off / 2) beyond
  // the one drawn from the fix (past the fix). The outbound leg has
  // neither. An entry under way is the entry's rule's, whose racetrack
  // the trainer draws at the speed predicted at the hold.)
  const bool lapping = laps && !entry_;
  const double tasNow = TasKt(std::max(s.cas, 1.0), std::max(s.altFt, 0.0));
  if (!lapping || inboundPassage) {
    lapTasKt_ = lapPassTasKt_ = tasNow;
    lapPassOffDeg_ = inboundPassage ? std::fabs(Off180(s.trackDeg - s.holdInboundDeg)) : 0.0;
  } else {
    lapTasKt_ = std::max(lapTasKt_, tasNow);
  }
  const double tanBank = std::tan(kHoldBankDeg * OffsetNm::kDegToRad);
  const double lapRadius = lapTasKt_ * lapTasKt_ / (kGravityNmH2 * tanBank);
  const double passRadius = lapPassTasKt_ * lapPassTasKt_ / (kGravityNmH2 * tanBank);
  double lapOutNm = 0, swingNm = 0;
  if (s.holdKnown) {
    const double dAlong = along > 0 ? along : (along < -s.holdLegNm ? along + s.holdLegNm : 0.0);
    lapOutNm = std::hypot(dAlong, toSide - lapRadius) - lapRadius;
    if (toSide < lapRadius) swingNm += 2.0 * (lapRadius - passRadius);
    if (along > 0) swingNm += 2.0 * lapRadius * std::sin(lapPassOffDeg_ / 2.0 * OffsetNm::kDegToRad);
  }
  // "You flew away from the hold": active, its fix behind (sequenced), in
  // NAV, the fix not passed on the inbound leg, nor come within kEntryFixNm
  // of, within two circuits and kEntryMoreNm flown (the entry's room) since
  // the hold's fix was left or
  // last passed inbound (or the entry's own rule, at the hold speed, ended):
  // a hold flown away on a heading, or drawn beside its fix, never comes
  // back to it, and no lap is ever judged. (The highest speed flown since,
  // where over the hold speed, draws the circuit at its own radius.)
  const bool watched = s.holdActive && s.holdKnown && !s.holdAhead && nav && sameHold;
  // (an entry under way, at the hold speed, is the entry's rule's to judge;
  // back within kEntryFixNm of the fix, on any track, the hold came back)
  const double fromFixNm = s.holdKnown ? std::hypot(NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng).north,
                                                    NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng).east)
                                       : 0.0;
  if (!watched || inboundPassage || fromFixNm <= kEntryFixNm || (entry_ && !entryFast_)) {
    holdAwayNm_ = 0;
    holdAwayKt_ = 0;
  } else {
    holdAwayNm_ += s.gsKt * s.dtS / 3600.0;
    holdAwayKt_ = std::max(holdAwayKt_, s.cas);
  }
  {
    const double flownTas = TasKt(std::max({holdSpd, holdAwayKt_, 1.0}), std::max(s.altFt, 0.0));
    const double flownRadius = flownTas * flownTas / (kGravityNmH2 * std::tan(kHoldBankDeg * OffsetNm::kDegToRad));
    const double circuitNm = 2.0 * s.holdLegNm + 2.0 * kPi * flownRadius;
    if (watched && holdAwayNm_ > kCircuits * circuitNm + kEntryMoreNm) {
      const OffsetNm at = NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng);
      char what[220];
      std::snprintf(what, sizeof what,
                    "the hold at %.7s flown away: its fix not passed inbound in %.1f NM flown (two circuits %.1f NM), "
                    "%.1f NM from it on track %.0f (inbound %.0f)",
                    s.holdIdent, holdAwayNm_, kCircuits * circuitNm, std::hypot(at.north, at.east), s.trackDeg,
                    s.holdInboundDeg);
      Fault(kHoldFlownAway, s, what);
    }
  }
  if (Hold(kOutsideTheHold, lapping && lapOutNm - swingNm > kLapOutsideNm, s) > kOutsideHoldS) {
    char what[260];
    std::snprintf(what, sizeof what,
                  "the hold at %.7s flown %.2f NM outside its racetrack (inbound %.0f, %s turns, leg %.1f NM, radius %.2f NM "
                  "at %.0f kt true, its turns' swing %.2f NM more) for over %.0f s",
                  s.holdIdent, lapOutNm, s.holdInboundDeg, s.holdRight ? "right" : "left", s.holdLegNm, lapRadius,
                  lapTasKt_, swingNm, kOutsideHoldS);
    Fault(kOutsideTheHold, s, what);
  }
  // "You asked for the exit and it went round again": the fix passed on
  // the inbound leg in NAV with IMM EXIT asked, and the hold still flown
  // the outbound turn's first seconds after it. (NAV's hold guidance flies
  // the hold and leaves it at its fix; on a heading nothing flies it, so a
  // passage abeam the fix there is no lap, and the exit waits for NAV.)
  if (inboundPassage && nav && s.holdActive && p.holdExit) exitLapS_ = s.timeS;
  if (!s.holdActive || !sameHold) exitLapS_ = -1;
  if (exitLapS_ >= 0 && s.timeS - exitLapS_ > kVsHoldS) {
    exitLapS_ = -1;
    char what[160];
    std::snprintf(what, sizeof what, "IMM EXIT asked in the hold at %.7s, and the aircraft flew on into another lap",
                  s.holdIdent);
    Fault(kHoldExitIgnored, s, what);
  }
  // "The hold is flown too fast": its laps on the managed speed with a
  // target over the hold speed
  const bool fast = laps && s.managedSpeed && s.spdTarget > holdSpd + kHoldOverKt;
  if (Hold(kHoldTooFast, fast, s) > kHoldOverS) {
    char what[160];
    std::snprintf(what, sizeof what, "the hold at %.7s flown on a managed target of %.0f kt, its hold speed %.0f kt, for over %.0f s",
                  s.holdIdent, s.spdTarget, holdSpd, kHoldOverS);
    Fault(kHoldTooFast, s, what);
  }
}

// "You entered the hold the wrong way": the entry flown from the fix against
// the sector the course into the fix put it in (a parallel entry's turn back
// against the hold's turn, a direct or teardrop one's with it), wide of the
// racetrack, or not back on the inbound leg within its distance.
// The sector is taken from the course the trainer chooses the entry from,
// computed here its way (the leg's course along the leg, else the bearing
// to the fix, the last one before kEntryCourseNm), not from the track at
// the fix: that track has already turned into the entry, and an entry
// chosen from the wrong course differs from the right one by as much, so
// a judge on the track passed it within its edge slack or failed a sound
// one. The slack stays: a course on a sector's edge is either side's, and
// the plan's leg course and the bearing flown differ by a degree or two.
void Envelope::HoldEnteredAgainstItsSector(const Sample& s, double radiusNm) {
  namespace tr = steerer_traits;
  const Sample& p = prevSample_;
  const bool nav = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav && s.holdKnown;
  const bool sameFix = nav && p.holdKnown && s.holdFixLat == p.holdFixLat && s.holdFixLng == p.holdFixLng &&
                       s.holdInboundDeg == p.holdInboundDeg && p.latMode == tr::kLatNav;
  const double fixNm = s.holdKnown ? std::hypot(NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng).north,
                                                NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng).east)
                                   : -1.0;
  // (the course into the fix, while the hold is ahead in NAV more than
  // kEntryCourseNm from it: the leg's when flown along it, not a DIR TO,
  // else the bearing to the fix)
  double course = -1;
  if (nav && s.holdAhead && fixNm > kEntryCourseNm)
    course = std::fmod((s.guidMode != kGuidDirTo && std::fabs(s.xtkNm) <= kEntryOnLegNm ? s.legCourseDeg
                                                                                          : s.toBearingDeg) +
                           720.0,
                       360.0);
  if (!sameFix) {
    // (a new hold, NAV engaged again or given up: a new entry, judged only
    // when flown from the fix on in NAV)
    entryCourseDeg_ = course;
    entry_ = false;
    entryDone_ = !nav || !s.holdAhead;
    holdFixPrevNm_ = fixNm;
    entryPrevTrack_ = s.trackDeg;
    Hold(kHoldEntryWide, false, s);
    return;
  }
  if (course >= 0) entryCourseDeg_ = course;
  const double side = s.holdRight ? 1.0 : -1.0;
  const OffsetNm at = NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng);
  const double along = at.Along(s.holdInboundDeg), toSide = at.Right(s.holdInboundDeg) * side;
  // (the fix passed: the closest approach to it, within the bound)
  if (!entry_ && !entryDone_ && holdFixPrevNm_ >= 0 && holdFixPrevNm_ <= kEntryFixNm && fixNm > holdFixPrevNm_) {
    entry_ = true;
    // the sector's angle: the course into the fix against the inbound
    // course, measured the hold's way round (NAV engaged within
    // kEntryCourseNm of the fix, none kept: the track at the fix)
    const double into = entryCourseDeg_ >= 0 ? entryCourseDeg_ : s.trackDeg;
    double a = std::fmod((into - s.holdInboundDeg) * side + 720.0, 360.0);
    entryAngleDeg_ = a;
    entryTurnDeg_ = 0;
    entryFlownNm_ = 0;
    entryFast_ = false;
    entryRunNm_ = entryRunDegNm_ = 0;
    entryWide_ = false;
  }
  holdFixPrevNm_ = fixNm;
  const double turned = Off180(s.trackDeg - entryPrevTrack_) * side;
  entryPrevTrack_ = s.trackDeg;
  if (!entry_) {
    Hold(kHoldEntryWide, false, s);
    return;
  }
  entryTurnDeg_ += turned;
  // (flown over the hold speed by the trainee's hand, its turns are wider
  // than the racetrack drawn: the entry's room and distance are judged
  // again from the moment it is back at the hold speed)
  if (holdFastByTrainee_) {
    entryFlownNm_ = 0;
    entryFast_ = true;
    Hold(kHoldEntryWide, false, s);
  } else {
    entryFlownNm_ += s.gsKt * s.dtS / 3600.0;
    // (the outbound run: flown straight on a track near the outbound
    // course, measured off the inbound the hold's way round)
    const double rel = std::fmod((s.trackDeg - s.holdInboundDeg) * side + 720.0, 360.0);
    if (std::fabs(s.bankDeg) <= kTurningDeg && rel >= kEntryRunFromDeg && rel <= kEntryRunToDeg) {
      entryRunNm_ += s.gsKt * s.dtS / 3600.0;
      entryRunDegNm_ += rel * s.gsKt * s.dtS / 3600.0;
    }
  }
  const double dAlong = along > 0 ? along : (along < -s.holdLegNm ? along + s.holdLegNm : 0.0);
  const double outNm = std::hypot(dAlong, toSide - radiusNm) - radiusNm;
  const double roomNm = kOutsideHoldNm + 2.0 * radiusNm;
  const double circuitNm = 2.0 * s.holdLegNm + 2.0 * kPi * radiusNm;
  char what[240];
  if (Hold(kHoldEntryWide, outNm > roomNm && !holdFastByTrainee_, s) > kOutsideHoldS) {
    std::snprintf(what, sizeof what,
                  "the hold at %.7s entered %.1f NM outside its racetrack (inbound %.0f, %s turns, radius %.1f NM) for over %.0f s",
                  s.holdIdent, outNm, s.holdInboundDeg, s.holdRight ? "right" : "left", radiusNm, kOutsideHoldS);
    Fault(kHoldEntryWide, s, what);
    entryWide_ = true;
  }
  // (back on the inbound leg: abeam the fix on a track near the inbound course)
  const OffsetNm was = NmFrom(p.lat, p.lng, s.holdFixLat, s.holdFixLng);
  const bool back = was.Along(s.holdInboundDeg) < 0 && along >= 0 &&
                    std::fabs(Off180(s.trackDeg - s.holdInboundDeg)) <= kInboundTrackDeg &&
                    (entryFlownNm_ > radiusNm || entryFast_);
  if (!back && !holdFastByTrainee_ && entryFlownNm_ > kCircuits * circuitNm + kEntryMoreNm) {
    entry_ = false, entryDone_ = true;
    std::snprintf(what, sizeof what,
                  "the hold at %.7s entered on a course %.0f degrees off its inbound course and not back on its "
                  "inbound leg after %.1f NM (two circuits %.1f NM)",
                  s.holdIdent, entryAngleDeg_, entryFlownNm_, kCircuits * circuitNm);
    Fault(kHoldEntryWide, s, what);
    return;
  }
  if (!back) return;
  entry_ = false, entryDone_ = true;
  // (an entry flown partly over the hold speed by the trainee's hand turns
  // as that speed lets it: its sector is not judged)
  if (entryFast_) return;
  // the sector, each edge with its slack: direct 290..110 through 0,
  // teardrop 110..180, parallel 180..290 (the hold's way round)
  const double a = entryAngleDeg_;
  const auto near = [a](double edge) { return std::fabs(Off180(a - edge)) <= kEntrySlackDeg; };
  const bool parallel = a > kParallelFromDeg && a < kParallelToDeg;
  const bool edge = near(kParallelFromDeg) || near(kParallelToDeg);
  if (edge) return;
  const bool wrong = parallel ? entryTurnDeg_ >= kEntryTurnDeg : entryTurnDeg_ <= -kEntryTurnDeg;
  if (wrong) {
    std::snprintf(what, sizeof what,
                  "the hold at %.7s entered on a course %.0f degrees off its inbound course (%s turns: a %s entry) "
                  "turning %+.0f degrees the hold's way",
                  s.holdIdent, a, s.holdRight ? "right" : "left",
                  parallel ? "parallel" : (a >= kTeardropFromDeg && a <= kParallelFromDeg ? "teardrop" : "direct"),
                  entryTurnDeg_);
    Fault(kHoldEntryWrongWay, s, what);
    return;
  }
  // A direct and a teardrop entry both turn the hold's way: their outbound
  // runs tell them apart, the direct one along the outbound course (180
  // degrees off the inbound), the teardrop 30 degrees off it toward the
  // holding side (150). The run's mean track against kEntryRunSplitDeg,
  // away from the sector's edge at 110 degrees.
  // (an entry already judged wide: its run is no outbound leg)
  if (parallel || near(kTeardropFromDeg) || entryRunNm_ < kEntryRunNm || entryWide_) return;
  const double run = entryRunDegNm_ / entryRunNm_;
  const bool teardropSector = a >= kTeardropFromDeg && a <= kParallelFromDeg, teardropFlown = run < kEntryRunSplitDeg;
  if (teardropSector != teardropFlown) {
    std::snprintf(what, sizeof what,
                  "the hold at %.7s entered on a course %.0f degrees off its inbound course (%s turns: a %s entry) "
                  "with an outbound run %.0f degrees off it (%.1f NM): a %s entry",
                  s.holdIdent, a, s.holdRight ? "right" : "left", teardropSector ? "teardrop" : "direct", run,
                  entryRunNm_, teardropFlown ? "teardrop" : "direct");
    Fault(kHoldEntryWrongType, s, what);
  }
}

}  // namespace closedloop
