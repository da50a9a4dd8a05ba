// SEC VERT REV, SEC HOLD and SEC ALTERNATE on the page rig: both MCDUs over
// PLANNER in process and DATABASE.so on the sample navigation database.
// Where a SEC page differs from its primary, MCDU 1 shows the primary page
// and MCDU 2 the SEC page of the same element of twin plans. Lines are read
// in the page notation ({hh} a glyph, "·" an empty cell).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "planner/plan_build.h"
#include "pxkit/neighbours.h"

namespace {

namespace pt = planner_traits;

constexpr int32_t kFplnA = 64, kVertRev = 76, kSecIndex = 78, kSecFplnA = 86, kSecFplnB = 87, kSecLatRev = 89,
                  kSecVertRev = 90, kSecHold = 91, kSecAltn = 101, kSecAltnRoute = 102, kSecStepAlts = 110,
                  kSecClbWind = 126, kSecCrzWind = 127, kSecDesWind = 128, kSecRta = 141;
constexpr int32_t kLegTf = 16;
enum Profile : int32_t { kClimb = 0, kCruise = 1, kDescent = 2 };

class SecRevisions : public ::testing::Test {
 protected:
  void Start(int32_t load = 2) {
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = load;
    rig_.reset();
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    for (int32_t side : {0, 1}) ASSERT_TRUE(rig_->Keys(side, "<CLR>"));  // "A/C POSITION INVALID"
    St().lPhase = PHASE_PREFLIGHT;
    rig_->FakePredictions({});
  }
  static void Clear(FPLN& p) {
    while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
    p.lPredValid = 0;
    p.dTakeOffTime = p.dRtaTime = -1.0;
  }
  // An element of any type: a waypoint the list takes, then its type; the
  // leg into the next one a TF.
  static EleFpln* Add(FPLN& p, int32_t type, const char* ident) {
    EleFpln* e = pxtest::Add(p, pt::kWaypoint, ident, 2700.0 + p.lNbL * 10.0, 300.0);
    e->lType = type;
    e->lTypeRte = type == pt::kOrigin ? 0 : 2;
    e->lId = 100 + p.lNbL;
    e->lLegKind = kLegTf;
    e->dTimeCstr = -1.0;
    e->lWindDir = -1;
    return e;
  }
  // XAOR, W01, W02, W03, XADS in a plan, element 2 given its profile.
  static void Route(FPLN& p, int32_t lProfile) {
    Clear(p);
    Add(p, pt::kOrigin, "XAOR");
    for (const char* id : {"W01", "W02", "W03"}) Add(p, pt::kWaypoint, id)->lLegWord = lProfile;
    Add(p, pt::kDest, "XADS");
    std::strcpy(p.szTo, "XADS");
  }
  void Show(int32_t page, int32_t side = 0) {
    ASSERT_EQ(rig_->Mcdu(side).MajCurPage(page), 0);
    rig_->Idle(1);
  }
  // VERT REV of element i (on line i + 1 of F-PLN A) on side 0, SEC VERT
  // REV of it on side 1.
  void OpenBoth(int32_t i) {
    const std::string key = "<" + std::to_string(i + 1) + "R>";
    Show(kFplnA, 0);
    ASSERT_TRUE(rig_->Keys(0, key));
    ASSERT_EQ(Page(0), kVertRev);
    Show(kSecFplnA, 1);
    ASSERT_TRUE(rig_->Keys(1, key));
    ASSERT_EQ(Page(1), kSecVertRev);
  }
  FPLN& Pri() { return rig_->Planner().PrimaryFPLN; }
  FPLN& Sec() { return rig_->Planner().SecondaryFPLN; }
  static SSteerer& St() { return pxtest::FakeSteerer::Rec(); }
  int32_t Page(int32_t side = 0) { return rig_->Mcdu(side).lCurPage; }
  // Columns from..to (1-based) of a line: "{hh}" glyphs and "·" are one cell.
  std::string Cols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    const std::string t = rig_->Text(side, line);
    std::vector<std::string> cells;
    for (size_t k = 0; k < t.size();) {
      size_t n = t[k] == '{' ? 4 : static_cast<unsigned char>(t[k]) == 0xC2 ? 2 : 1;
      cells.push_back(t.substr(k, n));
      k += n;
    }
    std::string out;
    for (int32_t c = from; c <= to && c <= static_cast<int32_t>(cells.size()); ++c) out += cells[c - 1];
    return out;
  }
  bool At(int32_t line, int32_t col, const std::string& text, int32_t side) {
    int32_t cells = 0;
    for (size_t k = 0; k < text.size(); ++k, ++cells)
      if (text[k] == '{') k += 3;
    return Cols(line, col, col + cells - 1, side) == text;
  }
  std::string Pad(int32_t side = 0) {
    std::string t = rig_->Scratchpad(side).substr(0, 22);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  // The element words a refused key must leave alone, of both plans.
  std::string Snapshot() {
    std::string out;
    for (FPLN* p : {&Pri(), &Sec()}) {
      out += std::to_string(p->lNbL) + "|" + p->szAltn + "|";
      for (int32_t i = 0; i < p->lNbL; ++i) {
        const EleFpln& e = *p->L[i];
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s:%d:%d:%d:%g:%g;", e.szIdent, e.lType, e.lTypeCAlt, e.lAltCstr1, e.dSpdCstr,
                      e.dTimeCstr);
        out += buf;
      }
    }
    return out;
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

// ---- SEC VERT REV ----

// A SEC difference: a prompt (text at line, column) on the primary page and
// on the SEC page of twin plans.
struct TwinCase {
  const char* name;
  int32_t lLoad;
  int32_t lProfile;                     // of elements 1 to 3
  std::function<void(SPlanner&, FPLN&)> set;  // on each plan
  int32_t lLine, lCol;
  const char* text;
  bool bPrimary, bSec;
};

const TwinCase kTwinCases[] = {
    {"STEP ALTS on a cruise point with an engine out", 2, kCruise,
     [](SPlanner& pl, FPLN&) { pl.Fields.Pages.lEngOut = 1; }, 11, 15, "STEP ALTS>", false, true},
    {"constraints on the point after a hold", 2, kClimb,
     [](SPlanner&, FPLN& p) {
       p.L[1]->lType = pt::kHold;
       std::strcpy(p.L[1]->szIdent, "HOLD L");
     },
     6, 2, "SPD CSTR", true, false},
    // In flight PLANNER links a secondary plan that starts as the active
    // one; one that starts elsewhere flies on its own.
    {"UTC CSTR in descent for a plan of its own", 2, kDescent,
     [](SPlanner& pl, FPLN& p) {
       pxtest::FakeSteerer::Rec().lPhase = PHASE_DESCENT;
       pl.Fields.Pages.lSecFromActive = 0;
       if (&p == &pl.SecondaryFPLN) std::strcpy(p.L[0]->szIdent, "XAOX");
     },
     4, 16, "UTC CSTR", false, true},
    {"UTC CSTR in descent for a linked plan", 2, kDescent,
     [](SPlanner& pl, FPLN&) {
       pxtest::FakeSteerer::Rec().lPhase = PHASE_DESCENT;
       pl.Fields.Pages.lSecFromActive = 0;
     },
     4, 16, "UTC CSTR", false, false},
    {"UTC CSTR in descent for a copy of the active plan", 2, kDescent,
     [](SPlanner& pl, FPLN& p) {
       pxtest::FakeSteerer::Rec().lPhase = PHASE_DESCENT;
       pl.Fields.Pages.lSecFromActive = 1;
       if (&p == &pl.SecondaryFPLN) std::strcpy(p.L[0]->szIdent, "XAOX");
     },
     4, 16, "UTC CSTR", false, false},
    {"EFOB of a turning point with predictions", 2, kClimb,
     [](SPlanner&, FPLN& p) {
       p.lPredValid = 1;
       std::strcpy(p.L[2]->szIdent, "T-P");
       p.L[2]->dEfob = 12.5;
     },
     2, 7, "12.5", false, true},
    {"constant-Mach line with the IHM option 1", 4, kCruise,
     [](SPlanner&, FPLN& p) {
       pxkit::FakeIhm::Record().wIhmOption = 1;
       p.lPredValid = 1;
     },
     8, 1, "MACH/START WPT", false, true},
    {"constant-Mach line without the IHM option", 4, kCruise,
     [](SPlanner&, FPLN& p) {
       pxkit::FakeIhm::Record().wIhmOption = 0;
       p.lPredValid = 1;
     },
     8, 1, "MACH/START WPT", true, true},
};

TEST_F(SecRevisions, SecVertRevDiffersFromVertRevWhereItsListSays) {
  for (const TwinCase& c : kTwinCases) {
    SCOPED_TRACE(c.name);
    Start(c.lLoad);
    for (FPLN* p : {&Pri(), &Sec()}) {
      Route(*p, c.lProfile);
      c.set(rig_->Planner(), *p);
    }
    OpenBoth(2);
    EXPECT_EQ(At(c.lLine, c.lCol, c.text, 0), c.bPrimary) << Cols(c.lLine, 1, 24, 0);
    EXPECT_EQ(At(c.lLine, c.lCol, c.text, 1), c.bSec) << Cols(c.lLine, 1, 24, 1);
    EXPECT_EQ(rig_->Planner().lRevWpt, 2);
  }
}

// The QNH of the destination on a refresh with the FCU in inches: VERT REV
// takes the inch mask over boxes and brackets, SEC VERT REV over brackets
// only (beyond 180 NM boxes turn into brackets).
TEST_F(SecRevisions, OnARefreshTheQnhMaskFollowsTheFcuBaroUnitSecLeavesBoxes) {
  struct Case {
    double dDistDest;
    const char* primary;
    const char* sec;
  };
  for (const Case& c : {Case{500.0, "[ . ]", "[ . ]"},
                        Case{100.0, "{18}{18}.{18}{18}", "{18}{18}{18}{18}\xC2\xB7"}}) {
    SCOPED_TRACE(c.dDistDest);
    Start();
    for (FPLN* p : {&Pri(), &Sec()}) {
      Route(*p, kDescent);
      p->dDistDest = c.dDistDest;
    }
    pxtest::FakeFcu::Rec().lBaroInHg[0] = pxtest::FakeFcu::Rec().lBaroInHg[1] = 0;
    OpenBoth(4);
    pxtest::FakeFcu::Rec().lBaroInHg[0] = pxtest::FakeFcu::Rec().lBaroInHg[1] = 1;
    for (int32_t side : {0, 1}) rig_->Mcdu(side).MajCurPage(-1);
    rig_->Idle(1);
    EXPECT_EQ(Cols(9, 2, 6, 0), c.primary);
    EXPECT_EQ(Cols(9, 2, 6, 1), c.sec);
  }
}

TEST_F(SecRevisions, SecVertRevShowsTheSecondaryPlansElementAndGoesBackToItsFplnLayout) {
  Start();
  Route(Pri(), kClimb);
  Route(Sec(), kClimb);
  std::strcpy(Sec().L[2]->szIdent, "W22");
  Sec().L[2]->dSpdCstr = 250.0;
  for (int32_t ab : {1, 0}) {
    SCOPED_TRACE(ab);
    Show(ab == 1 ? kSecFplnA : kSecFplnB);
    ASSERT_TRUE(rig_->Keys(0, "<3R>"));
    ASSERT_EQ(Page(), kSecVertRev);
    EXPECT_EQ(Cols(1, 16, 18), "W22");
    EXPECT_EQ(Cols(7, 1, 4), " 250");  // whole knots, right-aligned in "####"
    ASSERT_TRUE(rig_->Keys(0, "<6L>"));
    EXPECT_EQ(Page(), ab == 1 ? kSecFplnA : kSecFplnB);
  }
}

TEST_F(SecRevisions, SecVertRevKeysLeadToTheSecPages) {
  struct Case {
    const char* name;
    int32_t lProfile;
    const char* key;
    int32_t lPage;
  };
  const Case cases[] = {
      {"climb wind", kClimb, "<5L>", kSecClbWind},
      {"cruise wind", kCruise, "<5L>", kSecCrzWind},
      {"descent wind", kDescent, "<5L>", kSecDesWind},
      {"RTA", kClimb, "<2R>", kSecRta},
      {"STEP ALTS", kCruise, "<5R>", kSecStepAlts},
  };
  Start(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Route(Sec(), c.lProfile);
    Show(kSecFplnA);
    ASSERT_TRUE(rig_->Keys(0, "<3R>"));
    ASSERT_EQ(Page(), kSecVertRev);
    ASSERT_TRUE(rig_->Keys(0, c.key));
    EXPECT_EQ(Pad(), "");
    EXPECT_EQ(Page(), c.lPage);
  }
}

TEST_F(SecRevisions, AnAltitudeConstraintAsksClimbOrDescentThenGoesIntoTheSecondaryPlanOnly) {
  Start();
  for (const char* answer : {"<6L>", "<6R>"}) {
    SCOPED_TRACE(answer);
    Route(Pri(), kClimb);
    Route(Sec(), kClimb);
    Show(kSecFplnA);
    ASSERT_TRUE(rig_->Keys(0, "<3R>"));
    ASSERT_TRUE(rig_->Type(0, "5000"));
    ASSERT_TRUE(rig_->Keys(0, "<3R>"));
    // PLANNER cannot tell a climb from a descent constraint here: the page
    // stays and asks.
    EXPECT_EQ(Pad(), "");
    EXPECT_EQ(Page(), kSecVertRev);
    EXPECT_EQ(Cols(13, 1, 24), "*CLB       OR       DES*");
    EXPECT_EQ(Sec().L[2]->lTypeCAlt, 0);
    ASSERT_TRUE(rig_->Keys(0, answer));
    EXPECT_EQ(Pad(), "");
    EXPECT_EQ(Page(), kSecFplnA);
    EXPECT_EQ(Sec().L[2]->lAltCstr1, 5000);
    EXPECT_NE(Sec().L[2]->lTypeCAlt, 0);
    EXPECT_EQ(Pri().L[2]->lTypeCAlt, 0);
    EXPECT_EQ(Pri().L[2]->lAltCstr1, 0);
  }
}

TEST_F(SecRevisions, RefusedSecVertRevKeysLeaveBothPlansAsTheyWere) {
  Start();
  Route(Pri(), kClimb);
  Route(Sec(), kClimb);
  Show(kSecFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  const std::string before = Snapshot();
  // 6R without a CLB / DES question; 4R, 4L and 5R without their prompts.
  for (const char* key : {"<6R>", "<1L>", "<4R>", "<4L>", "<5R>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Type(0, "250"));
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    EXPECT_EQ(Page(), kSecVertRev);
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR>"));
  }
  // A speed limit in one part while the plan has none.
  ASSERT_TRUE(rig_->Type(0, "250"));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Pad(), "FORMAT ERROR");
  EXPECT_EQ(Snapshot(), before);
}

// ---- SEC HOLD ----

class SecHold : public SecRevisions {
 protected:
  void SetUp() override {
    Start();
    // The company route XAOR-XADS into the active plan, copied into SEC.
    ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
    ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_->Keys(0, "<1R>"));
    ASSERT_TRUE(rig_->Keys(0, "<6R>"));
    ASSERT_GT(Pri().lNbL, 3);
    Show(kSecIndex);
    ASSERT_TRUE(rig_->Keys(0, "<CLR><1L>"));
    ASSERT_EQ(Page(), kSecFplnA);
    ASSERT_EQ(Sec().lNbL, Pri().lNbL);
  }
  int32_t IndexOf(FPLN& p, const char* ident) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (std::strncmp(p.L[i]->szIdent, ident, 8) == 0) return i;
    return -1;
  }
  int32_t Holds(FPLN& p) {
    int32_t n = 0;
    for (int32_t i = 0; i < p.lNbL; ++i) n += p.L[i]->lType == pt::kHold ? 1 : 0;
    return n;
  }
  // SEC LAT REV of a fix of the secondary plan, then 3L.
  void OpenHold(const char* ident) {
    const int32_t i = IndexOf(Sec(), ident);
    ASSERT_GE(i, 0);
    ASSERT_TRUE(rig_->Revise(0, i, Sec().L[i]->lId, kSecLatRev));
    for (int32_t n = 0; n < 5 && !Pad().empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    ASSERT_TRUE(rig_->Keys(0, "<3L>"));
    ASSERT_EQ(Pad(), "");
    ASSERT_EQ(Page(), kSecHold);
  }
};

TEST_F(SecHold, AComputedHoldGoesIntoTheSecondaryPlanInPlace) {
  const int32_t priHolds = Holds(Pri()), secHolds = Holds(Sec());
  OpenHold("XWA01");
  EXPECT_EQ(rig_->Text(0, 1), " COMPUTED HOLD AT XWA01 ");
  EXPECT_EQ(Holds(Sec()), secHolds + 1);
  EXPECT_EQ(Holds(Pri()), priHolds);
  EXPECT_NE(rig_->Mcdu(0).lCurFpln, 2);  // no temporary plan
  EXPECT_EQ(Cols(13, 18, 24).find("INSERT"), std::string::npos);
  // 6R inserts nothing on SEC HOLD; 6L returns to SEC LAT REV of the fix.
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><6L>"));
  EXPECT_EQ(Page(), kSecLatRev);
  EXPECT_EQ(rig_->Planner().lRevWpt, IndexOf(Sec(), "XWA01"));
  EXPECT_EQ(Holds(Sec()), secHolds + 1);
}

TEST_F(SecHold, ADatabaseHoldChangedOffersRevertToOnTheSecondaryPlan) {
  OpenHold("XWA02");
  EXPECT_EQ(rig_->Text(0, 1), " DATABASE HOLD AT XWA02 ");
  ASSERT_TRUE(rig_->Type(0, "100"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Cols(3, 1, 4), "100{17}");
  EXPECT_EQ(rig_->Text(0, 1), "      HOLD AT XWA02     ");
  EXPECT_EQ(Cols(4, 16, 24), "REVERT TO");
  EXPECT_EQ(Cols(5, 16, 24), "DATABASE{13}");
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));
  EXPECT_EQ(rig_->Text(0, 1), " DATABASE HOLD AT XWA02 ");
  const std::string before = Snapshot();
  for (const char* key : {"<2R>", "<4L>", "<6R>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    EXPECT_EQ(Page(), kSecHold);
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  EXPECT_EQ(Snapshot(), before);
}

// ---- SEC ALTERNATE ----

class SecAltn : public SecHold {
 protected:
  // SEC LAT REV of the secondary destination, then 5L.
  void OpenAltn() {
    int32_t i = Sec().lNbL - 1;
    while (i >= 0 && Sec().L[i]->lType != pt::kDest) --i;
    ASSERT_GE(i, 0);
    ASSERT_TRUE(rig_->Revise(0, i, Sec().L[i]->lId, kSecLatRev));
    for (int32_t n = 0; n < 5 && !Pad().empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    ASSERT_TRUE(rig_->Keys(0, "<5L>"));
    ASSERT_EQ(Pad(), "");
    ASSERT_EQ(Page(), kSecAltn);
  }
};

TEST_F(SecAltn, TheSecondaryDestinationsListAndAChoiceStraightIntoTheSecondaryPlan) {
  OpenAltn();
  EXPECT_EQ(Cols(1, 18, 21), "XADS");
  EXPECT_EQ(Cols(3, 1, 4), "XADU");
  EXPECT_EQ(rig_->Attr(0, 3).substr(0, 4), "VVVV");
  EXPECT_EQ(Cols(5, 1, 5), "{12}XADU");
  EXPECT_EQ(Cols(7, 1, 5), "{12}XANR");
  EXPECT_EQ(Cols(8, 11, 20), "OTHER ALTN");
  EXPECT_EQ(Cols(11, 1, 8), "{12}NO ALTN");
  EXPECT_EQ(Cols(13, 18, 24).find("INSERT"), std::string::npos);
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Page(), kSecAltn);
  EXPECT_STREQ(Sec().szAltn, "XANR");
  EXPECT_STREQ(Pri().szAltn, "XADU");
  EXPECT_NE(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_EQ(Cols(7, 1, 5), " XANR");  // now the plan's alternate
  // Nothing to insert; 6L returns to SEC LAT REV with the choice kept.
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><6L>"));
  EXPECT_EQ(Page(), kSecLatRev);
  EXPECT_STREQ(Sec().szAltn, "XANR");
}

TEST_F(SecAltn, TheListIsOfTheSecondaryPlansOwnDestination) {
  // XADU has no alternates of its own: OTHER ALTN alone, on 3L.
  std::snprintf(Sec().szTo, sizeof Sec().szTo, "XADU");
  OpenAltn();
  EXPECT_EQ(Cols(1, 18, 21), "XADU");
  EXPECT_EQ(Cols(6, 11, 20), "OTHER ALTN");
  EXPECT_EQ(Cols(9, 1, 8), "{12}NO ALTN");
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_STREQ(Sec().szAltn, "NONE");
  EXPECT_STREQ(Pri().szAltn, "XADU");
}

TEST_F(SecAltn, AnOtherAltnIdentListsItsSecRoutes) {
  OpenAltn();
  ASSERT_TRUE(rig_->Type(0, "XAEQ"));
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));  // the OTHER ALTN line of n = 3
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Page(), kSecAltnRoute);
}

TEST_F(SecAltn, RefusedKeysAndEntriesLeaveBothPlansAsTheyWere) {
  OpenAltn();
  const std::string before = Snapshot();
  for (const char* key : {"<K14>", "<K15>", "<1L>", "<6R>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  for (const char* key : {"<2L>", "<3L>", "<2R>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Type(0, "XAEQ"));
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR>"));
  }
  EXPECT_EQ(Page(), kSecAltn);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SecAltn, SecLatRevOpensTheListOnItsFirstLineOnThisSideOnly) {
  PlanPageValues& sec = rig_->Planner().Fields.Pages.Plan[1];
  sec.lAltnFirst[0] = sec.lAltnFirst[1] = 4;
  OpenAltn();
  EXPECT_EQ(sec.lAltnFirst[0], 0);
  EXPECT_EQ(sec.lAltnFirst[1], 4);
  EXPECT_EQ(Cols(5, 1, 5), "{12}XADU");
}

}  // namespace
