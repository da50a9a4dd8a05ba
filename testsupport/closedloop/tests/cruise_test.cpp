// Cruise at FL120 past XWA01, nothing changing: the primary plan's
// predictions tell one story cycle after cycle. The top of descent and the
// descent speed limit, the deceleration point and the destination keep their
// order and their times within a few seconds for a minute of steady flight;
// the speed limit lies on the descent path after the top of descent; and
// the point ahead is timed by its own distance from the aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
#include "planner/plan_dump.h"
#include "records/compute.h"
#include "records/planner_traits.h"

namespace {

using closedloop::FlightRig;
namespace pt = planner_traits;

constexpr double kSteadyS = 60.0;
constexpr double kDriftMin = 5.0 / 60.0;  // "a few seconds"

struct Point {
  std::string ident;
  double time, lat, lng;
};

// The primary plan's pseudo waypoints up to the destination, and the
// destination last.
std::vector<Point> Ahead(const FPLN& p) {
  std::vector<Point> v;
  for (int32_t i = 1; i < p.lNbL; ++i) {
    const EleFpln& e = *p.L[i];
    if (e.lType == pt::kPseudo)
      v.push_back({std::string(e.szIdent, strnlen(e.szIdent, sizeof e.szIdent)), e.dPredTime, e.dLat, e.dLong});
    if (e.lType == pt::kDest) {
      v.push_back({"DEST", e.dPredTime, e.dLat, e.dLong});
      break;
    }
  }
  return v;
}

std::string Idents(const std::vector<Point>& v) {
  std::string s;
  for (const Point& q : v) s += (s.empty() ? "" : " ") + q.ident;
  return s;
}

TEST(Cruise, AtFl120ThePredictionsHoldStillAndTheSpeedLimitFollowsTheTopOfDescent) {
  FlightRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  closedloop::Pilot pilot;
  ASSERT_EQ(pilot.Preflight(rig), "");
  pilot.LineUp(rig);
  const auto pastXwa01 = [&rig] {
    const FPLN& p = rig.Planner().PrimaryFPLN;
    return p.lNbL > 0 && std::strncmp(p.L[0]->szIdent, "XWA01", 5) == 0 && rig.Steerer().cVertMode == 10;
  };
  for (int n = 0; n < 30 * 60 * 10 && !pastXwa01(); ++n) pilot.Step(rig);
  ASSERT_TRUE(pastXwa01()) << "not level at FL120 past XWA01";
  ASSERT_EQ(rig.Steerer().lPhase, PHASE_CRUISE);

  const SCompute& c = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  const std::vector<Point> first = Ahead(rig.Planner().PrimaryFPLN);
  // in cruise: the top of descent, the descent limit after it, the
  // deceleration point, the destination
  ASSERT_EQ(Idents(first), "(T/D) (LIM) (DECEL) DEST") << pxtest::DumpPlan(rig.Planner().PrimaryFPLN);
  double worstDriftMin = 0, worstAheadMin = 0;
  std::string worstWhere;
  for (int k = 0; k < kSteadyS * 10; ++k) {
    pilot.Step(rig);
    const FPLN& p = rig.Planner().PrimaryFPLN;
    const std::vector<Point> now = Ahead(p);
    ASSERT_EQ(Idents(now), Idents(first)) << "after " << k / 10.0 << " s\n" << pxtest::DumpPlan(p);
    for (size_t j = 0; j < now.size(); ++j) {
      const double drift = std::fabs(now[j].time - first[j].time);
      if (drift > worstDriftMin) {
        worstDriftMin = drift;
        std::ostringstream o;
        o << now[j].ident << " at " << now[j].time << " min, first " << first[j].time << " min, after "
          << k / 10.0 << " s";
        worstWhere = o.str();
      }
    }
    // the first point ahead at its distance from the aircraft at the
    // ground speed flown
    const SModelAv& av = rig.ModelAv();
    const double nm = c.CalcDistance(av.dLatitude, av.dLongitude, now[0].lat, now[0].lng);
    const double expect = rig.Host().Record().lSecOfDay / 60.0 + nm / av.dGroundSpeed * 60.0;
    worstAheadMin = std::max(worstAheadMin, std::fabs(now[0].time - expect));
  }
  EXPECT_LE(worstDriftMin, kDriftMin) << worstWhere;
  EXPECT_LE(worstAheadMin, kDriftMin) << "(T/D) timed from another point's distance";
  // the limit where the descent path from the top of descent crosses
  // 11200 ft (the limit's 10000 ft and 1200 ft more), not before it
  const FPLN& p = rig.Planner().PrimaryFPLN;
  int32_t td = -1, lim = -1;
  for (int32_t i = 0; i < p.lNbL; ++i) {
    if (std::strncmp(p.L[i]->szIdent, "(T/D)", 6) == 0) td = i;
    if (std::strncmp(p.L[i]->szIdent, "(LIM)", 6) == 0) lim = i;
  }
  ASSERT_GT(td, 0);
  ASSERT_GT(lim, td);
  EXPECT_EQ(p.L[lim]->dPredAlt, p.lDesSpdLimAlt);
  EXPECT_EQ(p.L[lim]->dSpdCstr, p.dDesSpdLim);
}

}  // namespace
