// RTA on the page rig: the required time at a waypoint of the company route
// from XAOR to XADS, its error against the predicted time, the managed speed
// and the take-off line; and the time texts by hand-worked values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pages/rta.h"
#include "page_rig_cols.h"
#include "planner/fake_modules.h"

namespace {

// Page numbers as Open and MajCurPage take them: kRta shows the primary plan's required time,
// kSecRta the secondary's.
constexpr int32_t kRta = 140, kSecRta = 141;

// Goes through a local buffer because the formatter writes into the caller's memory, which lets
// the cases compare plain strings.
std::string Time(double t, int32_t kind) {
  char sz[16];
  mcdu::DispRtaTime(sz, sizeof sz, t, kind);
  return sz;
}
std::string Error(double d, int32_t kind) {
  char sz[16];
  mcdu::RtaErrorText(sz, sizeof sz, d, kind);
  return sz;
}
// Times and durations are in minutes, seconds as the fraction: Hms(10, 32, 30) is 632.5. For a
// negative duration negate the whole result, as in -Hms(1, 5, 20), so that all three parts count
// the same way.
constexpr double Hms(int h, int m, double s) { return h * 60.0 + m + s / 60.0; }

// The first column carries the kind: a space for 0 and 1, "-" for 2, "+" for 3. Rounding has to
// come before the split into fields, or 59.7 seconds would read as 60.
TEST(RtaTexts, RequiredTimesCarryARoundedMinuteIntoMinutesAndHours) {
  struct Case {
    double t;
    int32_t kind;
    const char* sz;
  } cases[] = {
      {Hms(14, 30, 5), 3, "+143005"},
      {Hms(10, 30, 0), 1, " 103000"},
      {Hms(10, 30, 0), 0, " 103000"},
      {Hms(10, 30, 0), 2, "-103000"},
      {Hms(10, 30, 59.7), 1, " 103100"},  // not 10:30:60
      {Hms(10, 59, 59.6), 1, " 110000"},  // the minute carries into the hour
      {Hms(10, 30, 29.4), 1, " 103029"},
  };
  for (const Case& c : cases) EXPECT_EQ(Time(c.t, c.kind), c.sz) << c.t;
}

// A positive error is late, a negative one early, and the size must exceed 2.0 minutes to show.
// Kind 2 drops early errors and kind 3 late ones. A shown text fills nine columns, so shorter
// errors are padded on the left.
TEST(RtaTexts, ErrorsBeyondTwoMinutesShowByKind) {
  struct Case {
    double d;
    int32_t kind;
    const char* sz;
  } cases[] = {
      {Hms(0, 2, 30), 1, "   + 2:30"},
      {Hms(0, 1, 30), 1, ""},
      {2.0, 1, ""},  // exactly 2 minutes: not shown
      {-2.0, 1, ""},
      {-Hms(1, 5, 20), 1, "- 1:05:20"},
      {-Hms(1, 5, 20), 2, ""},  // at or before: never early
      {-Hms(1, 5, 20), 3, "- 1:05:20"},
      {Hms(0, 3, 0), 3, ""},    // at or after: never late
      {Hms(0, 3, 0), 2, "   + 3:00"},
      {Hms(0, 2, 59.8), 1, "   + 3:00"},  // seconds carried into the minute
      {Hms(12, 0, 0), 1, "+12:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Error(c.d, c.kind), c.sz) << c.d << " kind " << c.kind;
}

class RtaPage : public RevisionPageTest {
 protected:
  // Each test starts in preflight; one that needs another phase sets it before Open, so that the
  // first build of the page already sees it.
  void SetUp() override {
    StartOneMcdu();
    RouteXaorXads();
    rig_->FakePredictions(nullptr);
    Steerer().lPhase = PHASE_PREFLIGHT;
    Steerer().lSpdMode = 2;
  }
  // Returned by reference, so an assignment through it changes the fake's own record.
  SSteerer& Steerer() { return pxtest::FakeSteerer::Rec(); }
  SFcu& Fcu() { return pxtest::FakeFcu::Rec(); }
  // A time constraint at XWA01 with its predicted time.
  EleFpln& Constrain(double cstr, int32_t kind, double pred, int32_t predValid = 1) {
    // XWA01 has to be in the plan, since its index is used directly. The time, kind and prediction
    // sit on the element, while the two flags sit on the plan. Nothing is redrawn here: the page
    // must be opened or built again afterwards.
    EleFpln& e = *Plan().L[IndexOf(Plan(), "XWA01")];
    e.dTimeCstr = cstr;
    e.lTimeCstrKind = kind;
    e.dPredTime = pred;
    Plan().lTimeCstrSet = 1;
    Plan().lPredValid = predValid;
    return e;
  }
};

TEST_F(RtaPage, LateByTwoAndAHalfMinutesShowsTheErrorInAmber) {
  Constrain(Hms(10, 30, 0), 1, Hms(10, 32, 30));
  Open(kRta);
  EXPECT_EQ(Cols(3, 1, 5), "XWA01");
  EXPECT_EQ(Cols(3, 16, 24), " 10:30:00");
  EXPECT_EQ(Cols(5, 17, 24), "10:32:30");
  EXPECT_EQ(Cols(6, 15, 23), "RTA ERROR");
  EXPECT_EQ(Cols(7, 16, 24), "   + 2:30");
  // Attr is indexed from 0, so position 18 is column 19, where the "+" of the padded text stands.
  EXPECT_EQ(Attr(7).substr(18, 6), "AAAAAA");  // amber
  EXPECT_EQ(Cols(7, 1, 7), "MANAGED");
}

TEST_F(RtaPage, LateByAMinuteAndAHalfShowsNoError) {
  // 10:32:30 less 10:31:00 is 1.5 minutes, inside the two-minute limit, so the label goes as well
  // as the value.
  Constrain(Hms(10, 31, 0), 1, Hms(10, 32, 30));
  Open(kRta);
  EXPECT_EQ(Cols(6, 15, 23), "         ");
  EXPECT_EQ(Cols(7, 16, 24), "         ");
}

TEST_F(RtaPage, EarlyErrorsShowWithHoursButNeverForAtOrBefore) {
  // 10:32:30 less 11:37:50 gives -1:05:20, early.
  Constrain(Hms(11, 37, 50), 1, Hms(10, 32, 30));
  Open(kRta);
  EXPECT_EQ(Cols(7, 16, 24), "- 1:05:20");
  // Same times with kind 2: only the kind can account for the error disappearing.
  Constrain(Hms(11, 37, 50), 2, Hms(10, 32, 30));
  // The plan was changed under an open page, so the page is built again and the rig run once
  // before the screen is read.
  rig_->Mcdu(0).MajCurPage(kRta);
  rig_->Idle(1);
  EXPECT_EQ(Cols(3, 16, 24), "-11:37:50");
  EXPECT_EQ(Cols(7, 16, 24), "         ");
}

TEST_F(RtaPage, RequiredTimesShowTheKindAndRoundTheSeconds) {
  Constrain(Hms(14, 30, 5), 3, Hms(14, 30, 5));
  Open(kRta);
  EXPECT_EQ(Cols(3, 16, 24), "+14:30:05");
  Constrain(Hms(10, 30, 59.7), 1, Hms(10, 31, 0));
  rig_->Mcdu(0).MajCurPage(kRta);
  rig_->Idle(1);
  EXPECT_EQ(Cols(3, 16, 24), " 10:31:00");
}

TEST_F(RtaPage, InCruiseEngineOutChoosesSpeedOrMachAgainstTheRecommendedMaximumLevel) {
  Constrain(Hms(10, 30, 0), 1, Hms(10, 30, 0));
  PlanPageValues& pv = rig_->Planner().Fields.Pages.Plan[0];
  pv.dPerfShown[2] = 300.0;  // economy climb speed
  pv.dPerfShown[3] = 0.80;
  pv.dPerfShown[4] = 290.0;  // cruise speed and Mach
  pv.dPerfShown[5] = 0.82;
  Plan().lClbSpdLimOn = 0;
  Plan().lCrzFl = 390;
  // The phase selects the cruise pair, entries 4 and 5; the climb pair holds other values, so a
  // wrong choice would show.
  Steerer().lPhase = PHASE_CRUISE;
  Steerer().lHoldActive = 0;
  rig_->Planner().Fields.Pages.lEngOut = 0;
  Open(kRta);
  EXPECT_EQ(Cols(5, 1, 7), ".82    ");  // FL390: the Mach
  // Engine out: the recommended maximum level, far below the crossover.
  rig_->Planner().Fields.Pages.lEngOut = 1;
  // lCrzFl stays at 390, so the change from Mach to speed can come only from this level.
  rig_->Planner().Fields.Pages.lRecMaxFl = 100;
  rig_->Mcdu(0).MajCurPage(-1);
  rig_->Idle(1);
  EXPECT_EQ(Cols(5, 1, 7), "290    ");
}

TEST_F(RtaPage, WithoutPredictionsEtaErrorAndSpeedShowDashes) {
  // The predicted time is filled in but flagged invalid, so the flag alone must bring the dashes.
  // The error label stays, because a constraint still exists.
  Constrain(Hms(10, 30, 0), 1, Hms(10, 32, 30), 0);
  Open(kRta);
  EXPECT_EQ(Cols(5, 17, 24), "--:--:--");
  EXPECT_EQ(Cols(6, 15, 23), "RTA ERROR");
  EXPECT_EQ(Cols(7, 16, 24), " --:--:--");
  EXPECT_EQ(Cols(5, 1, 7), "---/---");
}

TEST_F(RtaPage, ANewAtWaypointLeavesTheRtaInBracketsWithAStar) {
  Open(kRta);
  EXPECT_EQ(Cols(3, 16, 24).find_first_not_of(' '), std::string::npos);  // blank with AT in brackets
  ASSERT_TRUE(rig_->Type(0, "XWA01"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Cols(3, 1, 5), "XWA01");
  const std::string rta = Cols(3, 16, 24);
  EXPECT_NE(rta.find('['), std::string::npos) << rta;
  EXPECT_NE(rta.find('*'), std::string::npos) << rta;
  // A waypoint alone sets no constraint in the plan; that takes a time entered at 1R.
  EXPECT_EQ(Plan().lTimeCstrSet, 0);
  // The refresh keeps it waiting.
  rig_->Mcdu(0).MajCurPage(-1);
  // With the plan's flag still 0, the brackets must survive a rebuild that finds no constraint in
  // the plan.
  rig_->Idle(1);
  EXPECT_EQ(Cols(3, 16, 24), rta);
}

TEST_F(RtaPage, TypedRtasReachTheWaypointWithTheirKindAndClrLeavesBracketsWithAStar) {
  Open(kRta);
  ASSERT_TRUE(rig_->Type(0, "XWA01"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_TRUE(rig_->Type(0, "++143005"));  // the +/- key: "-" then "+"
  ASSERT_EQ(Scratch(), "+143005");
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(Scratch(), "");
  const EleFpln& e = *Plan().L[IndexOf(Plan(), "XWA01")];
  EXPECT_EQ(e.lTimeCstrKind, 3);
  EXPECT_DOUBLE_EQ(e.dTimeCstr, Hms(14, 30, 5));
  EXPECT_EQ(Cols(3, 16, 24), "+14:30:05");
  // A bad time keeps the constraint and the typed text.
  ASSERT_TRUE(rig_->Type(0, "2575"));
  // Hour 25 and minute 75 are both out of range.
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(Scratch(), "FORMAT ERROR");
  // The first CLR removes only the message and brings the typed text back.
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  EXPECT_EQ(Scratch(), "2575");
  EXPECT_DOUBLE_EQ(e.dTimeCstr, Hms(14, 30, 5));
  // One CLR for each of the four characters of "2575".
  for (int32_t n = 0; n < 4; ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_EQ(Scratch(), "");
  // On an empty scratchpad CLR becomes an entry itself, which 1R then applies to the field as a
  // deletion.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><1R>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Plan().lTimeCstrSet, 0);
  rig_->Mcdu(0).MajCurPage(-1);
  rig_->Idle(1);
  const std::string rta = Cols(3, 16, 24);
  EXPECT_NE(rta.find('['), std::string::npos) << rta;
  EXPECT_NE(rta.find('*'), std::string::npos) << rta;
}

TEST_F(RtaPage, AfterTakeOffTheLastLineShowsTheClockInGreen) {
  HostRecord& h = rig_->Host().Record();
  // The clock comes from the host's record, set before Open so that the first build shows it.
  h.stUtc.wHour = 9;
  h.stUtc.wMinute = 41;
  h.stUtc.wSecond = 30;
  Steerer().lPhase = PHASE_CLIMB;
  Open(kRta);
  EXPECT_EQ(Cols(12, 21, 23), "UTC");
  EXPECT_EQ(Cols(13, 17, 24), "09:41:30");
  EXPECT_EQ(Attr(13).substr(16, 8), "vvvvvvvv");  // green
}

TEST_F(RtaPage, BeforeTakeOffWithoutFromAirportTheLastLineIsEmpty) {
  Open(kRta);
  EXPECT_EQ(Cols(12, 21, 23), "ETT");
  // The line was filled a moment ago, so this also proves that the rebuild wipes the old text.
  Plan().szFrom[0] = '\0';
  rig_->Mcdu(0).MajCurPage(kRta);
  rig_->Idle(1);
  // Two bytes in UTF-8 but one screen cell, and not equal to a space, so the mark is repeated once
  // per column.
  const std::string empty = "\xC2\xB7";  // the empty-cell mark
  EXPECT_EQ(Cols(12, 21, 23), empty + empty + empty);
  EXPECT_EQ(Cols(13, 17, 24), empty + empty + empty + empty + empty + empty + empty + empty);
}

TEST_F(RtaPage, ASequencedRtaWaypointShowsEtaDashesAndNoError) {
  Plan().lPredValid = 1;
  Open(kRta);
  ASSERT_TRUE(rig_->Type(0, "XWA01"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_TRUE(rig_->Type(0, "1030"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_EQ(Scratch(), "");
  ASSERT_EQ(Plan().lTimeCstrSet, 1);
  // Set again after the entries, so that the dashes below come from the missing constraint and not
  // from invalid predictions.
  Plan().lPredValid = 1;
  // The waypoint leaves the plan: no element carries the constraint.
  Plan().L[IndexOf(Plan(), "XWA01")]->dTimeCstr = -1.0;
  rig_->Mcdu(0).MajCurPage(kRta);
  rig_->Idle(1);
  EXPECT_EQ(Cols(5, 17, 24), "--:--:--");
  // Unlike the case without predictions, the label goes too, although lTimeCstrSet is still 1.
  EXPECT_EQ(Cols(6, 15, 23), "         ");
  EXPECT_EQ(Cols(7, 16, 24), "         ");
}

TEST_F(RtaPage, SecRtaBuildsFromTheSecondaryPlan) {
  FPLN& sec = rig_->Planner().SecondaryFPLN;
  ASSERT_NE(rig_->Planner().Services.CopyActiveToSec, nullptr);
  // Copied before Constrain runs, so the primary's constraint does not travel into the secondary
  // plan.
  rig_->Planner().Services.CopyActiveToSec();
  // A time constraint on the primary plan only: SEC RTA waits for its AT.
  Constrain(Hms(10, 30, 0), 1, Hms(10, 32, 30));
  sec.lTimeCstrSet = 0;
  Open(kSecRta);
  EXPECT_EQ(rig_->Planner().Fields.df[PF_SecRtaWpt].lState, FIELD_BRACKETS);
  // One on the secondary plan: its element names the AT field.
  for (int32_t i = 1; i < sec.lNbL && sec.L[i]; ++i)
    if (sec.L[i]->lType < 11 && std::strncmp(sec.L[i]->szIdent, "XWA01", 8) != 0) {
      // The first element past the origin with a type below 11 and a name other than XWA01: the AT
      // field then cannot match by picking up the primary's waypoint.
      sec.L[i]->dTimeCstr = Hms(11, 0, 0);
      sec.L[i]->lTimeCstrKind = 1;
      sec.lTimeCstrSet = 1;
      rig_->Mcdu(0).MajCurPage(kSecRta);
      rig_->Idle(1);
      EXPECT_EQ(rig_->Planner().Fields.df[PF_SecRtaWpt].lState, FIELD_VALUE);
      // The identifier is cut to seven characters before the comparison.
      EXPECT_EQ(std::string(rig_->Planner().Fields.Pages.Plan[1].szRtaWpt), std::string(sec.L[i]->szIdent, strnlen(sec.L[i]->szIdent, 7)));
      EXPECT_EQ(Plan().L[IndexOf(Plan(), "XWA01")]->dTimeCstr, Hms(10, 30, 0));  // the primary untouched
      return;
    }
  // Reached only when the loop found no such element; the bracket check above has already run.
  GTEST_SKIP() << "the secondary plan has no waypoint";
}

}  // namespace
