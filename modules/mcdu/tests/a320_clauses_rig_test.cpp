// What the A320 trainee sees where the A320 pages differ from the A330/A340
// ones, a table row a rule, each reached by the keys on the A320 page rig:
// the message, text, bound or value the row names, shown where the trainee
// looks for it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "navconv/schema.h"
#include "planner/fake_modules.h"
#include "pxtest/test_host.h"
#include "records/planner_traits.h"

namespace a320_rules {

using Rig = pxtest::McduPageRig;

// The keys of one row, on MCDU 1.
struct Trainee {
  Rig& rig;
  // CLR until the scratchpad is empty (messages first, then typed text).
  bool ClearPad() {
    for (int32_t k = 0; k < 40 && !rig.Scratchpad(0).empty(); ++k)
      if (!rig.Keys(0, "<CLR>")) return false;
    return rig.Scratchpad(0).empty();
  }
  bool Keys(const std::string& keys) { return rig.Keys(0, keys, 2); }
  // Text typed on a clear scratchpad, then the key.
  bool Enter(const std::string& text, const std::string& key) {
    return ClearPad() && rig.Type(0, text) && rig.Keys(0, key, 2);
  }
  // INIT A: the city pair and its company route XAODS01, the CRZ FL given.
  bool Prepare(const char* szCrzFl = "350") {
    if (!Keys("<INIT>") || !ClearPad() || !Enter("XAOR/XADS", "<1R>")) return false;
    if (rig.Mcdu(0).lCurPage == mcdu::PAGE_ROUTE_SELECTION && !Keys("<6R>")) return false;
    return rig.Mcdu(0).lCurPage == mcdu::PAGE_INIT_A && Enter(szCrzFl, "<6L>") && ClearPad();
  }
  // DATA, stored runways, NEW RUNWAY: a runway of the ident given stored.
  bool StoreRunway(const std::string& ident) {
    if (!ClearPad() || !Keys("<DATA><3R>")) return false;
    if (rig.Mcdu(0).lCurPage == mcdu::PAGE_STORED_RUNWAY_PLAIN && !Keys("<4R>")) return false;
    return rig.Mcdu(0).lCurPage == mcdu::PAGE_NEW_RUNWAY && Enter(ident, "<1L>") &&
           Enter("4530.0N/00500.0E", "<2L>") && Enter("3000", "<4L>") && Enter("400", "<5L>") &&
           Enter("090", "<6L>") && ClearPad() && Keys("<6R>");
  }
  // The element of the primary plan with the ident given, revised on `page`.
  bool Revise(const char* szIdent, int32_t lType, int32_t page) {
    const FPLN& p = rig.Planner().PrimaryFPLN;
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (p.L[i] && p.L[i]->lType == lType && std::string(p.L[i]->szIdent) == szIdent)
        return rig.Revise(0, i, p.L[i]->lId, page);
    return false;
  }
};

// Where the row looks: the scratchpad, columns of a screen line, or
// anywhere on lines 1 to 13.
struct Look {
  enum Where { kPad, kCols, kScreen } eWhere = kPad;
  int32_t lLine = 0, lFrom = 0, lTo = 0;
};

struct Row {
  const char* szName;
  std::function<void(Rig::Options&)> options;  // null: the rig's defaults
  std::function<bool(Trainee&)> keys;
  Look look;
  const char* szShown;
};

const Row kRows[] = {
    // A 320 stores ten runways: the eleventh is refused with the A320's
    // own message.
    {"an eleventh stored runway: LIST OF 10 IN USE", nullptr,
     [](Trainee& t) {
       for (int32_t k = 1; k <= 10; ++k) {
         char ident[8];
         std::snprintf(ident, sizeof ident, "XAOR%02dL", k < 9 ? k : k + 1);  // 09L is the database's
         if (!t.StoreRunway(ident)) return false;
       }
       if (t.rig.Database().lNbStoredRwys != 10) return false;
       return t.ClearPad() && t.Keys("<DATA><3R><4R>") && t.Enter("XAOR12L", "<1L>") &&
              t.Enter("4530.0N/00500.0E", "<2L>") && t.Enter("3000", "<4L>") && t.Enter("400", "<5L>") &&
              t.Enter("090", "<6L>") && t.ClearPad() && t.Keys("<6R>");
     },
     {}, "LIST OF 10 IN USE"},
    // PERF CRZ's managed speed below the climb speed limit's altitude is
    // the limit, as PERF CLB shows it (CRZ FL 80 under 250 kt below FL100).
    {"PERF CRZ under the speed limit: the limit speed", nullptr,
     [](Trainee& t) {
       if (!t.Prepare("80")) return false;
       t.rig.FakePredictions([](SPlanner& pl) {
         pl.PrimaryFPLN.dClbManSpd = 290.0;
         pl.PrimaryFPLN.dCrzManSpd = 286.0;
       });
       t.rig.Idle(4);
       return t.Keys("<PERF><6R><6R>") && t.rig.Mcdu(0).lCurPage == mcdu::PAGE_PERF_CRUISE;
     },
     {Look::kCols, 7, 1, 4}, " 250"},
    // Holding in cruise, PERF CRZ's managed speed is the hold's target.
    {"PERF CRZ in a hold: the hold's target speed", nullptr,
     [](Trainee& t) {
       if (!t.Prepare("80")) return false;
       t.rig.FakePredictions([](SPlanner& pl) { pl.PrimaryFPLN.dCrzManSpd = 286.0; });
       t.rig.Fly({PHASE_CRUISE, 8000.0, 220.0, 90.0});
       SSteerer& st = pxtest::FakeSteerer::Rec();
       st.lHoldActive = 1;
       st.dSpdTarget = 210.0;
       t.rig.Idle(4);
       return t.Keys("<PERF>") && t.rig.Mcdu(0).lCurPage == mcdu::PAGE_PERF_CRUISE;
     },
     {Look::kCols, 7, 1, 4}, " 210"},
    // SELECTED NAVAIDS offers the GPS on 6L as "*GPS".
    {"SELECTED NAVAIDS: the *GPS prompt", [](Rig::Options& o) { o.lGps = 1; },
     [](Trainee& t) { return t.Keys("<INIT><DATA><5R><6R>") && t.rig.Mcdu(0).lCurPage == mcdu::PAGE_SELECTED_NAVAIDS; },
     {Look::kCols, 11, 1, 4}, "*GPS"},
    // In pounds ZFWCG keeps its last digit beside the widened ZFW.
    {"INIT B in pounds: ZFWCG and ZFW whole", [](Rig::Options& o) { o.lUnitLb = 1; },
     [](Trainee& t) { return t.Prepare() && t.Keys("<K12>") && t.Enter("25.0/130.0", "<1R>"); },
     {Look::kCols, 3, 14, 23}, "25.0/130.0"},
    // A/C STATUS 3L (the database swap) resets the plans: INIT B's ZFWCG
    // is 25.0 again at load 4 as at every load, the pilot's 30.0 gone.
    {"INIT B after the database swap at load 4: ZFWCG 25.0", [](Rig::Options& o) { o.lFmgsLoad = 4; },
     [](Trainee& t) {
       return t.Prepare() && t.Keys("<K12>") && t.Enter("30.0/60.0", "<1R>") && t.rig.Cols(0, 3, 15, 18) == "30.0" &&
              t.ClearPad() && t.Keys("<DATA><5L>") && t.rig.Mcdu(0).lCurPage == mcdu::PAGE_AIRCRAFT_STATUS &&
              t.Keys("<3L>") && t.ClearPad() && t.Keys("<INIT><K12>") && t.rig.Mcdu(0).lCurPage == mcdu::PAGE_INIT_B;
     },
     {Look::kCols, 3, 15, 18}, "25.0"},
    // ALTERNATE (LAT REV 5L at the destination): from load 2 the extra fuel
    // label reads "xtra" from column 10 of line 4, over the fuel of each
    // list line; the track's label and the route stand clear of it.
    {"ALTERNATE: the xtra label over the fuel column", nullptr,
     [](Trainee& t) {
       return t.Prepare() && t.Revise("XADS36", 11, mcdu::PAGE_LATERAL_REVISION) && t.ClearPad() &&
              t.Keys("<5L>") && t.rig.Mcdu(0).lCurPage == mcdu::PAGE_ALTERNATE && t.rig.Cols(0, 5, 9, 13) == "---.-" &&
              t.rig.Cols(0, 4, 15, 17) == "TRK";
     },
     {Look::kCols, 4, 10, 13}, "XTRA"},
    // ARRIVAL's STAR list names "NO STAR" whole.
    {"ARRIVAL: NO STAR whole in the STAR list", nullptr,
     [](Trainee& t) {
       return t.Prepare() && t.Revise("XADS36", 11, mcdu::PAGE_LATERAL_REVISION) && t.Keys("<1R>") &&
              t.rig.Mcdu(0).lCurPage == mcdu::PAGE_ARRIVAL && t.Keys("<K12>") &&
              t.rig.Text(0, 6).find("STARS") != std::string::npos;
     },
     {Look::kScreen}, "NO STAR"},
    // Company route XAODS02 on INIT A 1L: its airway line XA1 whose ICAO FIX
    // is "xx" is flown up to its fix XWA02 (the A320 knows no crossing of
    // two airways), after the origin.
    {"company route: an airway line of ICAO FIX xx up to its fix", nullptr,
     [](Trainee& t) {
       return t.Keys("<INIT>") && t.Enter("XAODS02", "<1L>") && t.ClearPad() && t.Keys("<F-PLN>") &&
              t.rig.Cols(0, 3, 1, 4) == "XAOR";
     },
     {Look::kCols, 5, 1, 5}, "XWA02"},
    // The rules the A320 pages already kept, beside the mended ones.
    {"MCDU MENU: SELECT DESIRED SYSTEM queued", nullptr,
     [](Trainee& t) { return t.ClearPad() && t.Keys("<MCDU MENU>"); }, {}, "SELECT DESIRED SYSTEM"},
    {"INIT A 5R: HISTORY WIND", nullptr,
     [](Trainee& t) { return t.Prepare() && t.Keys("<5R>") && t.rig.Mcdu(0).lCurPage == mcdu::PAGE_WIND; },
     {Look::kScreen}, "HISTORY"},
    {"PERF CLB managed: ACT MODE ECON", nullptr,
     [](Trainee& t) { return t.Prepare() && t.Keys("<PERF><6R>"); }, {Look::kCols, 3, 1, 4}, "ECON"},
    {"DEPARTURE: a runway's bearing from an integer", nullptr,
     [](Trainee& t) {
       return t.Prepare() && t.Revise("XAOR", 10, mcdu::PAGE_LATERAL_REVISION) && t.Keys("<1L>") &&
              t.rig.Cols(0, 5, 2, 4) == "09L";
     },
     {Look::kCols, 6, 1, 6}, "   090"},
    {"A/C STATUS: the model prefix", nullptr, [](Trainee& t) { return t.Keys("<DATA><5L>"); },
     {Look::kScreen}, "A320-200"},
};

// The sample database with a SID from 09L whose course leg ends nowhere
// (VM): the plan gets the "MANUAL" point after it.
navdb::NavDb WithManualSid() {
  navdb::NavDb db = navdb::SampleNavDb();
  using navdb::NV;
  db.Add(navconv::kProc, {"XSID4", "XAOR", "XA", "RW09L", 10, NV, NV, NV, NV, "VM", NV, NV, NV, NV, NV, 900, NV,
                          NV, NV, NV, 5000, NV, NV, navconv::kProcSidRunway});
  return db;
}

// A point named MANUAL on the A320's LAT REV keeps its position and offers
// NEXT WPT and NEW DEST as any waypoint does.
TEST(A320LatRev, AManualPointOffersNextWptAndNewDest) {
  Rig rig(WithManualSid(), Rig::Options{});
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  Trainee t{rig};
  ASSERT_TRUE(t.Prepare());
  ASSERT_TRUE(t.Revise("XAOR", 10, mcdu::PAGE_LATERAL_REVISION)) << rig.Dump(0);
  ASSERT_TRUE(t.Keys("<1L><2L>")) << rig.Dump(0);
  std::string key;
  for (int32_t k = 0; k < 4 && key.empty(); ++k)
    if (rig.Cols(0, 5 + 2 * k, 2, 6) == "XSID4") key = "<" + std::to_string(2 + k) + "L>";
  ASSERT_FALSE(key.empty()) << rig.Dump(0);
  ASSERT_TRUE(t.Keys(key + "<6R>")) << rig.Dump(0);
  ASSERT_TRUE(t.Revise("MANUAL", 2, mcdu::PAGE_LATERAL_REVISION)) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 1, 17, 22), "MANUAL") << rig.Dump(0);
  EXPECT_NE(rig.Text(0, 2).find("N/"), std::string::npos) << rig.Dump(0);  // its position
  EXPECT_EQ(rig.Cols(0, 6, 16, 23), "NEXT WPT") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 8, 16, 23), "NEW DEST") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 7, 1, 5), "<HOLD") << rig.Dump(0);
}

// The sample database with an airway XA9 from XWA02 to XWA03 through a fix
// the database holds nowhere (no waypoint, no navaid of its name).
navdb::NavDb WithAirwayThroughNowhere() {
  navdb::NavDb db = navdb::SampleNavDb();
  db.Add(navconv::kAirways, {"XA9", 10, "XWA02", "XA", 0, 400, "E"});
  db.Add(navconv::kAirways, {"XA9", 20, "XNOWH", "XA", 0, 100, "E"});
  db.Add(navconv::kAirways, {"XA9", 30, "XWA03", "XA", 0, 100, "E"});
  return db;
}

// LAT REV at XWA02, VIA/GO TO XA9/XWA03: the fix the database cannot place
// is left out of the temporary plan, with the events-board lines that name
// it, rather than flown to at 0N 0E; the airway joins XWA03 in the plan.
TEST(A320Airways, AFixTheDatabaseCannotPlaceIsLeftOut) {
  Rig rig(WithAirwayThroughNowhere(), Rig::Options{});
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  Trainee t{rig};
  ASSERT_TRUE(t.Prepare());
  ASSERT_TRUE(t.Revise("XWA02", 2, mcdu::PAGE_LATERAL_REVISION)) << rig.Dump(0);
  ASSERT_TRUE(t.Enter("XA9/XWA03", "<2R>")) << rig.Dump(0);
  const FPLN& tmpy = rig.Planner().TmpyFPLN;
  std::string idents;
  for (int32_t i = 0; i < tmpy.lNbL; ++i) {
    const EleFpln& e = *tmpy.L[i];
    idents += std::string(e.szIdent) + " ";
    EXPECT_FALSE(e.dLat == 0.0 && e.dLong == 0.0 && e.lType < planner_traits::kDisco) << i << " " << e.szIdent;
  }
  EXPECT_EQ(idents.find("XNOWH"), std::string::npos) << idents;
  EXPECT_NE(idents.find("XWA02 XWA03 "), std::string::npos) << idents;
  const std::string events = rig.Host().Events();
  EXPECT_NE(events.find("Fix <XNOWH> not found. Searching it as NavAid..."), std::string::npos) << events;
  EXPECT_NE(events.find("Navaid <XNOWH> not found."), std::string::npos) << events;
  // the temporary F-PLN the entry shows names no such fix
  ASSERT_NE(rig.Text(0, 1).find("TMPY"), std::string::npos) << rig.Dump(0);
  std::string screen;
  for (int32_t line = 1; line <= 13; ++line) screen += rig.Text(0, line) + "\n";
  EXPECT_EQ(screen.find("XNOWH"), std::string::npos) << rig.Dump(0);
}

// F=, S=, O= on PERF APPR and PERF GO AROUND are the plan's own speeds:
// MCDU 2 shows each page while MCDU 1's INIT B weights bring new speeds,
// and MCDU 2 shows them with no key pressed on it.
TEST(A320ApprSpeeds, ThePagesShowThePlansSpeedsAsWeightsChange) {
  struct Case {
    const char* szKeys;  // MCDU 2: from PERF to the page
    int32_t lPage;
    int32_t lFrom, lTo;  // columns of the three speeds, lines 3, 5, 7
  };
  for (const Case& c : {Case{"<PERF><6R><6R><6R><6R>", mcdu::PAGE_PERF_APPR, 13, 15},
                        Case{"<PERF><6R><6R><6R><6R><6R>", mcdu::PAGE_PERF_GO_AROUND, 10, 12}}) {
    SCOPED_TRACE(c.szKeys);
    Rig rig(navdb::SampleNavDb(), Rig::Options{});
    ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
    rig.Idle(1);
    Trainee t{rig};
    ASSERT_TRUE(t.Prepare());
    ASSERT_TRUE(rig.Keys(1, std::string("<CLR>") + c.szKeys, 2)) << rig.Dump(1);
    ASSERT_EQ(rig.Mcdu(1).lCurPage, c.lPage) << rig.Dump(1);
    EXPECT_EQ(rig.Cols(1, 3, c.lFrom, c.lTo), "---") << rig.Dump(1);
    ASSERT_TRUE(t.Keys("<K12>")) << rig.Dump(0);
    ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B) << rig.Dump(0);
    std::string before;
    for (const char* zfw : {"25.0/60.0", "25.0/45.0"}) {
      SCOPED_TRACE(zfw);
      ASSERT_TRUE(t.Enter(zfw, "<1R>") && t.Enter("8.0", "<2R>")) << rig.Dump(0);
      rig.Idle(4);
      ASSERT_EQ(rig.Planner().Fields.Pages.Plan[0].lApprSpdValid, 1);
      const double* spd = rig.Planner().PrimaryFPLN.dApprSpd;
      std::string shown;
      for (int32_t k = 0; k < 3; ++k) {
        char want[8];
        std::snprintf(want, sizeof want, "%3.0f", spd[k]);
        EXPECT_EQ(rig.Cols(1, 3 + 2 * k, c.lFrom, c.lTo), want) << rig.Dump(1);
        shown += want;
      }
      // a lighter aircraft is slower on the approach
      EXPECT_NE(shown, before);
      before = shown;
    }
  }
}

class A320Clauses : public ::testing::TestWithParam<Row> {};

TEST_P(A320Clauses, TheTraineeSeesTheA320Rule) {
  const Row& r = GetParam();
  Rig::Options o;
  if (r.options) r.options(o);
  Rig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  Trainee t{rig};
  ASSERT_TRUE(r.keys(t)) << rig.Dump(0);
  switch (r.look.eWhere) {
    case Look::kPad: EXPECT_EQ(rig.Scratchpad(0), r.szShown) << rig.Dump(0); break;
    case Look::kCols:
      EXPECT_EQ(rig.Cols(0, r.look.lLine, r.look.lFrom, r.look.lTo), r.szShown) << rig.Dump(0);
      break;
    case Look::kScreen: {
      std::string screen;
      for (int32_t line = 1; line <= 13; ++line) screen += rig.Text(0, line) + "\n";
      EXPECT_NE(screen.find(r.szShown), std::string::npos) << rig.Dump(0);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, A320Clauses, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) {
                           std::string n;
                           for (const char* c = i.param.szName; *c && n.size() < 40; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n + "_" + std::to_string(i.index);
                         });

}  // namespace a320_rules
