// The procedure inserters through the scenario rig: the sample's XAOR runway
// 09L, its SID XSID1, transition XTR1 and the STAR XSTR1 fetched with DATABASE's procedure
// queries and put into the temporary plan.
#include <vector>

#include "planner/procedures.h"
#include "scenario_fixture.h"

namespace {

// Runs the departure, SID, transition, STAR and engine-out inserters on a scenario plan and checks
// the elements they leave behind. Most tests start from a temporary plan with runway 09L in
// ProcRwy[0], fetch procedure legs from the database and pass them to an inserter. For a departure
// the runway goes in first, then the SID, then its transition, since each joins what the step
// before left in the plan. The closing table test needs no plan and checks only how a runway is
// matched to a transition name.
class ProcedureScenario : public ScenarioTest {
 protected:
  // The getter receives neither keys nor a size, so it relies on the count query that the caller
  // makes with the keys just before. A count of zero or less gives an empty vector and the getter
  // is not called.
  std::vector<BddProcLeg> Fetch(int32_t n, int32_t (*get)(BddProcLeg*)) {
    std::vector<BddProcLeg> v(n > 0 ? n : 0);
    if (n > 0) EXPECT_EQ(get(v.data()), 0);
    return v;
  }
  // XAOR - XWA02 - XADS in the temporary plan, runway 09L chosen.
  FPLN& PlanWithRunway() {
    FromTo("XAOR", "XADS");
    EXPECT_EQ(InsTmpy("XWA02", 1), 0);
    FPLN& t = rec().TmpyFPLN;
    EXPECT_EQ(rig_->Database().GetRwy("XAOR", "XA", "RW09L", &t.ProcRwy[0]), 0);
    return t;
  }
  // An element carries the leg that leaves it, so a procedure name stands on the point before each
  // leg and the last point joined has none. The airway is printed only for types below kHold.
  std::string Lines(const FPLN& p) {
    std::string s;
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln& e = *p.L[i];
      char line[96];
      std::snprintf(line, sizeof line, "%-7.8s %-13s r%d %.8s\n", e.szIdent, pxtest::ElementTypeName(e.lType),
                    e.lTypeRte, e.lType < pt::kHold ? e.szAirway : "");
      s += line;
    }
    return s;
  }
};

TEST_F(ProcedureScenario, RunwayAloneGetsItsAltitudePointAndADiscontinuity) {
  FPLN& t = PlanWithRunway();
  // Copied before the insertion, so the expected geometry does not depend on what the call does to
  // the plan.
  const BddRunway rwy = t.ProcRwy[0];
  ASSERT_EQ(planner::InsDepRwyElt(&t, 0), 0);
  SCOPED_TRACE(pxtest::DumpPlan(t, "TMPY"));
  // 09L: threshold 400 ft, course 090
  EXPECT_EQ(Shape(t), "ORIGIN XAOR09L / WPT 1900  / DISCONTINUITY / WPT XWA02 / DISCONTINUITY / DEST XADS / "
                      "END OF F-PLN / NO ALTN F-PLN");
  EXPECT_STREQ(t.L[0]->szAirway, "XAO090");
  EXPECT_EQ(t.L[0]->lLegKind, pt::kLegVA);
  EXPECT_DOUBLE_EQ(t.L[0]->dPredAlt, 400.0);
  EXPECT_DOUBLE_EQ(t.L[1]->dPredAlt, 1900.0);
  SCompute& c = *planner::Ctx().pCompute;
  // The climb from 400 to 1900 ft is 1500 ft, which over 3.0 NM makes 500 ft per NM.
  EXPECT_NEAR(c.CalcDistance(rwy.dLat, rwy.dLong, t.L[1]->dLat, t.L[1]->dLong), 3.0, 1e-6);
  EXPECT_NEAR(c.CalcBearing(rwy.dLat, rwy.dLong, t.L[1]->dLat, t.L[1]->dLong), 90.0, 0.01);
  // The leg after the altitude point is measured from the runway to XWA02, not from the point
  // itself.
  EXPECT_NEAR(t.L[1]->dLegDist, c.CalcDistance(rwy.dLat, rwy.dLong, t.L[3]->dLat, t.L[3]->dLong), 1e-9);
  EXPECT_EQ(t.L[2]->lTypeRte, 2);

  // a second choice replaces the departure, not adds to it
  ASSERT_EQ(planner::InsDepRwyElt(&t, 0), 0);
  // Eight is the count of the shape above; a second altitude point and discontinuity would make it
  // ten.
  EXPECT_EQ(t.lNbL, 8);
}

TEST_F(ProcedureScenario, SidJoinsTheEnRouteFixAndTransitionAddsNoRepeatedFix) {
  FPLN& t = PlanWithRunway();
  SDatabase& db = rig_->Database();
  const std::vector<BddProcLeg> sid = Fetch(db.CountSidLegs("XAOR", "XA", "XSID1", "09L"), db.GetSidLegs);
  // Must stop the test on a mismatch, because the calls below pass a fixed count of 4 with this
  // buffer.
  ASSERT_EQ(sid.size(), 4u);
  EXPECT_EQ(planner::RwyInProcList("09L", sid.data(), 4), 1);
  ASSERT_EQ(planner::InsDepRwyElt(&t, 1), 0);
  ASSERT_EQ(planner::InsSidLegs(&t, sid.data(), 4), 0);
  // the SID ends on XWA02, which the plan already held: no discontinuity
  EXPECT_EQ(Lines(t),
            "XAOR09L ORIGIN        r0 C090\x17 \n"
            "1500    WPT           r0 XSID1\n"
            "XWA01   WPT           r0 XSID1\n"
            "XWA02   WPT           r0 \n"
            "        DISCONTINUITY r0 \n"
            "XADS    DEST          r6 \n"
            "        END OF F-PLN  r0 \n"
            "        NO ALTN F-PLN r0 \n")
      << pxtest::DumpPlan(t, "TMPY");

  const std::vector<BddProcLeg> trans =
      Fetch(db.CountSidTransLegs("XAOR", "XA", "XSID1", "XTR1"), db.GetSidTransLegs);
  ASSERT_EQ(trans.size(), 2u);
  ASSERT_EQ(planner::InsSidTransLegs(&t, trans.data(), 2), 0);
  // XTR1 starts on XWA02, the SID's last fix, and ends on XWA03
  EXPECT_EQ(Shape(t), "ORIGIN XAOR09L / WPT 1500  / WPT XWA01 / WPT XWA02 / WPT XWA03 / DISCONTINUITY / "
                      "DEST XADS / END OF F-PLN / NO ALTN F-PLN")
      << pxtest::DumpPlan(t, "TMPY");
  // The shared XWA02 keeps the SID's route type 0, while XWA03 and the discontinuity behind it
  // take the transition's 1.
  EXPECT_EQ(t.L[3]->lTypeRte, 0);
  EXPECT_EQ(t.L[4]->lTypeRte, 1);
  EXPECT_EQ(t.L[5]->lTypeRte, 1);
}

TEST_F(ProcedureScenario, FullPlanStopsTheRunwayWithNews1037) {
  FPLN& t = PlanWithRunway();
  while (t.lNbL < pt::kMaxElements) ASSERT_EQ(InsEleFpln(&t.lNbL, t.L, pt::kWaypoint, 2), 0);
  const int32_t lNb = t.lNbL;
  EXPECT_EQ(planner::InsDepRwyElt(&t, 0), kPlannerListError);
  EXPECT_EQ(t.lNbL, lNb);
  // The origin is renamed from XAOR before the insertion fails, so a failed call keeps the element
  // count but not the old ident.
  EXPECT_STREQ(t.L[0]->szIdent, "XAOR09L");
  const std::string ev = rig_->Host().Events();
  EXPECT_NE(ev.find("1037   ==> (InsDepRwyElt)Error while inserting Wpt in Fpln."), std::string::npos) << ev;
}

TEST_F(ProcedureScenario, StarJoinsTheEnRouteAtItsFirstPoint) {
  FromTo("XAOR", "XADS");
  ASSERT_EQ(InsTmpy("XWA03", 1), 0);
  FPLN& t = rec().TmpyFPLN;
  ASSERT_EQ(Shape(t), "ORIGIN XAOR / WPT XWA03 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  SDatabase& db = rig_->Database();
  const std::vector<BddProcLeg> star = Fetch(db.CountStarLegs("XADS", "XA", "XSTR1"), db.GetStarLegs);
  ASSERT_FALSE(star.empty());
  // Index 3 is the destination in the shape above. The STAR closes the discontinuity at index 2,
  // where XTM02 then stands.
  ASSERT_EQ(planner::InsStarLegs(&t, 3, static_cast<int32_t>(star.size()), star.data()), 0);
  // XSTR1 starts on XWA03, already the last en-route point: it is held once
  EXPECT_EQ(Lines(t),
            "XAOR    ORIGIN        r0 \n"
            "XWA03   WPT           r4 XSTR1\n"
            "XTM02   WPT           r4 \n"
            "XADS    DEST          r6 \n"
            "        END OF F-PLN  r0 \n"
            "        NO ALTN F-PLN r0 \n")
      << pxtest::DumpPlan(t, "TMPY") << rig_->Host().Events();
  EXPECT_EQ(t.L[2]->lLegKind, pt::kLegCF);
  EXPECT_EQ(t.L[2]->szAirway[0], '\0');
}

TEST_F(ProcedureScenario, EngineOutSidReplacesTheEngineOutList) {
  FPLN& t = PlanWithRunway();
  BddProcLeg ca{};
  std::snprintf(ca.szPath, sizeof ca.szPath, "CA");
  std::snprintf(ca.szDesc, sizeof ca.szDesc, "    ");
  std::snprintf(ca.szIdent, sizeof ca.szIdent, "EO09L");
  ca.dCrs = 90.0;
  ca.lAltDesc = 1;
  // Not a round figure on purpose of the check below: 1505 ft must give the ident 1500.
  ca.lAlt1 = 1505;
  ca.lSpeedLimit = -1;
  ca.dAngle = 90.0;
  for (int32_t pass = 0; pass < 2; ++pass) {  // a second rebuild leaves no leftovers
    ASSERT_EQ(planner::InsEosidLegs(&t, &ca, 1), 0) << rig_->Host().Events();
    const EosList& eos = t.EOS[0];
    // One element at the runway position and one altitude point; legs added to the first pass's
    // list would raise the count on the second.
    ASSERT_EQ(eos.lNbL, 2);
    EXPECT_DOUBLE_EQ(eos.L[0]->dLat, t.ProcRwy[0].dLat);
    EXPECT_DOUBLE_EQ(eos.L[0]->dLong, t.ProcRwy[0].dLong);
    EXPECT_STREQ(eos.L[1]->szIdent, "1500 ");
    EXPECT_EQ(eos.L[1]->lTypeRte, 8);
  }
}

// A transition ending in B serves 27L as well as plain 09, and ALL serves 27L. A named side must
// match exactly, so RW09L does not serve 09, and an empty transition serves nothing.
TEST(RwyInProcList, ServesTheRunwayItsTransitionNames) {
  struct Case {
    const char* szRwy;
    const char* szTrans;
    int32_t lServes;
  } kCases[] = {{"27L", "RW27L", 1}, {"27L", "RW27B", 1}, {"27L", "ALL", 1}, {"27L", "RW27R", 0},
                {"09", "RW09", 1},   {"09", "RW09B", 1},   {"09", "RW09L", 0},  {"27L", "", 0}};
  for (const Case& k : kCases) {
    BddProcLeg leg{};
    std::snprintf(leg.szTrans, sizeof leg.szTrans, "%s", k.szTrans);
    EXPECT_EQ(planner::RwyInProcList(k.szRwy, &leg, 1), k.lServes) << k.szRwy << " " << k.szTrans;
  }
}

}  // namespace
