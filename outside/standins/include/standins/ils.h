// The ILS of the RADIONAV stand-in: the signals of one runway's localizer
// and glide slope at the aircraft's position. The localizer antenna stands
// at the far end of the runway, the glide path is 3 degrees from a point
// 1000 ft past the threshold. Deviations are in dots, positive when the
// aircraft is right of the course or above the path; inside a few NM the
// dots are those of the distance where the gain is held, so that the gain of
// a loop flown on them stays bounded down to the runway. The localizer's
// capture and track words read the aircraft's path beside the deviation: a
// beam closed on steeply is captured as far out as the turn onto it takes,
// and it is tracked only once the aircraft flies along it.
//
//   standins::IlsRunway rwy{thrLat, thrLng, 360.0, 1.6, 200.0};
//   standins::IlsMotion path{trackDeg, turnRadiusNm};
//   standins::IlsSignals s = standins::IlsAt(rwy, lat, lng, altFt, path, prevLoc, prevGs);
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "compute/core.h"

namespace standins {

struct IlsRunway {
  double dThrLat = 0, dThrLng = 0;  // threshold, minutes of arc
  double dCourse = 0;               // degrees true
  double dLengthNm = 0;
  double dElevFt = 0;               // threshold elevation
};

// Receiver states of lLocValid and lGsValid.
enum IlsState : int32_t {
  ILS_LOST = 0, ILS_RECEIVED = 1, ILS_CAPTURE = 2, ILS_TRACK = 3
};

// The aircraft's path over the ground.
struct IlsMotion {
  double dTrackDeg = 0;      // degrees true
  double dTurnRadiusNm = 0;  // of a turn onto the course
};

struct IlsSignals {
  bool bTuned = false;     // within the tuning range of the threshold
  double dDistNm = 0;      // to the localizer antenna
  double dLocAngle = 0;    // degrees off the course seen from the antenna, right positive
  double dLocDev = 0;      // dots, right positive
  int32_t lLocValid = ILS_LOST;
  double dGsDev = 0;       // dots, above positive
  int32_t lGsValid = ILS_LOST;
};

constexpr double kIlsTuneRangeNm = 30.0;
constexpr double kLocCoverageDeg = 35.0;  // either side of the course
constexpr double kLocDotDeg = 1.25;
constexpr double kLocGainHeldNm = 3.0;    // nearer, the dots of this distance
constexpr double kGsPathDeg = 3.0;
constexpr double kGsOriginNm = 1000.0 / compute::kFtPerNm;  // past the threshold
constexpr double kGsDotDeg = 0.4;
constexpr double kGsGainHeldNm = 2.0;
// Capture within this many dots, track within the second; a tracked signal
// stays tracked out to the third, the capture window: a glide path merely
// crossed on the way down must not stay tracked far below it.
constexpr double kLocCaptureDots = 2.0, kLocTrackDots = 0.2, kLocHoldDots = 2.0;
constexpr double kGsCaptureDots = 1.0, kGsTrackDots = 0.2, kGsHoldDots = 1.0;
// The localizer is tracked only on a track this near its course: crossed
// steeply, or left behind on a track turned away, it is captured again, so
// that the capture law, not the track law, rolls the aircraft out on it.
constexpr double kLocTrackDeg = 10.0;
// Closing on the beam, it is captured where the turn onto its course (at
// the turn radius, this many times over for the roll into the turn and the
// capture law's own lag) would reach it, when that is beyond the capture
// window: a beam met at 90 degrees at 250 kt needs over 2 NM, 5 dots 16 NM
// out, where the window's 2 dots made the turn pass it by as many. Only
// where that turn ends before the threshold: a beam crossed over the runway
// is no final to turn onto.
constexpr double kLocCaptureLeadTurns = 1.5;

namespace detail {
inline int32_t IlsStateOf(double dots, int32_t previous, double capture, double track,
                          double hold) {
  const double a = std::fabs(dots);
  if (a <= track || (previous == ILS_TRACK && a <= hold)) return ILS_TRACK;
  return a <= capture ? ILS_CAPTURE : ILS_RECEIVED;
}
}  // namespace detail

// The signals at (lat, lng, altFt) on `path`; `prevLoc` and `prevGs` are the
// states of the cycle before.
inline IlsSignals IlsAt(const IlsRunway& rwy, double lat, double lng, double altFt,
                        const IlsMotion& path, int32_t prevLoc, int32_t prevGs) {
  IlsSignals s;
  const compute::LatLong thr{rwy.dThrLat, rwy.dThrLng}, ac{lat, lng};
  if (!(compute::Distance(thr, ac) <= kIlsTuneRangeNm)) return s;
  s.bTuned = true;
  const double along = compute::AlongTrack(thr, rwy.dCourse, ac);
  const double right = compute::CrossTrack(thr, rwy.dCourse, ac);
  const double toAntenna = rwy.dLengthNm - along;
  s.dDistNm = std::hypot(toAntenna, right);
  if (toAntenna <= 0) return s;  // past the antenna: no front course
  const double kDeg = 180.0 / compute::kPi;
  s.dLocAngle = std::atan2(right, toAntenna) * kDeg;
  if (std::fabs(s.dLocAngle) > kLocCoverageDeg) return s;
  s.dLocDev = std::atan2(right, std::max(toAntenna, kLocGainHeldNm)) * kDeg / kLocDotDeg;
  s.lLocValid = detail::IlsStateOf(s.dLocDev, prevLoc, kLocCaptureDots, kLocTrackDots,
                                   kLocHoldDots);
  const double off = std::remainder(path.dTrackDeg - rwy.dCourse, 360.0);
  if (s.lLocValid == ILS_TRACK && !(std::fabs(off) <= kLocTrackDeg)) s.lLocValid = ILS_CAPTURE;
  // (right of the course the beam is closed on by a track left of it)
  const bool closing = (right > 0.0 && off < 0.0) || (right < 0.0 && off > 0.0);
  const double turn = kLocCaptureLeadTurns * path.dTurnRadiusNm;
  const double lead = turn * (1.0 - std::cos(off / kDeg));
  const double alongTurn = turn * std::sin(std::min(std::fabs(off), 90.0) / kDeg);
  if (s.lLocValid == ILS_RECEIVED && closing && std::fabs(right) <= lead && -along >= alongTurn)
    s.lLocValid = ILS_CAPTURE;
  // Glide slope, on the front course before the far end.
  const double toOrigin = kGsOriginNm - along;
  const double aboveFt = altFt - rwy.dElevFt - std::max(toOrigin, 0.0) * compute::kFtPerNm *
                                                   std::tan(kGsPathDeg / kDeg);
  const double dotFt = std::max(toOrigin, kGsGainHeldNm) * compute::kFtPerNm *
                       std::tan(kGsDotDeg / kDeg);
  s.dGsDev = aboveFt / dotFt;
  s.lGsValid = detail::IlsStateOf(s.dGsDev, prevGs, kGsCaptureDots, kGsTrackDots, kGsHoldDots);
  return s;
}

}  // namespace standins
