// The check pilot on the localizer and the glide slope: each captured
// toward its beam and held within a dot.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shared.h"

namespace closedloop {

using namespace check;

namespace {
// The turns onto and back to the localizer's line at 25 degrees of bank,
// half as wide again for the roll into them.
constexpr double kRollWidensTurn = 1.5;
}  // namespace
// "You captured the localizer flying away from the runway": in LOC* or
// LOC the beam met outbound, the deviation changing sides on a track past
// a square intercept. (A capture far beside the beam on such a track is no
// fault when its turn meets the beam inbound.)
void Envelope::LocalizerTakenFlyingAway(const Sample& s) {
  namespace tr = steerer_traits;
  const auto loc = [](int32_t lat) { return lat == tr::kLatLocCapture || lat == tr::kLatLocTrack; };
  const Sample& p = prevSample_;
  if (!loc(s.latMode) || !loc(p.latMode) || s.acState != MODELAV_STATE_AIRBORNE || !s.locValid || !p.locValid)
    return;
  const bool crossed = (p.locDevDots < 0.0 && s.locDevDots > 0.0) || (p.locDevDots > 0.0 && s.locDevDots < 0.0);
  const double off = std::fabs(Off180(s.trackDeg - s.locCourseDeg));
  if (crossed && off > kLocAwayDeg) {
    char what[160];
    std::snprintf(what, sizeof what, "lateral mode %d met the localizer on track %.0f, %.0f degrees off its course %.0f",
                  s.latMode, s.trackDeg, off, s.locCourseDeg);
    Fault(kLocFlyingAway, s, what);
  }
}

// "You tracked the localizer a dot off": LOC held off the beam longer
// than a capture takes.
void Envelope::LocalizerNotFollowed(const Sample& s) {
  namespace tr = steerer_traits;
  const bool off = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatLocTrack && s.locValid &&
                   std::fabs(s.locDevDots) > kLocOffDots;
  BeamTrackedOff(kOffTheBeam, off, s, "localizer", s.locDevDots);
}

// "You tracked the glide slope a dot off": G/S held off the beam longer
// than a capture takes.
void Envelope::GlideSlopeNotFollowed(const Sample& s) {
  namespace tr = steerer_traits;
  const bool off = s.acState == MODELAV_STATE_AIRBORNE && s.vertMode == tr::kVertGsTrack && s.gsValid &&
                   std::fabs(s.gsDevDots) > kLocOffDots;
  BeamTrackedOff(kOffTheGlideSlope, off, s, "glide slope", s.gsDevDots);
}

// A beam tracked off by more than a dot (`off`) longer than a capture takes.
void Envelope::BeamTrackedOff(Kind k, bool off, const Sample& s, const char* beam, double dots) {
  if (Hold(k, off, s) > kLocOffS) {
    char what[160];
    std::snprintf(what, sizeof what, "the %s tracked %.2f dots off for over %.0f s", beam, dots, kLocOffS);
    Fault(k, s, what);
  }
}

// "Your glide-slope capture left the beam": G/S* or G/S farther from the
// beam than where it engaged, on that side (from above, the capture must
// dive for it: flown level the beam falls away below), or far past it on
// the other side.
void Envelope::GlideSlopeCaptureLeavesTheBeam(const Sample& s) {
  namespace tr = steerer_traits;
  const bool gs = s.acState == MODELAV_STATE_AIRBORNE && s.gsValid &&
                  (s.vertMode == tr::kVertGsCapture || s.vertMode == tr::kVertGsTrack);
  if (!gs) {
    gsEngaged_ = false;
    return;
  }
  if (!gsEngaged_) {
    gsEngaged_ = true;
    gsEngagedDots_ = s.gsDevDots;
    return;
  }
  const double side = gsEngagedDots_ >= 0.0 ? 1.0 : -1.0;
  const double away = side * s.gsDevDots - std::fabs(gsEngagedDots_), past = -side * s.gsDevDots;
  if (away > kGsAwayDots || past > kGsPassedDots) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "vertical mode %d %.2f dots %s the glide slope, engaged %.2f dots %s it: %s (%+.0f ft/min)",
                  s.vertMode, std::fabs(s.gsDevDots), s.gsDevDots >= 0 ? "above" : "below", std::fabs(gsEngagedDots_),
                  gsEngagedDots_ >= 0 ? "above" : "below", away > kGsAwayDots ? "flown away from it" : "flown far through it",
                  s.vsFtMin);
    Fault(kGsCaptureAway, s, what);
  }
}

// "You turned away from the localizer you captured" and "you flew far
// through it": LOC* or LOC farther from the beam's line than where it
// engaged, on that side, or far past it on the other. The line and the
// side are the check pilot's own, from the destination runway's threshold,
// course and length (the antenna at its far end): a receiver whose
// deviation reads the wrong side must not hide the turn it causes.
void Envelope::LocalizerCaptureLeavesTheBeam(const Sample& s) {
  namespace tr = steerer_traits;
  constexpr double kMPerNm = 1852.0;
  // (a course the pilot entered on RAD NAV other than the runway's is
  // flown as entered: the trainee's own, not judged against the runway)
  const bool loc = s.acState == MODELAV_STATE_AIRBORNE && s.destRwy &&
                   (s.latMode == tr::kLatLocCapture || s.latMode == tr::kLatLocTrack) &&
                   std::fabs(Off180(s.locCourseDeg - s.destCourse)) <= kLocCourseOwnDeg;
  const OffsetNm at = NmFrom(s.lat, s.lng, s.destLat, s.destLng);
  const double right = at.Right(s.destCourse), toAntenna = s.destLengthM / kMPerNm - at.Along(s.destCourse);
  // (past the antenna there is no front course to judge)
  if (!loc || !(toAntenna > 0.0)) {
    locEngaged_ = false;
    return;
  }
  if (!locEngaged_ || s.destLat != locThrLat_ || s.destLng != locThrLng_) {
    locEngaged_ = true;
    locThrLat_ = s.destLat;
    locThrLng_ = s.destLng;
    locFromRightNm_ = right;
    // (engaged on a track opening from the line by less than a right
    // angle, the turn back onto it at 25 degrees of bank, half as wide
    // again for the roll into it, goes that much farther first)
    const double opening = (right >= 0.0 ? 1.0 : -1.0) * Off180(s.trackDeg - s.destCourse);
    const double turn = kRollWidensTurn * TurnRadiusNm(s.gsKt);
    locTurnBackNm_ = opening > 0.0 && opening <= 90.0 ? turn * (1.0 - std::cos(opening * OffsetNm::kDegToRad)) : 0.0;
    // (engaged closing on it nearer than the turn onto its course takes:
    // the turn goes past it by the rest)
    locTurnPastNm_ = opening < 0.0 ? std::max(0.0, turn * (1.0 - std::cos(opening * OffsetNm::kDegToRad)) -
                                                       std::fabs(right))
                                   : 0.0;
    return;
  }
  const double side = locFromRightNm_ >= 0.0 ? 1.0 : -1.0;
  const double away = side * right - std::fabs(locFromRightNm_) - locTurnBackNm_,
               past = -side * right - locTurnPastNm_;
  char what[200];
  if (away > kLocAwayFromNm) {
    std::snprintf(what, sizeof what,
                  "lateral mode %d %.1f NM %s of the localizer's line, %.1f NM farther from it than at its "
                  "engagement and the turn back from there (track %.0f, course %.0f)",
                  s.latMode, std::fabs(right), right > 0 ? "right" : "left", away, s.trackDeg, s.destCourse);
    Fault(kLocAwayFromTheBeam, s, what);
  }
  if (past > kLocPassedNm) {
    std::snprintf(what, sizeof what,
                  "lateral mode %d %.1f NM past the localizer's line, %.1f NM beyond the turn onto it from its "
                  "engagement %.1f NM %s of it (track %.0f, course %.0f)",
                  s.latMode, -side * right, past, std::fabs(locFromRightNm_), side > 0 ? "right" : "left", s.trackDeg,
                  s.destCourse);
    Fault(kLocPassedFar, s, what);
  }
}

// "Your localizer capture took too long to settle": LOC* engaged more
// than half a dot off the beam, and not within half a dot by the time the
// capture's law brings it there (kLocSettleMargin, kLocLawDegPerDot): a
// law steering too gently onto the beam still settles inside every bound of
// distance, but late.
void Envelope::LocalizerCaptureSettlesInTime(const Sample& s) {
  namespace tr = steerer_traits;
  constexpr double kMPerNm = 1852.0, kSPerH = 3600.0;
  const bool loc = s.acState == MODELAV_STATE_AIRBORNE && s.destRwy && s.locValid &&
                   (s.latMode == tr::kLatLocCapture || s.latMode == tr::kLatLocTrack) &&
                   std::fabs(Off180(s.locCourseDeg - s.destCourse)) <= kLocCourseOwnDeg;
  const OffsetNm at = NmFrom(s.lat, s.lng, s.destLat, s.destLng);
  const double toAntenna = s.destLengthM / kMPerNm - at.Along(s.destCourse);
  if (!loc || !(toAntenna > 0.0)) {
    locSettleOn_ = false;
    locSettleDueS_ = -1;
    return;
  }
  const double dots = std::fabs(s.locDevDots);
  if (!locSettleOn_ || s.destLat != locSettleThrLat_ || s.destLng != locSettleThrLng_) {
    locSettleOn_ = true;
    locSettleThrLat_ = s.destLat;
    locSettleThrLng_ = s.destLng;
    locSettleDueS_ = -1;
    // (LOC engaged at once, or a capture begun within half a dot: nothing
    // to settle)
    if (s.latMode != tr::kLatLocCapture || dots <= kLocSettledDots) return;
    const double v = std::max(s.gsKt, 1.0), d = std::max(toAntenna, kLocGainHeldNm);
    const double degPerS = kTurnRateKtDegPerS / std::max(s.gsKt, kTurnSlowestKt);
    const double dotNm = d * std::tan(kLocDotDeg * OffsetNm::kDegToRad);
    // (engaged opening from the beam, by the check pilot's own line, the
    // turn goes through the course onto the intercept on its other side,
    // farther off by the turn's way out first)
    const double right = at.Right(s.destCourse);
    const double opening = (right >= 0.0 ? 1.0 : -1.0) * Off180(s.trackDeg - s.destCourse);
    const double turnDeg = opening > 0.0 ? opening + kLocLawMostDeg
                                         : std::max(std::fabs(opening) - kLocLawMostDeg, 0.0);
    const double turnS = turnDeg / degPerS;
    const double wayOutNm = opening > 0.0 ? kRollWidensTurn * TurnRadiusNm(s.gsKt) *
                                                (1.0 - std::cos(opening * OffsetNm::kDegToRad))
                                          : 0.0;
    const double nearDots = kLocLawMostDeg / kLocLawDegPerDot;
    const double farDots = dots + wayOutNm / dotNm;
    const double farS = std::max(farDots - nearDots, 0.0) * dotNm /
                        (v * std::sin(kLocLawMostDeg * OffsetNm::kDegToRad)) * kSPerH;
    const double gain = kLocLawDegPerDot / kLocDotDeg;
    const double nearS = d / ((gain - 1.0) * v) * kSPerH * std::log(std::min(farDots, nearDots) / kLocSettledDots);
    locCaptureS_ = s.timeS;
    locCaptureDots_ = dots;
    locSettleDueS_ = s.timeS + kLocSettleMargin * (turnS + farS + std::max(nearS, 0.0)) + kTurnRollS;
    return;
  }
  double boundS = 0;
  if (SettleRanOut(locSettleDueS_, locCaptureS_, dots <= kLocSettledDots, s.timeS, boundS)) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "lateral mode %d still %.2f dots off the localizer %.0f s after LOC* engaged %.2f dots off: "
                  "its capture settles within %.1f dots in %.0f s",
                  s.latMode, dots, s.timeS - locCaptureS_, locCaptureDots_, kLocSettledDots, boundS);
    Fault(kLocSettlesLate, s, what);
  }
}

}  // namespace closedloop
