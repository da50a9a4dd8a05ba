// The check pilot on the lateral path in NAV: off the leg, the turns onto
// a new leg or a direct, and a fix passed without its sequencing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shared.h"

namespace closedloop {

using namespace check;

namespace {
// A TO point more than this off the track is behind it.
constexpr double kBehindDeg = 90.0;
// The turn onto a leg whose TO lies near ahead is drawn for this much of
// the turn asked at most (a turn of 180 degrees has no end to meet it).
constexpr double kTurnToPointMostDeg = 170.0;
// A turn coded left or right (the FROM's turn side, which NAV takes when
// the leg becomes active) goes that way, however far round, while NAV's
// command is more than kCodedSideKeptDeg off the heading; nearer, NAV gives
// the side up and turns the shorter way (a small turn coded the other way
// is flown short). A leg's command may lie up to kInterceptMostDeg beside
// its course (the intercept), so the side may go that much earlier. The
// track turned against the side by more than the wrong-way slack before
// then is a turn the wrong way round.
constexpr double kCodedSideKeptDeg = 45.0, kInterceptMostDeg = 45.0;
// A direct's turn at its fix onto the leg after it begins, as the direct
// law has it, within the anticipation of the change from the direct's
// course to that leg's: R tan(half the change) at 25 degrees of bank, no
// farther out than kAnticipMostNm (a reversal's turn begins there), with the
// roll's distance. Once begun, the track lies between the fix's bearing and
// the next leg's course (within kAtFixDeg either side): that turn, not a
// direct off its bearing.
constexpr double kAnticipMostNm = 10.0;

// A leg whose TO lies nearer ahead along its course than the turn onto that
// course and a 45 degree intercept of its cross track take: it cannot be
// joined before the point.
bool JoinedPastItsPoint(const Envelope::Sample& s) {
  const double ahead = s.distToGoNm * std::cos(Off180(s.toBearingDeg - s.legCourseDeg) * OffsetNm::kDegToRad);
  const double half =
      std::min(std::fabs(Off180(s.legCourseDeg - s.trackDeg)), kTurnToPointMostDeg) * 0.5 * OffsetNm::kDegToRad;
  return ahead < TurnRadiusNm(s.gsKt) * std::tan(half) + std::fabs(s.xtkNm);
}
}  // namespace

// "Off the leg in NAV": the cross track beyond its bound, or on a direct
// to a fix (a DF leg, a DIR TO) the track away from the fix, outside a
// turn's transition and the turn onto a new leg; and the turn onto a
// direct to a fix made the wrong way, or not closing on the fix's bearing
// within the turn's time.
void Envelope::NavOffItsLeg(const Sample& s, bool turning) {
  namespace tr = steerer_traits;
  const bool navNow = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav && !s.holdActive;
  // (a DIR TO flies to its point, one the plan names by its altitude too;
  // a DF leg of the plan flies at its fix after a forced turn, else along
  // the line from its FROM like any leg, intercepting it; but where that
  // line (drawn from the point the FROM was put at) cannot be joined before
  // the fix, NAV flies straight at the fix from where it took the leg: a
  // direct too, judged by the fix's bearing, not by that line)
  const bool toPlace = std::isalpha(static_cast<unsigned char>(s.toIdent[0])) != 0;
  const bool direct = s.guidMode == kGuidDirTo ||
                      (s.legKind == kLegDirect && toPlace && (s.fromFlyOver || JoinedPastItsPoint(s)));
  const double toFix = Off180(s.toBearingDeg - s.trackDeg);
  const double offDeg = std::fabs(toFix);
  // the turn a new leg or direct asks (NAV engaged, the TO changed, a
  // direct begun): from the track onto the fix's bearing or the leg's
  // course, at 25 degrees of bank at the ground speed, with the roll in and
  // out; the grace is that turn's time
  const Sample& p = prevSample_;
  const bool prevNav = p.acState == MODELAV_STATE_AIRBORNE && p.latMode == tr::kLatNav && !p.holdActive;
  if (navNow && (!prevNav || toChangeS_ == s.timeS || (direct && p.guidMode != s.guidMode))) {
    const double shorter = direct ? toFix : Off180(s.legCourseDeg - s.trackDeg);
    // (a side coded on the FROM is NAV's from a leg change in NAV; NAV
    // engaged begins with none)
    turnCoded_ = 0;
    if (prevNav && s.fromTurnDir != 0 && std::fabs(shorter) > kCodedSideKeptDeg)
      turnCoded_ = s.fromTurnDir == 1 ? -1 : 1;
    turnAskedDeg_ = turnCoded_ > 0   ? std::fmod(shorter + 360.0, 360.0)
                    : turnCoded_ < 0 ? -std::fmod(360.0 - shorter, 360.0)
                                     : shorter;
    turnedDeg_ = 0;
    turnCodedDone_ = turnCoded_ == 0;
    const double degPerS = kTurnRateKtDegPerS / std::max(s.gsKt, kTurnSlowestKt);
    turnUntilS_ = s.timeS + std::fabs(turnAskedDeg_) / degPerS * kTurnTimeFactor + kTurnRollS;
    turnDirect_ = direct;
    turnLeg_ = !direct;
    // (a leg whose TO is nearer ahead along its course than the turn onto
    // it and a 45 degree intercept of its cross track take cannot be joined
    // before the point: NAV flies to the point, and the short way to its
    // bearing is as sound as the short way to the course)
    const double ahead = s.distToGoNm * std::cos(Off180(s.toBearingDeg - s.legCourseDeg) * OffsetNm::kDegToRad);
    const double half = std::min(std::fabs(turnAskedDeg_), kTurnToPointMostDeg) * 0.5 * OffsetNm::kDegToRad;
    turnToPointDeg_ =
        !direct && ahead < TurnRadiusNm(s.gsKt) * std::tan(half) + std::fabs(s.xtkNm) ? toFix : 0.0;
    turnEndJudged_ = false;
    turnAtFix_ = false;
  }
  if (navNow && direct && offDeg <= kAtFixDeg) turnAtFix_ = true;
  const bool inTurn = s.timeS <= turnUntilS_;
  if (navNow && prevNav) turnedDeg_ += Off180(s.trackDeg - p.trackDeg);
  const double codedEndDeg = std::fabs(turnAskedDeg_) - kCodedSideKeptDeg - (turnLeg_ ? kInterceptMostDeg : 0.0);
  if (turnCoded_ != 0 && turnedDeg_ * turnCoded_ >= codedEndDeg) turnCodedDone_ = true;
  const bool codedWrongWay = navNow && turnCoded_ != 0 && !turnCodedDone_ && inTurn &&
                             turnedDeg_ * turnCoded_ < -kWrongWayDeg;
  // (within two turn radii and a mile of the fix, its bearing swings faster
  // than any turn follows it: passed close, flown over)
  const bool far = s.distToGoNm > kFixBehindNm + 2.0 * TurnRadiusNm(s.gsKt);
  // (flown at the fix, then within the anticipation of the turn after it,
  // with the roll's distance: that turn begun)
  const bool nextTurn = turnAtFix_ && s.distToGoNm <= s.turnAnticipNm + s.gsKt * kTurnRollS / 3600.0;
  // (a direct turning onto the leg after its fix within that turn's
  // anticipation)
  bool ontoNextLeg = false;
  if (direct && s.nextLegCourseDeg >= 0) {
    const double change = std::fabs(Off180(s.nextLegCourseDeg - s.legCourseDeg));
    const double anticip = std::min(TurnRadiusNm(s.gsKt) * std::tan(change * 0.5 * OffsetNm::kDegToRad), kAnticipMostNm) +
                           s.gsKt * kTurnRollS / 3600.0;
    const double next = Off180(s.nextLegCourseDeg - s.toBearingDeg), track = Off180(s.trackDeg - s.toBearingDeg);
    ontoNextLeg = s.distToGoNm <= anticip && track >= std::min(next, 0.0) - kAtFixDeg &&
                  track <= std::max(next, 0.0) + kAtFixDeg;
  }
  if (navNow && direct && turnDirect_ && far && inTurn && !nextTurn && std::fabs(turnAskedDeg_) < kEitherWayDeg &&
      offDeg > std::fabs(turnAskedDeg_) + kWrongWayDeg) {
    // (the wrong way: the track turned away from the fix beyond the turn
    // first asked, unless that was about a reversal, either way good)
    char what[200];
    std::snprintf(what, sizeof what,
                  "NAV direct to %.7s turned the wrong way: track %.0f, %.0f degrees off its bearing %.0f, where "
                  "the turn asked %+.0f",
                  s.toIdent, s.trackDeg, offDeg, s.toBearingDeg, turnAskedDeg_);
    Fault(kDirectWrongWay, s, what);
  }
  // a turn flown against its coded side: what was turned, after the
  // sentence naming the TO
  const auto codedFault = [&](Kind kind, const std::string& head) {
    char what[120];
    std::snprintf(what, sizeof what, ": coded %s, %.0f degrees turned %s, where the turn asked %+.0f",
                  turnCoded_ < 0 ? "left" : "right", std::fabs(turnedDeg_), turnedDeg_ < 0 ? "left" : "right",
                  turnAskedDeg_);
    Fault(kind, s, head + what);
  };
  const std::string to(s.toIdent, strnlen(s.toIdent, 7));
  if (codedWrongWay && direct && turnDirect_ && !nextTurn) codedFault(kDirectWrongWay, "NAV direct to " + to + " turned the wrong way");
  // (the turn's time over, judged once then: the track on the fix's
  // bearing, but near the fix, where its bearing swings, or turning onto
  // the leg after it)
  if (!inTurn && !turnEndJudged_) {
    turnEndJudged_ = true;
    if (navNow && direct && turnDirect_ && far && offDeg > kOffDirectDeg && !ontoNextLeg &&
        s.distToGoNm > kFixBehindNm + 2.0 * s.turnAnticipNm) {
      char what[200];
      std::snprintf(what, sizeof what,
                    "NAV direct to %.7s on track %.0f, %.0f degrees off its bearing %.0f, after the turn's time "
                    "(%+.0f degrees asked), %.1f NM from it, the leg after it %.0f",
                    s.toIdent, s.trackDeg, offDeg, s.toBearingDeg, turnAskedDeg_, s.distToGoNm, s.nextLegCourseDeg);
      Fault(kDirectNotClosing, s, what);
    }
  }
  const bool nav = navNow && !inTurn && !turning;
  // (coming back to the leg, an intercept, is no fault)
  const bool closing = s.timeS > p.timeS &&
                       (std::fabs(p.xtkNm) - std::fabs(s.xtkNm)) / (s.timeS - p.timeS) * 60.0 >= kClosingNmMin;
  // The turn onto a new leg (not a direct): within its time the track
  // never farther off the leg's course than the turn first asked by more
  // than kWrongWayDeg, opening from the leg (the wrong way round; a turn
  // of kEitherWayDeg or more may go either way; beyond the course toward
  // the leg is its intercept). A leg of a place (not an altitude the SID
  // climbs to, nor a radial flown out, nor a hold's entry ahead), until the
  // turn at its end begins. A leg that cannot be joined before its TO may
  // instead be turned onto the short way toward the point's bearing.
  const bool place = std::isalpha(static_cast<unsigned char>(s.toIdent[0])) != 0;
  const bool legJudged = navNow && !direct && turnLeg_ && place && s.guidMode != kGuidRadialOut && !s.holdEntryAhead &&
                         s.distToGoNm > s.turnAnticipNm + s.gsKt * kTurnRollS / 3600.0;
  const double offCourse = Off180(s.trackDeg - s.legCourseDeg);
  // (the aircraft right of the leg has a positive cross track)
  const bool opening = s.xtkNm * offCourse > 0.0;
  const bool pointWrongWay = turnToPointDeg_ == 0.0 || offDeg > std::fabs(turnToPointDeg_) + kWrongWayDeg;
  if (legJudged && inTurn && std::fabs(turnAskedDeg_) < kEitherWayDeg &&
      std::fabs(offCourse) > std::fabs(turnAskedDeg_) + kWrongWayDeg && opening && pointWrongWay) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "NAV turned the wrong way onto its leg to %.7s: track %.0f, %.0f degrees off its course %.0f, "
                  "where the turn asked %+.0f, %.2f NM off it",
                  s.toIdent, s.trackDeg, std::fabs(offCourse), s.legCourseDeg, turnAskedDeg_, s.xtkNm);
    Fault(kLegTurnWrongWay, s, what);
  }
  if (codedWrongWay && legJudged) codedFault(kLegTurnWrongWay, "NAV turned the wrong way onto its leg to " + to);
  // "NAV does not hold its leg": settled after the turn onto it, its
  // cross track kept within kSettledNm (a NAV with no cross-track
  // correction rolls out beside the leg and stays there)
  const bool unsettled = legJudged && !turning && s.timeS > turnUntilS_ + kSettleS &&
                         std::fabs(s.xtkNm) > kSettledNm && !closing;
  if (Hold(kNavNotSettled, unsettled, s) > kOffLegS) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "NAV %.2f NM beside its leg to %.7s for over %.0f s, %.0f s after the turn onto it, track %.0f, "
                  "course %.0f",
                  s.xtkNm, s.toIdent, kOffLegS, s.timeS - turnUntilS_, s.trackDeg, s.legCourseDeg);
    Fault(kNavNotSettled, s, what);
  }
  const bool off = nav && (direct ? offDeg > kOffDirectDeg && s.distToGoNm > kFixBehindNm && !ontoNextLeg
                                  : std::fabs(s.xtkNm) > kOffLegNm && !closing);
  if (Hold(kOffTheLeg, off, s) > kOffLegS) {
    char what[200];
    if (direct)
      std::snprintf(what, sizeof what, "NAV direct to %.7s on track %.0f, %.0f degrees off its bearing %.0f, for over %.0f s",
                    s.toIdent, s.trackDeg, offDeg, s.toBearingDeg, kOffLegS);
    else
      std::snprintf(what, sizeof what, "NAV %.2f NM off its leg to %.7s for over %.0f s, track %.0f (leg %d)",
                    s.xtkNm, s.toIdent, kOffLegS, s.trackDeg, s.legKind);
    Fault(kOffTheLeg, s, what);
  }
}

namespace {
// The time NAV's law takes to bring the aircraft from `y0` NM off its leg,
// on a track `closingDeg` toward it (negative: away), at `gsKt`, to within
// `bandNm`: the turn onto the intercept the law keeps, that intercept
// flown in to the lead of the turn off it, then the closing on that lead
// (Envelope::kNavSettledNm and the ones after it).
double NavLawS(double y0, double closingDeg, double gsKt, double bandNm) {
  using E = Envelope;
  constexpr double kSPerH = 3600.0;
  const double v = std::max(gsKt, 1.0), r = TurnRadiusNm(v);
  const double a = std::clamp(std::fabs(closingDeg), E::kNavLawLeastDeg, E::kNavLawMostDeg);
  const double degPerS = E::kTurnRateKtDegPerS / std::max(gsKt, E::kTurnSlowestKt);
  const double turnS = std::fabs(Off180(closingDeg - a)) / degPerS;
  // (a track opening from the leg is turned back through parallel to it:
  // the turn takes the aircraft R (1 - cos c) farther out first)
  const double y = y0 + (closingDeg < 0.0 ? r * (1.0 - std::cos(closingDeg * OffsetNm::kDegToRad)) : 0.0);
  const double sinA = std::sin(a * OffsetNm::kDegToRad);
  // (the lead of the turn off the intercept onto the course)
  const double leadNm = r * (1.0 - std::cos(a * OffsetNm::kDegToRad)) + v * sinA * E::kNavLeadS / kSPerH;
  const double farS = std::max(y - std::max(leadNm, bandNm), 0.0) / (v * sinA) * kSPerH;
  // (held on the lead y = V sin d lead + R (1 - cos d) <= sin d (V lead +
  // R sin a), the track d off the course closes at V sin d >= y / tau)
  const double tauS = E::kNavLeadS + r * sinA / v * kSPerH;
  const double nearS = tauS * std::log(std::max(std::min(y, leadNm), bandNm) / bandNm);
  return turnS + farS + nearS;
}
}  // namespace

// "Your NAV capture took too long to settle": from NAV's engagement, a new
// TO or leg, more than kNavSettledNm off a leg NAV joins by its law, and
// not within it by the time the law brings it there: a law steering too
// gently onto its leg still settles inside every bound of distance, but
// late. Not judged on a direct (flown by the fix's bearing), a leg that
// cannot be joined before its point (NAV flies at the point), a radial
// in or out, a hold or its entry, an altitude the SID climbs to, nor from
// the turn at the TO onto the leg after it on; HDG, a DIR TO or the plan
// changed under it begin another.
void Envelope::NavCaptureSettlesInTime(const Sample& s) {
  namespace tr = steerer_traits;
  const bool navNow = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav && !s.holdActive;
  const Sample& p = prevSample_;
  const bool prevNav = p.acState == MODELAV_STATE_AIRBORNE && p.latMode == tr::kLatNav && !p.holdActive;
  const bool place = std::isalpha(static_cast<unsigned char>(s.toIdent[0])) != 0;
  // (a direct, a DF leg flown at its fix or one that cannot be joined
  // before it, a radial and a hold's entry are flown by other laws; from
  // the turn at the TO on, the leg after it is)
  const bool direct = s.guidMode == kGuidDirTo || s.guidMode == kGuidRadialIn || s.guidMode == kGuidRadialOut ||
                      (s.legKind == kLegDirect && (s.fromFlyOver || JoinedPastItsPoint(s)));
  const bool judged = navNow && place && !direct && !s.holdEntryAhead && !JoinedPastItsPoint(s) &&
                      s.distToGoNm > s.turnAnticipNm + s.gsKt * kTurnRollS / 3600.0;
  const bool begun = navNow && (!prevNav || toChangeS_ == s.timeS || s.guidMode != p.guidMode ||
                                std::fabs(Off180(s.legCourseDeg - p.legCourseDeg)) > kNavLegMovedDeg ||
                                std::fabs(s.xtkNm - p.xtkNm) > kNavLegMovedNm);
  const double off = std::fabs(s.xtkNm);
  if (begun) {
    navSettleDueS_ = -1;
    if (!judged || off <= kNavSettledNm) return;
    // (the aircraft right of the leg has a positive cross track: toward
    // it is a track left of the course)
    const double closing = (s.xtkNm > 0.0 ? -1.0 : 1.0) * Off180(s.trackDeg - s.legCourseDeg);
    navCaptureS_ = s.timeS;
    navCaptureNm_ = off;
    navSettleDueS_ = s.timeS + kNavSettleMargin * NavLawS(off, closing, s.gsKt, kNavSettledNm) + kTurnRollS;
    return;
  }
  double boundS = 0;
  if (SettleRanOut(navSettleDueS_, navCaptureS_, !judged || off <= kNavSettledNm, s.timeS, boundS)) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "NAV still %.2f NM beside its leg to %.7s %.0f s after its capture began %.2f NM off: its law "
                  "settles within %.2f NM in %.0f s",
                  s.xtkNm, s.toIdent, s.timeS - navCaptureS_, navCaptureNm_, kNavSettledNm, boundS);
    Fault(kNavSettlesLate, s, what);
  }
}

// "You flew past the fix and NAV never sequenced it": the TO point behind
// the track, flying straight away from it.
void Envelope::FixPassedWithoutSequencing(const Sample& s, bool turning) {
  namespace tr = steerer_traits;
  // (an altitude the SID climbs to as the TO, "1500", is no place: a climb
  // short of it flies on along its course)
  const bool place = std::isalpha(static_cast<unsigned char>(s.toIdent[0])) != 0;
  const bool nav = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav && !s.holdActive &&
                   s.guidMode != kGuidRadialOut && place;
  const bool behind = nav && !turning && s.timeS - toChangeS_ > kNewLegS && s.distToGoNm > kFixBehindNm &&
                      std::fabs(Off180(s.toBearingDeg - s.trackDeg)) > kBehindDeg;
  if (Hold(kFixNotSequenced, behind, s) > kFixBehindS) {
    char what[160];
    std::snprintf(what, sizeof what, "the TO point %.7s %.1f NM behind (bearing %.0f, track %.0f) for over %.0f s in NAV",
                  s.toIdent, s.distToGoNm, s.toBearingDeg, s.trackDeg, kFixBehindS);
    Fault(kFixNotSequenced, s, what);
  }
}

}  // namespace closedloop
