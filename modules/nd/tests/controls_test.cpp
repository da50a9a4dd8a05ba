// The compass and range labels, the FCU's EFIS controls and the map items
// loaded from DATABASE's box lists, on the ND rig.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "ndrig/rig.h"
#include "planner/plan_build.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;
using ::testing::HasSubstr;

namespace {

// DATABASE's box lists: what the fake hands out and the last box asked for.
struct BoxLists {
  // Tests fill these lists after SetUp; the hooks read them when called, so a list changed between
  // two events counts at the next one.
  std::vector<BddMapPoint> apts, wpts;
  std::vector<BddNdbEntry> ndbs;
  std::vector<BddNavaidEntry> vors;
  // The four arguments of the last count call in the order passed. The first two bound the
  // latitude and the last two the longitude, both in minutes of arc.
  double box[4] = {0, 0, 0, 0};
  int32_t counts = 0;
};
// At namespace scope because the hooks are lambdas without captures and have no other way to reach
// the test's data.
BoxLists g_box;

// The zeroed struct and strncpy's padding leave the rest of each string zero. An ident as long as
// its array would end up without a terminator, so keep them short.
RadNavTuned Tuned(const char* id, const char* icao, int32_t valid, double freq) {
  RadNavTuned t{};
  std::strncpy(t.szIdent, id, sizeof t.szIdent);
  std::strncpy(t.szIcao, icao, sizeof t.szIcao);
  t.lValid = valid;
  t.dFreq = freq;
  return t;
}

// Shared by all four count hooks, so the box kept is that of whichever list was counted last.
int32_t Note(double a, double b, double c, double d, size_t n) {
  g_box.box[0] = a, g_box.box[1] = b, g_box.box[2] = c, g_box.box[3] = d;
  ++g_box.counts;
  return static_cast<int32_t>(n);
}
// Copies the whole list with no limit, so the caller's buffer must already hold as many entries as
// the count hook returned. T has to be a plain struct that memcpy can copy.
template <typename T>
int32_t Copy(const std::vector<T>& v, T* out) {
  std::memcpy(static_cast<void*>(out), v.data(), v.size() * sizeof(T));
  return static_cast<int32_t>(v.size());
}

class NdControls : public ndtest::NdRigTest {
 protected:
  void SetUp() override {
    NdRigTest::SetUp();
    // A failed ASSERT in the base SetUp leaves just that function. Without this check the code
    // below would go on to use a rig that was not set up.
    if (HasFatalFailure()) return;
    // The global outlives each test, so lists and box from the previous one must be cleared here.
    g_box = BoxLists{};
    SDatabase& db = *rig_.Nd().links.pDatabase;
    db.CountAptInBox = [](double a, double b, double c, double d) { return Note(a, b, c, d, g_box.apts.size()); };
    db.GetAptInBox = [](BddMapPoint* p) { return Copy(g_box.apts, p); };
    db.CountWptInBox = [](double a, double b, double c, double d) { return Note(a, b, c, d, g_box.wpts.size()); };
    db.GetWptInBox = [](BddMapPoint* p) { return Copy(g_box.wpts, p); };
    db.CountNdbInBox = [](double a, double b, double c, double d) { return Note(a, b, c, d, g_box.ndbs.size()); };
    db.GetNdbInBox = [](BddNdbEntry* p) { return Copy(g_box.ndbs, p); };
    db.CountVorIlsInBox = [](double a, double b, double c, double d) { return Note(a, b, c, d, g_box.vors.size()); };
    db.GetVorIlsInBox = [](BddNavaidEntry* p) { return Copy(g_box.vors, p); };
  }
};

// In ARC the outer label is three quarters of the range and the inner one half: 320 gives 240 and
// 160. In ROSE and PLAN they are a half and a quarter: 40 gives 20 and 10. Shorter texts are
// padded to three characters.
TEST_F(NdControls, RangeLabelsByKindAndRange) {
  struct Case {
    int32_t mode, range;
    const char *outer, *inner;
    int32_t kind;
  } cases[] = {
      {3, 320, "240", "160", NDK_ARC}, {2, 10, "5  ", "2.5", NDK_ROSE}, {3, 10, "7.5", "5  ", NDK_ARC},
      {4, 40, "20 ", "10 ", NDK_PLAN}, {3, 20, "15 ", "10 ", NDK_ARC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outer);
    rig_.Fcu().ModeND[0] = c.mode;
    rig_.Fcu().RangeND[0] = c.range;
    // Event 20 applies the controls together, while 15 is the map option alone, 17 the range and
    // 18 the mode.
    Event(20);
    const SNdDisplay& d = Build();
    EXPECT_STREQ(d.txtRangeOuter.szText, c.outer);
    EXPECT_STREQ(d.txtRangeInner.szText, c.inner);
    EXPECT_EQ(d.lMapKind, c.kind);
  }
}

TEST_F(NdControls, OneSideLabelsFollowOnlySideZero) {
  rig_.Hr().lPilotSide = 0;
  rig_.Fcu().ModeND[0] = 3;
  rig_.Fcu().RangeND[0] = 320;
  Event(20);
  EXPECT_STREQ(Build().txtRangeOuter.szText, "240");
  // a label overwritten elsewhere stays until side 0's range or kind changes
  nd::SetText(rig_.Disp().txtRangeOuter, "X");
  EXPECT_STREQ(Build().txtRangeOuter.szText, "X");
  // Changes side 1's range directly, so that a build for side 1 would have a reason to rewrite the
  // label if it were allowed to.
  Side(1).dRange = 10.0;
  EXPECT_STREQ(Build(1).txtRangeOuter.szText, "X");
  rig_.Fcu().RangeND[0] = 160;
  // Three quarters of 160 is the 120 expected next, which shows that the "X" is replaced once side
  // 0's own range changes.
  Event(17);
  EXPECT_STREQ(Build().txtRangeOuter.szText, "120");
}

TEST_F(NdControls, SelectedHeadingBug) {
  SFcu& f = rig_.Fcu();
  SSteerer& g = rig_.Steerer();
  rig_.ModelAv().dHeading = 80.0;
  f.dSelHdg = 90.0;
  f.dSelTrk = 200.0;
  const SNdDisplay& d = Build();
  // The offset is four units per degree of difference from the heading: 90 - 80 = 10 degrees gives
  // 40.
  EXPECT_FLOAT_EQ(d.fSelHdgOffset, 40.0f);
  EXPECT_STREQ(d.txtSelHdg.szText, "090");
  EXPECT_FLOAT_EQ(d.fCompassHdg, 80.0f);
  EXPECT_FLOAT_EQ(d.fCompassPhase, 20.0f);
  f.lHdgTrkSel = 1;  // track: 200 - 80 = 120
  EXPECT_FLOAT_EQ(Build().fSelHdgOffset, 480.0f);
  f.dSelTrk = 300.0;  // 220 wraps to -140
  EXPECT_FLOAT_EQ(Build().fSelHdgOffset, -560.0f);
  // managed lateral guidance: the target, no text
  g.lLatManaged = 2;
  g.dLatTarget = 70.0;
  // 70 - 80 = -10 degrees, times four. Neither the selected heading nor the selected track plays a
  // part while guidance is managed.
  EXPECT_FLOAT_EQ(Build().fSelHdgOffset, -40.0f);
  EXPECT_STREQ(rig_.Disp().txtSelHdg.szText, "");
  f.cFcuState[0] = 1;  // the FCU's heading window alone: the selected value again
  // The text is 300 and not 090 because lHdgTrkSel still picks the track, last set to 300.
  EXPECT_STREQ(Build().txtSelHdg.szText, "300");
}

TEST_F(NdControls, RangeControl) {
  SFcu& f = rig_.Fcu();
  // 30 is not one of the ranges accepted: the handler reports it, writes 10 back to the FCU and
  // uses 10, without showing a range change.
  f.RangeND[0] = 30;
  Side().lDispState = NDD_NORMAL;
  Event(17);
  EXPECT_THAT(Debug(), HasSubstr("Traite_RangeND with pSFcu->RangeND[ 0 ] = 30"));
  EXPECT_EQ(f.RangeND[0], 10);
  EXPECT_DOUBLE_EQ(Side().dRange, 10.0);
  EXPECT_EQ(Side().lDispState, NDD_NORMAL);
  EXPECT_DOUBLE_EQ(Side().dCentreLat, nd::kNoCentre);
  // a valid range in ARC: the range-change indication
  f.ModeND[0] = 3;
  f.RangeND[0] = 80;
  Event(17);
  EXPECT_DOUBLE_EQ(Side().dRange, 80.0);
  EXPECT_EQ(Side().lDispState, NDD_RANGE_CHANGE);
  EXPECT_DOUBLE_EQ(Side().dDispTimer, 1.5);
  // ROSE VOR: the timer only
  f.ModeND[0] = 1;
  f.RangeND[0] = 160;
  Side().lDispState = NDD_NORMAL;
  // The timer still holds 1.5 from the ARC step, so the 0.0 expected below proves that this event
  // cleared it.
  Event(17);
  EXPECT_EQ(Side().lDispState, NDD_NORMAL);
  EXPECT_DOUBLE_EQ(Side().dDispTimer, 0.0);
  // the second side's event leaves side 0
  f.RangeND[1] = 20;
  // Side 1's events lie nine above side 0's: 26 for the range against 17, 27 for the mode against
  // 18.
  Event(26);
  EXPECT_DOUBLE_EQ(Side(1).dRange, 20.0);
  EXPECT_DOUBLE_EQ(Side().dRange, 160.0);
}

// Staying within ROSE does not settle whether the indication appears: 0 to 1 shows nothing, 1 to 2
// does. Setting the same mode again shows nothing either.
TEST_F(NdControls, ModeChangeIndication) {
  struct Case {
    int32_t from, to;
    bool shown;
    int32_t kind, sub;
  } cases[] = {
      {0, 1, false, NDK_ROSE, NDR_VOR}, {1, 2, true, NDK_ROSE, NDR_NAV}, {3, 4, true, NDK_PLAN, NDR_NAV},
      {4, 3, true, NDK_ARC, NDR_NAV},   {2, 3, true, NDK_ARC, NDR_NAV},  {3, 0, true, NDK_ROSE, NDR_ILS},
      {2, 5, false, NDK_SIXTH, NDR_NAV}, {4, 4, false, NDK_PLAN, NDR_NAV},
  };
  SFcu& f = rig_.Fcu();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
    f.ModeND[0] = c.from;
    // Settles the starting mode first, so that the second event is judged as a change from it and
    // not from the previous case.
    Event(18);
    Side().lDispState = NDD_NORMAL;
    // A value the handler never sets in these cases, so the check can tell a restarted timer
    // (1.5), a cleared one (0.0) and an untouched one (0.25) apart.
    Side().dDispTimer = 0.25;
    f.ModeND[0] = c.to;
    Event(18);
    EXPECT_EQ(Side().lKind, c.kind);
    EXPECT_EQ(Side().lSubKind, c.sub);
    EXPECT_EQ(Side().lDispState, c.shown ? NDD_MODE_CHANGE : NDD_NORMAL);
    EXPECT_DOUBLE_EQ(Side().dDispTimer, c.shown ? 1.5 : (c.to == 5 ? 0.0 : 0.25));
  }
  // An impossible mode is reported and replaced by 2, which is why the side ends up in ROSE.
  f.ModeND[1] = 9;
  Event(27);
  EXPECT_THAT(Debug(), HasSubstr("Traite_ModeND with pSFcu->ModeND[ 1 ] = 9"));
  EXPECT_EQ(f.ModeND[1], 2);
  EXPECT_EQ(Side(1).lKind, NDK_ROSE);
}

TEST_F(NdControls, AllControlsEventAppliesBothSidesWhenBothShown) {
  SFcu& f = rig_.Fcu();
  f.ModeND[0] = 3, f.ModeND[1] = 4;
  f.RangeND[0] = 80, f.RangeND[1] = 320;
  rig_.Hr().lPilotSide = 0;
  Event(20);
  EXPECT_EQ(Side().lKind, NDK_ARC);
  // Side 1 keeps its starting range although its FCU knob says 320, because with lPilotSide 0 the
  // event serves side 0 alone.
  EXPECT_DOUBLE_EQ(Side(1).dRange, nd::kStartRange);
  rig_.Hr().lPilotSide = 2;
  Event(20);
  EXPECT_EQ(Side(1).lKind, NDK_PLAN);
  EXPECT_DOUBLE_EQ(Side(1).dRange, 320.0);
}

TEST_F(NdControls, ImpossibleMapOptionIsWrittenBack) {
  // A count left over from before, so the zero expected below shows that the handler emptied the
  // list.
  Side().lMapCount = 3;
  rig_.Fcu().lAffND[0] = 7;
  Event(15);
  EXPECT_THAT(Debug(), HasSubstr("Traite_AffND with pSFcu->lAffND[ 0 ] = 7"));
  EXPECT_EQ(rig_.Fcu().lAffND[0], 0);
  EXPECT_EQ(Side().lMapCount, 0);
}

TEST_F(NdControls, AirportsSkipThoseOfTheShownPlanAndStopAt95) {
  FPLN& p = rig_.Planner().PrimaryFPLN;
  for (int32_t i = 0; i < 120; ++i) {
    BddMapPoint a{};
    std::snprintf(a.szIdent, sizeof a.szIdent, "A%03d", i % 1000);
    // Latitudes are in minutes of arc: 2700 is 45 degrees north, and neighbours lie 0.1 minute
    // apart.
    a.dLat = 2700.0 + i * 0.1;
    a.dLong = 5.0;
    g_box.apts.push_back(a);
  }
  ASSERT_NE(Add(p, pt::kOrigin, "A001", 2700.1, 5.0), nullptr);
  ASSERT_NE(Add(p, pt::kDest, "A003", 2700.3, 5.0), nullptr);
  ASSERT_NE(Add(p, pt::kWaypoint, "A004", 2700.4, 5.0), nullptr);  // not an airport: listed
  ASSERT_NE(Add(p, pt::kDest, "A005", 2700.5, 5.1), nullptr);     // elsewhere: listed
  // The map option picks the list: 1 airports, 2 NDBs, 3 VORs, 4 waypoints, 5 MORA, 0 none.
  rig_.Fcu().lAffND[0] = 1;
  Event(15);
  ASSERT_EQ(Side().lMapCount, 95);
  EXPECT_STREQ(Side().Map[0].szIdent, "A000");
  EXPECT_STREQ(Side().Map[1].szIdent, "A002");
  EXPECT_STREQ(Side().Map[2].szIdent, "A004");
  // Entries 0 to 96 are 97 airports; less A001 and A003 that makes 95, so A096 takes the last
  // place.
  EXPECT_STREQ(Side().Map[94].szIdent, "A096");
  EXPECT_EQ(Side().Map[0].lSymbol, NDS_AIRPORT);
  EXPECT_DOUBLE_EQ(Side().Map[94].dLat, 2700.0 + 96 * 0.1);
  // the frame draws them, the projection of each at its place
  const SNdDisplay& d = Build();
  EXPECT_EQ(d.NavItems[0].lSymbol, NDS_AIRPORT);
  EXPECT_STREQ(d.NavItems[0].Text.szText, "A000");
  // none with the MORA option, and the next frame leaves none of the 95 drawn
  rig_.Fcu().lAffND[0] = 5;
  Event(15);
  EXPECT_EQ(Side().lMapCount, 0);
  const SNdDisplay& e = Build();
  // Starts after the slots counted by lTunedCount, which may be in use whatever the map option is.
  for (int32_t k = rig_.Nd().st.lTunedCount; k < nd_traits::kNavItems; ++k)
    EXPECT_EQ(e.NavItems[k].lSymbol, NDS_NONE) << k;
}

// With DATABASE's list parts, the ND reads only the entries it looks at: a
// box of 1 000 waypoints whose first 140 are the shown plan's keeps the
// next 95, fetched in two parts, the whole list never read.
TEST_F(NdControls, WaypointsFetchedByPartsAreOnlyThoseLookedAt) {
  // Static so that the hooks can reach them without a capture, and zeroed by hand because statics
  // keep their values if the test is repeated in one run.
  static int32_t fetched, wholes;
  fetched = wholes = 0;
  SDatabase& db = *rig_.Nd().links.pDatabase;
  // Stays installed to count its calls; the test expects none once the part hook is there.
  db.GetWptInBox = [](BddMapPoint* p) {
    ++wholes;
    return Copy(g_box.wpts, p);
  };
  db.GetWptInBoxPart = [](BddMapPoint* p, int32_t first, int32_t count) {
    // Cuts the request to what is left of the list: from entry 960, a request for 128 returns 40.
    // Past the end the difference turns negative and becomes 0.
    const int32_t n = std::max(0, std::min(count, static_cast<int32_t>(g_box.wpts.size()) - first));
    std::memcpy(static_cast<void*>(p), g_box.wpts.data() + first, static_cast<size_t>(n) * sizeof *p);
    fetched += n;
    return n;
  };
  FPLN& plan = rig_.Planner().PrimaryFPLN;
  for (int32_t i = 0; i < 1000; ++i) {
    BddMapPoint w{};
    std::snprintf(w.szIdent, sizeof w.szIdent, "W%03d", i);
    w.dLat = 2700.0 + i * 0.01;
    w.dLong = 5.0;
    g_box.wpts.push_back(w);
    // Ident and position match the box entry exactly, which is what makes the ND leave it out as
    // already on the plan.
    if (i < 140) ASSERT_NE(Add(plan, pt::kWaypoint, w.szIdent, w.dLat, w.dLong), nullptr);
  }
  rig_.Fcu().lAffND[0] = 4;
  Event(15);
  ASSERT_EQ(Side().lMapCount, 95);
  EXPECT_STREQ(Side().Map[0].szIdent, "W140");
  // The first 140 are skipped, so the 95th kept is entry 140 + 94 = 234.
  EXPECT_STREQ(Side().Map[94].szIdent, "W234");
  EXPECT_EQ(Side().Map[94].lSymbol, NDS_WAYPOINT);
  EXPECT_EQ(wholes, 0);
  EXPECT_EQ(fetched, 2 * 128);  // entries 0 to 255: W234 is in the second part
}

TEST_F(NdControls, NavaidsTunedAreNotListedAndVorClassesGiveSymbols) {
  SRadioNav& r = *rig_.Nd().links.pRadioNav;
  auto vor = [](const char* id, int32_t cls, double freq) {
    BddNavaidEntry e{};
    std::strcpy(e.Navaid.szIdent, id);
    std::strcpy(e.Navaid.szIcao, "LF");
    e.Navaid.lClass = cls;
    e.Navaid.dFreq = freq;
    return e;
  };
  g_box.vors = {vor("VA", 6, 110.0), vor("VB", 7, 111.0), vor("VC", 9, 112.0), vor("VD", 12, 113.0),
                vor("VE", 8, 114.0), vor("VF", 15, 115.0), vor("VG", 6, 116.0)};
  // VOR2 tuned to VG, not received: not listed; VOR1 on VA with another frequency: listed
  r.NavAid[1] = Tuned("VG", "LF", 0, 116.0);
  r.NavAid[0] = Tuned("VA", "LF", 1, 110.5);
  rig_.Fcu().lAffND[0] = 3;
  rig_.Fcu().ModeND[0] = 3;
  Event(15);
  ASSERT_EQ(Side().lMapCount, 6);
  // In list order VA to VF. Class 12 is reported in the debug text yet still listed, with the
  // VOR/DME symbol.
  const int32_t want[] = {NDS_VOR, NDS_VORDME, NDS_DME, NDS_VORDME, NDS_VORDME, NDS_DME};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(Side().Map[i].lSymbol, want[i]) << i;
  EXPECT_THAT(Debug(), HasSubstr("Traite_AffND with ptrVORs[ iI ].lClass = 12"));
  // NDBs: one on a valid ADF with the same ident and region is left out
  auto ndb = [](const char* id, const char* icao) {
    BddNdbEntry e{};
    std::strcpy(e.Ndb.szIdent, id);
    std::strcpy(e.Ndb.szIcao, icao);
    return e;
  };
  g_box.ndbs = {ndb("NA", "LF"), ndb("NB", "LF"), ndb("NB", "EG"), ndb("NC", "LF")};
  // Removes the NB of region LF only. The NB of region EG stays and is the one found at Map[1].
  r.NavAid[2] = Tuned("NB", "LF", 1, 0.0);
  r.NavAid[3] = Tuned("NC", "LF", 0, 0.0);  // not valid: still listed
  rig_.Fcu().lAffND[0] = 2;
  Event(15);
  ASSERT_EQ(Side().lMapCount, 3);
  EXPECT_STREQ(Side().Map[1].szIdent, "NB");
  EXPECT_STREQ(Side().Map[2].szIdent, "NC");
  EXPECT_EQ(Side().Map[0].lSymbol, NDS_NDB);
  // ROSE VOR keeps no items
  rig_.Fcu().ModeND[0] = 1;
  Event(15);
  EXPECT_EQ(Side().lMapCount, 0);
}

TEST_F(NdControls, MapReloadsPastAQuarterOfTheRange) {
  SModelAv& av = rig_.ModelAv();
  // Heading north from latitude 0 makes "ahead" a pure change of latitude, so the numbers below
  // can be read directly.
  av.dHeading = 0.0;
  av.dLatitude = 0.0;
  rig_.Fcu().ModeND[0] = 3;
  rig_.Fcu().RangeND[0] = 10;
  rig_.Fcu().lAffND[0] = 4;
  Event(20);
  // ARC: the centre lies half a range ahead
  EXPECT_DOUBLE_EQ(Side().dCentreLat, 5.0);
  // The centre at 5 plus and minus half the range of 10 gives a box from 0 to 10.
  EXPECT_DOUBLE_EQ(g_box.box[0], 0.0);
  EXPECT_DOUBLE_EQ(g_box.box[1], 10.0);
  av.dLatitude = 2.4;
  // A quarter of the range is 2.5 minutes of latitude: a move of 2.4 keeps the loaded items, 2.6
  // asks for new ones.
  EXPECT_FALSE(nd::NdMapStale(rig_.Nd(), 0));
  av.dLatitude = 2.6;
  EXPECT_TRUE(nd::NdMapStale(rig_.Nd(), 0));
  rig_.Fcu().lAffND[0] = 0;
  // With no map option there is nothing to reload, so the same distance no longer counts as stale.
  EXPECT_FALSE(nd::NdMapStale(rig_.Nd(), 0));
}

// Meridians meet at the pole, so a box of fixed width in miles spans ever more longitude there,
// without limit at the pole itself.
TEST_F(NdControls, BoxStaysFiniteNearThePole) {
  SModelAv& av = rig_.ModelAv();
  rig_.Fcu().ModeND[0] = 3;
  rig_.Fcu().RangeND[0] = 320;
  rig_.Fcu().lAffND[0] = 1;
  for (double lat : {89.9 * 60.0, -89.9 * 60.0, 5400.0}) {
    SCOPED_TRACE(lat);
    av.dLatitude = lat;
    // With the ARC centre 160 ahead, 5394 would become about 5551 minutes, past the pole; the
    // centre must be held to 5400.
    av.dHeading = lat > 0 ? 10.0 : 170.0;  // towards the pole
    Event(20);
    for (double v : g_box.box) EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_LE(std::fabs(Side().dCentreLat), 5400.0);
    // 21600 minutes is the full circle of 360 degrees, the widest span that makes sense.
    EXPECT_LE(g_box.box[3] - g_box.box[2], 2 * 10800.0);
  }
}

// Plain TEST without the rig, since these functions take a code and need no ND state.
TEST(NdCodes, TablesByCode) {
  const char* signs = " +- +- ";  // types 0..6
  for (int32_t t = 0; t <= 6; ++t) EXPECT_EQ(nd::CstrSignChar(t), signs[t]) << t;
  // element types 0..20 to symbols
  const int32_t sym[] = {3, 2, 8, 8, 8, 8, 8, 8, 8, 8, 8, 2, 2, 3, 0, 0, 3, 0, 0, 0, 3};
  for (int32_t t = 0; t <= 20; ++t) EXPECT_EQ(nd::EltSymbolCode(t), sym[t]) << t;
  // navaid classes 0..16 to element types
  const int32_t elt[] = {2, 8, 8, 8, 8, 8, 5, 6, 7, 8, 10, 8, 8, 8, 8, 9, 2};
  for (int32_t c = 0; c <= 16; ++c) EXPECT_EQ(nd::NavClassToEltType(c), elt[c]) << c;
}

}  // namespace
