// The STEP ALTS fields through the MCDU call driver on the scenario rig:
// waypoint and altitude checked then committed, a place/distance step
// created by DATABASE and inserted, the altitude alone, the validity that
// marks a step to be flown, and the secondary twins on every line.
#include "revision_fixture.h"

namespace {

using mcdudrv::Value;
using pxtest::DumpPlan;

// Enters cruise steps through the call driver and checks two results separately: the record kept
// in Steps and the flag and altitude written on the plan element itself. SetUp builds a short
// cruise in the primary plan, copies it to the secondary and clears the logs, so each test starts
// from the same route. A test first selects the page line with Line, because the entry fields
// carry no line number, then sends the fields together with Step or DistStep. An accepted step may
// still be left unmarked, so a zero result alone does not prove it will be flown.
class StepAltsTest : public RevisionTest {
 protected:
  // XAOR / XWA01 / XWA02 / (T/D) / XWA03 / DISC / XADS, in cruise at FL350,
  // 250 NM from XWA02 to the top of descent.
  void Cruise(FPLN& p) {
    // The level is in hundreds of feet, so 350 matches the 35000.0 ft predictions set below. Index
    // 3 puts (T/D) between XWA02 and XWA03, leaving XWA01 and XWA02 at 1 and 2, the indexes the
    // tests rely on.
    p.lCrzFl = 350;
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, 3), 0);
    std::snprintf(p.L[3]->szIdent, sizeof p.L[3]->szIdent, "(T/D)");
    for (int32_t i = 1; i < 3; ++i) {
      p.L[i]->lLegWord = 1;
      p.L[i]->dPredAlt = 35000.0;
    }
    // A leg's distance sits on the element it starts from, so this is the run from XWA02 to (T/D).
    p.L[2]->dLegDist = 250.0;
  }
  void SetUp() override {
    RevisionTest::SetUp();
    Route({"XWA01", "XWA02", "XWA03"});
    Cruise(primary());
    rig_->Drv().Service(svc().CopyActiveToSec);
    // Clearing comes last so that nothing logged while building the route can satisfy a test that
    // searches for a message.
    pxtest::ScenarioRig::ClearLogs();
  }
  FPLN& sec() { return rec().SecondaryFPLN; }
  void Line(int32_t lPlan, int32_t l) { rec().Fields.Pages.Plan[lPlan].lStepLine = l; }
  int32_t Step(PlannerField wpt, const char* sz, int32_t alt) {
    rig_->Side(0);
    rig_->Drv().SetSide(0);
    return rig_->Drv().Compound(rig_->Drv().Planner(), {{wpt, Value::Text(sz)}, {AltOf(wpt), Value::Int(alt)}});
  }
  // Anything other than PF_StepAltsWpt maps to the secondary field, so pass only one of the two
  // waypoint fields.
  static PlannerField AltOf(PlannerField wpt) { return wpt == PF_StepAltsWpt ? PF_StepAltsAlt : PF_SecStepAltsAlt; }
  static PlannerField DistOf(PlannerField wpt) { return wpt == PF_StepAltsWpt ? PF_StepAltsDist : PF_SecStepAltsDist; }
  int32_t DistStep(PlannerField wpt, const char* sz, int32_t dist, int32_t alt) {
    rig_->Side(0);
    rig_->Drv().SetSide(0);
    return rig_->Drv().Compound(rig_->Drv().Planner(),
                                {{wpt, Value::Text(sz)}, {DistOf(wpt), Value::Int(dist)}, {AltOf(wpt), Value::Int(alt)}});
  }
};

TEST_F(StepAltsTest, AStepAtAWaypointOfTheCruiseIsMarkedToBeFlown) {
  Line(0, 0);
  EXPECT_EQ(Step(PF_StepAltsWpt, "XWA02", 37000), 0);
  const FPLN& p = primary();
  EXPECT_STREQ(p.Steps.Step[0].szIdent, "XWA02");
  EXPECT_EQ(p.Steps.Step[0].lAlt, 37000);
  EXPECT_EQ(p.Steps.Step[0].lActive, 1);
  EXPECT_EQ(p.Steps.lStepCount, 1);
  EXPECT_EQ(p.L[2]->lStepFlag, 1);
  EXPECT_EQ(p.L[2]->lStepWord, 37000);
  // The revised waypoint is an index into L, and XWA02 is element 2.
  EXPECT_EQ(rec().lRevWpt, 2);
}

TEST_F(StepAltsTest, AStepLessThan200NmBeforeTheTopOfDescentIsStoredUnmarked) {
  // Overrides the 250 NM from SetUp; 150 is under the 200 NM needed, so the step is stored but its
  // element stays clear.
  primary().L[2]->dLegDist = 150.0;
  Line(0, 0);
  EXPECT_EQ(Step(PF_StepAltsWpt, "XWA02", 37000), 0);
  const FPLN& p = primary();
  EXPECT_STREQ(p.Steps.Step[0].szIdent, "XWA02");
  EXPECT_EQ(p.Steps.Step[0].lAlt, 37000);
  EXPECT_EQ(p.Steps.Step[0].lActive, 0);
  EXPECT_EQ(p.L[2]->lStepFlag, 0);
  EXPECT_EQ(p.L[2]->lStepWord, 0);
}

TEST_F(StepAltsTest, RefusedEntriesChangeNothing) {
  Line(0, 0);
  const std::string before = DumpPlan(primary());
  struct Case {
    const char* name;
    const char* szWpt;
    int32_t lAlt, lResult;
  } cases[] = {
      {"the first element", "XAOR", 37000, FIELD_NOT_ALLOWED},
      {"not in the plan", "XWA09", 37000, FIELD_NOT_ALLOWED},
      {"eight characters", "XWA02XXX", 37000, FIELD_OUT_OF_RANGE},
      {"above 45000", "XWA02", 45001, FIELD_OUT_OF_RANGE},
      {"within 1000 ft of the predicted altitude", "XWA02", 35900, FIELD_NOT_ALLOWED},
  };
  for (const Case& c : cases) EXPECT_EQ(Step(PF_StepAltsWpt, c.szWpt, c.lAlt), c.lResult) << c.name;
  // One comparison covers all five refusals, since a change made by any of them would still show
  // here.
  EXPECT_EQ(DumpPlan(primary()), before);
  EXPECT_EQ(primary().Steps.lStepCount, 0);
  Line(0, 4);  // a line the page does not have
  EXPECT_EQ(Step(PF_StepAltsWpt, "XWA02", 37000), FIELD_NOT_ALLOWED);
  Line(0, -1);
  EXPECT_EQ(Step(PF_StepAltsWpt, "XWA02", 37000), FIELD_NOT_ALLOWED);
}

TEST_F(StepAltsTest, AStepAboveTheMaximumAltitudeIsAcceptedWithItsMessageOnBothSides) {
  primary().lPredValid = 1;
  // The stub gives 39000 ft whatever its argument, so 40000 exceeds the maximum altitude yet stays
  // under the 45000 entry limit.
  rig_->ModelAv().GetMaxAlt = [](double) { return 39000.0; };
  Line(0, 0);
  EXPECT_EQ(Step(PF_StepAltsWpt, "XWA02", 40000), 0);
  // The entry is made on side 0 only, but the message has to reach both.
  for (int32_t s = 0; s < 2; ++s) {
    const std::vector<int32_t> n = pxtest::ScenarioRig::Mcdu(s).Numbers();
    EXPECT_NE(std::find(n.begin(), n.end(), MCDU_MSG_STEP_ABOVE_MAX_FL), n.end()) << s;
  }
  EXPECT_EQ(primary().Steps.Step[0].lAlt, 40000);
}

TEST_F(StepAltsTest, DistanceStepsMustStayOnTheirLeg) {
  Line(0, 0);
  primary().L[1]->dLegDist = 20.0;  // XWA01 to XWA02
  // Going back 30 NM from XWA02 would pass XWA01, which is only 20 NM away. Zero is a format error
  // rather than a range error, and 250, the whole distance set on XWA02, is refused too.
  EXPECT_EQ(DistStep(PF_StepAltsWpt, "XWA02", -30, 37000), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(DistStep(PF_StepAltsWpt, "XWA02", 0, 37000), FIELD_FORMAT_ERROR);
  EXPECT_EQ(DistStep(PF_StepAltsWpt, "XWA02", 250, 37000), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(primary().Steps.lStepCount, 0);
}

TEST_F(StepAltsTest, ADistanceStepInsertsItsPlaceDistancePoint) {
  Line(0, 0);
  EXPECT_EQ(DistStep(PF_StepAltsWpt, "XWA02", 10, 37000), 0);
  const FPLN& p = primary();
  SCOPED_TRACE(DumpPlan(p));
  // the insertion takes the pseudo waypoints out: the point follows XWA02
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / WPT PD01 / WPT XWA03 / DISCONTINUITY / DEST XADS"
                      " / END OF F-PLN / NO ALTN F-PLN");
  // Taken after the entry because the insertion shifts the elements: index 3 held (T/D) before and
  // holds PD01 now.
  const EleFpln& w = *p.L[3];
  EXPECT_EQ(w.lStepFlag, 1);
  EXPECT_EQ(w.lStepWord, 37000);
  EXPECT_NEAR(w.dLat, 2790.0, 1e-6);  // 10 NM north of XWA02
  EXPECT_STREQ(p.Steps.Step[0].szIdent, w.szIdent);
  EXPECT_EQ(p.Steps.Step[0].lActive, 1);
  // The revision moves to the inserted point, not to XWA02 at index 2, the waypoint that was
  // typed.
  EXPECT_EQ(rec().lRevWpt, 3);
}

TEST_F(StepAltsTest, AFullPilotStoreAnswersListOf20InUse) {
  Line(0, 0);
  rig_->Side(0);
  for (int32_t k = 1; k <= 20; ++k) rig_->Database().NewPdWpt("XWA01", k, 2740.0 + k, 300.0);
  // Dumped after the store is filled, so the comparison isolates the effect of the refused step,
  // which would need a 21st point.
  const std::string before = DumpPlan(primary());
  EXPECT_EQ(DistStep(PF_StepAltsWpt, "XWA02", 10, 37000), FIELD_LIST_FULL);
  EXPECT_EQ(DumpPlan(primary()), before);
}

TEST_F(StepAltsTest, ADistanceStepInAFullPlanIsStoredUnmarked) {
  FPLN& p = primary();
  while (p.lNbL < pt::kMaxElements) {
    // Index 5 lies just after XWA03, so the fillers leave the cruise elements where they were. The
    // loop ends because each insertion raises lNbL, which also makes the names unique: a count of
    // 42 gives F042.
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 5), 0);
    std::snprintf(p.L[5]->szIdent, sizeof p.L[5]->szIdent, "F%03d", p.lNbL);
    p.L[5]->dLat = 2800.0;
    p.L[5]->dLong = 300.0;
  }
  Line(0, 0);
  EXPECT_EQ(DistStep(PF_StepAltsWpt, "XWA02", 10, 37000), 0);
  EXPECT_EQ(p.lNbL, pt::kMaxElements);
  // The step record keeps the point's name although no element could be added, and the loop below
  // checks that no other element was marked in its place.
  EXPECT_STREQ(p.Steps.Step[0].szIdent, "PD01");
  EXPECT_EQ(p.Steps.Step[0].lActive, 0);
  for (int32_t i = 0; i < p.lNbL; ++i) {
    EXPECT_EQ(p.L[i]->lStepFlag, 0) << i;
    EXPECT_EQ(p.L[i]->lStepWord, 0) << i;
  }
}

TEST_F(StepAltsTest, AnAltitudeAloneOnLineZeroWaitsAboveTheCruiseLevelAndKeepsRealWaypoints) {
  FPLN& p = primary();
  Line(0, 0);
  p.Steps.lOptStepPending = 1;
  // The reference is held by element id, not by index. XWA02 directly behind it is the waypoint
  // that would be lost if the next element were removed without checking that it is a "(S/C)".
  p.Steps.lOptStepRefId = p.L[1]->lId;  // XWA01, with XWA02 right after it
  rig_->Side(0);
  rig_->Drv().SetSide(0);
  // 35000 only equals cruise level 350, and the altitude must be above it.
  EXPECT_EQ(Op(PF_StepAltsAlt, FIELD_OP_ENTER, Value::Int(35000)), FIELD_OUT_OF_RANGE);
  const std::string before = Shape(p);
  EXPECT_EQ(Op(PF_StepAltsAlt, FIELD_OP_ENTER, Value::Int(39000)), 0);
  EXPECT_EQ(Shape(p), before);  // no "(S/C)" after the reference: nothing deleted
  EXPECT_EQ(p.Steps.Step[0].lAlt, 39000);
  EXPECT_EQ(p.Steps.lStepCount, 1);
  EXPECT_EQ(p.Steps.lOptStepFirst, 1);
  // a "(S/C)" there gives way
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, 2), 0);
  std::snprintf(p.L[2]->szIdent, sizeof p.L[2]->szIdent, "(S/C)");
  EXPECT_EQ(Op(PF_StepAltsAlt, FIELD_OP_ENTER, Value::Int(39000)), 0);
  // The shape was taken before "(S/C)" went in, so equality proves that it was removed and XWA02
  // kept.
  EXPECT_EQ(Shape(p), before);
}

TEST_F(StepAltsTest, SecondaryStepsGoOnEveryLineButNotAsAnAltitudeAlone) {
  Cruise(sec());
  Line(1, 2);
  sec().Steps.Step[1].lAlt = 35000;
  EXPECT_EQ(Step(PF_SecStepAltsWpt, "XWA02", 37000), 0);
  EXPECT_STREQ(sec().Steps.Step[2].szIdent, "XWA02");
  EXPECT_EQ(sec().Steps.Step[2].lAlt, 37000);
  EXPECT_EQ(sec().Steps.Step[2].lActive, 1);
  // The same line of the primary must stay empty, which would catch a write to the wrong plan.
  EXPECT_EQ(primary().Steps.Step[2].lAlt, 0);
  Line(1, 0);
  rig_->Side(0);
  rig_->Drv().SetSide(0);
  EXPECT_EQ(Op(PF_SecStepAltsAlt, FIELD_OP_ENTER, Value::Int(39000)), FIELD_NOT_ALLOWED);
  EXPECT_EQ(sec().Steps.Step[0].lAlt, 0);
}

}  // namespace
