// The step pseudo waypoints and the purge of reached steps, on EQ-600 in the
// test host: COMPUTE's own geodesy, a 3-degree climb (318.0 ft/NM), CRZ FL350,
// the aircraft 60 NM before EQ060 in the climb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "eq600_climb_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/predictions.h"

using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

// Each test hand-writes step records into the plan with AddStep, runs the predictions with Predict
// or calls PurgeStepAlts directly, then reads back the pseudo waypoints, the records and the
// messages posted. The plan, the step list and the fakes are shared state reached through the
// fixture, so a test that goes through several cases has to reset them itself. Where a check
// depends on speeds or times of an earlier run, Predict is called twice. The last two tests leave
// the steps aside and check the optimum level, first by its formula and then as fuel is burnt.
class StepsTest : public Eq600ClimbTest {
 protected:
  static int32_t CountIdent(const char* szIdent) {
    int32_t n = 0;
    for (int32_t i = 0; i < P().lNbL; ++i) n += std::strcmp(P().L[i]->szIdent, szIdent) == 0;
    return n;
  }
  // Adds a step record at a waypoint of the plan (or "(OPT)").
  static void AddStep(const char* szIdent, int32_t lAlt, int32_t lDir) {
    StepList& s = P().Steps;
    // The record is appended at the current count with no bounds check, so a test must stay within
    // the array.
    StepAlt& r = s.Step[s.lStepCount++];
    r = StepAlt{};
    std::strncpy(r.szIdent, szIdent, sizeof r.szIdent - 1);
    r.lAlt = lAlt;
    r.lActive = 1;
    r.lDir = lDir;
    // "(OPT)" names no element of the plan, so Find returns a negative index and only the record
    // is written; a real waypoint also gets its flag and altitude.
    if (int32_t i = Find(szIdent); i >= 0) {
      P().L[i]->lStepFlag = 1;
      P().L[i]->lStepWord = lAlt;
    }
  }
  static void Predict() {
    ForceNouvellesPreds(0);
    MajPreds();
  }
  // NM from the aircraft to the "(T/D)" along the plan.
  static double ToTd(int32_t i) {
    double d = 0.0;
    // An element's dLegDist is the leg that leaves it, so the sum starts with element i and stops
    // before adding the leg of "(T/D)". Without a "(T/D)" it runs to the end of the plan, and i
    // must be a valid index.
    for (int32_t j = i; j < P().lNbL && std::strcmp(P().L[j]->szIdent, "(T/D)") != 0; ++j) d += P().L[j]->dLegDist;
    return d;
  }
};

TEST_F(StepsTest, ClimbStepFarFromTopOfDescentPlacesStepClimbAndItsTopOfClimb) {
  AddStep("EQ120", 39000, 1);
  Predict();
  // Saved before the second run, which predicts this time anew; the record is later compared with
  // this earlier value.
  const double t120 = P().L[Find("EQ120")]->dPredTime;
  Predict();  // the record takes the time the last run predicted at its waypoint
  const int32_t sc = Find("(S/C)");
  // At least 1, not 0, because the element before it is read next.
  ASSERT_GE(sc, 1);
  EXPECT_STREQ(P().L[sc - 1]->szIdent, "EQ120");
  EXPECT_EQ(P().L[sc]->lLegWord, 1);
  EXPECT_DOUBLE_EQ(P().L[sc]->dPredAlt, 35000.0);
  // the second "(T/C)" ends the step climb, 4000 / 318.0 NM after the step point
  int32_t tc = -1;
  // The search starts after "(S/C)" because the initial climb to the cruise level has its own
  // "(T/C)" earlier in the plan.
  for (int32_t i = sc + 1; i < P().lNbL && tc < 0; ++i)
    if (std::strcmp(P().L[i]->szIdent, "(T/C)") == 0) tc = i;
  ASSERT_EQ(tc, sc + 1);
  EXPECT_EQ(P().L[tc]->lTypeRte, 2);
  EXPECT_EQ(P().L[tc]->lLegWord, 1);
  EXPECT_NEAR(P().L[sc]->dLegDist, 12.58, 0.01);
  EXPECT_DOUBLE_EQ(P().L[tc]->dPredAlt, 39000.0);
  const int32_t td = Find("(T/D)");
  ASSERT_GT(td, tc + 1);
  for (int32_t i = tc + 1; i < td; ++i) EXPECT_DOUBLE_EQ(P().L[i]->dPredAlt, 39000.0) << P().L[i]->szIdent;
  const StepAlt& r = P().Steps.Step[0];
  EXPECT_EQ(r.lActive, 1);
  EXPECT_EQ(r.lDir, 1);
  EXPECT_NEAR(r.dDist, 120.0, 0.5);  // 60 NM to EQ060, 60 more to EQ120
  EXPECT_DOUBLE_EQ(r.dTime, t120);
  EXPECT_GT(t120, 0.0);
  EXPECT_TRUE(C().posted.empty());
}

TEST_F(StepsTest, ClimbStepUnder200NmFromTopOfDescentStaysInactive) {
  // A run without the step is needed first: it places the "(T/D)" from which the distance is
  // measured. About 128 NM stays well under 200 even with the tolerance of 5.
  Predict();
  ASSERT_NEAR(ToTd(Find("EQ360")), 128.0, 5.0);
  AddStep("EQ360", 39000, 1);
  Predict();
  EXPECT_EQ(Find("(S/C)"), -1);
  EXPECT_EQ(CountIdent("(T/C)"), 1);
  EXPECT_EQ(P().Steps.lStepCount, 1);
  // The step is refused by clearing lActive only; the record and its altitude stay in the list.
  EXPECT_EQ(P().Steps.Step[0].lActive, 0);
  EXPECT_EQ(P().Steps.Step[0].lAlt, 39000);
}

TEST_F(StepsTest, ClimbStepWithoutClimbGradientPlacesNothing) {
  AddStep("EQ120", 39000, 1);
  Predict();
  for (double deg : {0.0, -1.0}) {
    // Static, so that the lambda below can read it without a capture; it is assigned again on each
    // pass because an initializer would run only once.
    static double s_deg;
    s_deg = deg;
    // the climb below the cruise keeps its 3 degrees; at the cruise level none
    FakeModelAv::Rec().GetClbGradient = [](double alt, double) { return alt < 35000.0 ? 3.0 : s_deg; };
    Predict();
    ASSERT_EQ(P().L[Find("EQ120")]->lLegWord, 1);
    EXPECT_EQ(Find("(S/C)"), -1);
    EXPECT_EQ(CountIdent("(T/C)"), 1);
    // A missing gradient does not make the step inactive, unlike a step too near the top of
    // descent.
    EXPECT_EQ(P().Steps.Step[0].lActive, 1);
    // Dividing by the slope of a zero gradient would leave an infinite or NaN altitude here.
    for (int32_t i = 0; i < P().lNbL; ++i) EXPECT_TRUE(std::isfinite(P().L[i]->dPredAlt));
  }
}

TEST_F(StepsTest, DescentStepDescendsAtThousandFeetPerMinute) {
  AddStep("EQ180", 31000, 0);
  Predict();
  Predict();  // the second run flies the first run's 300-kt speeds
  const int32_t sd = Find("(S/D)");
  ASSERT_GE(sd, 1);
  EXPECT_STREQ(P().L[sd - 1]->szIdent, "EQ180");
  // The pseudo waypoint lies on EQ180 itself, so the leg between them is zero and the full 60 NM
  // to EQ240 moves to "(S/D)".
  EXPECT_DOUBLE_EQ(P().L[sd - 1]->dLegDist, 0.0);
  EXPECT_NEAR(P().L[sd]->dLegDist, 60.0, 0.5);
  EXPECT_DOUBLE_EQ(P().L[sd]->dPredAlt, 35000.0);
  EXPECT_EQ(P().Steps.Step[0].lDir, 0);
  // 4000 ft at 1000 ft/min and 300 kt: 20.0 NM, so EQ240 (60 NM on) is at 31000 ft
  EXPECT_DOUBLE_EQ(P().L[sd + 1]->dPredAlt, 31000.0);
  // EQ240 follows directly: the end of a step descent gets no pseudo waypoint, whereas a step
  // climb ends with a "(T/C)".
  EXPECT_STREQ(P().L[sd + 1]->szIdent, "EQ240");
  EXPECT_TRUE(C().posted.empty());
}

TEST_F(StepsTest, StepsOutsideTheCruiseAreDeletedWithMessageOnBothMcdus) {
  // a descent step in the descent keeps its record; a climb step in the
  // climb is removed and the record after it is still placed
  Predict();
  const int32_t td = Find("(T/D)");
  ASSERT_GE(td, 0);
  const char* szDes = nullptr;
  // Pseudo waypoints after "(T/D)" are skipped, since the step has to sit on a real waypoint.
  for (int32_t i = td + 1; i < P().lNbL && !szDes; ++i)
    if (P().L[i]->lType == planner_traits::kWaypoint) szDes = P().L[i]->szIdent;
  ASSERT_NE(szDes, nullptr);
  // szDes points into a plan element; the copy keeps the ident independent of what the next run
  // does to the plan.
  char des[8];
  std::strncpy(des, szDes, sizeof des);
  AddStep("EQ060", 39000, 1);  // still climbing
  AddStep(des, 1000, 0);
  AddStep("EQ120", 39000, 1);
  C().posted.clear();
  Predict();
  const StepList& s = P().Steps;
  // Three records go in. Removing EQ060 moves the other two down one slot and blanks the third, so
  // the run must look at the same index again or it would pass over a record.
  ASSERT_EQ(s.lStepCount, 2);
  EXPECT_STREQ(s.Step[0].szIdent, des);
  // The descent step keeps its place in the list, but its altitude is zeroed and it is made
  // inactive.
  EXPECT_EQ(s.Step[0].lAlt, 0);
  EXPECT_EQ(s.Step[0].lActive, 0);
  EXPECT_STREQ(s.Step[1].szIdent, "EQ120");
  EXPECT_EQ(s.Step[1].lActive, 1);
  EXPECT_STREQ(s.Step[2].szIdent, "");
  EXPECT_EQ(Find("(S/C)"), Find("EQ120") + 1);
  EXPECT_EQ(P().L[Find("EQ060")]->lStepFlag, 0);
  EXPECT_EQ(P().L[Find(des)]->lStepWord, 0);
  // Two messages for two refused steps, although only one record was removed.
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_STEP_DELETED, MCDU_MSG_STEP_DELETED}));
  EXPECT_EQ(C().postedColour, (std::vector<int32_t>{7, 7}));
  EXPECT_EQ(Second(), (std::vector<int32_t>{MCDU_MSG_STEP_DELETED, MCDU_MSG_STEP_DELETED}));
}

TEST_F(StepsTest, OptimumStepBehindTheAircraftIsRemoved) {
  AddStep("(OPT)", 39000, 1);
  AddStep("EQ240", 41000, 1);
  StepList& s = P().Steps;
  // AddStep writes only the record, so the optimum step's flags, reference and distance are set by
  // hand; "(OPT)" is the first record, to match lOptStepFirst.
  s.lOptStepFirst = 1;
  s.lOptStepPending = 1;
  s.lOptStepRefId = P().L[0]->lId;
  FakeSteerer::Rec().lPhase = 5;
  FakeSteerer::Rec().dDistToGo = 30.0;
  s.dOptStepDist = 10.0;  // 10 NM along a 60-NM leg of which 30 are flown
  Predict();
  EXPECT_EQ(s.lOptStepPending, 0);
  EXPECT_EQ(s.lOptStepFirst, 0);
  ASSERT_EQ(s.lStepCount, 1);
  EXPECT_STREQ(s.Step[0].szIdent, "EQ240");
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_STEP_DELETED}));
  EXPECT_EQ(Second(), (std::vector<int32_t>{MCDU_MSG_STEP_DELETED}));
}

TEST_F(StepsTest, OptimumStepAfterItsReferencePlacesStepClimb) {
  Predict();
  AddStep("(OPT)", 39000, 1);
  StepList& s = P().Steps;
  s.lOptStepFirst = 1;
  s.lOptStepPending = 1;
  // The reference is held as an element id, not an index, because inserted pseudo waypoints shift
  // the indices.
  s.lOptStepRefId = P().L[Find("EQ180")]->lId;
  s.dOptStepDist = 20.0;
  Predict();
  const int32_t sc = Find("(S/C)");
  ASSERT_GE(sc, 1);
  EXPECT_STREQ(P().L[sc - 1]->szIdent, "EQ180");
  // The inserted point splits the leg after EQ180: its first 20 NM stay with EQ180. The record's
  // distance is then 180 + 20 = 200 NM from the aircraft.
  EXPECT_NEAR(P().L[sc - 1]->dLegDist, 20.0, 1e-6);
  EXPECT_NEAR(s.Step[0].dDist, 200.0, 0.5);
  EXPECT_STREQ(P().L[sc + 1]->szIdent, "(T/C)");
  EXPECT_EQ(s.lOptStepPending, 1);
  EXPECT_TRUE(C().posted.empty());
}

struct PurgeCase {
  const char* name;
  int32_t lCrzFl;
  std::vector<StepAlt> steps;  // idents at EQ waypoints or "(OPT)"
  // Removed steps are counted from the front of the list, so steps[lRemoved] is the first one
  // expected to survive.
  int32_t lRemoved;
  int32_t lLeft;
  int32_t lMessages;
};

TEST_F(StepsTest, PurgeRemovesTheStepsTheCruiseLevelReached) {
  auto step = [](const char* id, int32_t alt, int32_t dir) {
    StepAlt r{};
    std::strncpy(r.szIdent, id, sizeof r.szIdent - 1);
    r.lAlt = alt;
    r.lActive = 1;
    r.lDir = dir;
    return r;
  };
  // Levels are in hundreds of feet and steps in feet: 370 reaches the climb to 37000 but not the
  // one to 39000. Direction decides what counts as reached: at 310 both descents, to 33000 and
  // 31000, are done, while the climb to 39000 stays.
  const std::vector<PurgeCase> cases = {
      {"climb step reached", 370, {step("EQ120", 37000, 1), step("EQ240", 39000, 1)}, 1, 1, 0},
      {"two climb steps reached", 390, {step("EQ120", 37000, 1), step("EQ240", 39000, 1)}, 2, 0, 0},
      {"optimum step reached", 390, {step("(OPT)", 39000, 1), step("EQ240", 41000, 1)}, 1, 1, 1},
      {"descent step made", 310, {step("EQ120", 33000, 0), step("EQ240", 31000, 0), step("EQ300", 39000, 1)}, 2, 1, 0},
      {"climb step not reached", 350, {step("EQ120", 37000, 1)}, 0, 1, 0},
      {"descent step below", 350, {step("EQ120", 31000, 0)}, 0, 1, 0},
      {"no steps", 350, {}, 0, 0, 0},
  };
  for (const PurgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    C().posted.clear();
    Second().clear();
    P().Steps = StepList{};
    P().Steps.lOptStepRefId = -1;
    // The cases share one plan, so flags left by the previous case would spoil the checks on
    // removed steps.
    for (int32_t i = 0; i < P().lNbL; ++i) P().L[i]->lStepFlag = 0;
    for (const StepAlt& r : c.steps) AddStep(r.szIdent, r.lAlt, r.lDir);
    if (!c.steps.empty() && std::strcmp(c.steps[0].szIdent, "(OPT)") == 0) {
      P().Steps.lOptStepFirst = 1;
      P().Steps.lOptStepPending = 1;
    }
    P().lCrzFl = c.lCrzFl;
    // Only zero or nonzero is compared, so the return value is not tied to the number of steps
    // removed.
    EXPECT_EQ(PurgeStepAlts() != 0, c.lRemoved != 0);
    EXPECT_EQ(P().Steps.lStepCount, c.lLeft);
    // Survivors close up to the front, and the slots they free must have blank idents.
    for (int32_t k = c.lLeft; k < 4; ++k) EXPECT_STREQ(P().Steps.Step[k].szIdent, "");
    if (c.lLeft > 0) EXPECT_STREQ(P().Steps.Step[0].szIdent, c.steps[c.lRemoved].szIdent);
    for (int32_t k = 0; k < c.lRemoved; ++k)
      if (int32_t i = Find(c.steps[k].szIdent); i >= 0) EXPECT_EQ(P().L[i]->lStepFlag, 0);
    EXPECT_EQ(static_cast<int32_t>(C().posted.size()), c.lMessages);
    EXPECT_EQ(static_cast<int32_t>(Second().size()), c.lMessages);
    // Only the optimum step case expects a message, so the count also selects the case whose
    // optimum flags must be cleared.
    if (c.lMessages) {
      EXPECT_EQ(P().Steps.lOptStepPending, 0);
      EXPECT_EQ(P().Steps.lOptStepFirst, 0);
    }
  }
}

TEST_F(StepsTest, OptimumLevelFormulaByAircraft) {
  struct Case {
    int32_t lAircraft;
    double d, w, m;
    int32_t lFl;
  };
  // The formula's value is cut down to a multiple of ten, not rounded: 358.2 gives 350. Limits
  // apply at both ends: 68.57 would give 60 but is raised to 70, and 463 is held at 410.
  const Case cases[] = {
      {1002, 200, 170, 0.80, 260},   // light: 0.935 x 200 + 76.5 = 263.5
      {1002, 200, 190, 0.80, 250},   // heavy: 251.4
      {1002, 350, 180, 0.80, 350},   // otherwise: 0.424 x 350 + 209.8 = 358.2
      {1002, 450, 180, 0.80, 380},   // otherwise, flat 385
      {1002, 600, 200, 0.82, 370},   // -1.1428571 x 200 + 602.28571 = 373.7
      {1003, 600, 200, 0.82, 370},   // -1.0117647 x 200 + 580 = 377.6
      {1003, 400, 220, 0.80, 330},   // 40 - 20 + 312 = 332
      {1003, 600, 100, 0.84, 410},   // 463: limited
      {1002, 10, 170, 0.80, 80},     // 85.85
      {1002, 0, 190, 0.80, 70},      // 68.57: limited
      {1003, 2000, 500, 0.84, 70},   // far below: limited
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.d);
    planner::Ctx().host.lAircraftType = k.lAircraft;
    EXPECT_EQ(OptFlFormula(k.d, k.w, k.m), k.lFl);
  }
}

TEST_F(StepsTest, OptimumLevelRisesWithFuelBurntInCruise) {
  for (int32_t lAircraft : {1002, 1003}) {
    planner::Ctx().host.lAircraftType = lAircraft;
    // Phase and weight go back to their starting values for each aircraft, so the second does not
    // start from the first one's burnt fuel.
    FakeSteerer::Rec().lPhase = 3;
    FakeModelAv::Rec().dGrossWeight = 140.0;
    ComputeOptFl();
    const int32_t before = rec().Fields.Pages.lProgOptFl;
    const double alt = planner::Ctx().pred.dOptAlt;
    EXPECT_EQ(alt, before * 100.0);
    FakeSteerer::Rec().lPhase = 5;
    FakeModelAv::Rec().dGrossWeight = 135.0;
    ComputeOptFl();
    // 5 t burnt raise the altitude by 100 ft per tonne for 1002 and by 80 ft per tonne for 1003.
    EXPECT_DOUBLE_EQ(planner::Ctx().pred.dOptAlt, alt + (lAircraft == 1002 ? 500.0 : 400.0));
    EXPECT_EQ(rec().Fields.Pages.lProgOptFl, before + (lAircraft == 1002 ? 5 : 4));
    // 5.625 t burnt: 562.5 ft (A330) and 450 ft (A340); the half goes up
    FakeModelAv::Rec().dGrossWeight = 134.375;
    // For 1003 the rise is exactly 4.5 levels and must show as 5; for 1002 it is 5.625, shown as
    // 6.
    ComputeOptFl();
    EXPECT_EQ(rec().Fields.Pages.lProgOptFl, before + (lAircraft == 1002 ? 6 : 5));
  }
}

}  // namespace
