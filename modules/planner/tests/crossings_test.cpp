// The time-constraint services, the LL XING crossings, the intercept point
// and the distance to land, in the test host beside fakes, with COMPUTE's
// own sphere (one minute of arc is one NM). Expected positions and
// distances are worked by hand (spherical trigonometry, not the code's).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "module_fixture.h"
#include "planner/crossings.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/predictions.h"

namespace pt = planner_traits;
using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

struct Removed {
  int32_t lMcdu, lNumber;
  std::string sz;
  bool operator==(const Removed&) const = default;
};
std::vector<Removed>& RemovedTexts() {
  static std::vector<Removed> v;
  return v;
}
std::vector<int32_t>& SecondPages() {
  static std::vector<int32_t> v;
  return v;
}
int32_t& Recomputes() {
  static int32_t n = 0;
  return n;
}

class XingTest : public ModuleTest {
 protected:
  // EQ-600 as the primary plan at 300 kt, both MCDUs bound.
  void Start() {
    Register(-1, true);
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    RemovedTexts().clear();
    SecondPages().clear();
    Recomputes() = 0;
    pxtest::FakeMcdu::Rec().EffMessage = [](int32_t n, const char* sz, int32_t) {
      RemovedTexts().push_back({0, n, sz ? sz : ""});
      return int32_t{0};
    };
    pxtest::FakeMcdu2::Rec().EffMessage = [](int32_t n, const char* sz, int32_t) {
      RemovedTexts().push_back({1, n, sz ? sz : ""});
      return int32_t{0};
    };
    pxtest::FakeMcdu2::Rec().MajCurPage = [](int32_t n) {
      SecondPages().push_back(n);
      return int32_t{0};
    };
    FakeModelAv::Rec().ModelAvRecompute = [](const void*) { ++Recomputes(); };
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    pxtest::FlyAt300Kt(rec());
    hr().lSecOfDay = 600 * 60;
  }

  static FPLN& P() { return planner::Record().PrimaryFPLN; }
  static FPLN& S() { return planner::Record().SecondaryFPLN; }
  static int32_t Index(const FPLN& p, const char* szIdent) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (std::strcmp(p.L[i]->szIdent, szIdent) == 0) return i;
    return -1;
  }
  static std::vector<std::string> Idents(const FPLN& p) {
    std::vector<std::string> v;
    for (int32_t i = 0; i < p.lNbL; ++i) v.emplace_back(p.L[i]->szIdent);
    return v;
  }
};

// --- the distance to the RTA waypoint and the RTA speed ---------------------

TEST_F(XingTest, DistanceToTheRtaWaypointInFlightPassesPseudoWaypoints) {
  Start();
  FPLN& p = P();
  // a pseudo waypoint halfway along EQ120 - EQ180 shortens EQ120's own leg
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, 3), 0);
  p.L[3]->dLat = 0.0;
  p.L[3]->dLong = 150.0;
  LinkEleFpln(&p.lNbL, p.L, 6, 3, "");
  ASSERT_NEAR(p.L[2]->dLegDist, 30.0, 1e-9);
  std::strcpy(rec().Fields.Pages.Plan[0].szRtaWpt, "EQ240");
  FakeSteerer::Rec().lPhase = PHASE_CRUISE;
  FakeSteerer::Rec().dDistToGo = 25.0;
  ComputeDistToRta(&p);
  EXPECT_NEAR(p.dDistToRta, 25.0 + 3 * 60.0, 1e-6);  // to EQ060, then EQ060 - EQ240

  FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  ComputeDistToRta(&p);
  EXPECT_EQ(p.dDistToRta, 0.0);
}

TEST_F(XingTest, DistanceToTheRtaWaypointOfASecondaryOnlyWhileLinked) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  std::strcpy(rec().Fields.Pages.Plan[1].szRtaWpt, "EQ120");
  FakeSteerer::Rec().lPhase = PHASE_CLIMB;
  FakeSteerer::Rec().dDistToGo = 10.0;
  rec().lSecLinked = 0;
  S().dDistToRta = 99.0;
  ComputeDistToRta(&S());
  EXPECT_EQ(S().dDistToRta, 0.0);
  rec().lSecLinked = 1;
  ComputeDistToRta(&S());
  EXPECT_NEAR(S().dDistToRta, 70.0, 1e-6);
}

TEST_F(XingTest, RtaSpeedInFlightOnTimeIsThePresentCas) {
  Start();
  FakeSteerer::Rec().lPhase = PHASE_CRUISE;
  FakeModelAv::Rec().dCas = 287.0;
  EleFpln* e = P().L[Index(P(), "EQ240")];
  e->dPredTime = e->dTimeCstr = 700.0;
  EXPECT_EQ(ComputeRtaSpd(0.5, &P()), 287.0);
}

TEST_F(XingTest, RtaSpeedInFlightAcceleratesToMeetAnEarlierTime) {
  Start();
  FakeSteerer::Rec().lPhase = PHASE_CRUISE;
  pxtest::Compute().MachFromTas = [](double tas, double) { return tas / 600.0; };
  SModelAv& a = FakeModelAv::Rec();
  a.dTas = a.dGroundSpeed = 450.0;
  EleFpln* e = P().L[Index(P(), "EQ480")];
  e->dPredSpd = e->dPredGs = 450.0;  // TAS = CAS in this bed
  e->dPredTime = 660.0;               // 3600 s from now
  e->dTimeCstr = 650.0;               // 3000 s from now
  // dv = (3000 - sqrt(450 x 0.51444 x (-600) / 0.5 x 2 + 3000^2)) x 0.5 = 47.0375 m/s
  // = 91.4336 kt; Mach = (450 + 91.4336) / 600
  EXPECT_NEAR(ComputeRtaSpd(0.5, &P()), 541.4336 / 600.0, 1e-6);
  // no acceleration to divide by: the managed cruise CAS
  EXPECT_EQ(ComputeRtaSpd(0.0, &P()), 300.0);
  EXPECT_EQ(ComputeRtaSpd(-1.0, &P()), 300.0);
}

TEST_F(XingTest, RtaSpeedPreflightFixesTheTakeOffTimeAcrossMidnight) {
  Start();
  FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  P().L[0]->dPredTime = 0.0;
  EleFpln* dest = P().L[Index(P(), "XEQB")];
  dest->dPredTime = 620.0;
  dest->dTimeCstr = 600.0;
  hr().lSecOfDay = 500 * 60;
  EXPECT_EQ(ComputeRtaSpd(0.5, &P()), 300.0);  // the take-off minute is still ahead
  EXPECT_EQ(P().dRtaTime, 1420.0);             // 20 minutes before midnight
  EXPECT_EQ(P().lRtaActive, 1);
  // once fixed it stays
  dest->dTimeCstr = 640.0;
  ComputeRtaSpd(0.5, &P());
  EXPECT_EQ(P().dRtaTime, 1420.0);
}

// In preflight the RTA speed is the managed cruise CAS until the take-off
// minute the constraint fixed has passed, ((take-off + 1) x 60 s); from the
// next second on it is the Mach that meets the required time.
TEST_F(XingTest, RtaSpeedPreflightOnceTheTakeOffMinuteHasPassed) {
  Start();
  FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  pxtest::Compute().MachFromTas = [](double tas, double) { return tas / 600.0; };
  P().L[0]->dPredTime = 0.0;
  EleFpln* dest = P().L[Index(P(), "XEQB")];
  dest->dPredTime = 60.0;
  dest->dTimeCstr = 650.0;  // take-off at 590
  hr().lSecOfDay = 591 * 60;
  EXPECT_EQ(ComputeRtaSpd(0.5, &P()), 300.0);
  ASSERT_EQ(P().dRtaTime, 590.0);
  hr().lSecOfDay = 591 * 60 + 1;
  const double m = ComputeRtaSpd(0.5, &P());
  EXPECT_NE(m, 300.0);
  EXPECT_TRUE(std::isfinite(m));
  EXPECT_LT(m, 1.0);  // a Mach
}

TEST_F(XingTest, ClearingTheTimeConstraintResetsTheRtaPageAndBothMcdus) {
  Start();
  FPLN& p = P();
  std::strcpy(rec().Fields.Pages.Plan[0].szRtaWpt, "EQ120");
  rec().Fields.df[PF_RtaWpt].lState = FIELD_VALUE;
  rec().lTimeErrAck = 1;
  p.lTimeCstrSet = 1;
  p.lRtaActive = 1;
  p.dRtaTime = 590.0;
  p.L[2]->dTimeCstr = 640.0;
  p.L[2]->lTimeCstrKind = 1;
  p.L[4]->dTimeCstr = 660.0;  // only the first constraint goes
  ClrTimeCstr(&p);
  EXPECT_EQ(rec().Fields.df[PF_RtaWpt].lState, FIELD_BRACKETS);
  EXPECT_STREQ(rec().Fields.Pages.Plan[0].szRtaWpt, "");
  EXPECT_EQ(rec().lTimeErrAck, 0);
  EXPECT_EQ(p.lTimeCstrSet, 0);
  EXPECT_EQ(p.L[2]->dTimeCstr, -1.0);
  EXPECT_EQ(p.L[2]->lTimeCstrKind, 0);
  EXPECT_EQ(p.L[4]->dTimeCstr, 660.0);
  EXPECT_EQ(p.dRtaTime, -1.0);
  EXPECT_EQ(p.lRtaActive, 0);
  EXPECT_EQ(RemovedTexts(), (std::vector<Removed>{{0, MCDU_MSG_OWN_TEXT, "TIME ERROR AT "},
                                                  {1, MCDU_MSG_OWN_TEXT, "TIME ERROR AT "}}));
  EXPECT_EQ(Recomputes(), 1);
}

TEST_F(XingTest, ClearingTheSecondarysConstraintLeavesThePrimarysPage) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  std::strcpy(rec().Fields.Pages.Plan[0].szRtaWpt, "EQ120");
  std::strcpy(rec().Fields.Pages.Plan[1].szRtaWpt, "EQ180");
  rec().Fields.df[PF_RtaWpt].lState = FIELD_VALUE;
  rec().Fields.df[PF_SecRtaWpt].lState = FIELD_VALUE;
  rec().lTimeErrAck = 1;
  // the destination comes before any constraint: it is the one cleared
  S().L[Index(S(), "XEQB")]->dTimeCstr = 700.0;
  ClrTimeCstr(&S());
  EXPECT_EQ(rec().Fields.df[PF_SecRtaWpt].lState, FIELD_BRACKETS);
  EXPECT_STREQ(rec().Fields.Pages.Plan[1].szRtaWpt, "");
  EXPECT_EQ(rec().Fields.df[PF_RtaWpt].lState, FIELD_VALUE);
  EXPECT_STREQ(rec().Fields.Pages.Plan[0].szRtaWpt, "EQ120");
  EXPECT_EQ(rec().lTimeErrAck, 1);
  EXPECT_EQ(S().L[Index(S(), "XEQB")]->dTimeCstr, -1.0);
}

// --- LL XING ------------------------------------------------------------

class LlXingTest : public XingTest {
 protected:
  // XORG at N40 to XWPA at N57 and the destination at N60, along the
  // Greenwich meridian; the aircraft at XORG; crossings from N45 every 5,
  // number 2.
  void StartMeridian() {
    Start();
    FPLN& p = P();
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
    ASSERT_TRUE(Add(p, pt::kOrigin, "XORG", 2400.0, 0.0));
    ASSERT_TRUE(Add(p, pt::kWaypoint, "XWPA", 3420.0, 0.0));
    ASSERT_TRUE(Add(p, pt::kDest, "XDST", 3600.0, 0.0));
    ASSERT_TRUE(Add(p, pt::kEndFpln, "", 0, 0));
    ASSERT_TRUE(Add(p, pt::kNoAltn, "", 0, 0));
    LinkEleFpln(&p.lNbL, p.L, 6, 1, "");
    LinkEleFpln(&p.lNbL, p.L, 6, 2, "");
    FakeModelAv::Rec().dLatitude = 2400.0;
    FakeModelAv::Rec().dLongitude = 0.0;
    // the test's variation: a tenth of the latitude in degrees
    pxtest::FakeCompute::Rec().CalcMagVar = [](double lat, double) { return lat / 600.0; };
    PlannerPageValues& pg = rec().Fields.Pages;
    pg.dLlXingStart = 45.0;
    pg.lLlXingIsLat = 1;
    pg.lLlXingIncr = 5;
    pg.lLlXingNo = 2;
  }
};

TEST_F(LlXingTest, NumberTwoInsertsThreeCrossingsInPlace) {
  StartMeridian();
  FPLN& p = P();
  ASSERT_EQ(ComputeLLXing(0, &p), 0);
  EXPECT_EQ(Idents(p), (std::vector<std::string>{"XORG", "N45", "N50", "N55", "XWPA", "XDST", "", ""}));
  const double kLat[] = {2700.0, 3000.0, 3300.0};
  for (int32_t k = 0; k < 3; ++k) {
    const EleFpln* e = p.L[1 + k];
    SCOPED_TRACE(e->szIdent);
    EXPECT_EQ(e->lType, pt::kWaypoint);
    EXPECT_EQ(e->lTypeRte, 2);
    EXPECT_NEAR(e->dLat, kLat[k], 1e-6);
    EXPECT_NEAR(e->dLong, 0.0, 1e-6);
    EXPECT_NEAR(e->dMagVar, kLat[k] / 600.0, 1e-9);
    EXPECT_EQ(p.L[k]->lLegKind, 6);
    EXPECT_NEAR(p.L[k]->dLegDist, 300.0, 1e-6);  // each 5 degrees from the one before
    EXPECT_NEAR(p.L[k]->dLegCrs, 0.0, 1e-6);
  }
  EXPECT_NEAR(p.L[3]->dLegDist, 120.0, 1e-6);  // N55 to XWPA at N57
}

TEST_F(LlXingTest, ACrossingNamedLikeTheElementItFollowsIsNotInserted) {
  StartMeridian();
  FPLN& p = P();
  ASSERT_TRUE(InsLLXing(1, "N45", 2700.0, 0.0, &p) == 0);
  rec().Fields.Pages.lLlXingNo = 1;  // two more: N50 and N55
  ASSERT_EQ(ComputeLLXing(1, &p), 0);
  EXPECT_EQ(Idents(p), (std::vector<std::string>{"XORG", "N45", "N50", "N55", "XWPA", "XDST", "", ""}));
}

TEST_F(LlXingTest, LongitudeCrossingsAreNamedEastOrWest) {
  StartMeridian();
  FPLN& p = P();
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
  // along the equator from W010 to E010, crossings from W005 every 5
  ASSERT_TRUE(Add(p, pt::kOrigin, "XORG", 0.0, -600.0));
  ASSERT_TRUE(Add(p, pt::kDest, "XDST", 0.0, 600.0));
  ASSERT_TRUE(Add(p, pt::kEndFpln, "", 0, 0));
  LinkEleFpln(&p.lNbL, p.L, 6, 1, "");
  FakeModelAv::Rec().dLatitude = 0.0;
  FakeModelAv::Rec().dLongitude = -600.0;
  PlannerPageValues& pg = rec().Fields.Pages;
  pg.dLlXingStart = -5.0;
  pg.lLlXingIsLat = 0;
  ASSERT_EQ(ComputeLLXing(0, &p), 0);
  EXPECT_EQ(Idents(p), (std::vector<std::string>{"XORG", "W005", "E000", "E005", "XDST", ""}));
}

TEST_F(LlXingTest, ValuesOutOfRangeBuildNothing) {
  StartMeridian();
  const std::string before = pxtest::DumpPlan(P());
  struct Case {
    int32_t lIncr, lNo;
  };
  for (const Case& k : {Case{0, 2}, Case{21, 2}, Case{-5, 2}, Case{5, 0}, Case{5, 100}}) {
    SCOPED_TRACE(std::to_string(k.lIncr) + "/" + std::to_string(k.lNo));
    rec().Fields.Pages.lLlXingIncr = k.lIncr;
    rec().Fields.Pages.lLlXingNo = k.lNo;
    EXPECT_EQ(ComputeLLXing(0, &P()), 3009);
    EXPECT_EQ(pxtest::DumpPlan(P()), before);
  }
}

TEST_F(LlXingTest, AStartOffTheGlobeBuildsNothing) {
  StartMeridian();
  for (double d : {90.5, -1e300, 1e300}) {
    SCOPED_TRACE(d);
    rec().Fields.Pages.dLlXingStart = d;
    EXPECT_EQ(ComputeLLXing(0, &P()), 3009);
    EXPECT_EQ(P().lNbL, 5);
  }
}

TEST_F(LlXingTest, NoCrossingOnTheRouteAnswers3009) {
  StartMeridian();
  rec().Fields.Pages.dLlXingStart = 70.0;  // north of the whole route
  EXPECT_EQ(ComputeLLXing(0, &P()), 3009);
  EXPECT_EQ(P().lNbL, 5);
}

TEST_F(LlXingTest, AFullPlanIsReportedOnTheEventsBoard) {
  StartMeridian();
  FPLN& p = P();
  while (p.lNbL < pt::kMaxElements) ASSERT_TRUE(Add(p, pt::kNoAltn, "", 0, 0));
  const int32_t n = p.lNbL;
  EXPECT_EQ(ComputeLLXing(0, &p), 3009);
  EXPECT_EQ(p.lNbL, n);
  EXPECT_NE(host_->Events().find("(InsLLXing)Error while inserting Wpt in Fpln."), std::string::npos)
      << host_->Events();
}

// --- the intercept point ------------------------------------------------

class InterceptTest : public XingTest {
 protected:
  // The aircraft 5' north of the active leg XEQA - EQ060 (eastbound along
  // the equator) at 0/20, heading 135, 5 NM left of the leg.
  void StartBeside() {
    Start();
    SModelAv& a = FakeModelAv::Rec();
    a.dLatitude = 5.0;
    a.dLongitude = 20.0;
    a.dHeading = 135.0;
    a.dCas = 250.0;
    a.dPressAlt = 12000.0;
    a.dWindDir = 270.6;
    a.dWindSpd = 20.4;
    FakeSteerer::Rec().dXtk = -5.0;
    FakeSteerer::Rec().lGuidMode = 6;
    C().pages.clear();
  }
};

TEST_F(InterceptTest, AHeadingTowardsTheActiveLegGetsAnIntercept) {
  StartBeside();
  const int32_t n = P().lNbL;
  InsIntcptWpt();
  ASSERT_EQ(P().lNbL, n + 1);
  const EleFpln* e = P().L[1];
  EXPECT_EQ(e->lType, pt::kIntercept);
  EXPECT_STREQ(e->szIdent, "INTCPT");
  // the 135 line from 5'N 20'E meets the equator at 25'E (hand-worked on the sphere)
  EXPECT_NEAR(e->dLat, 0.0, 1e-6);
  EXPECT_NEAR(e->dLong, 25.0, 1e-4);
  EXPECT_EQ(e->dPredSpd, 250.0);
  EXPECT_EQ(e->dPredAlt, 12000.0);
  EXPECT_EQ(e->lWindDir, 271);
  EXPECT_EQ(e->lWindSpd, 20);
  EXPECT_NEAR(e->dLegCrs, 90.0, 1e-9);
  EXPECT_EQ(e->lLegKind, 6);
  EXPECT_STREQ(P().L[2]->szIdent, "EQ060");
  EXPECT_EQ(C().pages, (std::vector<int32_t>{-1}));
  EXPECT_EQ(SecondPages(), (std::vector<int32_t>{-1}));

  // a second call moves the same intercept
  FakeModelAv::Rec().dLatitude = 4.0;
  InsIntcptWpt();
  EXPECT_EQ(P().lNbL, n + 1);
  EXPECT_NEAR(P().L[1]->dLong, 24.0, 1e-3);
}

TEST_F(InterceptTest, TooSharpATurnOrTooSmallAnErrorRemovesTheIntercept) {
  struct Case {
    const char* szWhat;
    double dHeading, dXtk;
  };
  for (const Case& k : {Case{"130 off the course", 220.0, -5.0}, Case{"0.5 NM off", 135.0, -0.5}}) {
    SCOPED_TRACE(k.szWhat);
    StartBeside();
    const int32_t n = P().lNbL;
    InsIntcptWpt();
    ASSERT_STREQ(P().L[1]->szIdent, "INTCPT");
    FakeModelAv::Rec().dHeading = k.dHeading;
    FakeSteerer::Rec().dXtk = k.dXtk;
    InsIntcptWpt();
    EXPECT_STREQ(P().L[1]->szIdent, "EQ060");
    EXPECT_EQ(P().lNbL, n);
    TearDown();
    SetUp();
  }
}

TEST_F(InterceptTest, AHeadingAwayFromTheLegGetsNone) {
  StartBeside();
  FakeModelAv::Rec().dHeading = 45.0;  // outside the sector of the two bearings
  InsIntcptWpt();
  EXPECT_STREQ(P().L[1]->szIdent, "EQ060");
}

TEST_F(InterceptTest, RadialInboundFliesTheReversedRadial) {
  StartBeside();
  FakeSteerer::Rec().lGuidMode = 31;
  rec().Fields.Pages.DirToCurrent[0].RadialIn = BddBearing{270.0, 0};
  InsIntcptWpt();
  const EleFpln* e = P().L[1];
  ASSERT_STREQ(e->szIdent, "INTCPT");
  EXPECT_NEAR(e->dLegCrs, 90.0, 1e-9);
  // the 135 line meets the 270 radial of EQ060 at 25'E
  EXPECT_NEAR(e->dLat, 0.0, 1e-6);
  EXPECT_NEAR(e->dLong, 25.0, 1e-4);
}

TEST_F(InterceptTest, RadialOutboundAddsTheVariationOfAMagneticCourse) {
  StartBeside();
  // outbound from XEQA's successor EQ060 on 080 magnetic, variation 10: 090 true
  FakeSteerer::Rec().lGuidMode = 32;
  FakeSteerer::Rec().dMagVar = 10.0;
  rec().Fields.Pages.DirToCurrent[0].RadialOut = BddBearing{80.0, 1};
  FakeModelAv::Rec().dLongitude = 70.0;  // east of EQ060: its outbound line lies ahead
  InsIntcptWpt();
  const EleFpln* e = P().L[1];
  ASSERT_STREQ(e->szIdent, "INTCPT");
  EXPECT_NEAR(e->dLegCrs, 90.0, 1e-9);
  EXPECT_NEAR(e->dLong, 75.0, 1e-4);
}

// --- the distance to land -----------------------------------------------

TEST_F(XingTest, DistanceToLandBelow1500FtIsTheThreeDegreePath) {
  Start();
  P().lDestElev = 500;
  FakeModelAv::Rec().dPressAlt = 1500.0;
  EXPECT_NEAR(ReqDistToLand(), 3.1403, 1e-4);  // 1000 / tan 3 / 6076.12
}

struct DecelSeen {
  static double& Target() {
    static double d = 0.0;
    return d;
  }
  static double& Initial() {
    static double d = 0.0;
    return d;
  }
};

TEST_F(XingTest, DistanceToLandHighAddsTheSixDegreePathAndTheDeceleration) {
  Start();
  P().lDestElev = 500;
  FakeModelAv::Rec().dPressAlt = 8386.3;  // 7886.3 ft above
  pxtest::Compute().DecelDist = [](double target, double initial, double rate) {
    DecelSeen::Target() = target;
    DecelSeen::Initial() = initial;
    EXPECT_EQ(rate, 0.5);
    return 3.0;
  };
  P().dVapp = 140.0;
  P().lDesSpdLimOn = 1;
  P().dDesSpdLim = 250.0;
  // 6386.3 / tan 6 / 6076.12 = 10.0001, + 3.0, + 0.24687 / tan 3 = 4.7105
  EXPECT_NEAR(ReqDistToLand(), 17.7106, 1e-4);
  EXPECT_EQ(DecelSeen::Target(), 140.0);
  EXPECT_EQ(DecelSeen::Initial(), 250.0);
  // without VAPP: VLS + 5; without the limit: the managed descent CAS
  rec().Fields.df[PF_PerfApproachVapp].lEntered = 0;
  P().dApprDouble = 130.0;
  P().lDesSpdLimOn = 0;
  ReqDistToLand();
  EXPECT_EQ(DecelSeen::Target(), 135.0);
  EXPECT_EQ(DecelSeen::Initial(), 300.0);
}

TEST_F(XingTest, ServicesServeTheRecordSlots) {
  Start();
  const FlightServices& s = rec().Services;
  EXPECT_EQ(s.InsIntcptWpt, &InsIntcptWpt);
  EXPECT_EQ(s.ReqDistToLand, &ReqDistToLand);
  EXPECT_EQ(s.ComputeRtaSpd, &ComputeRtaSpd);
}

}  // namespace
