// The A320 values by keys on the A320 page rig: INIT A's TROPO bounds, a
// PERF DES FORECAST wind taken without a refusal, the PREDICTIVE GPS
// entries, and the FCU's expedite button on PERF CLB, PERF DES and PROG.
#include <gtest/gtest.h>

#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "pxtest/test_host.h"
#include "records/fcu.h"

namespace {

// A rig on the sample database, the position message cleared, INIT A shown.
struct Rig {
  pxtest::McduPageRig rig;
  bool Start() {
    if (rig.Ready() != 0) return false;
    rig.Idle(1);
    return rig.Keys(0, "<INIT>") && rig.Keys(0, "<CLR>");
  }
  bool Enter(const std::string& text, const std::string& key) { return rig.Type(0, text) && rig.Keys(0, key, 2); }
  // The city pair on INIT A's 1R, its company route inserted from ROUTE
  // SELECTION: back on INIT A.
  bool CityPair() {
    if (!Enter("XAOR/XADS", "<1R>")) return false;
    if (rig.Mcdu(0).lCurPage == mcdu::PAGE_ROUTE_SELECTION && !rig.Keys(0, "<6R>", 2)) return false;
    return rig.Mcdu(0).lCurPage == mcdu::PAGE_INIT_A;
  }
  // CLR until the scratchpad is empty: messages first, then the typed text.
  bool ClearPad() {
    for (int32_t k = 0; k < 40 && !rig.Scratchpad(0).empty(); ++k)
      if (!rig.Keys(0, "<CLR>")) return false;
    return rig.Scratchpad(0).empty();
  }
};

TEST(McduA320Values, TropoTakesUpTo39000FeetAndRefusesOneFootMore) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  FPLN& plan = r.rig.Planner().PrimaryFPLN;
  ASSERT_TRUE(r.Enter("39000", "<6R>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "");
  EXPECT_EQ(r.rig.Cols(0, 13, 20, 24), "39000") << r.rig.Dump(0);
  EXPECT_EQ(plan.lTropo, 39000);
  ASSERT_TRUE(r.Enter("39001", "<6R>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "ENTRY OUT OF RANGE");
  EXPECT_EQ(plan.lTropo, 39000);
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.Enter("100", "<6R>"));
  EXPECT_EQ(plan.lTropo, 100);
  ASSERT_TRUE(r.Enter("99", "<6R>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "ENTRY OUT OF RANGE");
}

// PERF CRZ's 2R leads to DES FORECAST; the wind line typed whole on 1L is
// taken and the scratchpad stays empty.
TEST(McduA320Values, DesForecastWindIsTakenWithAnEmptyScratchpad) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CityPair()) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<PERF>", 2));
  ASSERT_TRUE(r.rig.Keys(0, "<6R>", 2));
  ASSERT_TRUE(r.rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(r.rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_CRUISE) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<2R>", 2));
  ASSERT_EQ(r.rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_DES_FORECAST) << r.rig.Dump(0);
  ASSERT_TRUE(r.ClearPad());  // ALIGN IRS
  ASSERT_TRUE(r.Enter("270/50/20000", "<1L>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "") << r.rig.Dump(0);
  const FPLN& plan = r.rig.Planner().PrimaryFPLN;
  EXPECT_EQ(plan.lDesForecast[0][0], 270);
  EXPECT_EQ(plan.lDesForecast[0][1], 50);
  EXPECT_EQ(plan.lDesForecast[0][2], 20000);
  EXPECT_EQ(r.rig.Cols(0, 3, 1, 3), "270") << r.rig.Dump(0);
  EXPECT_EQ(r.rig.Cols(0, 3, 6, 8), "050") << r.rig.Dump(0);
  // Typed on the empty fourth line, the wind goes to the first empty one.
  ASSERT_TRUE(r.Enter("180/20/5000", "<4L>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "") << r.rig.Dump(0);
  EXPECT_EQ(plan.lDesForecast[1][0], 180);
  EXPECT_EQ(plan.lDesForecast[1][1], 20);
  EXPECT_EQ(plan.lDesForecast[1][2], 5000);
}

// DEST ETA a time of the day (2359 the last), a satellite 0..32 once.
TEST(McduA320Values, PredictiveGpsEntriesAreTakenAndRefusedByTheirRanges) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CityPair()) << r.rig.Dump(0);
  ASSERT_EQ(r.rig.Mcdu(0).MajCurPage(mcdu::PAGE_PREDICTIVE_GPS), 0);
  ASSERT_TRUE(r.ClearPad());  // ALIGN IRS
  const PredGpsValues& g = r.rig.Planner().Fields.Pages.PredGps;
  ASSERT_TRUE(r.Enter("1200", "<1R>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "") << r.rig.Dump(0);
  EXPECT_EQ(g.dDestEta, 720.0);
  EXPECT_EQ(r.rig.Cols(0, 3, 21, 24), "1200") << r.rig.Dump(0);
  ASSERT_TRUE(r.Enter("2401", "<1R>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "ENTRY OUT OF RANGE");
  EXPECT_EQ(g.dDestEta, 720.0);
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.Enter("2359", "<1R>"));
  EXPECT_EQ(g.dDestEta, 1439.0);

  ASSERT_TRUE(r.Enter("12", "<5L>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "") << r.rig.Dump(0);
  EXPECT_EQ(g.lDeselSat[0], 12);
  EXPECT_EQ(r.rig.Cols(0, 11, 1, 2), "12") << r.rig.Dump(0);
  ASSERT_TRUE(r.Enter("12", "<5L>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "NOT ALLOWED");
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.Enter("33", "<5L>"));
  EXPECT_EQ(r.rig.Scratchpad(0), "ENTRY OUT OF RANGE");
  EXPECT_EQ(g.lDeselSat[0], 12);
}

// The A320 FCU's push-button 4 is its expedite button: lit in the climb,
// PERF CLB's ACT MODE reads EXPEDITE and its 5L line the time and distance
// to the PRED TO level along the expedite path, PROG's speed mode EXPED;
// in the descent PERF DES does the same.
TEST(McduA320Values, ExpediteButtonShowsOnPerfAndProg) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CityPair()) << r.rig.Dump(0);
  ASSERT_TRUE(r.Enter("350", "<6L>"));
  pxtest::McduPageRig& rig = r.rig;
  // 12:05 and 48 NM to FL350 expediting (the managed line 12:10, 60 NM).
  rig.FakePredictions([](SPlanner& pl) {
    FPLN& p = pl.PrimaryFPLN;
    p.dClbPred[0] = 730.0;
    p.dClbPred[1] = 60.0;
    p.dClbPred[2] = 725.0;
    p.dClbPred[3] = 48.0;
    p.dDesPred[0] = 790.0;
    p.dDesPred[1] = 90.0;
    p.dDesPred[2] = 781.0;
    p.dDesPred[3] = 71.0;
  });
  SFcu& fcu = pxtest::FakeFcu::Rec();
  fcu.dSelAlt = 35000.0;
  fcu.lPbState[FCU_PB_EXPEDITE] = 1;
  pxtest::McduPageRig::Flight climb;
  climb.lPhase = PHASE_CLIMB;
  climb.dAltitudeFt = 20000.0;
  rig.Fly(climb);
  rig.Idle(2);
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_CLIMB) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 1, 8), "EXPEDITE") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 2, 9), "EXPEDITE") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 11, 14), "1205") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 20, 24), "   48") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<PROG>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PROGRESS) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 1, 2, 6), "EXPED") << rig.Dump(0);

  // The button off: ACT MODE and PROG go back to the speed mode, the line
  // goes.
  fcu.lPbState[FCU_PB_EXPEDITE] = 0;
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 2));
  EXPECT_NE(rig.Cols(0, 3, 1, 8), "EXPEDITE") << rig.Dump(0);
  EXPECT_EQ(rig.Text(0, 11).find("EXPEDITE"), std::string::npos) << rig.Dump(0);

  // In the descent to FL100.
  fcu.dSelAlt = 10000.0;
  fcu.lPbState[FCU_PB_EXPEDITE] = 1;
  pxtest::McduPageRig::Flight descent;
  descent.lPhase = PHASE_DESCENT;
  descent.dAltitudeFt = 30000.0;
  rig.Fly(descent);
  rig.Idle(2);
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_PERF_DESCENT), 0);
  EXPECT_EQ(rig.Cols(0, 3, 1, 8), "EXPEDITE") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 2, 9), "EXPEDITE") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 11, 14), "1301") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 20, 24), "   71") << rig.Dump(0);
}

// Whether a side's page lines 1 to 13 hold the text.
bool ScreenHas(pxtest::McduPageRig& rig, const std::string& text) {
  for (int32_t n = 1; n <= 13; ++n)
    if (rig.Text(0, n).find(text) != std::string::npos) return true;
  return false;
}

// NAVAID XOR of the sample (VOR/DME 113.10 at 4501.0N/00500.0E, variation
// 1.5 E, elevation 420 ft), the same tuned on RAD NAV, the ILS IDSA's
// runway XADS36 and RUNWAY XAOR09L (9000 ft, bearing 090, ILS
// IOAL; 9000 ft are 2743 m) shown in their values.
TEST(McduA320Values, NavaidRadNavAndRunwayShowTheSampleValues) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  pxtest::McduPageRig& rig = r.rig;
  rig.StandInRadioNav();
  ASSERT_TRUE(rig.Keys(0, "<DATA><2L>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_NAVAID) << rig.Dump(0);
  ASSERT_TRUE(r.Enter("XOR", "<1L>"));
  EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "113.10")) << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "4501.0N/00500.0E")) << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "420")) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 22, 24), " 1E") << rig.Dump(0);  // the variation, whole degrees
  EXPECT_FALSE(ScreenHas(rig, "{18}")) << rig.Dump(0);
  EXPECT_FALSE(ScreenHas(rig, "$")) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<DATA><2L>", 2));
  ASSERT_TRUE(r.Enter("IDSA", "<1L>"));
  EXPECT_EQ(rig.Cols(0, 3, 18, 23), "XADS36") << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "108.50")) << rig.Dump(0);

  // RAD NAV tunes it by its ident and shows its frequency.
  ASSERT_TRUE(rig.Keys(0, "<RAD NAV>", 2));
  ASSERT_TRUE(r.Enter("XOR", "<1L>"));
  EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "XOR/113.10")) << rig.Dump(0);

  ASSERT_TRUE(rig.Keys(0, "<DATA><3L>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_RUNWAY) << rig.Dump(0);
  ASSERT_TRUE(r.Enter("XAOR09L", "<1L>"));
  EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "XAOR09L")) << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "2743M")) << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "4500.0N/00459.5E")) << rig.Dump(0);
  EXPECT_TRUE(ScreenHas(rig, "IOAL")) << rig.Dump(0);
  EXPECT_FALSE(ScreenHas(rig, "{18}")) << rig.Dump(0);
}

// NEW WAYPOINT from WAYPOINT's unknown ident: a LAT/LONG point stored; a
// place/bearing/distance point 20 NM east of XOR (4501.0N/00500.0E): on a
// sphere where a minute of arc is a nautical mile the point lies 20 /
// cos(45.017 deg) = 28.29 minutes east and 20^2 tan(45.017 deg) / (2 x
// 3437.7) = 0.06 minutes south, 4500.9N/00528.3E; 20.5 NM is a distance too.
TEST(McduA320Values, PilotWaypointsByKeysAreStoredWhereTheirDefinitionsPutThem) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  pxtest::McduPageRig& rig = r.rig;
  // Each definition on its key of NEW WAYPOINT (reached from WAYPOINT by
  // an ident the database does not hold), the page it completes, where the
  // point lies; stored by 6R.
  struct Case {
    const char *ident, *entry, *key;
    int32_t lNewPage, lShownPage;
    const char* position;
  };
  const Case cases[] = {
      {"XQ001", "4530.0N/00600.0E", "<2L>", mcdu::PAGE_NEW_WAYPOINT_LL, mcdu::PAGE_WAYPOINT_LL, "4530.0N/00600.0E"},
      {"XQ002", "XOR/90/20", "<3L>", mcdu::PAGE_NEW_WAYPOINT_PBD, mcdu::PAGE_WAYPOINT_PBD, "4500.9N/00528.3E"},
      {"XQ003", "XOR/90/20.5", "<3L>", mcdu::PAGE_NEW_WAYPOINT_PBD, mcdu::PAGE_WAYPOINT_PBD, "4500.9N/00529.0E"},
  };
  int32_t stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(rig.Keys(0, "<DATA><1L>", 2) && r.Enter(c.ident, "<1L>"));
    ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_NEW_WAYPOINT) << rig.Dump(0);
    ASSERT_TRUE(r.Enter(c.entry, c.key));
    EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
    ASSERT_EQ(rig.Mcdu(0).lCurPage, c.lNewPage) << rig.Dump(0);
    EXPECT_TRUE(ScreenHas(rig, c.position)) << rig.Dump(0);
    ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
    EXPECT_EQ(rig.Database().lNbStoredWpts, ++stored) << rig.Dump(0);
  }
  // Shown again from WAYPOINT: each at its position.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ident);
    ASSERT_TRUE(rig.Keys(0, "<DATA><1L>", 2) && r.Enter(c.ident, "<1L>"));
    EXPECT_EQ(rig.Mcdu(0).lCurPage, c.lShownPage) << rig.Dump(0);
    EXPECT_TRUE(ScreenHas(rig, c.position)) << rig.Dump(0);
  }
}

}  // namespace
namespace {

// Before take-off with predictions at FL350: PERF CRZ's managed line the
// cruise Mach alone, PERF DES's the economy descent Mach and speed, no
// empty value after a "/".
TEST(McduA320Values, PerfCruiseAndDescentShowTheirManagedValues) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CityPair()) << r.rig.Dump(0);
  ASSERT_TRUE(r.Enter("350", "<6L>"));
  pxtest::McduPageRig& rig = r.rig;
  rig.FakePredictions([](SPlanner& pl) {
    double* shown = pl.Fields.Pages.Plan[0].dPerfShown;
    shown[0] = 0.78;   // descent Mach
    shown[1] = 300.0;  // descent speed
    shown[5] = 0.79;   // cruise Mach
    pl.PrimaryFPLN.dCrzManSpd = 290.0;
  });
  rig.Idle(2);
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 2));
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_CRUISE) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 7, 2, 4), ".79") << rig.Dump(0);
  EXPECT_EQ(rig.Text(0, 7).find('/'), std::string::npos) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_DESCENT) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 7, 2, 8), ".78/300") << rig.Dump(0);
  EXPECT_EQ(rig.Text(0, 9).find(". 0"), std::string::npos) << rig.Dump(0);
}

// XAOR/XADS without the company route (RETURN from ROUTE SELECTION): the
// origin's leg runs 120 NM up the meridian to XADS (2820 - 2700 minutes of
// latitude); the destination, last of the plan, has no leg to its END OF
// F-PLN mark.
TEST(McduA320Values, WithoutACompanyRouteTheLegsAreTheCityPairs) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(r.Enter("XAOR/XADS", "<1R>"));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A) << rig.Dump(0);
  const FPLN& p = rig.Planner().PrimaryFPLN;
  ASSERT_GE(p.lNbL, 4);
  ASSERT_STREQ(p.L[0]->szIdent, "XAOR");
  EXPECT_NEAR(p.L[0]->dLegDist, 120.0, 0.05);
  ASSERT_STREQ(p.L[2]->szIdent, "XADS");
  EXPECT_EQ(p.L[2]->dLegDist, 0.0);
  for (int32_t i = 0; i < p.lNbL; ++i) EXPECT_LT(p.L[i]->dLegDist, 1000.0) << i << " " << p.L[i]->szIdent;
}

}  // namespace

namespace {

// RAD NAV with the RADIONAV stand-in library: an ILS the pilot tunes on 3L
// stays tuned, whatever the plan holds: with no plan, with XAODS01 (its
// destination XADS without a runway, IRS aligned), by ident or by frequency, the
// destination's ILS IDSA 120 NM away and out of range as much as IOAL at
// the gate. CLR untunes it.
TEST(McduA320Values, AnIlsTunedByHandStaysTuned) {
  pxtest::McduPageRig::Options o;
  o.bRadioNavLibrary = true;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  struct Case {
    const char* entry;
    const char* shown;
  };
  const Case cases[] = {{"IDSA", "IDSA/108.50"}, {"108.5", "IDSA/108.50"}, {"IOAL", "IOAL/109.10"}};
  for (bool route : {false, true}) {
    if (route) {
      ASSERT_TRUE(rig.Keys(0, "<INIT>"));
      ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
      ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
      ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
      ASSERT_STREQ(rig.Planner().PrimaryFPLN.szCoRte, "XAODS01") << rig.Dump(0);
      ASSERT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
      for (int32_t k = 0; k < 5 && !rig.Scratchpad(0).empty(); ++k) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.entry) + (route ? " with XAODS01" : " without a plan"));
      ASSERT_TRUE(rig.Keys(0, "<RAD NAV>", 2));
      ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_RADIO_NAV) << rig.Dump(0);
      ASSERT_TRUE(rig.Type(0, c.entry));
      ASSERT_TRUE(rig.Keys(0, "<3L>", 4));
      EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
      EXPECT_NE(rig.Text(0, 7).find(c.shown), std::string::npos) << rig.Dump(0);
      // Still there after the page is shown again.
      ASSERT_TRUE(rig.Keys(0, "<PROG><RAD NAV>", 4));
      EXPECT_NE(rig.Text(0, 7).find(c.shown), std::string::npos) << rig.Dump(0);
      ASSERT_TRUE(rig.Keys(0, "<CLR><3L>", 4));
      EXPECT_EQ(rig.Text(0, 7).find(c.shown), std::string::npos) << rig.Dump(0);
    }
  }
}

}  // namespace

namespace {

// With RADIONAV's library: an ILS course entered while no ILS is received
// (far from the destination, nothing tuned) stays the course RAD NAV shows;
// the receiver, untuning the ILS each cycle, turned it to 0. CLR drops it.
TEST(McduA320Values, AnIlsCourseEnteredStaysWhileNoIlsIsReceived) {
  pxtest::McduPageRig::Options o;
  o.bRadioNavLibrary = true;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR><RAD NAV>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_RADIO_NAV) << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "360"));
  ASSERT_TRUE(rig.Keys(0, "<4L>", 2));
  rig.Idle(20);
  EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
  EXPECT_NE(rig.Text(0, 9).find("360"), std::string::npos) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<CLR><4L>", 2));
  rig.Idle(5);
  EXPECT_EQ(rig.Text(0, 9).find("360"), std::string::npos) << rig.Dump(0);
}

// VOR1 tuned on 115.90, a frequency no navaid of the sample uses: the bare
// frequency is tuned and every VOR row the database reads on the way decodes
// (no "Unknown class of navaid" line on the error output).
TEST(McduA320Values, TuningAFrequencyReadsOnlyDecodableNavaids) {
  pxtest::McduPageRig::Options o;
  o.bRadioNavLibrary = true;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR><RAD NAV>", 2));
  ASSERT_TRUE(rig.Type(0, "115.9"));
  ASSERT_TRUE(rig.Keys(0, "<1L>", 4));
  EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
  EXPECT_NE(rig.Text(0, 3).find("115.90"), std::string::npos) << rig.Dump(0);
  EXPECT_EQ(rig.Host().Errors().find("Unknown class"), std::string::npos) << rig.Host().Errors();
}

}  // namespace
