// The prediction driver, the climb profile and its passes, in the test host
// with fakes of PLANNER's neighbours; the chain's pieces record their calls
// in the module's log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "module_fixture.h"
#include "planner/plan_build.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;
using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

std::vector<int32_t>& SecondPages() {
  static std::vector<int32_t> v;
  return v;
}

class PredTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    SecondPages().clear();
    pxtest::FakeMcdu2::Rec().MajCurPage = [](int32_t n) {
      SecondPages().push_back(n);
      return int32_t{0};
    };
  }

  // Starts the module; EQ-600 as the primary plan, the aircraft at its
  // origin at 0 ft in the climb phase, 60 NM from the first waypoint.
  void Start(bool bSecondMcdu = false) {
    Register(-1, bSecondMcdu);
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    pxtest::FlyAt300Kt(rec());
    SModelAv& a = FakeModelAv::Rec();
    a.dAltitude = a.dPressAlt = 0.0;
    a.dVertSpd = 0.0;
    a.dGrossWeight = 140.0;
    a.dFob = 20.0;
    SSteerer& s = FakeSteerer::Rec();
    s.lPhase = 4;
    s.dDistToGo = 60.0;
  }

  static FPLN& P() { return planner::Record().PrimaryFPLN; }
  static FPLN& S() { return planner::Record().SecondaryFPLN; }
  static planner::PieceLog& Pieces() { return planner::Ctx().pred.pieces; }
  static int32_t Step() { return planner::Ctx().pred.lPredStep; }

  // Calls of a piece (on a plan, or on any plan).
  static int32_t Called(const char* szName, const FPLN* pPlan = nullptr) {
    int32_t n = 0;
    const planner::PieceLog& s = Pieces();
    for (int32_t i = 0; i < s.lNbCalls && i < s.kLogSize; ++i)
      if (std::strcmp(s.log[i].szName, szName) == 0 && (!pPlan || s.log[i].pPlan == pPlan)) ++n;
    return n;
  }
  static int32_t FirstCall(const char* szName, const FPLN* pPlan = nullptr) {
    const planner::PieceLog& s = Pieces();
    for (int32_t i = 0; i < s.lNbCalls && i < s.kLogSize; ++i)
      if (std::strcmp(s.log[i].szName, szName) == 0 && (!pPlan || s.log[i].pPlan == pPlan)) return i;
    return -1;
  }
  static void ClearLog() { Pieces().lNbCalls = 0; }

  // The index of the element of that ident (the first), or -1.
  static int32_t Wpt(const FPLN& p, const char* szIdent) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (std::strcmp(p.L[i]->szIdent, szIdent) == 0) return i;
    return -1;
  }
  // The index of the pseudo waypoint of that ident, or -1.
  static int32_t Pseudo(const FPLN& p, const char* szIdent) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (planner::IsPseudoNamed(p.L[i], szIdent)) return i;
    return -1;
  }
  // Every double member the predictions write is finite.
  static bool AllFinite(const FPLN& p) {
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln* e = p.L[i];
      for (double d : {e->dLat, e->dLong, e->dPredAlt, e->dLegDist, e->dLegCrs, e->dPathAngle})
        if (!std::isfinite(d)) return false;
    }
    return std::isfinite(p.dDistDest);
  }

  // The step of the sequence each call ran, told by its first stand-in.
  std::vector<int32_t> StepsOf(int32_t lCalls) {
    std::vector<int32_t> steps;
    for (int32_t k = 0; k < lCalls; ++k) {
      ClearLog();
      MajPreds();
      if (Called("InsStepPseudoWpts", &P())) steps.push_back(0);
      else if (Called("ComputeEtp")) steps.push_back(1);
      else if (Called("ComputeFixInfoXings")) steps.push_back(2);
      else if (Called("ComputeDistToRta", &S()) || Called("InsStepPseudoWpts", &S())) steps.push_back(3);
      else steps.push_back(-1);  // the step ran with nothing to predict
    }
    return steps;
  }
};

// A plan dump without the element ids, which a reinsertion renews.
std::string WithoutIds(const std::string& dump) { return std::regex_replace(dump, std::regex("id=-?[0-9]+"), ""); }

struct WeightSeen {
  static std::vector<double>& At() {
    static std::vector<double> v;
    return v;
  }
  static void Recompute(const void*) { At().push_back(FakeModelAv::Rec().dGrossWeight); }
};

constexpr double kModelGradient = 318.0;  // ft/NM: sin(3 degrees) x 6076.12

// --- the climb profile on EQ-600 ----------------------------------------

TEST_F(PredTest, ClimbPhaseProfileReachesCruiseAtTheSecondWaypoint) {
  Start();
  P().lClbSpdLimOn = 1;
  P().lClbSpdLimAlt = 10000;
  P().dClbSpdLim = 250.0;
  MajPreds();
  FPLN& p = P();
  ASSERT_EQ(p.lPredValid, 1) << pxtest::DumpPlan(p);
  const int32_t lim = Pseudo(p, kIdentLim), tc = Pseudo(p, kIdentTc);
  ASSERT_EQ(lim, 1) << pxtest::DumpPlan(p);
  ASSERT_EQ(tc, 3) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[2]->dPredAlt, 19080.0);  // 60 NM at 318.0 ft/NM
  EXPECT_NEAR(p.L[lim]->dLong, 31.45, 0.005);  // 10000 / 318.0
  EXPECT_NEAR(p.L[tc]->dLong, 110.06, 0.005);  // 60 + (35000 - 19080) / 318.0
  EXPECT_EQ(p.L[tc]->dPredAlt, 35000.0);
  EXPECT_EQ(p.L[tc]->lLegWord, PROF_CRUISE);  // the cruise marking starts at it
  EXPECT_EQ(p.L[tc + 1]->dPredAlt, 35000.0);
  EXPECT_EQ(p.L[tc + 1]->lLegWord, PROF_CRUISE);
  EXPECT_EQ(p.L[lim]->dSpdCstr, 250.0);
  // the legs around the points still add up to the plan's legs
  EXPECT_NEAR(p.L[tc - 1]->dLegDist + p.L[tc]->dLegDist, 60.0, 1e-6);
  // each point placed by COMPUTE: (LIM), (T/C) and (T/D); no (DECEL) before
  // the plan's distance to the destination is known
  EXPECT_EQ(pxtest::Compute().Calls(pxtest::CS_PointAtBrgDist), 3);
  EXPECT_TRUE(AllFinite(p));
}

TEST_F(PredTest, PreflightProfileClimbsAtFiveHundredFeetPerMile) {
  Start();
  FakeSteerer::Rec().lPhase = 2;
  MajPreds();
  const int32_t tc = Pseudo(P(), kIdentTc);
  ASSERT_EQ(tc, 2) << pxtest::DumpPlan(P());
  EXPECT_EQ(P().L[1]->dPredAlt, 30000.0);
  EXPECT_NEAR(P().L[tc]->dLong, 75.72, 0.005);  // 60 + 5000 / 318.0
}

TEST_F(PredTest, ClimbConstraintsAhead) {
  struct Case {
    const char* szName;
    int32_t lType2, lAlt2;  // constraint on the second waypoint
    int32_t lType3, lAlt3;  // and on the third
    double dAlt1, dAlt2;    // predicted altitudes of the first two
    int32_t lSummaryType;
    double dSummaryAlt;
  };
  const Case kCases[] = {
      {"at or below caps", 2, 15000, 0, 0, 15000, 15000, 2, 15000},
      {"at caps", 3, 15000, 0, 0, 15000, 15000, 3, 15000},
      {"at or above does not cap", 1, 15000, 0, 0, 19080, 35000, 0, 0},
      {"a cap further ahead caps now", 0, 0, 2, 15000, 15000, 15000, 2, 15000},
      {"a descent constraint ends the look-ahead", 4, 15000, 2, 15000, 19080, 35000, 0, 0},
  };
  Start();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szName);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    P().L[2]->lTypeCAlt = k.lType2;
    P().L[2]->lAltCstr1 = k.lAlt2;
    P().L[3]->lTypeCAlt = k.lType3;
    P().L[3]->lAltCstr1 = k.lAlt3;
    P().lClbAltCstr = 0;
    P().dClbAltCstr = 0.0;
    ComputeClbProfile(&P());
    EXPECT_NEAR(P().L[1]->dPredAlt, k.dAlt1, 0.5);
    EXPECT_NEAR(P().L[2]->dPredAlt, k.dAlt2, 0.5);
    EXPECT_EQ(P().lClbAltCstr, k.lSummaryType);
    EXPECT_EQ(P().dClbAltCstr, k.dSummaryAlt);
  }
}

// The first point's at-or-below constraint caps it while the aircraft is
// at most 250 ft above it (here 60 NM at 318 ft/NM from the aircraft's
// altitude would reach far higher).
TEST_F(PredTest, FirstClimbConstraintCapsWithin250FtAboveTheAircraft) {
  Start();
  for (const auto& [dAc, bCapped] : {std::pair{15250.0, true}, std::pair{15251.0, false}}) {
    SCOPED_TRACE(dAc);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    FakeModelAv::Rec().dAltitude = dAc;
    P().L[1]->lTypeCAlt = 2;
    P().L[1]->lAltCstr1 = 15000;
    P().lClbAltCstr = 0;
    ComputeClbProfile(&P());
    EXPECT_EQ(P().lClbAltCstr, bCapped ? 2 : 0);
    if (bCapped) EXPECT_EQ(P().L[1]->dPredAlt, 15000.0);
    else EXPECT_NEAR(P().L[1]->dPredAlt, dAc + 60.0 * kModelGradient, 1.0);
  }
}

TEST_F(PredTest, DestinationRightAfterTheOriginHasNoClimb) {
  Start();
  FPLN& p = P();
  while (p.L[1]->lType == pt::kWaypoint) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  EXPECT_EQ(ComputeClbProfile(&p), 0);
  EXPECT_EQ(p.L[1]->dPredAlt, 0.0);
}

TEST_F(PredTest, MeasuredGradientOnlyWithoutManagedVerticalGuidance) {
  Start();
  SModelAv& a = FakeModelAv::Rec();
  a.dVertSpd = 1000.0;
  a.dTas = 300.0;
  a.dGroundSpeed = 300.0;  // 0.375 NM in 4.5 s: far from the TO
  for (auto [lManaged, dAlt1] : {std::pair{0, 60 * 200.0}, std::pair{2, 60 * kModelGradient}}) {
    FakeSteerer::Rec().lVertManaged = lManaged;
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    ComputeClbProfile(&P());
    EXPECT_NEAR(P().L[1]->dPredAlt, dAlt1, 0.1) << "lVertManaged " << lManaged;
  }
}

TEST_F(PredTest, ClimbPointOnTheMeasuredGradientUnlessTheVerticalModeExcludesIt) {
  struct Case {
    double dVertSpd;
    uint8_t cVertMode;
    double dTc;  // NM from the origin
  };
  const Case kCases[] = {
      {0.0, 0, 110.06},      // not climbing: the model's 318.0 ft/NM
      {1600.0, 0, 109.75},   // 1600 ft/min over 300 kt: 320 ft/NM
      {1600.0, 8, 110.06},   {1600.0, 13, 110.06}, {1600.0, 14, 109.75},
  };
  Start();
  FakeSteerer::Rec().lVertManaged = kSteererManaged;  // the profile itself on the model
  SModelAv& a = FakeModelAv::Rec();
  a.dTas = a.dGroundSpeed = 300.0;
  for (const Case& k : kCases) {
    SCOPED_TRACE(static_cast<int>(k.cVertMode));
    a.dVertSpd = k.dVertSpd;
    FakeSteerer::Rec().cVertMode = k.cVertMode;
    ForceNouvellesPreds(0);
    MajPreds();
    const int32_t tc = Pseudo(P(), kIdentTc);
    ASSERT_EQ(tc, 2) << pxtest::DumpPlan(P());
    EXPECT_NEAR(P().L[tc]->dLong, k.dTc, 0.005);
  }
}

TEST_F(PredTest, ClimbOverADiscontinuityAndAHold) {
  Start();
  FakeModelAv::Rec().GetClbGradient = [](double, double) { return 1.0; };  // 106.04 ft/NM
  FPLN& p = P();
  // a discontinuity after the first waypoint: its leg is measured across it
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kDisco, 2), 0);
  p.L[1]->dLegDist = 0.0;
  ComputeClbProfile(&p);
  EXPECT_NEAR(p.L[1]->dPredAlt, 6362.6, 0.1);
  EXPECT_NEAR(p.L[2]->dPredAlt, 6362.6, 0.1);
  EXPECT_NEAR(p.L[3]->dPredAlt, 12725.1, 0.1);
  // a hold after it: the hold and its fix keep the altitude, an HA hold
  // ends at its own altitude
  for (auto [lLegKind, dFix] : {std::pair{11, 8000.0}, std::pair{12, 6362.6}}) {
    ASSERT_TRUE(pxtest::BuildEq600(p));
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, 2), 0);
    ASSERT_NE(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 3), kPlannerListError);
    std::strcpy(p.L[3]->szIdent, "EQ060");
    p.L[3]->dLegDist = 60.0;
    p.L[2]->lLegKind = lLegKind;
    p.L[2]->lAltCstr1 = 8000;
    ComputeClbProfile(&p);
    SCOPED_TRACE(lLegKind);
    EXPECT_NEAR(p.L[2]->dPredAlt, 6362.6, 0.1);
    EXPECT_NEAR(p.L[3]->dPredAlt, dFix, 0.1);
    EXPECT_NEAR(p.L[4]->dPredAlt, dFix + 6362.6, 0.1);
  }
}

TEST_F(PredTest, AltitudeTerminatedLegsEndAtTheirIdentAltitude) {
  Start();
  FPLN& p = P();
  p.L[0]->lLegKind = 1;  // CA: the leg ends at "1500"
  std::strcpy(p.L[1]->szIdent, "1500");
  p.L[1]->lLegKind = 7;  // FA
  std::strcpy(p.L[2]->szIdent, "4000");
  ComputeClbProfile(&p);
  EXPECT_EQ(p.L[1]->dPredAlt, 1500.0);
  EXPECT_EQ(p.L[2]->dPredAlt, 4000.0);
  EXPECT_NEAR(p.L[3]->dPredAlt, 4000.0 + 60 * kModelGradient, 0.5);
}

TEST_F(PredTest, NoUsableGradientPlacesNoClimbPointAndNothingTurnsNan) {
  struct Case {
    const char* szName;
    double (*Gradient)(double, double);
    double dVertSpd, dTas, dGs;
  };
  const Case kCases[] = {
      {"model gradient 0", [](double, double) { return 0.0; }, 0, 250, 250},
      {"model gradient below 0", [](double, double) { return -2.0; }, 0, 250, 250},
      {"model gradient NaN", [](double, double) { return std::nan(""); }, 0, 250, 250},
      {"climbing without air or ground speed", [](double, double) { return -1.0; }, 1500, 0, 0},
  };
  Start();
  P().lClbSpdLimOn = 1;
  P().lClbSpdLimAlt = 10000;
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szName);
    SModelAv& a = FakeModelAv::Rec();
    a.GetClbGradient = k.Gradient;
    a.dVertSpd = k.dVertSpd;
    a.dTas = k.dTas;
    a.dGroundSpeed = k.dGs;
    ForceNouvellesPreds(0);
    MajPreds();
    EXPECT_EQ(Pseudo(P(), kIdentTc), -1) << pxtest::DumpPlan(P());
    EXPECT_EQ(Pseudo(P(), kIdentLim), -1);
    EXPECT_TRUE(AllFinite(P())) << pxtest::DumpPlan(P());
  }
}

TEST_F(PredTest, ClimbLimitNotPlacedAtOrAboveCruiseNorWhenNeverReached) {
  Start();
  FPLN& p = P();
  p.lClbSpdLimOn = 1;
  p.dClbSpdLim = 250.0;
  p.lClbSpdLimAlt = 35000;  // at CRZ
  MajPreds();
  EXPECT_EQ(Pseudo(p, kIdentLim), -1);
  // a plan too short to reach the limit: climb and descent meet at 28640 ft
  // (the path from the destination at 19106 ft 60 NM before it)
  ForceNouvellesPreds(0);
  while (p.L[3]->lType == pt::kWaypoint) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 3), 0);
  p.L[3]->dLong = 180.0;
  p.L[2]->dLegDist = 60.0;
  p.lClbSpdLimAlt = 30000;
  MajPreds();
  EXPECT_EQ(p.L[1]->dPredAlt, 19080.0) << pxtest::DumpPlan(p);
  EXPECT_EQ(Pseudo(p, kIdentLim), -1);
  ASSERT_EQ(Pseudo(p, kIdentTc), 2) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[2]->dPredAlt, 28640.0);
}

TEST_F(PredTest, PredictingAgainGivesTheSamePlan) {
  Start();
  P().lClbSpdLimOn = 1;
  P().lClbSpdLimAlt = 10000;
  ComputeDistFpln(&P());  // (DECEL) on the first run too
  MajPreds();
  ForceNouvellesPreds(0);  // (T/D) allows for the ground speeds of the first run
  MajPreds();
  const std::string first = WithoutIds(pxtest::DumpPlan(P()));
  ForceNouvellesPreds(0);
  EXPECT_EQ(P().lNbL, 13);  // the pseudo waypoints went with the request
  MajPreds();
  EXPECT_EQ(WithoutIds(pxtest::DumpPlan(P())), first);
}

TEST_F(PredTest, FullListSkipsThePseudoWaypointSilently) {
  Start();
  FPLN& p = P();
  while (p.lNbL < pt::kMaxElements) ASSERT_NE(Add(p, pt::kNoAltn, "", 0, 0), nullptr);
  MajPreds();
  EXPECT_EQ(Pseudo(p, kIdentTc), -1);
  EXPECT_EQ(p.lNbL, pt::kMaxElements);
  EXPECT_EQ(p.lPredValid, 1);
  EXPECT_TRUE(C().posted.empty());
}

// --- the passes ---------------------------------------------------------

TEST_F(PredTest, AltitudesSnapToTenFeetHalvesAwayFromZero) {
  const std::pair<double, double> kCases[] = {
      {1234.9, 1230}, {1235.0, 1240}, {-126.0, -130}, {-125.0, -130}, {-124.9, -120}, {5.0, 10}, {4.99, 0}};
  for (auto [in, out] : kCases) EXPECT_EQ(planner::SnapAlt10(in), out) << in;
  Start();
  FPLN& p = P();
  p.L[1]->dPredAlt = 1234.9;
  p.L[2]->dPredAlt = 1235.0;
  p.L[3]->dPredAlt = -126.0;  // below the previous: descent
  p.lDesAltCstr = 4;
  p.dDesAltCstr = 0.0;  // above the element: below the constraining altitude
  SnapPredAlts(&p);
  EXPECT_EQ(p.L[1]->dPredAlt, 1230.0);
  EXPECT_EQ(p.L[2]->dPredAlt, 1240.0);
  EXPECT_EQ(p.L[3]->dPredAlt, -130.0);
  EXPECT_EQ(p.L[3]->lLegWord, PROF_DESCENT_LOW);
  EXPECT_EQ(p.L[1]->lLegWord, 1);  // not below its predecessor: untouched
}

TEST_F(PredTest, AltitudeConstraintMetAtTheQuarterThousandFeetEdges) {
  struct Case {
    int32_t lType, c1, c2;
    double h;
    int32_t lMet;
  };
  const Case kCases[] = {
      {0, 10000, 0, 0, 1},          {1, 10000, 0, 9750, 1},       {1, 10000, 0, 9749, 0},
      {4, 10000, 0, 9750, 1},       {4, 10000, 0, 9749, 0},       {2, 10000, 0, 10250, 1},
      {2, 10000, 0, 10251, 0},      {5, 10000, 0, 10250, 1},      {5, 10000, 0, 10251, 0},
      {3, 10000, 0, 9750, 1},       {3, 10000, 0, 10250, 1},      {3, 10000, 0, 10251, 0},
      {6, 10000, 0, 9749, 0},       {6, 10000, 0, 10250, 1},      {7, 12000, 8000, 7750, 1},
      {7, 12000, 8000, 12250, 1},   {7, 12000, 8000, 7749, 0},    {7, 12000, 8000, 12251, 0},
      {7, 8000, 12000, 7750, 1},    {7, 8000, 12000, 12250, 1},   {7, 8000, 12000, 12251, 0},
      {7, 8000, 12000, 7749, 0},
  };
  EleFpln e{};
  e.lType = pt::kWaypoint;
  for (const Case& k : kCases) {
    e.lTypeCAlt = k.lType;
    e.lAltCstr1 = k.c1;
    e.lAltCstr2 = k.c2;
    e.dPredAlt = k.h;
    e.lAltCstrMet = -1;
    CheckAltConstraint(&e);
    EXPECT_EQ(e.lAltCstrMet, k.lMet) << "type " << k.lType << " " << k.c1 << "/" << k.c2 << " at " << k.h;
  }
  e.lType = pt::kPseudo;  // only points of the route are checked
  e.lAltCstrMet = -1;
  CheckAltConstraint(&e);
  EXPECT_EQ(e.lAltCstrMet, -1);
}

TEST_F(PredTest, UnknownConstraintTypeIsReportedAndReset) {
  Start();
  EleFpln e{};
  e.lType = 6;  // a VOR/DME
  e.lTypeCAlt = 9;
  e.lAltCstrMet = 1;
  CheckAltConstraint(&e);
  EXPECT_EQ(e.lTypeCAlt, 0);
  EXPECT_EQ(e.lAltCstrMet, 1);
  EXPECT_NE(host_->Errors().find("CheckAltConstraint with pW->lTypeCAlt = 9"), std::string::npos)
      << host_->Errors();
}

TEST_F(PredTest, PathAnglesOfTheLegs) {
  Start();
  FPLN& p = P();
  for (int32_t i = 0; i < p.lNbL; ++i) p.L[i]->dPredAlt = 30000.0;
  p.L[2]->dLegDist = 10.0;
  p.L[3]->dPredAlt = 30000.0 - 3184.4;  // 318.44 ft/NM down
  p.L[5]->lAngleValid = 1;
  p.L[5]->dPathAngle = -2.5;  // the procedure's angle stays
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kDisco, 7), 0);
  p.L[8]->dPathAngle = 4.0;
  ComputeFpaFpln(&p);
  EXPECT_NEAR(p.L[3]->dPathAngle, -3.00, 0.005);
  EXPECT_NEAR(p.L[4]->dPathAngle, 0.5005, 0.0005);  // 3184.4 ft back up over 60 NM
  EXPECT_EQ(p.L[5]->dPathAngle, -2.5);
  EXPECT_EQ(p.L[7]->dPathAngle, 0.0);  // the discontinuity
  EXPECT_EQ(p.L[8]->dPathAngle, 0.0);  // no leg across a discontinuity
}

// A first pseudo waypoint has no leg of its own from the aircraft: (LIM)
// takes the angle of the leg after it, (DECEL) the FROM's. The element after
// it is computed like any other: the pseudo waypoints are placed afresh at
// each prediction, and the angle left from an earlier placement (2.5 here)
// must not stay.
TEST_F(PredTest, FirstPseudoWaypointTakesANeighboursAngle) {
  struct Case {
    const char* szFirst;
    bool bSecondPseudo;
    double dFirst, dSecond;
  };
  // 3184.4 ft down over the pseudo waypoint's 10 NM: -3.00 degrees
  const Case kCases[] = {{kIdentLim, false, -3.00, -3.00},
                         {kIdentLim, true, 1.5, -3.00},
                         {kIdentDecel, false, -1.0, -3.00},
                         {kIdentTd, false, 0.0, -3.00}};
  Start();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szFirst);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    FPLN& p = P();
    for (int32_t i = 1; i <= (k.bSecondPseudo ? 2 : 1); ++i) {
      ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, i), 0);
      std::strcpy(p.L[i]->szIdent, i == 1 ? k.szFirst : kIdentTc);
    }
    for (int32_t i = 0; i < p.lNbL; ++i) p.L[i]->dPredAlt = 10000.0;
    p.L[1]->dLegDist = 10.0;
    p.L[2]->dPredAlt = 10000.0 - 3184.4;
    p.L[0]->dPathAngle = -1.0;
    p.L[1]->dPathAngle = 0.0;
    p.L[2]->dPathAngle = 2.5;  // left from an earlier prediction
    p.L[3]->lAngleValid = 1;
    p.L[3]->dPathAngle = 1.5;
    ComputeFpaFpln(&p);
    EXPECT_NEAR(p.L[2]->dPathAngle, k.dSecond, 0.005);
    EXPECT_NEAR(p.L[1]->dPathAngle, k.dFirst, 0.005);
  }
}

// --- the driver ---------------------------------------------------------

TEST_F(PredTest, FourCallsRunTheFourStepsAndRefreshBothMcdus) {
  Start(true);
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  EXPECT_EQ(StepsOf(5), (std::vector<int32_t>{0, 1, 2, 3, 0}));
  EXPECT_EQ(C().pages, (std::vector<int32_t>(5, -1)));
  EXPECT_EQ(SecondPages(), (std::vector<int32_t>(5, -1)));
  EXPECT_EQ(P().lPredValid, 1);
  EXPECT_EQ(S().lPredValid, 1);
}

TEST_F(PredTest, WithoutTheSecondMcduOnlyTheFirstIsRefreshed) {
  Start(false);
  MajPreds();
  EXPECT_EQ(C().pages, (std::vector<int32_t>{-1}));
  EXPECT_TRUE(SecondPages().empty());
}

TEST_F(PredTest, IncompletePrimaryDataAlternatesStepsTwoAndThree) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  MajPreds();  // step 0 places the points
  ASSERT_NE(Pseudo(P(), kIdentTc), -1);
  rec().Fields.df[PF_InitBZfw].lState = FIELD_BRACKETS;
  rec().Fields.df[PF_FplnDestDist].lState = FIELD_BRACKETS;
  EXPECT_EQ(StepsOf(4), (std::vector<int32_t>{2, 3, 2, 3}));
  EXPECT_EQ(Pseudo(P(), kIdentTc), -1);
  EXPECT_EQ(P().lPredValid, 0);
  EXPECT_EQ(rec().Fields.df[PF_FplnDestDist].lState, FIELD_VALUE);
  EXPECT_NEAR(P().dDistDest, 600.0, 1e-9);  // distances stay true
}

TEST_F(PredTest, TheGatesOfThePrimaryData) {
  struct Case {
    const char* szName;
    void (*Spoil)(SPlanner&);
    std::vector<int32_t> steps;
  };
  const Case kCases[] = {
      {"block not set", [](SPlanner& r) { r.PrimaryFPLN.lBlockSet = 0; }, {2, 3}},
      {"no CRZ FL", [](SPlanner& r) { r.Fields.df[PF_InitACrzFl].lState = FIELD_BRACKETS; }, {2, 3}},
      // step 3 runs, but the secondary is not predicted in go-around either
      {"go-around", [](SPlanner&) { FakeSteerer::Rec().lPhase = 8; }, {2, -1}},
  };
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szName);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    FakeSteerer::Rec().lPhase = 4;
    k.Spoil(rec());
    ForceNouvellesPreds(0);
    EXPECT_EQ(StepsOf(2), k.steps);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(P().lPredValid, 0);
  }
}

TEST_F(PredTest, PreflightFromTimeFollowsTheTakeOffTimeOrTheClock) {
  Start();
  FakeSteerer::Rec().lPhase = 2;
  P().lBlockSet = 0;
  P().dTakeOffTime = 615.0;
  MajPreds();
  EXPECT_EQ(P().L[0]->dPredTime, 615.0);
  P().dTakeOffTime = -1.0;
  rec().Fields.Pages.lClockIsTakeOff = 1;
  hr().lSecOfDay = 37230;
  MajPreds();
  EXPECT_EQ(P().L[0]->dPredTime, 620.5);
}

TEST_F(PredTest, NoDestinationAndFourElementsRunsOnlyTheSecondaryStep) {
  Start();
  ResetFpln(1);  // PPOS, discontinuity, END OF F-PLN, NO ALTN F-PLN
  ASSERT_EQ(P().lNbL, 4);
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  EXPECT_EQ(StepsOf(3), (std::vector<int32_t>{3, 3, 3}));
  EXPECT_EQ(Called("RefreshClosestApts"), 0);
}

TEST_F(PredTest, RequestsRestartTheSequenceAtTheirPlan) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  StepsOf(4);
  ForceNouvellesPreds(0);
  EXPECT_EQ(P().lPredValid, 0);
  EXPECT_EQ(StepsOf(1), (std::vector<int32_t>{0}));
  rec().Fields.Pages.Plan[1].lFuelPlanState = 2;
  ForceNouvellesPreds(1);
  EXPECT_EQ(rec().Fields.Pages.Plan[1].lFuelPlanState, 1);
  EXPECT_EQ(S().lPredValid, 0);
  EXPECT_EQ(Step(), 1);
  rec().Fields.Pages.Plan[1].lFuelPlanState = 3;  // a confirmed block is kept
  ClearLog();
  EXPECT_EQ(StepsOf(3), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(PredTest, AStepCounterOutOfRangeRestartsWithoutAStep) {
  Start();
  for (int32_t lStep : {4, 9, -1}) {
    planner::Ctx().pred.lPredStep = lStep;
    EXPECT_EQ(StepsOf(1), (std::vector<int32_t>{-1})) << lStep;
    EXPECT_EQ(Step(), 0);
  }
}

TEST_F(PredTest, PrimaryRequestMarksTheSideResultsStale) {
  Start();
  rec().Fields.Pages.Etp.lEtpValid = 1;
  for (VertPredRecord& v : rec().VertPred) v.lKind = 3;
  ForceNouvellesPreds(1);
  EXPECT_EQ(rec().Fields.Pages.Etp.lEtpValid, 1);
  ForceNouvellesPreds(0);
  EXPECT_EQ(rec().Fields.Pages.Etp.lEtpValid, 0);
  for (const VertPredRecord& v : rec().VertPred) EXPECT_EQ(v.lKind, 0);
}

struct TimeCstrSeen {
  static std::vector<int32_t>& At() {
    static std::vector<int32_t> v;
    return v;
  }
  static void Times(FPLN* p) { At().push_back(p->lTimeCstrSet); }
};

// A request times the plan once without its time constraint, unless the
// take-off time of the constraint is fixed.
TEST_F(PredTest, RequestWithATimeConstraint) {
  Start();
  FPLN& p = P();
  Pieces().SpdTimePreds = TimeCstrSeen::Times;
  FakeModelAv::Rec().ModelAvRecompute = WeightSeen::Recompute;
  for (int32_t lFixed : {0, 1}) {
    SCOPED_TRACE(lFixed);
    TimeCstrSeen::At().clear();
    WeightSeen::At().clear();
    p.lTimeCstrSet = 1;
    p.lRtaActive = lFixed;  // lRtaTakeOffFixed
    p.dRtaTime = 612.0;  // dRtaTakeOffTime
    ForceNouvellesPreds(0);
    EXPECT_EQ(p.dRtaTime, lFixed ? 612.0 : -1.0);
    EXPECT_EQ(TimeCstrSeen::At(), lFixed ? std::vector<int32_t>{} : std::vector<int32_t>{0});
    EXPECT_EQ(p.lTimeCstrSet, 1);
    EXPECT_EQ(WeightSeen::At().size(), 1u);
  }
}

TEST_F(PredTest, BadPlanNumberOnlyRefreshes) {
  Start();
  MajPreds();
  const std::string before = pxtest::DumpPlan(P());
  C().pages.clear();
  ForceNouvellesPreds(2);
  EXPECT_EQ(C().pages, (std::vector<int32_t>{-1}));
  EXPECT_EQ(P().lPredValid, 1);
  EXPECT_EQ(pxtest::DumpPlan(P()), before);
  EXPECT_EQ(Step(), 1);
  EXPECT_NE(host_->Errors().find("ForceNouvellesPreds with lFpln=2"), std::string::npos) << host_->Errors();
}

TEST_F(PredTest, FuelPlanningOfBothPlansComesBeforeTheStep) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  rec().Fields.Pages.Plan[0].lFuelPlanState = 1;
  rec().Fields.Pages.Plan[1].lFuelPlanState = 1;
  Pieces().FuelPreds = [](FPLN* p) { Pieces().Record("ComputeFuelPreds", p); };
  planner::Ctx().pred.lPredStep = 1;
  MajPreds();
  EXPECT_EQ(rec().Fields.Pages.Plan[0].lFuelPlanState, 2);
  EXPECT_EQ(rec().Fields.Pages.Plan[1].lFuelPlanState, 2);
  const int32_t lEtp = FirstCall("ComputeEtp");
  ASSERT_GE(lEtp, 0);
  EXPECT_LT(FirstCall("ComputeFuelPreds", &P()), FirstCall("ComputeFuelPreds", &S()));
  EXPECT_LT(FirstCall("ComputeFuelPreds", &S()), lEtp);
  // the planning leaves no pseudo waypoint: the next step places them
  EXPECT_EQ(Pseudo(P(), kIdentTc), -1);
  EXPECT_EQ(Pseudo(S(), kIdentTc), -1);
}

// What each flight phase leaves out of the primary chain.
TEST_F(PredTest, FlightPhasesGateThePrimaryChain) {
  struct Case {
    int32_t lPhase;
    bool bClimb, bTc, bTd, bCrzMarking, bDecel, bValid;
  };
  const Case kCases[] = {
      {4, true, true, true, true, true, true},     {5, false, false, true, true, true, true},
      {6, false, false, false, false, true, true}, {7, false, false, false, false, false, true},
      {8, false, false, false, false, false, false},
  };
  Start();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.lPhase);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    FakeSteerer::Rec().lPhase = k.lPhase;
    ForceNouvellesPreds(0);
    ComputeDistFpln(&P());
    ClearLog();
    MajPreds();
    EXPECT_EQ(P().L[1]->dPredAlt == 19080.0, k.bClimb);  // else the cruise marking's or none
    EXPECT_EQ(Pseudo(P(), kIdentTc) != -1, k.bTc);
    EXPECT_EQ(Pseudo(P(), kIdentTd) != -1, k.bTd);
    EXPECT_EQ(P().L[Wpt(P(), "EQ300")]->dPredAlt == 35000.0, k.bCrzMarking);
    EXPECT_EQ(Pseudo(P(), kIdentDecel) != -1, k.bDecel);
    EXPECT_EQ(P().lPredValid == 1, k.bValid);
  }
}

TEST_F(PredTest, EngineOutTopOfDescentStaysAtTheRecommendedMaximum) {
  Start();
  FPLN& p = P();
  p.Steps.Step[1].lAlt = 39000;
  p.Steps.Step[1].lActive = 1;
  rec().Fields.Pages.lRecMaxFl = 370;
  for (auto [lEngOut, dTd] : {std::pair{1, 37000.0}, std::pair{0, 39000.0}}) {
    rec().Fields.Pages.lEngOut = lEngOut;
    p.lDriftDownFl = -1;
    ForceNouvellesPreds(0);
    ClearLog();
    MajPreds();
    const int32_t i = Pseudo(p, kIdentTd);
    ASSERT_GE(i, 0) << pxtest::DumpPlan(p);
    EXPECT_EQ(p.L[i]->dPredAlt, dTd);
    EXPECT_EQ(p.lDriftDownFl != -1, lEngOut == 1);  // the drift-down level computed
  }
}

TEST_F(PredTest, SecondaryKinds) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  FakeSteerer::Rec().lPhase = 5;
  planner::Ctx().pred.lPredStep = 3;
  // an independent plan is a whole flight whatever the phase
  rec().Fields.Pages.lSecFromActive = 0;
  MajPreds();
  EXPECT_NE(Pseudo(S(), kIdentTc), -1) << pxtest::DumpPlan(S(), "SEC");
  EXPECT_NE(Pseudo(S(), kIdentDecel), -1);
  EXPECT_NE(Pseudo(S(), kIdentTd), -1);
  EXPECT_EQ(S().lPredValid, 1);
  // a copy of the active plan follows the phase
  rec().Fields.Pages.lSecFromActive = 1;
  rec().lSecLinked = 1;
  ForceNouvellesPreds(1);
  StepsOf(3);
  EXPECT_EQ(Pseudo(S(), kIdentTc), -1);
  EXPECT_EQ(S().lPredValid, 1);
  // a copy no longer linked gets none
  rec().lSecLinked = 0;
  ForceNouvellesPreds(1);
  ClearLog();
  StepsOf(3);
  EXPECT_EQ(Called("InsStepPseudoWpts", &S()), 0);
  EXPECT_EQ(Pseudo(S(), kIdentTd), -1);
  EXPECT_EQ(S().lPredValid, 0);
}

TEST_F(PredTest, PreflightSecondaryIsRecomputedAtItsTakeOffWeight) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  S().dZfw = 150.0;
  S().dTaxi = 0.5;
  S().dBlock = 30.0;
  FakeSteerer::Rec().lPhase = 2;
  FakeModelAv::Rec().ModelAvRecompute = WeightSeen::Recompute;
  WeightSeen::At().clear();
  planner::Ctx().pred.lPredStep = 3;
  MajPreds();
  EXPECT_EQ(WeightSeen::At(), (std::vector<double>{179.5}));
  EXPECT_EQ(FakeModelAv::Rec().dGrossWeight, 140.0);
}

// --- fuel planning ------------------------------------------------------

struct FuelScript {
  static std::vector<double>& Extra() {
    static std::vector<double> v;
    return v;
  }
  static int32_t& Round() {
    static int32_t n = 0;
    return n;
  }
  // alternate arrival at 80 (00:20 next day), FROM at 1400 (23:20)
  static void Times(FPLN* p) {
    p->dAltnUtc = 80.0;
    p->L[0]->dPredTime = 1400.0;
  }
  static void Fuel(FPLN* p) {
    const int32_t k = Round()++;
    p->dExtraFuel = k < static_cast<int32_t>(Extra().size()) ? Extra()[k] : 0.0;
  }
};

TEST_F(PredTest, FuelPlanningAcrossMidnight) {
  struct Case {
    const char* szName;
    int32_t lAircraft;
    std::vector<double> extra;
    FPLN& (*Plan)();
    int32_t lRounds;
    double dBlock;
  };
  const Case kCases[] = {
      {"A330 primary", 1002, {1.0, 0.3, 0.04, 5.0}, &PredTest::P, 3, 9.0 - 1.0 - 0.3 - 0.04},
      {"A340 primary", 1003, {0.049}, &PredTest::P, 1, 10.56 - 0.049},
      {"never closes: five rounds", 1002, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, &PredTest::S, 5, 4.0},
  };
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szName);
    planner::Ctx().host.lAircraftType = k.lAircraft;
    hr().lAircraftType = k.lAircraft;
    FuelScript::Extra() = k.extra;
    FuelScript::Round() = 0;
    Pieces().SpdTimePreds = FuelScript::Times;
    Pieces().FuelPreds = FuelScript::Fuel;
    SModelAv& a = FakeModelAv::Rec();
    a.dGrossWeight = 140.0;
    a.dFob = 20.0;
    FakeModelAv::Rec().ModelAvRecompute = WeightSeen::Recompute;
    WeightSeen::At().clear();
    FPLN& p = k.Plan();
    FuelPlanning(&p);
    EXPECT_EQ(FuelScript::Round(), k.lRounds);
    EXPECT_NEAR(p.dBlock, k.dBlock, 1e-9);
    ASSERT_GE(WeightSeen::At().size(), 2u);
    EXPECT_NEAR(WeightSeen::At()[1], p.dZfw - p.dTaxi + (k.lAircraft == 1003 ? 10.56 : 9.0), 1e-9);
    EXPECT_EQ(a.dGrossWeight, 140.0);
    EXPECT_EQ(a.dFob, &p == &S() ? 20.0 : p.dBlock);  // the primary's block stays in the model
    EXPECT_EQ(Pseudo(p, kIdentTc), -1);
  }
}

TEST_F(PredTest, RoleTableDecidesThePassesOfAWorkingCopy) {
  Start();
  FakeSteerer::Rec().lPhase = 2;
  P().lClbSpdLimOn = 1;
  P().lClbSpdLimAlt = 10000;
  FakeModelAv::Rec().dPressAlt = 12000.0;  // the evaluation compares the limit with it
  Pieces().FuelPreds = [](FPLN* p) { Pieces().Record("ComputeFuelPreds", p); };
  P().dTimeMarker[0] = 60.0;  // a time marker a chain with markers would place or delete
  P().lTimeMarkerCount = 1;
  ClearLog();
  planner::RunPredChain(&P(), planner::kRoleEvaluation);
  EXPECT_NE(Pseudo(P(), kIdentTc), -1);
  EXPECT_EQ(Pseudo(P(), kIdentLim), -1);
  EXPECT_EQ(Called("ComputeFuelPreds", &P()), 1);
  EXPECT_EQ(Pseudo(P(), "(0100)"), -1);
  EXPECT_EQ(P().dTimeMarker[0], 60.0);
  EXPECT_EQ(P().lPredValid, 0);
  EXPECT_EQ(planner::Ctx().lMuted, 0);  // muted only while it ran
}

// --- messages and times -------------------------------------------------

TEST_F(PredTest, PostingAndItsMute) {
  Start();
  planner::PostText("CUSTOM", 8);
  planner::Ctx().lMuted = 1;
  planner::PostMessage(MCDU_MSG_NOT_ALLOWED, 8);
  planner::PostText("CUSTOM", 8);
  planner::Ctx().lMuted = 0;
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_OWN_TEXT}));
}

TEST(PredTimes, MinutesOfTheDayAcrossMidnight) {
  EXPECT_EQ(planner::MinutesAcrossMidnight(1400.0, 80.0), 120.0);
  EXPECT_EQ(planner::MinutesAcrossMidnight(80.0, 1400.0), 1320.0);
  EXPECT_EQ(planner::MinutesAcrossMidnight(600.0, 600.0), 0.0);
  EXPECT_EQ(planner::FoldMinutes(-10.0), 1430.0);
  EXPECT_EQ(planner::FoldMinutes(1440.0), 0.0);
  EXPECT_EQ(planner::FoldMinutes(2905.5), 25.5);
  EXPECT_EQ(planner::FoldMinutes(std::nan("")), 0.0);
}

}  // namespace

namespace {

// The bed's COMPUTE answers the test's constant or closed form in place of
// its own atmosphere and speeds, and counts every call.
TEST(ComputeBed, OverridesAndCounts) {
  SCompute c{};
  pxtest::FillComputeServices(c);
  pxtest::ComputeBed& b = pxtest::Compute();
  const double dIsa = c.CalcTasFromCas(250.0, 10000.0);
  EXPECT_NEAR(dIsa, 288.7, 0.5);  // 250 kt CAS at 10000 ft in the standard atmosphere
  b.TasFromCas = [](double cas, double alt) { return cas * (1.0 + alt / 50000.0); };
  EXPECT_DOUBLE_EQ(c.CalcTasFromCas(250.0, 10000.0), 300.0);
  b.SetConstant(pxtest::CS_TasFromCas, 450.0);
  EXPECT_EQ(c.CalcTasFromCas(250.0, 10000.0), 450.0);
  b.SetConstant(pxtest::CS_Atmosphere, -40.0);
  int32_t lTemp = 0;
  c.CalcAtmosphere(350, 36090, &lTemp);
  EXPECT_EQ(lTemp, -40);
  EXPECT_EQ(b.Calls(pxtest::CS_TasFromCas), 3);
  EXPECT_EQ(b.Calls(pxtest::CS_Atmosphere), 1);
  EXPECT_EQ(b.Calls(pxtest::CS_Distance), 0);
}

}  // namespace
