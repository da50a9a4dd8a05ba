// The end of the route and of the flight, in each edition: the TO waypoint
// of the STAR's short legs flown at the cruise level, and the trainer after
// the end-of-flight reset. The envelope monitor runs every cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "closedloop/flight_rig.h"
#include "paths.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"

namespace flightend {
using closedloop::FlightRig;
using closedloop::Pilot;

// The first element of the primary plan that is a point to fly to.
const EleFpln* To(FlightRig& rig) {
  const FPLN& p = rig.Planner().PrimaryFPLN;
  for (int32_t i = 1; i < p.lNbL; ++i)
    if (p.L[i]->lType != planner_traits::kPseudo) return p.L[i];
  return nullptr;
}

// The sample flown on at FL120 past its top of descent (no descent pushed):
// from XWA03 the STAR's leg to XTM02 is shorter than the turn onto XTM01
// anticipates at the cruise speed, and the aircraft passes XTM02 some 3 NM
// inside the turn. Every cycle, a TO waypoint the aircraft has had ahead is
// never more than a moment's flight behind it: it is sequenced as the
// aircraft passes abeam it. Before, XTM02 stayed the TO until the aircraft
// crossed the turn's bisector, 1.4 NM past it.
TEST(FlightEnd, TheToWaypointIsSequencedOnceAbeamOnTheStarsShortLeg) {
  constexpr double kBehindNm = 0.1;  // 1.5 s at 250 kt
  FlightRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  Pilot pilot;  // no descent pushed: the cruise level kept
  ASSERT_EQ(pilot.Preflight(rig), "");
  pilot.LineUp(rig);
  std::string to, worstAt, passed;
  bool ahead = false;
  double worst = 0.0;
  for (int n = 0; n < 60 * 60 * 10 && passed.find("XTM01") == std::string::npos; ++n) {
    pilot.Step(rig);
    const EleFpln* e = To(rig);
    if (!e || rig.ModelAv().lAcState != MODELAV_STATE_AIRBORNE) continue;
    const SModelAv& av = rig.ModelAv();
    const double along = closedloop::NmFrom(e->dLat, e->dLong, av.dLatitude, av.dLongitude).Along(av.dTrack);
    if (to != e->szIdent) {
      passed += to + " ";
      to = e->szIdent;
      ahead = false;
    }
    ahead = ahead || along > 0.0;
    if (ahead && -along > worst) {
      worst = -along;
      char b[160];
      std::snprintf(b, sizeof b, "%s %.2f NM behind at %.0f ft, %.0f kt, track %.0f", e->szIdent, -along,
                    av.dAltitude, av.dCas, av.dTrack);
      worstAt = b;
    }
  }
  ASSERT_NE(passed.find("XWA03 XTM02 XTM01"), std::string::npos) << passed;
  EXPECT_GT(rig.ModelAv().dAltitude, Pilot::kCrzFl * 100.0 - 500.0);
  EXPECT_LE(worst, kBehindNm) << worstAt;
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// The go-around path (a heading of 330 pulled onto the localizer for the
// second approach) landed, stopped, and the end of the flight passed: the
// trainer shows the ground state of a fresh start before the IRS are
// aligned, the heading window dashed without its managed dot, the lateral
// selected and no lateral mode on the PFD, for as long as the trainee
// leaves it; the city pair of the next flight typed on INIT A arms the
// managed lateral again, the dot lit. Before, the end of the flight left
// the lateral managed; earlier still, HDG engaged on the window's 330.
TEST(FlightEnd, TheEndOfTheFlightLeavesTheHeadingWindowDashedAndNoLateralMode) {
  paths::PathFlight f(paths::kGoAround);
  ASSERT_EQ(f.Fly(), "");
  ASSERT_TRUE(f.Landed());
  FlightRig& rig = f.Rig();
  for (int n = 0; n < 2 * 60 * 10 && rig.Steerer().lPhase != PHASE_DONE; ++n) rig.Cycle();
  ASSERT_EQ(rig.Steerer().lPhase, PHASE_DONE);
  for (int k = 0; k < 30 * 10; ++k) {
    rig.Cycle();
    ASSERT_EQ(rig.Steerer().cLatMode, 0) << k << " cycles after the end of the flight, HDG window "
                                         << rig.Fcu().dSelHdg;
  }
  const auto lastHdgWindowMode = [&rig] {
    const std::string log = rig.Host().Errors();
    const size_t at = log.rfind("FcuSetWindowMode(1, ");
    return at == std::string::npos ? '?' : log[at + std::strlen("FcuSetWindowMode(1, ")];
  };
  EXPECT_EQ(lastHdgWindowMode(), '0') << "HDG window " << rig.Fcu().dSelHdg;
  EXPECT_EQ(rig.Steerer().lLatManaged, 0);
  // the next flight's city pair on INIT A (RETURN on the route list)
  ASSERT_TRUE(rig.Keys(0, "<INIT>"));
  for (int k = 0; k < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++k)
    ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS") && rig.Keys(0, "<1R>")) << rig.Lines(0);
  if (rig.Line(0, 13).find("RETURN") != std::string::npos) ASSERT_TRUE(rig.Keys(0, "<6L>")) << rig.Lines(0);
  for (int k = 0; k < 10; ++k) rig.Cycle();
  EXPECT_EQ(rig.Steerer().lLatManaged, 2) << rig.Lines(0);
  EXPECT_EQ(lastHdgWindowMode(), '1');
  EXPECT_EQ(rig.Steerer().cLatMode, 0);
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}
}  // namespace flightend
