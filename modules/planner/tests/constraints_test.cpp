// The constraint fields of F-PLN and VERT REV, the VERT REV speed limit,
// time constraint, QNH and constant Mach, and InsCrtFPLN as the F-PLN and
// VERT REV pages call it, through the scenario rig.
#include <algorithm>
#include <cstring>
#include <functional>

#include "planner/constraints.h"
#include "revision_fixture.h"

namespace {

using mcdudrv::Value;
using pxtest::ScenarioRig;

// Each test starts from the same primary plan: waypoints at indexes 1 to 3, all en route and
// joined by TF legs, a cruise level of FL350 and valid predictions. A test then overwrites
// lLegWord, lTypeRte or lPredValid to choose the branch it needs. The handlers clear lPredValid
// when they change the primary plan, so a test sets it back to 1 before a step that depends on the
// predicted profile.
class CstrTest : public RevisionTest {
 protected:
  void SetUp() override {
    RevisionTest::SetUp();
    // ORIGIN XAOR, XWA01..XWA03, the destination XADS and its end marks
    Route({"XWA01", "XWA02", "XWA03"});
    FPLN& p = primary();
    // The search keeps the last element of the destination type. A route without one leaves -1,
    // which the assertion below catches, and a fatal failure in SetUp keeps the test body from
    // running.
    dest_ = -1;
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (p.L[i]->lType == pt::kDest) dest_ = i;
    // An index above 3 guarantees that 1 to 3 lie before the destination, which the tests rely on
    // when they address L[1] to L[3] directly.
    ASSERT_GT(dest_, 3) << Shape(p);
    for (int32_t i = 1; i <= 3; ++i) {
      p.L[i]->lTypeRte = 2;                        // en route
      // The kind of a leg is held by the element it starts from, so the leg that reaches waypoint
      // i is set on element i - 1.
      p.L[i - 1]->lLegKind = pt::kLegTF;
    }
    // Starting at 1 lets a later 0 prove that a handler asked for new predictions, and a remaining
    // 1 prove that a refused entry left the plan alone.
    p.lPredValid = 1;
    p.lCrzFl = 350;
    // Drops what building the route logged, so that the event and message checks see only what the
    // test itself causes.
    ScenarioRig::ClearLogs();
  }

  // The MCDU's lCurFpln of a side.
  void Shows(int32_t s, int32_t lCurFpln) { mcdu(s).lCurFpln = lCurFpln; }
  // Runs the InsCrtFPLN service as the given side. The side is set on both the rig and the driver,
  // because the service takes the waiting entry and the shown plan from the calling side. Kind 1
  // inserts speed and altitude, kind 2 the altitude alone.
  int32_t Ins(int32_t lIndex, int32_t lKind, int32_t s = 0) {
    rig_->Side(s);
    rig_->Drv().SetSide(s);
    return rig_->Drv().Service(rec().Fields.Procs.InsCrtFPLN, lIndex, lKind);
  }
  static bool Has(const std::vector<int32_t>& v, int32_t n) { return std::find(v.begin(), v.end(), n) != v.end(); }
  // The page events the MCDU of a side received.
  static const std::vector<int32_t>& Events(int32_t s) { return ScenarioRig::Mcdu(s).pages; }
  HostRecord& hr() { return rig_->Host().Record(); }

  // Index of the destination in the primary plan, valid after SetUp. The secondary copy has the
  // same shape, so it serves there too.
  int32_t dest_ = -1;
};

// ---- the altitude text ----

TEST_F(CstrTest, ParseAltCstrReadsLevelsFeetAndSigns) {
  // szLeft is the text expected in the buffer after parsing. It is null in the failing rows, where
  // neither the buffer nor the parsed fields are compared.
  struct Case {
    const char* szIn;
    int32_t lOk, lAlt, lType;
    const char* szLeft;
  } cases[] = {
      {"FL350", 1, 35000, planner::kAltAt, "350"},
      {"350", 1, 35000, planner::kAltAt, "350"},
      {"35000", 1, 35000, planner::kAltAt, "35000"},
      {"+FL250", 1, 25000, planner::kAltAtOrAbove, "250"},
      {"250+", 1, 25000, planner::kAltAtOrAbove, "250"},
      {"250-", 1, 25000, planner::kAltAtOrBelow, "250"},
      {"-250", 1, 25000, planner::kAltAtOrBelow, "250"},
      {"0400", 1, 400, planner::kAltAt, "0400"},  // four digits: feet
      {"FL3A0", 0, 0, 0, nullptr},
      {"FL", 0, 0, 0, nullptr},
      {"-", 0, 0, 0, nullptr},
      {"", 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    // The parser edits its argument in place, removing the sign and the FL prefix, so each row
    // needs a writable copy. "+FL250" becomes "250" and is read as hundreds of feet: 250 * 100 =
    // 25000. "35000" has five digits, stays as it is and is read as feet.
    char sz[25] = {};
    std::strcpy(sz, c.szIn);
    planner::ParsedAlt a;
    EXPECT_EQ(planner::ParseAltCstr(sz, a), c.lOk) << c.szIn;
    if (!c.lOk) continue;
    EXPECT_EQ(a.lAltFt, c.lAlt) << c.szIn;
    EXPECT_EQ(a.lType, c.lType) << c.szIn;
    EXPECT_STREQ(sz, c.szLeft) << c.szIn;
  }
}

// ---- F-PLN SPD/ALT and InsCrtFPLN ----

TEST_F(CstrTest, FplnAltitudeIsBoundBySixCharactersAndTheCruiseLevel) {
  // Leg 1 is put in the climb, so the accepted altitude below needs no CLB or DES choice and
  // lClbDesChoice stays 0.
  rec().lRevWpt = 1;
  primary().L[1]->lLegWord = 0;
  // The answers used throughout: 0 accepts, 3 refuses a value that is too long or out of bounds, 8
  // refuses text that cannot be read, and 4 refuses an action that is not possible in the present
  // state.
  EXPECT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("FL35000")), 3);  // 7 characters
  EXPECT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("FL3A0")), 8);
  // The cruise level itself is refused: 35000 equals FL350, while 34000 below is accepted.
  EXPECT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("35000")), 3);    // CRZ FL 350
  EXPECT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("0099")), 3);      // four digits: feet
  // Two digits count as hundreds, so "99" is 9900 ft and passes, while "0099" above is 99 ft and
  // is too low.
  EXPECT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("99")), 0);        // hundreds
  EXPECT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("34000")), 0);
  EXPECT_STREQ(rec().Fields.Pages.szCstrAltEntry, "34000");
  EXPECT_EQ(rec().Fields.Pages.lClbDesChoice, 0);  // a climb leg
  // a clear comes without a value
  EXPECT_EQ(Op(PF_FplnAltCstr, 1), 4);
  EXPECT_EQ(Op(PF_FplnSpdCstr, 1), 4);
  EXPECT_EQ(Call(OnFplnSpdCstr, 0, int32_t{99}), 3);
  EXPECT_EQ(Call(OnFplnSpdCstr, 0, int32_t{351}), 3);
  // The upper bound is inclusive, 350 passing where 351 fails. The value only waits in
  // lCstrSpdEntry; it reaches the plan when InsCrtFPLN runs.
  EXPECT_EQ(Call(OnFplnSpdCstr, 0, int32_t{350}), 0);
  EXPECT_EQ(rec().Fields.Pages.lCstrSpdEntry, 350);
}

// The stored type joins the sign of the entry with the profile of the leg. In the climb, at or
// above is 1, at or below 2 and at 3; the descent types are three higher, so "+FL100" gives 1 on
// leg 1 and 4 on leg 3.
TEST_F(CstrTest, InsCrtFplnTypesTheAltitudeByTheLegsProfile) {
  FPLN& p = primary();
  p.L[1]->lLegWord = 0;  // climb
  p.L[2]->lLegWord = 1;  // cruise
  p.L[3]->lLegWord = 2;  // descent
  struct Case {
    int32_t lIndex;
    const char* szAlt;
    int32_t lChoice;     // -1: as the field left it
    int32_t lTypeCAlt;
  } cases[] = {
      {1, "+FL100", -1, 1}, {1, "FL100-", -1, 2}, {1, "FL100", -1, 3},
      {3, "+FL100", -1, 4}, {3, "FL100", -1, 6},
      {2, "+FL100", 1, 4},  // cruise leg after DES
      {2, "+FL100", 0, 1},  // after CLB
  };
  for (const Case& c : cases) {
    rec().lRevWpt = c.lIndex;
    // Several rows share a leg, so the type is cleared to keep an earlier row's result from
    // passing for this one's.
    p.L[c.lIndex]->lTypeCAlt = 0;
    ASSERT_EQ(Op(PF_FplnAltCstr, 0, Value::Text(c.szAlt)), 0) << c.szAlt;
    // On a cruise leg the profile does not settle the type. The field sets lClbDesChoice to 1 to
    // ask the page, and the next line plays the page's answer, where 1 means DES and 0 means CLB.
    if (c.lIndex == 2) EXPECT_EQ(rec().Fields.Pages.lClbDesChoice, 1);
    if (c.lChoice >= 0) rec().Fields.Pages.lClbDesChoice = c.lChoice;
    // The insert of the previous row cleared the predictions. Without them the leg would be
    // classed by lTypeRte, not by the lLegWord values this test sets.
    p.lPredValid = 1;
    ScenarioRig::ClearLogs();
    EXPECT_EQ(Ins(c.lIndex, 2), 0);
    const EleFpln& e = *p.L[c.lIndex];
    EXPECT_EQ(e.lTypeCAlt, c.lTypeCAlt) << c.lIndex << " " << c.szAlt << " " << c.lChoice;
    EXPECT_EQ(e.lAltCstr1, 10000);
    EXPECT_EQ(e.lAltCstrLarge, 1);
    EXPECT_EQ(rec().Fields.Pages.lClbDesChoice, 0);  // used
    EXPECT_EQ(p.lPredValid, 0);                      // new predictions of the primary
    // Side 0 made the insert, so only the other MCDU is told that the page has changed.
    EXPECT_TRUE(Has(Events(1), MCDU_EVENT_VERT_REV_CHANGED));
    EXPECT_FALSE(Has(Events(0), MCDU_EVENT_VERT_REV_CHANGED));
  }
}

TEST_F(CstrTest, InsCrtFplnWithoutPredictionsTypesByRoutePart) {
  FPLN& p = primary();
  // With no predictions lLegWord is not consulted. Route part 1 gives the climb type 3 for an
  // altitude without a sign, and route part 13 the descent type 6.
  p.lPredValid = 0;
  p.L[1]->lTypeRte = 1;
  p.L[3]->lTypeRte = 13;
  rec().lRevWpt = 1;
  ASSERT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("FL120")), 0);
  // One altitude entry serves several inserts. FL120 goes to leg 1, then to leg 3, and is still
  // there for the combined insert further down, so inserting does not use up the text.
  Ins(1, 2);
  Ins(3, 2);
  EXPECT_EQ(p.L[1]->lTypeCAlt, 3);
  EXPECT_EQ(p.L[3]->lTypeCAlt, 6);
  // speed and altitude together
  ASSERT_EQ(Call(OnFplnSpdCstr, 0, int32_t{250}), 0);
  Ins(1, 1);
  EXPECT_EQ(p.L[1]->dSpdCstr, 250.0);
  EXPECT_EQ(p.L[1]->lSpdCstrLarge, 1);
  EXPECT_EQ(p.L[1]->lAltCstr1, 12000);
}

TEST_F(CstrTest, InsCrtFplnOnTheLimPointSetsTheRoutesSpeedLimit) {
  FPLN& p = primary();
  // Route part 1 sends the values to the climb limit and route part 3 to the descent limit.
  for (int32_t lTypeRte : {1, 3}) {
    const bool bDes = lTypeRte > 1;
    // The pseudo element goes in at index 2 and pushes XWA02 up by one. Each pass inserts its own
    // point.
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, 2), 0);
    EleFpln& lim = *p.L[2];
    std::snprintf(lim.szIdent, sizeof lim.szIdent, "(LIM)");
    lim.lTypeRte = lTypeRte;
    ASSERT_EQ(Call(OnFplnSpdCstr, 0, int32_t{240}), 0);
    ASSERT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("FL100")), 0);
    Ins(2, 1);
    EXPECT_EQ(bDes ? p.lDesSpdLimOn : p.lClbSpdLimOn, 1) << lTypeRte;
    EXPECT_EQ(bDes ? p.dDesSpdLim : p.dClbSpdLim, 240.0);
    EXPECT_EQ(bDes ? p.lDesSpdLimAlt : p.lClbSpdLimAlt, 10000);
    // The pilot flags are indexed by route, 0 for the main and 1 for the alternate, then by
    // profile, 0 for climb and 1 for descent. Here bDes serves as the second index.
    EXPECT_EQ(p.lSpdLimPilotSpd[0][bDes], 1);
    EXPECT_EQ(p.lSpdLimPilotAlt[0][bDes], 1);
    // the new predictions remove the point; no element took a constraint
    EXPECT_EQ(p.lPredValid, 0);
    // The whole plan is scanned, so a constraint written to a neighbour of the removed point would
    // also be noticed.
    for (int32_t i = 0; i < p.lNbL; ++i) {
      EXPECT_EQ(p.L[i]->dSpdCstr, 0.0) << i;
      EXPECT_EQ(p.L[i]->lTypeCAlt, 0) << i;
    }
    p.lPredValid = 1;
  }
}

TEST_F(CstrTest, InsCrtFplnWorksOnThePlanTheCallingSideShows) {
  svc().CopyActiveToSec();
  FPLN& s = rec().SecondaryFPLN;
  ASSERT_EQ(Shape(s), Shape(primary()));
  // The two cruise levels differ so that the bound shows which plan was used: FL310 is above the
  // secondary's FL300, yet would pass under the primary's FL350.
  s.lCrzFl = 300;
  s.lPredValid = 1;
  s.L[1]->lTypeRte = 1;
  rec().lRevWpt = 1;
  Shows(1, 1);
  // the secondary's cruise level bounds the entry of side 1
  EXPECT_EQ(Op(PF_SecFplnAltCstr, 0, Value::Text("FL310"), 1), 3);
  ASSERT_EQ(Op(PF_SecFplnAltCstr, 0, Value::Text("FL290"), 1), 0);
  // side 0 keeps its own entry (FL330 under the primary's FL350)
  ASSERT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("FL330"), 0), 0);
  s.L[1]->lLegWord = 0;
  Ins(1, 2, 1);
  // Only the secondary changes: 29000 is the entry of side 1, and the primary keeps its
  // predictions and has no constraint.
  EXPECT_EQ(s.L[1]->lAltCstr1, 29000);
  EXPECT_EQ(s.lPredValid, 0);
  EXPECT_EQ(primary().L[1]->lTypeCAlt, 0);
  EXPECT_EQ(primary().lPredValid, 1);
  EXPECT_TRUE(Has(Events(0), MCDU_EVENT_VERT_REV_CHANGED));
  // any other lCurFpln is the primary: side 1's own entry goes there, and
  // side 0's FL330 still waits for side 0
  Shows(1, 2);
  ASSERT_EQ(Op(PF_FplnAltCstr, 0, Value::Text("FL320"), 1), 0);
  primary().L[1]->lLegWord = 0;
  Ins(1, 2, 1);
  EXPECT_EQ(primary().L[1]->lAltCstr1, 32000);
  // The insert of side 1 did not touch the entry of side 0, so FL330 now replaces the 32000 just
  // written to the same element.
  Ins(1, 2, 0);
  EXPECT_EQ(primary().L[1]->lAltCstr1, 33000);
}

TEST_F(CstrTest, InsCrtFplnRefusesAnUnknownKindAndAnIndexOutsideThePlan) {
  FPLN& p = primary();
  ASSERT_EQ(Call(OnFplnSpdCstr, 0, int32_t{250}), 0);
  // A valid speed is waiting, so the index alone decides. The value lNbL is the first index past
  // the end, the nearest one that must be refused.
  for (int32_t lIndex : {-1, p.lNbL, 149, 100000}) {
    Ins(lIndex, 0);
    EXPECT_EQ(p.lPredValid, 1) << lIndex;
  }
  // The index is valid here, so the kind is the only ground for refusal. It is reported in the
  // host's error text and leaves the plan and the other MCDU untouched.
  Ins(1, 3);
  EXPECT_NE(rig_->Host().Errors().find("InsCrtFPLN with iTypCrt = 3"), std::string::npos) << rig_->Host().Errors();
  EXPECT_EQ(p.lPredValid, 1);
  EXPECT_EQ(p.L[1]->dSpdCstr, 0.0);
  EXPECT_TRUE(Events(1).empty());
}

// ---- VERT REV speed limit ----

TEST_F(CstrTest, SpdLimAltitudeTakesLevelsHundredsAndFeet) {
  rec().lRevWpt = 1;
  primary().L[1]->lLegWord = 0;
  struct Case {
    const char* sz;
    int32_t lResult, lAlt;
  } cases[] = {
      {"FL100", 0, 10000}, {"100", 0, 10000}, {"10000", 0, 10000}, {"0099", 3, 0},
      {"FL415", 3, 0},     {"FL0010", 3, 0},  {"10A", 8, 0},       {"FL", 8, 0},
  };
  for (const Case& c : cases) {
    // Zeroing the altitude first shows that a refused row writes nothing, since its expected
    // altitude is 0. "0099" is read as 99 ft and refused, while "100" is read as 10000 ft.
    primary().lClbSpdLimAlt = 0;
    EXPECT_EQ(Op(PF_VerRevSpdLimAlt, 0, Value::Text(c.sz)), c.lResult) << c.sz;
    EXPECT_EQ(primary().lClbSpdLimAlt, c.lAlt) << c.sz;
  }
  // Entering an altitude alone switches the limit on. It marks only the altitude as the pilot's,
  // and the speed flag stays 0.
  EXPECT_EQ(primary().lClbSpdLimOn, 1);
  EXPECT_EQ(primary().lSpdLimPilotAlt[0][0], 1);
  EXPECT_EQ(primary().lSpdLimPilotSpd[0][0], 0);
  EXPECT_EQ(df(PF_VerRevSpdLimAlt).lEntered, 1);
  EXPECT_STREQ(pv().szVrSpdLimAlt, "10000");
  EXPECT_EQ(Op(PF_VerRevSpdLimAlt, 1), 4);  // a clear reads no value
}

TEST_F(CstrTest, SpdLimTakesTheSlotOfTheRoutePartAndTheProfile) {
  FPLN& p = primary();
  // With valid predictions lLegWord picks the slot, so descent leads to the lDesSpdLim fields.
  // lProcAltn moves the same entries to the alternate's fields later in the test.
  p.L[1]->lLegWord = 2;  // descent
  rec().lRevWpt = 1;
  p.lDesSpdLimOn = 0;  // the destination's limit
  EXPECT_EQ(Call(OnVerRevSpdLim, 1, 0.0), 4);  // the slot is off
  EXPECT_EQ(Call(OnVerRevSpdLim, 0, int32_t{99}), 3);
  EXPECT_EQ(Call(OnVerRevSpdLim, 0, int32_t{260}), 0);
  EXPECT_EQ(p.lDesSpdLimOn, 1);
  EXPECT_EQ(p.dDesSpdLim, 260.0);
  EXPECT_EQ(p.lSpdLimPilotSpd[0][1], 1);
  EXPECT_EQ(p.lClbSpdLimOn, 0);
  EXPECT_EQ(p.lPredValid, 0);
  EXPECT_TRUE(Has(Events(1), MCDU_EVENT_VERT_REV_CHANGED));
  // the alternate route's climb slot
  rec().lProcAltn = 1;
  p.L[1]->lLegWord = 0;
  EXPECT_EQ(Call(OnVerRevSpdLim, 0, int32_t{230}), 0);
  EXPECT_EQ(Op(PF_VerRevSpdLimAlt, 0, Value::Text("FL80")), 0);
  EXPECT_EQ(p.lAltnOrigSpdLimitWord, 1);
  EXPECT_EQ(p.dAltnOrigSpdLimit, 230.0);
  EXPECT_EQ(p.lAltnOrigSpdLimitAlt, 8000);
  EXPECT_EQ(p.lSpdLimPilotAlt[1][0], 1);
  // Clearing a limit that is on answers 1, not 0. It also drops the pilot flags of both speed and
  // altitude, so the altitude field falls back to brackets with it.
  EXPECT_EQ(Call(OnVerRevSpdLim, 1, 0.0), 1);
  EXPECT_EQ(p.lAltnOrigSpdLimitWord, 0);
  EXPECT_EQ(p.lSpdLimPilotSpd[1][0], 0);
  EXPECT_EQ(p.lSpdLimPilotAlt[1][0], 0);
  EXPECT_EQ(df(PF_VerRevSpdLim).lState, FIELD_STAR_BRACKETS);
  EXPECT_EQ(df(PF_VerRevSpdLimAlt).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_VerRevSpdLimAlt).lEntered, 0);
  EXPECT_EQ(p.lDesSpdLimOn, 1);  // the main route's slot stays
  EXPECT_EQ(Call(OnVerRevSpdLim, 1, 0.0), 4);
}

TEST_F(CstrTest, VertRevRefusesARevisedLegOutsideThePlan) {
  // Each entry below would be within its bounds on a valid leg, so the answer 4 comes from the
  // revised index, whether negative, one past the end or far beyond.
  for (int32_t lRev : {-1, primary().lNbL, 500}) {
    rec().lRevWpt = lRev;
    EXPECT_EQ(Call(OnVerRevSpdLim, 0, int32_t{250}), 4) << lRev;
    EXPECT_EQ(Op(PF_VerRevSpdLimAlt, 0, Value::Text("FL100")), 4);
    EXPECT_EQ(Call(OnVerRevUtcCstr, 0, 700.0), 4);
    EXPECT_EQ(Call(OnVerRevSpdCstr, 0, int32_t{250}), 4);
    EXPECT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("FL100")), 4);
    EXPECT_EQ(Call(OnVerRevQnh, 0, 1013.0), 4);
  }
  EXPECT_EQ(primary().lPredValid, 1);
}

// ---- VERT REV time constraint ----

TEST_F(CstrTest, UtcCstrWindowRunsFromTwoMinutesToTwentyHoursAcrossMidnight) {
  // lSec is the host clock in seconds, dUtc the constraint in minutes of the day. 36000 s is
  // minute 600, so 602 is the earliest time accepted. 360 belongs to the next day: 360 + 1440 -
  // 600 = 1200 minutes ahead, exactly twenty hours, and 361 is one too many. At 36059 s the clock
  // still counts as minute 600, so 602.9 passes.
  struct Case {
    int32_t lSec;
    double dUtc;
    int32_t lResult;
  } cases[] = {
      {36000, 601.0, 3}, {36000, 602.0, 0}, {36000, 360.0, 0},  // 06:00 the next day
      {36000, 361.0, 3}, {36059, 602.9, 0}, {36000, 600.0, 3},
      {82800, 30.0, 0},                                          // 23:00, then 00:30
      {82800, 1381.0, 3}, {82800, 1440.0, 3}, {82800, -1.0, 3},
  };
  rec().lRevWpt = 2;
  for (const Case& c : cases) {
    hr().lSecOfDay = c.lSec;
    // -1 means no time constraint, since 0 would be midnight. A refused row must leave it in
    // place; an accepted one stores whole minutes, 602.9 becoming 602.
    primary().L[2]->dTimeCstr = -1.0;
    EXPECT_EQ(Call(OnVerRevUtcCstr, 0, c.dUtc), c.lResult) << c.lSec << " " << c.dUtc;
    EXPECT_EQ(primary().L[2]->dTimeCstr, c.lResult == 0 ? static_cast<int32_t>(c.dUtc) : -1.0) << c.dUtc;
  }
  EXPECT_EQ(primary().lTimeCstrSet, 1);
  ASSERT_EQ(Call(OnVerRevUtcCstr, 0, 30.0), 0);
  EXPECT_EQ(Call(OnVerRevUtcCstr, 1, 0.0), 0);
  EXPECT_EQ(primary().L[2]->dTimeCstr, -1.0);
  // The plan's flag goes with its constraint, and a second clear then finds nothing to remove and
  // answers 4.
  EXPECT_EQ(primary().lTimeCstrSet, 0);
  EXPECT_EQ(Call(OnVerRevUtcCstr, 1, 0.0), 4);
}

// A VERT REV time constraint is an AT constraint, tested by the predictions
// as the RTA page's is; CLR takes its kind with it.
TEST_F(CstrTest, UtcCstrIsAnAtConstraint) {
  hr().lSecOfDay = 36000;
  FPLN& p = primary();
  rec().lRevWpt = 2;
  ASSERT_EQ(Call(OnVerRevUtcCstr, 0, 650.0), 0);
  EXPECT_EQ(p.L[2]->lTimeCstrKind, 1);
  EXPECT_EQ(Call(OnVerRevUtcCstr, 1, 0.0), 0);
  EXPECT_EQ(p.L[2]->lTimeCstrKind, 0);
}

// With a take-off time on the origin, a second constraint removes the first
// waypoint's, never the take-off time.
TEST_F(CstrTest, ASecondTimeCstrKeepsTheTakeOffTime) {
  hr().lSecOfDay = 36000;
  FPLN& p = primary();
  // The take-off time stands both in the plan and on the origin element, in the same field that
  // holds a waypoint's constraint. The search for an older constraint must therefore pass over
  // element 0.
  p.dTakeOffTime = 620.0;
  p.L[0]->dTimeCstr = 620.0;  // as the RTA page's take-off time writes it
  rec().lRevWpt = 1;
  ASSERT_EQ(Call(OnVerRevUtcCstr, 0, 650.0), 0);
  rec().lRevWpt = 3;
  ASSERT_EQ(Call(OnVerRevUtcCstr, 0, 700.0), 0);
  EXPECT_EQ(p.L[0]->dTimeCstr, 620.0);
  EXPECT_EQ(p.dTakeOffTime, 620.0);
  EXPECT_EQ(p.L[1]->dTimeCstr, -1.0);
  EXPECT_EQ(p.L[1]->lTimeCstrKind, 0);
  EXPECT_EQ(p.L[3]->dTimeCstr, 700.0);
}

TEST_F(CstrTest, UtcCstrOnTheOriginIsTheTakeOffTime) {
  hr().lSecOfDay = 36000;
  FPLN& p = primary();
  // On the origin the entry goes to dTakeOffTime alone. It does not count as a time constraint, so
  // lTimeCstrSet and the element's dTimeCstr keep their empty values.
  rec().lRevWpt = 0;
  p.dTakeOffTime = -1.0;
  EXPECT_EQ(Call(OnVerRevUtcCstr, 1, 0.0), 4);
  EXPECT_EQ(Call(OnVerRevUtcCstr, 0, 630.0), 0);
  EXPECT_EQ(p.dTakeOffTime, 630.0);
  EXPECT_EQ(p.lTimeCstrSet, 0);
  EXPECT_EQ(p.L[0]->dTimeCstr, -1.0);
  // Clearing the take-off time also resets lClockIsTakeOff, so the flag does not outlive the time
  // it refers to.
  rec().Fields.Pages.lClockIsTakeOff = 1;
  EXPECT_EQ(Call(OnVerRevUtcCstr, 1, 0.0), 0);
  EXPECT_EQ(p.dTakeOffTime, -1.0);
  EXPECT_EQ(rec().Fields.Pages.lClockIsTakeOff, 0);
}

TEST_F(CstrTest, ASecondTimeCstrRemovesTheFirstAndARefusedOneKeepsIt) {
  hr().lSecOfDay = 36000;
  FPLN& p = primary();
  rec().lRevWpt = 1;
  ASSERT_EQ(Call(OnVerRevUtcCstr, 0, 650.0), 0);
  // The first constraint replaces nothing, so no deletion message is posted.
  EXPECT_TRUE(ScenarioRig::Mcdu(0).posted.empty());
  // An RTA is set up by hand to show that a new constraint removes it along with the one on L[1],
  // with a single message on each MCDU.
  p.dRtaTime = 500.0;
  p.lRtaActive = 1;
  rec().lRevWpt = 3;
  ASSERT_EQ(Call(OnVerRevUtcCstr, 0, 700.0), 0);
  EXPECT_EQ(p.L[1]->dTimeCstr, -1.0);
  EXPECT_EQ(p.L[3]->dTimeCstr, 700.0);
  EXPECT_EQ(p.dRtaTime, -1.0);
  EXPECT_EQ(p.lRtaActive, 0);
  for (int32_t s : {0, 1}) EXPECT_EQ(ScenarioRig::Mcdu(s).Numbers(), std::vector<int32_t>{MCDU_MSG_TIME_CSTR_DELETED}) << s;
  // refused: the constraint and the plan stay, nothing is posted
  ScenarioRig::ClearLogs();
  p.dRtaTime = 520.0;
  rec().lRevWpt = 2;
  // 601 is only one minute after the clock's 600. The time is checked before the old constraint is
  // removed; in the other order a refused entry would cost the pilot the 700 on L[3] and the RTA
  // time.
  EXPECT_EQ(Call(OnVerRevUtcCstr, 0, 601.0), 3);
  EXPECT_EQ(p.L[3]->dTimeCstr, 700.0);
  EXPECT_EQ(p.L[2]->dTimeCstr, -1.0);
  EXPECT_EQ(p.dRtaTime, 520.0);
  EXPECT_TRUE(ScenarioRig::Mcdu(0).posted.empty());
  EXPECT_TRUE(ScenarioRig::Mcdu(1).posted.empty());
}

// ---- VERT REV speed and altitude constraints ----

TEST_F(CstrTest, SpdCstrEntryAndClear) {
  rec().lRevWpt = 2;
  EXPECT_EQ(Call(OnVerRevSpdCstr, 1, 0.0), 4);
  EXPECT_EQ(Call(OnVerRevSpdCstr, 0, int32_t{351}), 3);
  EXPECT_EQ(Call(OnVerRevSpdCstr, 0, int32_t{280}), 0);
  EXPECT_EQ(primary().L[2]->dSpdCstr, 280.0);
  EXPECT_EQ(primary().L[2]->lSpdCstrLarge, 1);
  EXPECT_EQ(pv().lVrSpd, 280);
  EXPECT_EQ(primary().lPredValid, 0);
  EXPECT_EQ(Call(OnVerRevSpdCstr, 1, 0.0), 0);
  // For speed, 0 stands for no constraint, unlike time, where it is -1.
  EXPECT_EQ(primary().L[2]->dSpdCstr, 0.0);
  EXPECT_EQ(primary().L[2]->lSpdCstrLarge, 0);
}

TEST_F(CstrTest, AltCstrBoundsAndTheCruiseLegWaitingForClbOrDes) {
  FPLN& p = primary();
  // One leg for each profile part: climb at 1, cruise at 2 and descent at 3.
  p.L[1]->lLegWord = 0;
  p.L[2]->lLegWord = 1;
  p.L[3]->lLegWord = 2;
  rec().lRevWpt = 1;
  EXPECT_EQ(Op(PF_VerRevAltCstr, 1), 4);  // no constraint yet
  // The floor is 400 ft: "0399" is refused here and "0400" accepted below. The cruise level is
  // excluded at the top, and "-FL1000" is also refused with 3.
  EXPECT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("0399")), 3);
  EXPECT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("FL350")), 3);  // the cruise level
  EXPECT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("+FL1A0")), 8);
  EXPECT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("-FL1000")), 3);
  EXPECT_EQ(p.L[1]->lTypeCAlt, 0);
  EXPECT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("0400")), 0);
  EXPECT_EQ(p.L[1]->lAltCstr1, 400);
  EXPECT_EQ(p.L[1]->lTypeCAlt, 3);
  EXPECT_EQ(p.L[1]->lAltCstrLarge, 1);
  EXPECT_STREQ(pv().szVrAlt, "0400");
  rec().lRevWpt = 3;
  // The accepted entry on leg 1 cleared the predictions. They are set again so that lLegWord, not
  // the en route lTypeRte, classes leg 3 as descent and gives type 5.
  p.lPredValid = 1;  // the profile decides
  EXPECT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("FL120-")), 0);
  EXPECT_EQ(p.L[3]->lTypeCAlt, 5);
  // the cruise leg: nothing stored until the page's CLB or DES choice
  rec().lRevWpt = 2;
  p.lPredValid = 1;
  ScenarioRig::ClearLogs();
  EXPECT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("+FL200")), 0);
  EXPECT_EQ(df(PF_VerRevAltCstr).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_VerRevAltCstr).lEntered, 1);
  EXPECT_EQ(rec().Fields.Pages.lClbDesChoice, 1);
  EXPECT_EQ(p.L[2]->lTypeCAlt, 0);
  EXPECT_EQ(p.L[2]->lAltCstr1, 0);
  // A waiting entry changes nothing in the plan, so the predictions stay valid and the other MCDU
  // is not told. Both follow only when the insert below writes the constraint.
  EXPECT_EQ(p.lPredValid, 1);
  EXPECT_TRUE(Events(1).empty());
  rec().Fields.Pages.lClbDesChoice = 1;  // DES
  Ins(2, 2);
  EXPECT_EQ(p.L[2]->lTypeCAlt, 4);
  EXPECT_EQ(p.L[2]->lAltCstr1, 20000);
  // CLR of a constraint
  EXPECT_EQ(Op(PF_VerRevAltCstr, 1), 0);
  EXPECT_EQ(p.L[2]->lTypeCAlt, 0);
  EXPECT_EQ(p.L[2]->lAltCstr1, 0);
  EXPECT_EQ(p.L[2]->lAltCstrLarge, 0);
}

// ---- VERT REV QNH ----

TEST_F(CstrTest, QnhAtTheDestinationIsAlsoTheApproachQnh) {
  // Two separate ranges are accepted. 28.06 and 1050.0 are inclusive limits, while 49.91 and 949.9
  // fall in the gap between the ranges.
  struct Case {
    double d;
    int32_t lResult;
  } cases[] = {{949.9, 3}, {1050.1, 3}, {28.05, 3}, {49.91, 3}, {28.06, 0}, {1050.0, 0}};
  rec().lRevWpt = 2;
  for (const Case& c : cases) EXPECT_EQ(Call(OnVerRevQnh, 0, c.d), c.lResult) << c.d;
  // The two accepted rows come last, so the page holds the 1050.0 of the final one.
  EXPECT_EQ(pv().dVrQnh, 1050.0);
  EXPECT_EQ(df(PF_VerRevQnh).lState, FIELD_VALUE);
  EXPECT_NE(df(PF_PerfApproachQnh).lState, FIELD_VALUE);  // not the destination
  rec().lRevWpt = dest_;
  EXPECT_EQ(Call(OnVerRevQnh, 0, 1013.0), 0);
  EXPECT_EQ(pv().dQnhShown, 1013.0);
  // The plan keeps the QNH as a whole number beside the value shown on the page.
  EXPECT_EQ(primary().lQnhWord, 1013);
  EXPECT_EQ(df(PF_PerfApproachQnh).lState, FIELD_VALUE);
  EXPECT_EQ(Call(OnVerRevQnh, 1, 0.0), 4);
}

// ---- VERT REV constant Mach ----

TEST_F(CstrTest, MachBounds) {
  rec().lRevWpt = 2;
  // Values of 1.0 and more are refused as unreadable, with 8, while 0.85 and 0.29 are readable but
  // outside 0.3 to 0.84, with 3.
  struct Case {
    double d;
    int32_t lResult;
  } cases[] = {{0.85, 3}, {0.29, 3}, {1.0, 8}, {1.5, 8}, {0.3, 0}, {0.84, 0}};
  for (const Case& c : cases) EXPECT_EQ(Call(OnVerRevMach, 0, c.d), c.lResult) << c.d;
  EXPECT_EQ(primary().MachSeg.dCstMach, 0.84);
  EXPECT_EQ(df(PF_VerRevMach).lEntered, 1);
}

TEST_F(CstrTest, StartAndEndWaypointsBoundTheSegmentInTheCruise) {
  FPLN& p = primary();
  // Without predictions lTypeRte and the leg kind decide whether a waypoint can bound the segment,
  // so changing lTypeRte on L[3] is enough to exclude it and admit it again.
  p.lPredValid = 0;
  p.L[3]->lTypeRte = 1;  // not a cruise waypoint
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA03")), 4);
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA0001")), 4);   // 7: not in the plan
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA00001")), 3);  // 8 characters
  EXPECT_EQ(Op(PF_VerRevStartWpt, 1), 4);
  p.L[3]->lTypeRte = 2;
  ASSERT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA02")), 0);
  // The segment stores the element's lId, not its index in the plan.
  EXPECT_EQ(p.MachSeg.lMachSegStartId, p.L[2]->lId);
  EXPECT_STREQ(p.MachSeg.szStartWpt, "XWA02");
  EXPECT_EQ(df(PF_VerRevStartWpt).lState, FIELD_VALUE);
  EXPECT_EQ(Op(PF_VerRevEndWpt, 0, Value::Text("XWA01")), 4);  // before the start
  // A start alone leaves the segment off. It comes on when an end at a later waypoint is accepted.
  EXPECT_EQ(p.MachSeg.lMachSegOn, 0);
  ASSERT_EQ(Op(PF_VerRevEndWpt, 0, Value::Text("XWA03")), 0);
  EXPECT_EQ(p.MachSeg.lMachSegEndId, p.L[3]->lId);
  EXPECT_EQ(p.MachSeg.lMachSegOn, 1);
  // a start must lie at or before the end
  p.MachSeg.lMachSegEndId = p.L[2]->lId;
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA03")), 4);
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA01")), 0);
  EXPECT_EQ(p.MachSeg.lMachSegStartId, p.L[1]->lId);
  // END CLR only before the segment has begun
  p.MachSeg.lMachSegBegun = 1;
  EXPECT_EQ(Op(PF_VerRevEndWpt, 1), 4);
  p.MachSeg.lMachSegBegun = 0;
  EXPECT_EQ(Op(PF_VerRevEndWpt, 1), 0);
  EXPECT_EQ(p.MachSeg.lMachSegEndId, -1);
  EXPECT_EQ(p.MachSeg.lMachSegOn, 0);
  EXPECT_EQ(df(PF_VerRevEndWpt).lState, FIELD_BOXES);
  EXPECT_EQ(Op(PF_VerRevEndWpt, 1), 4);
}

TEST_F(CstrTest, LegKind22ReachesAStartButNotAnEnd) {
  FPLN& p = primary();
  p.lPredValid = 0;
  // Both kinds are set on the element before the waypoint they lead to. The same kind passes for a
  // start and fails for an end, so the two fields do not share one list of leg kinds.
  p.L[1]->lLegKind = pt::kLegVR + 1;  // 22, to XWA02
  p.L[2]->lLegKind = pt::kLegVR + 1;  // to XWA03
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA02")), 0);
  EXPECT_EQ(Op(PF_VerRevEndWpt, 0, Value::Text("XWA03")), 4);
  p.L[1]->lLegKind = pt::kLegCA;  // 1 reaches no Mach waypoint
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA02")), 4);
  // with predictions the profile decides
  p.lPredValid = 1;
  p.L[2]->lLegWord = 1;
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA02")), 0);
  p.L[2]->lLegWord = 0;
  EXPECT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA02")), 4);
}

TEST_F(CstrTest, MachClearEndsTheSegmentAndStartShowsTheRevisedLeg) {
  FPLN& p = primary();
  p.lPredValid = 0;
  rec().lRevWpt = 2;
  EXPECT_EQ(Call(OnVerRevMach, 1, 0.0), 4);  // nothing entered
  ASSERT_EQ(Call(OnVerRevMach, 0, 0.82), 0);
  ASSERT_EQ(Op(PF_VerRevStartWpt, 0, Value::Text("XWA01")), 0);
  ASSERT_EQ(Op(PF_VerRevEndWpt, 0, Value::Text("XWA03")), 0);
  // Clearing the Mach answers 2 and resets the whole segment. The start moves from the entered
  // XWA01 to the revised leg XWA02 and is shown as a value but not as a pilot's entry.
  EXPECT_EQ(Call(OnVerRevMach, 1, 0.0), 2);
  EXPECT_EQ(p.MachSeg.lMachSegOn, 0);
  EXPECT_EQ(p.MachSeg.dCstMach, 0.0);
  EXPECT_EQ(p.MachSeg.lMachSegEndId, -1);
  EXPECT_STREQ(p.MachSeg.szStartWpt, "XWA02");
  EXPECT_EQ(p.MachSeg.lMachSegStartId, p.L[2]->lId);
  EXPECT_EQ(df(PF_VerRevStartWpt).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_VerRevStartWpt).lEntered, 0);
  EXPECT_EQ(df(PF_VerRevMach).lState, FIELD_STAR_BRACKETS);
  EXPECT_EQ(df(PF_VerRevEndWpt).lState, FIELD_BLANK);
  // on the first element START goes back to brackets
  ASSERT_EQ(Call(OnVerRevMach, 0, 0.8), 0);
  // Element 0 offers no start to fall back on, so the start id becomes -1.
  rec().lRevWpt = 0;
  EXPECT_EQ(Call(OnVerRevMach, 1, 0.0), 2);
  EXPECT_EQ(df(PF_VerRevStartWpt).lState, FIELD_BRACKETS);
  EXPECT_EQ(p.MachSeg.lMachSegStartId, -1);
}

TEST_F(CstrTest, SecondaryTwinsActOnTheSecondaryPlan) {
  svc().CopyActiveToSec();
  FPLN& s = rec().SecondaryFPLN;
  hr().lSecOfDay = 36000;
  rec().lRevWpt = 2;
  EXPECT_EQ(Call(OnSecVerRevUtcCstr, 0, 700.0, 1), 0);
  EXPECT_EQ(s.L[2]->dTimeCstr, 700.0);
  EXPECT_EQ(primary().L[2]->dTimeCstr, -1.0);
  EXPECT_EQ(Call(OnSecVerRevMach, 0, 0.8, 1), 0);
  EXPECT_EQ(s.MachSeg.dCstMach, 0.8);
  // Each plan has its own display fields, so an entry on the secondary does not mark the primary's
  // field as entered.
  EXPECT_EQ(rec().Fields.df[PF_SecVerRevMach].lEntered, 1);
  EXPECT_EQ(df(PF_VerRevMach).lEntered, 0);
  // The coupling to the approach QNH stays within one plan: the secondary's approach field gets a
  // value and the primary's does not.
  rec().lRevWpt = dest_;
  EXPECT_EQ(Call(OnSecVerRevQnh, 0, 1001.0, 1), 0);
  EXPECT_EQ(rec().Fields.Pages.Plan[1].dQnhShown, 1001.0);
  EXPECT_EQ(rec().Fields.df[PF_SecPerfApproachQnh].lState, FIELD_VALUE);
  EXPECT_NE(df(PF_PerfApproachQnh).lState, FIELD_VALUE);
}

// The secondary VERT REV speed limit and constraints change the secondary
// plan in place: the same answers as the primary's, no prediction request
// and no event to the other MCDU.
TEST_F(CstrTest, SecondarySpeedLimitAndConstraintsAskNoPredictionAndTellNobody) {
  svc().CopyActiveToSec();
  FPLN& s = rec().SecondaryFPLN;
  s.lPredValid = 1;
  s.L[2]->lLegWord = 2;  // descent: the descent slot
  rec().lRevWpt = 2;
  // The calls are wrapped in functions so that each one runs inside the loop, after its logs are
  // cleared. The order matters, because the clear in the last row needs the limit that the first
  // row switched on.
  struct Case {
    const char* name;
    std::function<int32_t()> call;
    int32_t result;
  } cases[] = {
      {"SPD LIM", [this] { return Call(OnSecVerRevSpdLim, 0, int32_t{260}); }, 0},
      {"SPD LIM bounds", [this] { return Call(OnSecVerRevSpdLim, 0, int32_t{99}); }, 3},
      {"SPD LIM ALT", [this] { return Op(PF_SecVerRevSpdLimAlt, 0, Value::Text("FL80")); }, 0},
      {"SPD CSTR", [this] { return Call(OnSecVerRevSpdCstr, 0, int32_t{240}); }, 0},
      {"SPD LIM CLR", [this] { return Call(OnSecVerRevSpdLim, 1, 0.0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioRig::ClearLogs();
    EXPECT_EQ(c.call(), c.result);
    EXPECT_EQ(s.lPredValid, 1);
    EXPECT_FALSE(Has(Events(1), MCDU_EVENT_VERT_REV_CHANGED));
  }
  // The clear only switches the limit off. The speed 260 and the altitude 8000 remain in their
  // fields, so lDesSpdLimOn has to be read before they are used.
  EXPECT_EQ(s.dDesSpdLim, 260.0);
  EXPECT_EQ(s.lDesSpdLimAlt, 8000);
  EXPECT_EQ(s.lDesSpdLimOn, 0);  // cleared last
  EXPECT_EQ(s.L[2]->dSpdCstr, 240.0);
  EXPECT_EQ(primary().L[2]->dSpdCstr, 0.0);
  EXPECT_EQ(primary().lPredValid, 1);
}

// With valid predictions the primary classes a leg by its profile part, the
// secondary by its route part alone.
TEST_F(CstrTest, SecondaryAltCstrClassesTheLegByItsRoutePartOnly) {
  svc().CopyActiveToSec();
  FPLN& s = rec().SecondaryFPLN;
  rec().lRevWpt = 2;
  // Both plans get the same leg first, then only the secondary's route part changes, so the
  // different answers below come from the way each plan classes the leg.
  for (FPLN* p : {&primary(), &s}) {
    p->lPredValid = 1;
    p->L[2]->lLegWord = 2;  // predicted in the descent
    p->L[2]->lTypeRte = 3;  // a descent route part
  }
  s.L[2]->lTypeRte = 2;  // the secondary's en route
  ScenarioRig::ClearLogs();
  ASSERT_EQ(Op(PF_VerRevAltCstr, 0, Value::Text("FL100")), 0);
  EXPECT_EQ(primary().L[2]->lTypeCAlt, planner::kAltAt + planner::kAltDescent);
  EXPECT_EQ(primary().lPredValid, 0);
  EXPECT_TRUE(Has(Events(1), MCDU_EVENT_VERT_REV_CHANGED));

  // cruise on the secondary: the page asks CLB or DES, nothing written yet
  ScenarioRig::ClearLogs();
  ASSERT_EQ(Op(PF_SecVerRevAltCstr, 0, Value::Text("FL100")), 0);
  EXPECT_EQ(rec().Fields.Pages.lClbDesChoice, 1);
  EXPECT_EQ(s.L[2]->lTypeCAlt, planner::kAltNone);
  // a descent route part: written at once, no prediction, no event
  s.L[2]->lTypeRte = 3;
  // The profile part now says climb and the route part descent. The descent type stored below
  // shows that lLegWord is ignored, even though the secondary's predictions are valid.
  s.L[2]->lLegWord = 0;
  ASSERT_EQ(Op(PF_SecVerRevAltCstr, 0, Value::Text("FL90")), 0);
  EXPECT_EQ(s.L[2]->lTypeCAlt, planner::kAltAt + planner::kAltDescent);
  EXPECT_EQ(s.L[2]->lAltCstr1, 9000);
  EXPECT_EQ(s.lPredValid, 1);
  EXPECT_FALSE(Has(Events(1), MCDU_EVENT_VERT_REV_CHANGED));
  EXPECT_EQ(Op(PF_SecVerRevAltCstr, 1), 0);
  EXPECT_EQ(s.L[2]->lTypeCAlt, planner::kAltNone);
}

}  // namespace
