// The A320 forms of the flight-plan services: INSERT of the temporary plan
// (the offset given up, the cruise level after ENABLE ALTN, the airports'
// elevations), the SEC INDEX commands, the go-around and ENABLE ALTN, the
// procedure joins, the "MANUAL" leg, DIR TO through its slot and the hold exit.
#include "a320_fixture.h"
#include "records/steerer_traits.h"

namespace a320test {
namespace {

std::vector<std::string> Idents(const FPLN& p) {
  std::vector<std::string> v;
  for (int32_t i = 0; i < p.lNbL && p.L[i]->lType != pt::kEndFpln; ++i)
    v.push_back(p.L[i]->lType == pt::kDisco ? "----" : p.L[i]->szIdent);
  return v;
}

// A procedure leg: path terminator, fix (a waypoint the fake DATABASE
// knows), course.
BddProcLeg Leg(const char* path, const char* fix, double dCrs = -1.0) {
  BddProcLeg g{};
  std::snprintf(g.szPath, sizeof g.szPath, "%s", path);
  std::snprintf(g.szFix, sizeof g.szFix, "%s", fix);
  std::snprintf(g.szDesc, sizeof g.szDesc, "    ");
  g.dTheta = g.dRho = -1.0;
  g.dCrs = dCrs;
  g.lAltDesc = -1;
  g.lAlt1 = g.lAlt2 = g.lTransAlt = g.lSpeedLimit = -1;
  g.dAngle = 90.0;
  return g;
}

class Services320Test : public A320Test {
 protected:
  void SetUp() override {
    A320Test::SetUp();
    planner::Ctx().lSecondMcdu = 1;
    prim().lCrzFl = 310;
  }
  static SFcu& Fcu() { return *planner::Ctx().pFcu; }
};

double g_dSeenOffsetNm = 0.0;
int32_t g_lSeenOffsetWord = -1, g_lNdCalls = 0;

TEST_F(Services320Test, InsertThatDropsTheOffsetTellsNdBeforeTheCopy) {
  SNd* nd = planner::Ctx().pNd;
  ASSERT_NE(nd, nullptr);
  g_lNdCalls = 0;
  nd->SetNdActiveLeg8 = [] {
    ++g_lNdCalls;
    g_dSeenOffsetNm = planner::Record().PrimaryFPLN.dOffsetNm;
    g_lSeenOffsetWord = planner::Record().PrimaryFPLN.lOffsetActive;
  };
  BuildPlan(prim(), {pt::kOrigin, 2, 2, pt::kDest});
  prim().lOffsetActive = 1;
  prim().dOffsetNm = -12.0;
  N().s.lGuidMode = 0;
  CreateTmpyFpln();
  rec().TmpyFPLN.lOffsetActive = 0;
  rec().TmpyFPLN.dOffsetNm = 0.0;
  InsTmpyFpln(1);
  EXPECT_EQ(g_lNdCalls, 1);
  EXPECT_EQ(g_lSeenOffsetWord, 1);  // ND read the offset that goes
  EXPECT_EQ(g_dSeenOffsetNm, -12.0);
  EXPECT_EQ(prim().lOffsetActive, 0);
  // a new offset: ND is not called and STEERER's guidance mode stays
  CreateTmpyFpln();
  rec().TmpyFPLN.lOffsetActive = 1;
  rec().TmpyFPLN.dOffsetNm = 5.0;
  InsTmpyFpln(1);
  EXPECT_EQ(g_lNdCalls, 1);
  EXPECT_EQ(N().s.lGuidMode, 0);
  EXPECT_EQ(prim().dOffsetNm, 5.0);
  // ERASE calls nothing
  CreateTmpyFpln();
  rec().TmpyFPLN.lOffsetActive = 0;
  InsTmpyFpln(0);
  EXPECT_EQ(g_lNdCalls, 1);
  EXPECT_EQ(prim().lOffsetActive, 1);
}

TEST_F(Services320Test, InsertAfterEnableAltnTakesTheLevelPastTheCruise) {
  // a 30 NM plan: the lowest level is FL220
  const struct {
    int32_t lPhase, lCrzFl, lExpect;
    bool bText;
  } cases[] = {{5, 350, 350, false}, {6, 350, 220, true}, {7, 200, 220, true}, {5, 219, 220, true},
               {5, 220, 220, false}};
  for (const auto& k : cases) {
    N().posted.clear();
    BuildPlan(prim(), {pt::kOrigin, 2, 2, pt::kDest});
    prim().lCrzFl = k.lCrzFl;
    N().s.lPhase = k.lPhase;
    CreateTmpyFpln();
    rec().Fields.Pages.lCrzFlCheckPending = 1;
    InsTmpyFpln(1);
    EXPECT_EQ(prim().lCrzFl, k.lExpect) << k.lPhase << " " << k.lCrzFl;
    EXPECT_EQ(Texts(0), k.bText ? std::vector<std::string>{"NEW CRZ ALT-22000"} : std::vector<std::string>{})
        << k.lPhase << " " << k.lCrzFl;
  }
}

TEST_F(Services320Test, AirportElevationsWithoutTheMarginInThePlan) {
  N().db.SelAirport = [](const char* id, const char*, BddAirport* a) {
    *a = BddAirport{};
    a->dLat = 700.0;
    a->lElev = std::strcmp(id, "XTO") == 0 ? 386 : 1234;
    a->lTransAlt = 5004;
    a->lSpdLimit = -1;
    return 0;
  };
  FPLN& p = prim();
  std::strcpy(p.szFrom, "XFR");
  std::strcpy(p.szTo, "XTO");
  std::strcpy(p.szAltn, "XAL");
  p.lFromWord = p.lToWord = p.lAltnWord1 = 7;
  InitFplnFromTo(&p);
  ASSERT_EQ(Idents(p), (std::vector<std::string>{"XFR", "----", "XTO"}));
  EXPECT_EQ(p.lDestElev, 390);        // 386 to the nearest 10 ft
  EXPECT_EQ(p.L[2]->dPredAlt, 440.0);  // and 50 ft above it on the element
  EXPECT_EQ(p.lApprTransAlt, 5000);
  InsAltnFpln(&p);
  int32_t d = -1;
  for (int32_t i = 3; i < p.lNbL && d < 0; ++i)
    if (p.L[i]->lType == pt::kDest) d = i;
  ASSERT_GE(d, 0);
  EXPECT_EQ(p.lAltnElev, 1230);
  EXPECT_EQ(p.L[d]->dPredAlt, 1280.0);
  // no side-of-track words from COMPUTE
  EXPECT_EQ(p.lFromWord, 7);
  EXPECT_EQ(p.lToWord, 7);
  EXPECT_EQ(p.lAltnWord1, 7);
}

TEST_F(Services320Test, EnableAltnOnTheTemporaryPlanPastAStepElement) {
  FPLN& p = prim();
  // WP02 is the (S/C) element the prediction run placed; the alternate route after END OF F-PLN
  BuildPlan(p, {pt::kOrigin, 2, pt::kStepClimb, 2, 2, pt::kDest, pt::kEndFpln, pt::kOrigin, pt::kDest,
                pt::kEndAltn});
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);  // the END BuildPlan added
  for (int32_t i = 0; i < p.lNbL; ++i) p.L[i]->lTypeRte = i < 7 ? 2 : (i == 8 ? 15 : 11);
  std::strcpy(p.szTo, "WP05");
  std::strcpy(p.szAltn, "WP08");
  p.lApprTransAlt = p.lApprTransAltDb = 6000;
  rec().lRevWpt = 4;
  rec().Services.EnableAltn(1, 4);  // WP04, element 3 of the temporary plan
  const FPLN& t = rec().TmpyFPLN;
  EXPECT_EQ(Idents(t), (std::vector<std::string>{"WP00", "WP01", "WP03", "WP04", "----", "WP07", "WP08"}));
  EXPECT_EQ(t.L[5]->lType, pt::kAirport);
  EXPECT_EQ(t.L[5]->lTypeRte, 2);
  EXPECT_EQ(t.L[6]->lTypeRte, 6);
  EXPECT_EQ(t.L[7]->lType, pt::kEndFpln);
  EXPECT_EQ(t.L[8]->lType, pt::kNoAltn);
  EXPECT_STREQ(t.szTo, "WP08");
  EXPECT_STREQ(t.szAltn, "NONE");
  EXPECT_EQ(rec().Fields.Pages.lCrzFlCheckPending, 1);
  EXPECT_TRUE(N().news.empty());
}

TEST_F(Services320Test, ActivateSecCruiseLevelAtTheA320Limits) {
  // cruise: CRZ FL below the FCU altitude takes it, at most FL390
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  BuildPlan(sec(), {pt::kOrigin, 2, 2, pt::kDest});
  prim().lCrzFl = sec().lCrzFl = 350;
  N().s.lPhase = 5;
  Fcu().dSelAlt = 40000.0;
  ActivateSec();
  EXPECT_EQ(prim().lCrzFl, 390);
  EXPECT_EQ(Texts(0), std::vector<std::string>{"NEW CRZ ALT-39000"});
  EXPECT_EQ(prim().lNbL, 5);  // the secondary's elements

  // go-around to a new destination: vertical mode 10 keeps the aircraft's altitude
  const struct {
    int32_t lMode, lExpect;
  } cases[] = {{10, 80}, {8, 150}};
  for (const auto& k : cases) {
    N().posted.clear();
    BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
    BuildPlan(sec(), {pt::kOrigin, 2, pt::kDest});
    std::strcpy(prim().szTo, "XAA");
    std::strcpy(sec().szTo, "XBB");
    prim().lCrzFl = 100;
    N().s.lPhase = 8;
    N().s.cVertMode = static_cast<decltype(N().s.cVertMode)>(k.lMode);
    N().m.dAltitude = 8000.0;
    Fcu().dSelAlt = 15000.0;
    ActivateSec();
    EXPECT_EQ(prim().lCrzFl, k.lExpect) << k.lMode;
    EXPECT_EQ(Texts(0).size(), 1u) << k.lMode;
  }
}

TEST_F(Services320Test, DeleteSecReturnsTheSecondaryFieldsToTheirStart) {
  const int32_t lStart = Df(PF_SecStepPredStepAlt).lState;
  BuildPlan(sec(), {pt::kOrigin, 2, 2, pt::kDest});
  sec().lCrzFl = 350;
  Df(PF_SecStepPredStepAlt).lState = FIELD_VALUE;
  Df(PF_SecInitACrzFl).lState = FIELD_VALUE;
  rec().lSecLinked = 1;
  planner::Ctx().host.dTaxiFuel = 0.3;
  DeleteSec();
  EXPECT_EQ(Df(PF_SecStepPredStepAlt).lState, lStart);
  EXPECT_EQ(Df(PF_SecInitACrzFl).lState, 2);
  EXPECT_EQ(Idents(sec()), (std::vector<std::string>{"PPOS", "----"}));
  EXPECT_EQ(sec().lCrzFl, -1);
  EXPECT_EQ(rec().lSecLinked, 0);
  EXPECT_EQ(rec().Fields.Pages.Plan[1].dTaxiShown, 0.3);
}

int32_t g_lViaAsked = 0;

TEST_F(Services320Test, GoAroundKeepsThePagesOnTheirElementAndFliesTheViaAgain) {
  FPLN& p = prim();
  // WP02 STAR, WP03 and WP04 approach, WP05 the destination, WP06 and WP07 the missed approach
  BuildPlan(p, {pt::kOrigin, 2, 2, 2, 2, pt::kDest, 2, 2});
  const int32_t kRte[] = {2, 2, 4, 6, 6, 6, 7, 7};
  for (int32_t i = 0; i < 8; ++i) p.L[i]->lTypeRte = kRte[i];
  p.L[3]->lTypeCAlt = 1;
  p.L[3]->lAltCstr1 = 3000;
  std::strcpy(p.szTo, "WP05");
  std::strcpy(p.szAppr[0], "I08R");
  N().fixes = {{"XA", 'W', 700.0, 0.0}};
  N().db.CountApprLegs = [](const char*, const char*, const char*) { return -1; };
  N().db.GetApprLegs = [](BddProcLeg*) { return 0; };
  g_lViaAsked = 0;
  N().db.CountViaLegs = [](const char* apt, const char*, const char* appr, const char* via) {
    ++g_lViaAsked;
    return std::strcmp(apt, "WP05") == 0 && std::strcmp(appr, "I08R") == 0 && std::strcmp(via, "WP07") == 0 ? 2 : 0;
  };
  N().db.GetViaLegs = [](BddProcLeg* legs) {
    legs[0] = Leg("IF", "WP07");
    legs[1] = Leg("TF", "XA");
    return 0;
  };
  SMcdu& m0 = *planner::BoundMcdu(0);
  SMcdu& m1 = *planner::BoundMcdu(1);
  m0.lCurFpln = m1.lCurFpln = 0;
  m0.lFirstLine = 3;  // WP03
  m1.lFirstLine = 2;  // WP02, which the approach reload removes
  GoAroundFpln();
  EXPECT_EQ(Idents(p),
            (std::vector<std::string>{"WP00", "WP01", "WP03", "WP04", "WP05", "WP06", "WP07", "XA", "WP05"}));
  EXPECT_EQ(p.L[4]->lType, pt::kWaypoint);
  EXPECT_EQ(p.L[8]->lType, pt::kDest);
  EXPECT_EQ(p.L[7]->lTypeRte, 5);
  EXPECT_EQ(p.L[2]->lTypeCAlt, 0);
  EXPECT_STREQ(p.szVia[0], "WP07");
  EXPECT_EQ(p.lViaSel[0], 1);
  EXPECT_EQ(g_lViaAsked, 1);
  EXPECT_EQ(m0.lFirstLine, 2);  // WP03 again
  EXPECT_EQ(m1.lFirstLine, 0);  // its element went: the plan from its top
  EXPECT_EQ(Texts(0), std::vector<std::string>{"CSTR DEL UP TO WP05"});
}

TEST_F(Services320Test, StarJoinsTheWaypointAheadOnTheTemporaryPlan) {
  N().fixes = {{"XA", 'W', 640.0, 5.0}, {"WP01", 'W', 610.0, 0.0}, {"XB", 'W', 650.0, 5.0}};
  const BddProcLeg star[] = {Leg("IF", "XA"), Leg("TF", "WP01"), Leg("TF", "XB")};
  // the waypoint ahead followed by a discontinuity, the STAR inserted right after it
  BuildPlan(prim(), {2, 2, pt::kDisco, pt::kDest});
  CreateTmpyFpln();
  FPLN& t = rec().TmpyFPLN;
  ASSERT_EQ(planner::InsStarLegs(&t, 3, 3, star), 0);
  EXPECT_EQ(Idents(t), (std::vector<std::string>{"WP00", "WP01", "XB", "WP03"}));
  EXPECT_EQ(t.L[2]->lTypeRte, 4);
  // on the primary plan, or with no discontinuity after the waypoint ahead, no join
  BuildPlan(prim(), {2, 2, pt::kDisco, pt::kDest});
  ASSERT_EQ(planner::InsStarLegs(&prim(), 3, 3, star), 0);
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "WP01", "----", "XA", "WP01", "XB", "WP03"}));

  // a STAR transition through the waypoint ahead: the plan goes on from it
  N().fixes.push_back({"XT", 'W', 600.0, 9.0});
  const BddProcLeg trans[] = {Leg("IF", "XT"), Leg("TF", "WP01"), Leg("TF", "XA")};
  BuildPlan(prim(), {2, 2, pt::kDisco, 2, 2, pt::kDest});
  std::strcpy(prim().L[3]->szIdent, "XA");
  std::strcpy(prim().L[4]->szIdent, "XB");
  prim().L[3]->lTypeRte = prim().L[4]->lTypeRte = 4;
  CreateTmpyFpln();
  EXPECT_EQ(planner::InsStarTransLegs(&t, 3, trans), 2);
  EXPECT_EQ(Idents(t), (std::vector<std::string>{"WP00", "WP01", "XA", "XB", "WP05"}));
  EXPECT_EQ(t.L[2]->lTypeRte, 3);
}

TEST_F(Services320Test, ManualPointOfAnFmLegIsFollowedByADiscontinuity) {
  N().fixes = {{"WP01", 'W', 610.0, 0.0}};
  BuildPlan(prim(), {pt::kOrigin, 2});
  FPLN& p = prim();
  const BddProcLeg fm = Leg("FM", "WP01", 90.0);
  int32_t i = 2;
  ASSERT_EQ(planner::BuildProcLegs(&fm, &p.lNbL, p.L, &i, 0, 1, 0, 0), planner::kProcLegBuilt);
  EXPECT_EQ(Idents(p), (std::vector<std::string>{"WP00", "WP01", "MANUAL", "----"}));
  const EleFpln& m = *p.L[2];
  // 350 NM due east of WP01 (minutes of arc on COMPUTE's sphere)
  EXPECT_NEAR(compute::Distance({610.0, 0.0}, {m.dLat, m.dLong}), 350.0, 1e-6);
  EXPECT_GT(m.dLong, 350.0);
  EXPECT_EQ(p.L[1]->lLegKind, pt::kLegFM);
  const EleFpln& d = *p.L[3];
  EXPECT_EQ(d.dLat, m.dLat);
  EXPECT_EQ(d.dLong, m.dLong);
  EXPECT_EQ(d.dPredAlt, m.dPredAlt);
  // CLR of that discontinuity is refused
  EXPECT_EQ(ClrFplnWpt(3), 4);
}

TEST_F(Services320Test, DirToTheFormerFromThroughSlot12) {
  BuildPlan(prim(), {2, 2, 2, pt::kDest});
  ASSERT_EQ(rec().Services.DirToWpt, &DirToWpt);
  rec().Services.DirToWpt(0);
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"T-P", "WP00", "WP01", "WP02", "WP03"}));
}

TEST_F(Services320Test, ImmediateExitRemovesTimeToExit) {
  N().s.lHoldExit = 0;
  ImmExitHold(1);
  EXPECT_EQ(N().s.lHoldExit, 1);
  EXPECT_EQ(N().removed, (std::vector<int32_t>{47, 47}));
  ImmExitHold(0);
  EXPECT_EQ(N().s.lHoldExit, 0);
  EXPECT_EQ(N().removed.size(), 2u);
}


// Sequencing in flight past the step climb placed after the step leg: the
// leg's step goes with STEP DELETED when the leg becomes the FROM, and the
// (S/C) element never becomes a FROM.
TEST_F(Services320Test, SequencingPassesTheStepElement) {
  FPLN& p = prim();
  BuildPlan(p, {2, 2, pt::kStepClimb, 2, 2, pt::kDest});  // WP00 (FROM) WP01 (S/C) WP03 WP04 WP05
  std::strcpy(p.L[2]->szIdent, "(S/C)");
  p.L[1]->lStepFlag = 1;
  p.L[1]->lStepAlt = 35000;
  p.lStepDefinedAlt = 35000;
  p.lStepClbPending = 1;
  for (int32_t i = 0; i < 6; ++i) {
    p.L[i]->lLegKind = pt::kLegCA;  // altitude-terminated: sequenced at the TO's altitude
    p.L[i]->dPredAlt = 20000.0;
  }
  N().s.lPhase = 5;
  N().m.dAltitude = 25000.0;
  SeqActiveFpln();
  EXPECT_EQ(Idents(p), (std::vector<std::string>{"WP01", "(S/C)", "WP03", "WP04", "WP05"}));
  EXPECT_EQ(p.L[0]->lStepFlag, 0);
  EXPECT_EQ(p.lStepClbPending, 0);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
  SeqActiveFpln();
  EXPECT_EQ(Idents(p), (std::vector<std::string>{"WP03", "WP04", "WP05"}));
  EXPECT_STREQ(rec().Fields.Pages.LastWpt.szIdent, "WP03");
  EXPECT_EQ(p.L[0]->dPredAlt, 25000.0);
  EXPECT_EQ(Count(MCDU_MSG_STEP_DELETED), 2);
}

// On the localizer the TO behind the aircraft (more than 90 degrees off its
// track) is sequenced, leg after leg, until the TO lies ahead; abeam (90
// degrees) it stays; flying away from the points behind (track 180) nothing
// goes; off the localizer (NAV) the points behind wait for their own rule.
// The legs run due north, 10 NM apart, the aircraft between WP02 and WP03.
TEST_F(Services320Test, OnTheLocalizerTheLegsBehindAreSequenced) {
  namespace tr = steerer_traits;
  const struct {
    const char* what;
    uint8_t latMode;
    double lat, lng, track;
    std::vector<std::string> idents;
  } kCases[] = {
      {"LOC track, flying north", tr::kLatLocTrack, 625.0, 0.0, 0.0, {"WP02", "WP03", "WP04"}},
      {"LOC capture, flying north", tr::kLatLocCapture, 625.0, 0.0, 0.0, {"WP02", "WP03", "WP04"}},
      {"LOC track, WP01 abeam", tr::kLatLocTrack, 610.0, 2.0, 0.0, {"WP00", "WP01", "WP02", "WP03", "WP04"}},
      {"LOC track, flying south", tr::kLatLocTrack, 625.0, 0.0, 180.0, {"WP00", "WP01", "WP02", "WP03", "WP04"}},
      {"past the destination", tr::kLatLocTrack, 650.0, 0.0, 0.0, {"WP03", "WP04"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    BuildPlan(prim(), {2, 2, 2, 2, pt::kDest});
    N().s.lPhase = PHASE_APPROACH;
    N().s.cLatMode = c.latMode;
    N().s.lLatManaged = 2;
    N().m.dLatitude = c.lat;
    N().m.dLongitude = c.lng;
    N().m.dTrack = c.track;
    SeqActiveFpln();
    EXPECT_EQ(Idents(prim()), c.idents);
  }
}

TEST_F(Services320Test, SeqFromWptFillsNoAtmosphereValues) {
  BuildPlan(prim(), {2, 2, 2, pt::kDest});
  rec().Fields.Pages.LastWpt.lSat = 99;
  N().m.dAltitude = 31000.0;
  rec().Services.SeqFromWpt();
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP01", "WP02", "WP03"}));
  EXPECT_STREQ(rec().Fields.Pages.LastWpt.szIdent, "WP01");
  EXPECT_EQ(rec().Fields.Pages.LastWpt.lAlt, 31000);
  EXPECT_EQ(rec().Fields.Pages.LastWpt.lSat, 99);
}

TEST_F(Services320Test, ClrInNavCountsOnlyHeadingAndTrackAsNotNav) {
  const struct {
    int32_t lLatMode, lIndex, lResult;
    const char* szFrom;
  } cases[] = {{9, 1, 17, "WP00"}, {10, 1, 17, "WP00"}, {8, 1, 9, "WP00"}, {7, 1, 9, "WP00"},
               {9, 0, 17, "IN-BND"}, {9, 0, 17, "OUT-BND"}};
  for (const auto& k : cases) {
    BuildPlan(prim(), {2, 2, 2, pt::kDest});
    std::strcpy(prim().L[0]->szIdent, k.szFrom);
    N().s.lPhase = 5;
    N().s.lLatManaged = 2;
    N().s.cLatMode = static_cast<decltype(N().s.cLatMode)>(k.lLatMode);
    EXPECT_EQ(ClrFplnWpt(k.lIndex), k.lResult) << k.lLatMode << " " << k.lIndex << " " << k.szFrom;
  }
}

TEST_F(Services320Test, ClrOfTheRightLineByPageLayout) {
  planner::Ctx().host.lFmgsLoad = 4;
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kStepClimb, pt::kPseudo, pt::kDest});
  FPLN& p = prim();
  std::strcpy(p.L[3]->szIdent, "(LIM)");
  p.lClbSpdLimOn = 1;
  // the step element is no pseudo waypoint; "(LIM)" goes with the climb speed limit
  EXPECT_EQ(ClrFplnCstr(2, 1), 4);
  EXPECT_EQ(ClrFplnWpt(2), 4);
  EXPECT_EQ(ClrFplnCstr(3, 1), 9);
  EXPECT_EQ(p.lClbSpdLimOn, 0);
  for (const std::string& id : Idents(p)) EXPECT_NE(id, "(LIM)");
  EleFpln& w = *p.L[1];
  // F-PLN A: the speed and altitude constraints only
  w.lTypeCAlt = 3;
  w.lAltCstr1 = 5000;
  w.dTimeCstr = 600.0;
  EXPECT_EQ(ClrFplnCstr(1, 1), 9);
  EXPECT_EQ(w.lTypeCAlt, 0);
  EXPECT_EQ(w.lAltCstr1, 0);
  EXPECT_EQ(w.dTimeCstr, 600.0);
  EXPECT_EQ(ClrFplnCstr(1, 1), 4);  // nothing left that the A320 clears
  // F-PLN B: the leg wind entered at the point or at the origin
  w.lLegWindEntered = 1;
  EXPECT_EQ(ClrFplnCstr(1, 0), 9);
  EXPECT_EQ(w.lLegWindEntered, 0);
  EXPECT_EQ(ClrFplnCstr(1, 0), 4);
  p.L[0]->lLegWindEntered = 1;
  EXPECT_EQ(ClrFplnCstr(0, 0), 9);
  EXPECT_EQ(p.L[0]->lLegWindEntered, 0);
  // the origin without a take-off time: 25 while an RTA time is set
  p.dTakeOffTime = -1.0;
  p.dRtaTime = 700.0;
  EXPECT_EQ(ClrFplnCstr(0, 1), 25);
  p.dRtaTime = -1.0;
  EXPECT_EQ(ClrFplnCstr(0, 1), 4);
  p.dTakeOffTime = 650.0;
  EXPECT_EQ(ClrFplnCstr(0, 1), 9);
  EXPECT_EQ(p.dTakeOffTime, -1.0);
}

TEST_F(Services320Test, OffsetOfZeroIsClearedOnlyByAnEntry) {
  BuildPlan(prim(), {2, 2, 2, pt::kDest});
  N().s.dDistToGo = 30.0;
  double v = 0.0;
  EXPECT_EQ(OnLatRevOffset(FIELD_OP_CHECK, &v), FIELD_NOT_ALLOWED);
  EXPECT_EQ(OnLatRevOffset(FIELD_OP_CLEAR, &v), FIELD_NOT_ALLOWED);  // no offset shown
  v = 20.0;
  ASSERT_EQ(OnLatRevOffset(FIELD_OP_ENTER, &v), FIELD_REDRAW);
  EXPECT_EQ(rec().TmpyFPLN.lOffsetActive, 1);
  EXPECT_EQ(rec().TmpyFPLN.dOffsetNm, 20.0);
  v = 0.0;
  EXPECT_EQ(OnLatRevOffset(FIELD_OP_COMMIT, &v), FIELD_NOT_ALLOWED);
  EXPECT_EQ(rec().TmpyFPLN.lOffsetActive, 1);
  EXPECT_EQ(OnLatRevOffset(FIELD_OP_ENTER, &v), FIELD_REDRAW);
  EXPECT_EQ(rec().TmpyFPLN.lOffsetActive, 0);
  EXPECT_EQ(rec().TmpyFPLN.dOffsetNm, 0.0);
  v = 31.0;  // more than tan 45 x 30 NM to go
  EXPECT_EQ(OnLatRevOffset(FIELD_OP_ENTER, &v), FIELD_OUT_OF_RANGE);
}


// The A320 offset fields show PLANNER's value cells: the offset entered is
// written there. SEC LAT REV's offset goes to the secondary plan itself, the
// primary and temporary plans untouched.
TEST_F(Services320Test, OffsetsReachTheFieldValueCellsAndSecLatRevOffsetsTheSecondaryPlan) {
  auto cell = [](const DoubleCell12& c) {
    double d = 0.0;
    std::memcpy(&d, c.cBytes, sizeof d);
    return d;
  };
  PlannerFieldValues& val = rec().Fields.Values;
  DataField* df = rec().Fields.df;
  BuildPlan(prim(), {pt::kOrigin, 2, 2, pt::kDest});
  FPLN& sec = rec().SecondaryFPLN;
  BuildPlan(sec, {2, 2, 2, pt::kDest, 2});
  for (int32_t i = 0; i < sec.lNbL; ++i) sec.L[i]->lRefFlag = 1;
  N().s.dDistToGo = 30.0;

  double v = -12.5;
  ASSERT_EQ(OnLatRevOffset(FIELD_OP_ENTER, &v), FIELD_REDRAW);
  EXPECT_EQ(cell(val.LatRevOffset), -12.5);
  EXPECT_EQ(rec().Fields.Pages.dLatRevOffset, -12.5);
  EXPECT_EQ(rec().TmpyFPLN.dOffsetNm, -12.5);
  EXPECT_EQ(cell(val.SecLatRevOffset), 0.0);

  // SEC: nothing shown yet, so CLR is refused; the limits are 50 NM and
  // tan 45 x the distance to go (30 NM here), both inclusive.
  df[PF_SecLatRevOffset].lState = FIELD_BRACKETS;
  v = 0.0;
  EXPECT_EQ(OnSecLatRevOffset(FIELD_OP_CLEAR, &v), FIELD_NOT_ALLOWED);
  struct Case {
    double dToGo, dValue;
    int32_t lResult;
  };
  const Case cases[] = {{30.0, 30.5, FIELD_OUT_OF_RANGE}, {60.0, -50.5, FIELD_OUT_OF_RANGE},
                        {60.0, 50.0, FIELD_REDRAW},       {30.0, -30.0, FIELD_REDRAW}};
  for (const Case& c : cases) {
    N().s.dDistToGo = c.dToGo;
    v = c.dValue;
    EXPECT_EQ(OnSecLatRevOffset(FIELD_OP_ENTER, &v), c.lResult) << c.dValue;
  }
  EXPECT_EQ(cell(val.SecLatRevOffset), -30.0);
  EXPECT_EQ(df[PF_SecLatRevOffset].lState, FIELD_VALUE);
  EXPECT_EQ(sec.dOffsetNm, -30.0);
  EXPECT_EQ(sec.lOffsetActive, 1);
  EXPECT_EQ(cell(val.LatRevOffset), -12.5);
  EXPECT_EQ(rec().Fields.Pages.dLatRevOffset, -12.5);
  EXPECT_EQ(rec().TmpyFPLN.dOffsetNm, -12.5);
  EXPECT_EQ(prim().lOffsetActive, 0);

  // CLR on the shown value ends the secondary offset and the elements'
  // reference flags up to the destination.
  EXPECT_EQ(OnSecLatRevOffset(FIELD_OP_CLEAR, &v), FIELD_REDRAW);
  EXPECT_EQ(sec.lOffsetActive, 0);
  EXPECT_EQ(sec.dOffsetNm, 0.0);
  EXPECT_EQ(cell(val.SecLatRevOffset), 0.0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(sec.L[i]->lRefFlag, 0) << i;
  EXPECT_EQ(sec.L[4]->lRefFlag, 1);  // past the destination
  EXPECT_EQ(rec().TmpyFPLN.lOffsetActive, 1);
}

TEST_F(Services320Test, RunwayOriginTextInWholeDegreesAndNoLegDistance) {
  FPLN& p = prim();
  BuildPlan(p, {pt::kOrigin, 2, pt::kDest});
  for (int32_t i = 0; i < 3; ++i) p.L[i]->lTypeRte = 2;
  std::strcpy(p.szFrom, "XAP");
  p.dFromMagVar = 0.7;
  BddRunway& r = p.ProcRwy[0];
  r = BddRunway{};
  std::strcpy(r.szRwy, "36");
  r.dLat = 600.0;
  r.lBearing = 359;  // magnetic: 359.7 true
  r.lThreshElev = 392;
  ASSERT_EQ(planner::InsDepRwyElt(&p, 0), 0);
  EXPECT_EQ(Idents(p), (std::vector<std::string>{"XAP36", "1890 ", "----", "WP01", "WP02"}));
  EXPECT_STREQ(p.L[0]->szAirway, "XAP359");  // the course cut to whole degrees
  EXPECT_NEAR(p.L[0]->dLegCrs, 359.7, 1e-9);
  EXPECT_EQ(p.L[0]->dLegDist, 3.0);
  EXPECT_EQ(p.L[1]->dLegDist, 0.0);
  EXPECT_EQ(p.L[1]->dPredAlt, 1892.0);
}

// The fake DATABASE's departure: one runway 09, the plan's SID (its
// transition), the runway's engine-out SID EO09.
char g_szSidTrans[6] = "RW27";
int32_t g_lEosidLegs = 1;

TEST_F(Services320Test, RunwayChoiceTakesTheEngineOutSidFirst) {
  N().fixes = {{"XS1", 'W', 610.0, 30.0}, {"XE1", 'W', 590.0, 30.0}};
  N().db.CountRwys = [](const char*, const char*) { return 1; };
  N().db.GetRwyList = [](BddRunway* r) {
    r[0] = BddRunway{};
    std::strcpy(r[0].szRwy, "09");
    r[0].dLat = 600.0;
    r[0].lBearing = 90;
    r[0].lThreshElev = 100;
    return 0;
  };
  N().db.CountRwySids = [](const char*, const char*, const char*) { return 1; };
  N().db.CountSidLegs = [](const char*, const char*, const char*, const char*) { return 1; };
  N().db.GetSidLegs = [](BddProcLeg* g) {
    g[0] = Leg("TF", "XS1");
    std::strcpy(g[0].szIdent, "SID1");
    std::strcpy(g[0].szTrans, g_szSidTrans);
    return 0;
  };
  N().db.CountEosidLegs = [](const char*, const char*, const char*) { return g_lEosidLegs; };
  N().db.GetEosidLegs = [](BddProcLeg* g) {
    g[0] = Leg("TF", "XE1");
    std::strcpy(g[0].szIdent, "EO09");
    return 0;
  };
  const struct {
    const char* szTrans;
    int32_t lEosid;
    const char* szSid;
    const char* szEosid;
    std::vector<std::string> plan;
  } cases[] = {
      // the plan's SID does not serve 09: the engine-out SID is flown as the SID
      {"RW27", 1, "EO09", "EO09", {"XAP09", "XE1", "----", "WP01", "WP02"}},
      // it serves 09: the SID stays
      {"RW09", 1, "SID1", "EO09", {"XAP09", "XS1", "----", "WP01", "WP02"}},
      // no engine-out SID: the runway alone, the SID name kept
      {"RW27", 0, "SID1", "", {"XAP09", "1600 ", "----", "WP01", "WP02"}},
  };
  for (const auto& k : cases) {
    std::strcpy(g_szSidTrans, k.szTrans);
    g_lEosidLegs = k.lEosid;
    FPLN& p = prim();
    BuildPlan(p, {pt::kOrigin, 2, pt::kDest});
    for (int32_t i = 0; i < 3; ++i) p.L[i]->lTypeRte = 2;
    std::strcpy(p.szFrom, "XAP");
    std::strcpy(p.szSid[0], "SID1");
    p.lSidSel[0] = 1;
    planner::BoundMcdu(0)->lCurFpln = planner::BoundMcdu(1)->lCurFpln = 0;
    ASSERT_EQ(SelDepRwy(pt::kProcActionList), 0);
    rec().Fields.Dep.Rwy.lChosen[0] = 0;
    ASSERT_EQ(SelDepRwy(pt::kProcActionTake), 0);
    const FPLN& t = rec().TmpyFPLN;
    EXPECT_EQ(Idents(t), k.plan) << k.szTrans << " " << k.lEosid;
    EXPECT_STREQ(t.szSid[0], k.szSid) << k.szTrans << " " << k.lEosid;
    EXPECT_STREQ(t.szEosid[0], k.szEosid) << k.szTrans << " " << k.lEosid;
    EXPECT_EQ(t.EOS[0].lNbL, k.lEosid ? 2 : 0) << k.szTrans << " " << k.lEosid;
    EXPECT_EQ(t.lSidSel[0], 1);
  }
  // the action of the other edition is unknown here
  EXPECT_EQ(SelDepRwy(10), 1006);
}


const char* g_szStarEnd = "WP02";

TEST_F(Services320Test, StarWithoutViaJoinsTheNextElementOfItsLastIdent) {
  N().fixes = {{"XA", 'W', 640.0, 5.0}, {"WP02", 'W', 620.0, 0.0}, {"XZ", 'W', 630.0, 5.0}};
  N().db.CountRwyStars = [](const char*, const char*, const char*) { return 1; };
  N().db.GetRwyStarList = [](char* slots) {
    std::snprintf(slots, pt::kStarSlot, "STAR1");
    return 0;
  };
  N().db.CountStarLegs = [](const char*, const char*, const char*) { return 2; };
  N().db.GetStarLegs = [](BddProcLeg* g) {
    g[0] = Leg("IF", "XA");
    g[1] = Leg("TF", g_szStarEnd);
    return 0;
  };
  const struct {
    const char* szEnd;
    std::vector<std::string> plan;
  } cases[] = {
      // the STAR ends on the destination's ident: no discontinuity, no second WP02
      {"WP02", {"WP00", "WP01", "----", "XA", "WP02"}},
      {"XZ", {"WP00", "WP01", "----", "XA", "XZ", "----", "WP02"}},
  };
  for (const auto& k : cases) {
    g_szStarEnd = k.szEnd;
    BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
    prim().L[2]->lTypeRte = 6;
    std::strcpy(prim().szTo, "WP02");
    planner::BoundMcdu(0)->lCurFpln = planner::BoundMcdu(1)->lCurFpln = 0;
    ASSERT_EQ(SelArrStar(pt::kProcActionList), 0);
    rec().Fields.Arr.Star.lChosen[0] = 0;
    ASSERT_EQ(SelArrStar(pt::kProcActionTake), 0);
    const FPLN& t = rec().TmpyFPLN;
    EXPECT_EQ(Idents(t), k.plan) << k.szEnd;
    EXPECT_STREQ(t.szStar[0], "STAR1");
    EXPECT_EQ(t.L[t.lNbL - 2]->lType, pt::kDest) << k.szEnd;  // before END OF F-PLN
  }
}


TEST_F(Services320Test, SequencingMessagesByTheirA320Numbers) {
  // DISCONTINUITY AHEAD: the element after the TO is a discontinuity, 20 s to go
  BuildPlan(prim(), {2, 2, pt::kDisco, 2, pt::kDest});
  N().s.lPhase = 5;
  N().s.dDistToGo = 2.0;
  N().m.dGroundSpeed = 360.0;
  prim().dDistDest = 100.0;
  SeqActiveFpln();
  EXPECT_EQ(Count(15), 2);
  // ENTER DEST DATA within 180 NM of the destination in cruise
  EXPECT_EQ(Count(16), 2);
  for (const Posted& m : N().posted) EXPECT_EQ(m.lColour, 8) << m.lNumber;
}

TEST_F(Services320Test, InsertWithTheIlsOfAnotherRunway) {
  SRadioNav& rn = N().rn;
  rn.lIlsTuned = 2;
  std::strcpy(rn.szIlsIdent, "IXB");
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  CreateTmpyFpln();
  std::strcpy(rec().TmpyFPLN.szInsText, "IXA");
  InsTmpyFpln(1);
  EXPECT_EQ(Count(MCDU_MSG_RWY_LS_MISMATCH), 2);
  EXPECT_EQ(MCDU_MSG_RWY_LS_MISMATCH, 35);
}

TEST_F(Services320Test, InUseTestsLookAtThePlansOnly) {
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  std::strcpy(rec().Fields.Pages.FixInfo[0].szFix, "XFIX");
  EXPECT_EQ(IsWptInFpln("XFIX", ""), 0);
  EXPECT_EQ(IsWptInFpln("WP01", ""), 1);
}

TEST_F(Services320Test, NoTimeMarkerOnAnF_PlnLine) {
  BuildPlan(prim(), {pt::kOrigin, 2, 2, pt::kDest});
  BddWptEntry& w = N().db.WptEntry[0];
  w = BddWptEntry{};
  std::strcpy(w.szIdent, "XM");
  w.lClass = 108;
  w.dLat = 615.0;
  InsDbWptFpln(2, 0);
  // an item like any other: a waypoint at the line, a discontinuity after it
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "WP01", "XM", "----", "WP02", "WP03"}));
  EXPECT_EQ(prim().lTimeMarkerCount, 0);
}


TEST_F(Services320Test, LegInTheActivePlanPastAStepElement) {
  BuildPlan(prim(), {2, 2, pt::kStepClimb, 2, pt::kDest});  // WP00 WP01 (S/C) WP03 WP04
  BuildPlan(sec(), {2, 2, 2, pt::kDest});
  std::strcpy(sec().L[2]->szIdent, "WP03");
  EXPECT_EQ(IsLegInActive(&sec(), 1), 1);  // WP01 to WP03 in both
  EXPECT_EQ(IsLegInActive(&sec(), 0), 1);
  std::strcpy(sec().L[2]->szIdent, "XX");
  EXPECT_EQ(IsLegInActive(&sec(), 1), 0);
}

}  // namespace
}  // namespace a320test
