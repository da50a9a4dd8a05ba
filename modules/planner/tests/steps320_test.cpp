// The A320 step climb and step descent: feasibility against the cruise legs,
// the step placed into a built profile, its removal, the level ceiling, the
// descent gradient and the step points. Hand-worked references:
//   climb 31000 -> 35000 ft at 2.0 deg: 4000 / sin(2 deg) / 6076.12 = 18.8630 NM
//   descent 31000 -> 29000 ft at 3.0 deg: 2000 / tan(3 deg) / 6076.12 = 6.2806 NM
//   3-degree descent gradient: sin(-3 deg) x 6076.12 = -317.99 ft/NM
#include <algorithm>
#include <cmath>

#include "a320_fixture.h"
#include "planner/predictions.h"

namespace a320test {
namespace {

using StepsTest = A320Test;

constexpr double kClimbTo35000Nm = 18.8632;

// Cruise legs of the given lengths after an origin, then the destination;
// CRZ FL 310.
void Cruise(FPLN& p, const std::vector<double>& legs) {
  p.lCrzFl = 310;
  std::vector<int32_t> types{pt::kOrigin};
  for (size_t i = 0; i < legs.size(); ++i) types.push_back(2);
  types.push_back(pt::kDest);
  BuildPlan(p, types);
  p.L[0]->lLegWord = 0;  // the climb
  for (size_t i = 0; i < legs.size(); ++i) p.L[i + 1]->lLegWord = 1, p.L[i + 1]->dLegDist = legs[i];
  p.L[legs.size() + 1]->lLegWord = 2;
}

TEST_F(StepsTest, StepFitsTheCruiseLegs) {
  const struct {
    int32_t kind, alt;
    double dist;
    int32_t result;
  } cases[] = {
      {1, 35000, 19.0, 1}, {1, 35000, 18.0, 0}, {1, 35000, 18.87, 1}, {1, 35000, 18.86, 0},
      {0, 29000, 6.3, 1},  {0, 29000, 6.2, 0},  {2, 29000, 6.29, 1},  {2, 29000, 6.28, 0},
  };
  for (const auto& c : cases) {
    Cruise(prim(), {c.dist / 2.0, c.dist / 2.0});
    EXPECT_EQ(CheckStep(c.kind, &prim(), 1, c.alt), c.result) << c.kind << " " << c.dist;
  }
  // the gradient asked at CRZ FL for the gross weight at the leg, truncated
  Cruise(prim(), {10.0, 10.0});
  prim().dZfw = 60.0;
  prim().L[1]->dEfob = 8.9;
  CheckStep(1, &prim(), 1, 35000);
  EXPECT_EQ(N().dGradientAlt, 31000.0);
  EXPECT_EQ(N().dGradientWeight, 68.0);
}

TEST_F(StepsTest, CruiseSegmentEndsTheAvailableDistance) {
  Cruise(prim(), {10.0, 10.0, 10.0});
  prim().L[2]->lLegWord = 2;  // the descent begins after leg 1
  EXPECT_EQ(CheckStep(1, &prim(), 1, 35000), 0);
  // a discontinuity after a cruise leg is passed
  Cruise(prim(), {10.0, 10.0});
  ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kDisco, 2), 0);
  EXPECT_EQ(CheckStep(1, &prim(), 1, 35000), 1);
}

TEST_F(StepsTest, UnusableGradientOrIndexGivesNoStep) {
  Cruise(prim(), {50.0, 50.0});
  for (double g : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    N().dGradient = g;
    EXPECT_EQ(CheckStep(1, &prim(), 1, 35000), 0) << g;
  }
  N().dGradient = 2.0;
  for (int32_t n : {-1, 4, 99, 100, 5000}) EXPECT_EQ(CheckStep(1, &prim(), n, 35000), 0) << n;
  N().m.GetClbGradient = nullptr;
  EXPECT_EQ(CheckStep(1, &prim(), 1, 35000), 0);
}

TEST_F(StepsTest, MaxLevelWithinPlannerLimits) {
  planner::Context& c = planner::Ctx();
  c.host.lAircraftType = 1002;  // no table for it
  EXPECT_EQ(ComputeMaxLevel(300.0, 0.0, 60.0, 0.78), 385);
  EXPECT_EQ(N().lLevelCalls, 0);
  c.host.lAircraftType = 1010;
  N().lLevelA = 50;
  EXPECT_EQ(ComputeMaxLevel(30.0, 0.0, 1.4, 0.78), 70);
  EXPECT_EQ(N().lLastCol, 300);  // a x 10
  EXPECT_EQ(N().lLastRow, 1);    // c rounded
  N().lLevelA = 395;
  EXPECT_EQ(ComputeMaxLevel(30.0, 0.0, 0.0, 0.78), 385);
  rec().Fields.Pages.lRecMaxFl = 350;
  EXPECT_EQ(ComputeMaxLevel(30.0, 0.0, 0.0, 0.78), 345);
  N().lLevelA = 300;
  EXPECT_EQ(ComputeMaxLevel(30.0, 0.0, 0.0, 0.78), 300);
  // above 350: the one-row tables by Mach and the host's table option
  const LevelTab* seen[4];
  int32_t k = 0;
  for (int32_t opt : {0, 1})
    for (double d : {0.78, 0.77}) {
      N().host.lLevelTabOption = opt;
      EXPECT_EQ(ComputeMaxLevel(351.0, 12.6, 0.0, d), 300);
      EXPECT_EQ(N().lLastCol, 13);
      seen[k++] = N().pLastTab;
    }
  for (int32_t i = 0; i < 4; ++i)
    for (int32_t j = i + 1; j < 4; ++j) EXPECT_NE(seen[i], seen[j]) << i << j;
  for (const LevelTab* t : seen) {
    EXPECT_EQ(t->lCols, 21);
    EXPECT_EQ(t->lRows, 0);
  }
}

TEST_F(StepsTest, LevelTablesThroughComputesLookUp) {
  // COMPUTE's own look-up on PLANNER's tables: every answer within the limits
  for (int32_t type : {1001, 1010, 1011}) {
    planner::Ctx().host.lAircraftType = type;
    for (double a : {0.0, 10.0, 28.0, 35.0})
      for (double c : {0.0, 1.0, 2.0, 3.0}) {
        const int32_t l = ComputeMaxLevel(a, 0.0, c, 0.78);
        EXPECT_GE(l, 70) << type;
        EXPECT_LE(l, 385) << type;
      }
  }
  planner::Ctx().host.lAircraftType = 1010;
  EXPECT_EQ(ComputeMaxLevel(2.8, 0.0, 0.0, 0.78), 385);  // column 28, first row: 392 held at 385
  EXPECT_EQ(ComputeMaxLevel(0.3, 0.0, 0.0, 0.78), 79);   // column 3, first row
}

TEST_F(StepsTest, DescentGradient) {
  EXPECT_NEAR(GetDesGradient(), -317.99, 0.01);
  N().m.dVertSpd = -1200.0;
  N().m.dGroundSpeed = 400.0;
  EXPECT_NEAR(GetDesGradient(), -180.0, 1e-9);  // -1200 / 400 x 60
  N().m.dGroundSpeed = 0.0;
  EXPECT_NEAR(GetDesGradient(), -317.99, 0.01);
  N().m.dGroundSpeed = 400.0;
  for (uint8_t mode : {10, 14}) {
    N().s.cVertMode = mode;
    EXPECT_NEAR(GetDesGradient(), -317.99, 0.01) << int(mode);
  }
  N().s.cVertMode = 15;
  N().m.dVertSpd = -100.0;
  EXPECT_NEAR(GetDesGradient(), -317.99, 0.01);
}

TEST_F(StepsTest, StepClimbPlacedIntoTheProfile) {
  Cruise(prim(), {10.0, 10.0, 10.0, 10.0});
  prim().L[5]->lLegWord = 1;
  ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kPseudo, 5), 0);
  std::strcpy(prim().L[5]->szIdent, "(T/D)");
  prim().L[5]->lLegWord = 2;
  prim().L[6]->lLegWord = 2;
  EleFpln& leg = *prim().L[1];
  leg.lStepFlag = 1;
  leg.lStepAlt = 35000;
  prim().lStepClbPending = 1;
  prim().dStepClb[0] = 269.6;
  prim().dStepClb[1] = 40.4;
  prim().lStepClbWord = 1;
  InsStepsInProfile(&prim());
  // origin, leg 1, (S/C), leg 2, (T/C), leg 3, leg 4, (T/D), dest, end
  ASSERT_EQ(prim().lNbL, 10);
  const int32_t types[10] = {pt::kOrigin, 2, 16, 2, pt::kPseudo, 2, 2, pt::kPseudo, pt::kDest, pt::kEndFpln};
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(prim().L[i]->lType, types[i]) << i;
  const EleFpln& sc = *prim().L[2];
  EXPECT_STREQ(sc.szIdent, "(S/C)");
  EXPECT_EQ(prim().L[1]->dLegDist, 0.0);
  EXPECT_EQ(sc.dLat, prim().L[1]->dLat);
  EXPECT_EQ(sc.dLegDist, 10.0);
  EXPECT_EQ(sc.lLegWord, 1);
  EXPECT_EQ(sc.dPredAlt, 31000.0);
  // (T/C) 18.863 NM on: the step's 10 NM and 8.863 of the next leg
  const EleFpln& tc = *prim().L[4];
  EXPECT_STREQ(tc.szIdent, "(T/C)");
  EXPECT_NEAR(sc.dLegDist + prim().L[3]->dLegDist, kClimbTo35000Nm, 1e-4);
  EXPECT_NEAR(tc.dLegDist, 20.0 - kClimbTo35000Nm, 1e-4);
  EXPECT_NEAR(tc.dLat, prim().L[3]->dLat + 8.8632, 1e-3);  // due north, 1 NM = 1 minute
  EXPECT_NEAR(tc.dLong, 0.0, 1e-9);
  EXPECT_EQ(tc.lLegKind, 2);
  EXPECT_EQ(tc.lLegWord, 1);
  EXPECT_EQ(tc.lWindDir, 270);
  EXPECT_EQ(tc.lWindSpd, 40);
  EXPECT_EQ(tc.lLegWindEntered, 1);
  // the climb over the first 10 NM: 10 x 6076.12 x sin(2 deg) = 2120.5 ft
  EXPECT_NEAR(prim().L[3]->dPredAlt, 31000.0 + 2120.5, 0.1);
  EXPECT_EQ(tc.dPredAlt, 35000.0);
  EXPECT_EQ(prim().L[5]->dPredAlt, 35000.0);
  EXPECT_EQ(prim().L[6]->dPredAlt, 35000.0);
  EXPECT_EQ(prim().L[8]->dPredAlt, 31000.0);  // after (T/D): untouched
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 0);
  EXPECT_EQ(prim().lStepClbPending, 1);
}

TEST_F(StepsTest, StepClimbThatDoesNotFitIsDeleted) {
  Cruise(prim(), {10.0, 8.0});
  EleFpln& leg = *prim().L[1];
  leg.lStepFlag = 1;
  leg.lStepAlt = 35000;
  prim().lStepClbPending = 1;
  prim().lStepDefinedAlt = 35000;
  InsStepsInProfile(&prim());
  EXPECT_EQ(prim().lNbL, 5);
  EXPECT_EQ(leg.lStepFlag, 0);
  EXPECT_EQ(leg.lStepAlt, 0);
  EXPECT_EQ(prim().lStepDefinedAlt, 0);
  EXPECT_EQ(prim().lStepClbPending, 0);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);  // both MCDUs
}

TEST_F(StepsTest, StepClimbLongerThanTheCruiseAtTheAircraftsWeightIsUndone) {
  // feasible at the leg's weight (2 deg), not at MODELAV's gross weight
  // (0.5 deg: 4000 / sin(0.5 deg) / 6076.12 = 75.4 NM of 30)
  Cruise(prim(), {10.0, 10.0, 10.0});
  N().dHeavyFrom = 70.0;
  N().dGradientHeavy = 0.5;
  N().m.dGrossWeight = 80.0;
  prim().L[1]->lStepFlag = 1;
  prim().L[1]->lStepAlt = 35000;
  prim().lStepClbPending = 1;
  InsStepsInProfile(&prim());
  EXPECT_EQ(prim().lNbL, 6);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(prim().L[i]->dPredAlt, 31000.0) << i;
  EXPECT_NEAR(prim().L[1]->dLegDist, 10.0, 1e-9);
  EXPECT_EQ(prim().L[1]->lStepFlag, 0);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
}

TEST_F(StepsTest, StepClimbInAFullPlanIsUndone) {
  Cruise(prim(), {10.0, 10.0, 10.0});
  while (prim().lNbL < pt::kMaxElements) ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kDisco, 5), 0);
  EleFpln& leg = *prim().L[1];
  leg.lStepFlag = 1;
  leg.lStepAlt = 35000;
  prim().lStepClbPending = 1;
  prim().lStepDefinedAlt = 35000;
  InsStepsInProfile(&prim());
  EXPECT_EQ(prim().lNbL, pt::kMaxElements);
  EXPECT_EQ(prim().L[2]->lType, 2);
  EXPECT_EQ(leg.dLegDist, 10.0);
  EXPECT_EQ(leg.lStepFlag, 0);
  EXPECT_EQ(prim().lStepClbPending, 0);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
  // room for the (S/C) but not the (T/C): both go
  Cruise(prim(), {10.0, 10.0, 10.0});
  while (prim().lNbL < pt::kMaxElements - 1) ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kDisco, 5), 0);
  prim().L[1]->lStepFlag = 1;
  prim().L[1]->lStepAlt = 35000;
  prim().lStepClbPending = 1;
  InsStepsInProfile(&prim());
  EXPECT_EQ(prim().lNbL, pt::kMaxElements - 1);
  EXPECT_NEAR(prim().L[1]->dLegDist, 10.0, 1e-9);  // the store measures the leg again
  EXPECT_EQ(prim().L[2]->lType, 2);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 4);
}

TEST_F(StepsTest, StepDescentCarriesItsWindToTheTopOfDescent) {
  Cruise(prim(), {10.0, 10.0, 10.0});
  ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kPseudo, 4), 0);
  std::strcpy(prim().L[4]->szIdent, "(T/D)");
  prim().L[2]->lStepFlag = 1;
  prim().L[2]->lStepAlt = 29000;
  prim().lStepDesPending = 1;
  prim().dStepDes[0] = 180.0;
  prim().dStepDes[1] = 25.0;
  InsStepsInProfile(&prim());
  // origin, leg 1, leg 2, (S/D), leg 3, (T/D), dest
  ASSERT_EQ(prim().L[3]->lType, 17);
  EXPECT_EQ(prim().L[3]->dLegDist, 10.0);
  EXPECT_EQ(prim().L[2]->dLegDist, 0.0);
  EXPECT_EQ(prim().L[4]->dPredAlt, 29000.0);
  EXPECT_EQ(prim().L[4]->lWindDir, 180);
  EXPECT_EQ(prim().L[4]->lWindSpd, 25);
  EXPECT_STREQ(prim().L[5]->szIdent, "(T/D)");
  EXPECT_EQ(prim().L[6]->dPredAlt, 31000.0);
}

TEST_F(StepsTest, SecondPendingClimbClearsTheFirst) {
  Cruise(prim(), {50.0, 50.0, 50.0});
  rec().lRevWpt = 1;
  prim().L[1]->lStepAlt = 35000;
  Value<int32_t>(PF_StepPredWindDir) = 250;
  Value<int32_t>(PF_StepPredWindSpd) = 30;
  Df(PF_StepPredWindSpd).lEntered = 1;
  InsertStep(1, &prim());
  EXPECT_EQ(prim().L[1]->lStepFlag, 1);
  EXPECT_EQ(prim().lStepClbPending, 1);
  EXPECT_EQ(prim().lStepClbFlag, 1);
  EXPECT_EQ(prim().dStepClb[0], 250.0);
  EXPECT_EQ(prim().dStepClb[1], 30.0);
  EXPECT_EQ(prim().lStepClbWord, 1);
  EXPECT_EQ(prim().lStepDefinedAlt, 35000);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 0);
  rec().lRevWpt = 2;
  prim().L[2]->lStepAlt = 37000;
  InsertStep(1, &prim());
  EXPECT_EQ(prim().L[1]->lStepFlag, 0);
  EXPECT_EQ(prim().L[2]->lStepFlag, 1);
  EXPECT_EQ(prim().lStepDefinedAlt, 37000);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
  // a descent clears the pending climb
  rec().lRevWpt = 3;
  prim().L[3]->lStepAlt = 27000;
  InsertStep(1, &prim());
  EXPECT_EQ(prim().lStepDesPending, 1);
  EXPECT_EQ(prim().lStepClbPending, 0);
  // delete
  InsertStep(2, &prim());
  EXPECT_EQ(prim().lStepDesPending, 0);
  EXPECT_EQ(prim().lStepDesFlag, 0);
  EXPECT_EQ(prim().L[3]->lStepFlag, 0);
  EXPECT_EQ(prim().L[3]->lStepAlt, 0);
  EXPECT_EQ(prim().L[3]->lStepWord, -1);
  EXPECT_EQ(prim().lStepDefinedAlt, 0);
  // an unknown action or a revised leg outside the plan changes nothing
  rec().lRevWpt = 2;
  InsertStep(3, &prim());
  EXPECT_EQ(prim().L[2]->lStepFlag, 1);
  rec().lRevWpt = 100;
  InsertStep(2, &prim());
  EXPECT_EQ(prim().L[2]->lStepFlag, 1);
}

TEST_F(StepsTest, DelStepPostsStepDeleted) {
  Cruise(prim(), {50.0, 50.0});
  prim().L[1]->lStepFlag = 1;
  prim().L[1]->lStepAlt = 35000;
  prim().L[1]->lStepWord = 200;
  prim().lStepDefinedAlt = 35000;
  prim().lStepClbPending = 1;
  DelStep(&prim(), 1);
  EXPECT_EQ(prim().L[1]->lStepFlag, 0);
  EXPECT_EQ(prim().L[1]->lStepAlt, 0);
  EXPECT_EQ(prim().L[1]->lStepWord, -1);
  EXPECT_EQ(prim().lStepClbPending, 0);
  EXPECT_EQ(prim().lStepDefinedAlt, 0);
  ASSERT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
  EXPECT_EQ(N().posted[0].lColour, 7);
  DelStep(&prim(), 1);  // no step there now
  DelStep(&prim(), -1);
  DelStep(&prim(), 99);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
}

TEST_F(StepsTest, StepPredEntryTellsOfAClimbAboveMax) {
  Cruise(prim(), {5.0, 5.0});
  rec().lRevWpt = 1;
  int32_t v = 99;
  EXPECT_EQ(OnStepPredStepAlt(FIELD_OP_ENTER, &v), FIELD_OUT_OF_RANGE);
  v = 39001;
  EXPECT_EQ(OnStepPredStepAlt(FIELD_OP_ENTER, &v), FIELD_OUT_OF_RANGE);
  v = 35000;
  EXPECT_EQ(OnStepPredStepAlt(FIELD_OP_CHECK, &v), FIELD_NOT_ALLOWED);
  EXPECT_EQ(OnStepPredStepAlt(FIELD_OP_ENTER, &v), FIELD_REDRAW_PAGE);
  EXPECT_EQ(prim().L[1]->lStepAlt, 35000);
  EXPECT_EQ(Value<int32_t>(PF_StepPredStepAlt), 35000);
  EXPECT_EQ(Df(PF_StepPredStepAlt).lState, FIELD_VALUE);
  EXPECT_EQ(Count(MCDU_MSG_STEP_ABOVE_MAX_FL), 2);
  InsertStep(1, &prim());
  EXPECT_EQ(OnStepPredStepAlt(FIELD_OP_ENTER, &v), FIELD_OUT_OF_RANGE);  // the step it already has
  // a descent is not checked on entry
  v = 20000;
  EXPECT_EQ(OnStepPredStepAlt(FIELD_OP_ENTER, &v), FIELD_REDRAW_PAGE);
  EXPECT_EQ(Count(MCDU_MSG_STEP_ABOVE_MAX_FL), 2);
}

TEST_F(StepsTest, StepPredWindEntersTheLegsStepWind) {
  Cruise(prim(), {50.0, 50.0});
  rec().lRevWpt = 1;
  prim().L[1]->lWindDir = 120;
  prim().L[1]->lWindSpd = 15;
  int32_t v = 361;
  EXPECT_EQ(OnStepPredWindDir(FIELD_OP_CHECK, &v), FIELD_OUT_OF_RANGE);
  v = 360;
  EXPECT_EQ(OnStepPredWindDir(FIELD_OP_CHECK, &v), FIELD_CHECK_PASSED);
  EXPECT_EQ(OnStepPredWindDir(FIELD_OP_COMMIT, &v), FIELD_REDRAW);
  EXPECT_EQ(prim().L[1]->lStepWord, 0);
  v = 201;
  EXPECT_EQ(OnStepPredWindSpd(FIELD_OP_CHECK, &v), FIELD_OUT_OF_RANGE);
  v = 45;
  EXPECT_EQ(OnStepPredWindSpd(FIELD_OP_COMMIT, &v), FIELD_REDRAW);
  EXPECT_EQ(prim().L[1]->lStepWord2, 45);
  EXPECT_EQ(Df(PF_StepPredWindSpd).lEntered, 1);
  EXPECT_EQ(OnStepPredWindDir(FIELD_OP_CLEAR, &v), FIELD_REDRAW_NEXT);
  EXPECT_EQ(prim().L[1]->lStepWord, -1);
  EXPECT_EQ(prim().L[1]->lStepWord2, 0);
  EXPECT_EQ(Value<int32_t>(PF_StepPredWindDir), 120);
  EXPECT_EQ(Value<int32_t>(PF_StepPredWindSpd), 15);
  EXPECT_EQ(OnStepPredWindDir(FIELD_OP_CLEAR, &v), FIELD_NOT_ALLOWED);
  // the secondary's stays on its page
  rec().lRevWpt = 1;
  BuildPlan(sec(), {pt::kOrigin, 2, pt::kDest});
  v = 90;
  EXPECT_EQ(OnSecStepPredWindDir(FIELD_OP_COMMIT, &v), FIELD_REDRAW);
  EXPECT_EQ(Value<int32_t>(PF_SecStepPredWindDir), 90);
  EXPECT_EQ(sec().L[1]->lStepWord, -1);
  EXPECT_EQ(OnSecStepPredWindDir(FIELD_OP_CLEAR, &v), FIELD_REDRAW_NEXT);
  EXPECT_EQ(Value<int32_t>(PF_SecStepPredWindDir), 0);
}

TEST_F(StepsTest, StepTimeFromTheTopOfClimb) {
  // origin, two climb legs, (T/C), three cruise legs, destination
  Cruise(prim(), {10.0, 10.0, 10.0, 10.0, 10.0});
  prim().L[1]->lLegWord = prim().L[2]->lLegWord = 0;
  prim().L[3]->lType = pt::kPseudo;
  std::strcpy(prim().L[3]->szIdent, "(T/C)");
  prim().L[2]->dPredSpd = 300.0;
  prim().L[2]->dPredTime = 600.0;
  double start = -1.0;
  // (10 NM / 300 kt x 60 + 600 min) x 60 = 36120 s; (T/C) to leg 6: 30 NM
  EXPECT_NEAR(ComputeStepTime(&prim(), 6, &start), 30.0, 1e-9);
  EXPECT_NEAR(start, 36120.0, 1e-6);
  prim().L[2]->dPredSpd = 0.0;  // no speed: no leg time
  EXPECT_NEAR(ComputeStepTime(&prim(), 6, &start), 30.0, 1e-9);
  EXPECT_NEAR(start, 36000.0, 1e-6);
  // in cruise: from the distance to go, the legs after the first
  N().s.lPhase = 5;
  N().s.dDistToGo = 7.0;
  EXPECT_NEAR(ComputeStepTime(&prim(), 6, &start), 57.0, 1e-9);
  EXPECT_EQ(start, 0.0);
  // a leg outside the cruise or the plan: 0
  EXPECT_EQ(ComputeStepTime(&prim(), 1, &start), 0.0);
  prim().L[6]->lLegWord = 0;
  EXPECT_EQ(ComputeStepTime(&prim(), 6, &start), 0.0);
  EXPECT_EQ(ComputeStepTime(&prim(), 100, &start), 0.0);
  EXPECT_EQ(ComputeStepTime(&prim(), -1, nullptr), 0.0);
}

// A long plan the prediction driver predicts: origin, 38 waypoints 10 NM
// apart, destination; CRZ FL 310, ZFW, block and CRZ FL entered.
void Predictable(SPlanner& r) {
  FPLN& p = r.PrimaryFPLN;
  p.lCrzFl = 310;
  std::vector<int32_t> types{pt::kOrigin};
  for (int32_t i = 0; i < 38; ++i) types.push_back(2);
  types.push_back(pt::kDest);
  BuildPlan(p, types, 0);
  std::strcpy(p.szFrom, "WP00");
  std::strcpy(p.szTo, "WP39");
  p.dZfw = 60.0;
  p.dBlock = 10.0;
  p.lBlockSet = 1;
  r.Fields.df[PF_InitBZfw].lState = FIELD_VALUE;
  r.Fields.df[PF_InitACrzFl].lState = FIELD_VALUE;
  N().m.GetCharSpeeds = [](double, int32_t, ModelAvCharSpeeds* o) { *o = ModelAvCharSpeeds{140, 180, 210, 130}; };
  N().m.GetEconSpeeds = [](double, int32_t, int32_t, ModelAvEconSpeeds* o) {
    *o = ModelAvEconSpeeds{300, 0.78, 280, 0.78, 290, 0.78};
  };
}

// The prediction driver's primary chain: MajPreds until its step comes round.
void PredictPrimary() {
  planner::Ctx().pred.lPredStep = 0;
  MajPreds();
}

int32_t Find(const FPLN& p, int32_t lType, const char* ident = nullptr) {
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i]->lType == lType && (!ident || std::strcmp(p.L[i]->szIdent, ident) == 0)) return i;
  return -1;
}
int32_t CountOf(const FPLN& p, int32_t lType, const char* ident = nullptr) {
  int32_t k = 0;
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i]->lType == lType && (!ident || std::strcmp(p.L[i]->szIdent, ident) == 0)) ++k;
  return k;
}

TEST_F(StepsTest, DriverOfTwoSteps) {
  Predictable(rec());
  rec().Fields.Pages.Plan[0].lFuelPlanState = 1;
  planner::Context& c = planner::Ctx();
  c.pred.lPredStep = 0;
  MajPreds();  // the primary
  EXPECT_EQ(c.pred.lPredStep, 1);
  EXPECT_EQ(prim().lPredValid, 1);
  MajPreds();  // the secondary
  EXPECT_EQ(c.pred.lPredStep, 0);
  EXPECT_EQ(rec().Fields.Pages.Plan[0].lFuelPlanState, 1);  // no fuel planning
  // incomplete primary data: straight to the secondary's step
  Df(PF_InitBZfw).lState = FIELD_BOXES;
  MajPreds();
  EXPECT_EQ(c.pred.lPredStep, 0);
  EXPECT_EQ(prim().lPredValid, 0);
  prim().szTo[0] = '\0';
  BuildPlan(prim(), {pt::kOrigin, pt::kDest});
  c.pred.lPredStep = 0;
  MajPreds();
  EXPECT_EQ(c.pred.lPredStep, 0);  // forced to 1, which ran and came round
}

TEST_F(StepsTest, TimeErrorInAmberOnEveryElement) {
  Predictable(rec());
  N().m.dRadioAlt = 0.0;  // on the ground
  EleFpln& e = *prim().L[5];
  e.lTimeCstrKind = 1;
  e.dTimeCstr = 3.0;  // minutes of the day: far from its predicted time
  PredictPrimary();
  ASSERT_EQ(prim().lPredValid, 1);
  PredictPrimary();  // checked on a plan already predicted
  int32_t k = 0;
  for (const Posted& m : N().posted)
    if (m.text == "TIME ERROR AT WP05") {
      ++k;
      EXPECT_EQ(m.lNumber, MCDU_MSG_OWN_TEXT);
      EXPECT_EQ(m.lColour, 8);
    }
  EXPECT_EQ(k, 2);  // both MCDUs
}

TEST_F(StepsTest, DriverPlacesTheStepOnceAndClrDeletesIt) {
  Predictable(rec());
  PredictPrimary();
  const int32_t tc0 = Find(prim(), pt::kPseudo, "(T/C)");
  const int32_t td0 = Find(prim(), pt::kPseudo, "(T/D)");
  ASSERT_GE(tc0, 0);
  ASSERT_GT(td0, tc0);
  // a cruise leg well inside the cruise (about 60 NM to the top of descent)
  int32_t m = td0 - 7;
  while (m > tc0 && prim().L[m]->lType != 2) --m;
  ASSERT_GT(m, tc0 + 1);
  ASSERT_EQ(prim().L[m]->lLegWord, 1);
  const std::string leg = prim().L[m]->szIdent;
  rec().lRevWpt = m;
  prim().L[m]->lStepAlt = 33000;
  Value<int32_t>(PF_StepPredWindDir) = 250;
  Value<int32_t>(PF_StepPredWindSpd) = 60;
  Df(PF_StepPredWindSpd).lEntered = 1;
  InsertStep(1, &prim());
  EXPECT_EQ(prim().lStepClbPending, 1);
  EXPECT_EQ(CountOf(prim(), pt::kStepClimb), 0);  // placed by the next run
  for (int32_t run = 0; run < 3; ++run) {
    PredictPrimary();
    // one (S/C) after the stepped leg, one step (T/C) after it, every run
    ASSERT_EQ(CountOf(prim(), pt::kStepClimb), 1) << run;
    const int32_t sc = Find(prim(), pt::kStepClimb);
    EXPECT_EQ(prim().L[sc - 1]->szIdent, leg) << run;
    EXPECT_STREQ(prim().L[sc]->szIdent, "(S/C)");
    EXPECT_EQ(CountOf(prim(), pt::kPseudo, "(T/C)"), 2) << run;
    int32_t tc = -1;
    for (int32_t i = sc + 1; i < prim().lNbL && tc < 0; ++i)
      if (prim().L[i]->lType == pt::kPseudo && std::strcmp(prim().L[i]->szIdent, "(T/C)") == 0) tc = i;
    ASSERT_GT(tc, sc) << run;
    EXPECT_EQ(prim().L[tc]->dPredAlt, 33000.0) << run;
    EXPECT_EQ(prim().L[tc]->lWindDir, 250) << run;
    EXPECT_EQ(prim().L[tc]->lWindSpd, 60) << run;
    EXPECT_EQ(prim().L[tc + 1]->lWindDir, 250) << run;  // the cruise after the step takes its wind
    // the (T/D) at the step's altitude
    const int32_t td = Find(prim(), pt::kPseudo, "(T/D)");
    ASSERT_GT(td, tc);
    EXPECT_EQ(prim().L[td]->dPredAlt, 33000.0) << run;
    // the speed and time pass walks on past the step point to the destination
    EXPECT_EQ(prim().lPredValid, 1) << run;
    for (int32_t i = sc; i < prim().lNbL && prim().L[i]->lType != pt::kDest; ++i) {
      EXPECT_GT(prim().L[i]->dPredSpd, 0.0) << run << " " << i;
      EXPECT_GT(prim().L[i]->dPredGs, 0.0) << run << " " << i;
      EXPECT_GE(prim().L[i]->dPredTime, prim().L[i - 1]->dPredTime) << run << " " << i;
    }
  }
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 0);
  // CLR of the stepped leg: the step goes with STEP DELETED, and the next run
  // places nothing
  const int32_t at = Find(prim(), pt::kStepClimb) - 1;
  EXPECT_EQ(ClrFplnWpt(at), 9);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
  EXPECT_EQ(prim().lStepClbPending, 0);
  PredictPrimary();
  EXPECT_EQ(CountOf(prim(), pt::kStepClimb), 0);
  EXPECT_EQ(CountOf(prim(), pt::kPseudo, "(T/C)"), 1);
  for (int32_t i = 0; i < prim().lNbL; ++i) EXPECT_NE(prim().L[i]->szIdent, leg) << i;
}

TEST_F(StepsTest, ShortTermPredictionsTakeThePendingStepPoint) {
  Cruise(prim(), {50.0, 50.0, 50.0});
  prim().L[2]->lStepFlag = 1;
  prim().L[2]->lStepAlt = 35000;
  prim().lStepClbPending = 1;
  const struct {
    int32_t phase, managed, pending;
    bool bPoint;
  } cases[] = {
      {5, 2, 1, true}, {4, 2, 1, false}, {6, 2, 1, false}, {5, 0, 1, false}, {5, 2, 0, false},
  };
  for (const auto& c : cases) {
    N().s.lPhase = c.phase;
    N().s.lVertManaged = c.managed;
    prim().lStepClbPending = c.pending;
    MajVertPreds();
    int32_t k = 0;
    for (const VertPredRecord& v : rec().VertPred)
      if (v.lKind == VP_STEP_CLIMB) {
        ++k;
        EXPECT_EQ(v.dLat, prim().L[2]->dLat);  // where the stepped leg begins
      }
    EXPECT_EQ(k, c.bPoint ? 1 : 0) << c.phase << " " << c.managed << " " << c.pending;
  }
  // a pending step descent gives its point
  N().s.lPhase = 5;
  N().s.lVertManaged = 2;
  prim().lStepClbPending = 0;
  prim().lStepDesPending = 1;
  MajVertPreds();
  EXPECT_EQ(rec().VertPred[0].lKind, VP_DES_START);
  EXPECT_EQ(rec().VertPred[0].dLat, prim().L[2]->dLat);
}

TEST_F(StepsTest, StepPointsStopAtSix) {
  Cruise(prim(), {50.0, 50.0});
  prim().L[2]->lStepFlag = 1;
  planner::Context& c = planner::Ctx();
  c.pred.lNbVertPoints = 0;
  EXPECT_EQ(SaveStepClbPoint(), 1);
  EXPECT_EQ(c.pred.lNbVertPoints, 1);
  const VertPredRecord& v = rec().VertPred[0];
  EXPECT_EQ(v.dLat, prim().L[2]->dLat);
  EXPECT_EQ(v.lKind, VP_STEP_CLIMB);
  EXPECT_EQ(v.lElt, -1);
  EXPECT_EQ(v.dDist, 0.0);
  c.pred.lNbVertPoints = 5;
  EXPECT_EQ(SaveStepDesPoint(), 0);  // the sixth: no room after it
  EXPECT_EQ(c.pred.lNbVertPoints, 6);
  EXPECT_EQ(rec().VertPred[5].lKind, VP_DES_START);
  rec().VertPred[5].lKind = 0;
  EXPECT_EQ(SaveStepClbPoint(), 0);  // six stored: nothing written
  EXPECT_EQ(c.pred.lNbVertPoints, 6);
  EXPECT_EQ(rec().VertPred[5].lKind, 0);
  c.pred.lNbVertPoints = 0;
}

// The A320 forms in the shared prediction routines. Hand-worked references:
//   3-degree descent over 10 NM: tan(3 deg) x 10 x 6076.12 = 3184.36 ft
//   steepest A320 path over 10 NM: tan(6.7 deg) x 10 x 6076.12 = 7137.80 ft
//     (the other edition's -5 deg: 5315.92 ft)
//   (T/D) 2000 ft above the next element on the 3-degree path:
//     2000 / (tan(3 deg) x 6076.12) = 6.28070 NM, plus 400 kt x 0.0024814815
//     = 0.99259 NM: 7.27329 NM (the other edition's 400 / 0.4 / 360 = 2.778)
using Predictions320Test = A320Test;

TEST_F(Predictions320Test, OptimumLevelFromTheLevelTables) {
  PlannerPageValues& pg = rec().Fields.Pages;
  prim().dDistDest = 212.34;
  std::strcpy(prim().szTo, "XDST");
  N().m.dGrossWeight = 64.6;
  pg.Plan[0].dPerfShown[5] = 0.78;  // the managed cruise Mach
  N().s.lPhase = PHASE_PREFLIGHT;
  N().lLevelA = 330;
  ComputeOptFl();
  EXPECT_EQ(N().lLevelCalls, 1);
  EXPECT_EQ(N().lLastCol, 2123);  // up to 350 NM: the distance x 10
  EXPECT_EQ(N().lLastRow, 65);    // and the weight, rounded
  EXPECT_EQ(pg.lProgOptFl, 330);
  // beyond 350 NM: the one-row table of the Mach, by the weight
  prim().dDistDest = 350.5;
  N().lLevelA = 320;
  ComputeOptFl();
  EXPECT_EQ(N().lLevelCalls, 2);
  EXPECT_EQ(N().lLastCol, 65);
  EXPECT_EQ(N().pLastTab->lCols, 21);
  EXPECT_EQ(pg.lProgOptFl, 320);
  // in cruise, to the same destination, no new look-up: 300 ft per tonne burnt
  N().s.lPhase = PHASE_CRUISE;
  N().m.dGrossWeight = 62.6;  // 2 t: 32000 + 600 ft
  ComputeOptFl();
  EXPECT_EQ(pg.lProgOptFl, 326);
  N().m.dGrossWeight = 62.35;  // 0.25 t: 32675 ft, FL 326.75 to the nearest
  ComputeOptFl();
  EXPECT_EQ(pg.lProgOptFl, 327);
  EXPECT_EQ(N().lLevelCalls, 2);
  // in climb the level stays; a new destination is looked up again
  N().s.lPhase = PHASE_CLIMB;
  N().m.dGrossWeight = 60.0;
  ComputeOptFl();
  EXPECT_EQ(pg.lProgOptFl, 327);
  std::strcpy(prim().szTo, "XOTH");
  N().lLevelA = 310;
  ComputeOptFl();
  EXPECT_EQ(N().lLevelCalls, 3);
  EXPECT_EQ(pg.lProgOptFl, 310);
}

TEST_F(Predictions320Test, CruiseDescentAtTheDescentGradient) {
  // aircraft 2000 ft above CRZ FL 310 in cruise, 5 NM from the next element
  const struct {
    double vs, gs, tas;
    uint8_t mode;
    double slope;  // ft per NM
  } cases[] = {
      {-1200.0, 400.0, 450.0, 0, 180.0},      // measured: 1200 / 400 x 60
      {-1200.0, 400.0, 0.0, 0, 180.0},        // no true airspeed needed
      {-200.0, 400.0, 450.0, 0, 30.0},        // any measured descent below -100 ft/min
      {-50.0, 400.0, 450.0, 0, 317.9996},     // level: the 3-degree path, sin(3 deg) x 6076.12
      {-1200.0, 400.0, 450.0, 12, 317.9996},  // a vertical mode that ignores the measured
  };
  for (const auto& c : cases) {
    prim().lCrzFl = 310;
    BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, 2, pt::kDest}, 0);
    N().s.lPhase = PHASE_CRUISE;
    N().s.dDistToGo = 5.0;
    N().s.cVertMode = c.mode;
    N().m.dPressAlt = 33000.0;
    N().m.dVertSpd = c.vs;
    N().m.dGroundSpeed = c.gs;
    N().m.dTas = c.tas;
    MarkCrzLegs(&prim(), 0, 5);
    double l = 33000.0 - 5.0 * c.slope;
    for (int32_t k = 1; k < 5; ++k, l -= 10.0 * c.slope) {
      EXPECT_NEAR(prim().L[k]->dPredAlt, std::max(l, 31000.0), 0.01) << c.vs << " " << int(c.mode) << " " << k;
      EXPECT_EQ(prim().L[k]->lLegWord, 1);
    }
  }
}

TEST_F(Predictions320Test, DescentPathSteepenedToSixPointSevenDegrees) {
  prim().lCrzFl = 310;
  BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, pt::kDest}, 0);
  prim().L[4]->dPredAlt = 0.0;
  // at or above 10000 ft 10 NM before the destination: 9.3 degrees would
  // be needed, the path is steepened to 6.7 only
  prim().L[3]->lTypeCAlt = 4;
  prim().L[3]->lAltCstr1 = 10000;
  N().s.lPhase = PHASE_PREFLIGHT;
  ASSERT_EQ(ComputeDesProfile(&prim(), 0), 1);
  EXPECT_NEAR(prim().L[3]->dPredAlt, 7137.80, 0.01);
  EXPECT_EQ(prim().lDesAltCstr, 4);
  // from the constraint on the 3-degree path again
  EXPECT_NEAR(prim().L[2]->dPredAlt, 7137.80 + 3184.36, 0.01);
}

TEST_F(Predictions320Test, TopOfDescentAllowanceByGroundSpeed) {
  prim().lCrzFl = 310;
  BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, 2, pt::kDest}, 0);
  prim().L[4]->dPredAlt = 29000.0;
  prim().L[5]->dPredAlt = 0.0;
  prim().L[3]->dPredGs = 400.0;
  N().s.dDistToGo = 5.0;
  ASSERT_EQ(InsDesPseudoWpt(&prim(), "(T/D)", 31000.0), 4);
  const EleFpln& td = *prim().L[4];
  EXPECT_STREQ(td.szIdent, "(T/D)");
  EXPECT_NEAR(td.dLegDist, 7.27329, 1e-5);
  EXPECT_NEAR(prim().L[3]->dLegDist, 10.0 - 7.27329, 1e-5);
  EXPECT_NEAR(td.dLat, prim().L[3]->dLat + 10.0 - 7.27329, 1e-4);  // due north, 1 NM = 1 minute
  EXPECT_EQ(td.dPredAlt, 31000.0);
  // no ground speed: 250 kt, 0.62037 NM
  BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, 2, pt::kDest}, 0);
  prim().L[4]->dPredAlt = 29000.0;
  prim().L[5]->dPredAlt = 0.0;
  ASSERT_EQ(InsDesPseudoWpt(&prim(), "(T/D)", 31000.0), 4);
  EXPECT_NEAR(prim().L[4]->dLegDist, 6.28070 + 0.62037, 1e-5);
}

// "(DECEL)" the element after the FROM one, 10 NM before WP02, STEERER's
// target (its distance to go runs to WP02, past the pseudo waypoint): the
// top of descent 2000 ft above "(DECEL)" lies 6.28070 + 0.62037 (250 kt)
// = 6.90107 NM before it. 8 NM before "(DECEL)" it is still ahead; 5 NM
// before, it is behind the aircraft: DECELERATE, no "(T/D)".
TEST_F(Predictions320Test, TopOfDescentBehindTheAircraftWithDecelBeforeTheNextWaypoint) {
  const struct {
    double dToDecel;  // NM from the aircraft to "(DECEL)"
    bool bBehind;
  } cases[] = {{8.0, false}, {6.95, false}, {6.85, true}, {5.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dToDecel);
    N().posted.clear();
    planner::Ctx().pred.lDecelPosted = 0;
    prim().lCrzFl = 310;
    BuildPlan(prim(), {pt::kOrigin, pt::kPseudo, 2, 2, 2, pt::kDest}, 0);
    std::strcpy(prim().L[1]->szIdent, "(DECEL)");
    for (int32_t k = 1; k <= 5; ++k) prim().L[k]->dPredAlt = 29000.0 - 1000.0 * (k - 1);
    N().s.lPhase = PHASE_CRUISE;
    N().s.lLatManaged = N().s.lSpdMode = 2;
    N().s.dDistToGo = c.dToDecel + 10.0;  // to WP02
    const int32_t r = InsDesPseudoWpt(&prim(), "(T/D)", 31000.0);
    int32_t posted = 0;
    for (const Posted& m : N().posted) posted += m.lSide == 0 && m.lNumber == MCDU_MSG_DECELERATE;
    if (c.bBehind) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(prim().lNbL, 7);  // nothing inserted
      EXPECT_EQ(posted, 1);
      EXPECT_EQ(prim().L[0]->lLegWord, PROF_DESCENT);
    } else {
      ASSERT_EQ(r, 1);
      EXPECT_STREQ(prim().L[1]->szIdent, "(T/D)");
      EXPECT_NEAR(prim().L[1]->dLegDist, 6.90107, 1e-5);
      EXPECT_NEAR(prim().L[0]->dLegDist, 10.0 - 6.90107, 1e-5);
      EXPECT_EQ(posted, 0);
    }
  }
}

double g_decelRate = 0.0;
TEST_F(Predictions320Test, DecelerationRateAndTheApproachLegsNearTheCruiseLevel) {
  N().k.CalcDecelDist = [](double, double, double r) {
    g_decelRate = r;
    return 5.0;
  };
  // destination at 1000 ft with an approach: the two legs before it (20 NM)
  // count unless CRZ FL lies within 2500 ft above it
  const struct {
    int32_t fl, decelAt;
  } cases[] = {{35, 5}, {36, 3}, {34, 5}};
  for (const auto& c : cases) {
    prim().lCrzFl = c.fl;
    BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, 2, pt::kDest}, 0);
    prim().L[5]->dPredAlt = 1000.0;
    std::strcpy(prim().szAppr[0], "I08R");
    prim().dDistDest = 50.0;
    g_decelRate = 0.0;
    InsDecelWpt(&prim());
    EXPECT_EQ(g_decelRate, 0.55);
    ASSERT_EQ(prim().lNbL, 8) << c.fl;
    EXPECT_STREQ(prim().L[c.decelAt]->szIdent, "(DECEL)") << c.fl;
    EXPECT_NEAR(prim().L[c.decelAt - 1]->dLegDist, 5.0, 1e-9) << c.fl;
  }
}

// The aircraft nearing and passing "(DECEL)" (5 NM from the destination,
// CRZ FL 34 within 2500 ft of it: no approach legs): the point stays the TO
// waypoint until 1 NM past it, so that the approach phase can begin there;
// farther past, in the descent phase, it lies behind the aircraft, the TO
// all the same.
TEST_F(Predictions320Test, DecelerationPointKeptUntilOneMilePast) {
  N().k.CalcDecelDist = [](double, double, double) { return 5.0; };
  N().s.lPhase = PHASE_DESCENT;
  const struct {
    double dDistDest;  // NM along the plan from the aircraft
    bool bAtItsPlace;
  } cases[] = {{50.0, true}, {6.1, true}, {5.6, true}, {5.0, true}, {4.0, true}, {3.9, false}, {0.5, false}};
  for (const auto& c : cases) {
    prim().lCrzFl = 34;
    BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, 2, pt::kDest}, 0);
    prim().L[5]->dPredAlt = 1000.0;
    prim().dDistDest = c.dDistDest;
    InsDecelWpt(&prim());
    ASSERT_EQ(prim().lNbL, 8) << c.dDistDest;
    if (!c.bAtItsPlace) {
      EXPECT_STREQ(prim().L[1]->szIdent, "(DECEL)") << c.dDistDest;
      continue;
    }
    EXPECT_STREQ(prim().L[5]->szIdent, "(DECEL)") << c.dDistDest;
    EXPECT_NEAR(prim().L[4]->dLegDist, 5.0, 1e-9) << c.dDistDest;
    EXPECT_NEAR(prim().L[5]->dLegDist, 5.0, 1e-9) << c.dDistDest;
  }
}

TEST_F(Predictions320Test, ExtraTimeAtTheA320Rate) {
  Predictable(rec());
  N().m.GetFuelRate = [](int32_t, int32_t, int32_t, int32_t) { return 41.0; };  // kg/min
  PredictPrimary();
  ASSERT_EQ(prim().lPredValid, 1);
  ASSERT_GT(std::fabs(prim().dExtraFuel), 0.1);
  EXPECT_NEAR(prim().dExtraTime, std::fabs(prim().dExtraFuel) * 24.390244, 1e-5);
}

// The short-term vertical predictions' A320 angles: EXPEDITE climb 12
// degrees, EXPEDITE descent 7, the managed recovery path steepened by 7.
//   10000 ft at 12 deg: 10000 / (tan(12 deg) x 6076.12) = 7.74282 NM
//   20000 ft at 7 deg: 20000 / (tan(7 deg) x 6076.12) = 26.80772 NM
TEST_F(Predictions320Test, ShortTermPredictionAngles) {
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  prim().lCrzFl = 310;
  BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, 2, pt::kDest}, 0);
  prim().L[5]->dPredAlt = 0.0;
  prim().lPredValid = 1;
  prim().dToSpd[2] = 200.0;  // green dot
  SModelAv& a = N().m;
  a.dAltitude = a.dPressAlt = 10000.0;
  a.dRadioAlt = 10000.0;
  a.dGroundSpeed = a.dTas = 300.0;
  N().s.lLatManaged = 2;
  N().s.dDistToGo = 20.0;
  planner::Ctx().pFcu->dSelAlt = 10000.0;
  const double now = planner::NowMinutes();

  N().s.lPhase = PHASE_CLIMB;
  prim().lClbPredTo = 200;
  MajVertPreds();
  EXPECT_NEAR(prim().dClbPred[3], 7.74282, 1e-5);
  EXPECT_NEAR(prim().dClbPred[2] - now, 7.74282 * 60.0 / 200.0, 1e-4);

  N().s.lPhase = PHASE_DESCENT;
  a.dAltitude = a.dPressAlt = 30000.0;
  planner::Ctx().pFcu->dSelAlt = 30000.0;
  prim().lDesPredTo = 100;
  MajVertPreds();
  EXPECT_NEAR(prim().dDesPred[3], 26.80772, 1e-5);
  EXPECT_NEAR(prim().dDesPred[2] - now, 26.80772 * 60.0 / 200.0, 1e-4);

  // 151 ft above the 3-degree profile in managed descent: the 750 ft/min
  // recovery path steepened by 7 degrees meets it y NM before the TO
  // element, y = 151 / ((tan(-3 deg) - tan(path)) x 6076.12)
  prim().L[1]->dPredAlt = 10000.0;
  prim().L[1]->dPathAngle = -3.0;
  N().s.lVertManaged = 2;
  const double profile = 10000.0 + std::tan(3.0 * kDeg) * 20.0 * 6076.12;
  a.dAltitude = a.dPressAlt = profile + 151.0;
  planner::Ctx().pFcu->dSelAlt = a.dAltitude;
  N().s.dVertDev = 151.0;
  MajVertPreds();
  const double path = std::asin(-(750.0 * 60.0 / 6076.12) / 300.0) - 7.0 * kDeg;
  const double y = 151.0 / ((std::tan(-3.0 * kDeg) - std::tan(path)) * 6076.12);
  ASSERT_EQ(rec().VertPred[0].lKind, 12);
  EXPECT_NEAR(rec().VertPred[0].dDist, 20.0 - y, 0.01);
}

// The level-offs at the FCU altitude. In descent (10000 ft below, 3-degree
// path, 31.4 NM ahead): in the descent and approach phases only, not in
// cruise, and not from vertical mode 15 on. In climb (10000 ft above at 2
// degrees: 10000 / (sin(2 deg) x 6076.12) = 47.16 NM, 27.16 past the TO
// element): the point stays on the leg before a discontinuity, 7.16 NM
// along the third leg, with no move to the element after the gap.
TEST_F(Predictions320Test, LevelOffsAtTheFcuAltitude) {
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  prim().lCrzFl = 310;
  BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, pt::kDisco, 2, 2, 2, 2, 2, 2, pt::kDest}, 0);
  prim().lPredValid = 1;
  prim().dToSpd[2] = 200.0;
  SModelAv& a = N().m;
  a.dGroundSpeed = a.dTas = 300.0;
  a.dVertSpd = 0.0;
  N().s.lLatManaged = 2;
  N().s.dDistToGo = 20.0;
  prim().dDistDest = 200.0;
  const auto kinds = [&] {
    std::vector<int32_t> v;
    for (const VertPredRecord& r : rec().VertPred)
      if (r.lKind != 0) v.push_back(r.lKind);
    return v;
  };
  const auto has = [&](int32_t k) {
    const std::vector<int32_t> v = kinds();
    return std::find(v.begin(), v.end(), k) != v.end();
  };

  a.dAltitude = a.dPressAlt = a.dRadioAlt = 20000.0;
  planner::Ctx().pFcu->dSelAlt = 10000.0;
  struct Case {
    int32_t lPhase, lMode;
    bool bPoint;
  };
  for (const Case& c : {Case{PHASE_CRUISE, 0, false}, Case{PHASE_DESCENT, 0, true}, Case{PHASE_APPROACH, 0, true},
                        Case{PHASE_DESCENT, 14, true}, Case{PHASE_DESCENT, 15, false}}) {
    SCOPED_TRACE(c.lPhase * 100 + c.lMode);
    N().s.lPhase = c.lPhase;
    N().s.cVertMode = static_cast<uint8_t>(c.lMode);
    MajVertPreds();
    EXPECT_EQ(has(VP_DES_FCU_LEVEL), c.bPoint);
  }

  N().s.lPhase = PHASE_CLIMB;
  N().s.cVertMode = 0;
  a.dAltitude = a.dPressAlt = a.dRadioAlt = 10000.0;
  planner::Ctx().pFcu->dSelAlt = 20000.0;
  N().dGradient = 2.0;
  MajVertPreds();
  const double d = 10000.0 / (std::sin(2.0 * kDeg) * 6076.12);
  ASSERT_TRUE(has(VP_CLB_FCU_LEVEL));
  for (const VertPredRecord& r : rec().VertPred) {
    if (r.lKind != VP_CLB_FCU_LEVEL) continue;
    EXPECT_EQ(r.lElt, 3);
    EXPECT_NEAR(r.dDist, d - 20.0 - 20.0, 1e-3);
  }
}

// The climb's constraint check covers the waypoints and navaids (types 2 to
// 9): the origin (10) is not one of them and keeps its word.
TEST_F(Predictions320Test, ClimbConstraintCheckLeavesTheOrigin) {
  BuildPlan(prim(), {pt::kOrigin, pt::kNdb, pt::kDest}, 0);
  for (int32_t i : {0, 1}) {
    EleFpln* e = prim().L[i];
    e->dPredAlt = 0.0;
    e->lTypeCAlt = 1;  // at or above
    e->lAltCstr1 = 5000;
    e->lAltCstrMet = 1;
    CheckAltConstraint(e);
  }
  EXPECT_EQ(prim().L[0]->lAltCstrMet, 1);
  EXPECT_EQ(prim().L[1]->lAltCstrMet, 0);
}

// A first pseudo waypoint ahead, as the cruise has it before the top of
// descent: the element after it gets the angle of the leg from it (3184.4 ft
// down over 10 NM, -3.00 degrees, not the 2.5 an earlier prediction left),
// and the pseudo waypoint is timed at its own distance from the aircraft,
// STEERER's 9 NM to WP01 less its 4 NM leg: 5 NM at 300 kt, one minute.
TEST_F(StepsTest, AFirstPseudoWaypointAheadHasItsOwnAngleAndTime) {
  Predictable(rec());
  PredictPrimary();
  ASSERT_EQ(prim().lPredValid, 1);
  FPLN& p = prim();
  while (p.L[1]->lType == pt::kPseudo) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, 1), 0);
  std::strcpy(p.L[1]->szIdent, kIdentTd);
  for (int32_t i = 0; i < 3; ++i) p.L[i]->dPredAlt = 10000.0;
  p.L[1]->dLegDist = 10.0;
  p.L[2]->dPredAlt = 10000.0 - 3184.4;
  p.L[2]->dPathAngle = 2.5;
  ComputeFpaFpln(&p);
  EXPECT_NEAR(p.L[2]->dPathAngle, -3.00, 0.005);

  p.L[0]->dLegDist = 6.0;
  p.L[1]->dLegDist = 4.0;
  N().s.lPhase = PHASE_CRUISE;
  N().s.dDistToGo = 9.0;
  N().m.dGroundSpeed = 300.0;
  ComputeSpdTimePreds(&p);
  EXPECT_NEAR(p.L[1]->dPredTime, N().host.lSecOfDay / 60.0 + 1.0, 1e-9);
  EXPECT_GT(p.L[2]->dPredTime, p.L[1]->dPredTime);
}

}  // namespace
}  // namespace a320test
