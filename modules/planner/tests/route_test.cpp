// Company routes decoded into plan legs through the scenario rig: each tuple
// kind on its own, airways forwards and backwards, the crossing of two
// airways, the news of names not found, a full plan, the arrivals watched
// and on the real procedure inserters, and the sample's routes XAODS02 and
// XAODS01 loaded by DATABASE.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "planner/proc_pages.h"
#include "planner/route.h"
#include "scenario_fixture.h"

namespace {

using navdb::NV;

// The rows the route tests add to the sample: three airways around the E005
// meridian. XB2 runs west to east along N46 and XB3 south to north along
// E005; they cross between XE02/XE03 and XN02/XN03 with no common fix. XB4
// shares XN03 with XB3 and has a fix that ends a continuous airway (XS01).
// XB5 leads from XWA02 to XMID1 for the sample's completed route.
navdb::NavDb RouteDb() {
  navdb::NavDb db = navdb::SampleNavDb();
  using namespace navconv;
  struct Fix {
    const char* szIdent;
    double dLat, dLong;
  };
  for (const Fix& f : {Fix{"XE01", 2760.0, 240.0}, Fix{"XE02", 2760.0, 270.0}, Fix{"XE03", 2760.0, 330.0},
                       Fix{"XE04", 2760.0, 360.0}, Fix{"XN01", 2720.0, 300.0}, Fix{"XN02", 2745.0, 300.0},
                       Fix{"XN03", 2775.0, 300.0}, Fix{"XN04", 2790.0, 300.0}, Fix{"XS01", 2775.0, 330.0},
                       Fix{"XS02", 2775.0, 360.0}, Fix{"XMID1", 2790.0, 301.0}})
    db.Add(kWaypoint, {f.szIdent, "XA", f.dLat, f.dLong, "ENRT"});
  // IDENT NO FIX ICAO MAGCOURSE ROUTEDIST WPTCODE
  int32_t no = 10;
  for (const char* f : {"XE01", "XE02", "XE03", "XE04"}) db.Add(kAirways, {"XB2", no += 10, f, "XA", NV, NV, "E"});
  for (const char* f : {"XN01", "XN02", "XN03", "XN04"}) db.Add(kAirways, {"XB3", no += 10, f, "XA", NV, NV, "E"});
  db.Add(kAirways, {"XB4", 10, "XN03", "XA", NV, NV, "E"});
  db.Add(kAirways, {"XB4", 20, "XS01", "XA", NV, NV, "EE"});
  db.Add(kAirways, {"XB4", 30, "XS02", "XA", NV, NV, "E"});
  db.Add(kAirways, {"XB6", 10, "XN01", "XA", NV, NV, "E"});  // one fix only
  db.Add(kAirways, {"XB5", 10, "XWA02", "XA", NV, NV, "E"});
  db.Add(kAirways, {"XB5", 20, "XMID1", "XA", NV, NV, "E"});
  return db;
}

BddCoRteLeg Leg(const char* szVia, const char* szAwy, const char* szFix, const char* szSec = "",
                const char* szIcao = "XA", int32_t lIndex = -1, int32_t lCruise = -1, const char* szTrans = "") {
  BddCoRteLeg l{};
  l.lIndex = lIndex;
  std::strncpy(l.szVia, szVia, sizeof l.szVia - 1);
  std::strncpy(l.szAwy, szAwy, sizeof l.szAwy - 1);
  std::strncpy(l.szTrans, szTrans, sizeof l.szTrans - 1);
  std::strncpy(l.szFix, szFix, sizeof l.szFix - 1);
  std::strncpy(l.szIcaoFix, szIcao, sizeof l.szIcaoFix - 1);
  std::strncpy(l.szSec, szSec, sizeof l.szSec - 1);
  l.lCruise = lCruise;
  return l;
}

// The plan from element `from` on, one element a line: type, ident, route
// part, leg kind and leg name, altitude and speed constraints, and the
// estimated altitude of the missed approach.
std::string Elements(const FPLN& p, int32_t from = 0) {
  std::string s;
  for (int32_t i = from; i < p.lNbL; ++i) {
    const EleFpln& e = *p.L[i];
    char sz[160];
    std::snprintf(sz, sizeof sz, "%-13s %-7.8s rte=%d leg=%-2d %-9.12s", pxtest::ElementTypeName(e.lType),
                  e.szIdent, e.lTypeRte, e.lLegKind, e.szAirway);
    std::string line;
    for (const char* c = sz; *c; ++c) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", static_cast<unsigned char>(*c));
      const unsigned char u = static_cast<unsigned char>(*c);
      line += u >= 0x20 && u < 0x80 ? std::string(1, *c) : std::string(hex);
    }
    if (e.lTypeCAlt) line += " alt" + std::to_string(e.lTypeCAlt) + "=" + std::to_string(e.lAltCstr1);
    if (e.dSpdCstr > 0.0) line += " spd=" + std::to_string(static_cast<int>(e.dSpdCstr));
    if (e.lTypeRte == 7) line += " pred=" + std::to_string(static_cast<int>(std::lround(e.dPredAlt)));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    s += line + "\n";
  }
  return s;
}

// The sample's I36 from its first fix on, as Elements lists it: the final to
// XADS36, the missed approach climbing 500 ft per NM from the runway (300 ft)
// to the hold at XTM01, 11 NM on, and the end of the plan.
const std::string kI36ToTheEnd =
    "WPT           XTM01   rte=6 leg=3  C360<17>     alt6=3000\n"
    "DEST          XADS36  rte=6 leg=6            alt6=1500\n"
    "WPT           XTM01   rte=7 leg=13           pred=5800\n"
    "HOLD          HOLD L  rte=7 leg=6  C180<17>     pred=5800\n"
    "WPT           XTM01   rte=7 leg=6            alt1=3000 pred=5800\n"
    "END OF F-PLN          rte=0 leg=6\n"
    "NO ALTN F-PLN         rte=0 leg=6\n";

class RouteTest : public ScenarioTest {
 protected:
  void SetUp() override {
    rig_ = std::make_unique<pxtest::ScenarioRig>(RouteDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    planner::Ctx().arrival = planner::ArrivalInserters{};
  }
  void TearDown() override {
    planner::Ctx().arrival = planner::ArrivalInserters{};
    ScenarioTest::TearDown();
  }
  // XAOR - XADS rebuilt, then the route decoded as the main route.
  FPLN& Decode(std::vector<BddCoRteLeg> legs) {
    FromTo("XAOR", "XADS");
    svc().DecodeRteFpln(&primary(), 1, legs.data(), static_cast<int32_t>(legs.size()));
    return primary();
  }
  std::vector<BddAirwayLeg> Airway(const char* szIdent) {
    SDatabase& db = rig_->Database();
    const int32_t n = db.SelAirway(szIdent);
    std::vector<BddAirwayLeg> v(n > 0 ? n : 0);
    if (n > 0) {
      EXPECT_EQ(db.GetAirwayLegs(v.data()), 0);
    }
    return v;
  }
  // Events-board lines that hold this text.
  int32_t EventsWith(const std::string& text) {
    const std::string ev = rig_->Host().Events();
    int32_t n = 0;
    for (size_t k = ev.find(text); k != std::string::npos; k = ev.find(text, k + 1)) ++n;
    return n;
  }
};

// ---------------------------------------------------------------------------
// Each tuple kind on its own.

struct KindCase {
  const char* szName;
  std::vector<BddCoRteLeg> legs;
  const char* szShape;
};

TEST_F(RouteTest, EachTupleKindBuildsItsElements) {
  const KindCase cases[] = {
      {"fix", {Leg("DIR", "", "XWA01", "E")},
       "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"vor", {Leg("DIR", "", "XVT", "")},
       "ORIGIN XAOR / VORTAC XVT / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"ndb", {Leg("DIR", "", "XOA", "")},
       "ORIGIN XAOR / NDB XOA / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"airport", {Leg("DIR", "", "XADU", "A")},
       "ORIGIN XAOR / WPT XADU / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"last names the destination", {Leg("DIR", "", "XWA01", "E"), Leg("DIR", "", "XADS", "A")},
       "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"destination not last", {Leg("DIR", "", "XADS", "A"), Leg("DIR", "", "XWA01", "E")},
       "ORIGIN XAOR / WPT XADS / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"discontinuity only", {Leg("DIR", "", "XWA01", "E"), Leg("INT", "", "XWA02", "A")},
       "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"discontinuity and fix", {Leg("DIR", "", "XWA01", "E"), Leg("INT", "", "XWA02", "E")},
       "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / WPT XWA02 / DISCONTINUITY / DEST XADS / END OF F-PLN / "
       "NO ALTN F-PLN"},
      {"airway", {Leg("DIR", "", "XN01", "E"), Leg("AWY", "XB3", "XN03")},
       "ORIGIN XAOR / WPT XN01 / WPT XN02 / WPT XN03 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"airway backwards", {Leg("DIR", "", "XN04", "E"), Leg("AWY", "XB3", "XN02")},
       "ORIGIN XAOR / WPT XN04 / WPT XN03 / WPT XN02 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"star transition kept", {Leg("SRT", "", "XWB01", "", "XA", -1, -1, "XTRS1")},
       "ORIGIN XAOR / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"unknown via ignored", {Leg("ZZZ", "XB3", "XWA01", "E")},
       "ORIGIN XAOR / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.szName);
    const FPLN& p = Decode(c.legs);
    EXPECT_EQ(Shape(p), c.szShape) << pxtest::DumpPlan(p);
  }
}

TEST_F(RouteTest, NamedPointsTakeTheirPositionVariationAndRoutePart) {
  const FPLN& p = Decode({Leg("DIR", "", "XADU", "A"), Leg("DIR", "", "XVT", ""), Leg("DIR", "", "XWA01", "E")});
  ASSERT_EQ(p.lNbL, 8) << pxtest::DumpPlan(p);
  // XADU of XA (30 NM N), not its namesake of XB
  EXPECT_EQ(p.L[1]->dLat, 2730.0);
  EXPECT_STREQ(p.L[1]->szIcao, "XA");
  EXPECT_EQ(p.L[2]->dLat, 2680.0);
  EXPECT_EQ(p.L[2]->dMagVar, 0.0);
  EXPECT_EQ(p.L[3]->dLat, 2740.0);
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(p.L[i]->lTypeRte, 2) << i;
    EXPECT_EQ(p.L[i]->lLegKind, pt::kLegDF) << i;
  }
  // the leg from XADU to XVT runs 50 NM south
  EXPECT_NEAR(p.L[1]->dLegDist, 50.0, 1e-6);
  EXPECT_NEAR(p.L[1]->dLegCrs, 180.0, 1e-6);
}

TEST_F(RouteTest, DepartureRunwayTupleSelectsTheRunwayAndItsEngineOutSid) {
  const FPLN& p = Decode({Leg("INT", "", "RW09L", "R"), Leg("DIR", "", "XWA01", "E")});
  // the runway, its altitude point, then the route after it
  EXPECT_EQ(Shape(p),
            "ORIGIN XAOR09L / WPT 1900  / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN")
      << pxtest::DumpPlan(p);
  EXPECT_STREQ(p.szDepRwy[0], "09L");
  EXPECT_EQ(p.lRwySel[0], 1);
  EXPECT_STREQ(p.ProcRwy[0].szRwy, "09L");
  EXPECT_EQ(p.ProcRwy[0].dLong, 299.5);
  EXPECT_STREQ(p.szEosid[0], "EOS09L");
  EXPECT_EQ(p.lDepSpare[0], 1);
  // the threshold, then the engine-out legs (VA 090, DF XOR)
  ASSERT_GE(p.EOS[0].lNbL, 2);
  EXPECT_EQ(p.EOS[0].L[0]->dLong, 299.5);
  EXPECT_STREQ(p.EOS[0].L[p.EOS[0].lNbL - 1]->szIdent, "XOR");
  EXPECT_EQ(rec().lProcAltn, 0);
}

TEST_F(RouteTest, RunwayWithoutEngineOutSidEmptiesTheEosid) {
  FromTo("XAOR", "XADS");
  std::strcpy(primary().szEosid[0], "OLD");
  primary().lDepSpare[0] = 1;
  std::vector<BddCoRteLeg> legs = {Leg("INT", "", "RW27R", "R")};
  svc().DecodeRteFpln(&primary(), 1, legs.data(), 1);
  const FPLN& p = primary();
  EXPECT_STREQ(p.szDepRwy[0], "27R");
  EXPECT_STREQ(p.szEosid[0], "");
  EXPECT_EQ(p.lDepSpare[0], 0);
  EXPECT_EQ(p.EOS[0].lNbL, 0);
}

TEST_F(RouteTest, SidAfterTheRunwayIsFlownFromIt) {
  const FPLN& p = Decode({Leg("INT", "", "RW09L", "R"), Leg("SID", "XSID1", "XWA02"),
                          Leg("DIR", "", "XWA03", "E")});
  EXPECT_STREQ(p.szSid[0], "XSID1");
  EXPECT_EQ(p.lSidSel[0], 1);
  // the SID ends on XWA02; the direct fix follows it
  EXPECT_EQ(RouteText(p), "1500 :XSID1 XWA01:XSID1 XWA02 XWA03 --") << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[3]->lTypeRte, 0);
  EXPECT_EQ(p.L[4]->lTypeRte, 2);
}

TEST_F(RouteTest, StarGoesBeforeTheDestinationJoiningTheRoute) {
  const FPLN& p = Decode({Leg("DIR", "", "XWA03", "E"), Leg("STR", "XSTR1", "XTM01")});
  EXPECT_STREQ(p.szStar[0], "XSTR1");
  EXPECT_EQ(p.lStarSel[0], 1);
  // the en-route XWA03 is the STAR's first point: it stands once, with
  // the STAR's speed constraint
  EXPECT_EQ(RouteText(p), "XWA03:XSTR1 XTM02 --") << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[1]->dSpdCstr, 250.0);
  EXPECT_EQ(p.L[2]->lTypeRte, 4);
}

TEST_F(RouteTest, DestinationRunwayTupleMovesTheDestinationToTheThreshold) {
  const FPLN& p = Decode({Leg("DIR", "", "XWA01", "E"), Leg("DIR", "", "RW36", "R")});
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XADS36 / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.L[3]->dLat, 2819.0);
  EXPECT_STREQ(p.ProcRwy[1].szRwy, "36");
}

// ---------------------------------------------------------------------------
// Steps and names not found.

TEST_F(RouteTest, StepTupleSetsTheStepAtItsFix) {
  const FPLN& p = Decode({Leg("DIR", "", "XWA01", "E"), Leg("DIR", "", "XWA03", "E", "XA", -10, 37000),
                          Leg("DIR", "", "XN01", "E"), Leg("AWY", "XB3", "XN03", "", "XA", -10, 39000)});
  ASSERT_EQ(RouteText(p), "XWA01 XWA03 XN01:XB3 XN02:XB3 XN03 --") << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[1]->lStepFlag, 0);
  EXPECT_EQ(p.L[2]->lStepFlag, 1);
  EXPECT_EQ(p.L[2]->lStepWord, 37000);
  EXPECT_EQ(p.L[5]->lStepFlag, 1);
  EXPECT_EQ(p.L[5]->lStepWord, 39000);
  ASSERT_EQ(p.Steps.lStepCount, 2);
  EXPECT_STREQ(p.Steps.Step[0].szIdent, "XWA03");
  EXPECT_EQ(p.Steps.Step[0].lAlt, 37000);
  EXPECT_EQ(p.Steps.Step[0].lActive, 1);
  EXPECT_STREQ(p.Steps.Step[1].szIdent, "XN03");
  EXPECT_EQ(p.Steps.Step[1].lAlt, 39000);
}

TEST_F(RouteTest, StepsBeyondTheFourEntriesAreNotAdded) {
  std::vector<BddCoRteLeg> legs;
  for (const char* f : {"XN01", "XN02", "XN03", "XN04", "XWA01"}) legs.push_back(Leg("DIR", "", f, "E", "XA", -10, 35000));
  const FPLN& p = Decode(legs);
  EXPECT_EQ(p.Steps.lStepCount, 4);
  EXPECT_EQ(p.L[5]->lStepFlag, 0);  // XWA01: no entry, no flag
  EXPECT_STREQ(p.L[5]->szIdent, "XWA01");
}

TEST_F(RouteTest, NameNotFoundSendsItsNewsAndLeavesNothing) {
  struct Case {
    BddCoRteLeg leg;
    const char* szNews;
    const char* szRoute;
  };
  const Case cases[] = {
      {Leg("DIR", "", "XNOPE", "E"), "3001   ==> (uGestPln#2) Fix <XNOPE> not found.", "XWA01 XWA03 --"},
      {Leg("DIR", "", "XNOAP", "A"), "3004   ==> (uGestPln#2) Airport <XNOAP> not found.", "XWA01 XWA03 --"},
      {Leg("DIR", "", "XNV", ""), "3005   ==> (uGestPln#3) Navaid <XNV> not found.", "XWA01 XWA03 --"},
      // the discontinuity of the tuple stays
      {Leg("INT", "", "XNOPE", "P"), "3001   ==> (uGestPln#2) Fix <XNOPE> not found.", "XWA01 -- XWA03 --"},
      {Leg("AWY", "XZ9", "XWA02"), "3006   ==> (uGestPln#1) Airway <XZ9> not found.", "XWA01 XWA03 --"},
      {Leg("INT", "", "RW36L", "R"), "3003   ==> (uGestPln#4) Runway <RW36L> not found in airport <XAOR>.",
       "XWA01 XWA03 --"},
      {Leg("DIR", "", "RW27", "R"), "3003   ==> (uGestPln#3) Runway <RW27> not found in airport <XADS>.",
       "XWA01 XWA03 --"},
      {Leg("APP", "I27", "XADS"), "3003   ==> (uGestPln#2) Runway <RW27> not found in airport <XADS>.",
       "XWA01 XWA03 --"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szNews);
    const int32_t before = EventsWith(c.szNews);
    const FPLN& p = Decode({Leg("DIR", "", "XWA01", "E"), c.leg, Leg("DIR", "", "XWA03", "E")});
    EXPECT_EQ(EventsWith(c.szNews), before + 1) << rig_->Host().Events();
    // the decoding goes on at the same place
    EXPECT_EQ(RouteText(p), c.szRoute);
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (p.L[i]->lType < pt::kOrigin) {
        EXPECT_FALSE(p.L[i]->dLat == 0.0 && p.L[i]->dLong == 0.0) << i;
      }
    EXPECT_EQ(p.ProcRwy[0].szRwy[0], '\0');
  }
}

// ---------------------------------------------------------------------------
// Airways.

TEST_F(RouteTest, AirwayLegsWalkEitherWayAndStopAtTheLastFix) {
  const std::vector<BddAirwayLeg> xb3 = Airway("XB3");
  ASSERT_EQ(xb3.size(), 4u);
  struct Case {
    const char* szEntry;
    const char* szExit;
    const char* szRoute;
    int32_t lLast;
  };
  const Case cases[] = {
      {"XN01", "XN04", "XN01:XB3 XN02:XB3 XN03:XB3 XN04 --", 4},
      {"XN04", "XN01", "XN04:XB3 XN03:XB3 XN02:XB3 XN01 --", 4},
      {"XN02", "XN03", "XN02:XB3 XN03 --", 2},
      {"XN02", "XN02", "XN02 --", 1},
      // an exit off the airway: the walk ends at its last fix
      {"XN02", "XNOPE", "XN02:XB3 XN03:XB3 XN04 --", 3},
      // an entry off the airway: the walk starts from its first fix
      {"XWA01", "XN03", "XWA01:XB3 XN02:XB3 XN03 --", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.szEntry) + " to " + c.szExit);
    FPLN& p = Decode({Leg("DIR", "", c.szEntry, "E")});
    const int32_t last = planner::InsAirwayLegs("XB3", c.szExit, &p, 1, xb3.data(), 4);
    EXPECT_EQ(last, c.lLast);
    EXPECT_EQ(RouteText(p), c.szRoute) << pxtest::DumpPlan(p);
    EXPECT_EQ(p.L[last]->lTypeRte, 2);
  }
}

TEST_F(RouteTest, AirwayFixesTakeNavaidTypesAndTheAlternateRoutePart) {
  const std::vector<BddAirwayLeg> xa8 = Airway("XA8");
  ASSERT_EQ(xa8.size(), 6u);
  FPLN& p = Decode({Leg("DIR", "", "XWDUP", "E")});
  p.L[1]->lTypeRte = 11;  // as on the alternate route
  const int32_t last = planner::InsAirwayLegs("XA8", "XNB", &p, 1, xa8.data(), 6);
  ASSERT_EQ(last, 3) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[2]->lType, pt::kVorTac);  // XVT from its class
  EXPECT_EQ(p.L[3]->lType, pt::kNdb);
  EXPECT_EQ(p.L[2]->dMagVar, xa8[1].dMagVar);
  EXPECT_EQ(p.L[2]->lTypeRte, 11);
  EXPECT_EQ(p.L[3]->lTypeRte, 11);
}

TEST_F(RouteTest, ContinuousAirwayEndIsFollowedByADiscontinuity) {
  const FPLN& p = Decode({Leg("DIR", "", "XN03", "E"), Leg("AWY", "XB4", "XS02")});
  EXPECT_EQ(Shape(p),
            "ORIGIN XAOR / WPT XN03 / WPT XS01 / DISCONTINUITY / WPT XS02 / DISCONTINUITY / DEST XADS / "
            "END OF F-PLN / NO ALTN F-PLN")
      << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[3]->dLat, 2775.0);
  EXPECT_EQ(p.L[3]->dLong, 330.0);
  // as the exit it ends the airway without one
  const FPLN& q = Decode({Leg("DIR", "", "XN03", "E"), Leg("AWY", "XB4", "XS01")});
  EXPECT_EQ(RouteText(q), "XN03:XB4 XS01 --");
}

TEST_F(RouteTest, FindIdentInListLooksAtEveryFix) {
  const std::vector<BddAirwayLeg> xb3 = Airway("XB3");
  EXPECT_EQ(planner::FindIdentInList("XN01", xb3.data(), 4), 1);
  EXPECT_EQ(planner::FindIdentInList("XN04", xb3.data(), 4), 1);
  EXPECT_EQ(planner::FindIdentInList("XN04", xb3.data(), 3), 0);
  EXPECT_EQ(planner::FindIdentInList("XN0", xb3.data(), 4), 0);
  EXPECT_EQ(planner::FindIdentInList("XN011", xb3.data(), 4), 0);
  EXPECT_EQ(planner::FindIdentInList("XN01", nullptr, 4), 0);
  EXPECT_EQ(planner::FindIdentInList(nullptr, xb3.data(), 4), 0);
}

TEST_F(RouteTest, CrossingOfTwoAirwaysGetsItsOwnFix) {
  const FPLN& p = Decode({Leg("DIR", "", "XE01", "E"), Leg("AWY", "XB2", "XXB3", "", "xx"),
                          Leg("AWY", "XB3", "XN04")});
  // XB2 up to XE02, its last fix before the crossing; the crossing; XB3 on
  EXPECT_EQ(RouteText(p), "XE01:XB2 XE02:XB2 XXB3:XB3 XN03:XB3 XN04 --") << pxtest::DumpPlan(p);
  const EleFpln& x = *p.L[3];
  EXPECT_STREQ(x.szIcao, "xx");
  EXPECT_EQ(x.lType, pt::kWaypoint);
  EXPECT_EQ(x.lTypeRte, 2);
  // on the meridian E005, a little north of N46 (the great circle bows poleward)
  EXPECT_NEAR(x.dLong, 300.0, 1e-6);
  EXPECT_GT(x.dLat, 2760.0);
  EXPECT_LT(x.dLat, 2762.0);
  EXPECT_EQ(x.dMagVar, 0.0);
}

TEST_F(RouteTest, PendingCrossingBeyondTheNextAirwaysFixesIsDropped) {
  // the crossing with XB3 lies at XB3's third fix; the next tuple's airway
  // has a single fix, so the crossing cannot join its list
  const FPLN& p = Decode({Leg("DIR", "", "XE01", "E"), Leg("AWY", "XB2", "XXB3", "", "xx"),
                          Leg("AWY", "XB6", "XN01"), Leg("DIR", "", "XWA03", "E")});
  EXPECT_EQ(RouteText(p), "XE01:XB2 XE02:XB2 XXB3 XWA03 --") << pxtest::DumpPlan(p);
}

TEST_F(RouteTest, CrossingThatIsMissingSkipsTheTuple) {
  // XB2 and XB4 run side by side, and XZ9 does not exist
  const int32_t before = EventsWith("Airway <Z9> not found.");
  const FPLN& p = Decode({Leg("DIR", "", "XE01", "E"), Leg("AWY", "XB2", "XXB4", "", "xx"),
                          Leg("AWY", "XB2", "XZ9", "", "xx"), Leg("DIR", "", "XWA03", "E")});
  EXPECT_EQ(RouteText(p), "XE01 XWA03 --") << pxtest::DumpPlan(p);
  EXPECT_EQ(EventsWith("Airway <Z9> not found."), before + 1);
}

// ---------------------------------------------------------------------------
// Bad input and a full plan.

TEST_F(RouteTest, BadArgumentsDecodeNothing) {
  FromTo("XAOR", "XADS");
  const std::string before = Shape(primary());
  std::vector<BddCoRteLeg> legs = {Leg("DIR", "", "XWA01", "E")};
  svc().DecodeRteFpln(&primary(), 1, nullptr, 1);
  svc().DecodeRteFpln(&primary(), 1, legs.data(), -1);
  svc().DecodeRteFpln(&primary(), 0, legs.data(), 1);
  svc().DecodeRteFpln(&primary(), 3, legs.data(), 1);
  svc().DecodeRteFpln(nullptr, 1, legs.data(), 1);
  // the alternate route of a plan without one
  svc().DecodeRteFpln(&primary(), 2, legs.data(), 1);
  EXPECT_EQ(Shape(primary()), before);
}

TEST_F(RouteTest, FullPlanEndsTheDecodingWithTheInsertLine) {
  std::vector<BddCoRteLeg> legs(160, Leg("DIR", "", "XWA01", "E"));
  legs.push_back(Leg("DIR", "", "XNOPE", "E"));
  const int32_t lFix = EventsWith("Fix <XNOPE>");
  const FPLN& p = Decode(legs);
  EXPECT_EQ(p.lNbL, pt::kMaxElements);
  EXPECT_EQ(EventsWith("1037   ==> (InsNamedWpt)Error while inserting Wpt in Fpln."), 1);
  EXPECT_EQ(EventsWith("Fix <XNOPE>"), lFix);  // nothing after the refusal
  // what was inserted stays, in order, with the end marks
  EXPECT_STREQ(p.L[1]->szIdent, "XWA01");
  EXPECT_EQ(p.L[p.lNbL - 1]->lType, pt::kNoAltn);
}

// ---------------------------------------------------------------------------
// Arrivals: what the decoder selects and calls. The approach, VIA and STAR
// transition inserters are watched here; RealArrivalTest below pins the
// plans the real ones build for the same routes.

struct ArrivalCall {
  std::string szName;
  int32_t lIndex, lNb;
  std::string szFirstLeg;
};
std::vector<ArrivalCall> g_calls;
int32_t g_apprAt = -1;   // where the watched approach inserter puts its first point

int32_t WatchAppr(FPLN* p, int32_t lNb, const BddProcLeg* pLegs, int32_t lFresh) {
  g_calls.push_back({"InsApprFpln", lFresh, lNb, lNb > 0 ? pLegs[0].szFix : ""});
  // the approach's first point (V36: XF036) before the destination
  int32_t d = 0;
  while (d < p->lNbL && p->L[d]->lType != pt::kDest) ++d;
  if (g_apprAt == 0 && lNb > 0) {
    InsEleFpln(&p->lNbL, p->L, pt::kWaypoint, d);
    std::strcpy(p->L[d]->szIdent, pLegs[0].szFix);
    std::strcpy(p->L[d]->szIcao, "XA");
    p->L[d]->dLat = 2800.0;
    p->L[d]->dLong = 300.0;
    p->L[d]->lTypeRte = 6;
  }
  return d;
}
int32_t WatchStar(FPLN* p, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs) {
  g_calls.push_back({"InsStarLegs", lIndex, lNb, pLegs[0].szFix});
  return planner::InsStarLegs(p, lIndex, lNb, pLegs);
}
void WatchVia(FPLN*, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs) {
  g_calls.push_back({"InsViaLegs", lIndex, lNb, pLegs[0].szFix});
}
int32_t WatchTrans(FPLN*, int32_t lNb, const BddProcLeg* pLegs) {
  g_calls.push_back({"InsStarTransLegs", 0, lNb, pLegs[0].szFix});
  return 0;
}

class ArrivalTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    g_calls.clear();
    g_apprAt = -1;
    planner::ArrivalInserters& a = planner::Ctx().arrival;
    a.InsApprFpln = WatchAppr;
    a.InsStarLegs = WatchStar;
    a.InsViaLegs = WatchVia;
    a.InsStarTransLegs = WatchTrans;
  }
  std::string Calls() {
    std::string s;
    for (const ArrivalCall& c : g_calls)
      s += c.szName + "(" + std::to_string(c.lIndex) + "," + std::to_string(c.lNb) + "," + c.szFirstLeg + ") ";
    return s;
  }
};

TEST_F(ArrivalTest, ApproachSelectsItsRunwayAndClosesTheLoop) {
  g_apprAt = 0;
  const FPLN& p = Decode({Leg("DIR", "", "XWA01", "E"), Leg("DIR", "", "XF036", "E"), Leg("DIR", "", "XWA02", "E"),
                          Leg("APP", "V36", "XADS")});
  EXPECT_STREQ(p.szAppr[0], "V36");
  EXPECT_EQ(p.lApprSel[0], 1);
  EXPECT_STREQ(p.ProcRwy[1].szRwy, "36");
  EXPECT_EQ(p.ProcRwy[1].dLat, 2819.0);
  // a fresh approach with its four legs; no STAR, VIA or transition
  EXPECT_EQ(Calls(), "InsApprFpln(1,4,XF036) ");
  // the en-route XF036 and what followed it go: the plan flies into the approach
  EXPECT_EQ(RouteText(p), "XWA01 XF036") << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[2]->lTypeRte, 6);
  EXPECT_NEAR(p.L[1]->dLegDist, 60.0, 1e-6);
}

TEST_F(ArrivalTest, ApproachWithoutLegsIsTheRunwayAloneOrNone) {
  // no Z36 approach, runway 36 known: the runway alone
  Decode({Leg("APP", "Z36", "XADS")});
  EXPECT_EQ(Calls(), "InsApprFpln(1,0,) ");
  EXPECT_STREQ(primary().ProcRwy[1].szRwy, "36");
  // neither approach nor runway 27: no approach
  g_calls.clear();
  Decode({Leg("APP", "I27", "XADS")});
  EXPECT_EQ(Calls(), "InsApprFpln(1,-1,) ");
  EXPECT_STREQ(primary().szAppr[0], "I27");
}

TEST_F(ArrivalTest, ApproachAfterStarRebuildsStarViaAndTransitionInOrder) {
  const FPLN& p = Decode({Leg("SRT", "", "XWB01", "", "XA", -1, -1, "XTRS1"), Leg("DIR", "", "XWA01", "E"),
                          Leg("STR", "XSTR1", "XTM01"), Leg("APT", "I36", "XTM01", "", "XA", -1, -1, "XVIA1"),
                          Leg("APP", "I36", "XADS")});
  EXPECT_STREQ(p.szStarTrans[0], "XTRS1");
  EXPECT_EQ(p.lStarTransSel[0], 1);
  EXPECT_STREQ(p.szStar[0], "XSTR1");
  EXPECT_STREQ(p.szVia[0], "XVIA1");
  EXPECT_EQ(p.lViaSel[0], 1);
  EXPECT_STREQ(p.szAppr[0], "I36");
  EXPECT_EQ(p.lApprSel[0], 1);
  EXPECT_STREQ(p.ProcRwy[1].szRwy, "36");
  // STR: the STAR before the discontinuity (index 2) and its transition;
  // APT before an approach is chosen has no VIA legs; APP: the approach,
  // the STAR before the destination it answers, the VIA after the STAR's
  // last element, the transition.
  EXPECT_EQ(Calls(),
            "InsStarLegs(2,2,XWA03) InsStarTransLegs(0,1,XWB01) InsApprFpln(1,3,XTM01) "
            "InsStarLegs(6,2,XWA03) InsViaLegs(7,2,XWB01) InsStarTransLegs(0,1,XWB01) ")
      << pxtest::DumpPlan(p);
}

TEST_F(ArrivalTest, ApproachViaTupleInsertsTheViaOfTheChosenApproach) {
  const FPLN& p = Decode({Leg("DIR", "", "XWA01", "E"), Leg("APP", "I36", "XADS"),
                          Leg("APT", "I36", "XTM01", "", "XA", -1, -1, "XVIA1")});
  EXPECT_STREQ(p.szVia[0], "XVIA1");
  // no STAR: the VIA goes before the decoder's index
  EXPECT_EQ(Calls(), "InsApprFpln(1,3,XTM01) InsViaLegs(2,2,XWB01) ");
}

TEST_F(ArrivalTest, ApproachInserterAnsweringOutsideThePlanInsertsNoArrival) {
  planner::Ctx().arrival.InsApprFpln = [](FPLN* p, int32_t, const BddProcLeg*, int32_t) { return p->lNbL; };
  const FPLN& p = Decode({Leg("STR", "XSTR1", "XTM01"), Leg("APP", "I36", "XADS")});
  EXPECT_EQ(Calls(), "InsStarLegs(1,2,XWA03) ");
  EXPECT_EQ(Shape(p).find("NO ALTN F-PLN"), Shape(p).size() - 13);
}

// The same routes on the real inserters, their plans pinned.
class RealArrivalTest : public RouteTest {};

TEST_F(RealArrivalTest, ApproachSelectsItsRunwayAndClosesTheLoop) {
  const FPLN& p = Decode({Leg("DIR", "", "XWA01", "E"), Leg("DIR", "", "XF036", "E"), Leg("DIR", "", "XWA02", "E"),
                          Leg("APP", "V36", "XADS")});
  SCOPED_TRACE(pxtest::DumpPlan(p));
  // V36 begins at the en-route XF036: XWA02 and the discontinuity go and the
  // route flies into the approach; its runway fix is the destination, and its
  // missed approach climbs 500 ft per NM from the runway (300 ft) to XMA36, 11 NM on
  EXPECT_EQ(Elements(p, 1),
            "WPT           XWA01   rte=2 leg=6\n"
            "WPT           XF036   rte=6 leg=3  C360<17>     alt6=2500 spd=180\n"
            "DEST          XADS36  rte=6 leg=1  C360<17>     alt6=300 spd=160\n"
            "WPT           1500    rte=7 leg=6            pred=1500\n"
            "WPT           XMA36   rte=7 leg=6            alt1=4000 pred=5800\n"
            "END OF F-PLN          rte=0 leg=6\n"
            "NO ALTN F-PLN         rte=0 leg=6\n");
  EXPECT_NEAR(p.L[1]->dLegDist, 71.0, 1e-6);
  EXPECT_EQ(p.L[3]->dLat, 2819.0);
}

TEST_F(RealArrivalTest, LoopClosesOnTheApproachsFirstPointAfterTheDiscontinuityItsIfBrings) {
  // the SID leaves no en-route discontinuity before the destination for the
  // approach to follow: its IF on XF036 brings one, and the loop closes on
  // XF036 all the same
  const FPLN& p = Decode({Leg("INT", "", "RW09L", "R"), Leg("SID", "XSID1", "XWA02"), Leg("DIR", "", "XF036", "E"),
                          Leg("DIR", "", "XWA02", "E"), Leg("APP", "V36", "XADS")});
  SCOPED_TRACE(pxtest::DumpPlan(p));
  EXPECT_EQ(RouteText(p), "1500 :XSID1 XWA01:XSID1 XWA02 XF036:C360\x17 ");
  EXPECT_EQ(p.L[4]->lTypeRte, 6);
}

TEST_F(RealArrivalTest, StarJoinsTheRouteWhereItsFirstFixAlreadyStands) {
  // XSTR1 begins at XWA03, two fixes back: the route goes on from there
  // along the STAR, without the discontinuity its IF brought
  const FPLN& p = Decode({Leg("DIR", "", "XWA03", "E"), Leg("DIR", "", "XWA02", "E"), Leg("STR", "XSTR1", "XTM01")});
  SCOPED_TRACE(pxtest::DumpPlan(p));
  EXPECT_EQ(Elements(p, 1),
            "WPT           XWA03   rte=4 leg=16 XSTR1     spd=250\n"
            "WPT           XTM02   rte=4 leg=6            alt5=8000\n"
            "DISCONTINUITY         rte=0 leg=6\n"
            "DEST          XADS    rte=6 leg=6\n"
            "END OF F-PLN          rte=0 leg=6\n"
            "NO ALTN F-PLN         rte=0 leg=6\n");
}

TEST_F(RealArrivalTest, ApproachAfterStarRebuildsStarViaAndTransitionInOrder) {
  const FPLN& p = Decode({Leg("SRT", "", "XWB01", "", "XA", -1, -1, "XTRS1"), Leg("DIR", "", "XWA01", "E"),
                          Leg("STR", "XSTR1", "XTM01"), Leg("APT", "I36", "XTM01", "", "XA", -1, -1, "XVIA1"),
                          Leg("APP", "I36", "XADS")});
  SCOPED_TRACE(pxtest::DumpPlan(p));
  // The approach's rebuild puts back, in route order, the transition (its IF
  // does not continue XWA01: the discontinuity stays), the STAR flown on
  // from the transition's end as ARRIVAL joins them (the discontinuity its
  // IF brought goes), the VIA after the STAR's last point (the
  // discontinuity its IF brought goes) ending on the approach's first fix
  // (one element, the approach's "at 3000"), the approach to the runway
  // and its missed approach.
  EXPECT_EQ(Elements(p, 1),
            "WPT           XWA01   rte=2 leg=6\n"
            "DISCONTINUITY         rte=3 leg=14\n"
            "WPT           XWB01   rte=3 leg=6\n"
            "WPT           XWA03   rte=4 leg=16 XSTR1     spd=250\n"
            "WPT           XTM02   rte=4 leg=6            alt5=8000\n"
            "WPT           XWB01   rte=5 leg=16 XVIA1\n"
            + kI36ToTheEnd);
  EXPECT_EQ(EventsWith("not found"), 0) << rig_->Host().Events();
}

TEST_F(RealArrivalTest, ApproachViaTupleInsertsTheViaOfTheChosenApproach) {
  const FPLN& p = Decode({Leg("DIR", "", "XWA01", "E"), Leg("APP", "I36", "XADS"),
                          Leg("APT", "I36", "XTM01", "", "XA", -1, -1, "XVIA1")});
  SCOPED_TRACE(pxtest::DumpPlan(p));
  // No STAR: the VIA goes before the approach, after the en-route XWA01 and
  // the discontinuity its IF brings; the en-route discontinuity before the
  // approach goes, and the VIA's last point and the approach's first are one
  // element with the approach's "at 3000".
  EXPECT_EQ(Elements(p, 1),
            "WPT           XWA01   rte=2 leg=6\n"
            "DISCONTINUITY         rte=5 leg=14\n"
            "WPT           XWB01   rte=5 leg=16 XVIA1\n"
            + kI36ToTheEnd);
}

// ---------------------------------------------------------------------------
// The sample's company route XAODS02, completed with a departure runway, a
// SID and an airway to its step fix, and loaded by DATABASE.

class CoRouteTest : public RouteTest {
 protected:
  void SetUp() override {
    navdb::NavDb db = RouteDb();
    using namespace navconv;
    std::vector<navdb::Row>& rows = db[kCoRoute].rows;
    const std::vector<navdb::Row> sample = rows;
    rows.clear();
    // IDENT FROM ICAOFROM TO ICAOTO NO INDEX VIA AWY TRANS FIX ICAOFIX SEC CRUISE
    const char* r = "XAODS02";
    auto add = [&](int32_t no, navdb::Field index, const char* via, navdb::Field awy, navdb::Field trans,
                   const char* fix, const char* icao, navdb::Field sec, navdb::Field cruise) {
      db.Add(kCoRoute, {r, "XAOR", "XA", "XADS", "XA", no, index, via, awy, trans, fix, icao, sec, cruise});
    };
    for (const navdb::Row& row : sample)
      if (std::get<std::string>(*row[0]) != r) rows.push_back(row);
    add(0, 50, "INT", NV, NV, "RW09L", "XA", "R", 33000);
    add(1, NV, "SID", "XSID1", NV, "XWA02", "XA", NV, NV);
    add(2, -10, "AWY", "XB5", NV, "XMID1", "XA", NV, 37000);
    add(3, NV, "DIR", NV, NV, "XWA03", "XA", "E", NV);
    add(4, NV, "SRT", NV, "XTRS1", "XWB01", "XA", NV, NV);
    add(5, NV, "STR", "XSTR1", NV, "XTM01", "XA", NV, NV);
    add(6, NV, "APT", "V36", "XVIA1", "XF036", "XA", NV, NV);
    add(7, NV, "APP", "V36", NV, "XADS", "XA", NV, NV);
    add(8, NV, "DIR", NV, NV, "XADS", "XA", "A", NV);
    // the alternate's route, from XADS to XADU
    const char* a = "XADSXADU1";
    for (const navdb::Row& row : std::vector<navdb::Row>{
             {a, "XADS", "XA", "XADU", "XA", 0, NV, "INT", NV, NV, "RW18", "XA", "R"},
             {a, "XADS", "XA", "XADU", "XA", 1, NV, "DIR", NV, NV, "XWA02", "XA", "E"},
             {a, "XADS", "XA", "XADU", "XA", 2, NV, "DIR", NV, NV, "XWA01", "XA", "E"},
             {a, "XADS", "XA", "XADU", "XA", 3, NV, "DIR", NV, NV, "XADU", "XA", "A"}})
      rows.push_back(row);
    rig_ = std::make_unique<pxtest::ScenarioRig>(db);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    planner::Ctx().arrival = planner::ArrivalInserters{};
  }
};

TEST_F(CoRouteTest, CompanyRouteLoadsTheWholeRoute) {
  SDatabase& db = rig_->Database();
  rig_->Side(0);
  ASSERT_EQ(db.SelCoRteLegs("XAODS02"), 0);
  ASSERT_EQ(db.BuildCoRteFpln("XAODS02", &primary()), 0);
  const FPLN& p = primary();
  SCOPED_TRACE(pxtest::DumpPlan(p));
  // departure: runway 09L with its altitude point and engine-out list, the SID
  EXPECT_STREQ(p.L[0]->szIdent, "XAOR09L");
  EXPECT_STREQ(p.szDepRwy[0], "09L");
  EXPECT_STREQ(p.szSid[0], "XSID1");
  EXPECT_STREQ(p.szEosid[0], "EOS09L");
  ASSERT_GE(p.EOS[0].lNbL, 2);
  EXPECT_STREQ(p.EOS[0].L[p.EOS[0].lNbL - 1]->szIdent, "XOR");
  // arrival selections
  EXPECT_STREQ(p.szStarTrans[0], "XTRS1");
  EXPECT_STREQ(p.szStar[0], "XSTR1");
  EXPECT_STREQ(p.szVia[0], "XVIA1");
  EXPECT_STREQ(p.szAppr[0], "V36");
  EXPECT_STREQ(p.ProcRwy[1].szRwy, "36");
  // SID, airway to the step fix, the STAR's transition, the direct fix joined
  // by the STAR: no fix twice (what follows the STAR is the approach inserter's)
  const std::string kEnRoute = "1500 :XSID1 XWA01:XSID1 XWA02:XB5 XMID1 -- XWB01 XWA03:XSTR1 XTM02";
  EXPECT_EQ(RouteText(p).substr(0, kEnRoute.size()), kEnRoute);
  // the estimates descend 500 ft per NM along the arrival but never below the ground
  for (int32_t i = 0; i < p.lNbL; ++i) EXPECT_GE(p.L[i]->dPredAlt, 0.0) << i;
  EXPECT_EQ(p.lCrzFl, 330);
  const int32_t m = 4;  // XMID1
  ASSERT_STREQ(p.L[m]->szIdent, "XMID1");
  EXPECT_EQ(p.L[m]->lStepFlag, 1);
  EXPECT_EQ(p.L[m]->lStepWord, 37000);
  EXPECT_EQ(p.Steps.lStepCount, 1);
  EXPECT_EQ(p.L[m]->lTypeRte, 2);
  EXPECT_EQ(p.L[m + 3]->dSpdCstr, 250.0);  // XWA03 with the STAR's constraint
  EXPECT_EQ(p.L[m + 4]->lTypeRte, 4);
  // The whole plan. The SID joins the airway at XWA02; the STAR joins the
  // route at XWA03 (its first fix, which the direct tuple put there) and goes
  // on through the VIA from its last fix XTM02 (whose IF there rewrites the
  // STAR's constraints with its own: none); the VIA ends on the approach's first fix XF036, one element with
  // the approach's constraints; the runway fix is the destination; the missed
  // approach climbs 500 ft per NM from the 1500 ft point 3 NM out (1500 +
  // 8 NM x 500 at XMA36). The transition XTRS1, its one fix XWB01, goes
  // before the STAR after the discontinuity its IF brings; every other part
  // joins the next.
  EXPECT_EQ(Elements(p),
            "ORIGIN        XAOR09L rte=0 leg=1  C090<17>\n"
            "WPT           1500    rte=0 leg=6  XSID1\n"
            "WPT           XWA01   rte=0 leg=16 XSID1     alt1=5000 spd=220\n"
            "WPT           XWA02   rte=0 leg=6  XB5       alt3=9000 spd=250\n"
            "WPT           XMID1   rte=2 leg=6\n"
            "DISCONTINUITY         rte=3 leg=14\n"
            "WPT           XWB01   rte=3 leg=6\n"
            "WPT           XWA03   rte=4 leg=16 XSTR1     spd=250\n"
            "WPT           XTM02   rte=4 leg=16 XVIA1\n"
            "WPT           XVI01   rte=5 leg=16 XVIA1     alt4=3000 spd=200\n"
            "WPT           XF036   rte=6 leg=3  C360<17>     alt6=2500 spd=180\n"
            "DEST          XADS36  rte=6 leg=1  C360<17>     alt6=300 spd=160\n"
            "WPT           1500    rte=7 leg=6            pred=1500\n"
            "WPT           XMA36   rte=7 leg=6            alt1=4000 pred=5800\n"
            "END OF F-PLN          rte=0 leg=6\n"
            "NO ALTN F-PLN         rte=0 leg=6\n");
  EXPECT_EQ(p.lTypeAppr[0], 3);  // VOR
  EXPECT_STREQ(p.szApprVor[0], "");
  EXPECT_EQ(p.L[11]->dLat, 2819.0);  // the threshold of 36
  EXPECT_EQ(p.L[11]->lAngleValid, 1);
  EXPECT_EQ(p.L[11]->dPathAngle, -3.0);  // descending
  EXPECT_EQ(EventsWith("not found"), 0);
  EXPECT_EQ(EventsWith("Unknown Path Terminator"), 0);

  // the alternate route: XADU and its company route decoded as part 2
  std::strcpy(primary().szAltn, "XADU");
  std::strcpy(primary().szAltnIcao, "XA");
  InsAltnFpln(&primary());
  ASSERT_EQ(db.SelCoRteLegs("XADSXADU1"), 0);
  std::vector<BddCoRteLeg> alt(db.lNbCoRteLegs);
  ASSERT_EQ(db.GetCoRteLegs(alt.data()), 0);
  svc().DecodeRteFpln(&primary(), 2, alt.data(), static_cast<int32_t>(alt.size()));
  int32_t o = 1;
  while (o < p.lNbL && p.L[o]->lType != pt::kOrigin) ++o;
  ASSERT_LT(o, p.lNbL);
  // the runway with its altitude point, then the fixes; XADU itself ends the route
  EXPECT_EQ(RouteText(p, o + 1), "1760  XWA02 XWA01 --") << pxtest::DumpPlan(p);
  EXPECT_STREQ(p.L[o]->szAirway, "XAD180");
  EXPECT_STREQ(p.L[o]->szIdent, "XADS18");
  EXPECT_STREQ(p.szDepRwy[1], "18");
  EXPECT_STREQ(p.ProcRwy[2].szRwy, "18");
  for (int32_t i = o + 1; i < p.lNbL && p.L[i]->lType < pt::kOrigin; ++i)
    if (p.L[i]->lType != pt::kDisco) {
      EXPECT_GE(p.L[i]->lTypeRte, 9) << i;
    }
  EXPECT_EQ(rec().lProcAltn, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// The AIRWAYS page on a revised element of the primary plan.

namespace {

class AirwaysTest : public RouteTest {
 protected:
  // The primary plan decoded from the route, the element at lRev revised and
  // the page opened as the MCDU's enter handler opens it.
  void Open(std::vector<BddCoRteLeg> legs, int32_t lRev) {
    Decode(std::move(legs));
    rec().lRevWpt = lRev;
    AirwaysPageValues& pg = rec().Fields.Pages.Airways;
    pg.lLine = 0;
    pg.lToLine = -1;
    for (int32_t f = PF_AirwaysVia1; f <= PF_AirwaysTo5; ++f) {
      rec().Fields.df[f].lState = FIELD_BLANK;
      rec().Fields.df[f].lEntered = 0;
      std::memset(rec().Fields.df[f].pValue, 0, 8);
    }
    rec().Fields.df[PF_AirwaysVia1].lState = FIELD_BRACKETS;
  }
  int32_t Via(int32_t lLine, const char* szAwy) { return Enter(PF_AirwaysVia1 + 2 * (lLine - 1), szAwy); }
  int32_t To(int32_t lLine, const char* szFix) { return Enter(PF_AirwaysTo1 + 2 * (lLine - 1), szFix); }
  int32_t Enter(int32_t lField, const char* szText) {
    rig_->Drv().SetSide(0);
    const mcdudrv::Value v = mcdudrv::Value::Text(szText);
    return rig_->Drv().Op(rig_->Drv().Planner(), lField, FIELD_OP_ENTER, &v);
  }
  int32_t State(int32_t lField) { return rec().Fields.df[lField].lState; }
  FPLN& tmpy() { return rec().TmpyFPLN; }
};

TEST_F(AirwaysTest, ViaWithoutTheRevisedFixIsAMismatch) {
  Open({Leg("DIR", "", "XWA01", "E")}, 1);
  EXPECT_EQ(Via(1, "XB3"), FIELD_AWY_WPT_MISMATCH);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);  // no revision started
  EXPECT_EQ(State(PF_AirwaysVia1), FIELD_BRACKETS);
  EXPECT_EQ(rec().Fields.Pages.Airways.lLine, 0);
  EXPECT_EQ(Via(1, "XZ9"), FIELD_NOT_IN_DATABASE);
  EXPECT_EQ(Via(1, "XB3456"), FIELD_OUT_OF_RANGE);
}

TEST_F(AirwaysTest, ViaThenToInsertsTheFixesWithADiscontinuity) {
  Open({Leg("DIR", "", "XN01", "E"), Leg("DIR", "", "XWA03", "E")}, 1);
  ASSERT_EQ(Via(1, "XB3"), 0);
  // the VIA is taken; the next VIA line and the TO line opposite open
  EXPECT_EQ(State(PF_AirwaysVia1), FIELD_VALUE);
  EXPECT_STREQ(rec().Fields.Pages.Airways.szVia[0], "XB3");
  EXPECT_EQ(State(PF_AirwaysVia2), FIELD_BRACKETS);
  EXPECT_EQ(State(PF_AirwaysTo1), FIELD_BRACKETS);
  EXPECT_EQ(State(PF_AirwaysTo2), FIELD_BLANK);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);  // nothing inserted yet
  EXPECT_EQ(To(1, "XWA01"), FIELD_AWY_WPT_MISMATCH);
  ASSERT_EQ(To(1, "XN03"), 0);
  EXPECT_EQ(mcdu(0).lCurFpln, 2);
  EXPECT_EQ(RouteText(tmpy()), "XN01:XB3 XN02:XB3 XN03 -- XWA03 --") << pxtest::DumpPlan(tmpy(), "TMPY");
  EXPECT_EQ(RouteText(primary()), "XN01 XWA03 --");  // the primary waits for INSERT
  EXPECT_EQ(State(PF_AirwaysTo1), FIELD_VALUE);
  EXPECT_EQ(rec().Fields.df[PF_AirwaysTo1].lEntered, 1);
}

TEST_F(AirwaysTest, ToFixAlreadyInTheRouteJoinsIt) {
  Open({Leg("DIR", "", "XN01", "E"), Leg("DIR", "", "XN04", "E"), Leg("DIR", "", "XWA03", "E")}, 1);
  ASSERT_EQ(Via(1, "XB3"), 0);
  ASSERT_EQ(To(1, "XN04"), 0);
  EXPECT_EQ(RouteText(tmpy()), "XN01:XB3 XN02:XB3 XN03:XB3 XN04 XWA03 --") << pxtest::DumpPlan(tmpy(), "TMPY");
}

TEST_F(AirwaysTest, AirwaysSharingAFixJoinThere) {
  Open({Leg("DIR", "", "XN01", "E")}, 1);
  ASSERT_EQ(Via(1, "XB3"), 0);
  ASSERT_EQ(Via(2, "XB4"), 0);
  // the junction shows on TO line 1 in the small font
  EXPECT_STREQ(rec().Fields.Pages.Airways.szTo[0], "XN03");
  EXPECT_EQ(State(PF_AirwaysTo1), FIELD_VALUE);
  EXPECT_EQ(rec().Fields.df[PF_AirwaysTo1].lEntered, 0);
  ASSERT_EQ(To(2, "XS02"), 0);
  EXPECT_EQ(RouteText(tmpy()), "XN01:XB3 XN02:XB3 XN03:XB4 XS01:XB4 -- XS02 --") << pxtest::DumpPlan(tmpy(), "TMPY");
}

TEST_F(AirwaysTest, CrossingAirwaysInsertTheCrossingFix) {
  Open({Leg("DIR", "", "XE01", "E")}, 1);
  ASSERT_EQ(Via(1, "XB2"), 0);
  ASSERT_EQ(Via(2, "XB3"), 0);
  EXPECT_STREQ(rec().Fields.Pages.Airways.szTo[0], "XXB3");
  EXPECT_EQ(rec().Fields.Pages.Airways.lXingLeg, 2);
  ASSERT_EQ(To(2, "XN04"), 0);
  EXPECT_EQ(RouteText(tmpy()), "XE01:XB2 XE02:XB2 XXB3:XB3 XN03:XB3 XN04 --") << pxtest::DumpPlan(tmpy(), "TMPY");
  const EleFpln& x = *tmpy().L[3];
  EXPECT_STREQ(x.szIcao, "xx");
  EXPECT_NEAR(x.dLong, 300.0, 1e-6);
  EXPECT_EQ(x.lTypeRte, 2);
  EXPECT_EQ(rec().Fields.Pages.Airways.lXingLeg, -1);
}

TEST_F(AirwaysTest, NoIntersectionKeepsWhatWasInserted) {
  Open({Leg("DIR", "", "XN01", "E")}, 1);
  ASSERT_EQ(Via(1, "XB3"), 0);
  ASSERT_EQ(Via(2, "XB4"), 0);
  const std::string before = RouteText(tmpy());
  EXPECT_EQ(Via(3, "XB2"), FIELD_NO_INTERSECTION);
  EXPECT_EQ(RouteText(tmpy()), before);
  EXPECT_EQ(before, "XN01:XB3 XN02:XB3 XN03 --");
  EXPECT_EQ(State(PF_AirwaysVia3), FIELD_BRACKETS);
  EXPECT_EQ(State(PF_AirwaysTo2), FIELD_BRACKETS);
  EXPECT_STREQ(rec().Fields.Pages.Airways.szTo[1], "");
}

TEST_F(AirwaysTest, RevisedElementOutsideThePlanOrOtherOperationsAreNotAllowed) {
  Open({Leg("DIR", "", "XN01", "E")}, 1);
  for (int32_t r : {-1, 6, 200}) {
    rec().lRevWpt = r;
    EXPECT_EQ(Via(1, "XB3"), FIELD_NOT_ALLOWED) << r;
  }
  rec().lRevWpt = 1;
  ASSERT_EQ(Via(1, "XB3"), 0);
  rec().lRevWpt = 99;
  EXPECT_EQ(To(1, "XN03"), FIELD_NOT_ALLOWED);
  rec().lRevWpt = 1;
  rig_->Drv().SetSide(0);
  EXPECT_EQ(rig_->Drv().Op(rig_->Drv().Planner(), PF_AirwaysTo1, FIELD_OP_CLEAR), FIELD_NOT_ALLOWED);
  EXPECT_EQ(To(1, "XN0333"), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
}

TEST_F(AirwaysTest, FullTemporaryPlanEndsTheInsertion) {
  std::vector<BddCoRteLeg> legs = {Leg("DIR", "", "XN01", "E")};
  legs.insert(legs.end(), 142, Leg("DIR", "", "XWA01", "E"));
  Open(legs, 1);
  ASSERT_EQ(primary().lNbL, pt::kMaxElements - 1);
  ASSERT_EQ(Via(1, "XB3"), 0);
  const int32_t lLines = EventsWith("1037   ==> (InsAirwayLegs)Error while inserting Wpt in Fpln.");
  EXPECT_EQ(To(1, "XN04"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(EventsWith("1037   ==> (InsAirwayLegs)Error while inserting Wpt in Fpln."), lLines + 1);
  // one fix found room; nothing after it was overwritten
  ASSERT_EQ(tmpy().lNbL, pt::kMaxElements);
  EXPECT_STREQ(tmpy().L[2]->szIdent, "XN02");
  EXPECT_STREQ(tmpy().L[3]->szIdent, "XWA01");
  EXPECT_EQ(tmpy().L[tmpy().lNbL - 1]->lType, pt::kNoAltn);
  EXPECT_EQ(tmpy().L[pt::kMaxElements], nullptr);
  EXPECT_EQ(State(PF_AirwaysTo1), FIELD_BRACKETS);
  EXPECT_STREQ(rec().Fields.Pages.Airways.szTo[0], "");
}

TEST_F(CoRouteTest, SampleRouteXaods01BuildsTheFlightInOnePiece) {
  SDatabase& db = rig_->Database();
  rig_->Side(0);
  ASSERT_EQ(db.SelCoRteLegs("XAODS01"), 0);
  ASSERT_EQ(db.BuildCoRteFpln("XAODS01", &primary()), 0);
  const FPLN& p = primary();
  SCOPED_TRACE(pxtest::DumpPlan(p));
  EXPECT_STREQ(p.szSid[0], "XSID1");
  EXPECT_STREQ(p.szStar[0], "XSTR1");
  EXPECT_STREQ(p.szVia[0], "XVIA2");
  EXPECT_STREQ(p.szAppr[0], "I36");
  EXPECT_STREQ(p.ProcRwy[1].szRwy, "36");
  EXPECT_EQ(p.lCrzFl, 350);
  // No runway (the day's choice): the SID's common part from XWA01 runs on
  // to XWA02, where the airway XA1 ends; the direct XWA03 is the STAR's
  // first fix, its last XTM02 the VIA's first, and the VIA ends on the
  // approach's first fix XTM01 (one element with the approach's "at 3000"):
  // no discontinuity from the origin to the threshold, then the missed
  // approach's hold.
  EXPECT_EQ(Elements(p),
            "ORIGIN        XAOR    rte=0 leg=6  XSID1\n"
            "WPT           XWA01   rte=0 leg=16 XSID1     alt1=7000\n"
            "WPT           XWA02   rte=0 leg=6            alt3=9000 spd=250\n"
            "WPT           XWA03   rte=4 leg=16 XSTR1     spd=250\n"
            "WPT           XTM02   rte=4 leg=16 XVIA2\n"
            + kI36ToTheEnd);
  EXPECT_EQ(p.L[5]->dLat, 2808.0);  // XTM01 of the XADS region, 11 NM before the threshold
  EXPECT_EQ(EventsWith("not found"), 0) << rig_->Host().Events();

  // runway 09L with the route's SID chosen on DEPARTURE: the flight's whole
  // plan from the runway, still in one piece
  pxtest::ProcPages pages(*rig_);
  pages.OpenDeparture(0);
  ASSERT_EQ(pages.Rwy("09L"), 0);
  ASSERT_EQ(pages.Sid("XSID1"), 0);
  pages.Insert();
  EXPECT_STREQ(p.szDepRwy[0], "09L");
  EXPECT_EQ(Elements(p),
            "ORIGIN        XAOR09L rte=0 leg=1  C090<17>\n"
            "WPT           1500    rte=0 leg=6  XSID1\n"
            "WPT           XWA01   rte=0 leg=16 XSID1     alt1=5000 spd=220\n"
            "WPT           XWA02   rte=0 leg=6            alt3=9000 spd=250\n"
            "WPT           XWA03   rte=4 leg=16 XSTR1     spd=250\n"
            "WPT           XTM02   rte=4 leg=16 XVIA2\n"
            + kI36ToTheEnd)
      << pxtest::DumpPlan(p);
}

}  // namespace
