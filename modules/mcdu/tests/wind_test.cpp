// The wind pages on the page rig: HISTORY WIND and its INSERT into the climb
// table, CLIMB WIND entries and checks, CRUISE WIND over a plan built for
// the test, DESCENT WIND with the alternate's line. PLANNER's predictions
// are replaced by a fake that computes nothing, so the profile the test
// writes into the plan stays.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "planner/plan_build.h"
#include "records/planner_traits.h"

namespace {

namespace pt = planner_traits;

constexpr int32_t kInitA = 0, kHistWind = 2, kDesWind = 10, kClbWind = 99, kCrzWind = 103;

class WindPages : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_ = std::make_unique<pxtest::McduPageRig>();
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    rig_->FakePredictions({});
    ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
  }
  FPLN& Plan() { return rig_->Planner().PrimaryFPLN; }
  int32_t Page() { return rig_->Mcdu(0).lCurPage; }
  void ToClimbWind() {
    ASSERT_TRUE(rig_->Keys(0, "<INIT><5R>"));
    ASSERT_EQ(Page(), kClbWind);
  }
  void ToHistoryWind(int32_t lCrzFl) {
    Plan().lCrzFl = lCrzFl;
    ToClimbWind();
    ASSERT_TRUE(rig_->Keys(0, "<1R>"));
    ASSERT_EQ(Page(), kHistWind);
  }
  // Columns from..to (1-based) of a line: "{hh}" glyphs and "·" are one cell.
  std::string Cols(int32_t line, int32_t from, int32_t to) {
    return rig_->Cols(0, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to) {
    return rig_->Screen(0).Attr(line).substr(from - 1, to - from + 1);
  }

  // EQ-600 (origin, nine waypoints, destination) with a profile: elements
  // 1-2 climb, 3-7 cruise, 8 onwards descent.
  void CruisePlan() {
    ASSERT_TRUE(pxtest::BuildEq600(Plan()));
    for (int32_t i = 0; i < Plan().lNbL; ++i) Plan().L[i]->lLegWord = i <= 2 ? 0 : i <= 7 ? 1 : 2;
    Plan().lPredValid = 1;
  }
  std::string Ident() { return Cols(1, 17, 22); }
  // Columns from..to hold nothing but blanks and empty cells.
  bool Blank(int32_t line, int32_t from, int32_t to) {
    std::string t = Cols(line, from, to);
    for (size_t k; (k = t.find("\xC2\xB7")) != std::string::npos;) t.replace(k, 2, " ");
    return t.find_first_not_of(' ') == std::string::npos;
  }
  // The scratchpad's typed text or message (columns 1..22), trailing blanks cut.
  std::string Pad() {
    std::string t = rig_->Screen(0).Line(14).substr(0, 22);
    const std::string a = rig_->Screen(0).Attr(14).substr(0, 22);
    size_t n = t.size();
    while (n > 0 && (t[n - 1] == ' ' || a[n - 1] == '\xB7')) --n;
    return t.substr(0, n);
  }
  // CLR until the scratchpad is empty.
  void ClearPad() {
    for (int32_t k = 0; k < 30 && !Pad().empty(); ++k) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    ASSERT_EQ(Pad(), "");
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

// ---- HISTORY WIND ----

struct HistCase {
  int32_t lCrzFl;
  const char* wind[5];  // columns 1..8 of lines 3, 5, 7, 9, 11; "" a blank line
  const char* fl[5];    // columns 11..15
  int32_t lMarkLine;    // the line of the "CRZ FL" mark
};

TEST_F(WindPages, HistoryWindPlacesTheCruiseLevelAmongTheDefaultLevels) {
  const HistCase cases[] = {
      // interpolated: 80 + 30 x 60 / 100 = 98, 20 + 60 x 5 / 100 = 23
      {310, {"020{17}/010", "050{17}/015", "080{17}/020", "098{17}/023", "110{17}/025"},
       {"FL50", "FL150", "FL250", "FL310", "FL350"}, 8},
      {250, {"020{17}/010", "050{17}/015", "080{17}/020", "110{17}/025", ""},
       {"FL50", "FL150", "FL250", "FL350", ""}, 6},
      // below the lowest level: the lowest line's wind
      {40, {"020{17}/010", "020{17}/010", "050{17}/015", "080{17}/020", "110{17}/025"},
       {"FL40", "FL50", "FL150", "FL250", "FL350"}, 2},
      // above the highest: a fifth line with the fourth line's wind
      {390, {"020{17}/010", "050{17}/015", "080{17}/020", "110{17}/025", "110{17}/025"},
       {"FL50", "FL150", "FL250", "FL350", "FL390"}, 10},
  };
  for (const HistCase& c : cases) {
    SCOPED_TRACE(c.lCrzFl);
    ToHistoryWind(c.lCrzFl);
    for (int32_t k = 0; k < 5; ++k) {
      const int32_t line = 3 + 2 * k;
      if (!c.wind[k][0]) {
        EXPECT_TRUE(Blank(line, 1, 16)) << "line " << line << ": " << Cols(line, 1, 16);
        continue;
      }
      EXPECT_EQ(Cols(line, 1, 8), c.wind[k]) << "line " << line;
      std::string fl = Cols(line, 11, 15);
      fl.erase(fl.find_last_not_of(' ') + 1);
      EXPECT_EQ(fl, c.fl[k]) << "line " << line;
      EXPECT_EQ(AttrCols(line, 1, 3), "vvv") << "line " << line;  // small green
    }
    for (int32_t line = 2; line <= 10; line += 2)
      EXPECT_EQ(Cols(line, 10, 15) == "CRZ FL", line == c.lMarkLine) << "line " << line;
    EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
    EXPECT_EQ(AttrCols(13, 18, 24), "AAAAAAA");
  }
}

TEST_F(WindPages, InsertCopiesTheHistoryIntoTheClimbTableInFeetAndSmallFont) {
  ToHistoryWind(310);
  Plan().lTripWindMode = 1;
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(Page(), kClbWind);
  const int32_t alts[5] = {5000, 15000, 25000, 31000, 35000};
  for (int32_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Plan().ClbWind[k].lAlt, alts[k]);
    // small cyan: the attribute letters are lower case
    EXPECT_EQ(AttrCols(3 + 2 * k, 1, 3), "ccc");
  }
  EXPECT_EQ(Plan().ClbWind[3].lDir, 98);
  EXPECT_EQ(Plan().ClbWind[3].lSpd, 23);
  EXPECT_EQ(Plan().lHistWindInserted, 1);
  EXPECT_EQ(Plan().lTripWindMode, 0);
  EXPECT_EQ(rig_->Scratchpad(0), "");
  // once inserted, HISTORY WIND offers no INSERT and 6R does nothing
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_EQ(Page(), kHistWind);
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Page(), kHistWind);
}

TEST_F(WindPages, InsertOfFourLinesLeavesTheFifthClimbLineEmpty) {
  Plan().ClbWind[4] = {300, 40, 39000, 2};
  ToHistoryWind(250);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(Page(), kClbWind);
  EXPECT_EQ(Plan().ClbWind[3].lAlt, 35000);
  EXPECT_EQ(Plan().ClbWind[4].lAlt, -1);
  EXPECT_EQ(Cols(11, 1, 1), "[");
}

// HISTORY WIND left on the screen into the climb: the climb winds are fixed
// (CLIMB WIND refuses their entries), so INSERT no longer replaces them.
TEST_F(WindPages, HistoryWindLeftShownIntoTheClimbInsertsNothing) {
  Plan().ClbWind[0] = {270, 20, 5000, 2};
  ToHistoryWind(310);
  ASSERT_EQ(Cols(13, 18, 24), "INSERT*");
  pxtest::FakeSteerer::Rec().lPhase = PHASE_CLIMB;
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Page(), kHistWind);
  EXPECT_EQ(Plan().ClbWind[0].lDir, 270);
  EXPECT_EQ(Plan().ClbWind[0].lAlt, 5000);
  EXPECT_EQ(Plan().lHistWindInserted, 0);
  EXPECT_EQ(Cols(13, 18, 24), "       ");
}

TEST_F(WindPages, AfterADatabaseSwapHistoryWindStaysBlank) {
  rig_->Planner().Fields.Pages.bDbSwapped = 1;
  ToHistoryWind(310);
  for (int32_t line = 3; line <= 11; line += 2) EXPECT_TRUE(Blank(line, 1, 16)) << "line " << line;
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Page(), kHistWind);
  EXPECT_EQ(Plan().lHistWindInserted, 0);
}

// ---- CLIMB WIND ----

TEST_F(WindPages, ClimbWindTakesAThreePartWindAndRefusesAShortOneOnAnEmptyLine) {
  ToClimbWind();
  EXPECT_EQ(Cols(3, 20, 24), "WIND>");
  ASSERT_TRUE(rig_->Type(0, "270/20"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "FORMAT ERROR");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  EXPECT_EQ(rig_->Scratchpad(0), "270/20");  // the refused entry is kept
  ClearPad();
  ASSERT_TRUE(rig_->Type(0, "270/20/5000"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(Plan().ClbWind[0].lDir, 270);
  EXPECT_EQ(Plan().ClbWind[0].lSpd, 20);
  EXPECT_EQ(Plan().ClbWind[0].lAlt, 5000);
  EXPECT_EQ(AttrCols(3, 1, 3), "CCC");  // entered: cyan, large
  EXPECT_EQ(Cols(5, 1, 1), "[");         // the next line opens
  // a direction and speed alone now go onto the line with its level
  ASSERT_TRUE(rig_->Type(0, "280/30"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(Plan().ClbWind[0].lDir, 280);
}

TEST_F(WindPages, AfterTakeOffClimbWindIsFixedAndRefusesEntries) {
  Plan().ClbWind[0] = {270, 20, 5000, 2};
  pxtest::FakeSteerer::Rec().lPhase = PHASE_CLIMB;
  ToClimbWind();
  EXPECT_EQ(AttrCols(3, 1, 3), "VVV");  // fixed: green, large as entered
  EXPECT_EQ(Cols(5, 1, 4), "    ");
  EXPECT_EQ(Cols(3, 20, 24), "     ");  // no HISTORY WIND link after preflight
  ASSERT_TRUE(rig_->Type(0, "280/30/6000"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  EXPECT_EQ(Plan().ClbWind[0].lDir, 270);
  ASSERT_TRUE(rig_->Keys(0, "<CLR><1R>"));
  EXPECT_EQ(Page(), kClbWind);
}

TEST_F(WindPages, ClimbWindSetsTheTakeOffTransitionAltitude) {
  Plan().lTransAlt = 4000;
  Plan().ClbWind[0] = {270, 20, 5000, 2};
  ToClimbWind();
  EXPECT_EQ(rig_->Planner().PrimaryFPLN.lTransAlt, 4000);
  EXPECT_EQ(Cols(3, 10, 14), "FL050");
}

// ---- CRUISE WIND ----

TEST_F(WindPages, ClimbWind5RGoesToTheFirstCruiseWaypointAndTheArrowsScrollAround) {
  CruisePlan();
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kCrzWind);
  EXPECT_EQ(rig_->Planner().lRevWpt, 3);
  const std::string first = Plan().L[3]->szIdent;
  EXPECT_EQ(Ident().substr(0, first.size()), first);
  EXPECT_EQ(Cols(14, 23, 24), "{10}{11}");  // the large arrows
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(rig_->Planner().lRevWpt, 4);
  // back past the first cruise waypoint: round to the last one
  ASSERT_TRUE(rig_->Keys(0, "<K15><K15>"));
  EXPECT_EQ(rig_->Planner().lRevWpt, 7);
  // on past the last: round to the first
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(rig_->Planner().lRevWpt, 3);
  EXPECT_EQ(Pad(), "");
}

TEST_F(WindPages, CruiseWindWalksStopAtTheEndsOfThePlan) {
  CruisePlan();
  // every element from the first cruise waypoint on is passed over on entry
  for (int32_t i = 3; i < Plan().lNbL; ++i) std::snprintf(Plan().L[i]->szIdent, 8, "MANUAL");
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kCrzWind);
  EXPECT_EQ(rig_->Planner().lRevWpt, 3);  // nothing found: the page keeps its element
  // scrolling finds nothing either way and keeps it
  ASSERT_TRUE(rig_->Keys(0, "<K14><K15>"));
  EXPECT_EQ(rig_->Planner().lRevWpt, 3);
  // an element outside the plan starts at the first cruise waypoint
  rig_->Planner().lRevWpt = 5000;
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_GE(rig_->Planner().lRevWpt, 1);
  EXPECT_LT(rig_->Planner().lRevWpt, Plan().lNbL);
}

TEST_F(WindPages, CruiseWindPassesDiscontinuitiesAndHoldsWhenScrolling) {
  CruisePlan();
  Plan().L[4]->lType = pt::kDisco;
  Plan().L[6]->lType = pt::kHold;  // a hold: two further
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(rig_->Planner().lRevWpt, 3);
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(rig_->Planner().lRevWpt, 5);
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));  // 6 is a hold: 8 is past the cruise, round to 3
  EXPECT_EQ(rig_->Planner().lRevWpt, 3);
}

TEST_F(WindPages, WithoutPredictionsTheCruiseStartsWhereTheEnRoutePartStaysEnRoute) {
  CruisePlan();
  Plan().lPredValid = 0;
  // route parts: 1 departure up to element 3, 2 en route, 3 arrival from 8;
  // element 5 drops back to the departure part, a discontinuity at 6 does not count
  for (int32_t i = 1; i < Plan().lNbL; ++i) Plan().L[i]->lTypeRte = i <= 3 ? 1 : i >= 8 ? 3 : 2;
  Plan().L[5]->lTypeRte = 1;
  Plan().L[6]->lType = pt::kDisco;
  Plan().L[6]->lTypeRte = 0;
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kCrzWind);
  EXPECT_EQ(rig_->Planner().lRevWpt, 7);
}

TEST_F(WindPages, CruiseWindKeysReachTheOtherWindPages) {
  CruisePlan();
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kCrzWind);
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  EXPECT_EQ(Page(), kDesWind);
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));  // PREV PHASE: the first cruise waypoint
  EXPECT_EQ(Page(), kCrzWind);
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  EXPECT_EQ(Page(), kClbWind);
}

// PLANNER keeps one revised element for both MCDUs. MCDU 2 opens LAT REV of
// a climb waypoint while MCDU 1 shows CRUISE WIND of the first cruise
// waypoint: MCDU 1's wind still goes to its own waypoint.
TEST_F(WindPages, CruiseWindEntryStaysOnItsWaypointAfterTheOtherMcduOpensARevision) {
  CruisePlan();
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kCrzWind);
  ASSERT_EQ(rig_->Planner().lRevWpt, 3);
  ClearPad();

  for (int32_t n = 0; n < 5 && rig_->Scratchpad(1).find_first_not_of(' ') != std::string::npos; ++n)
    ASSERT_TRUE(rig_->Keys(1, "<CLR>"));
  ASSERT_TRUE(rig_->Keys(1, "<F-PLN><2L>", 2));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, 66) << rig_->Dump(1);
  const int32_t other = rig_->Planner().lRevWpt;
  ASSERT_GE(other, 1);
  ASSERT_LE(other, 2);  // a climb waypoint
  const WindLevel otherWind = Plan().L[other]->Wind[0];

  ASSERT_TRUE(rig_->Type(0, "270/50/35000"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Page(), kCrzWind);
  const WindLevel& w = Plan().L[3]->Wind[0];
  EXPECT_EQ(w.lDir, 270);
  EXPECT_EQ(w.lSpd, 50);
  EXPECT_EQ(w.lAlt, 35000);
  const WindLevel& o = Plan().L[other]->Wind[0];
  EXPECT_EQ(o.lDir, otherWind.lDir);
  EXPECT_EQ(o.lSpd, otherWind.lSpd);
  EXPECT_EQ(o.lAlt, otherWind.lAlt);
  EXPECT_EQ(o.lState, otherWind.lState);
}

// A CLR of a wind line too acts on the page's own waypoint: the wind MCDU 1
// entered at the first cruise waypoint goes, after MCDU 2 opened LAT REV of
// a climb waypoint.
TEST_F(WindPages, CruiseWindClearStaysOnItsWaypointAfterTheOtherMcduOpensARevision) {
  CruisePlan();
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kCrzWind);
  ClearPad();
  ASSERT_TRUE(rig_->Type(0, "270/50/35000"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_EQ(Pad(), "");
  ASSERT_EQ(Plan().L[3]->Wind[0].lDir, 270);

  for (int32_t n = 0; n < 5 && rig_->Scratchpad(1).find_first_not_of(' ') != std::string::npos; ++n)
    ASSERT_TRUE(rig_->Keys(1, "<CLR>"));
  ASSERT_TRUE(rig_->Keys(1, "<F-PLN><2L>", 2));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, 66) << rig_->Dump(1);
  ASSERT_NE(rig_->Planner().lRevWpt, 3);

  ASSERT_TRUE(rig_->Keys(0, "<CLR><1L>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Plan().L[3]->Wind[0].lDir, -1);
}

// A refresh that reaches MCDU 1 while MCDU 2 enters on VERT REV of another
// cruise waypoint keeps MCDU 1's CRUISE WIND on its own waypoint.
TEST_F(WindPages, CruiseWindRefreshKeepsItsWaypointWhileTheOtherMcduEntersOnVertRev) {
  CruisePlan();
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kCrzWind);
  ClearPad();
  const std::string own = Plan().L[3]->szIdent;
  ASSERT_EQ(Ident().substr(0, own.size()), own);

  for (int32_t n = 0; n < 5 && rig_->Scratchpad(1).find_first_not_of(' ') != std::string::npos; ++n)
    ASSERT_TRUE(rig_->Keys(1, "<CLR>"));
  ASSERT_TRUE(rig_->Keys(1, "<F-PLN>", 2));
  const std::string other = Plan().L[4]->szIdent;
  std::string key;
  for (int32_t line = 3; line <= 11 && key.empty(); line += 2)
    if (rig_->Cols(1, line, 1, static_cast<int32_t>(other.size())) == other)
      key = "<" + std::to_string((line - 1) / 2) + "R>";
  ASSERT_FALSE(key.empty()) << rig_->Dump(1);
  ASSERT_TRUE(rig_->Keys(1, key, 2));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, 76) << rig_->Dump(1);
  ASSERT_TRUE(rig_->Type(1, "250"));
  ASSERT_TRUE(rig_->Keys(1, "<3L>", 2));
  ASSERT_EQ(Plan().L[4]->dSpdCstr, 250.0) << rig_->Dump(1);

  EXPECT_EQ(Ident().substr(0, own.size()), own) << rig_->Dump(0);
  ASSERT_TRUE(rig_->Type(0, "270/50/35000"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Plan().L[3]->Wind[0].lDir, 270);
}

// The arrows too: NEXT on MCDU 1 after MCDU 2 opened LAT REV of a climb
// waypoint goes on from MCDU 1's own cruise waypoint.
TEST_F(WindPages, CruiseWindScrollGoesOnFromItsWaypointAfterTheOtherMcduOpensARevision) {
  CruisePlan();
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kCrzWind);
  ClearPad();

  for (int32_t n = 0; n < 5 && rig_->Scratchpad(1).find_first_not_of(' ') != std::string::npos; ++n)
    ASSERT_TRUE(rig_->Keys(1, "<CLR>"));
  ASSERT_TRUE(rig_->Keys(1, "<F-PLN><2L>", 2));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, 66) << rig_->Dump(1);
  ASSERT_NE(rig_->Planner().lRevWpt, 3);

  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  const std::string next = Plan().L[4]->szIdent;
  EXPECT_EQ(Ident().substr(0, next.size()), next) << rig_->Dump(0);
}

// ---- DESCENT WIND ----

TEST_F(WindPages, DescentWindPutsTheAlternateLineByTheAlternateDistance) {
  std::snprintf(Plan().szAltn, sizeof Plan().szAltn, "XAOR");
  Plan().lApprTransAlt = -1;
  Plan().DesWind[0] = {250, 30, 20000, 0};
  struct Case {
    double dDist;
    const char* szAlt;
    int32_t lAlt;
  } cases[] = {{150.0, "22000", 22000}, {199.9, "22000", 22000}, {200.0, "31000", 31000}, {250.0, "31000", 31000}};
  ToClimbWind();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dDist);
    Plan().dDistAltn = c.dDist;
    ASSERT_TRUE(rig_->Keys(0, "<INIT><5R><5R>"));  // no cruise element: straight to DESCENT WIND
    ASSERT_EQ(Page(), kDesWind);
    EXPECT_EQ(Cols(3, 1, 14), "250{17}/030/20000");
    EXPECT_EQ(Cols(5, 1, 1), "[");                 // the first empty line
    EXPECT_EQ(Cols(6, 1, 9), "ALTERNATE");         // the label above the alternate's line
    EXPECT_EQ(Cols(7, 10, 14), c.szAlt);
    EXPECT_EQ(AttrCols(7, 10, 14), "vvvvv");       // green, small
    EXPECT_EQ(Plan().DesWind[2].lAlt, c.lAlt);
    EXPECT_EQ(Plan().lDesAltnLine, 2);
    EXPECT_TRUE(Blank(9, 1, 14));
  }
}

TEST_F(WindPages, InDescentTheAlternateLineMovesUpUnderTheEnteredLines) {
  std::snprintf(Plan().szAltn, sizeof Plan().szAltn, "XAOR");
  Plan().lApprTransAlt = -1;
  Plan().dDistAltn = 150.0;
  Plan().DesWind[0] = {250, 30, 20000, 0};
  Plan().DesWind[1] = {-1, -1, -1, 0};
  Plan().DesWind[2] = {200, 15, 22000, 1};  // the alternate's line, below an empty one
  Plan().DesWind[3] = {210, 40, 9000, 0};   // left over: cleared in descent
  Plan().lDesAltnLine = 2;
  pxtest::FakeSteerer::Rec().lPhase = PHASE_DESCENT;
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kDesWind);
  EXPECT_EQ(AttrCols(3, 10, 14), "VVVVV");      // entered: fixed green, large
  EXPECT_EQ(Cols(4, 1, 9), "ALTERNATE");
  EXPECT_EQ(Cols(5, 1, 14), "200{17}/015/22000");
  EXPECT_EQ(Plan().lDesAltnLine, 1);
  EXPECT_EQ(Plan().DesWind[2].lAlt, -1);
  EXPECT_EQ(Plan().DesWind[3].lAlt, -1);
  EXPECT_TRUE(Blank(7, 1, 14));
  EXPECT_TRUE(Blank(6, 1, 9));
  // no PREV PHASE in descent
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

TEST_F(WindPages, DescentWindWithoutAnAlternateHasNoAlternateLine) {
  Plan().dDistAltn = 150.0;
  ToClimbWind();
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(Page(), kDesWind);
  EXPECT_EQ(Cols(3, 1, 1), "[");
  EXPECT_TRUE(Blank(4, 1, 9));
  EXPECT_EQ(Plan().lDesAltnLine, -1);
}

}  // namespace

namespace {

// DESCENT WIND and SEC DESCENT WIND with the company route's alternate,
// the flight prepared on the keys: a level entered between two lines moves
// the lower one down and the alternate's line below the brackets, losing
// nothing (12000 / 10000 / the second level / empty / alternate).
struct DesWindCase {
  const char* szName;
  const char* szToPage;  // from INIT A with the route inserted
  int32_t lPage;
  bool bSec;
  const char* szSecond;     // the second level typed
  int32_t lSecondFt;        // and stored
  const char* szSecondCol;  // columns 10..14 of its line
};

void ClearPad(pxtest::McduPageRig& rig) {
  for (int32_t n = 0; n < 6 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_EQ(rig.Scratchpad(0), "");
}

void LevelBetweenTwoLines(const DesWindCase& c) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R><6R>", 2));
  ClearPad(rig);
  ASSERT_TRUE(rig.Keys(0, c.szToPage, 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, c.lPage) << rig.Dump(0);
  const std::string second = std::string("280/25/") + c.szSecond;
  const std::pair<std::string, const char*> entries[] = {
      {"270/20/12000", "<1L>"}, {second, "<2L>"}, {"350/30/10000", "<3L>"}};
  for (const auto& [text, key] : entries) {
    ClearPad(rig);
    ASSERT_TRUE(rig.Type(0, text));
    ASSERT_TRUE(rig.Keys(0, key, 2));
    ASSERT_EQ(rig.Scratchpad(0), "") << text;
  }
  const FPLN& p = c.bSec ? rig.Planner().SecondaryFPLN : rig.Planner().PrimaryFPLN;
  struct Level {
    int32_t lDir, lSpd, lAlt;
  } want[] = {{270, 20, 12000}, {350, 30, 10000}, {280, 25, c.lSecondFt}, {-1, -1, -1}, {-1, -1, 22000}};
  for (int32_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(p.DesWind[k].lDir, want[k].lDir);
    EXPECT_EQ(p.DesWind[k].lSpd, want[k].lSpd);
    EXPECT_EQ(p.DesWind[k].lAlt, want[k].lAlt);
  }
  EXPECT_EQ(rig.Cols(0, 3, 1, 14), "270{17}/020/12000");
  EXPECT_EQ(rig.Cols(0, 5, 1, 14), "350{17}/030/10000");
  EXPECT_EQ(rig.Cols(0, 7, 1, 9), "280{17}/025/");
  EXPECT_EQ(rig.Cols(0, 7, 10, 14), c.szSecondCol);
  EXPECT_EQ(rig.Cols(0, 9, 1, 1), "[");
  EXPECT_EQ(rig.Cols(0, 10, 1, 9), "ALTERNATE");
  EXPECT_EQ(rig.Cols(0, 11, 10, 14), "22000");
}

TEST(DesWindKeys, ALevelEnteredBetweenTwoLinesKeepsEveryLineAndTheAlternate) {
  const DesWindCase cases[] = {
      {"DESCENT WIND", "<5R><5R>", kDesWind, false, "8000", 8000, "8000 "},
      {"DESCENT WIND, ground line", "<5R><5R>", kDesWind, false, "GRND", 0, "GRND "},
      // SEC F-PLN's copy of the route, SEC VERT REV at XTM02 (descent), <WIND
      {"SEC DESCENT WIND", "<SEC F-PLN><1L><5R><5L>", 128, true, "8000", 8000, "8000 "}};
  for (const DesWindCase& c : cases) {
    SCOPED_TRACE(c.szName);
    LevelBetweenTwoLines(c);
  }
}

}  // namespace
