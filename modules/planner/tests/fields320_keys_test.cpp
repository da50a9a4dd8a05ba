// PLANNER's A320 data fields as a trainee meets them, by keys on the A320
// page rig (sample database, XAOR/XADS with the company route XAODS01):
// the bounds, answers and shown values of the PERF, VERT REV, F-PLN and
// A/C STATUS fields, a table of entries; then the speed limit's two-part
// entry, SEC LAT REV NEW DEST and INIT B's ZFW CG at the start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "planner/handlers.h"

namespace {

struct Rig {
  pxtest::McduPageRig rig;
  explicit Rig(const pxtest::McduPageRig::Options& o = {}) : rig(navdb::SampleNavDb(), o) {}
  int32_t Page() { return rig.Mcdu(0).lCurPage; }
  FPLN& Plan() { return rig.Planner().PrimaryFPLN; }
  bool Start() {
    if (rig.Ready() != 0) return false;
    rig.Idle(1);
    return rig.Keys(0, "<INIT><CLR>");  // CLR takes "A/C POSITION INVALID"
  }
  bool Enter(const std::string& text, const std::string& key) { return rig.Type(0, text) && rig.Keys(0, key, 2); }
  // XAOR/XADS on INIT A 1R, XAODS01 inserted from ROUTE SELECTION.
  bool CompanyRoute() {
    if (!Enter("XAOR/XADS", "<1R>")) return false;
    if (Page() == mcdu::PAGE_ROUTE_SELECTION && !rig.Keys(0, "<6R>", 2)) return false;
    return Page() == mcdu::PAGE_INIT_A;
  }
  // The scratchpad's text, without the arrows a page may show at its end.
  std::string Pad() {
    std::string t = rig.Scratchpad(0);
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "^|") == 0) t.resize(t.size() - 2);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  // CLR until the scratchpad is empty: messages first, then the typed text.
  bool ClearPad() {
    for (int32_t k = 0; k < 40 && !Pad().empty(); ++k)
      if (!rig.Keys(0, "<CLR>")) return false;
    return Pad().empty();
  }
  int32_t IndexOf(const FPLN& p, const char* ident) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (p.L[i] && std::strcmp(p.L[i]->szIdent, ident) == 0) return i;
    return -1;
  }
  // The line (1..6 of the left keys) of F-PLN A that shows an ident, or 0.
  int32_t RowOf(const std::string& ident) {
    for (int32_t k = 1; k <= 6; ++k)
      if (rig.Cols(0, 2 * k + 1, 1, static_cast<int32_t>(ident.size())) == ident) return k;
    return 0;
  }
};

// One entry on a page reached by keys from INIT A with the company route.
struct EntryRow {
  const char* what;
  const char* path;   // keys from INIT A to the page
  int32_t lPage;
  const char* text;
  const char* key;
  const char* pad;    // the scratchpad after the entry ("" taken)
};

const EntryRow kEntries[] = {
    {"TRANS ALT at the ceiling", "<PERF>", mcdu::PAGE_PERF_TAKE_OFF, "39000", "<4L>", ""},
    {"TRANS ALT a foot above", "<PERF>", mcdu::PAGE_PERF_TAKE_OFF, "39001", "<4L>", "ENTRY OUT OF RANGE"},
    {"THR RED above the ceiling", "<PERF>", mcdu::PAGE_PERF_TAKE_OFF, "39001", "<5L>", "ENTRY OUT OF RANGE"},
    {"ACC above the ceiling", "<PERF>", mcdu::PAGE_PERF_TAKE_OFF, "/39001", "<5L>", "ENTRY OUT OF RANGE"},
    {"ENG OUT ACC above the ceiling", "<PERF>", mcdu::PAGE_PERF_TAKE_OFF, "39001", "<5R>", "ENTRY OUT OF RANGE"},
    {"ENG OUT ACC at the ceiling", "<PERF>", mcdu::PAGE_PERF_TAKE_OFF, "39000", "<5R>", ""},
    {"CLB SELECTED 340 kt", "<PERF><6R>", mcdu::PAGE_PERF_CLIMB, "340", "<4L>", ""},
    {"CLB SELECTED 350 kt", "<PERF><6R>", mcdu::PAGE_PERF_CLIMB, "350", "<4L>", ""},
    {"CLB SELECTED 351 kt", "<PERF><6R>", mcdu::PAGE_PERF_CLIMB, "351", "<4L>", "ENTRY OUT OF RANGE"},
    {"cabin rate -50", "<PERF><6R><6R><2R>", mcdu::PAGE_PERF_DES_FORECAST, "-50", "<2R>", ""},
    {"cabin rate 0", "<PERF><6R><6R><2R>", mcdu::PAGE_PERF_DES_FORECAST, "0", "<2R>", ""},
    {"cabin rate -999", "<PERF><6R><6R><2R>", mcdu::PAGE_PERF_DES_FORECAST, "-999", "<2R>", ""},
    {"cabin rate -1000", "<PERF><6R><6R><2R>", mcdu::PAGE_PERF_DES_FORECAST, "-1000", "<2R>", "ENTRY OUT OF RANGE"},
    {"APPR TRANS ALT above the ceiling", "<PERF><6R><6R><6R><6R>", mcdu::PAGE_PERF_APPR, "39001", "<4L>",
     "ENTRY OUT OF RANGE"},
    {"APPR TRANS ALT at the ceiling", "<PERF><6R><6R><6R><6R>", mcdu::PAGE_PERF_APPR, "39000", "<4L>", ""},
    {"GO AROUND THR RED above the ceiling", "<PERF><6R><6R><6R><6R><6R>", mcdu::PAGE_PERF_GO_AROUND, "39001",
     "<5L>", "ENTRY OUT OF RANGE"},
    {"GO AROUND ENG OUT ACC above the ceiling", "<PERF><6R><6R><6R><6R><6R>", mcdu::PAGE_PERF_GO_AROUND, "39001",
     "<5R>", "ENTRY OUT OF RANGE"},
};

// One rig for the table: each row starts again from INIT A.
TEST(Fields320Keys, EntriesAnswerAsTheA320) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CompanyRoute()) << r.rig.Dump(0);
  for (const EntryRow& row : kEntries) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(r.ClearPad());
    ASSERT_TRUE(r.rig.Keys(0, std::string("<INIT>") + row.path, 2));
    ASSERT_EQ(r.Page(), row.lPage) << r.rig.Dump(0);
    ASSERT_TRUE(r.ClearPad());
    ASSERT_TRUE(r.Enter(row.text, row.key));
    EXPECT_EQ(r.Pad(), row.pad) << r.rig.Dump(0);
  }
}


// VERT REV at XWA02 (F-PLN 3R): the speed limit and its altitude on 2L, a
// two-part entry checked whole before the speed and the altitude are stored.
TEST(Fields320Keys, VertRevSpeedLimitIsATwoPartEntry) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CompanyRoute()) << r.rig.Dump(0);
  ASSERT_TRUE(r.ClearPad());
  const auto open = [&] {
    ASSERT_TRUE(r.ClearPad());
    ASSERT_TRUE(r.rig.Keys(0, "<F-PLN>", 2));
    const int32_t row = r.RowOf("XWA02");
    ASSERT_GT(row, 0) << r.rig.Dump(0);
    ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string(row) + "R>", 2));
    ASSERT_EQ(r.Page(), mcdu::PAGE_VERTICAL_REVISION) << r.rig.Dump(0);
  };
  const FPLN& p = r.Plan();
  const double dSpdBefore = p.dClbSpdLim;
  const int32_t lAltBefore = p.lClbSpdLimAlt;
  struct Refused {
    const char* text;
    const char* pad;
  };
  for (const Refused& x : {Refused{"99/12000", "ENTRY OUT OF RANGE"}, Refused{"351/12000", "ENTRY OUT OF RANGE"},
                           Refused{"260/39001", "ENTRY OUT OF RANGE"}, Refused{"260/X1", "FORMAT ERROR"}}) {
    SCOPED_TRACE(x.text);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(r.Enter(x.text, "<2L>"));
    EXPECT_EQ(r.Pad(), x.pad) << r.rig.Dump(0);
    EXPECT_EQ(p.dClbSpdLim, dSpdBefore);
    EXPECT_EQ(p.lClbSpdLimAlt, lAltBefore);
  }
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(r.Enter("260/12000", "<2L>"));
  EXPECT_EQ(r.Pad(), "") << r.rig.Dump(0);
  EXPECT_EQ(p.dClbSpdLim, 260.0);
  EXPECT_EQ(p.lClbSpdLimAlt, 12000);
  EXPECT_EQ(p.lClbSpdLimOn, 1);
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_NE(r.rig.Text(0, 5).find("260/FL120"), std::string::npos) << r.rig.Dump(0);
  // the ceiling itself is taken
  ASSERT_TRUE(r.Enter("250/39000", "<2L>"));
  EXPECT_EQ(r.Pad(), "") << r.rig.Dump(0);
  EXPECT_EQ(p.dClbSpdLim, 250.0);
  EXPECT_EQ(p.lClbSpdLimAlt, 39000);
}

// F-PLN A's right keys on a plan without a cruise level (XAOR/XANR, no
// company route, XWA01 inserted after the origin): an altitude constraint
// above the ceiling is refused on the line and the leg keeps its constraint.
TEST(Fields320Keys, FplnAltitudeConstraintCeiling) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.Enter("XAOR/XANR", "<1R>"));
  if (r.Page() == mcdu::PAGE_ROUTE_SELECTION) ASSERT_TRUE(r.rig.Keys(0, "<6L>", 2));
  ASSERT_LE(r.Plan().lCrzFl, 0);
  ASSERT_TRUE(r.ClearPad());
  // XWA01 after the origin, from LAT REV's NEXT WPT
  ASSERT_TRUE(r.rig.Keys(0, "<F-PLN><1L>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_LATERAL_REVISION) << r.rig.Dump(0);
  ASSERT_TRUE(r.Enter("XWA01", "<3R>"));
  if (r.Page() != mcdu::PAGE_FLIGHT_PLAN_A) ASSERT_TRUE(r.rig.Keys(0, "<6R>", 2)) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<F-PLN>", 2));
  const int32_t row = r.RowOf("XWA01");
  ASSERT_GT(row, 0) << r.rig.Dump(0);
  const int32_t i = r.IndexOf(r.Plan(), "XWA01");
  ASSERT_GT(i, 0);
  const int32_t lBefore = r.Plan().L[i]->lAltCstr1;
  ASSERT_TRUE(r.Enter("/39001", "<" + std::to_string(row) + "R>"));
  EXPECT_EQ(r.Pad(), "ENTRY OUT OF RANGE") << r.rig.Dump(0);
  EXPECT_EQ(r.Page(), mcdu::PAGE_FLIGHT_PLAN_A) << r.rig.Dump(0);
  EXPECT_EQ(r.Plan().L[i]->lAltCstr1, lBefore);
}

// A/C STATUS (MCDU MENU 1L), the IDLE factor on 6R: one decimal without a
// sign, "0.0" at the start and after CLR; a speed-up value is taken.
TEST(Fields320Keys, IdleFactorPrintsOneDecimalAndClearsToZero) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  SPlanner& pl = r.rig.Planner();
  EXPECT_STREQ(pl.Fields.Pages.szIdleFactor, "0.0");
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.rig.Keys(0, "<MCDU MENU><1L>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_AIRCRAFT_STATUS) << r.rig.Dump(0);
  struct Idle {
    const char* text;
    const char* shown;
    double value;
  };
  for (const Idle& x : {Idle{"5", "5.0", 5.0}, Idle{"-3", "-3.0", -3.0}, Idle{"+10", "10.0", 10.0}}) {
    SCOPED_TRACE(x.text);
    ASSERT_TRUE(r.Enter(x.text, "<6R>"));
    EXPECT_EQ(r.Pad(), "") << r.rig.Dump(0);
    EXPECT_STREQ(pl.Fields.Pages.szIdleFactor, x.shown);
    EXPECT_EQ(pl.Fields.Pages.dIdleFactorValue, x.value);
    EXPECT_NE(r.rig.Text(0, 13).find(x.shown), std::string::npos) << r.rig.Dump(0);
  }
  ASSERT_TRUE(r.Enter("11", "<6R>"));
  EXPECT_EQ(r.Pad(), "ENTRY OUT OF RANGE") << r.rig.Dump(0);
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.rig.Keys(0, "<CLR><6R>", 2));
  EXPECT_EQ(r.Pad(), "") << r.rig.Dump(0);
  EXPECT_STREQ(pl.Fields.Pages.szIdleFactor, "0.0");
  EXPECT_EQ(pl.Fields.Pages.dIdleFactorValue, 0.0);
  ASSERT_TRUE(r.Enter("SPDUP=4", "<6R>"));
  EXPECT_EQ(r.Pad(), "") << r.rig.Dump(0);
  EXPECT_EQ(r.rig.Host().Record().dSpeedUp, 4.0);
  EXPECT_STREQ(pl.Fields.Pages.szIdleFactor, "0.0");
}

// SEC LAT REV NEW DEST: a new destination leaves the secondary plan without
// an alternate (no company-route alternate, no "NONE"); the destination's
// elevation is its own cut to 10 ft (XADS: 250 ft); the descent winds stay.
TEST(Fields320Keys, SecNewDestLeavesNoAlternateAndTheElevationAsItIs) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.rig.Keys(0, "<SEC F-PLN><1R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_SEC_INIT_A) << r.rig.Dump(0);
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.Enter("XAOR/XADS", "<1R>"));
  ASSERT_EQ(r.Page(), mcdu::PAGE_SEC_ROUTE_SELECTION) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_SEC_INIT_A) << r.rig.Dump(0);
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.Enter("XANR", "<2R>"));
  const FPLN& sec = r.rig.Planner().SecondaryFPLN;
  ASSERT_STREQ(sec.szAltn, "XANR") << r.rig.Dump(0);
  WindLevel winds[6];
  std::memcpy(winds, sec.DesWind, sizeof winds);

  const auto newDest = [&](const char* ident) {
    ASSERT_TRUE(r.ClearPad());
    ASSERT_TRUE(r.rig.Keys(0, "<SEC F-PLN><2L>", 2));
    ASSERT_EQ(r.Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << r.rig.Dump(0);
    const int32_t row = r.RowOf("XWA02");
    ASSERT_GT(row, 0) << r.rig.Dump(0);
    ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string(row) + "L>", 2));
    ASSERT_EQ(r.Page(), mcdu::PAGE_SEC_LAT_REV) << r.rig.Dump(0);
    ASSERT_TRUE(r.Enter(ident, "<4R>"));
    ASSERT_EQ(r.Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << r.rig.Dump(0);
  };
  ASSERT_NO_FATAL_FAILURE(newDest("XANR"));
  EXPECT_STREQ(sec.szTo, "XANR");
  EXPECT_STREQ(sec.szAltn, "");
  EXPECT_STREQ(sec.szAltnCoRte, "");
  EXPECT_EQ(std::memcmp(winds, sec.DesWind, sizeof winds), 0);
  ASSERT_NO_FATAL_FAILURE(newDest("XADS"));
  EXPECT_STREQ(sec.szTo, "XADS");
  EXPECT_STREQ(sec.szAltn, "");
  EXPECT_EQ(sec.lDestElev, 250);
  const int32_t d = r.IndexOf(sec, "XADS");
  ASSERT_GT(d, 0);
  EXPECT_EQ(sec.L[d]->dPredAlt, 250.0);
  EXPECT_EQ(std::memcmp(winds, sec.DesWind, sizeof winds), 0);
}

// INIT B 1R: ZFW CG is shown from the start, whatever the FMGS load.
TEST(Fields320Keys, ZfwCgShownAtTheStartInEveryLoad) {
  for (int32_t load : {2, 3, 4}) {
    SCOPED_TRACE(load);
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = load;
    Rig r(o);
    ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
    ASSERT_TRUE(r.CompanyRoute()) << r.rig.Dump(0);
    ASSERT_TRUE(r.ClearPad());
    ASSERT_TRUE(r.rig.Keys(0, "<K12>", 2));
    ASSERT_EQ(r.Page(), mcdu::PAGE_INIT_B) << r.rig.Dump(0);
    EXPECT_EQ(r.rig.Planner().Fields.df[PF_InitBZfwCg].lState, FIELD_VALUE);
    // the ZFW CG columns, left of the ZFW's boxes
    EXPECT_EQ(r.rig.Cols(0, 3, 13, 18).find("{"), std::string::npos) << r.rig.Dump(0);
  }
}

// The secondary plan's cabin rate, a field of its own with the primary's
// rule: an entry changes the secondary plan only.
TEST(Fields320Keys, SecondaryCabinRateWritesTheSecondaryPlan) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  SPlanner& pl = r.rig.Planner();
  DataField& f = pl.Fields.df[PF_SecPerfCrzDesCabinRate];
  ASSERT_NE(f.pHandler, nullptr);
  const int32_t lPrimary = pl.PrimaryFPLN.lCabinRate;
  int32_t v = -500;
  EXPECT_EQ(f.pHandler(FIELD_OP_ENTER, &v), FIELD_REDRAW);
  EXPECT_EQ(pl.SecondaryFPLN.lCabinRate, -500);
  EXPECT_EQ(pl.PrimaryFPLN.lCabinRate, lPrimary);
  v = 1;
  EXPECT_EQ(f.pHandler(FIELD_OP_ENTER, &v), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(f.pHandler(FIELD_OP_CLEAR, nullptr), FIELD_REDRAW);
  EXPECT_EQ(pl.SecondaryFPLN.lCabinRate, -350);
  EXPECT_EQ(pl.PrimaryFPLN.lCabinRate, lPrimary);
}

// ALIGN IRS (INIT A 3R) puts the aircraft model at the INIT A position
// itself (45N 005E: 2700 and 300 minutes), not through the model's position
// service.
TEST(Fields320Keys, AlignIrsWritesTheModelsPositionItself) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CompanyRoute()) << r.rig.Dump(0);
  SModelAv& m = r.rig.ModelAv();
  static int32_t s_calls;
  s_calls = 0;
  void (*const pOwn)(double, double) = m.ModelAvSetPos;
  m.ModelAvSetPos = [](double, double) { ++s_calls; };
  m.dLatitude = m.dLongitude = 0.0;
  ASSERT_TRUE(r.rig.Keys(0, "<3R>", 2));
  EXPECT_EQ(r.rig.Planner().Fields.Pages.lIrsAligned, 1) << r.rig.Dump(0);
  EXPECT_EQ(s_calls, 0);
  EXPECT_EQ(m.dLatitude, 2700.0);
  EXPECT_EQ(m.dLongitude, 300.0);
  m.ModelAvSetPos = pOwn;
}

// INIT A ALTN (2R) after two DES FORECAST lines were entered and the first
// cleared: the descent wind levels stay as they were, those of the page and
// the unused ones alike.
TEST(Fields320Keys, AltnEntryLeavesTheDescentWinds) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CompanyRoute()) << r.rig.Dump(0);
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.rig.Keys(0, "<PERF><6R><6R><2R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_PERF_DES_FORECAST) << r.rig.Dump(0);
  ASSERT_TRUE(r.ClearPad());
  ASSERT_TRUE(r.Enter("270/50/20000", "<1L>"));
  ASSERT_TRUE(r.Enter("250/30/10000", "<2L>"));
  ASSERT_EQ(r.Pad(), "") << r.rig.Dump(0);
  const FPLN& p = r.Plan();
  ASSERT_EQ(p.DesWind[1].lAlt, 10000);
  // CLR of the first line: the second moves up, the last line is cleared
  ASSERT_TRUE(r.rig.Keys(0, "<CLR><1L>", 2));
  ASSERT_EQ(r.Pad(), "") << r.rig.Dump(0);
  ASSERT_EQ(p.DesWind[0].lAlt, 10000);
  WindLevel winds[6];
  std::memcpy(winds, p.DesWind, sizeof winds);
  ASSERT_TRUE(r.rig.Keys(0, "<INIT>", 2));
  ASSERT_TRUE(r.Enter("XANR", "<2R>"));
  ASSERT_STREQ(p.szAltn, "XANR") << r.rig.Dump(0);
  for (int32_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(p.DesWind[k].lDir, winds[k].lDir);
    EXPECT_EQ(p.DesWind[k].lSpd, winds[k].lSpd);
    EXPECT_EQ(p.DesWind[k].lAlt, winds[k].lAlt);
  }
}

// The VERT REV tells the other MCDU nothing: its speed limit, its CLR and a
// speed constraint reach the second MCDU only as every refresh of the
// predictions reaches both (the same count of page events on each side).
TEST(Fields320Keys, VertRevTellsTheOtherMcduNothing) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  ASSERT_TRUE(r.CompanyRoute()) << r.rig.Dump(0);
  static int32_t (*s_own[2])(int32_t);
  static int32_t s_events[2];
  s_events[0] = s_events[1] = 0;
  SMcdu& m1 = r.rig.Mcdu(0);
  SMcdu& m2 = r.rig.Mcdu(1);
  s_own[0] = m1.MajCurPage;
  s_own[1] = m2.MajCurPage;
  ASSERT_NE(s_own[0], nullptr);
  ASSERT_NE(s_own[1], nullptr);
  m1.MajCurPage = [](int32_t e) { return ++s_events[0], s_own[0](e); };
  m2.MajCurPage = [](int32_t e) { return ++s_events[1], s_own[1](e); };
  const auto open = [&] {
    ASSERT_TRUE(r.ClearPad());
    ASSERT_TRUE(r.rig.Keys(0, "<F-PLN>", 2));
    const int32_t row = r.RowOf("XWA02");
    ASSERT_GT(row, 0) << r.rig.Dump(0);
    ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string(row) + "R>", 2));
    ASSERT_EQ(r.Page(), mcdu::PAGE_VERTICAL_REVISION) << r.rig.Dump(0);
  };
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(r.Enter("260/12000", "<2L>"));
  EXPECT_EQ(r.Plan().dClbSpdLim, 260.0) << r.rig.Dump(0);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(r.rig.Keys(0, "<CLR><2L>", 2));
  EXPECT_EQ(r.Plan().lClbSpdLimOn, 0) << r.rig.Dump(0);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(r.Enter("240", "<3L>"));
  const int32_t i = r.IndexOf(r.Plan(), "XWA02");
  ASSERT_GT(i, 0);
  EXPECT_EQ(r.Plan().L[i]->dSpdCstr, 240.0) << r.rig.Dump(0);
  m1.MajCurPage = s_own[0];
  m2.MajCurPage = s_own[1];
  EXPECT_GT(s_events[0], 0);
  EXPECT_EQ(s_events[1], s_events[0]);
}

}  // namespace
