// The stand-in ILS against hand-worked signals: a runway 360 at 0/0, 1.6 NM
// long (localizer antenna 1.6 NM north of the threshold), threshold at 200
// ft, glide path origin 1000 ft (0.16458 NM) past the threshold.
#include <gtest/gtest.h>

#include "standins/ils.h"

namespace {

using standins::ILS_CAPTURE;
using standins::ILS_LOST;
using standins::ILS_RECEIVED;
using standins::ILS_TRACK;

const standins::IlsRunway kRwy{0.0, 0.0, 360.0, 1.6, 200.0};
// Along the course, turning at 2 NM.
const standins::IlsMotion kAlong{360.0, 2.0};
// The path at 10 NM: 200 + 10.16458 NM x 6076.12 x tan 3 degrees.
constexpr double kOnPathAt10 = 3436.767;

TEST(StandinIls, SignalsAtHandWorkedPositions) {
  struct Case {
    const char* what;
    double lat, lng, alt;
    int32_t prevLoc, prevGs;
    bool tuned;
    double locDev;  // dots
    int32_t loc;
    double gsDev;
    int32_t gs;
  } cases[] = {
      {"on the centreline and the path", -10, 0, kOnPathAt10, ILS_LOST, ILS_LOST, true, 0.0,
       ILS_TRACK, 0.0, ILS_TRACK},
      // atan(0.5 / 11.6) = 2.468 degrees: 1.974 dots, inside capture.
      {"0.5 NM right, 100 ft high", -10, 0.5, kOnPathAt10 + 100, ILS_LOST, ILS_LOST, true, 1.9745,
       ILS_CAPTURE, 0.23192, ILS_CAPTURE},
      // 100 ft high at 10.16 NM is 0.232 dots: tracked while it was tracked.
      {"tracked glide slope held", -10, 0.5, kOnPathAt10 + 100, ILS_LOST, ILS_TRACK, true, 1.9745,
       ILS_CAPTURE, 0.23192, ILS_TRACK},
      // 600 ft low is 1.392 dots: past the capture window a tracked glide
      // slope is lost, as a glide path crossed far out must not stay tracked.
      {"tracked glide slope lost past the capture window", -10, 0, kOnPathAt10 - 600, ILS_LOST,
       ILS_TRACK, true, 0.0, ILS_TRACK, -1.39153, ILS_RECEIVED},
      {"0.6 NM left", -10, -0.6, kOnPathAt10, ILS_LOST, ILS_LOST, true, -2.3687, ILS_RECEIVED, 0.0,
       ILS_TRACK},
      {"tracked localizer lost past the hold", -10, -0.6, kOnPathAt10, ILS_TRACK, ILS_LOST, true,
       -2.3687, ILS_RECEIVED, 0.0, ILS_TRACK},
      // Inside 2 NM of the origin the dots of 2 NM: 84.84 ft a dot.
      {"1 NM out, 50 ft high", -1, 0, 200 + 1.16458 * 6076.12 * 0.052407779 + 50, ILS_TRACK,
       ILS_TRACK, true, 0.0, ILS_TRACK, 0.58934, ILS_TRACK},
      // Inside 3 NM of the antenna the localizer dots of 3 NM.
      {"1 NM out, 0.05 NM right", -1, 0.05, 400, ILS_TRACK, ILS_TRACK, true, 0.76387, ILS_TRACK,
       0.0, -1},
      {"past the antenna", 2, 0, 1000, ILS_TRACK, ILS_TRACK, true, 0.0, ILS_LOST, 0.0, ILS_LOST},
      {"beyond 30 NM", -30.5, 0, 10000, ILS_TRACK, ILS_TRACK, false, 0.0, ILS_LOST, 0.0, ILS_LOST},
      // atan(2 / 2.6) = 37.6 degrees off the course.
      {"outside the coverage", -1, 2.0, 1000, ILS_LOST, ILS_LOST, true, 0.0, ILS_LOST, 0.0,
       ILS_LOST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const standins::IlsSignals s = standins::IlsAt(kRwy, c.lat, c.lng, c.alt, kAlong, c.prevLoc, c.prevGs);
    EXPECT_EQ(s.bTuned, c.tuned);
    EXPECT_NEAR(s.dLocDev, c.locDev, 2e-4);
    EXPECT_EQ(s.lLocValid, c.loc);
    if (c.gs >= 0) {
      EXPECT_NEAR(s.dGsDev, c.gsDev, 2e-4);
      EXPECT_EQ(s.lGsValid, c.gs);
    }
  }
}

// The localizer's states on the aircraft's track, 10 NM before the
// threshold (11.6 NM from the antenna), turning at 2 NM: tracked only along
// the course; closing steeply, captured where 1.5 turns' lead, 3 NM x (1 -
// cos of the closure), reaches the beam.
TEST(StandinIls, LocalizerStatesReadTheTrackFlown) {
  struct Case {
    const char* what;
    double right;  // NM
    double track;
    int32_t prev;
    double locDev;
    int32_t loc;
  } cases[] = {
      // atan(0.01 / 11.6) = 0.0494 degrees: inside the track window
      {"crossing at 60 degrees", 0.01, 300.0, ILS_CAPTURE, 0.03951, ILS_CAPTURE},
      {"crossing at 8 degrees", 0.01, 352.0, ILS_CAPTURE, 0.03951, ILS_TRACK},
      {"crossing at 10 degrees", 0.01, 350.0, ILS_LOST, 0.03951, ILS_TRACK},
      // atan(0.25 / 11.6) = 1.2346 degrees: inside the hold of a tracked signal
      {"tracked, a dot right closing at 8 degrees", 0.25, 352.0, ILS_TRACK, 0.98771, ILS_TRACK},
      {"tracked, a dot right turned 20 degrees away", 0.25, 20.0, ILS_TRACK, 0.98771, ILS_CAPTURE},
      {"tracked, a dot right closing at 20 degrees", 0.25, 340.0, ILS_TRACK, 0.98771, ILS_CAPTURE},
      // 60 degrees: a lead of 1.5 NM; 90 degrees: 3 NM
      {"5.5 dots right closing at 60 degrees", 1.4, 300.0, ILS_LOST, 5.50538, ILS_CAPTURE},
      {"6.3 dots right closing at 60 degrees", 1.6, 300.0, ILS_LOST, 6.28265, ILS_RECEIVED},
      {"4.7 dots right closing at 90 degrees", 1.2, 270.0, ILS_LOST, 4.72491, ILS_CAPTURE},
      {"4.7 dots right closing at 30 degrees", 1.2, 330.0, ILS_LOST, 4.72491, ILS_RECEIVED},
      {"4.7 dots right opening at 90 degrees", 1.2, 90.0, ILS_LOST, 4.72491, ILS_RECEIVED},
      {"4.7 dots left closing at 90 degrees", -1.2, 90.0, ILS_LOST, -4.72491, ILS_CAPTURE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const standins::IlsSignals s =
        standins::IlsAt(kRwy, -10, c.right, kOnPathAt10, {c.track, 2.0}, c.prev, ILS_LOST);
    EXPECT_NEAR(s.dLocDev, c.locDev, 2e-4);
    EXPECT_EQ(s.lLocValid, c.loc);
  }
  // 1 NM before the threshold, 0.5 NM right (the dots of 3 NM: atan(0.5 /
  // 3) = 9.46 degrees, 7.57 dots) closing at 90 degrees: the turn's 3 NM
  // would end past the threshold, no capture.
  const standins::IlsSignals s = standins::IlsAt(kRwy, -1, 0.5, 1000, {270.0, 2.0}, ILS_LOST, ILS_LOST);
  EXPECT_NEAR(s.dLocDev, 7.5699, 2e-4);
  EXPECT_EQ(s.lLocValid, ILS_RECEIVED);
}

TEST(StandinIls, LocalizerAngleIsSeenFromTheFarEnd) {
  // 0.05 NM right at 1 NM before the threshold: atan(0.05 / 2.6) = 1.1017 degrees.
  const standins::IlsSignals s = standins::IlsAt(kRwy, -1, 0.05, 400, kAlong, ILS_LOST, ILS_LOST);
  EXPECT_NEAR(s.dLocAngle, 1.1017, 2e-4);
  EXPECT_NEAR(s.dDistNm, 2.6005, 2e-4);
}

}  // namespace
