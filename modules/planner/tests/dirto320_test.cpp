// A320 DIR TO: to an element of the primary plan (past an intercept point the
// target drops by one), to the former FROM waypoint, to a DATABASE item the
// calling side chose (already in the plan or new at 1 before a
// discontinuity); the turning point "T-P" at the head; what STEERER and
// RADIONAV are told.
#include "a320_fixture.h"

namespace a320test {
namespace {

class DirToTest : public A320Test {
 protected:
  void SetUp() override {
    A320Test::SetUp();
    prim().lCrzFl = 310;
    BuildPlan(prim(), {2, 2, 2, 2, 2, pt::kDest});  // WP00 (FROM) .. WP05
    N().m.dAltitude = 12000.0;
    N().m.dCas = 280.0;
    N().m.dFob = 7.5;
    N().m.dLatitude = 605.0;
  }
  static std::vector<std::string> Idents() {
    std::vector<std::string> v;
    for (int32_t i = 0; i < prim().lNbL && prim().L[i]->lType != pt::kEndFpln; ++i)
      v.push_back(prim().L[i]->lType == pt::kDisco ? "----" : prim().L[i]->szIdent);
    return v;
  }
  static const std::vector<std::string>& Told() { return N().calls; }
  static std::vector<std::string> AllTold() {
    // new predictions (which recompute MODELAV's speeds) before STEERER hears
    return {"ResetHoldGuidance", "ModelAvRecompute", "FMADirToAction 0", "RadNavFplnChanged"};
  }
};

TEST_F(DirToTest, ToAnElementOfThePlan) {
  prim().L[1]->lStepFlag = 1;
  prim().L[1]->lStepAlt = 35000;
  prim().lStepDefinedAlt = 35000;
  prim().lStepClbPending = 1;
  DirToWpt(3);
  EXPECT_EQ(Idents(), (std::vector<std::string>{"T-P", "WP03", "WP04", "WP05"}));
  EXPECT_EQ(prim().L[0]->lLegKind, 6);
  EXPECT_STREQ(prim().L[0]->szAirway, "");
  EXPECT_EQ(prim().L[0]->dLat, 605.0);
  EXPECT_EQ(Told(), AllTold());
  // the step of a skipped leg goes with it
  EXPECT_EQ(prim().lStepClbPending, 0);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
}

TEST_F(DirToTest, PastAnInterceptTheTargetDropsByOne) {
  ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kIntercept, 1), 0);
  std::strcpy(prim().L[1]->szIdent, "INTCPT");
  // WP00 INTCPT WP01 WP02 ...: DIR TO element 3 is WP02
  DirToWpt(3);
  EXPECT_EQ(Idents(), (std::vector<std::string>{"T-P", "WP02", "WP03", "WP04", "WP05"}));
}

TEST_F(DirToTest, ToTheInterceptGoesToTheFormerFrom) {
  ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kIntercept, 1), 0);
  prim().L[0]->lWindDir = 250;
  prim().L[0]->lWindSpd = 35;
  // target 1 is the intercept: removed, the target becomes the FROM copy
  DirToWpt(1);
  EXPECT_EQ(Idents(), (std::vector<std::string>{"T-P", "WP00", "WP01", "WP02", "WP03", "WP04", "WP05"}));
  const EleFpln& f = *prim().L[1];
  EXPECT_EQ(f.dLat, 600.0);
  EXPECT_EQ(f.dPredAlt, 12000.0);
  EXPECT_EQ(f.dPredSpd, 280.0);
  EXPECT_EQ(f.dEfob, 7.5);
  EXPECT_EQ(f.dPredTime, 600.0);  // 36000 s
  EXPECT_EQ(f.lWindDir, 250);
  EXPECT_EQ(f.lWindSpd, 35);
  EXPECT_EQ(prim().L[0]->lLegKind, 6);
  EXPECT_EQ(Told(), AllTold());
}

TEST_F(DirToTest, OffsetEndsWithItsMessage) {
  prim().lOffsetActive = 1;
  prim().dOffsetNm = 3.0;
  DirToWpt(2);
  EXPECT_EQ(prim().lOffsetActive, 0);
  EXPECT_EQ(prim().dOffsetNm, 0.0);
  EXPECT_EQ(Count(MCDU_MSG_DELETING_OFFSET), 2);
}

TEST_F(DirToTest, DatabaseItemAlreadyInThePlan) {
  BddWptEntry& w = N().db.WptEntry[1];
  std::memcpy(w.szIdent, "WP04", 4);
  w.lClass = 101;  // a waypoint: type 2
  w.dLat = prim().L[4]->dLat;
  w.dLong = prim().L[4]->dLong;
  planner::Ctx().lSecondMcdu = 1;
  rec().lMcduSide = 1;
  DirToWpt(-1);
  EXPECT_EQ(Idents(), (std::vector<std::string>{"T-P", "WP04", "WP05"}));
  EXPECT_EQ(Told(), AllTold());
}

// An item of the plan's name and code 50 NM from the plan's (one of a name
// the database holds twice) is a new point, not the plan's.
TEST_F(DirToTest, AnItemOfThePlansNameElsewhereIsANewPoint) {
  BddWptEntry& w = N().db.WptEntry[0];
  std::memcpy(w.szIdent, "WP04", 4);
  w.lClass = 101;
  w.dLat = prim().L[4]->dLat + 50.0;
  w.dLong = prim().L[4]->dLong;
  DirToWpt(-1);
  EXPECT_EQ(Idents(), (std::vector<std::string>{"T-P", "WP04", "----", "WP01", "WP02", "WP03", "WP04", "WP05"}));
  EXPECT_EQ(prim().L[1]->dLat, w.dLat);
}

// An entry without an ident (a blank, or none at all) names no point to
// fly to: nothing changes and no one is told.
TEST_F(DirToTest, AnEntryWithoutAnIdentChangesNothing) {
  for (const char* ident : {"", " "}) {
    BddWptEntry& w = N().db.WptEntry[0];
    w = BddWptEntry{};
    std::memcpy(w.szIdent, ident, std::strlen(ident));
    w.lClass = 101;
    w.dLat = 700.0;
    DirToWpt(-1);
    EXPECT_EQ(Idents(), (std::vector<std::string>{"WP00", "WP01", "WP02", "WP03", "WP04", "WP05"})) << ident;
    EXPECT_TRUE(Told().empty()) << ident;
  }
}

TEST_F(DirToTest, NewDatabaseItemBeforeADiscontinuity) {
  BddWptEntry& w = N().db.WptEntry[0];
  std::memcpy(w.szIdent, "XV", 2);
  std::memcpy(w.szIcao, "XX", 2);
  w.dLat = 700.0;
  w.dLong = 10.0;
  w.lClass = 6;  // a VOR: type 4
  ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kHold, 1), 0);
  DirToWpt(-1);
  // the hold at 1 and the element after it go; then XV, a discontinuity
  EXPECT_EQ(Idents(), (std::vector<std::string>{"T-P", "XV", "----", "WP02", "WP03", "WP04", "WP05"}));
  const EleFpln& e = *prim().L[1];
  EXPECT_EQ(e.lType, 4);
  EXPECT_STREQ(e.szIcao, "XX");
  EXPECT_EQ(e.dLat, 700.0);
  EXPECT_EQ(e.dPredAlt, 12000.0);
  EXPECT_EQ(e.lLegKind, 2);
  EXPECT_EQ(prim().L[0]->lLegKind, 6);
  EXPECT_EQ(prim().L[2]->dLat, 700.0);
  EXPECT_EQ(Told(), AllTold());
}

TEST_F(DirToTest, TargetOutsideThePlanChangesNothing) {
  for (int32_t t : {7, 8, 99, 1000, -2}) {
    DirToWpt(t);
    EXPECT_EQ(Idents(), (std::vector<std::string>{"WP00", "WP01", "WP02", "WP03", "WP04", "WP05"})) << t;
  }
  EXPECT_TRUE(Told().empty());
}

TEST_F(DirToTest, FailedInsertionKeepsTheDeletions) {
  while (prim().lNbL < pt::kMaxElements) ASSERT_EQ(InsEleFpln(&prim().lNbL, prim().L, pt::kDisco, 6), 0);
  DirToWpt(0);
  EXPECT_EQ(prim().lNbL, pt::kMaxElements);
  EXPECT_STREQ(prim().L[0]->szIdent, "T-P");
  EXPECT_STREQ(prim().L[1]->szIdent, "WP01");
  EXPECT_EQ(N().news, std::vector<std::string>{"1037 (DirToWpt)Error while inserting Wpt in Fpln.\n"});
  EXPECT_EQ(Told(), std::vector<std::string>{"ResetHoldGuidance"});
}

}  // namespace
}  // namespace a320test
