// RTA page fields: the AT waypoint, the required time (the pilot's text, its
// sign giving the kind) and the take-off time against the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "mcdudrv/driver.h"
#include "scenario_fixture.h"

namespace {

using mcdudrv::Value;

// Drives the RTA page handlers on one known plan and checks what each entry or clear leaves in the
// plan, the page values and the field states. An AT entry names a waypoint, and the time typed
// afterwards lands on the plan element with that ident, so AT has to come first. The take-off time
// is checked against the host clock instead, then stored in the plan and on the origin element.
// Times are minutes of the day, and -1.0 means none.
class RtaFieldsTest : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    rig_->Side(0);
    pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
    // EQ060 is element 1 and the fixes step by 60, so L[3] is EQ180 and L[0] the origin; the tests
    // index the plan by these positions.
    ASSERT_TRUE(pxtest::BuildEq600(primary()));  // XEQA, EQ060 .. EQ540, XEQB
    pxtest::ScenarioRig::ClearLogs();
  }
  DataField& df(PlannerField f) { return rec().Fields.df[f]; }
  PlanPageValues& pv(int32_t k = 0) { return rec().Fields.Pages.Plan[k]; }
  mcdudrv::Driver& drv() { return rig_->Drv(); }
  mcdudrv::Table table() { return drv().Planner(); }
  int32_t At(const char* sz) { return drv().Enter(table(), PF_RtaWpt, Value::Text(sz)); }
  // The RTA field takes the pilot's text as typed.
  int32_t Rta(const std::string& s, FieldHandler h = OnRtaTime) {
    // At most 23 of the 24 zeroed bytes are filled, so the text stays terminated.
    char area[24] = {};
    std::memcpy(area, s.data(), std::min<size_t>(s.size(), 23));
    return h(FIELD_OP_ENTER, area);
  }
  int32_t TakeOff(double t) { return drv().Enter(table(), PF_RtaTakeOffTime, Value::Dbl(t)); }
  // The extra 30 seconds put the clock inside a minute: 600 becomes second 36030. The limit cases
  // still accept 602, so they count whole minutes.
  void Clock(int32_t lMinute) { rig_->Host().Record().lSecOfDay = lMinute * 60 + 30; }
};

TEST_F(RtaFieldsTest, RtaTextGivesTimeAndKind) {
  // A sign may stand before or after the digits: none gives kind 1, minus 2, plus 3. With five or
  // six digits the last two are seconds, so "93015+" is 9 * 60 + 30 + 15 / 60 = 570.25.
  struct Case {
    const char* text;
    int32_t result;
    double t;
    int32_t kind;
  } cases[] = {
      {"1230", FIELD_REDRAW_PAGE, 750.0, 1},    {"+123045", FIELD_REDRAW_PAGE, 750.75, 3},
      {"1230-", FIELD_REDRAW_PAGE, 750.0, 2},   {"-930", FIELD_REDRAW_PAGE, 570.0, 2},
      {"93015+", FIELD_REDRAW_PAGE, 570.25, 3}, {"000", FIELD_REDRAW_PAGE, 0.0, 1},
      {"12", FIELD_FORMAT_ERROR, 0, 0},         {"1234567", FIELD_FORMAT_ERROR, 0, 0},
      {"2430", FIELD_FORMAT_ERROR, 0, 0},       {"1260", FIELD_FORMAT_ERROR, 0, 0},
      {"123060", FIELD_FORMAT_ERROR, 0, 0},     {"12A0", FIELD_FORMAT_ERROR, 0, 0},
      {"+1230-", FIELD_FORMAT_ERROR, 0, 0},     {"", FIELD_FORMAT_ERROR, 0, 0},
  };
  ASSERT_EQ(At("EQ180"), 0);
  EleFpln* e = primary().L[3];
  for (const Case& c : cases) {
    // Reset before each case, so a refused text is seen to write nothing. 0.0 would not do as the
    // mark, since "000" is midnight.
    e->dTimeCstr = -1.0;
    e->lTimeCstrKind = 0;
    EXPECT_EQ(Rta(c.text), c.result) << c.text;
    if (c.result != FIELD_REDRAW_PAGE) {
      EXPECT_EQ(e->dTimeCstr, -1.0) << c.text;
      continue;
    }
    EXPECT_NEAR(e->dTimeCstr, c.t, 1e-9) << c.text;
    EXPECT_EQ(e->lTimeCstrKind, c.kind) << c.text;
  }
  // The refused texts come last in the table, so this also shows that a format error keeps the
  // state of the earlier accepted time.
  EXPECT_EQ(primary().lTimeCstrSet, 1);
  EXPECT_EQ(df(PF_RtaTime).lState, FIELD_VALUE);
}

TEST_F(RtaFieldsTest, RtaNeedsAnAtWaypointOfThePlan) {
  EXPECT_EQ(Rta("1230"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(At("XEQA"), FIELD_NOT_ALLOWED);   // the origin
  EXPECT_EQ(At("XEQB"), FIELD_NOT_ALLOWED);   // the destination ends the search
  EXPECT_EQ(At("EQ99999"), FIELD_NOT_ALLOWED);
  // Eight characters fail on length, while the seven of EQ99999 reach the search and fail there.
  EXPECT_EQ(At("EQ180EQ1"), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(pv().szRtaWpt[0], '\0');
  ASSERT_EQ(At("EQ180"), 0);
  EXPECT_STREQ(pv().szRtaWpt, "EQ180");
  EXPECT_EQ(df(PF_RtaWpt).lState, FIELD_VALUE);
  // the waypoint left the plan
  std::strcpy(primary().L[3]->szIdent, "EQ181");
  // The page still holds EQ180, but the time entry looks the ident up in the plan again and finds
  // no element.
  EXPECT_EQ(Rta("1230"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(primary().lTimeCstrSet, 0);
}

TEST_F(RtaFieldsTest, NewAtWaypointDeletesTheTimeConstraint) {
  ASSERT_EQ(At("EQ180"), 0);
  ASSERT_EQ(Rta("1230"), FIELD_REDRAW_PAGE);
  primary().dRtaTime = 700.0;
  primary().lRtaActive = 1;
  pxtest::ScenarioRig::ClearLogs();
  ASSERT_EQ(At("EQ240"), 0);
  EXPECT_EQ(primary().lTimeCstrSet, 0);
  EXPECT_EQ(primary().dRtaTime, -1.0);
  EXPECT_EQ(primary().lRtaActive, 0);
  EXPECT_EQ(primary().L[3]->dTimeCstr, -1.0);
  // The message has to reach both MCDUs, though the entry was made on one side.
  for (int32_t s = 0; s < 2; ++s) {
    const std::vector<int32_t> n = pxtest::ScenarioRig::Mcdu(s).Numbers();
    EXPECT_NE(std::find(n.begin(), n.end(), MCDU_MSG_RTA_DELETED), n.end()) << s;
  }
  // with no constraint, a new AT waypoint posts nothing
  pxtest::ScenarioRig::ClearLogs();
  ASSERT_EQ(At("EQ300"), 0);
  EXPECT_TRUE(pxtest::ScenarioRig::Mcdu(0).Numbers().empty());
}

TEST_F(RtaFieldsTest, RtaClearKeepsTheWaypoint) {
  ASSERT_EQ(At("EQ180"), 0);
  EXPECT_EQ(drv().Clear(table(), PF_RtaTime), FIELD_NOT_ALLOWED);
  ASSERT_EQ(Rta("1230"), FIELD_REDRAW_PAGE);
  rec().lTimeErrAck = 1;
  EXPECT_EQ(drv().Clear(table(), PF_RtaTime), 0);
  EXPECT_EQ(df(PF_RtaTime).lState, FIELD_BRACKETS_STAR);
  EXPECT_EQ(df(PF_RtaTime).lEntered, 0);
  EXPECT_EQ(rec().lTimeErrAck, 0);
  EXPECT_EQ(primary().lTimeCstrSet, 0);
  EXPECT_EQ(primary().L[3]->dTimeCstr, -1.0);
  EXPECT_STREQ(pv().szRtaWpt, "EQ180");
  // AT CLR takes the waypoint away
  EXPECT_EQ(drv().Clear(table(), PF_RtaWpt), 0);
  EXPECT_EQ(pv().szRtaWpt[0], '\0');
  EXPECT_EQ(drv().Clear(table(), PF_RtaWpt), FIELD_NOT_ALLOWED);
}

// The origin's time word holds the take-off time: clearing the RTA (its
// time, or its AT waypoint) takes the waypoint's constraint and leaves the
// take-off time, so no time error is tested afterwards.
TEST_F(RtaFieldsTest, ClearingTheRtaKeepsTheTakeOffTime) {
  for (const PlannerField cleared : {PF_RtaTime, PF_RtaWpt}) {
    SCOPED_TRACE(cleared == PF_RtaTime ? "RTA" : "AT");
    // SetUp runs once per test, not per pass, so the second pass needs a fresh plan; the AT field
    // and its ident lie outside the plan and are emptied separately.
    ASSERT_TRUE(pxtest::BuildEq600(primary()));
    df(PF_RtaWpt).lState = FIELD_BRACKETS;
    pv().szRtaWpt[0] = '\0';
    Clock(600);
    ASSERT_EQ(TakeOff(700.0), 0);
    ASSERT_EQ(At("EQ180"), 0);
    ASSERT_EQ(Rta("1200"), FIELD_REDRAW_PAGE);
    EleFpln* w = primary().L[3];
    ASSERT_EQ(w->dTimeCstr, 720.0);
    ASSERT_EQ(drv().Clear(table(), cleared), 0);
    EXPECT_EQ(w->dTimeCstr, -1.0);
    EXPECT_EQ(w->lTimeCstrKind, 0);
    EXPECT_EQ(primary().lTimeCstrSet, 0);
    EXPECT_EQ(primary().L[0]->dTimeCstr, 700.0);
    EXPECT_EQ(primary().dTakeOffTime, 700.0);
  }
}

// The distance ahead wraps at midnight: from 1380, 1140 is 1140 + 1440 - 1380 = 1200 minutes ahead
// and passes, while 1141 is 1201 and fails. The entry itself must also lie in 0 to 1440: at 600,
// 1441 and -1 fail although their wrapped distances, 841 and 839, would fit.
TEST_F(RtaFieldsTest, TakeOffTimeLiesTwoTo1200MinutesAhead) {
  struct Case {
    int32_t clock;
    double t;
    bool accepted;
  } cases[] = {
      {600, 601, false},  {600, 602, true},   {600, 1440, true}, {600, 360, true},  {600, 361, false},
      {100, 101, false},  {100, 102, true},   {100, 1300, true}, {100, 1301, false}, {1380, 1381, false},
      {1380, 1382, true}, {1380, 1140, true}, {1380, 1141, false}, {1439, 0, false}, {240, 0, true},
      {600, 600, false},  {600, 1441, false}, {600, -1, false},
  };
  for (const Case& c : cases) {
    Clock(c.clock);
    primary().dTakeOffTime = -1.0;
    const int32_t r = TakeOff(c.t);
    EXPECT_EQ(r, c.accepted ? 0 : FIELD_OUT_OF_RANGE) << c.clock << " " << c.t;
    EXPECT_EQ(primary().dTakeOffTime, c.accepted ? c.t : -1.0) << c.clock << " " << c.t;
  }
}

TEST_F(RtaFieldsTest, TakeOffTimeEnterAndClear) {
  Clock(600);
  ASSERT_EQ(TakeOff(700.0), 0);
  EXPECT_EQ(primary().L[0]->dTimeCstr, 700.0);
  EXPECT_EQ(pv().dRtaTakeOffTime, 700.0);
  EXPECT_EQ(df(PF_RtaTakeOffTime).lState, FIELD_MAGENTA);
  rec().Fields.Pages.lClockIsTakeOff = 1;
  primary().lTimeCstrSet = 1;
  EXPECT_EQ(drv().Clear(table(), PF_RtaTakeOffTime), 0);
  EXPECT_EQ(primary().dTakeOffTime, -1.0);
  EXPECT_EQ(primary().L[0]->dTimeCstr, -1.0);
  EXPECT_EQ(df(PF_RtaTakeOffTime).lState, FIELD_BRACKETS_STAR);
  EXPECT_EQ(primary().lTimeCstrSet, 0);
  EXPECT_EQ(rec().Fields.Pages.lClockIsTakeOff, 0);
  EXPECT_EQ(drv().Clear(table(), PF_RtaTakeOffTime), FIELD_NOT_ALLOWED);
  // after take-off
  pxtest::FakeSteerer::Rec().lPhase = PHASE_TAKE_OFF;
  // The clock still reads 600, so 700 is within the limits and the phase alone causes the refusal.
  EXPECT_EQ(TakeOff(700.0), FIELD_NOT_ALLOWED);
  EXPECT_EQ(primary().dTakeOffTime, -1.0);
}

TEST_F(RtaFieldsTest, SecondaryTwinsWorkOnTheSecondaryPlan) {
  FPLN& s = rec().SecondaryFPLN;
  ASSERT_TRUE(pxtest::BuildEq600(s));
  ASSERT_EQ(drv().Enter(table(), PF_SecRtaWpt, Value::Text("EQ060")), 0);
  EXPECT_STREQ(pv(1).szRtaWpt, "EQ060");
  EXPECT_EQ(pv(0).szRtaWpt[0], '\0');
  // "0815" is 8 * 60 + 15 = 495 and lands on EQ060, element 1.
  ASSERT_EQ(Rta("0815", OnSecRtaTime), FIELD_REDRAW_PAGE);
  EXPECT_EQ(s.L[1]->dTimeCstr, 495.0);
  EXPECT_EQ(primary().L[1]->dTimeCstr, -1.0);
  // The secondary clear must leave this flag alone, whereas lClockIsTakeOff below is reset from
  // either plan.
  rec().lTimeErrAck = 1;
  EXPECT_EQ(drv().Clear(table(), PF_SecRtaTime), 0);
  EXPECT_EQ(rec().lTimeErrAck, 1);
  EXPECT_EQ(s.lTimeCstrSet, 0);
  Clock(600);
  ASSERT_EQ(drv().Enter(table(), PF_SecRtaTakeOffTime, Value::Dbl(650.0)), 0);
  EXPECT_EQ(s.dTakeOffTime, 650.0);
  EXPECT_EQ(primary().dTakeOffTime, -1.0);
  rec().Fields.Pages.lClockIsTakeOff = 1;
  EXPECT_EQ(drv().Clear(table(), PF_SecRtaTakeOffTime), 0);
  EXPECT_EQ(rec().Fields.Pages.lClockIsTakeOff, 0);
}

}  // namespace
