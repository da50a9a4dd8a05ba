// The A320 airway entry: the fixes between the revised element and the exit
// (either way along the airway), each resolved in DATABASE by its kind
// letter, a discontinuity where the airway is interrupted, fixes DATABASE
// cannot place left out with their news lines; VIA and GO TO of LAT REV and
// SEC LAT REV.
#include "a320_fixture.h"

namespace a320test {
namespace {

class AirwaysTest : public A320Test {
 protected:
  void SetUp() override {
    A320Test::SetUp();
    prim().lCrzFl = 310;
    BuildPlan(prim(), {pt::kOrigin, 2, 2, pt::kDest});  // WP00 WP01 WP02 WP03
    N().fixes = {{"WP01", 'W', 610.0, 0.0}, {"XA", 'W', 600.0, 5.0}, {"XB", 'V', 620.0, 5.0},
                 {"XC", 'N', 630.0, 5.0},   {"XD", 'W', 640.0, 5.0}, {"XE", 'A', 650.0, 5.0},
                 {"XF", 'X', 660.0, 5.0},   {"WP02", 'W', 620.0, 0.0}};
    N().airwayName = "UA1";
    N().airway = {Leg("XA", 'W'), Leg("WP01", 'W'), Leg("XB", 'V'), Leg("XC", 'N', true), Leg("XD", 'W'),
                  Leg("XE", 'A')};
  }
  // idents of the plan from element `from`, up to the end mark
  static std::vector<std::string> Idents(const FPLN& p, int32_t from = 0) {
    std::vector<std::string> v;
    for (int32_t i = from; i < p.lNbL && p.L[i]->lType != pt::kEndFpln; ++i)
      v.push_back(p.L[i]->lType == pt::kDisco ? "----" : p.L[i]->szIdent);
    return v;
  }
  int32_t Insert(const char* exit, int32_t at = 1) {
    return InsAirwayLegs320("UA1", exit, &prim(), at, N().airway.data(), static_cast<int32_t>(N().airway.size()));
  }
};

TEST_F(AirwaysTest, FixesToTheExitWithTheirKinds) {
  EXPECT_EQ(Insert("XE"), 6);
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "WP01", "XB", "XC", "----", "XD", "XE", "WP02", "WP03"}));
  const int32_t types[] = {pt::kOrigin, 2, pt::kVor, pt::kNdb, pt::kDisco, 2, 2};
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(prim().L[i]->lType, types[i]) << i;
  EXPECT_EQ(prim().L[2]->dLat, 620.0);
  EXPECT_EQ(prim().L[6]->dLat, 650.0);  // the airport, placed
  // the legs into the fixes carry the airway's name
  EXPECT_STREQ(prim().L[1]->szAirway, "UA1");
  EXPECT_STREQ(prim().L[2]->szAirway, "UA1");
  EXPECT_EQ(prim().L[1]->lLegKind, 6);
  // the discontinuity takes the interrupted fix's position
  EXPECT_EQ(prim().L[4]->dLat, 630.0);
  EXPECT_EQ(prim().L[2]->lTypeRte, 2);
  EXPECT_TRUE(N().news.empty());
}

TEST_F(AirwaysTest, ExitBeforeTheEntryIsWalkedBackwards) {
  N().airway = {Leg("XA", 'W'), Leg("XB", 'V'), Leg("WP01", 'W'), Leg("XC", 'N')};
  EXPECT_EQ(Insert("XA"), 3);
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "WP01", "XB", "XA", "WP02", "WP03"}));
  // the same fix as entry and exit: nothing
  EXPECT_EQ(Insert("WP01"), 1);
  EXPECT_EQ(prim().lNbL, 7);
}

TEST_F(AirwaysTest, AbsentExitStopsAtTheLastFix) {
  N().airway = {Leg("WP01", 'W'), Leg("XB", 'V'), Leg("XD", 'W', true)};
  EXPECT_EQ(Insert("ZZZ"), 3);
  // no discontinuity after the last fix: it is the end of the walk
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "WP01", "XB", "XD", "WP02", "WP03"}));
  // an entry not on the airway walks from the airway's first fix
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  std::strcpy(prim().L[1]->szIdent, "QQQ");
  EXPECT_EQ(Insert("XD"), 3);
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "QQQ", "XB", "XD", "WP02"}));
}

TEST_F(AirwaysTest, FixesDatabaseCannotPlaceAreLeftOut) {
  N().airway = {Leg("WP01", 'W'), Leg("XF", 'W'), Leg("NOWPT", 'W'), Leg("RW27", 'G'), Leg("NOAPT", 'A'),
                Leg("NONDB", 'N'), Leg("NOVOR", 'V'), Leg("XD", 'W')};
  EXPECT_EQ(Insert("XD"), 3);
  // XF is no waypoint but a navaid: found the second way
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "WP01", "XF", "XD", "WP02", "WP03"}));
  EXPECT_EQ(prim().L[2]->lType, 7);  // class 9
  for (int32_t i = 0; i < prim().lNbL; ++i) {
    EXPECT_FALSE(prim().L[i]->dLat == 0.0 && prim().L[i]->dLong == 0.0 && prim().L[i]->lType < pt::kDisco) << i;
  }
  const std::vector<std::string> news{
      "3001 (uGestPln#1) Fix <XF> not found. Searching it as NavAid...\n",
      "3001 (uGestPln#1) Fix <NOWPT> not found. Searching it as NavAid...\n",
      "3005 (uGestPln#2) Navaid <NOWPT> not found.\n",
      "3003 (uGestPln#1) Runway 'RW27' used in Airway!.\n",
      "3004 (uGestPln#1) Airport <NOAPT> not found.\n",
      "3005 (uGestPln#1) Navaid <NONDB> not found.\n",
      "3005 (uGestPln#1) Navaid <NOVOR> not found.\n"};
  EXPECT_EQ(N().news, news);
}

TEST_F(AirwaysTest, ViaTakesFiveCharacters) {
  char v[25] = "UA1";
  EXPECT_EQ(OnLatRevVia(FIELD_OP_CHECK, v), FIELD_CHECK_PASSED);
  EXPECT_STREQ(&Value<char>(PF_LatRevVia), "UA1");
  EXPECT_EQ(OnLatRevVia(FIELD_OP_COMMIT, v), FIELD_REDRAW);
  EXPECT_EQ(OnLatRevVia(FIELD_OP_ENTER, v), FIELD_NOT_ALLOWED);
  std::strcpy(v, "UA123X");
  EXPECT_EQ(OnLatRevVia(FIELD_OP_CHECK, v), FIELD_OUT_OF_RANGE);
  EXPECT_STREQ(&Value<char>(PF_LatRevVia), "UA1");
  std::strcpy(v, "UB234");
  EXPECT_EQ(OnSecLatRevVia(FIELD_OP_CHECK, v), FIELD_CHECK_PASSED);
  EXPECT_STREQ(&Value<char>(PF_SecLatRevVia), "UB234");
}

TEST_F(AirwaysTest, GoToRefusals) {
  rec().lRevWpt = 1;
  char v[25] = "UA1";
  ASSERT_EQ(OnLatRevVia(FIELD_OP_CHECK, v), FIELD_CHECK_PASSED);
  const struct {
    const char* via;
    const char* go;
    int32_t result;
  } cases[] = {
      {"UA1", "XB1234", FIELD_OUT_OF_RANGE},     // six characters
      {"UA1", "WP02", FIELD_AWY_WPT_MISMATCH},   // a waypoint, not on the airway
      {"UA1", "XF", FIELD_AWY_WPT_MISMATCH},     // a navaid, not on the airway ... (XF is not a leg)
      {"UA1", "QQQ", FIELD_NOT_IN_DATABASE},     // nothing of that name
      {"UA9", "XB", FIELD_NOT_IN_DATABASE},      // an unknown airway
  };
  for (const auto& c : cases) {
    std::strcpy(&Value<char>(PF_LatRevVia), c.via);
    std::snprintf(v, sizeof v, "%s", c.go);
    EXPECT_EQ(OnLatRevGoTo(FIELD_OP_CHECK, v), c.result) << c.go;
  }
  EXPECT_EQ(OnLatRevGoTo(FIELD_OP_COMMIT, v), FIELD_REDRAW);
  EXPECT_EQ(OnLatRevGoTo(FIELD_OP_ENTER, v), FIELD_NOT_ALLOWED);
  // the revised element off the airway
  std::strcpy(&Value<char>(PF_LatRevVia), "UA1");
  rec().lRevWpt = 2;
  std::strcpy(v, "XB");
  EXPECT_EQ(OnLatRevGoTo(FIELD_OP_CHECK, v), FIELD_AWY_WPT_MISMATCH);
  // a revised element outside the plan
  rec().lRevWpt = 40;
  EXPECT_EQ(OnLatRevGoTo(FIELD_OP_CHECK, v), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "WP01", "WP02", "WP03"}));
}

TEST_F(AirwaysTest, GoToBuildsTheTemporaryPlan) {
  rec().lRevWpt = 1;
  std::strcpy(&Value<char>(PF_LatRevVia), "UA1");
  char v[25] = "XD";
  EXPECT_EQ(OnLatRevGoTo(FIELD_OP_CHECK, v), FIELD_CHECK_PASSED);
  EXPECT_STREQ(&Value<char>(PF_LatRevGoTo), "XD");
  // XD was not in the plan: a discontinuity after it
  EXPECT_EQ(Idents(rec().TmpyFPLN),
            (std::vector<std::string>{"WP00", "WP01", "XB", "XC", "----", "XD", "----", "WP02", "WP03"}));
  EXPECT_EQ(Idents(prim()), (std::vector<std::string>{"WP00", "WP01", "WP02", "WP03"}));
  EXPECT_STREQ(rec().TmpyFPLN.szCoRte, "");
}

TEST_F(AirwaysTest, GoToJoinsAFixAlreadyInThePlan) {
  N().airway = {Leg("WP01", 'W'), Leg("XB", 'V'), Leg("XD", 'W')};
  BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, pt::kDest});  // WP00 .. WP04
  std::strcpy(prim().L[3]->szIdent, "XD");
  prim().L[3]->lAltCstr1 = 12000;
  BuildPlan(sec(), {pt::kOrigin, 2, 2, 2, pt::kDest});
  std::strcpy(sec().L[3]->szIdent, "XD");
  rec().lRevWpt = 1;
  std::strcpy(&Value<char>(PF_LatRevVia), "UA1");
  char v[25] = "XD";
  EXPECT_EQ(OnLatRevGoTo(FIELD_OP_CHECK, v), FIELD_CHECK_PASSED);
  EXPECT_EQ(Idents(rec().TmpyFPLN), (std::vector<std::string>{"WP00", "WP01", "XB", "XD", "WP04"}));
  EXPECT_EQ(rec().TmpyFPLN.L[3]->lAltCstr1, 12000);  // the plan's own XD stays
  EXPECT_STREQ(rec().TmpyFPLN.L[2]->szAirway, "UA1");
  // the secondary directly
  std::strcpy(&Value<char>(PF_SecLatRevVia), "UA1");
  EXPECT_EQ(OnSecLatRevGoTo(FIELD_OP_CHECK, v), FIELD_CHECK_PASSED);
  EXPECT_EQ(Idents(sec()), (std::vector<std::string>{"WP00", "WP01", "XB", "XD", "WP04"}));
}

using ProceduresTest = A320Test;

TEST_F(ProceduresTest, ApproachTypeFromTheNamesFirstLetter) {
  const struct {
    const char* name;
    int32_t type;
  } cases[] = {{"I08R", 2}, {"L08R", 1}, {"V08R", 3}, {"R08R", 4}, {"N08R", 5},
               {"P08R", 6}, {"B08R", 0}, {"D08R", 0}, {"", 0}};
  for (const auto& c : cases) {
    BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
    std::snprintf(prim().szAppr[0], sizeof prim().szAppr[0], "%s", c.name);
    planner::InsApprFpln(&prim(), -1, nullptr, 0);
    EXPECT_EQ(prim().lTypeAppr[0], c.type) << c.name;
  }
}

TEST_F(ProceduresTest, ApproachMinimaResetOnlyByANewApproach) {
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  std::strcpy(prim().szAppr[0], "V08R");
  prim().lMda = 800;
  planner::InsApprFpln(&prim(), -1, nullptr, 0);
  std::strcpy(prim().szAppr[0], "I08R");  // a change to an ILS keeps the MDA
  planner::InsApprFpln(&prim(), -1, nullptr, 0);
  EXPECT_EQ(prim().lTypeAppr[0], 2);
  EXPECT_EQ(prim().lMda, 800);
  planner::InsApprFpln(&prim(), -1, nullptr, 1);  // a new approach resets it
  EXPECT_EQ(prim().lMda, -1);
}

TEST_F(ProceduresTest, HoldCourseInWholeMagneticDegrees) {
  const struct {
    double deg;
    const char* text;
  } cases[] = {{360.0, "C000"}, {0.0, "C000"}, {5.0, "C005"}, {359.4, "C359"}, {359.6, "C000"},
               {-1.0, "C359"}, {725.0, "C005"}, {std::nan(""), "C000"}};
  for (const auto& c : cases) {
    char sz[8];
    planner::HoldCourseText(sz, sizeof sz, c.deg, false, '\xb0');
    EXPECT_STREQ(sz, c.text) << c.deg;
  }
  // the HOLD page's entry is a whole number of degrees, always magnetic
  const int32_t v = 360;
  const BddBearing b = planner::HoldCourseAt(&v);
  EXPECT_EQ(b.dDeg, 360.0);
  EXPECT_EQ(b.lMagnetic, 1);
}

// The HOLD page turns time into distance at the hold speed, at most the
// held fix's speed constraint: 230 kt capped at 210, a computed hold of
// 1.0 min is 3.5 NM; 1.5 min 5.25 NM; 7 NM 2.0 min.
TEST_F(ProceduresTest, HoldSpeedAtMostTheFixsSpeedConstraint) {
  N().m.GetHoldSpd = [](double) { return 230.0; };
  planner::Ctx().pMcdu[0]->lCurFpln = 2;  // the side shows the temporary plan once it exists
  const struct {
    double cstr, speed;
  } cases[] = {{210.0, 210.0}, {0.0, 230.0}, {250.0, 230.0}, {230.0, 230.0}};
  for (const auto& c : cases) {
    prim().lCrzFl = 310;
    BuildPlan(prim(), {pt::kOrigin, 2, 2, 2, pt::kDest}, 1);
    prim().L[2]->dPredAlt = 10000.0;
    prim().L[2]->dSpdCstr = c.cstr;
    planner::Ctx().pMcdu[0]->lCurFpln = 0;
    rec().lRevWpt = 2;
    ASSERT_EQ(InitHold(), 3) << c.cstr;
    planner::Ctx().pMcdu[0]->lCurFpln = 2;
    const FPLN& t = rec().TmpyFPLN;
    ASSERT_EQ(t.L[3]->lType, pt::kHold);
    EXPECT_NEAR(t.L[3]->dLegDist, c.speed / 60.0, 1e-9) << c.cstr;  // 1.0 min
    FieldHandler time = Df(PF_HoldTime).pHandler, dist = Df(PF_HoldDist).pHandler;
    double v = 1.5;
    EXPECT_EQ(time(FIELD_OP_ENTER, &v), FIELD_REDRAW);
    EXPECT_NEAR(t.L[3]->dLegDist, 1.5 / 60.0 * c.speed, 1e-9) << c.cstr;
    v = 7.0;
    EXPECT_EQ(dist(FIELD_OP_ENTER, &v), FIELD_REDRAW);
    EXPECT_NEAR(rec().Fields.Pages.Plan[0].dHoldTime, 7.0 / c.speed * 60.0, 1e-9) << c.cstr;
  }
}

// SEC HOLD on the A320 layouts: a computed hold (no database pattern) at a
// fix predicted at 14000 ft has a 1.0 min leg, at 14100 ft 1.5 min; right
// turns; the hold element is the A320's type 12.
TEST_F(ProceduresTest, SecHoldComputedAtTheA320HoldElement) {
  N().m.GetHoldSpd = [](double) { return 240.0; };
  const struct {
    double alt, time;
  } cases[] = {{14000.0, 1.0}, {14100.0, 1.5}};
  for (const auto& c : cases) {
    sec().lCrzFl = 310;
    BuildPlan(sec(), {pt::kOrigin, 2, 2, 2, pt::kDest}, 1);
    const int32_t n = sec().lNbL;
    sec().L[2]->dPredAlt = c.alt;
    rec().lRevWpt = 2;
    InitSecHold();
    ASSERT_EQ(sec().lNbL, n + 2);
    EXPECT_EQ(rec().lRevWpt, 3);
    const EleFpln& h = *sec().L[3];
    EXPECT_EQ(h.lType, 12);
    EXPECT_STREQ(h.szIdent, "HOLD R");
    EXPECT_NEAR(h.dLegDist, c.time / 60.0 * 240.0, 1e-9) << c.alt;
    EXPECT_STREQ(sec().L[4]->szIdent, "WP02");  // the fix again after the hold
    EXPECT_NEAR(rec().Fields.Pages.Plan[1].dHoldTime, c.time, 1e-9) << c.alt;
  }
}

TEST_F(ProceduresTest, NewDestKeepsTheAlternateAndTakesTheElevation) {
  N().db.SelAirport = [](const char*, const char*, BddAirport* a) {
    *a = BddAirport{};
    std::strcpy(a->szName, "LFPG");
    a->dLat = 700.0;
    a->lElev = 386;  // ft: 390 in the plan, 440 on the element
    a->lTransAlt = 5000;
    a->lSpdLimit = -1;
    return 0;
  };
  BuildPlan(prim(), {pt::kOrigin, 2, 2, pt::kDest});
  std::strcpy(prim().szTo, "WP03");
  std::strcpy(prim().szAltn, "EGLL");
  std::strcpy(prim().szAltnCoRte, "RTE1");
  rec().lRevWpt = 1;
  char sz[25] = "LFPG";
  ASSERT_EQ(OnLatRevNewDest(FIELD_OP_ENTER, sz), FIELD_REDRAW);
  const FPLN& t = rec().TmpyFPLN;
  EXPECT_STREQ(t.szTo, "LFPG");
  EXPECT_STREQ(t.szAltn, "EGLL");  // no default alternate loaded
  EXPECT_EQ(t.lDestElev, 390);
  int32_t d = -1;
  for (int32_t i = 0; i < t.lNbL && d < 0; ++i)
    if (t.L[i]->lType == pt::kDest) d = i;
  ASSERT_GE(d, 0);
  EXPECT_EQ(t.L[d]->dPredAlt, 440.0);
}

}  // namespace
}  // namespace a320test
