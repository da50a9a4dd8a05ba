// The flight-plan pages (F-PLN A and B, TMPY, CLB / DES, DIR TO) on the page
// rig: both MCDUs over PLANNER in process and DATABASE.so on the sample
// navigation database. The builder tests lay plans out by hand (predictions
// written by the test, PLANNER's prediction run replaced by one that does
// nothing); the key tests run PLANNER's own services. Lines are read in the
// page notation ({hh} a glyph, "·" an empty cell).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "planner/plan_build.h"

namespace {

namespace pt = planner_traits;

// The tests compare these page numbers with lCurPage. The first group is reached by keys from the
// flight plan, and kClbDes and kDirTo2 are follow-up pages.
constexpr int32_t kFplnA = 64, kFplnB = 65, kLatRev = 66, kTmpyA = 70, kTmpyB = 71, kDirTo = 80, kVertRev = 76,
                  kClbDes = 104, kDirTo2 = 111;

// What the recorded procedures and services were called with.
std::vector<int32_t> g_calls;
// The recorders are free functions because they replace plain function pointers in PLANNER's
// record, so what they log has to live in a global.
void RecordPreds(int32_t f) { g_calls.push_back(f); }
int32_t RecordExit(int32_t v) {
  g_calls.push_back(v);
  return 0;
}
// One call pushes two entries, index then kind, so a single call with index 2 and kind 2 reads as
// {2, 2}.
int32_t RecordCstr(int32_t i, int32_t k) {
  g_calls.push_back(i);
  g_calls.push_back(k);
  return 0;
}
// Logs nothing and returns a fixed result, which the F-PLN key turns into a scratchpad message
// whose words depend on the load.
int32_t TimeCstrExists(int32_t, int32_t) { return 26; }

class FplnPages : public ::testing::Test {
 protected:
  // Returns void because the fatal ASSERT macros compile only in functions without a return value;
  // Show and Airborne follow the same rule.
  void Start(int32_t load = 2) {
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = load;
    // Assigning the new rig alone would build it while the old one is still alive, since
    // make_unique runs before the old pointer is released.
    rig_.reset();  // one rig at a time
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    for (int32_t side : {0, 1}) ASSERT_TRUE(rig_->Keys(side, "<CLR>"));  // "A/C POSITION INVALID"
    // Cleared after the rig is up and the messages are gone, so g_calls holds just what the test
    // itself causes.
    g_calls.clear();
    St().lPhase = PHASE_PREFLIGHT;
    St().lTrueRef = 0;
  }
  // Hand-built plans: PLANNER's prediction run does nothing, so what the
  // test writes stays.
  void HandBuilt(int32_t load = 2) {
    // PLANNER's run is replaced before the first element is added; a real run could overwrite the
    // predictions and distances a test writes by hand.
    Start(load);
    rig_->FakePredictions({});
    Clear(Plan());
  }
  // Deletes from the end, so the index is valid at each step. The loop ends because DelEleFpln
  // lowers the count it gets by address.
  static void Clear(FPLN& p) {
    while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
    p.lPredValid = 0;
    // A negative time means none. Times are minutes of the day, so 0.0 would read as midnight.
    p.dTakeOffTime = p.dRtaTime = -1.0;
    p.lTransAlt = 0;
    p.szAltn[0] = '\0';
  }
  // Appends one element with neutral values: no time constraint and no wind. Tests then overwrite
  // what they need through the returned pointer, which stays owned by the plan.
  EleFpln* Add(int32_t type, const char* ident, int32_t rte = 2) {
    // The count is read before the call appends, so the first element gets 2700, the second 2710,
    // the third 2720, and no two share a position.
    EleFpln* e = pxtest::Add(Plan(), type, ident, 2700.0 + Plan().lNbL * 10.0, 300.0);
    e->lTypeRte = rte;
    // Here the count already includes the new element: the first one gets id 101, the second 102.
    e->lId = 100 + Plan().lNbL;
    e->dTimeCstr = -1.0;
    e->lWindDir = -1;
    return e;
  }
  // The plan of n waypoints after an origin.
  void Waypoints(int32_t n) {
    // The origin takes index 0, so Wnn sits at index nn and the plan has n + 1 elements.
    // Waypoints(5) therefore gives six, the least number that scrolls.
    Add(pt::kOrigin, "XAOR", 0);
    char id[16];
    for (int32_t k = 1; k <= n; ++k) {
      std::snprintf(id, sizeof id, "W%02d", k);
      Add(pt::kWaypoint, id);
    }
  }
  // Sets the page directly, without the key that normally opens it, then runs one idle step before
  // the test reads the screen.
  void Show(int32_t page, int32_t side = 0) {
    ASSERT_EQ(rig_->Mcdu(side).MajCurPage(page), 0);
    rig_->Idle(1);
  }
  FPLN& Plan() { return rig_->Planner().PrimaryFPLN; }
  static SSteerer& St() { return pxtest::FakeSteerer::Rec(); }
  // Columns from..to (1-based) of a line: "{hh}" glyphs and "·" are one cell.
  std::string Cols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Cols(side, line, from, to);
  }
  std::string Line(int32_t line, int32_t side = 0) { return Cols(line, 1, 24, side); }
  // The attribute string holds one plain letter per cell, so a byte substring is enough here,
  // whereas the text itself can hold {hh} groups. Columns count from 1, hence from - 1.
  std::string AttrCols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Screen(side).Attr(line).substr(from - 1, to - from + 1);
  }
  // The scratchpad's message or typed text, without the arrows beside it.
  std::string Pad(int32_t side = 0) {
    // Columns 23 and 24 belong to the arrows. Trailing blanks are trimmed as well, so an empty
    // scratchpad compares equal to "".
    std::string t = rig_->Scratchpad(side).substr(0, 22);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }

  // GoogleTest builds a new fixture object for each test, so this starts out null. A test may
  // still call HandBuilt again to get a second rig.
  std::unique_ptr<pxtest::McduPageRig> rig_;
};

// ---- Line builders on hand-built plans ----

TEST_F(FplnPages, FourElementsShowOnceAndSpecialRowsAreWhiteLarge) {
  HandBuilt();
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "W01");
  Add(pt::kDisco, "");
  Add(pt::kEndFpln, "");
  Show(kFplnA);
  EXPECT_EQ(Cols(3, 1, 4), "XAOR");
  EXPECT_EQ(Cols(5, 1, 3), "W01");
  EXPECT_EQ(Line(7), "---F-PLN DISCONTINUITY--");
  // An attribute letter gives the colour and its case the font: B is large white and b small
  // white; V and v are green, J and j yellow.
  EXPECT_EQ(AttrCols(7, 1, 24), std::string(24, 'B'));
  EXPECT_EQ(Line(9), "------END OF F-PLN------");
  EXPECT_EQ(AttrCols(9, 1, 24), std::string(24, 'B'));
  EXPECT_EQ(Cols(11, 1, 24), std::string(24, ' '));  // no wrap below four elements
  EXPECT_EQ(Cols(14, 23, 24), "  ");                   // no arrows
}

TEST_F(FplnPages, SixElementsShowTheArrowsAndWrapFromTheLastToTheFirst) {
  HandBuilt();
  Waypoints(5);
  Show(kFplnA);
  EXPECT_EQ(Cols(14, 23, 24), "{11}{10}");
  for (int32_t k = 0; k < 3; ++k) ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 3);
  EXPECT_EQ(Cols(3, 1, 3), "W03");
  EXPECT_EQ(Cols(7, 1, 3), "W05");
  EXPECT_EQ(Cols(9, 1, 4), "XAOR");  // wrapped once
  EXPECT_EQ(Cols(11, 1, 3), "W01");
  EXPECT_EQ(Cols(1, 2, 5), "    ");  // FROM only on the first element
}

// The first line moves modulo the count. With seven elements, one step back from 0 gives 6, and
// one step forward from 6 gives 0.
TEST_F(FplnPages, ScrollingBackFromTheTopShowsTheLastElementFirst) {
  HandBuilt();
  Waypoints(6);
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<K15>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 6);
  EXPECT_EQ(Cols(3, 1, 3), "W06");
  EXPECT_EQ(Cols(5, 1, 4), "XAOR");
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 0);
}

// Five elements just fill the five rows, so there is nothing to scroll to; a sixth one makes
// scrolling possible.
TEST_F(FplnPages, ScrollingFiveElementsIsNotAllowed) {
  HandBuilt();
  Waypoints(4);
  Show(kFplnA);
  for (const char* key : {"<K14>", "<K15>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 0);
    // Removes the message, so the next key has to produce its own and cannot pass on the text left
    // by this one.
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
}

TEST_F(FplnPages, WaypointWithoutPredictionsShowsDashesInWhite) {
  HandBuilt();
  Waypoints(1);
  // Seven letters are used to show that a long ident still leaves column 8 blank before the dashes
  // of the time.
  Add(pt::kWaypoint, "ABCDEFG");
  Show(kFplnA);
  EXPECT_EQ(Line(7), "ABCDEFG ----  ---/ -----");
  EXPECT_EQ(AttrCols(7, 9, 24), std::string(16, 'B'));
}

TEST_F(FplnPages, PredictionsShowGreenSmallWithDittosButNeverOnAPagesFirstRow) {
  HandBuilt();
  Waypoints(1);
  for (const char* id : {"W02", "W03"}) {
    EleFpln* e = Add(pt::kWaypoint, id);
    // Minutes of the day: 754 is 12 * 60 + 34, shown as 1234. The altitude, 12000, lies above the
    // transition altitude of 10000 set below and becomes FL120.
    e->dPredTime = 754.0;
    e->dPredSpd = 250.0;
    e->dPredAlt = 12000.0;
  }
  // W04 and W05 bring the list to six elements, which the scrolling further down needs.
  Add(pt::kWaypoint, "W04")->dPredSpd = 300.0;
  Add(pt::kWaypoint, "W05")->dPredSpd = 310.0;
  Plan().lTransAlt = 10000;
  Plan().lPredValid = 1;
  Show(kFplnA);
  EXPECT_EQ(Cols(7, 1, 3), "W02");
  EXPECT_EQ(Cols(7, 9, 24), "1234  250/ FL120");
  EXPECT_EQ(AttrCols(7, 9, 12), "vvvv");
  EXPECT_EQ(AttrCols(7, 15, 24), "vvvvvvvvvv");
  EXPECT_EQ(Cols(9, 13, 24), "   \" /   \"  ");  // the same speed and altitude: dittos
  // On the first row a ditto would have no value above it to point to, so W03, which showed dittos
  // one row below W02, now shows its figures in full.
  ASSERT_TRUE(rig_->Keys(0, "<K14><K14><K14>"));  // W03 on the first row
  ASSERT_EQ(Cols(3, 1, 3), "W03");
  EXPECT_EQ(Cols(3, 13, 24), "  250/ FL120");
}

// 8004 goes down to 8000, 15 goes up to 20, and -80 keeps its sign. The transition altitude is 0
// after Clear, so the values stay in feet.
TEST_F(FplnPages, AltitudesRoundToTheNearestTenFeetBothWays) {
  HandBuilt();
  Waypoints(1);
  struct Case {
    const char* id;
    double alt, spd;
    const char* text;
  } cases[] = {{"W02", 8004.0, 250.0, " 8000"}, {"W03", -80.0, 260.0, "  -80"}, {"W04", 15.0, 270.0, "   20"}};
  for (const Case& c : cases) {
    EleFpln* e = Add(pt::kWaypoint, c.id);
    e->dPredAlt = c.alt;
    // Speed and altitude both change from row to row; an equal value would be drawn as a ditto and
    // hide the rounded text.
    e->dPredSpd = c.spd;
  }
  Plan().lPredValid = 1;
  Show(kFplnA);
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(cases[k].id);
    EXPECT_EQ(Cols(7 + 2 * k, 20, 24), cases[k].text);
  }
}

// The six elements are XAOR, W01, W02, (LIM), (1230) and W03, so three steps bring (LIM) to the
// first row and a fourth brings (1230).
TEST_F(FplnPages, PseudoWaypointsOnTheFirstRowNameLineTwo) {
  HandBuilt();
  Waypoints(2);
  Add(pt::kPseudo, "(LIM)");
  Add(pt::kPseudo, "(1230)");
  Add(pt::kWaypoint, "W03");
  Plan().lPredValid = 1;
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<K14><K14><K14>"));
  ASSERT_EQ(Cols(3, 1, 5), "(LIM)");
  EXPECT_EQ(Cols(2, 1, 6), " (SPD)");
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  ASSERT_EQ(Cols(3, 1, 6), "(1230)");
  EXPECT_EQ(Cols(2, 1, 5), "(UTC)");
  // Without predictions the pseudo waypoints are not shown.
  Plan().lPredValid = 0;
  Show(kFplnA);
  // The list was four steps down, on (1230). With the pseudo waypoints left out, the next real
  // element takes the first row.
  EXPECT_EQ(Cols(3, 1, 3), "W03");
}

TEST_F(FplnPages, TmpyRowsAreYellowAndTheBLayoutShowsDashesWithoutPredictions) {
  HandBuilt();
  Waypoints(3);
  // The leg distance is kept on the element where the leg starts and is drawn in the label above
  // the next one. It is set before the copy is made, so the temporary plan carries it.
  Plan().L[0]->dLegDist = 42.0;
  CreateTmpyFpln();
  // lCurFpln chooses the plan an MCDU shows: 0 is the active plan and 2 the temporary one.
  rig_->Mcdu(0).lCurFpln = 2;
  Show(kTmpyA);
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kTmpyA);
  EXPECT_EQ(Cols(1, 7, 10), "TMPY");
  EXPECT_EQ(AttrCols(3, 1, 4), "JJJJ");
  EXPECT_EQ(AttrCols(5, 1, 3), "JJJ");
  EXPECT_EQ(Cols(4, 17, 21), " 42NM");
  EXPECT_EQ(AttrCols(4, 17, 21), "jjjjj");  // the first label's distance
  EXPECT_EQ(AttrCols(4, 9, 11), "bbb");     // its bearing white
  EXPECT_EQ(Cols(13, 1, 6), "{12}ERASE");
  Show(kFplnB);
  EXPECT_EQ(Cols(5, 9, 24), " --.-   ---{17}/---");
  EXPECT_EQ(AttrCols(5, 9, 24), std::string(16, 'B'));
}

// Each part of a row is compared with the row above on its own. W04 differs from W03 in wind speed
// alone, so it shows dittos for EFOB and direction but 045 in full.
TEST_F(FplnPages, TheBLayoutShowsEfobAndWindWithDittosBelowTheFirstRow) {
  HandBuilt();
  Waypoints(1);
  for (const char* id : {"W02", "W03", "W04"}) {
    EleFpln* e = Add(pt::kWaypoint, id);
    e->dEfob = 12.34;
    e->lWindDir = 270;
    e->lWindSpd = 50;
  }
  Plan().L[4]->lWindSpd = 45;
  // The sixth element, without which the list would refuse to scroll.
  Add(pt::kWaypoint, "W05");
  Plan().lPredValid = 1;
  Show(kFplnB);
  // The bytes C2 B7 are "·" in UTF-8. Each pair is one empty cell, which makes 14 cells for
  // columns 10 to 23.
  EXPECT_EQ(Cols(2, 10, 23), "EFOB\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7T\xC2\xB7WIND");
  EXPECT_EQ(Cols(7, 9, 24), " 12.3   270{17}/050");
  EXPECT_EQ(AttrCols(7, 9, 16), "vvvvvvvv");
  EXPECT_EQ(Cols(9, 9, 24), "   \"     \" {17}/ \" ");
  EXPECT_EQ(Cols(11, 9, 24), "   \"     \" {17}/045");
  // The first row of a page shows its values.
  ASSERT_TRUE(rig_->Keys(0, "<K14><K14><K14>"));
  ASSERT_EQ(Cols(3, 1, 3), "W03");
  EXPECT_EQ(Cols(3, 9, 24), " 12.3   270{17}/050");
}

TEST_F(FplnPages, TheToHoldShowsItsTurnAndTheExitPromptOnlyOnTheActivePlan) {
  HandBuilt();
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kHold, "HOLD L");
  Add(pt::kWaypoint, "W02");
  // The element is named HOLD L, but the TO hold takes its turn from the steerer record, so 2 here
  // makes the row read HOLD R.
  St().lHoldTurn = 2;
  Show(kFplnA);
  EXPECT_EQ(Cols(5, 1, 6), "HOLD R");
  EXPECT_EQ(Cols(4, 2, 13), "       HOLD ");
  EXPECT_EQ(Cols(4, 17, 23), "    IMM");
  EXPECT_EQ(AttrCols(4, 17, 23), "aaaaaaa");
  EXPECT_EQ(Cols(5, 18, 24), "  EXIT*");
  EXPECT_EQ(AttrCols(5, 18, 24), "AAAAAAA");
  // With the exit already commanded, the same two lines offer the way back into the hold.
  St().lHoldExit = 1;
  Show(kFplnA);
  EXPECT_EQ(Cols(4, 17, 23), " RESUME");
  EXPECT_EQ(Cols(5, 18, 24), "  HOLD*");
  CreateTmpyFpln();
  rig_->Mcdu(0).lCurFpln = 2;
  Show(kTmpyA);
  EXPECT_EQ(Cols(4, 17, 23), "       ");
  EXPECT_EQ(Cols(5, 18, 24), "       ");
}

// The variation is taken off the inbound course: 5 - 10 gives -5, and a full turn added makes it
// 355.
TEST_F(FplnPages, TheHoldsInboundCourseIsBroughtIntoARoundTurn) {
  HandBuilt();
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kHold, "HOLD L");
  Add(pt::kWaypoint, "W02");
  St().dHoldInbound = 5.0;
  St().dMagVar = 10.0;
  Show(kFplnA);
  EXPECT_EQ(Cols(6, 2, 6), "C355{17}");
}

// The destination is element 4 and the alternate element 8. The key puts the airport on the fourth
// row, so the first line becomes 4 - 3 = 1, then 8 - 3 = 5, and the third press returns to 0.
TEST_F(FplnPages, AirportKeyStepsThroughDestinationAlternateAndTop) {
  HandBuilt();
  Waypoints(3);
  Add(pt::kDest, "XADS", 2);
  Add(pt::kEndFpln, "");
  Add(pt::kOrigin, "XADS", 11);
  Add(pt::kWaypoint, "W09", 11);
  Add(pt::kDest, "XADU", 15);
  Add(pt::kEndAltn, "");
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<AIRPORT>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 1);
  EXPECT_EQ(Cols(9, 1, 4), "XADS");  // the fourth row
  std::strcpy(Plan().szAltn, "XADU");
  ASSERT_TRUE(rig_->Keys(0, "<AIRPORT>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 5);
  EXPECT_EQ(Cols(9, 1, 4), "XADU");
  ASSERT_TRUE(rig_->Keys(0, "<AIRPORT>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 0);
}

TEST_F(FplnPages, AirportKeyWithNeitherDestinationNorPposKeepsTheList) {
  HandBuilt();
  Waypoints(6);
  // Making the origin a plain waypoint leaves no airport in the plan, so the key finds nothing to
  // step to and the first line stays at 2.
  Plan().L[0]->lType = pt::kWaypoint;
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<K14><K14>"));
  ASSERT_TRUE(rig_->Keys(0, "<AIRPORT>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 2);
}

// ---- Keys ----

TEST_F(FplnPages, WhileTheOtherMcduShowsDirToEveryPlanKeyIsRefused) {
  HandBuilt();
  Waypoints(3);
  Show(kFplnA);
  // The page number of the other MCDU is written directly; that field alone is enough for the keys
  // here to be refused.
  rig_->Mcdu(1).lCurPage = kDirTo;
  for (const char* key : {"<1L>", "<3R>", "<6L>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Pad(), "DIR TO IN PROCESS");
    EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  ASSERT_TRUE(rig_->Type(0, "XWB01"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Pad(), "DIR TO IN PROCESS");
  // Four elements as before: the refused entry has inserted neither the waypoint nor a
  // discontinuity.
  EXPECT_EQ(Plan().lNbL, 4);
  // Once the other MCDU has left DIR TO the keys work again.
  rig_->Mcdu(1).lCurPage = kFplnA;
  // The first CLR removes the message and the held one the typed text. With text left in the
  // scratchpad, 2L would be an entry and not open LAT REV.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD><2L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
}

TEST_F(FplnPages, OverflyMarksTheElementAndAsksForNewPredictions) {
  HandBuilt();
  Waypoints(3);
  rig_->Planner().Services.ForceNouvellesPreds = RecordPreds;
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<OVFY><3L>"));
  EXPECT_EQ(Plan().L[2]->lFlyOver, 1);
  // A single request, for plan 0, the active one.
  EXPECT_EQ(g_calls, std::vector<int32_t>{0});
  EXPECT_EQ(Cols(7, 1, 4), "W02{19}");
  // The overfly mark is refused on the FROM, which keeps its flag at 0.
  ASSERT_TRUE(rig_->Keys(0, "<OVFY><1L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Plan().L[0]->lFlyOver, 0);
}

// The key passes the opposite of lHoldExit: 1 while it is 0, then 0 while it is 1. The recorder
// does not change the flag, so the test sets it between the two presses.
TEST_F(FplnPages, TheToHoldsRightKeyTogglesImmediateExitAndALowerHoldIsRefused) {
  HandBuilt();
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kHold, "HOLD L");
  Add(pt::kWaypoint, "W02");
  Add(pt::kHold, "HOLD R");
  rig_->Planner().Fields.Procs.ImmExitHold = RecordExit;
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));
  St().lHoldExit = 1;
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));
  EXPECT_EQ(g_calls, (std::vector<int32_t>{1, 0}));
  // The hold on the fourth row is element 3, not the TO, so the key is refused and the call count
  // stays at two.
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(g_calls.size(), 2u);
}

// Left keys open LAT REV and right keys VERT REV, both on the element beside the key, whose index
// goes to lRevWpt. The sixth row stands for the destination, here element 4.
TEST_F(FplnPages, RevisionKeysOpenLatRevAndVertRevOnTheElement) {
  HandBuilt();
  Waypoints(3);
  Add(pt::kDest, "XADS");
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
  EXPECT_EQ(rig_->Planner().lRevWpt, 1);
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kVertRev);
  EXPECT_EQ(rig_->Planner().lRevWpt, 4);
}

TEST_F(FplnPages, AfterTakeOffTheFromIsFixedAndTheToNeedsNav) {
  HandBuilt();
  Waypoints(3);
  Show(kFplnA);
  // A known value, so that the check after the refused entries can tell that they chose no
  // element.
  rig_->Planner().lRevWpt = 0;
  St().lPhase = PHASE_CLIMB;
  ASSERT_TRUE(rig_->Type(0, "XWB01"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));  // the message, then the typed text
  ASSERT_TRUE(rig_->Type(0, "XWB01"));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED IN NAV");
  EXPECT_EQ(rig_->Planner().lRevWpt, 0);
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
  // In NAV the same entry passes the check and becomes the TO, a
  // discontinuity after it. The aircraft is 20 NM from the TO: at 0 NM
  // PLANNER would pass the new TO and its discontinuity at its next cycle.
  St().cLatMode = 3;
  St().dDistToGo = 20.0;
  ASSERT_TRUE(rig_->Type(0, "XWB01"));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Pad(), "");  // taken: the typed text is gone
  std::string plan;
  // Joins the plan into one string, with "-" for a discontinuity, so that a single comparison
  // covers order, idents and count.
  for (int32_t i = 0; i < Plan().lNbL; ++i)
    plan += std::string(i ? "," : "") + (Plan().L[i]->lType == pt::kDisco ? "-" : Plan().L[i]->szIdent);
  EXPECT_EQ(plan, "XAOR,XWB01,-,W01,W02,W03");
  EXPECT_EQ(Cols(5, 1, 5), "XWB01");
}

TEST_F(FplnPages, ClearingAConstraintWithATimeConstraintNamesIt) {
  // HandBuilt runs again for each load because the load is an option given when the rig is built.
  for (int32_t load : {2, 4}) {
    SCOPED_TRACE(load);
    HandBuilt(load);
    Waypoints(3);
    rig_->Planner().Services.ClrFplnCstr = TimeCstrExists;
    Show(kFplnA);
    ASSERT_TRUE(rig_->Keys(0, "<CLR><3R>"));
    EXPECT_EQ(Pad(), load < 4 ? "TIME CONSTRAINT EXISTS" : "RTA EXISTS");
  }
}

// The key on an intercept revises the element after it. From index 4 of five that is 5, which
// wraps to 0. From index 3 of four it is 4, and so short a list does not wrap, so the key is
// refused.
TEST_F(FplnPages, AnInterceptStepPastTheEndWrapsOrIsRefused) {
  HandBuilt();
  Waypoints(3);
  Add(pt::kIntercept, "INTCPT");
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));  // five elements: the step wraps to the first
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
  EXPECT_EQ(rig_->Planner().lRevWpt, 0);

  HandBuilt();
  Waypoints(2);
  Add(pt::kIntercept, "INTCPT");
  Show(kFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
}

// Used as it stands, -1 would make 2L choose element 0 and a step forward end at 0. Both results
// are 1, as they are when starting from the top.
TEST_F(FplnPages, ARestoredNegativeFirstLineIsTakenAsTheTop) {
  HandBuilt();
  Waypoints(6);
  Show(kFplnA);
  rig_->Mcdu(0).lFirstLine = -1;
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(rig_->Planner().lRevWpt, 1);
  Show(kFplnA);
  rig_->Mcdu(0).lFirstLine = -1;
  ASSERT_EQ(rig_->Mcdu(0).MajCurPage(-1), 0);
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 1);
}

// ---- TMPY and CLB / DES ----

TEST_F(FplnPages, ATemporaryPlanTakesTheLineKeysUntilInsertOrErase) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
  ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<1R><6R>"));
  // Inserting an unchanged copy has to leave this count as it is.
  const int32_t n = Plan().lNbL;
  // CreateTmpyFpln gives the temporary plan to the MCDU named here, so lCurFpln becomes 2 without
  // the test setting it.
  rig_->Planner().lMcduSide = 0;
  CreateTmpyFpln();
  ASSERT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kTmpyA);
  for (const char* key : {"<2L>", "<3R>"}) {
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Pad(), "TMPY F-PLN EXISTS");
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kTmpyB);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));  // INSERT
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnB);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(Plan().lNbL, n);
  // Last shown in the B layout: a new temporary plan shows TMPY B.
  CreateTmpyFpln();
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kTmpyB);
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));  // ERASE
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnB);
  EXPECT_EQ(rig_->Planner().TmpyFPLN.lNbL, 0);
}

TEST_F(FplnPages, TheClbDesChoiceMakesTheAltitudeConstraint) {
  HandBuilt();
  Waypoints(3);
  rig_->Planner().Fields.Procs.InsCrtFPLN = RecordCstr;
  Show(kFplnA);
  // Opening LAT REV on the third row is what leaves 2 in lRevWpt, the element the CLB / DES page
  // then works on.
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));  // the revised element: W02
  ASSERT_EQ(rig_->Planner().lRevWpt, 2);
  Show(kClbDes);
  EXPECT_EQ(Cols(13, 1, 4), "*CLB");
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  // Starts at 1, so that the 0 found after 6L must have been written by the key. The call {2, 2}
  // is element 2 with the altitude kind.
  rig_->Planner().Fields.Pages.lClbDesChoice = 1;
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Planner().Fields.Pages.lClbDesChoice, 0);
  EXPECT_EQ(g_calls, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
}

// ---- DIR TO ----

class DirToPages : public FplnPages {
 protected:
  // Brings MCDU 1 to DIR TO with the aircraft in the climb. The course of 90 on the origin is that
  // of the leg into W01, from which the radial is preset.
  void Airborne(int32_t load) {
    HandBuilt(load);
    Waypoints(4);
    Plan().L[0]->dLegCrs = 90.0;
    rig_->Planner().Fields.Pages.lIrsAligned = 1;
    rig_->ModelAv().dAltitude = rig_->ModelAv().dRadioAlt = 3000.0;
    St().lPhase = PHASE_CLIMB;
    Show(kFplnA);
    ASSERT_TRUE(rig_->Keys(0, "<DIR>"));
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kDirTo);
  }
};

// The leg into W01 has course 90, so the radial on which the aircraft comes in is 90 + 180 = 270,
// held as magnetic.
TEST_F(DirToPages, ChoosingTheToPresetsTheReciprocalRadialIn) {
  Airborne(2);
  EXPECT_EQ(Cols(5, 1, 3), "W01");  // from element 1, beside 2L
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kDirTo2);
  EXPECT_EQ(Cols(3, 2, 4), "W01");
  EXPECT_EQ(Cols(3, 19, 24), "270{17} *");
  const BddBearing& in = rig_->Planner().Fields.Pages.DirToEntered[0].RadialIn;
  EXPECT_DOUBLE_EQ(in.dDeg, 270.0);
  EXPECT_EQ(in.lMagnetic, 1);
  // A reference into PLANNER's record, so the check after going back to DIR TO sees the flag as it
  // is then.
  const DirToPreviewRec& v = rig_->Planner().Fields.Pages.DirToPreview[0];
  EXPECT_EQ(v.lShow, 1);
  EXPECT_STREQ(v.szIdent, "W01");
  // Positions are in minutes of arc. The preview line runs 380 NM west of W01, and the distance is
  // divided by the cosine of the latitude to give longitude; at 60 degrees it would be 760
  // minutes.
  EXPECT_NEAR(v.dEndLong, Plan().L[1]->dLong - 380.0 / std::cos(Plan().L[1]->dLat / 60.0 * M_PI / 180.0), 5.0);
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));  // no RADIAL OUT yet
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  // The first CLR removes the message, and the second puts CLR into the scratchpad for 1L to take.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR><1L>"));  // CLR on 1L: back to DIR TO
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kDirTo);
  EXPECT_EQ(v.lShow, 0);
}

TEST_F(DirToPages, AtLoadOneTheNdShowsNoPreview) {
  Airborne(1);
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kDirTo2);
  EXPECT_EQ(rig_->Planner().Fields.Pages.DirToPreview[0].lShow, 0);
}

TEST_F(DirToPages, DirToGoesToTheFlightPlanOnBothMcdus) {
  Airborne(2);
  // MCDU 2 is on DIR TO before the choice is made on MCDU 1, which is how the test can see both
  // sides leave the page.
  ASSERT_TRUE(rig_->Keys(1, "<DIR>"));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, kDirTo);
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));  // W02
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kDirTo2);
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 0);
  // The plan now starts at a turning point, and W01, which lay before the chosen element, is gone.
  EXPECT_EQ(Cols(3, 1, 3), "T-P");
  EXPECT_EQ(Cols(5, 1, 3), "W02");
  EXPECT_EQ(rig_->Mcdu(1).lCurPage, kFplnA);
  EXPECT_EQ(rig_->Mcdu(1).lFirstLine, 0);
}

TEST_F(DirToPages, ATypedWaypointOpensTheSecondPageAndRadialOutTakesTheMark) {
  Airborne(2);
  ASSERT_TRUE(rig_->Type(0, "XWB01"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kDirTo2);
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Cols(3, 2, 6), "XWB01");
  EXPECT_EQ(Cols(3, 24, 24), " ");  // not in the plan: no RADIAL IN preset
  const DirToPreviewRec& v = rig_->Planner().Fields.Pages.DirToPreview[0];
  EXPECT_STREQ(v.szIdent, "XWB01");
  EXPECT_EQ(v.lShow, 1);
  ASSERT_TRUE(rig_->Type(0, "090"));
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Cols(5, 24, 24), "*");
  EXPECT_EQ(Cols(3, 24, 24), " ");
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));  // RADIAL IN has no mark now
  EXPECT_EQ(Pad(), "NOT ALLOWED");
}

// The plan is cut to two elements after the page was opened, so the fourth row lies past the last
// index, 1, and must not be read.
TEST_F(DirToPages, AnElementBeyondAShortPlanIsRefused) {
  Airborne(2);
  Clear(Plan());
  Add(pt::kWaypoint, "PPOS");
  Add(pt::kWaypoint, "W01");
  Show(kDirTo);
  rig_->Mcdu(0).lFirstLine = 1;
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kDirTo);
}

// ---- The flight-plan part of the whole flight ----

TEST_F(FplnPages, ScenarioTheCompanyRouteOnFplnAndAWaypointInserted) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
  ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<1R><6R>"));  // the first company route
  ASSERT_STREQ(Plan().szCoRte, "XAODS01");
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN><CLR>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  EXPECT_EQ(Cols(1, 2, 5), "FROM");
  EXPECT_EQ(Cols(3, 1, 4), "XAOR");
  const char* route[] = {"XWA01", "XWA02", "XWA03", "XTM02"};
  for (int32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(route[k]);
    const std::string ident = route[k];
    // Row k shows element k + 1, because the origin has the first row. The width comes from the
    // ident, so the rest of the row is not compared.
    EXPECT_EQ(Cols(5 + 2 * k, 1, static_cast<int32_t>(ident.size())), ident);
    EXPECT_STREQ(Plan().L[k + 1]->szIdent, route[k]);
  }
  EXPECT_EQ(AttrCols(5, 1, 8), "BBBBBBBB");  // the TO element white
  EXPECT_EQ(AttrCols(7, 1, 8), "VVVVVVVV");
  EXPECT_EQ(Cols(13, 1, 4), "XADS");
  // No dashes in these columns means that PLANNER's own prediction run has reached the
  // destination.
  EXPECT_NE(Cols(13, 16, 19), "----");

  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(Cols(3, 1, 5), "XWA01");
  ASSERT_TRUE(rig_->Keys(0, "<K15>"));

  const int32_t n = Plan().lNbL;
  ASSERT_TRUE(rig_->Type(0, "XWB01"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Pad(), "");
  // Two more elements, the waypoint and the discontinuity behind it. 3L stands for index 2, so
  // XWB01 goes in ahead of XWA02, which moves to index 4.
  ASSERT_EQ(Plan().lNbL, n + 2);
  EXPECT_STREQ(Plan().L[2]->szIdent, "XWB01");
  EXPECT_EQ(Plan().L[3]->lType, pt::kDisco);
  EXPECT_EQ(Cols(7, 1, 5), "XWB01");
  EXPECT_EQ(Line(9), "---F-PLN DISCONTINUITY--");

  ASSERT_TRUE(rig_->Keys(0, "<CLR><4L>"));
  EXPECT_EQ(Plan().lNbL, n + 1);
  EXPECT_STREQ(Plan().L[3]->szIdent, "XWA02");
  EXPECT_EQ(Cols(9, 1, 5), "XWA02");
}

}  // namespace
