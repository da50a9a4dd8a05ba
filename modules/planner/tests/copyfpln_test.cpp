// The copy of a whole plan by flight phase.
#include <cstring>

#include "fixture.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

// Checks CopyFpln on whole plans: which elements and page values reach the target for a given
// flight phase and init flag, and how a plan copied onto itself or a null plan is answered.
// FillPlan gives the source values that differ from those InitFpln leaves, so a copied value can
// be told from an untouched one. The tests take the record's primary plan as source and its
// secondary plan as target, run the copy and then compare the two.
class CopyFplnTest : public PlannerTest {
 protected:
  // A plan whose every page holds a value of its own.
  static void FillPlan(FPLN& p);
};

void CopyFplnTest::FillPlan(FPLN& p) {
  Empty(p);
  Add(p, pt::kOrigin, "XAOR", 0, 0);
  Add(p, pt::kWaypoint, "XWA01", 0, 60)->lTypeRte = 2;
  Add(p, pt::kPseudo, "(T/C)", 0, 90);
  Add(p, pt::kWaypoint, "XWA02", 0, 120)->lTypeRte = 2;
  Add(p, pt::kDest, "XADS", 0, 180);
  Add(p, pt::kEndFpln, "", 0, 0);
  Add(p, pt::kNoAltn, "", 0, 0);
  std::strcpy(p.szFrom, "XAOR");
  std::strcpy(p.szTo, "XADS");
  std::strcpy(p.szAltn, "XALT");
  std::strcpy(p.szFltNbr, "PX123");
  p.lCrzFl = 350;
  p.lCrzTemp = -50;
  p.lCostIndex = 40;
  p.lTropo = 33000;
  p.dZfw = 180.0;
  p.dBlock = 60.0;
  p.lV1 = 140;
  std::strcpy(p.szSid[0], "SID1");
  p.dClbSelSpd = 290.0;
  p.dCrzSelSpd = 300.0;
  p.dDesSpd = 280.0;
  p.lMda = 450;
  std::strcpy(p.szAppr[0], "I27");
  p.ClbWind[0] = {270, 40, 20000, 2};
  p.Steps.lStepCount = 1;
  p.Steps.Step[0].lAlt = 39000;
  p.MachSeg.lMachSegStartId = 9;
  p.dRtaTime = 700.0;
  p.lTransAlt = 5000;
}

TEST_F(CopyFplnTest, CopiesElementsWithTheirIdsWithoutPseudoWaypoints) {
  FPLN& s = primary();
  FillPlan(s);
  FPLN& d = rec().SecondaryFPLN;
  ASSERT_EQ(CopyFpln(&s, &d, PHASE_PREFLIGHT, 1), 0);
  // FillPlan adds seven elements, one of them pseudo, so six must arrive.
  ASSERT_EQ(d.lNbL, s.lNbL - 1);
  // i walks the source and j the target; j stands still on a pseudo element. After "(T/C)" at i =
  // 2, source element 3 is therefore compared with target element 2.
  for (int32_t i = 0, j = 0; i < s.lNbL; ++i) {
    if (s.L[i]->lType == pt::kPseudo) continue;
    EXPECT_EQ(d.L[j]->lId, s.L[i]->lId) << i;
    EXPECT_STREQ(d.L[j]->szIdent, s.L[i]->szIdent) << i;
    // The elements are held by pointer. A shared pointer would let a change in one plan show up in
    // the other.
    EXPECT_NE(d.L[j], s.L[i]);
    ++j;
  }
}

TEST_F(CopyFplnTest, PagesOfPhasesAlreadyFlownAndInitValuesStayByGate) {
  struct Case {
    int32_t lPhase, lInit;
    bool bInit, bTakeOff, bClb, bCrz, bDes, bAppr;
  };
  // Each later phase closes one more page gate, while bInit follows lInit alone: the climb row has
  // init values copied and take-off values not. Go-around copies the same pages as approach, and
  // the unknown phase 9 closes every gate.
  const Case kCases[] = {
      {PHASE_PREFLIGHT, 1, true, true, true, true, true, true},
      {PHASE_TAKE_OFF, 0, false, true, true, true, true, true},
      {PHASE_CLIMB, 1, true, false, true, true, true, true},
      {PHASE_CRUISE, 0, false, false, false, true, true, true},
      {PHASE_DESCENT, 0, false, false, false, false, true, true},
      {PHASE_APPROACH, 0, false, false, false, false, false, true},
      {PHASE_GO_AROUND, 0, false, false, false, false, false, true},
      {9, 0, false, false, false, false, false, false},
  };
  for (const Case& k : kCases) {
    FillPlan(primary());
    FPLN& d = rec().SecondaryFPLN;
    // The target is reset for each row; otherwise a value copied by an earlier row would make a
    // closed gate look open.
    ASSERT_EQ(InitFpln(&d, 1, 1), 0);
    ASSERT_EQ(CopyFpln(&primary(), &d, k.lPhase, k.lInit), 0);
    SCOPED_TRACE(k.lPhase);
    // always
    EXPECT_STREQ(d.szFrom, "XAOR");
    EXPECT_STREQ(d.szTo, "XADS");
    EXPECT_STREQ(d.szAltn, "XALT");
    EXPECT_STREQ(d.szFltNbr, "PX123");
    EXPECT_EQ(d.lCrzTemp, -50);
    EXPECT_EQ(d.lTropo, 33000);
    EXPECT_EQ(d.lTransAlt, 5000);
    EXPECT_EQ(d.ClbWind[0].lAlt, 20000);
    EXPECT_EQ(d.Steps.lStepCount, 1);
    EXPECT_EQ(d.MachSeg.lMachSegStartId, 9);
    EXPECT_EQ(d.dRtaTime, 700.0);
    // by gate
    EXPECT_EQ(d.lCrzFl, k.bInit ? 350 : -1);
    // Behind a closed gate the value from InitFpln must remain: -1 for cruise level and cost
    // index, 0 or an empty text for the others.
    EXPECT_EQ(d.lCostIndex, k.bInit ? 40 : -1);
    EXPECT_EQ(d.dZfw, k.bInit ? 180.0 : 0.0);
    EXPECT_EQ(d.dBlock, k.bInit ? 60.0 : 0.0);
    EXPECT_EQ(d.lV1, k.bTakeOff ? 140 : 0);
    EXPECT_STREQ(d.szSid[0], k.bTakeOff ? "SID1" : "");
    EXPECT_EQ(d.dClbSelSpd, k.bClb ? 290.0 : 0.0);
    EXPECT_EQ(d.dCrzSelSpd, k.bCrz ? 300.0 : 0.0);
    EXPECT_EQ(d.dDesSpd, k.bDes ? 280.0 : 0.0);
    EXPECT_EQ(d.lMda, k.bAppr ? 450 : 0);
    EXPECT_STREQ(d.szAppr[0], k.bAppr ? "I27" : "");
  }
}

TEST_F(CopyFplnTest, APlanCopiedOntoItselfOrNullIsLeftAlone) {
  FillPlan(primary());
  const std::string before = pxtest::DumpPlan(primary());
  // Source and target being the same plan is a success with nothing done, whereas a null on either
  // side is an error. The dump covers all three calls.
  EXPECT_EQ(CopyFpln(&primary(), &primary(), PHASE_PREFLIGHT, 1), 0);
  EXPECT_EQ(CopyFpln(nullptr, &primary(), PHASE_PREFLIGHT, 1), kPlannerListError);
  EXPECT_EQ(CopyFpln(&primary(), nullptr, PHASE_PREFLIGHT, 1), kPlannerListError);
  EXPECT_EQ(pxtest::DumpPlan(primary()), before);
}
