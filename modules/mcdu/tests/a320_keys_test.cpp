// The A320 pages by keys on the A320 page rig, as a trainee prepares a
// flight on a freshly started trainer (sample database: the XAOR/XADS pair
// with the company routes XAODS01 and XAODS02): INIT A and the company-route
// lists, ALIGN IRS and the position slew, LAT REV, PROG, ALTERNATE and the
// SEC pages, and the wind pages' refresh across the two MCDUs. ARROW UP is
// the A320 key 'Y' ("<Y>"), ARROW DOWN '[' ("<K14>"), NEXT PAGE 'Z' ("<K12>").
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mcdu/page_numbers.h"
#include "navconv/schema.h"
#include "mcdurig/page_rig.h"

namespace {

// The idents of a plan's elements, in order.
std::vector<std::string> Idents(const FPLN& p) {
  std::vector<std::string> v;
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i]) v.push_back(p.L[i]->szIdent);
  return v;
}

[[maybe_unused]] const EleFpln* Named(const FPLN& p, const char* ident) {
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i] && std::strcmp(p.L[i]->szIdent, ident) == 0) return p.L[i];
  return nullptr;
}

// The sample database with a company route from the destination XADS to
// the alternate XANR: XADXN01, direct.
navdb::NavDb WithAltnRoute() {
  navdb::NavDb db = navdb::SampleNavDb();
  db.Add(navconv::kCoRoute,
         {"XADXN01", "XADS", "XA", "XANR", "XA", 0, navdb::NV, "DIR", navdb::NV, navdb::NV, "XANR", "XA"});
  return db;
}

class A320Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig_.Ready(), 0) << rig_.Host().Events();
    rig_.Idle(1);
  }
  FPLN& Plan() { return rig_.Planner().PrimaryFPLN; }
  int32_t Page(int32_t side = 0) { return rig_.Mcdu(side).lCurPage; }
  std::string Cols(int32_t line, int32_t from, int32_t to) { return rig_.Cols(0, line, from, to); }
  // INIT A with the city pair typed on 1R: ROUTE SELECTION with its first
  // route.
  void CityPair() {
    ASSERT_TRUE(rig_.Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
    ASSERT_EQ(Page(), mcdu::PAGE_INIT_A);
    ASSERT_TRUE(rig_.Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_.Keys(0, "<1R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
  }
  // SEC INIT A from SEC INDEX (1R INIT>) with the city pair typed on 1R: SEC
  // ROUTE SELECTION with its first route.
  void SecCityPair() {
    ASSERT_TRUE(rig_.Keys(0, "<SEC F-PLN><CLR>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_SEC_INDEX) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<1R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_SEC_INIT_A) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_.Keys(0, "<1R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_SEC_ROUTE_SELECTION) << rig_.Dump(0);
  }
  // Then INSERT* of XAODS01 back on INIT A.
  void CompanyRoute() {
    ASSERT_NO_FATAL_FAILURE(CityPair());
    ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_INIT_A) << rig_.Dump(0);
  }

  pxtest::McduPageRig rig_{WithAltnRoute()};
};

// ---- INIT A and ROUTE SELECTION ----

// XAOR/XADS on 1R shows ROUTE SELECTION with XAODS01 and its legs; INSERT*
// goes back to INIT A with CO RTE XAODS01 and the route in the plan: XAOR,
// XWA01 by the SID XSID1, XWA02 at the end of the airway XA1, XWA03 ...
// XADS.
TEST_F(A320Keys, CityPairShowsTheRouteListAndInsertMakesThePlan) {
  ASSERT_NO_FATAL_FAILURE(CityPair());
  EXPECT_EQ(Cols(1, 8, 16), "XAOR/XADS") << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 21, 23), "1/2") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01") << rig_.Dump(0);
  EXPECT_EQ(rig_.Text(0, 4), "\xC2\xB7XSID1 XWA01\xC2\xB7XA1   XWA02") << rig_.Dump(0);
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*") << rig_.Dump(0);
  EXPECT_EQ(Plan().szCoRte[0], '\0');

  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_INIT_A) << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 16, 24), "XAOR/XADS") << rig_.Dump(0);
  EXPECT_STREQ(Plan().szCoRte, "XAODS01");
  const std::vector<std::string> ids = Idents(Plan());
  ASSERT_GE(ids.size(), 5u);
  EXPECT_EQ(ids[0], "XAOR");
  EXPECT_EQ(ids[1], "XWA01");
  EXPECT_EQ(ids[2], "XWA02");
  EXPECT_EQ(ids[3], "XWA03");
  const EleFpln* dest = Named(Plan(), "XADS");
  ASSERT_NE(dest, nullptr);
  EXPECT_STREQ(Named(Plan(), "XWA01")->szAirway, "XSID1");

  // F-PLN A shows it from the origin.
  ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 5), "XAOR ") << rig_.Dump(0);
  EXPECT_EQ(Cols(4, 2, 6), "XSID1") << rig_.Dump(0);
  EXPECT_EQ(Cols(5, 1, 5), "XWA01") << rig_.Dump(0);
  EXPECT_EQ(Cols(7, 1, 5), "XWA02") << rig_.Dump(0);
  EXPECT_EQ(Cols(9, 1, 5), "XWA03") << rig_.Dump(0);
  EXPECT_EQ(Cols(13, 1, 4), "XADS") << rig_.Dump(0);
}

// RETURN (6L) leaves the plan's route as it was; an INSERT* of the route
// already inserted is refused; ARROW DOWN on a list of one page is refused.
TEST_F(A320Keys, RouteSelectionReturnsWithoutInsertingAndRefusesTheSameRouteTwice) {
  ASSERT_NO_FATAL_FAILURE(CityPair());
  ASSERT_TRUE(rig_.Keys(0, "<K14>", 2));
  EXPECT_EQ(rig_.Scratchpad(0), "NOT ALLOWED");
  ASSERT_TRUE(rig_.Keys(0, "<CLR><6L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_INIT_A) << rig_.Dump(0);
  EXPECT_EQ(Plan().szCoRte[0], '\0');
  EXPECT_EQ(Named(Plan(), "XWA01"), nullptr);
  // 1R with nothing typed opens the city pair's list again.
  ASSERT_TRUE(rig_.Keys(0, "<1R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_INIT_A) << rig_.Dump(0);
  EXPECT_STREQ(Plan().szCoRte, "XAODS01");
  ASSERT_TRUE(rig_.Keys(0, "<1R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
  EXPECT_EQ(Cols(13, 18, 24), "       ") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  EXPECT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION);
  EXPECT_EQ(rig_.Scratchpad(0), "NOT ALLOWED");
}

// ALIGN IRS (3R) aligns the IRS on the INIT A position: the prompt goes, the
// position becomes valid, and the slew keys move the selected coordinate by
// a tenth of a minute (ARROW UP away from zero, ARROW DOWN towards it).
TEST_F(A320Keys, AlignIrsMakesThePositionValidAndTheArrowsSlewIt) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  EXPECT_EQ(Cols(7, 15, 24), "ALIGN IRS{13}") << rig_.Dump(0);
  EXPECT_EQ(rig_.Planner().Fields.Pages.lIrsAligned, 0);
  ASSERT_TRUE(rig_.Keys(0, "<3R>", 2));
  EXPECT_EQ(Cols(7, 15, 24), "          ") << rig_.Dump(0);
  EXPECT_EQ(rig_.Planner().Fields.Pages.lIrsAligned, 1);
  EXPECT_EQ(rig_.Planner().Fields.Pages.lPosChanged, 0);
  // A second press does nothing more.
  ASSERT_TRUE(rig_.Keys(0, "<3R>", 2));
  EXPECT_EQ(rig_.Planner().Fields.Pages.lIrsAligned, 1);

  // The arrows stand beside LONG until 4L selects LAT.
  EXPECT_EQ(Cols(8, 19, 20), "{11}{10}") << rig_.Dump(0);
  EXPECT_EQ(Cols(9, 1, 7), "4500.0N") << rig_.Dump(0);
  EXPECT_EQ(Cols(9, 17, 24), "00500.0E") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<Y>", 2));
  EXPECT_EQ(Cols(9, 17, 24), "00500.1E") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<4L>", 2));
  EXPECT_EQ(Cols(8, 4, 5), "{11}{10}") << rig_.Dump(0);
  EXPECT_EQ(Cols(8, 19, 20), "  ") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<Y><Y>", 2));
  EXPECT_EQ(Cols(9, 1, 7), "4500.2N") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<K14><K14><K14>", 2));
  EXPECT_EQ(Cols(9, 1, 7), "4459.9N") << rig_.Dump(0);
  EXPECT_EQ(rig_.Scratchpad(0), "");
}

// ---- LAT REV ----

// The F-PLN row key (1 to 5) whose row starts with the ident, 0 when none.
int32_t RowOf(pxtest::McduPageRig& rig, const std::string& ident) {
  for (int32_t k = 1; k <= 5; ++k)
    if (rig.Cols(0, 2 * k + 1, 1, static_cast<int32_t>(ident.size())) == ident) return k;
  return 0;
}

// The index of the element named so in a plan, -1 when none.
int32_t IndexOf(const FPLN& p, const char* ident) {
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i] && std::strcmp(p.L[i]->szIdent, ident) == 0) return i;
  return -1;
}

// From the city pair without a company route (XAOR, discontinuity, XADS):
// each LAT REV revision by keys makes its temporary plan or opens its page.
// NEXT WPT at the origin (3R) and VIA/GO TO at the new waypoint (2R) go
// through the temporary plan, INSERT* makes them the plan; NEW DEST (4R)
// shows the temporary plan with the new destination, ERASE drops it; ALTN
// (5L) at the destination opens ALTERNATE; HOLD (3L) opens HOLD.
TEST_F(A320Keys, LatRevRevisionsMakeTheirTemporaryPlanOrPage) {
  ASSERT_NO_FATAL_FAILURE(CityPair());
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));
  ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_FLIGHT_PLAN_A);
  ASSERT_TRUE(rig_.Keys(0, "<1L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 17, 20), "XAOR") << rig_.Dump(0);
  EXPECT_EQ(Cols(6, 16, 23), "NEXT WPT") << rig_.Dump(0);

  // NEXT WPT: XWA01 after the origin, in the temporary plan.
  ASSERT_TRUE(rig_.Type(0, "XWA01"));
  ASSERT_TRUE(rig_.Keys(0, "<3R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_TEMPORARY_FPLN_A) << rig_.Dump(0);
  EXPECT_EQ(Cols(5, 1, 5), "XWA01") << rig_.Dump(0);
  EXPECT_EQ(IndexOf(rig_.Planner().TmpyFPLN, "XWA01"), 1);
  EXPECT_EQ(IndexOf(Plan(), "XWA01"), -1);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));  // INSERT*
  ASSERT_EQ(Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig_.Dump(0);
  ASSERT_EQ(IndexOf(Plan(), "XWA01"), 1);

  // VIA/GO TO at XWA01: the airway XA1 to XWA03, through XWA02.
  ASSERT_TRUE(rig_.Keys(0, "<2L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 17, 21), "XWA01") << rig_.Dump(0);
  EXPECT_EQ(Cols(4, 15, 23), "VIA/GO TO") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "XA1/XWA03"));
  ASSERT_TRUE(rig_.Keys(0, "<2R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_TEMPORARY_FPLN_A) << rig_.Dump(0);
  const FPLN& tmpy = rig_.Planner().TmpyFPLN;
  EXPECT_EQ(IndexOf(tmpy, "XWA02"), 2) << rig_.Dump(0);
  EXPECT_EQ(IndexOf(tmpy, "XWA03"), 3) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig_.Dump(0);
  EXPECT_EQ(IndexOf(Plan(), "XWA03"), 3);

  // NEW DEST at XWA03: XANR in the temporary plan; ERASE keeps XADS.
  ASSERT_TRUE(rig_.Keys(0, "<4L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 17, 21), "XWA03") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "XANR"));
  ASSERT_TRUE(rig_.Keys(0, "<4R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_TEMPORARY_FPLN_A) << rig_.Dump(0);
  EXPECT_STREQ(rig_.Planner().TmpyFPLN.szTo, "XANR");
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));  // ERASE
  ASSERT_EQ(Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig_.Dump(0);
  EXPECT_STREQ(Plan().szTo, "XADS");

  // ALTN at the destination (6L of F-PLN).
  ASSERT_TRUE(rig_.Keys(0, "<F-PLN><6L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
  EXPECT_EQ(Cols(11, 1, 5), "<ALTN") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<5L>", 2));
  EXPECT_EQ(Page(), mcdu::PAGE_ALTERNATE) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 18, 21), "XADS") << rig_.Dump(0);

  // HOLD at XWA03 (3L): the HOLD page.
  ASSERT_TRUE(rig_.Keys(0, "<F-PLN><4L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 17, 21), "XWA03") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<3L>", 2));
  EXPECT_EQ(Page(), mcdu::PAGE_HOLD) << rig_.Dump(0);
  // The database hold at XWA03 is flown inbound 180.
  EXPECT_EQ(Cols(3, 1, 3), "180") << rig_.Dump(0);
}

// VIA/GO TO at XWA01 with a GO TO fix that is not on XA1: a VOR or a
// waypoint of the database is refused as off the airway, an ident the
// database does not hold as unknown; the plan stays as it was.
TEST_F(A320Keys, ViaGoToAFixOffTheAirwayIsAMismatch) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  const int32_t before = Plan().lNbL;
  const struct {
    const char* entry;
    const char* message;
  } cases[] = {{"XA1/XOR", "AWY/WPT MISMATCH"},
               {"XA1/XTM01", "AWY/WPT MISMATCH"},
               {"XA1/XQQ01", "NOT IN DATA BASE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
    const int32_t row = RowOf(rig_, "XWA01");
    ASSERT_GT(row, 0) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<" + std::to_string(row) + "L>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Type(0, c.entry));
    ASSERT_TRUE(rig_.Keys(0, "<2R>", 2));
    EXPECT_EQ(rig_.Scratchpad(0), c.message) << rig_.Dump(0);
    EXPECT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
    EXPECT_EQ(Plan().lNbL, before);
    for (int32_t k = 0; k < 20 && !rig_.Scratchpad(0).empty(); ++k) ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
  }
}

// ---- VERT REV ----

// The wind at a waypoint on VERT REV (5L): PLANNER takes it, and the page
// stays with the wind shown (the callback after the wind speed redraws it).
TEST_F(A320Keys, VertRevWindEntryStaysOnThePageAndShowsTheWind) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
  const int32_t row = RowOf(rig_, "XWA02");
  ASSERT_GT(row, 0) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<" + std::to_string(row) + "R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_VERTICAL_REVISION) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_.Type(0, "270/20"));
  ASSERT_TRUE(rig_.Keys(0, "<5L>", 2));
  EXPECT_EQ(Page(), mcdu::PAGE_VERTICAL_REVISION) << rig_.Dump(0);
  EXPECT_EQ(Cols(11, 1, 8), "270{17}/ 20") << rig_.Dump(0);
  EXPECT_EQ(rig_.Scratchpad(0), "");
}

// ---- the alternate ----

// ALTN on INIT A (2R) opens the alternate's company routes (XADS to XANR);
// INSERT* makes XADXN01 the alternate's route and goes back to INIT A.
TEST_F(A320Keys, AlternateEntryOpensItsRouteListAndInsertTakesTheRoute) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_.Type(0, "XANR"));
  ASSERT_TRUE(rig_.Keys(0, "<2R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 8, 16), "XADS/XANR") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 7), "XADXN01") << rig_.Dump(0);
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_INIT_A) << rig_.Dump(0);
  EXPECT_STREQ(Plan().szAltn, "XANR");
  EXPECT_STREQ(Plan().szAltnCoRte, "XADXN01");
  EXPECT_EQ(Cols(5, 1, 7), "XADXN01") << rig_.Dump(0);
  EXPECT_EQ(Cols(5, 20, 23), "XANR") << rig_.Dump(0);
  EXPECT_STREQ(Plan().szCoRte, "XAODS01");
}

// ALTERNATE from the destination's LAT REV: an ident typed on the OTHER
// ALTN line opens ALTN ROUTE with the routes to it; RETURN goes back, SELECT
// takes the route; the slew keys of a list of one page are refused.
TEST_F(A320Keys, AlternatePageOtherAltnOpensAltnRouteAndSelectTakesIt) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  ASSERT_TRUE(rig_.Keys(0, "<F-PLN><6L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<5L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ALTERNATE) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<CLR><Y>", 2));
  EXPECT_EQ(rig_.Scratchpad(0), "NOT ALLOWED");
  ASSERT_TRUE(rig_.Keys(0, "<CLR><K14>", 2));
  EXPECT_EQ(rig_.Scratchpad(0), "NOT ALLOWED");
  ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
  EXPECT_EQ(Cols(8, 11, 20), "OTHER ALTN") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "XANR"));
  ASSERT_TRUE(rig_.Keys(0, "<4L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ALTN_ROUTE) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 8, 16), "XADS/XANR") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 7), "XADXN01") << rig_.Dump(0);
  EXPECT_EQ(Cols(13, 18, 24), "SELECT{13}") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ALTERNATE) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "XANR"));
  ASSERT_TRUE(rig_.Keys(0, "<4L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ALTN_ROUTE) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ALTERNATE) << rig_.Dump(0);
  // The OTHER ALTN line now holds XANR under its route; 4L chooses it.
  EXPECT_EQ(Cols(8, 1, 7), "XADXN01") << rig_.Dump(0);
  EXPECT_EQ(Cols(9, 2, 5), "XANR") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<4L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ALTERNATE) << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 4), "XANR") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 18, 24), "XADXN01") << rig_.Dump(0);
}

// ---- PROG ----

// BRG/DIST to an ident typed on 4R: dashes while the position is not valid;
// after the INIT A latitude is slewed 0.3 minute south (ARROW DOWN three
// times) and aligned, from 44°59.7'N 005E to XWA03 at 46°40'N 005E: due
// north (360, never 0), 100.3 NM (one minute of arc a nautical mile), in
// whole miles.
TEST_F(A320Keys, ProgBearingAndDistanceToAnEnteredIdent) {
  ASSERT_NO_FATAL_FAILURE(CityPair());
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));  // RETURN: INIT A
  ASSERT_TRUE(rig_.Keys(0, "<PROG>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_PROGRESS) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_.Type(0, "XWA03"));
  ASSERT_TRUE(rig_.Keys(0, "<4R>", 2));
  EXPECT_EQ(Cols(9, 4, 24), "---{17} /----\xC2\xB7TO\xC2\xB7XWA03  ") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<INIT><4L><K14><K14><K14>", 2));
  EXPECT_EQ(Cols(9, 1, 7), "4459.7N") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<3R>", 2));
  ASSERT_EQ(rig_.Planner().Fields.Pages.lIrsAligned, 1);
  ASSERT_TRUE(rig_.Keys(0, "<PROG>", 2));
  ASSERT_TRUE(rig_.Type(0, "XWA03"));
  ASSERT_TRUE(rig_.Keys(0, "<4R>", 2));
  EXPECT_EQ(Cols(9, 4, 24), "360{17} /100 \xC2\xB7TO\xC2\xB7XWA03  ") << rig_.Dump(0);
  EXPECT_EQ(rig_.Scratchpad(0), "");
}

// INIT A XAOR/XADS with XAODS01, ALIGN IRS, then PROG.
void ToProgAligned(pxtest::McduPageRig& rig) {
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));  // INSERT* XAODS01
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
  ASSERT_EQ(rig.Planner().Fields.Pages.lIrsAligned, 1) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<PROG>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PROGRESS) << rig.Dump(0);
}

// UPDATE AT by keys, whatever the FMGS load and the GPS: XWA02 typed on 5L
// shows "CONFIRM UPDATE AT" in place of the "UPDATE AT" label with the fix's
// position and ident and the star; 5R moves the aircraft to XWA02 (N46°20'
// E005°, 80 NM north of the gate) and the page comes back with UPDATE AT.
// The distance to XADS (N47° E005°) shown at 4R goes from 120 NM to 40 NM,
// due north, both computed a hair short of the whole mile: truncated (119,
// 39), north as 360.
TEST(A320Prog, UpdateAtMovesTheAircraftToTheFix) {
  struct Case {
    int32_t lFmgsLoad, lGps;
  };
  for (const Case c : {Case{1, 0}, Case{3, 0}, Case{3, 2}}) {
    SCOPED_TRACE("load " + std::to_string(c.lFmgsLoad) + ", gps " + std::to_string(c.lGps));
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = c.lFmgsLoad;
    o.lGps = c.lGps;
    pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
    rig.Idle(1);
    ASSERT_NO_FATAL_FAILURE(ToProgAligned(rig));
    ASSERT_TRUE(rig.Type(0, "XADS"));
    ASSERT_TRUE(rig.Keys(0, "<4R>", 2));
    EXPECT_EQ(rig.Cols(0, 9, 4, 13), "360{17} /119 ") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 10, 2, 10), "UPDATE AT") << rig.Dump(0);

    ASSERT_TRUE(rig.Type(0, "XWA02"));
    ASSERT_TRUE(rig.Keys(0, "<5L>", 2));
    EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 10, 2, 24), "     CONFIRM UPDATE AT\xC2\xB7") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 11, 1, 8), "4620.0N/") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 11, 18, 24), " XWA02*") << rig.Dump(0);
    // Still at the gate, still 119 NM to go.
    EXPECT_DOUBLE_EQ(rig.ModelAv().dLatitude, navdb::kRefLat);
    EXPECT_EQ(rig.Cols(0, 9, 4, 13), "360{17} /119 ") << rig.Dump(0);

    ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
    EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
    EXPECT_NEAR(rig.ModelAv().dLatitude, 2780.0, 1e-6);
    EXPECT_NEAR(rig.ModelAv().dLongitude, 300.0, 1e-6);
    EXPECT_EQ(rig.Cols(0, 10, 2, 10), "UPDATE AT") << rig.Dump(0);
    EXPECT_EQ(rig.Text(0, 10).find("CONFIRM"), std::string::npos) << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 11, 1, 6), "*[   ]") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 9, 4, 13), "360{17} /39  ") << rig.Dump(0);
    // A second 5R has no update waiting.
    ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
    EXPECT_EQ(rig.Scratchpad(0), "NOT ALLOWED") << rig.Dump(0);
  }
}

// A lesson saved while UPDATE AT XWA01 waits for its CONFIRM *: once it is
// restored, 5R moves the aircraft to XWA01 (N45°40' E005°), the fix the
// page shows, not to XWA02 (N46°20') typed after the save.
TEST(A320Prog, UpdateAtWaitingForItsConfirmationIsKeptByASavedLesson) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_NO_FATAL_FAILURE(ToProgAligned(rig));
  ASSERT_TRUE(rig.Type(0, "XWA01"));
  ASSERT_TRUE(rig.Keys(0, "<5L>", 2));
  ASSERT_EQ(rig.Cols(0, 11, 18, 24), " XWA01*") << rig.Dump(0);
  ASSERT_EQ(rig.SaveAll("UPD"), 0) << rig.Host().Events();

  ASSERT_TRUE(rig.Type(0, "XWA02"));
  ASSERT_TRUE(rig.Keys(0, "<5L>", 2));
  ASSERT_EQ(rig.Cols(0, 11, 18, 24), " XWA02*") << rig.Dump(0);

  ASSERT_EQ(rig.RestoreAll("UPD"), 0) << rig.Host().Events();
  rig.Idle(2);
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PROGRESS) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 1, 8), "4540.0N/") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 18, 24), " XWA01*") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
  EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
  EXPECT_NEAR(rig.ModelAv().dLatitude, 2740.0, 1e-6);
  EXPECT_NEAR(rig.ModelAv().dLongitude, 300.0, 1e-6);
  EXPECT_EQ(rig.Cols(0, 10, 2, 10), "UPDATE AT") << rig.Dump(0);
}

// ---- the secondary plan's pages ----

// SEC INIT A from SEC INDEX (1R INIT>): the city pair opens SEC ROUTE
// SELECTION, INSERT* takes XAODS01 into the secondary plan only; the
// alternate on 2R opens the alternate's routes, INSERT* takes XADXN01.
TEST_F(A320Keys, SecInitAAndItsRouteListsByKeys) {
  ASSERT_NO_FATAL_FAILURE(SecCityPair());
  EXPECT_EQ(Cols(1, 8, 16), "XAOR/XADS") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_INIT_A) << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01") << rig_.Dump(0);
  const FPLN& sec = rig_.Planner().SecondaryFPLN;
  EXPECT_STREQ(sec.szCoRte, "XAODS01");
  EXPECT_EQ(IndexOf(sec, "XWA01"), 1);
  EXPECT_EQ(Plan().szCoRte[0], '\0');

  ASSERT_TRUE(rig_.Type(0, "XANR"));
  ASSERT_TRUE(rig_.Keys(0, "<2R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_ROUTE_SELECTION) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 8, 16), "XADS/XANR") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 7), "XADXN01") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_INIT_A) << rig_.Dump(0);
  EXPECT_STREQ(sec.szAltn, "XANR");
  EXPECT_STREQ(sec.szAltnCoRte, "XADXN01");
  EXPECT_EQ(Cols(5, 1, 7), "XADXN01") << rig_.Dump(0);
}

// On the secondary plan made on SEC INIT A: an altitude constraint on SEC
// F-PLN A (2R), then SEC LAT REV's revisions, made in the secondary plan
// itself: NEXT WPT (3R), VIA/GO TO (2R) and NEW DEST (4R) each back on SEC
// F-PLN; HOLD (3L) opens SEC HOLD, whose inbound course entry is taken; ALTN
// (5L) at the destination opens SEC ALTERNATE, an OTHER ALTN ident opens SEC
// ALTN ROUTE, SELECT goes back.
TEST_F(A320Keys, SecFplnConstraintAndSecRevisionsByKeys) {
  ASSERT_NO_FATAL_FAILURE(SecCityPair());
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));  // RETURN: no company route
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_INIT_A) << rig_.Dump(0);
  const FPLN& sec = rig_.Planner().SecondaryFPLN;
  ASSERT_EQ(IndexOf(sec, "XAOR"), 0);

  ASSERT_TRUE(rig_.Keys(0, "<SEC F-PLN>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_INDEX) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<2L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig_.Dump(0);
  // SEC LAT REV at the origin: NEXT WPT XWA01.
  ASSERT_TRUE(rig_.Keys(0, "<1L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_LAT_REV) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 17, 20), "XAOR") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "XWA01"));
  ASSERT_TRUE(rig_.Keys(0, "<3R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig_.Dump(0);
  EXPECT_EQ(IndexOf(sec, "XWA01"), 1);
  EXPECT_EQ(Cols(5, 1, 5), "XWA01") << rig_.Dump(0);

  // An altitude constraint at XWA01: with no predictions the page asks
  // whether it is a climb or a descent one; *CLB (6L) inserts it.
  ASSERT_TRUE(rig_.Type(0, "/5000"));
  ASSERT_TRUE(rig_.Keys(0, "<2R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_CLB_DES_FPLN) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig_.Dump(0);
  EXPECT_EQ(Cols(5, 19, 24), "  5000") << rig_.Dump(0);
  EXPECT_EQ(sec.L[1]->lAltCstr1, 5000);

  // VIA/GO TO at XWA01: XA1 to XWA03.
  ASSERT_TRUE(rig_.Keys(0, "<2L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_LAT_REV) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 17, 21), "XWA01") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "XA1/XWA03"));
  ASSERT_TRUE(rig_.Keys(0, "<2R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig_.Dump(0);
  EXPECT_EQ(IndexOf(sec, "XWA02"), 2);
  EXPECT_EQ(IndexOf(sec, "XWA03"), 3);

  // HOLD at XWA03: SEC HOLD takes an inbound course.
  ASSERT_TRUE(rig_.Keys(0, "<4L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_LAT_REV) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 17, 21), "XWA03") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<3L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_HOLD) << rig_.Dump(0);
  EXPECT_EQ(rig_.Text(0, 1), " DATABASE HOLD AT XWA03 ") << rig_.Dump(0);
  EXPECT_EQ(Cols(4, 16, 24), "         ") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 3), "180") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "100"));
  ASSERT_TRUE(rig_.Keys(0, "<1L>", 2));
  EXPECT_EQ(Cols(3, 1, 3), "100") << rig_.Dump(0);
  // The page's callback refreshes it: the hold changed from the database
  // one can go back to it.
  EXPECT_EQ(rig_.Text(0, 1), "      HOLD AT XWA03     ") << rig_.Dump(0);
  EXPECT_EQ(Cols(4, 16, 24), "REVERT TO") << rig_.Dump(0);
  EXPECT_EQ(Cols(5, 16, 24), "DATABASE{13}") << rig_.Dump(0);
  EXPECT_EQ(rig_.Scratchpad(0), "");

  // NEW DEST at XWA03: XANR.
  ASSERT_TRUE(rig_.Keys(0, "<SEC F-PLN><2L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig_.Dump(0);
  const int32_t row = RowOf(rig_, "XWA03");
  ASSERT_GT(row, 0) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<" + std::to_string(row) + "L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_LAT_REV) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "XANR"));
  ASSERT_TRUE(rig_.Keys(0, "<4R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig_.Dump(0);
  EXPECT_STREQ(sec.szTo, "XANR");
}

// SEC ALTERNATE from the secondary destination's SEC LAT REV: the OTHER
// ALTN ident opens SEC ALTN ROUTE with its routes; SELECT goes back with the
// route on the OTHER ALTN line.
TEST_F(A320Keys, SecAlternateAndSecAltnRouteByKeys) {
  ASSERT_NO_FATAL_FAILURE(SecCityPair());
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_INIT_A) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<SEC F-PLN><2L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_LAT_REV) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<5L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_ALTERNATE) << rig_.Dump(0);
  EXPECT_EQ(Cols(8, 11, 20), "OTHER ALTN") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Type(0, "XANR"));
  ASSERT_TRUE(rig_.Keys(0, "<4L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_ALTN_ROUTE) << rig_.Dump(0);
  EXPECT_EQ(Cols(1, 8, 16), "XADS/XANR") << rig_.Dump(0);
  EXPECT_EQ(Cols(3, 1, 7), "XADXN01") << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_ALTERNATE) << rig_.Dump(0);
  EXPECT_EQ(Cols(8, 1, 7), "XADXN01") << rig_.Dump(0);
  EXPECT_EQ(Cols(9, 2, 5), "XANR") << rig_.Dump(0);
  // The list of one page: ARROW DOWN refused.
  ASSERT_TRUE(rig_.Keys(0, "<K14>", 2));
  EXPECT_EQ(rig_.Scratchpad(0), "NOT ALLOWED");
}

// ---- two MCDUs: the wind pages' refresh ----

// Both MCDUs on HISTORY WIND, then on PERF DES FORECAST: what one enters
// shows on the other at PLANNER's next prediction run (its refresh of both
// MCDUs), labels included: after INSERT* on MCDU 1 (which goes back to
// INIT A in preflight), MCDU 2's HISTORY WIND drops its "HISTORY" and
// INSERT* labels.
TEST_F(A320Keys, WindPagesOfOneMcduRefreshTheOther) {
  rig_.FakePredictions([](SPlanner&) {});  // a run that only refreshes
  ASSERT_NO_FATAL_FAILURE(CityPair());
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));
  ASSERT_TRUE(rig_.Type(0, "310"));
  ASSERT_TRUE(rig_.Keys(0, "<6L><5R>", 2));
  ASSERT_TRUE(rig_.Keys(1, "<INIT><CLR><5R>", 2));
  ASSERT_EQ(Page(0), mcdu::PAGE_WIND) << rig_.Dump(0);
  ASSERT_EQ(Page(1), mcdu::PAGE_WIND) << rig_.Dump(1);
  EXPECT_EQ(rig_.Cols(1, 3, 1, 8), "000{17}/000") << rig_.Dump(1);
  EXPECT_NE(rig_.Text(1, 1).find("HISTORY"), std::string::npos) << rig_.Dump(1);
  EXPECT_EQ(rig_.Cols(1, 13, 18, 24), "INSERT*") << rig_.Dump(1);
  ASSERT_TRUE(rig_.Type(0, "030/20"));
  ASSERT_TRUE(rig_.Keys(0, "<1L>", 6));
  EXPECT_EQ(rig_.Cols(0, 3, 1, 8), "030{17}/020") << rig_.Dump(0);
  EXPECT_EQ(rig_.Cols(1, 3, 1, 8), "030{17}/020") << rig_.Dump(1);
  ASSERT_TRUE(rig_.Keys(0, "<6R>", 6));
  EXPECT_EQ(Page(0), mcdu::PAGE_INIT_A) << rig_.Dump(0);
  EXPECT_EQ(rig_.Planner().Fields.Words.lHistInserted, 1);
  EXPECT_EQ(rig_.Text(1, 1).find("HISTORY"), std::string::npos) << rig_.Dump(1);
  EXPECT_EQ(rig_.Cols(1, 13, 18, 24), "       ") << rig_.Dump(1);

  ASSERT_TRUE(rig_.Keys(0, "<PERF><6R><6R><2R>", 2));
  ASSERT_TRUE(rig_.Keys(1, "<PERF><6R><6R><2R>", 2));
  ASSERT_EQ(Page(0), mcdu::PAGE_PERF_DES_FORECAST) << rig_.Dump(0);
  ASSERT_EQ(Page(1), mcdu::PAGE_PERF_DES_FORECAST) << rig_.Dump(1);
  ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_.Type(0, "200/30/20000"));
  ASSERT_TRUE(rig_.Keys(0, "<1L>", 6));
  EXPECT_EQ(rig_.Cols(0, 3, 1, 14), "200{17}/030/FL200") << rig_.Dump(0);
  EXPECT_EQ(rig_.Cols(1, 3, 1, 14), "200{17}/030/FL200") << rig_.Dump(1);
}

}  // namespace
