// Predicted speeds, times, time markers, fuel, drift-down and the engine-out
// mode, on EQ-600 in the test host: COMPUTE's TAS equal to CAS, 400 kt per
// unit Mach, crossover 30000 ft; MODELAV burning 75 kg/min; no wind; both
// plans flown at 300 kt (Mach 0.75 above the crossover).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "module_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/predictions.h"
#include "planner/statefile.h"

namespace pt = planner_traits;
using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

struct Text {
  int32_t lMcdu, lColour, lNumber;
  std::string sz;
  bool operator==(const Text&) const = default;
};
std::vector<Text>& Texts() {
  static std::vector<Text> v;
  return v;
}
std::vector<int32_t>& SecondPages() {
  static std::vector<int32_t> v;
  return v;
}

class SpdFuelTest : public ModuleTest {
 protected:
  // EQ-600 as the primary plan on the ground in preflight, take-off at 600
  // (10:00): 12 minutes per 60-NM leg.
  void Start() {
    Register(-1, true);
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    Texts().clear();
    SecondPages().clear();
    pxtest::FakeMcdu::Rec().AffMessageTexte = [](int32_t, int32_t colour, int32_t n, const char* sz, int32_t) {
      Texts().push_back(Text{0, colour, n, sz ? sz : ""});
      return int32_t{0};
    };
    pxtest::FakeMcdu2::Rec().AffMessageTexte = [](int32_t, int32_t colour, int32_t n, const char* sz, int32_t) {
      Texts().push_back(Text{1, colour, n, sz ? sz : ""});
      return int32_t{0};
    };
    pxtest::FakeMcdu2::Rec().MajCurPage = [](int32_t n) {
      SecondPages().push_back(n);
      return int32_t{0};
    };
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    pxtest::FlyAt300Kt(rec());
    SModelAv& a = FakeModelAv::Rec();
    a.dGrossWeight = 140.0;
    a.dFob = 20.0;
    FakeSteerer::Rec().lPhase = 2;
    FakeSteerer::Rec().dDistToGo = 60.0;
    P().dTakeOffTime = 600.0;
    hr().lSecOfDay = 590 * 60;
    ComputeDistFpln(&P());
  }
  void Predict() {
    ForceNouvellesPreds(0);
    MajPreds();
  }

  static FPLN& P() { return planner::Record().PrimaryFPLN; }
  static FPLN& S() { return planner::Record().SecondaryFPLN; }
  static EleFpln* E(const char* szIdent) {
    for (int32_t i = 0; i < P().lNbL; ++i)
      if (std::strcmp(P().L[i]->szIdent, szIdent) == 0) return P().L[i];
    return nullptr;
  }
  static int32_t Index(const char* szIdent) {
    for (int32_t i = 0; i < P().lNbL; ++i)
      if (std::strcmp(P().L[i]->szIdent, szIdent) == 0) return i;
    return -1;
  }
  static bool AllFinite(const FPLN& p) {
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln* e = p.L[i];
      for (double d : {e->dLat, e->dLong, e->dPredAlt, e->dLegDist, e->dPredSpd, e->dPredMach, e->dPredGs,
                       e->dPredTime, e->dEfob})
        if (!std::isfinite(d)) return false;
    }
    for (double d : {p.dTripFuel, p.dTripTime, p.dRteRsv, p.dRteRsvPct, p.dAltnFuel, p.dAltnTime, p.dExtraFuel,
                     p.dExtraTime, p.dLw, p.dDestUtc, p.dAltnUtc, p.dAltnEfob, p.dDistDest})
      if (!std::isfinite(d)) return false;
    return true;
  }
  // An alternate route of dDist NM after END OF F-PLN, to "XEQC".
  static void AddAlternate(double dDist) {
    FPLN& p = P();
    ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);  // NO ALTN F-PLN
    EleFpln* o = pxtest::Add(p, pt::kOrigin, "XEQB", 0.0, 600.0);
    ASSERT_NE(o, nullptr);
    o->dLegDist = dDist;
    ASSERT_NE(pxtest::Add(p, pt::kDest, "XEQC", 0.0, 600.0 + dDist), nullptr);
    ASSERT_NE(pxtest::Add(p, pt::kEndAltn, "", 0.0, 0.0), nullptr);
    std::snprintf(p.szAltn, sizeof p.szAltn, "XEQC");
  }
};

TEST_F(SpdFuelTest, TimesFromTheTakeOffTime) {
  Start();
  Predict();
  FPLN& p = P();
  ASSERT_EQ(p.lPredValid, 1) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[0]->dPredTime, 600.0);
  EXPECT_NEAR(E("EQ060")->dPredTime, 612.0, 1e-9);
  EXPECT_NEAR(E("EQ120")->dPredTime, 624.0, 1e-9);
  EXPECT_NEAR(E("EQ300")->dPredTime, 660.0, 1e-9);
  EXPECT_NEAR(p.dDestUtc, 720.0, 1e-9);
  EXPECT_NEAR(p.dTripTime, 120.0, 1e-9);
  // above the crossover the speed is a Mach number
  EXPECT_EQ(E("EQ300")->lSpdIsMach, 1);
  EXPECT_EQ(E("EQ300")->dPredMach, 0.75);
  EXPECT_EQ(E("EQ300")->dPredSpd, 300.0);
  EXPECT_EQ(E("EQ060")->lSpdIsMach, 0);
  EXPECT_EQ(p.dClbSpdCstr, 999.9);
  EXPECT_EQ(p.dDesSpdCstr, 999.9);
  EXPECT_TRUE(AllFinite(p));
}

TEST_F(SpdFuelTest, PreflightWithoutATakeOffTimeCountsFromZeroUnfolded) {
  Start();
  P().dTakeOffTime = -1.0;
  P().dRtaTime = -1.0;
  Predict();
  EXPECT_EQ(P().L[0]->dPredTime, 0.0);
  EXPECT_NEAR(P().dDestUtc, 120.0, 1e-9);
  // take-off at 23:00: the destination at 01:00, 120 minutes later
  P().dTakeOffTime = 1380.0;
  Predict();
  EXPECT_NEAR(P().dDestUtc, 60.0, 1e-9);
  EXPECT_NEAR(P().dTripTime, 120.0, 1e-9);
  EXPECT_NEAR(E("EQ300")->dPredTime, 1440.0 - 1440.0, 1e-9);
}

TEST_F(SpdFuelTest, ConstantMachSegmentTooFastIsFlownAt325Kt) {
  Start();
  FPLN& p = P();
  p.MachSeg.lMachSegOn = 1;
  p.MachSeg.lMachSegBegun = 1;
  p.MachSeg.dCstMach = 0.86;  // 344 kt at 400 kt per unit Mach
  p.MachSeg.lMachSegStartId = -1;
  p.MachSeg.lMachSegEndId = E("EQ420")->lId;
  Predict();
  EXPECT_EQ(E("EQ300")->lInMachSeg, 1);
  EXPECT_EQ(E("EQ300")->dPredSpd, 325.0);
  EXPECT_NEAR(E("EQ300")->dPredMach, 0.8125, 1e-12);
  EXPECT_EQ(E("EQ300")->lSpdIsMach, 1);
  EXPECT_EQ(E("EQ300")->lSpdCstrMet, 0);  // 0.8125 is not the segment's 0.86
  EXPECT_EQ(E("EQ480")->lInMachSeg, 0);
  EXPECT_EQ(E("EQ480")->dPredSpd, 300.0);
}

TEST_F(SpdFuelTest, SpeedConstraintCapsTheDescentFromThereOn) {
  Start();
  E("EQ540")->dSpdCstr = 250.0;
  Predict();
  EXPECT_EQ(P().L[Index(kIdentTd)]->dPredSpd, 300.0);
  EXPECT_EQ(E("EQ540")->dPredSpd, 250.0);
  EXPECT_EQ(E("EQ540")->lSpdCstrMet, 1);
  EXPECT_EQ(E(kIdentDecel)->dPredSpd, 250.0);
  EXPECT_EQ(P().lDesSpdCstr, 1);
  EXPECT_EQ(P().dDesSpdCstr, 250.0);
  EXPECT_EQ(P().dDesSpdCstrAlt, 19110.0);  // 60 NM out on the path from the destination
}

// Selected speed guidance flies the FCU's speed or, while its window shows
// Mach, its Mach; a hold is flown at MODELAV's hold speed, without wind.
TEST_F(SpdFuelTest, FcuSpeedsAndHolds) {
  Start();
  FakeSteerer::Rec().lPhase = 5;
  FakeSteerer::Rec().lSpdMode = 1;
  SFcu& f = pxtest::FakeFcu::Rec();
  f.dSelSpd = 280.0;
  f.dSelMach = 0.7;
  for (auto [lManaged, dSpd, lIsMach] : {std::tuple{0, 280.0, 0}, std::tuple{1, 280.0, 1}}) {
    SCOPED_TRACE(lManaged);
    f.lSpdManaged = lManaged;
    Predict();
    EXPECT_EQ(E("EQ300")->dPredSpd, dSpd);
    EXPECT_EQ(E("EQ300")->lSpdIsMach, lIsMach);
  }
  // a hold after EQ300 (its leg value 20 NM) and its fix again
  FakeSteerer::Rec().lSpdMode = 2;
  FPLN& p = P();
  const int32_t w = Index("EQ300");
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, w + 1), 0);
  p.L[w + 1]->dTimeCstr = 20.0;
  p.L[w]->dLegDist = 0.0;
  Predict();
  const EleFpln* h = p.L[Index("EQ300") + 1];
  ASSERT_EQ(h->lType, pt::kHold) << pxtest::DumpPlan(p);
  EXPECT_EQ(h->dPredSpd, 220.0);
  EXPECT_EQ(h->dPredGs, 220.0);
  EXPECT_EQ(h->dPredTime, E("EQ300")->dPredTime);
  // the element after the hold: its 20 NM at 220 kt later
  EXPECT_NEAR(p.L[Index("EQ300") + 2]->dPredTime, h->dPredTime + 20.0 / 220.0 * 60.0, 1e-9);
  // a hold being flown keeps its speeds; one without any gets the hold speed
  FakeSteerer::Rec().lHoldActive = 1;
  p.L[Index("EQ300") + 1]->dPredSpd = 230.0;
  Predict();
  EXPECT_EQ(p.L[Index("EQ300") + 1]->dPredSpd, 230.0);
  p.L[Index("EQ300") + 1]->dPredGs = 0.0;
  Predict();
  EXPECT_EQ(p.L[Index("EQ300") + 1]->dPredSpd, 220.0);
  EXPECT_EQ(p.lPredValid, 1);
}

// In flight the first element ahead is timed from the aircraft. STEERER's
// distance runs to its TO waypoint, past the pseudo waypoints before it: at
// 300 kt, 30 NM from EQ060 at 9:50, a (T/D) 20 NM before EQ060 is 2 minutes
// away, EQ060 6.
TEST_F(SpdFuelTest, APseudoWaypointAheadIsTimedAtItsOwnDistance) {
  Start();
  Predict();
  FakeSteerer::Rec().lPhase = 5;
  FakeSteerer::Rec().dDistToGo = 30.0;
  FakeModelAv::Rec().dGroundSpeed = 300.0;
  FPLN& p = P();
  while (p.L[1]->lType == pt::kPseudo) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  ASSERT_STREQ(p.L[1]->szIdent, "EQ060") << pxtest::DumpPlan(p);
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, 1), 0);
  std::strcpy(p.L[1]->szIdent, kIdentTd);
  p.L[1]->dLegDist = 20.0;
  p.L[0]->dLegDist = 40.0;
  ComputeSpdTimePreds(&p);
  EXPECT_NEAR(p.L[1]->dPredTime, 592.0, 1e-9);
  EXPECT_NEAR(E("EQ060")->dPredTime, 596.0, 1e-9);
  // the TO waypoint itself ahead: its distance as STEERER gives it
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  ComputeSpdTimePreds(&p);
  EXPECT_NEAR(E("EQ060")->dPredTime, 596.0, 1e-9);
}

// A hold the HOLD page inserted keeps no leg value, only its leg length: it
// is predicted for one lap, its two 8-NM legs at 220 kt and two one-minute
// half turns, 6.36 minutes, and burns that lap.
TEST_F(SpdFuelTest, AHoldOfTheHoldPageAddsOneLap) {
  Start();
  FakeSteerer::Rec().lSpdMode = 2;
  FPLN& p = P();
  const int32_t w = Index("EQ300");
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, w + 1), 0);
  EleFpln* h = p.L[w + 1];
  ASSERT_EQ(h->dTimeCstr, 0.0);  // as the HOLD page leaves it
  h->dLat = p.L[w]->dLat;
  h->dLong = p.L[w]->dLong;
  h->dLegDist = 8.0;
  p.L[w]->dLegDist = 0.0;
  Predict();
  ASSERT_EQ(p.lPredValid, 1) << pxtest::DumpPlan(p);
  EXPECT_NEAR(E("EQ360")->dPredTime, h->dPredTime + 2.0 * 8.0 / 220.0 * 60.0 + 2.0, 1e-9);
  // the lap, 23.33 NM, at the mean of 220 and 300 kt and 75 kg/min
  const double dLapNm = (2.0 * 8.0 / 220.0 * 60.0 + 2.0) * 220.0 / 60.0;
  EXPECT_NEAR(h->dEfob - E("EQ360")->dEfob, dLapNm / 260.0 * 60.0 * 0.075, 1e-9);
}

// An independent secondary plan is a whole flight from its take-off time,
// whatever the phase.
TEST_F(SpdFuelTest, IndependentSecondaryIsTimedFromItsTakeOff) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  rec().Fields.Pages.lSecFromActive = 0;
  S().dTakeOffTime = 900.0;
  FakeSteerer::Rec().lPhase = 5;
  planner::Ctx().pred.lPredStep = 3;
  ComputeDistFpln(&S());
  MajPreds();
  ASSERT_EQ(S().lPredValid, 1) << pxtest::DumpPlan(S(), "SEC");
  EXPECT_EQ(S().L[0]->dPredTime, 900.0);
  EXPECT_NEAR(S().dDestUtc, 1020.0, 1e-9);
  EXPECT_NEAR(S().dTripTime, 120.0, 1e-9);
}

// Ground speed: TAS along the course plus the wind, no wind-correction angle.
TEST(SpdGround, WindAddedAsAVector) {
  EXPECT_NEAR(planner::GroundSpeed(450.0, 90.0, 0, 50), std::hypot(450.0, 50.0), 1e-9);  // 452.8
  EXPECT_NEAR(planner::GroundSpeed(450.0, 90.0, 270, 50), 500.0, 1e-9);                  // a tail wind
  EXPECT_NEAR(planner::GroundSpeed(450.0, 90.0, 90, 50), 400.0, 1e-9);                   // a head wind
}

TEST_F(SpdFuelTest, TimeErrorAtAnElementAndAtTheDestination) {
  Start();
  Predict();
  FPLN& p = P();
  p.lPredValid = 1;
  // EQ120 is predicted at 1202.5 (take-off 1178.5)
  p.dTakeOffTime = 1178.5;
  EleFpln* w = E("EQ120");
  w->lTimeCstrKind = 1;
  w->dTimeCstr = 1200.0;
  Texts().clear();
  C().removed.clear();
  ComputeSpdTimePreds(&p);
  EXPECT_NEAR(w->dPredTime, 1202.5, 1e-9);
  EXPECT_EQ(w->lTimeCstrMet, 0);
  const std::string sz = "TIME ERROR AT EQ120";
  EXPECT_EQ(Texts(), (std::vector<Text>{{0, 7, MCDU_MSG_OWN_TEXT, sz}, {1, 7, MCDU_MSG_OWN_TEXT, sz}}));
  EXPECT_EQ(C().removed, (std::vector<int32_t>{MCDU_MSG_OWN_TEXT}));
  // met within 2 minutes: only removed
  w->dTimeCstr = 1201.0;
  Texts().clear();
  C().removed.clear();
  ComputeSpdTimePreds(&p);
  EXPECT_EQ(w->lTimeCstrMet, 1);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(C().removed, (std::vector<int32_t>{MCDU_MSG_OWN_TEXT}));
  // at the destination: amber
  w->lTimeCstrKind = 0;
  EleFpln* d = E("XEQB");
  d->lTimeCstrKind = 2;  // tested as "at"
  d->dTimeCstr = planner::FoldMinutes(1178.5 + 120.0 + 2.5);
  Texts().clear();
  ComputeSpdTimePreds(&p);
  EXPECT_EQ(Texts(), (std::vector<Text>{{0, 8, MCDU_MSG_OWN_TEXT, "TIME ERROR AT XEQB"},
                                         {1, 8, MCDU_MSG_OWN_TEXT, "TIME ERROR AT XEQB"}}));
  // cleared by the pilot: no more
  rec().lTimeErrAck = 1;
  Texts().clear();
  C().removed.clear();
  ComputeSpdTimePreds(&p);
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(C().removed.empty());
}

// The three kinds of time constraint at their 2-minute edges: EQ120 is
// predicted at 1202.5.
TEST_F(SpdFuelTest, TimeConstraintKindsAtTheirTwoMinuteEdges) {
  Start();
  Predict();
  FPLN& p = P();
  p.dTakeOffTime = 1178.5;
  struct Case {
    int32_t lKind;
    double dCstr;
    int32_t lMet;
  };
  const Case kCases[] = {
      {1, 1200.5, 1}, {1, 1200.4, 0}, {1, 1204.5, 1}, {1, 1204.6, 0},  // at: within 2 minutes
      {2, 1200.5, 1}, {2, 1200.4, 0}, {2, 1300.0, 1},                  // at or before: not later than c + 2
      {3, 1204.5, 1}, {3, 1204.6, 0}, {3, 1100.0, 1},                  // at or after: not earlier than c - 2
  };
  EleFpln* w = E("EQ120");
  for (const Case& k : kCases) {
    SCOPED_TRACE(::testing::Message() << "kind " << k.lKind << " at " << k.dCstr);
    w->lTimeCstrKind = k.lKind;
    w->dTimeCstr = k.dCstr;
    ComputeSpdTimePreds(&p);
    ASSERT_NEAR(w->dPredTime, 1202.5, 1e-9);
    EXPECT_EQ(w->lTimeCstrMet, k.lMet);
  }
}

// In the climb, up to the acceleration altitude the speed is V2 + 10; past
// it the climb speed; the destination is flown at VLS + 5 without a VAPP.
TEST_F(SpdFuelTest, V2PlusTenUpToTheAccelerationAltitudeAndVlsPlusFive) {
  Start();
  FakeSteerer::Rec().lPhase = 2;
  Predict();
  FPLN& p = P();
  EleFpln* w = E("EQ060");
  ASSERT_EQ(w->dPredAlt, 30000.0) << pxtest::DumpPlan(p);
  p.lV2 = 150;
  for (const auto& [lAcc, dSpd] : {std::pair{30000, 160.0}, std::pair{29999, 300.0}}) {
    SCOPED_TRACE(lAcc);
    p.lAcc = lAcc;
    ComputeSpdTimePreds(&p);
    EXPECT_EQ(w->dPredSpd, dSpd);
  }
  p.dApprDouble = 131.0;
  rec().Fields.df[PF_PerfApproachVapp].lEntered = 0;
  ComputeSpdTimePreds(&p);
  EXPECT_EQ(E("XEQB")->dPredSpd, 136.0);
  rec().Fields.df[PF_PerfApproachVapp].lEntered = 1;
  p.dVapp = 140.0;
  ComputeSpdTimePreds(&p);
  EXPECT_EQ(E("XEQB")->dPredSpd, 140.0);
}

// A leg is timed at the mean of the ground speeds at its two ends, as its
// fuel is burnt: the 60-NM take-off leg from V2 150 kt to 300 kt at EQ060
// takes 60 / 225 h, 16 minutes (at V2 alone it would take 24).
TEST_F(SpdFuelTest, LegsAreTimedAtTheMeanOfTheirEndsGroundSpeeds) {
  Start();
  FPLN& p = P();
  p.lV2 = 150;
  p.lAcc = 0;
  Predict();
  ASSERT_EQ(p.lPredValid, 1) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[0]->dPredGs, 150.0);
  EXPECT_EQ(E("EQ060")->dPredGs, 300.0);
  EXPECT_NEAR(E("EQ060")->dPredTime, 616.0, 1e-9);
  EXPECT_NEAR(E("EQ120")->dPredTime, 628.0, 1e-9);
  // the last leg, to the destination at VLS + 5 = 136 kt, from the point
  // before it at 300 kt: at 218 kt, not at the destination's speed alone
  p.dApprDouble = 131.0;
  rec().Fields.df[PF_PerfApproachVapp].lEntered = 0;
  ComputeSpdTimePreds(&p);
  const int32_t d = Index("XEQB");
  const EleFpln* before = p.L[d - 1];
  ASSERT_EQ(before->dPredSpd, 300.0) << pxtest::DumpPlan(p);
  EXPECT_NEAR(p.dDestUtc, before->dPredTime + before->dLegDist / 218.0 * 60.0, 1e-9);
}

// A speed constraint binds the climb up to its waypoint and the descent from
// it on; the cruise flies past it at the cruise speed (300 kt here), and the
// flag tells that the constraint is not met.
TEST_F(SpdFuelTest, TheCruiseFliesPastASpeedConstraint) {
  Start();
  Predict();
  ASSERT_EQ(E("EQ300")->lLegWord, PROF_CRUISE) << pxtest::DumpPlan(P());
  E("EQ300")->dSpdCstr = 220.0;
  Predict();
  EXPECT_EQ(E("EQ300")->dPredSpd, 300.0);
  EXPECT_EQ(E("EQ300")->lSpdCstrMet, 0);
  EXPECT_NEAR(E("EQ360")->dPredTime, E("EQ300")->dPredTime + 12.0, 1e-9);
}

// After (DECEL) the aircraft slows to green dot in the clean configuration
// and flies the approach speed on the approach's final part: a STAR or
// approach-transition fix after (DECEL) at green dot 210 kt, a fix of the
// final at VLS + 5 = 136 kt, as the destination; a
// green dot below the approach speed (none computed) gives the approach
// speed; a speed constraint still caps.
TEST_F(SpdFuelTest, AfterDecelGreenDotUntilTheFinalApproach) {
  Start();
  FPLN& p = P();
  std::snprintf(p.szAppr[0], sizeof p.szAppr[0], "I36");
  Predict();
  ASSERT_EQ(Index(kIdentDecel) + 1, Index("EQ540")) << pxtest::DumpPlan(p);
  p.dApprDouble = 131.0;
  rec().Fields.df[PF_PerfApproachVapp].lEntered = 0;
  struct Case {
    int32_t lTypeRte;
    double dGreenDot, dCstr, dSpd;
  };
  for (const Case& k : {Case{4, 210.0, 0.0, 210.0}, Case{5, 210.0, 0.0, 210.0}, Case{6, 210.0, 0.0, 136.0},
                        Case{4, 0.0, 0.0, 136.0}, Case{4, 210.0, 180.0, 180.0}}) {
    SCOPED_TRACE(::testing::Message() << k.lTypeRte << " " << k.dGreenDot << " " << k.dCstr);
    p.dApprSpd[2] = k.dGreenDot;
    E("EQ540")->lTypeRte = k.lTypeRte;
    E("EQ540")->dSpdCstr = k.dCstr;
    ComputeSpdTimePreds(&p);
    EXPECT_EQ(E("EQ540")->dPredSpd, k.dSpd);
    EXPECT_EQ(E("XEQB")->dPredSpd, 136.0);
  }
}

// Out of a hold left near the (DECEL), slower than the descent's 300 kt:
// with the point closer than the gain to 300 kt and the slowing back would
// take (3 NM each at 0.5 kt/s here, stretched by the ground speed over the
// speed), the rows up to it and its own show green dot, the speed STEERER
// flies then; farther out, within 5 kt of 300 kt, or on a selected speed
// they show 300 kt as before.
TEST_F(SpdFuelTest, RowsToANearDecelShowGreenDotWhenSlowerThanTheDescentSpeed) {
  Start();
  FPLN& p = P();
  Predict();
  const int32_t d = Index(kIdentDecel);
  ASSERT_GT(d, 2) << pxtest::DumpPlan(p);
  p.dApprDouble = 131.0;  // VLS: VAPP 136
  p.dApprSpd[2] = 210.0;  // green dot
  rec().Fields.df[PF_PerfApproachVapp].lEntered = 0;
  pxtest::Compute().DecelDist = [](double, double from, double rate) {
    return from == 300.0 && rate == 0.5 ? 3.0 : 0.0;
  };
  FakeSteerer::Rec().lPhase = PHASE_DESCENT;
  SModelAv& a = FakeModelAv::Rec();
  struct Case {
    double dCas, dGs, dNm;  // the aircraft's speed, ground speed, NM short of the (DECEL)
    int32_t lSpdMode;
    double dSpd;            // the rows' speed to the (DECEL)
  };
  for (const Case& k : {Case{220.0, 220.0, 5.5, kSteererManaged, 210.0}, Case{220.0, 220.0, 6.5, kSteererManaged, 300.0},
                        Case{220.0, 440.0, 11.5, kSteererManaged, 210.0}, Case{220.0, 440.0, 12.5, kSteererManaged, 300.0},
                        Case{294.0, 294.0, 1.0, kSteererManaged, 210.0}, Case{296.0, 296.0, 1.0, kSteererManaged, 300.0},
                        Case{220.0, 220.0, 1.0, 1, 300.0}}) {
    SCOPED_TRACE(::testing::Message() << k.dCas << " " << k.dGs << " " << k.dNm << " " << k.lSpdMode);
    a.dCas = k.dCas;
    a.dGroundSpeed = k.dGs;
    a.dLatitude = p.L[d]->dLat;
    a.dLongitude = p.L[d]->dLong - k.dNm;  // the bed's plane: a NM a unit
    FakeSteerer::Rec().lSpdMode = k.lSpdMode;
    ComputeSpdTimePreds(&p);
    EXPECT_EQ(p.L[d - 1]->dPredSpd, k.dSpd);
    EXPECT_EQ(p.L[d]->dPredSpd, k.dSpd);
  }
}

// A hold keeps its leg value in the time-constraint word and how that value
// defines the leg (0 time, 1 distance, 2 computed) in the constraint's kind:
// neither is a required time, so no hold raises or removes "TIME ERROR AT ",
// on the ground (every element checked) or while flying it (the hold the
// first element ahead).
TEST_F(SpdFuelTest, AHoldIsNeverATimeError) {
  Start();
  Predict();
  FPLN& p = P();
  for (const bool bFlying : {false, true}) {
    for (const int32_t lMark : {1, 2}) {
      SCOPED_TRACE(std::string(bFlying ? "flying" : "ground") + " mark " + std::to_string(lMark));
      ASSERT_TRUE(pxtest::BuildEq600(p));
      ComputeDistFpln(&p);
      const int32_t at = bFlying ? 1 : Index("EQ300") + 1;
      ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, at), 0);
      EleFpln* h = p.L[at];
      ASSERT_EQ(h->lType, pt::kHold);
      h->dTimeCstr = 1.5;  // a 1.5-minute leg, or 1.5 NM
      planner_overlay::iCalTimeDist(*h) = lMark;
      h->lTimeCstrMet = 1;
      p.lPredValid = 1;
      FakeSteerer::Rec().lPhase = bFlying ? 5 : 2;
      FakeSteerer::Rec().lLatManaged = 2;
      FakeSteerer::Rec().lHoldActive = bFlying ? 1 : 0;
      FakeSteerer::Rec().dHoldLapEndMin = 700.0;
      FakeModelAv::Rec().dRadioAlt = bFlying ? 12000.0 : 0.0;
      FakeModelAv::Rec().dGroundSpeed = 220.0;
      Texts().clear();
      C().removed.clear();
      ComputeSpdTimePreds(&p);
      EXPECT_GT(h->dPredTime, 0.0) << pxtest::DumpPlan(p);
      EXPECT_TRUE(Texts().empty()) << Texts().front().sz;
      EXPECT_TRUE(C().removed.empty());
      EXPECT_EQ(h->lTimeCstrMet, 1);
    }
  }
  // a waypoint's constraint in flight is still tested
  EleFpln* w = p.L[2];
  ASSERT_LT(w->lType, pt::kDest);
  w->lTimeCstrKind = 1;
  w->dTimeCstr = 1.0;
  FakeSteerer::Rec().lHoldActive = 0;
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);  // the hold; the waypoint now first ahead
  Texts().clear();
  ComputeSpdTimePreds(&p);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[0].sz.rfind("TIME ERROR AT ", 0), 0u) << Texts()[0].sz;
}

// The climb and descent speed limits are no words of the state file: the
// restored plans take them from their "(LIM)" pseudo waypoints, and the next
// prediction run repeats the saved times to the bit.
TEST_F(SpdFuelTest, SpeedLimitsAndTheTimesTheyGiveSurviveASaveAndRestore) {
  Start();
  FPLN& p = P();
  p.lClbSpdLimOn = 1;
  p.dClbSpdLim = 230.0;
  p.lClbSpdLimAlt = 7000;
  p.lDesSpdLimOn = 1;
  p.dDesSpdLim = 240.0;
  p.lDesSpdLimAlt = 9000;
  Predict();
  ASSERT_EQ(p.lPredValid, 1) << pxtest::DumpPlan(p);
  int32_t lLims = 0;
  for (int32_t i = 0; i < p.lNbL; ++i) lLims += std::strcmp(p.L[i]->szIdent, "(LIM)") == 0 ? 1 : 0;
  ASSERT_EQ(lLims, 2) << pxtest::DumpPlan(p);
  const double dDestUtc = p.dDestUtc, dDecel = E(kIdentDecel)->dPredTime;
  // flown at the limits below their altitudes: the climb's (LIM) at 7000 ft,
  // (DECEL) at the end of the descent
  ASSERT_EQ(E("(LIM)")->dPredSpd, 230.0) << pxtest::DumpPlan(p);
  ASSERT_EQ(E(kIdentDecel)->dPredSpd, 240.0) << pxtest::DumpPlan(p);

  const std::vector<uint8_t> bytes = planner::StateBytes();
  ASSERT_EQ(planner::RestoreFromBytes(bytes.data(), bytes.size()), "");
  FPLN& r = P();
  EXPECT_EQ(r.lClbSpdLimOn, 1);
  EXPECT_EQ(r.dClbSpdLim, 230.0);
  EXPECT_EQ(r.lClbSpdLimAlt, 7000);
  EXPECT_EQ(r.lDesSpdLimOn, 1);
  EXPECT_EQ(r.dDesSpdLim, 240.0);
  EXPECT_EQ(r.lDesSpdLimAlt, 9000);
  Predict();
  ASSERT_NE(E("(LIM)"), nullptr) << pxtest::DumpPlan(r);
  EXPECT_EQ(E("(LIM)")->dPredSpd, 230.0);
  EXPECT_EQ(E(kIdentDecel)->dPredSpd, 240.0);
  EXPECT_EQ(E(kIdentDecel)->dPredTime, dDecel);
  EXPECT_EQ(r.dDestUtc, dDestUtc);
}

// Past its "(LIM)" (none left in the plan) the climb limit the origin gave
// is kept through a save and restore: the file holds the origin's limit.
TEST_F(SpdFuelTest, TheOriginsClimbLimitSurvivesARestorePastItsLim) {
  Start();
  FPLN& p = P();
  p.lFromSpdLimitWord = 1;
  p.dFromSpdLimit = 250.0;
  p.lFromSpdLimitAlt = 10000;
  p.lClbSpdLimOn = 1;
  p.dClbSpdLim = 250.0;
  p.lClbSpdLimAlt = 10000;
  const std::vector<uint8_t> bytes = planner::StateBytes();
  ASSERT_EQ(planner::RestoreFromBytes(bytes.data(), bytes.size()), "");
  EXPECT_EQ(P().lClbSpdLimOn, 1);
  EXPECT_EQ(P().dClbSpdLim, 250.0);
  EXPECT_EQ(P().lClbSpdLimAlt, 10000);
  // cleared by the pilot (CLR of its "(LIM)" drops the origin's word): none
  P().lFromSpdLimitWord = 0;
  const std::vector<uint8_t> cleared = planner::StateBytes();
  ASSERT_EQ(planner::RestoreFromBytes(cleared.data(), cleared.size()), "");
  EXPECT_EQ(P().lClbSpdLimOn, 0);
}

TEST_F(SpdFuelTest, AlternateTimedAt210KtAtItsLevel) {
  Start();
  AddAlternate(150.0);
  Predict();
  FPLN& p = P();
  EXPECT_NEAR(p.dDistAltn, 150.0, 1e-9);
  EXPECT_NEAR(p.dAltnTime, 42.857, 0.001);  // 150 NM at 210 kt
  EXPECT_NEAR(p.dAltnUtc, 720.0 + 42.857, 0.001);
  EXPECT_NEAR(p.dAltnFuel, 3.214, 0.001);   // 42.857 min at 75 kg/min
  EXPECT_NEAR(p.dAltnEfob, rec().Fields.Pages.Plan[0].dDestEfob - p.dAltnFuel, 1e-12);

  // the level by the distance: TAS 210 kt + 1 kt per 100 ft tells it
  pxtest::Compute().TasFromCas = [](double cas, double alt) { return cas + (cas == 210.0 ? alt / 100.0 : 0.0); };
  struct Case {
    double dDist, dAltFt;
  };
  for (const Case& k : {Case{150.0, 22000.0}, Case{250.0, 31000.0}, Case{200.0, 31000.0}, Case{199.9, 22000.0}}) {
    SCOPED_TRACE(k.dDist);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    AddAlternate(k.dDist);
    Predict();
    EXPECT_NEAR(P().dAltnTime, k.dDist / (210.0 + k.dAltFt / 100.0) * 60.0, 1e-9);
  }
}

TEST_F(SpdFuelTest, EachLegBurnsAtItsGroundSpeed) {
  Start();
  FPLN& p = P();
  p.lTripWindMode = 1;
  p.dTripWind = 180.0;  // 480 kt over the ground
  Predict();
  // 480 NM at 480 kt for 60 minutes at 75 kg/min
  EXPECT_NEAR(E("EQ060")->dEfob - E("EQ540")->dEfob, 4.5, 1e-9);
  EXPECT_NEAR(E("EQ060")->dPredGs, 480.0, 1e-9);
}

// The fuel flow of a leg is asked at the Mach the leg is flown: on a CAS
// leg the Mach of its CAS at its altitude (300 kt at 400 kt per Mach is
// M.75), never 0, which the model would take for its reference Mach. Only
// the take-off leg is asked at M.80.
std::vector<int32_t>& MachsAsked() {
  static std::vector<int32_t> v;
  return v;
}
TEST_F(SpdFuelTest, CasLegsBurnAtTheMachOfTheirCas) {
  Start();
  FakeModelAv::Rec().GetFuelRate = [](int32_t, int32_t, int32_t, int32_t machX100) {
    MachsAsked().push_back(machX100);
    return 75.0;
  };
  MachsAsked().clear();
  Predict();
  ASSERT_EQ(P().lPredValid, 1);
  ASSERT_FALSE(MachsAsked().empty());
  EXPECT_EQ(MachsAsked().front(), 80);  // the take-off leg
  for (size_t k = 1; k < MachsAsked().size(); ++k) EXPECT_EQ(MachsAsked()[k], 75) << k;
}

// The alternate is flown at FL310 from 200 NM on, at FL220 below: its fuel
// flow is asked at that level (here one kg/min a flight level).
TEST_F(SpdFuelTest, AlternateFuelAtFl310From200Nm) {
  Start();
  FakeModelAv::Rec().GetFuelRate = [](int32_t level, int32_t, int32_t, int32_t) { return level * 1.0; };
  for (const auto& [dDist, lFl] : {std::pair{199.9, 220}, std::pair{200.0, 310}, std::pair{250.0, 310}}) {
    SCOPED_TRACE(dDist);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    AddAlternate(dDist);
    Predict();
    EXPECT_NEAR(P().dAltnFuel, dDist / 210.0 * 60.0 * lFl * 0.001, 1e-9);
  }
}

TEST_F(SpdFuelTest, TripReserveAndExtraFuelOnTheGround) {
  Start();
  FPLN& p = P();
  // 600 NM at 300 kt: 9 t burnt; 15 t at take-off leaves 6 t
  p.dTow = p.dZfw + 15.0;
  p.dBlock = 20.0;
  p.dTaxi = 0.2;
  Predict();
  EXPECT_NEAR(rec().Fields.Pages.Plan[0].dDestEfob, 6.0, 1e-9);
  EXPECT_NEAR(p.dTripFuel, 13.8, 1e-9);
  EXPECT_NEAR(p.dLw, p.dZfw + 6.0, 1e-9);

  // a 5-t trip
  p.dBlock = 11.2;
  p.dFinal = 1.0;
  struct Case {
    const char* szName;
    int32_t lAircraft;
    int32_t lEntered;
    double dRsv, dPct;
    double dOutRsv, dOutPct;
    int32_t lPctState;
    double dExtra, dExtraTime;
  };
  const Case kCases[] = {
      {"reserve as 5 %", 1002, 0, 9.0, 5.0, 0.25, 5.0, -1, 11.2 - 0.25 - 0.2 - 1.0 - 5.0, 4.75 / 0.075},
      {"1.0 t entered: 20 %", 1002, 1, 1.0, 5.0, 1.0, 20.0, 3, 4.0, 4.0 / 0.075},
      {"0.5 t entered: 10 %", 1002, 1, 0.5, 5.0, 0.5, 10.0, 8, 4.5, 4.5 / 0.075},
      {"A340", 1003, 1, 1.0, 5.0, 1.0, 20.0, 3, 4.0, 4.0 / 0.088},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szName);
    planner::Ctx().host.lAircraftType = k.lAircraft;
    rec().Fields.df[PF_InitBRteRsv].lEntered = k.lEntered;
    rec().Fields.df[PF_InitBRteRsvPct].lState = -1;
    p.dRteRsv = k.dRsv;
    p.dRteRsvPct = k.dPct;
    Predict();
    EXPECT_NEAR(p.dTripFuel, 5.0, 1e-9);
    EXPECT_NEAR(p.dRteRsv, k.dOutRsv, 1e-9);
    EXPECT_NEAR(p.dRteRsvPct, k.dOutPct, 1e-9);
    EXPECT_EQ(rec().Fields.df[PF_InitBRteRsvPct].lState, k.lPctState);
    EXPECT_NEAR(p.dExtraFuel, k.dExtra, 1e-9);
    EXPECT_NEAR(p.dExtraTime, k.dExtraTime, 1e-9);
  }
  // a trip of 0: the entered reserve keeps its old percentage
  p.dBlock = 6.2;
  p.dRteRsvPct = 7.0;
  Predict();
  EXPECT_NEAR(p.dTripFuel, 0.0, 1e-9);
  EXPECT_EQ(p.dRteRsvPct, 7.0);
  p.dBlock = 11.2;
  // more reserve than fuel: the extra fuel stays negative, its time not
  p.dFinal = 6.0;
  Predict();
  EXPECT_NEAR(p.dExtraFuel, -1.0, 1e-9);
  EXPECT_NEAR(p.dExtraTime, 1.0 / 0.088, 1e-9);
}

// An entered route reserve of exactly 15 % of the trip keeps the RTE RSV %
// field's ordinary state; above 15 % it takes state 3. No fuel flow, so that
// the trip is the 7.5 t the weights give: 16.25 - 0.25 - 8.5.
TEST_F(SpdFuelTest, RouteReserveOfExactlyFifteenPercent) {
  Start();
  FakeModelAv::Rec().GetFuelRate = [](int32_t, int32_t, int32_t, int32_t) { return 0.0; };
  FPLN& p = P();
  p.dTow = p.dZfw + 8.5;
  p.dBlock = 16.25;
  p.dTaxi = 0.25;
  rec().Fields.df[PF_InitBRteRsv].lEntered = 1;
  for (const auto& [dRsv, lState] : {std::pair<double, int32_t>{1.125, FIELD_VALUE}, std::pair<double, int32_t>{1.1251, 3}}) {
    SCOPED_TRACE(dRsv);
    p.dRteRsv = dRsv;
    rec().Fields.df[PF_InitBRteRsvPct].lState = -1;
    Predict();
    ASSERT_EQ(p.dTripFuel, 7.5);
    EXPECT_EQ(rec().Fields.df[PF_InitBRteRsvPct].lState, lState) << p.dRteRsvPct;
  }
}

// The planned block: taxi + trip x (1 + rsv % / 100) + final + alternate,
// with the trip 9 t (600 NM at 300 kt) and the alternate 3.214 t.
TEST_F(SpdFuelTest, FuelPlanningConvergesOnTheBlockOfThePlan) {
  Start();
  FPLN& p = P();
  AddAlternate(150.0);
  p.dTaxi = 0.4;
  p.dFinal = 1.0;
  p.dRteRsvPct = 5.0;
  const double dAltn = 150.0 / 210.0 * 60.0 * 0.075;
  FuelPlanning(&p);
  EXPECT_NEAR(p.dBlock, 0.4 + 9.0 * 1.05 + 1.0 + dAltn, 1e-6);
  EXPECT_LT(std::fabs(p.dExtraFuel), 0.05);
  // across midnight too
  p.dTakeOffTime = 1400.0;
  FuelPlanning(&p);
  EXPECT_NEAR(p.dBlock, 0.4 + 9.0 * 1.05 + 1.0 + dAltn, 1e-6);
}

TEST_F(SpdFuelTest, TimeMarkers) {
  Start();
  FPLN& p = P();
  p.dTimeMarker[0] = 640.0;
  p.dTimeMarker[1] = 720.0;  // the destination time
  p.dTimeMarker[2] = 580.0;  // before now (590)
  p.lTimeMarkerCount = 3;
  Predict();
  const int32_t i = Index("(1040)");
  ASSERT_GT(i, 0) << pxtest::DumpPlan(p);
  EXPECT_NEAR(p.L[i]->dLong, 200.0, 1e-6);  // 40 minutes at 300 kt
  EXPECT_EQ(p.L[i]->dPredTime, 640.0);
  EXPECT_EQ(p.L[i]->lType, pt::kPseudo);
  EXPECT_EQ(std::strcmp(p.L[i + 1]->szIdent, "EQ240"), 0);
  EXPECT_NEAR(p.L[i - 1]->dLegDist + p.L[i]->dLegDist, 60.0, 1e-9);
  EXPECT_EQ(p.dTimeMarker[0], 640.0);
  EXPECT_EQ(p.dTimeMarker[1], -1.0);
  EXPECT_EQ(p.dTimeMarker[2], -1.0);
  EXPECT_EQ(p.lTimeMarkerCount, 1);
}

TEST_F(SpdFuelTest, TimeMarkerAcrossMidnight) {
  Start();
  FPLN& p = P();
  p.dTakeOffTime = 1400.0;  // 23:20, the destination at 01:20
  hr().lSecOfDay = 1390 * 60;
  p.dTimeMarker[0] = 15.0;  // 00:15: 55 minutes, 275 NM out
  p.lTimeMarkerCount = 1;
  Predict();
  const int32_t i = Index("(0015)");
  ASSERT_GT(i, 0) << pxtest::DumpPlan(p);
  EXPECT_NEAR(p.L[i]->dLong, 275.0, 1e-6);
  EXPECT_EQ(p.lTimeMarkerCount, 1);
}

TEST_F(SpdFuelTest, DriftDown) {
  Start();
  SModelAv& a = FakeModelAv::Rec();
  a.dGrossWeight = 200.0;
  a.dPressAlt = 35000.0;
  pxtest::Compute().SetConstant(pxtest::CS_TasFromCas, 450.0);
  hr().lSecOfDay = 600 * 60;
  ComputeDriftDown();
  EXPECT_EQ(P().lDriftDownFl, 245);  // 487.173264 - 1.207229118 x 200
  EXPECT_NEAR(P().dDriftDownDist, 262.5, 1e-9);  // 10500 ft at 300 ft/min and 450 kt
  EXPECT_NEAR(P().dDriftDownTime, 635.0, 1e-9);
  // at or below the level: nothing to descend
  a.dPressAlt = 20000.0;
  ComputeDriftDown();
  EXPECT_EQ(P().dDriftDownDist, 0.0);
  EXPECT_EQ(P().dDriftDownTime, 600.0);
}

TEST_F(SpdFuelTest, EngineOutClearsWhatItCannotFly) {
  struct Case {
    int32_t lFmgsLoad;
    double dDriftDownAlt;
    std::vector<int32_t> posted;
  };
  const Case kCases[] = {
      {4, 30000.0,
       {MCDU_MSG_STEP_DELETED, MCDU_MSG_RTA_DELETED, MCDU_MSG_MACH_SEGMENT_DELETED, MCDU_MSG_CRZ_FL_ABOVE_MAX_FL}},
      {3, 36000.0, {MCDU_MSG_STEP_DELETED, MCDU_MSG_TIME_CSTR_DELETED, MCDU_MSG_MACH_SEGMENT_DELETED}},
  };
  Start();
  static double s_dDriftDownAlt;
  FakeModelAv::Rec().GetDriftDownAlt = [](double) { return s_dDriftDownAlt; };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.lFmgsLoad);
    FPLN& p = P();
    s_dDriftDownAlt = k.dDriftDownAlt;
    planner::Ctx().host.lFmgsLoad = k.lFmgsLoad;
    p.Steps.lStepCount = 1;
    p.Steps.Step[0].lActive = 1;
    E("EQ300")->lStepFlag = 1;
    E("EQ300")->dTimeCstr = 650.0;
    p.lTimeCstrSet = 1;
    p.lRtaActive = 1;
    p.MachSeg.lMachSegOn = 1;
    rec().Fields.df[PF_PerfCrzSelSpd].lEntered = 1;
    Texts().clear();
    C().pages.clear();
    SecondPages().clear();
    SetEngOut(1);
    std::vector<int32_t> first;
    for (const Text& t : Texts())
      if (t.lMcdu == 0) first.push_back(t.lNumber);
    EXPECT_EQ(first, k.posted);
    EXPECT_EQ(Texts().size(), 2 * k.posted.size());  // both MCDUs
    EXPECT_EQ(rec().Fields.Pages.lEngOut, 1);
    EXPECT_EQ(p.Steps.lStepCount, 0);
    EXPECT_EQ(p.Steps.lOptStepRefId, -1);
    EXPECT_EQ(E("EQ300")->lStepFlag, 0);
    EXPECT_EQ(E("EQ300")->dTimeCstr, -1.0);
    EXPECT_EQ(p.lTimeCstrSet, 0);
    EXPECT_EQ(p.lRtaActive, 0);
    EXPECT_EQ(p.dRtaTime, -1.0);
    EXPECT_EQ(p.MachSeg.lMachSegOn, 0);
    EXPECT_EQ(rec().Fields.df[PF_PerfCrzSelSpd].lEntered, 0);
    EXPECT_NE(std::find(C().pages.begin(), C().pages.end(), 9), C().pages.end());
    EXPECT_NE(std::find(SecondPages().begin(), SecondPages().end(), 9), SecondPages().end());
    EXPECT_EQ(p.lDriftDownFl, 318);  // 140 t
  }
  C().removed.clear();
  SetEngOut(0);
  EXPECT_EQ(rec().Fields.Pages.lEngOut, 0);
  EXPECT_EQ(C().removed, (std::vector<int32_t>{MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, MCDU_MSG_SET_GREEN_DOT_SPEED}));
}

TEST_F(SpdFuelTest, HeadWindStrongerThanTheAirSpeedIsIncompleteData) {
  Start();
  Predict();
  ASSERT_EQ(P().lPredValid, 1);
  FPLN& p = P();
  p.lTripWindMode = 1;
  p.dTripWind = -500.0;
  Predict();
  EXPECT_EQ(p.lPredValid, 0);
  for (int32_t i = 0; i < p.lNbL; ++i) EXPECT_NE(p.L[i]->lType, pt::kPseudo) << pxtest::DumpPlan(p);
  EXPECT_TRUE(AllFinite(p)) << pxtest::DumpPlan(p);
  const double dBlock = p.dBlock;
  FuelPlanning(&p);
  EXPECT_TRUE(AllFinite(p));
  EXPECT_EQ(p.dBlock, dBlock);  // no fuel prediction, no new block
}

// The MODELAV stand-in and the real COMPUTE in process.
TEST(SpdFuelOutside, FuelPlanningConvergesOnTheStandInModel) {
  for (int32_t lAircraft : {1002, 1003}) {
    SCOPED_TRACE(lAircraft);
    pxtest::PlannerBed bed;
    bed.Host().Record().lAircraftType = lAircraft;
    bed.RegisterWithOutside();
    ASSERT_EQ(bed.StartAndBind(), 0);
    planner::Ctx().host.lAircraftType = lAircraft;
    SPlanner& rec = planner::Record();
    FPLN& p = rec.PrimaryFPLN;
    ASSERT_TRUE(pxtest::BuildEq600(p));
    pxtest::SetPlanSpeeds(rec, 300.0, 0.80);
    pxtest::FakeSteerer::Rec().lPhase = 2;
    p.dTakeOffTime = 600.0;
    p.dFinal = 1.0;
    p.dRteRsvPct = 5.0;
    ComputeDistFpln(&p);
    FuelPlanning(&p);
    EXPECT_LT(std::fabs(p.dExtraFuel), 0.05) << p.dBlock;
    EXPECT_GT(p.dBlock, 5.0);
    ComputeTOW(&p);
    MajPreds();
    ASSERT_EQ(p.lPredValid, 1) << pxtest::DumpPlan(p);
    double dPrev = p.L[0]->dEfob;
    for (int32_t i = 1; i < p.lNbL && p.L[i]->lType != pt::kEndFpln; ++i) {
      EXPECT_TRUE(std::isfinite(p.L[i]->dEfob)) << i;
      EXPECT_LE(p.L[i]->dEfob, dPrev) << pxtest::DumpPlan(p);
      dPrev = p.L[i]->dEfob;
    }
  }
}

}  // namespace

// The model fills the take-off and approach speeds of the weights (here F is
// the weight less 50 t read as knots, S 30 kt above, green dot 60 above, VLS
// 20 below). F= of the approach is PERF APPR's, which sets it from the
// take-off F=: a later weight (block 20 t, then 25 t) moves the take-off
// speeds and the approach's S and green dot, never the F= PERF APPR set.
TEST_F(SpdFuelTest, TheModelsSpeedsLeaveTheApproachFOfPerfAppr) {
  Start();
  FakeModelAv::Rec().GetCharSpeeds = [](double w, int32_t, ModelAvCharSpeeds* o) {
    *o = ModelAvCharSpeeds{w - 50.0, w - 20.0, w + 10.0, w - 70.0};
  };
  FakeModelAv::Rec().GetEconSpeeds = [](double, int32_t, int32_t, ModelAvEconSpeeds* o) {
    *o = ModelAvEconSpeeds{300, 0.78, 300, 0.78, 300, 0.78};
  };
  FPLN& p = P();
  p.dZfw = 180.0;
  p.dTaxi = 0.0;
  p.dBlock = 20.0;
  Predict();
  ASSERT_EQ(rec().Fields.Pages.Plan[0].lApprSpdValid, 1);
  EXPECT_EQ(p.dToSpd[0], 150.0);
  // before PERF APPR was shown, the F of the approach's weight for STEERER
  EXPECT_EQ(p.dApprSpd[0], p.dApprSpd[1] - 30.0);
  EXPECT_EQ(p.dApprSpd[2], p.dApprSpd[1] + 30.0);

  p.dApprSpd[0] = 150.0 * 1.14;  // as PERF APPR sets it above load 1
  p.dBlock = 25.0;
  Predict();
  EXPECT_EQ(p.dToSpd[0], 155.0);
  EXPECT_EQ(p.dApprSpd[2], p.dApprSpd[1] + 30.0);
  EXPECT_EQ(p.dApprSpd[0], 150.0 * 1.14);
}
