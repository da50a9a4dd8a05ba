// The A320 leg wind passes on built profiles: the climb with no wind, a
// climb wind or HISTORY WIND levels; the cruise from the top of climb to the
// cruise wind, through an entered waypoint wind, and after a step; the
// descent to the approach wind or through the forecast levels. Expected
// winds are worked by hand beside each case (COMPUTE gives the direction
// halfway between 200 and 260 as 230).
#include "a320_fixture.h"

namespace a320test {
namespace {

struct Elt {
  int32_t type;
  int32_t part;   // lLegWord: 0 climb, 1 cruise, 2 descent
  double alt;     // ft
  const char* ident = nullptr;
};

class WindsTest : public A320Test {
 protected:
  void Profile(const std::vector<Elt>& elts) {
    FPLN& p = prim();
    p.lCrzFl = 310;
    std::vector<int32_t> types;
    for (const Elt& e : elts) types.push_back(e.type);
    BuildPlan(p, types);
    for (size_t i = 0; i < elts.size(); ++i) {
      EleFpln& e = *p.L[i];
      e.lLegWord = elts[i].part;
      e.dPredAlt = elts[i].alt;
      e.lWindDir = 90;  // what a former run left
      e.lWindSpd = 77;
      if (elts[i].ident) std::snprintf(e.szIdent, sizeof e.szIdent, "%s", elts[i].ident);
    }
  }
  static std::vector<int32_t> Speeds(int32_t from, int32_t to) {
    std::vector<int32_t> v;
    for (int32_t i = from; i <= to; ++i) v.push_back(prim().L[i]->lWindSpd);
    return v;
  }
  static std::vector<int32_t> Dirs(int32_t from, int32_t to) {
    std::vector<int32_t> v;
    for (int32_t i = from; i <= to; ++i) v.push_back(prim().L[i]->lWindDir);
    return v;
  }
};

// origin, three climb legs, (T/C), cruise legs, (T/D), descent, destination
std::vector<Elt> Flight() {
  return {{pt::kOrigin, 0, 0.0},         {2, 0, 5000.0},         {2, 0, 15500.0},
          {2, 0, 31000.0},               {pt::kPseudo, 1, 31000.0, "(T/C)"}, {2, 1, 31000.0},
          {2, 1, 31000.0},               {2, 1, 31000.0},        {pt::kPseudo, 2, 31000.0, "(T/D)"},
          {2, 2, 16000.0},               {2, 2, 5500.0},         {pt::kDest, 2, 1000.0}};
}

TEST_F(WindsTest, NoWindEnteredGivesCalmClimbLegs) {
  Profile(Flight());
  MajLegWinds(&prim());
  EXPECT_EQ(Speeds(1, 3), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(Dirs(0, 3), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(WindsTest, ClimbWindFromTheOriginToCruiseLevel) {
  Profile(Flight());
  prim().lClbWindEntered = 1;
  prim().dClbWindDir = 200.0;
  prim().dClbWindSpd = 1200.0;  // beyond any wind: shown as 999
  prim().L[0]->lWindDir = 200;
  prim().L[0]->lWindSpd = 10;
  prim().L[2]->lLegWindEntered = 1;
  MajLegWinds(&prim());
  // from the origin's 10 kt, fraction = altitude / 31000: 5000 -> 201.9,
  // 15500 -> 605, 31000 -> 1200
  EXPECT_EQ(Speeds(1, 4), (std::vector<int32_t>{201, 605, 999, 999}));
  EXPECT_EQ(Dirs(0, 4), (std::vector<int32_t>{200, 200, 200, 200, 200}));
  EXPECT_EQ(prim().L[2]->lLegWindEntered, 0);
}

TEST_F(WindsTest, ClimbWindFromHistoryLevels) {
  Profile(Flight());
  prim().lHistWindWord = 1;
  const int32_t lines[5][3] = {{200, 20, 50}, {260, 60, 150}, {260, 60, 250}, {0, 0, -1}, {0, 0, -1}};
  std::memcpy(prim().lHistWind, lines, sizeof lines);
  prim().L[0]->lWindSpd = 0;
  MajLegWinds(&prim());
  // 5000 ft: the FL 50 level; 15500 ft: between FL 150 and FL 250; above: FL 250
  EXPECT_EQ(Speeds(1, 3), (std::vector<int32_t>{20, 60, 60}));
  // halfway between FL 50 and FL 150 (10000 ft) would be 230/40
  prim().L[1]->dPredAlt = 10000.0;
  MajLegWinds(&prim());
  EXPECT_EQ(prim().L[1]->lWindSpd, 40);
  EXPECT_EQ(prim().L[1]->lWindDir, 230);
}

TEST_F(WindsTest, CruiseFromTopOfClimbToTheCruiseWind) {
  Profile(Flight());
  prim().L[4]->lWindDir = 100;  // (T/C)
  prim().L[4]->lWindSpd = 20;
  prim().lCrzWindEntered = 1;
  prim().dCrzWindDir = 100.0;
  prim().dCrzWindSpd = 60.0;
  N().s.lPhase = 5;  // in cruise: the climb pass is over
  MajLegWinds(&prim());
  // three 10 NM legs: at 0, 10 and 20 of 30 NM, then (T/D) at the end
  EXPECT_EQ(Speeds(5, 8), (std::vector<int32_t>{20, 33, 46, 60}));
  // an entered wind at the second cruise waypoint: two pieces
  Profile(Flight());
  prim().L[4]->lWindDir = 100;
  prim().L[4]->lWindSpd = 20;
  prim().L[6]->lWindDir = 100;
  prim().L[6]->lWindSpd = 100;
  prim().L[6]->lLegWindEntered = 1;
  MajLegWinds(&prim());
  EXPECT_EQ(Speeds(5, 8), (std::vector<int32_t>{20, 100, 80, 60}));
  EXPECT_EQ(prim().L[6]->lLegWindEntered, 1);
}

TEST_F(WindsTest, StepClimbWindRunsToTheEndOfCruise) {
  std::vector<Elt> f = Flight();
  f.insert(f.begin() + 6, Elt{16, 1, 31000.0, "(S/C)"});
  Profile(f);
  prim().L[4]->lWindDir = 100;
  prim().L[4]->lWindSpd = 20;
  prim().lStepClbPending = 1;
  prim().lStepClbWord = 1;
  prim().dStepClb[0] = 270.0;
  prim().dStepClb[1] = 60.0;
  N().s.lPhase = 5;
  MajLegWinds(&prim());
  // after (S/C): its wind on every cruise leg and on (T/D)
  EXPECT_EQ(Speeds(7, 9), (std::vector<int32_t>{60, 60, 60}));
  EXPECT_EQ(Dirs(7, 8), (std::vector<int32_t>{270, 270}));
  // before it, the top of climb's wind holds (no cruise wind)
  EXPECT_EQ(prim().L[5]->lWindSpd, 20);
}

TEST_F(WindsTest, DescentToTheApproachWindCorrectedToTrue) {
  Profile(Flight());
  prim().lApprWindDir = 350;
  prim().dDestMagVar = 20.0;
  prim().lApprWindSpd = 30;
  prim().lDestElev = 1000;
  prim().lCrzWindEntered = 1;  // the cruise pass leaves 50 kt on (T/D)
  prim().dCrzWindSpd = 50.0;
  MajLegWinds(&prim());
  EXPECT_EQ(Dirs(8, 11), (std::vector<int32_t>{10, 10, 10, 10}));
  // 16000 ft: halfway from 31000 to 1000 ft, 50 -> 30 kt: 40; 5500 ft: 33
  EXPECT_EQ(Speeds(8, 11), (std::vector<int32_t>{50, 40, 33, 30}));
  // no approach wind: direction 0 after the climb phases
  Profile(Flight());
  prim().lApprWindDir = -1;
  prim().L[8]->lWindSpd = 50;
  N().s.lPhase = 5;
  MajLegWinds(&prim());
  EXPECT_EQ(Dirs(9, 11), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(WindsTest, DescentThroughTheForecastLevels) {
  Profile(Flight());
  prim().lDesForecastOn = 1;
  const int32_t lines[4][3] = {{300, 80, 30000}, {260, 40, 10000}, {0, 0, 0}, {0, 0, 0}};
  std::memcpy(prim().lDesForecast, lines, sizeof lines);
  prim().lApprWindDir = 200;
  prim().lApprWindSpd = 10;
  prim().lDestElev = 1000;
  prim().L[8]->lWindSpd = 0;  // (T/D): no wind of its own
  N().s.lPhase = 6;
  MajLegWinds(&prim());
  // the cruise wind: CRZ FL above the first line, (T/D) calm: the first line
  EXPECT_EQ(prim().lCrzWindEntered, 1);
  EXPECT_EQ(prim().dCrzWindDir, 300.0);
  EXPECT_EQ(prim().dCrzWindSpd, 80.0);
  // 31000 ft: above the first line; 16000: 260..300 at 0.3 -> 52 kt; 5500:
  // destination 200/10 at 1000 ft .. 260/40 at 10000 ft, halfway: 230/25
  EXPECT_EQ(Speeds(8, 11), (std::vector<int32_t>{80, 52, 25, 10}));
  EXPECT_EQ(prim().L[10]->lWindDir, 230);
  EXPECT_EQ(prim().L[11]->lWindDir, 200);
}

TEST_F(WindsTest, PlanResetClearsTheWindEntriesAndSteps) {
  FPLN& p = prim();
  p.lCrzWindEntered = p.lClbWindEntered = p.lDesForecastOn = p.lHistWindWord = 1;
  p.dCrzWindDir = p.dClbWindSpd = 50.0;
  p.lStepClbPending = p.lStepDesPending = p.lStepClbFlag = 1;
  p.lStepDefinedAlt = 35000;
  p.lDesForecast[2][2] = 12000;
  p.lHistWind[3][2] = 330;
  ASSERT_EQ(InitFpln(&p, 1, 1), 0);
  EXPECT_EQ(p.lCrzWindEntered + p.lClbWindEntered + p.lDesForecastOn + p.lHistWindWord, 0);
  EXPECT_EQ(p.dCrzWindDir, 0.0);
  EXPECT_EQ(p.dClbWindSpd, 0.0);
  EXPECT_EQ(p.lStepClbPending + p.lStepDesPending + p.lStepClbFlag + p.lStepDefinedAlt, 0);
  EXPECT_EQ(p.lDesForecast[2][2], 0);
  EXPECT_EQ(p.lHistWind[2][2], 250);
  EXPECT_EQ(p.lHistWind[3][2], -1);
}

TEST_F(WindsTest, PlanWithoutElementsOrPhasesPastLanding) {
  BuildPlan(prim(), {});
  MajLegWinds(&prim());
  MajLegWinds(nullptr);
  Profile(Flight());
  N().s.lPhase = 8;  // go-around: no pass runs
  MajLegWinds(&prim());
  EXPECT_EQ(Speeds(0, 11), std::vector<int32_t>(12, 77));
}

}  // namespace
}  // namespace a320test
