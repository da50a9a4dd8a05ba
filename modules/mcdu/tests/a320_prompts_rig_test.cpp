// The A320 pages' prompts and captions on the A320 page rig: every key
// whose action changes the page or runs a callback shows its prompt on its
// line, page after page of the catalogue; the NEW WAYPOINT and STORED WPTS
// prompts by keys; the captions of PERF TAKE OFF, PERF CRZ, PERF DES
// FORECAST and ALTERNATE; and the F-PLN revision check's messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mcdu/catalog.h"
#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "page_rig_steps.h"
#include "planner/fake_modules.h"

namespace a320_prompts {

constexpr int32_t kActionPage = 2, kActionCallback = 9;  // LSK action types
constexpr int32_t kLastLineKey = 11;                      // 6R; 12-14 have no line

// A rig on the sample database, INIT A shown with its message cleared.
struct Rig {
  explicit Rig(const pxtest::McduPageRig::Options& o = {}) : rig(navdb::SampleNavDb(), o) {}
  pxtest::McduPageRig rig;
  bool Start() {
    if (rig.Ready() != 0) return false;
    rig.Idle(1);
    return rig.Keys(0, "<INIT><CLR>");
  }
  bool Enter(const std::string& text, const std::string& key) { return rig.Type(0, text) && rig.Keys(0, key, 2); }
  int32_t Page() { return rig.Mcdu(0).lCurPage; }
  // XAOR/XADS on INIT A, INSERT* of XAODS01 on ROUTE SELECTION: INIT A again.
  bool CompanyRoute() {
    return Enter("XAOR/XADS", "<1R>") && Page() == mcdu::PAGE_ROUTE_SELECTION && rig.Keys(0, "<6R>", 2) &&
           Page() == mcdu::PAGE_INIT_A;
  }
  // Start, then the company route: the rig's events when it did not start,
  // the screen when the route did not come.
  ::testing::AssertionResult StartedWithCompanyRoute() {
    if (!Start()) return ::testing::AssertionFailure() << rig.Host().Events();
    if (!CompanyRoute()) return ::testing::AssertionFailure() << rig.Dump(0);
    return ::testing::AssertionSuccess();
  }
  // INIT B by its key, ZFW /60 on 1R and BLOCK 8 on 2R.
  ::testing::AssertionResult InitBWeights() {
    if (!rig.Keys(0, "<K12>", 2)) return ::testing::AssertionFailure() << "<K12>";
    if (Page() != mcdu::PAGE_INIT_B) return ::testing::AssertionFailure() << rig.Dump(0);
    if (!Enter("/60", "<1R>") || !Enter("8", "<2R>")) return ::testing::AssertionFailure() << "weights";
    return ::testing::AssertionSuccess();
  }
  // PERF DES FORECAST from PERF's pages.
  ::testing::AssertionResult DesForecast() {
    if (!rig.Keys(0, "<PERF><6R><6R><2R>", 2)) return ::testing::AssertionFailure() << "<PERF><6R><6R><2R>";
    if (Page() != mcdu::PAGE_PERF_DES_FORECAST) return ::testing::AssertionFailure() << rig.Dump(0);
    return ::testing::AssertionSuccess();
  }
};

// Columns of a line with the empty-cell marks and blanks dropped.
std::string Ink(const std::string& cols) {
  std::string out;
  for (size_t i = 0; i < cols.size(); ++i) {
    if (cols.compare(i, 2, "\xC2\xB7") == 0) {
      ++i;
      continue;
    }
    if (cols[i] != ' ') out += cols[i];
  }
  return out;
}

// Expected columns: '.' for an empty cell.
std::string Dots(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '.' ? std::string("\xC2\xB7") : std::string(1, c);
  return out;
}

std::string KeyName(int32_t lSlot) {
  return std::to_string(lSlot % 6 + 1) + (lSlot < 6 ? "L" : "R");
}

// The keys of the page shown on MCDU 1 that change the page or run a
// callback while their side of their line (3, 5 ... 13) shows nothing.
std::vector<std::string> Unprompted(pxtest::McduPageRig& rig, int32_t lPage) {
  std::vector<std::string> bare;
  const mcdu::PageKeys320* k = mcdu::Keys320(lPage);
  if (!k) return {"no keys for page " + std::to_string(lPage)};
  for (const mcdu::KeyAction& a : k->Keys) {
    if (a.lSlot < 0) break;
    if (a.lSlot > kLastLineKey || (a.lType != kActionPage && a.lType != kActionCallback)) continue;
    const int32_t line = 3 + 2 * (a.lSlot % 6);
    const bool right = a.lSlot >= 6;
    if (Ink(rig.Cols(0, line, right ? 13 : 1, right ? 24 : 12)).empty())
      bare.push_back(std::to_string(lPage) + "/" + KeyName(a.lSlot));
  }
  return bare;
}

// Keys whose prompt the page shows only in a state this walk does not hold.
struct Quiet {
  int32_t lPage, lSlot;
  const char* szWhy;
};
constexpr Quiet kQuiet[] = {
    {mcdu::PAGE_INIT_A, 8, "ALIGN IRS until the IRS are aligned"},
    {mcdu::PAGE_PERF_GO_AROUND, 11, "NEXT PHASE in the go-around"},
    {mcdu::PAGE_SEC_PERF_GO_AROUND, 11, "NEXT PHASE in the go-around on the secondary plan"},
    {mcdu::PAGE_NEW_NAVAID_VOR, 11, "STORE once the definition is complete"},
    {mcdu::PAGE_NEW_NAVAID_VORDME, 11, "STORE once the definition is complete"},
    {mcdu::PAGE_NEW_NAVAID_DME, 11, "STORE once the definition is complete"},
    {mcdu::PAGE_NEW_NAVAID_NDB, 11, "STORE once the definition is complete"},
    {mcdu::PAGE_NEW_NAVAID_CLASS3, 11, "STORE once the definition is complete"},
    {mcdu::PAGE_NEW_NAVAID_CLASS13, 11, "STORE once the definition is complete"},
    {mcdu::PAGE_NEW_NAVAID_CLASS14, 11, "STORE once the definition is complete"},
    {mcdu::PAGE_NEW_RUNWAY_STORE, 11, "STORE once the runway and its localizer are complete"},
    {mcdu::PAGE_DUPLICATE_NAME, 0, "the list lines of an ident the database holds twice"},
    {mcdu::PAGE_DUPLICATE_NAME, 1, "the list lines of an ident the database holds twice"},
    {mcdu::PAGE_DUPLICATE_NAME, 2, "the list lines of an ident the database holds twice"},
    {mcdu::PAGE_DUPLICATE_NAME, 3, "the list lines of an ident the database holds twice"},
    {mcdu::PAGE_DUPLICATE_NAME, 4, "the list lines of an ident the database holds twice"},
    {mcdu::PAGE_ROUTE_SELECTION, 11, "INSERT* while the list holds a route"},
    {mcdu::PAGE_SEC_ROUTE_SELECTION, 11, "INSERT* while the list holds a route"},
    {mcdu::PAGE_ALTN_ROUTE, 11, "SELECT while the list holds a route"},
    {mcdu::PAGE_SEC_ALTN_ROUTE, 11, "SELECT while the list holds a route"},
    {mcdu::PAGE_PROGRESS, 10, "the CONFIRM UPDATE star while an UPDATE AT waits"},
    {mcdu::PAGE_NEW_ROUTE, 2, "STORE SECONDARY F-PLN while a secondary plan exists"},
};

bool IsQuiet(const std::string& at) {
  for (const Quiet& q : kQuiet)
    if (at == std::to_string(q.lPage) + "/" + KeyName(q.lSlot)) return true;
  return false;
}

// A flight prepared by keys (XAOR/XADS with XAODS01, IRS aligned, FL350, a
// stored waypoint), then every page of the catalogue shown on MCDU 1 as a
// page event shows it: each key that changes the page or runs a callback
// has its prompt on its line, unless its prompt waits on a state named in
// kQuiet.
TEST(McduA320Prompts, EveryKeyThatActsShowsItsPromptOnItsLine) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(r.StartedWithCompanyRoute());
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
  ASSERT_TRUE(r.Enter("350", "<6L>"));
  ASSERT_TRUE(rig.Keys(0, "<DATA><1L>", 2) && r.Enter("XQ001", "<1L>"));
  ASSERT_TRUE(r.Enter("4530.0N/00600.0E", "<2L>"));
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(rig.Database().lNbStoredWpts, 1) << rig.Dump(0);

  std::vector<std::string> bare, moved;
  for (int32_t page = 0; page < mcdu::Traits::kPages; ++page) {
    ASSERT_TRUE(rig.Keys(0, "<CLR>"));
    rig.Mcdu(0).MajCurPage(page);
    rig.Idle(1);
    const int32_t shown = rig.Mcdu(0).lCurPage;
    if (shown != page) moved.push_back(std::to_string(page) + ">" + std::to_string(shown));
    for (const std::string& at : Unprompted(rig, shown))
      if (!IsQuiet(at)) bare.push_back(at + "\n" + rig.Dump(0));
  }
  EXPECT_TRUE(bare.empty()) << ::testing::PrintToString(bare);
  // The pages whose enter handler sends the MCDU on, checked where they
  // lead: A/C STATUS with a stored item (its stored counts), a runway
  // without localizer (the plain page), DUPLICATE NAMES of no navaid, TMPY
  // F-PLN A after F-PLN B was last shown, STORED ROUTE without a route (NEW
  // ROUTE).
  const std::vector<std::string> kMoved = {"3>19", "45>54", "60>59", "70>71", "83>84"};
  EXPECT_EQ(moved, kMoved);
}

// The entry NEW WAYPOINT opens for an ident the database does not hold
// shows RETURN on 5R; once the latitude/longitude definition is complete
// RETURN and STORE (6R). STORED WPTS shows NEW WAYPOINT on 4R and DELETE
// ALL on 5R, and each key does what its prompt says.
TEST(McduA320Prompts, NewAndStoredWaypointPagesShowTheirPromptsAndTheKeysDoWhatTheySay) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  pxtest::McduPageRig& rig = r.rig;
  const std::string kReturn = "RETURN{13}", kStore = "STORE{13}";
  ASSERT_TRUE(rig.Keys(0, "<DATA><1L>", 2) && r.Enter("XQ001", "<1L>"));
  ASSERT_EQ(r.Page(), mcdu::PAGE_NEW_WAYPOINT) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 18, 24), kReturn) << rig.Dump(0);
  ASSERT_TRUE(r.Enter("4530.0N/00600.0E", "<2L>"));
  ASSERT_EQ(r.Page(), mcdu::PAGE_NEW_WAYPOINT_LL) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 18, 24), kReturn) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 19, 24), kStore) << rig.Dump(0);
  EXPECT_EQ(rig.AttrCols(0, 11, 18, 24), "BBBBBBB") << rig.Dump(0);  // large, the arrow too
  EXPECT_EQ(rig.AttrCols(0, 13, 19, 24), "AAAAAA") << rig.Dump(0);
  // RETURN stores nothing and goes back to the ident page.
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
  EXPECT_EQ(r.Page(), mcdu::PAGE_WAYPOINT) << rig.Dump(0);
  EXPECT_EQ(rig.Database().lNbStoredWpts, 0);
  // STORE keeps it.
  ASSERT_TRUE(r.Enter("XQ001", "<1L>"));
  ASSERT_TRUE(r.Enter("4530.0N/00600.0E", "<2L>"));
  ASSERT_EQ(r.Page(), mcdu::PAGE_NEW_WAYPOINT_LL) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  EXPECT_EQ(rig.Database().lNbStoredWpts, 1) << rig.Dump(0);

  ASSERT_TRUE(rig.Keys(0, "<DATA><1R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_STORED_WAYPOINT) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 9, 12, 24), Dots("NEW.WAYPOINT{13}")) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 14, 24), Dots("DELETE.ALL{13}")) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<4R>", 2));
  EXPECT_EQ(r.Page(), mcdu::PAGE_NEW_WAYPOINT) << rig.Dump(0);
  // DELETE ALL: the first press asks, the second deletes.
  ASSERT_TRUE(rig.Keys(0, "<DATA><1R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_STORED_WAYPOINT) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
  EXPECT_EQ(rig.Database().lNbStoredWpts, 1) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
  EXPECT_EQ(rig.Database().lNbStoredWpts, 0) << rig.Dump(0);
}

// PERF TAKE OFF's FLEX TO TEMP caption stands over the 4R field, and the
// SEC twin's too; a flex temperature typed on 4R shows under it.
TEST(McduA320Prompts, PerfTakeOffCaptionsTheFlexTemperature) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(r.StartedWithCompanyRoute());
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_PERF_TAKE_OFF) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 8, 13, 24), Dots("FLEX.TO.TEMP")) << rig.Dump(0);
  ASSERT_TRUE(r.Enter("45", "<4R>"));
  EXPECT_EQ(rig.Cols(0, 9, 21, 22), "45") << rig.Dump(0);
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_SEC_PERF_TAKE_OFF), 0);
  rig.Idle(1);
  EXPECT_EQ(rig.Cols(0, 8, 13, 24), Dots("FLEX.TO.TEMP")) << rig.Dump(0);
}

// PERF CRZ shows no cabin rate of its own (the A320 keeps it on PERF DES
// FORECAST) and captions 2R, which opens PERF DES FORECAST; there the
// cabin rate typed on 2R shows under its caption, and <RETURN (6L) goes
// back to PERF CRZ.
TEST(McduA320Prompts, PerfCruiseLeadsToTheForecastWhoseCabinRateHasItsCaption) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(r.StartedWithCompanyRoute());
  ASSERT_TRUE(rig.Keys(0, "<PERF><6R>", 2));
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_PERF_CRUISE) << rig.Dump(0);
  EXPECT_EQ(rig.Dump(0).find("FT/MN"), std::string::npos) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 5, 12, 24), Dots("DES.FORECAST>")) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<2R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_PERF_DES_FORECAST) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 4, 9, 24), Dots("CABIN.RATE.FT/MN")) << rig.Dump(0);
  ASSERT_TRUE(r.Enter("-350", "<2R>"));
  EXPECT_EQ(rig.Cols(0, 5, 21, 24), "-350") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 1, 7), "<RETURN") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));
  EXPECT_EQ(r.Page(), mcdu::PAGE_PERF_CRUISE) << rig.Dump(0);
}

// ALTERNATE of XADS (its database alternates XADU and XANR, then OTHER ALTN
// and NO ALTN): the extra-fuel caption stands over the fuel column, "extra"
// from column 9 before load 2, "xtra" from 10; the route of the first line,
// XADSXADU1, takes columns 1 to 9, so before load 2 its last letter stands
// where the caption's "e" is; TRK stands over the track at 15; XADU, the
// plan's alternate from the company route, is listed once: the OTHER ALTN
// line waits for the pilot's own ident.
TEST(McduA320Prompts, AlternatesCaptionTheFuelColumnAndListEachAlternateOnce) {
  for (const int32_t load : {1, 2}) {
    SCOPED_TRACE(load);
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = load;
    Rig r(o);
    pxtest::McduPageRig& rig = r.rig;
    ASSERT_TRUE(r.StartedWithCompanyRoute());
    ASSERT_STREQ(rig.Planner().PrimaryFPLN.szAltn, "XADU");
    ASSERT_TRUE(rig.Keys(0, "<F-PLN><6L>", 2));
    ASSERT_TRUE(rig.Keys(0, "<5L>", 2));
    ASSERT_EQ(r.Page(), mcdu::PAGE_ALTERNATE) << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 4, 1, 13), "XADSXADU1XTRA") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 5, 9, 13), "---.-") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 4, 15, 17), "TRK") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 5, 2, 5), "XADU") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 8, 11, 20), "OTHER ALTN") << rig.Dump(0);
    EXPECT_EQ(Ink(rig.Cols(0, 9, 1, 8)), "[]") << rig.Dump(0);
  }
}

// F-PLN's revision check on the A320: with the block fuel entered, CRZ FL
// set and the predictions not yet made again, 1L answers PAGE UPDATE IN
// PROCESS; while the other MCDU shows DIR TO, DIR TO IN PROCESS; each time
// the page stays. PLANNER predicts every fourth cycle of the rig, after
// both MCDUs: MCDU 2 enters the block again in the third cycle after a
// run, MCDU 1 presses 1L in the fourth, before that cycle's run.
TEST(McduA320Prompts, FplnRevisionWaitsWithTheA320Messages) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  pxtest::McduPageRig& rig = r.rig;
  FPLN& plan = rig.Planner().PrimaryFPLN;
  ASSERT_TRUE(r.CompanyRoute()) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
  ASSERT_TRUE(r.Enter("350", "<6L>"));
  ASSERT_TRUE(rig.Keys(0, "<K12>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_INIT_B) << rig.Dump(0);
  ASSERT_TRUE(r.Enter("/60", "<1R>"));
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>", 2));
  ASSERT_TRUE(rig.Keys(1, "<INIT><CLR><K12>", 2));
  ASSERT_EQ(rig.Mcdu(1).lCurPage, mcdu::PAGE_INIT_B) << rig.Dump(1);
  ASSERT_TRUE(rig.Type(1, "20"));
  ASSERT_TRUE(rig.Keys(1, "<2R>", 0));
  ASSERT_EQ(plan.dBlock, 20.0) << rig.Dump(1);
  for (int32_t n = 0; n < 10 && plan.lPredValid != 1; ++n) rig.Idle(1);
  ASSERT_EQ(plan.lPredValid, 1);  // the block's predictions: a run in the cycle just gone
  ASSERT_TRUE(rig.Keys(1, "19", 0));    // two cycles
  ASSERT_TRUE(rig.Keys(1, "<2R>", 0));  // the third: new predictions asked
  ASSERT_EQ(plan.dBlock, 19.0) << rig.Dump(1);
  ASSERT_EQ(plan.lPredValid, 0);
  ASSERT_TRUE(rig.Keys(0, "<1L>", 0));
  EXPECT_EQ(rig.Cols(0, 14, 1, 22), "PAGE UPDATE IN PROCESS") << rig.Dump(0);
  EXPECT_EQ(r.Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig.Dump(0);

  // Airborne (DIR TO is refused on the ground), predictions made.
  rig.Fly({});
  for (int32_t n = 0; n < 40 && plan.lPredValid != 1; ++n) rig.Idle(1);
  ASSERT_EQ(plan.lPredValid, 1);
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Keys(1, "<CLR><DIR>", 2));
  ASSERT_EQ(rig.Mcdu(1).lCurPage, mcdu::PAGE_DIR_TO) << rig.Dump(1);
  ASSERT_TRUE(rig.Keys(0, "<1L>", 2));
  EXPECT_EQ(rig.Cols(0, 14, 1, 17), "DIR TO IN PROCESS") << rig.Dump(0);
  EXPECT_EQ(r.Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig.Dump(0);
}

// The scratchpad of MCDU 1 (and its colour letters) while DATABASE swaps.
pxtest::McduPageRig* g_swapRig = nullptr;
int32_t (*g_realSwap)() = nullptr;
std::string g_padDuringSwap, g_padColourDuringSwap;
int32_t SwapSeeingThePad() {
  g_padDuringSwap = g_swapRig->Scratchpad(0);
  g_padColourDuringSwap = g_swapRig->Screen(0).Attr(14).substr(0, g_padDuringSwap.size());
  return g_realSwap();
}

// A/C STATUS (DATA, 5L), 3L swaps the active database: while DATABASE
// swaps, the scratchpad reads PLEASE WAIT in white (not the A320 message of
// the A330/A340 number, SPD LIM EXCEEDED); once done it is gone and A/C
// POSITION INVALID stands alone.
TEST(McduA320Prompts, TheDatabaseSwapShowsPleaseWaitWhileItRuns) {
  Rig r;
  ASSERT_TRUE(r.Start()) << r.rig.Host().Events();
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(rig.Keys(0, "<DATA><5L>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_AIRCRAFT_STATUS) << rig.Dump(0);
  g_swapRig = &rig;
  g_padDuringSwap.clear();
  g_realSwap = rig.Database().SwapBdd;
  rig.Database().SwapBdd = SwapSeeingThePad;
  ASSERT_TRUE(rig.Keys(0, "<3L>", 2));
  rig.Database().SwapBdd = g_realSwap;
  EXPECT_EQ(g_padDuringSwap, "PLEASE WAIT");
  EXPECT_EQ(g_padColourDuringSwap, std::string(11, 'B'));
  EXPECT_EQ(rig.Scratchpad(0), "A/C POSITION INVALID") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
}

}  // namespace a320_prompts

namespace a320_prompts {

// PERF DES FORECAST after the company route: the cabin rate shows its
// -350 ft/min before any entry; an entry saved with the lesson comes back
// with it, over the rate the restore's reset starts from.
TEST(McduA320Prompts, TheForecastsCabinRateStartsAtItsDefaultAndARestoredEntryStays) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(r.StartedWithCompanyRoute());
  ASSERT_TRUE(r.DesForecast());
  EXPECT_EQ(rig.Cols(0, 5, 21, 24), "-350") << rig.Dump(0);
  ASSERT_TRUE(r.Enter("-500", "<2R>"));
  EXPECT_EQ(rig.Cols(0, 5, 21, 24), "-500") << rig.Dump(0);
  ASSERT_EQ(rig.SaveAll("CR"), 0) << rig.Host().Events();
  for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Keys(0, "<CLR><2R>", 2));
  EXPECT_EQ(rig.Cols(0, 5, 21, 24), "-350") << rig.Dump(0);
  ASSERT_EQ(rig.RestoreAll("CR"), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<PERF><6R><6R><2R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_PERF_DES_FORECAST) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 5, 21, 24), "-500") << rig.Dump(0);
}

// PROG's OPT in the cruise, the flight prepared with its weights: PROG
// first shown in the cruise gives the level PROG shows when first shown in
// the climb and the cruise then entered (where only the fuel burnt since
// moves it), not that level less the whole weight counted as fuel burnt.
int32_t OptInCruise(bool bClimbFirst) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  if (!r.Start() || !r.CompanyRoute() || !r.InitBWeights()) return -100;
  pxtest::McduPageRig::Flight f;
  f.dAltitudeFt = 35000.0;
  const int32_t& opt = rig.Planner().Fields.Pages.lProgOptFl;
  if (bClimbFirst) {
    f.lPhase = PHASE_CLIMB;
    rig.Fly(f);
    if (!rig.Keys(0, "<PROG>", 0)) return -100;
    for (int32_t n = 0; n < 40 && opt <= 0; ++n) rig.Idle(1);
  }
  f.lPhase = PHASE_CRUISE;
  rig.Fly(f);
  if (!rig.Keys(0, "<PROG>", 0)) return -100;
  const int32_t before = opt;
  for (int32_t n = 0; n < 40 && opt == before; ++n) rig.Idle(1);  // its next computation
  rig.Idle(1);
  return rig.Dump(0).find("FL" + std::to_string(opt)) != std::string::npos ? opt : -200;
}

TEST(McduA320Prompts, ProgFirstShownInCruiseShowsTheOptimumLevelOfTheClimb) {
  const int32_t climbFirst = OptInCruise(true), cruiseFirst = OptInCruise(false);
  ASSERT_GE(climbFirst, 70);
  EXPECT_NEAR(cruiseFirst, climbFirst, 10);
}

// PERF DES FORECAST's wind lines: a level typed between two lines takes
// its place among them, every line kept (the A330/A340 DESCENT WIND lost
// one to its alternate's line; the A320 page has none).
TEST(McduA320Prompts, AForecastLevelBetweenTwoLinesKeepsEveryLine) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(r.StartedWithCompanyRoute());
  ASSERT_TRUE(r.DesForecast());
  for (const auto& [text, key] : {std::pair<const char*, const char*>{"270/20/12000", "<1L>"},
                                  {"280/25/8000", "<2L>"},
                                  {"350/30/10000", "<3L>"}}) {
    for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
    ASSERT_TRUE(r.Enter(text, key));
    ASSERT_EQ(rig.Scratchpad(0), "") << text;
  }
  EXPECT_EQ(rig.Cols(0, 3, 1, 14), "270{17}/020/FL120") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 5, 1, 14), "350{17}/030/FL100") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 7, 1, 13), "280{17}/025/FL80") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 9, 1, 1), "[") << rig.Dump(0);
}

}  // namespace a320_prompts

namespace a320_prompts {

// PERF CLB opened in the climb: its PRED TO lines show no time or distance
// until PLANNER's vertical predictions have worked them out for the level
// the page set.
TEST(McduA320Prompts, ClimbPredToLinesWaitForTheirPredictions) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(r.StartedWithCompanyRoute());
  ASSERT_TRUE(r.InitBWeights());
  for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_NO_FATAL_FAILURE(page_rig_steps::PerfInTheClimbUnderFl200(rig));
  ASSERT_EQ(r.Page(), mcdu::PAGE_PERF_CLIMB) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 5, 20, 24), "FL200") << rig.Dump(0);
  for (int32_t line : {7, 9}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(rig.Cols(0, line, 11, 14), "    ") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, line, 20, 24), "     ") << rig.Dump(0);
  }
}

// PERF APPR's MDA at XADS (elevation 250 ft): from the airport's elevation
// to 5000 ft above it (the A330/A340 took its plan's margin of 50 ft).
TEST(McduA320Prompts, TheMdaRunsFromTheDestinationsElevationTo5000FtAboveIt) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_TRUE(r.StartedWithCompanyRoute());
  ASSERT_TRUE(rig.Keys(0, "<PERF><6R><6R><6R><6R>", 2));
  ASSERT_EQ(r.Page(), mcdu::PAGE_PERF_APPR) << rig.Dump(0);
  page_rig_steps::ExpectMdaFromTheElevationTo5000FtAbove(rig);
}

}  // namespace a320_prompts
