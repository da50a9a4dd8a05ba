// From the flight saved over XWA01 in the cruise at FL120 (flown once, each
// test restoring it into fresh modules): REPORT's top of descent beside
// PERF CRZ's on the other MCDU as the aircraft flies toward it and past it,
// and a RADIAL IN to XWA03 typed on DIR TO, saved and restored into fresh
// modules, flown on as before the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "closedloop/flight_rig.h"
#include "records/steerer_traits.h"
#include "saved_at_xwa02.h"

namespace cruise_saved {

using closedloop::FlightRig;

constexpr int32_t kMcdu1 = 0, kMcdu2 = 1, kPadLine = 14, kMaxMessages = 5;

// Take-off to the passage over XWA01, level at FL120 in the cruise with the
// top of descent ahead, saved there into `s`.
void FlyToXwa01AndSave(closedloop::SavedAtXwa02& s) {
  const auto there = [](FlightRig& rig) {
    return closedloop::From(rig, "XWA01") && rig.Steerer().lPhase == PHASE_CRUISE &&
           rig.Steerer().cVertMode == steerer_traits::kVertCrzAlt;
  };
  closedloop::FlyAndSave(s, there, there, "not level in the cruise past XWA01");
}

class CruiseSaved : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    saved_ = new closedloop::SavedAtXwa02;
    FlyToXwa01AndSave(*saved_);
  }
  static void TearDownTestSuite() {
    delete saved_;
    saved_ = nullptr;
  }
  static inline closedloop::SavedAtXwa02* saved_ = nullptr;

  // The messages the flight left on a scratchpad read and cleared.
  static ::testing::AssertionResult ClearPad(FlightRig& rig, int32_t side) {
    for (int k = 0; k < kMaxMessages && rig.Line(side, kPadLine).find_first_not_of(' ') != std::string::npos; ++k)
      if (!rig.Keys(side, "<CLR>")) return ::testing::AssertionFailure() << "CLR";
    if (rig.Line(side, kPadLine).find_first_not_of(' ') != std::string::npos)
      return ::testing::AssertionFailure() << rig.Lines(side);
    return ::testing::AssertionSuccess();
  }
};

// A number read from columns from..to (1-based) of a screen line; NaN when
// they hold none.
double NumberAt(const std::string& line, size_t from, size_t to) {
  if (line.size() < to) return std::nan("");
  const std::string s = line.substr(from - 1, to - from + 1);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? std::nan("") : v;
}

// REPORT on MCDU 1 (PROG, 2L), PERF CRZ on MCDU 2, flying from XWA01 toward
// the top of descent with no descent begun: REPORT's "T/D" line reads the
// time PERF CRZ reads and the distance the aircraft has still to fly to the
// plan's "(T/D)" point, counting down; once past it, still in the cruise,
// PERF CRZ's line goes and REPORT shows no top of descent either.
TEST_F(CruiseSaved, ReportsTopOfDescentCountsDownWithPerfCruiseAndGoesOncePassed) {
  std::unique_ptr<FlightRig> rig;
  closedloop::Pilot pilot;
  // the saved flight restored, the pilot leaving the FCU alone (no descent)
  ASSERT_EQ(closedloop::RestoreSavedAtXwa02(saved_, rig, pilot), "");
  ASSERT_TRUE(ClearPad(*rig, kMcdu1));
  ASSERT_TRUE(ClearPad(*rig, kMcdu2));
  ASSERT_TRUE(rig->Keys(kMcdu1, "<PROG><2L>"));
  ASSERT_NE(rig->Line(kMcdu1, 1).find("REPORT"), std::string::npos) << rig->Lines(kMcdu1);
  ASSERT_TRUE(rig->Keys(kMcdu2, "<PERF>"));
  ASSERT_NE(rig->Line(kMcdu2, 1).find("CRZ"), std::string::npos) << rig->Lines(kMcdu2);
  int samples = 0, after = 0;
  double first = -1, last = -1;
  for (int n = 1; n <= 10 * 60 * 10 && after < 3; ++n) {
    pilot.Step(*rig);
    if (n % 100 != 0) continue;
    SCOPED_TRACE(n / 10);
    ASSERT_EQ(rig->Steerer().lPhase, PHASE_CRUISE);
    const std::string report = rig->Lines(kMcdu1), perf = rig->Lines(kMcdu2);
    const std::string event = rig->Line(kMcdu1, 10), at = rig->Line(kMcdu1, 11);
    const std::string perfTime = rig->Line(kMcdu2, 7);
    if (rig->Line(kMcdu2, 5).find("(T/D)") != std::string::npos) {
      ASSERT_EQ(after, 0) << "(T/D) again\n" << perf;
      // the point itself, ahead of the aircraft on the plan
      const FPLN& p = rig->Planner().PrimaryFPLN;
      ASSERT_GE(p.lNbL, 2);
      ASSERT_STREQ(p.L[1]->szIdent, "(T/D)");
      const SModelAv& av = rig->ModelAv();
      const closedloop::OffsetNm o = closedloop::NmFrom(p.L[1]->dLat, p.L[1]->dLong, av.dLatitude, av.dLongitude);
      const double toGo = std::hypot(o.north, o.east);
      ASSERT_EQ(event.substr(1, 3), "T/D") << report;
      ASSERT_EQ(at.substr(0, 8), "AT FL120") << report;
      const double dist = NumberAt(at, 15, 18);
      // whole NM, the fraction counted as a mile more, as PERF shows it
      EXPECT_GE(dist, toGo - 0.5) << report;
      EXPECT_LE(dist, toGo + 1.5) << report;
      // the same figures as PERF CRZ, each page as last refreshed
      EXPECT_LE(std::fabs(dist - NumberAt(perfTime, 21, 24)), 1.0) << report << "\n" << perf;
      EXPECT_EQ(at.substr(9, 4), perfTime.substr(10, 4)) << report << "\n" << perf;
      if (first < 0) first = dist;
      last = dist;
      ++samples;
    } else {
      ++after;
      EXPECT_EQ(event.find_first_not_of(' '), std::string::npos) << report;
      EXPECT_EQ(at.find_first_not_of(' '), std::string::npos) << report;
    }
  }
  // from about 31 NM out down to the point, then past it
  EXPECT_GE(samples, 25);
  EXPECT_GE(first, 30.0);
  EXPECT_LE(last, 2.0);
  EXPECT_EQ(after, 3);
}

// DIR, XWA03 on 1L, 090 on RADIAL IN (1R), 1R again: the aircraft flies the
// radial inbound. Saved 30 s later and restored into fresh modules, the
// radial STEERER flies and its cross track are those of the saved flight,
// and the two flights go on together till the radial is met and flown.
TEST_F(CruiseSaved, ARadialInFlownGoesOnAfterARestore) {
  std::unique_ptr<FlightRig> rig;
  closedloop::Pilot pilot;
  // the saved flight restored, the pilot leaving the FCU alone (no descent)
  ASSERT_EQ(closedloop::RestoreSavedAtXwa02(saved_, rig, pilot), "");
  ASSERT_TRUE(ClearPad(*rig, kMcdu1));
  ASSERT_TRUE(rig->Keys(kMcdu1, "<DIR>") && rig->Type(kMcdu1, "XWA03") && rig->Keys(kMcdu1, "<1L>"))
      << rig->Lines(kMcdu1);
  ASSERT_TRUE(rig->Type(kMcdu1, "090") && rig->Keys(kMcdu1, "<1R>")) << rig->Lines(kMcdu1);
  // taken: no message (the page's slew arrows stand at the line's end)
  ASSERT_EQ(rig->Line(kMcdu1, kPadLine).substr(0, 20).find_first_not_of(' '), std::string::npos)
      << rig->Lines(kMcdu1);
  ASSERT_TRUE(rig->Keys(kMcdu1, "<1R>")) << rig->Lines(kMcdu1);
  const FPLN& p = rig->Planner().PrimaryFPLN;
  ASSERT_GE(p.lNbL, 2);
  ASSERT_STREQ(p.L[0]->szIdent, "IN-BND") << rig->Lines(kMcdu1);
  ASSERT_STREQ(p.L[1]->szIdent, "XWA03") << rig->Lines(kMcdu1);
  for (int n = 0; n < 30 * 10; ++n) pilot.Step(*rig);

  // the radial as flown: from XWA03 (N46 40 E005 00) out on 090, magnetic
  const DirToRadialRec flown = rig->Planner().Fields.Pages.DirToRadial[0];
  EXPECT_STREQ(flown.szIdent, "XWA03");
  EXPECT_DOUBLE_EQ(flown.dLat1, 2800.0);
  EXPECT_DOUBLE_EQ(flown.dLong1, 300.0);
  EXPECT_EQ(flown.Course.dDeg, 90.0);
  EXPECT_EQ(flown.Course.lMagnetic, 1);
  const double xtk = rig->Steerer().dXtk;
  pxtest::TempDir dir;
  ASSERT_EQ(rig->Host().Save(dir.Path(), "MEMO"), 0) << rig->Host().Events();
  const px::ManualClock clock = *rig->Host().ScriptedClock();

  FlightRig back(&clock);
  ASSERT_EQ(back.Ready(), 0) << back.Host().Events();
  ASSERT_EQ(back.Restore(dir.Path(), "MEMO"), 0) << back.Host().Events();
  closedloop::Pilot backPilot = pilot;
  const DirToRadialRec& r = back.Planner().Fields.Pages.DirToRadial[0];
  EXPECT_STREQ(r.szIdent, flown.szIdent);
  EXPECT_EQ(r.dLat1, flown.dLat1);
  EXPECT_EQ(r.dLong1, flown.dLong1);
  EXPECT_EQ(r.dLat2, flown.dLat2);
  EXPECT_EQ(r.dLong2, flown.dLong2);
  EXPECT_EQ(r.Course.dDeg, flown.Course.dDeg);
  EXPECT_EQ(r.Course.lMagnetic, flown.Course.lMagnetic);
  EXPECT_EQ(back.Planner().Fields.Pages.DirToCurrent[0].RadialIn.dDeg, 90.0);
  // flown on side by side, the radial met far out and then flown: the
  // same cross track, the same place
  double nearest = std::fabs(xtk);
  for (int n = 1; n <= 20 * 60 * 10 && nearest > 0.5; ++n) {
    pilot.Step(*rig);
    backPilot.Step(back);
    nearest = std::min(nearest, std::fabs(rig->Steerer().dXtk));
    if (n != 1 && n % 100 != 0) continue;
    SCOPED_TRACE(n / 10);
    ASSERT_NEAR(back.Steerer().dXtk, rig->Steerer().dXtk, 0.01) << "saved at " << xtk;
    ASSERT_NEAR(back.ModelAv().dLatitude, rig->ModelAv().dLatitude, 0.01);
    ASSERT_NEAR(back.ModelAv().dLongitude, rig->ModelAv().dLongitude, 0.015);
  }
  EXPECT_LE(nearest, 0.5) << "the radial never met";
  EXPECT_EQ(rig->Steerer().lGuidMode, back.Steerer().lGuidMode);
}

}  // namespace cruise_saved
