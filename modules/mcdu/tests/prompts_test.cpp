// The prompts the A330/A340 page files give keys that act with no field of
// their own, each page opened by keys on the page rig: RETURN of the
// company-route lists, SELECTED NAVAIDS, SEC STEP ALTS and SEC AIRWAYS, the
// SEC PERF pages' NEXT PHASE and IRS MONITOR's IRS keys; each key does what
// its prompt says; the monitors' FREEZE once ALIGN IRS made the position
// valid. OFFSET's ERASE and INSERT*: latrev_test.cpp.
#include <string>

#include "data_fixture.h"
#include "mcdu/page_numbers.h"

namespace {

class PagePrompts : public DataPages {
 protected:
  FPLN& Active() { return rig_->Planner().PrimaryFPLN; }
  FPLN& Secondary() { return rig_->Planner().SecondaryFPLN; }
  std::string Dump() { return rig_->Dump(0); }
};

const std::string kLeftReturn = "<RETURN";

// The company-route list of the city pair: RETURN (6L) goes back to INIT A
// and leaves the plan without a route; INSERT* (6R) takes the route. The
// SEC twin goes back to SEC INIT A the same way.
TEST_F(PagePrompts, RouteListsReturnWithoutTheRouteAndInsertTakesIt) {
  Start();
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << Dump();
  EXPECT_EQ(Cols(13, 1, 7), kLeftReturn) << Dump();
  EXPECT_EQ(AttrCols(13, 1, 7), "BBBBBBB") << Dump();  // white, large
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Page(), mcdu::PAGE_INIT_A) << Dump();
  EXPECT_STREQ(Active().szCoRte, "");
  ASSERT_TRUE(Keys("<1R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << Dump();
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_INIT_A) << Dump();
  EXPECT_STREQ(Active().szCoRte, "XAODS01");

  ASSERT_TRUE(Keys("<SEC F-PLN><1R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_INIT_A) << Dump();
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_ROUTE_SELECTION) << Dump();
  EXPECT_EQ(Cols(13, 1, 7), kLeftReturn) << Dump();
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Page(), mcdu::PAGE_SEC_INIT_A) << Dump();
  EXPECT_STREQ(Secondary().szCoRte, "");
  ASSERT_TRUE(Keys("<1R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_ROUTE_SELECTION) << Dump();
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_SEC_INIT_A) << Dump();
  EXPECT_STREQ(Secondary().szCoRte, "XAODS01");
}

// ALTN ROUTE from the destination's ALTERNATE page (an OTHER ALTN ident on
// 4L) and SEC ALTN ROUTE from the secondary destination's: RETURN (6L) goes
// back to the ALTERNATE page without choosing a route.
TEST_F(PagePrompts, AlternateRouteListsReturnToTheirAlternatePage) {
  Start();
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>") && Keys("<6R>"));
  ASSERT_STREQ(Active().szCoRte, "XAODS01");
  ASSERT_TRUE(Keys("<SEC F-PLN><1L>"));  // COPY ACTIVE
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << Dump();
  struct Case {
    const char* szKeys;  // to the destination's LAT REV
    int32_t lLatRev, lAltn, lRoute;
  };
  constexpr Case kCases[] = {
      {"<F-PLN><6L>", mcdu::PAGE_LATERAL_REVISION, mcdu::PAGE_ALTERNATE, mcdu::PAGE_ALTN_ROUTE},
      {"<SEC F-PLN><2L><6L>", mcdu::PAGE_SEC_LAT_REV, mcdu::PAGE_SEC_ALTERNATE, mcdu::PAGE_SEC_ALTN_ROUTE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lRoute);
    ASSERT_TRUE(Keys(c.szKeys));
    ASSERT_EQ(Page(), c.lLatRev) << Dump();
    ASSERT_TRUE(Keys("<5L>"));
    ASSERT_EQ(Page(), c.lAltn) << Dump();
    ASSERT_TRUE(Enter("XANR", "<4L>"));
    ASSERT_EQ(Page(), c.lRoute) << Dump();
    EXPECT_EQ(Cols(1, 7, 15), "XADS/XANR") << Dump();
    EXPECT_EQ(Cols(13, 1, 7), kLeftReturn) << Dump();
    ASSERT_TRUE(Keys("<6L>"));
    EXPECT_EQ(Page(), c.lAltn) << Dump();
  }
  EXPECT_STREQ(Active().szAltn, "XADU");
  EXPECT_STREQ(Secondary().szAltn, "XADU");
}

// SEC AIRWAYS from SEC LAT REV and SEC STEP ALTS from SEC VERT REV show
// RETURN on 6L, and it goes back to the revision page.
TEST_F(PagePrompts, SecAirwaysAndSecStepAltsReturnToTheirRevisionPage) {
  Start();
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>") && Keys("<6R>"));
  ASSERT_TRUE(Enter("350", "<6L>"));  // CRZ FL
  ASSERT_TRUE(Keys("<SEC F-PLN><1L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << Dump();
  ASSERT_TRUE(Keys("<2L>"));  // XWA01
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_LAT_REV) << Dump();
  ASSERT_TRUE(Keys("<5R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_AIRWAYS) << Dump();
  EXPECT_EQ(Cols(13, 1, 7), kLeftReturn) << Dump();
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Page(), mcdu::PAGE_SEC_LAT_REV) << Dump();

  ASSERT_TRUE(Keys("<SEC F-PLN><2L><2R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_VER_REV) << Dump();
  ASSERT_TRUE(Keys("<5R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_STEP_ALTS) << Dump();
  EXPECT_EQ(Cols(13, 1, 7), kLeftReturn) << Dump();
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Page(), mcdu::PAGE_SEC_VER_REV) << Dump();
}

// The SEC PERF pages of a secondary plan of its own, from SEC INDEX's PERF>:
// NEXT PHASE (6R) on SEC CRZ, SEC DES and SEC APPR, each going to the next
// phase's page; SEC GO AROUND, not live, shows none and refuses the key.
TEST_F(PagePrompts, SecPerfNextPhaseGoesToTheNextPhasesPage) {
  Start();
  ASSERT_TRUE(Keys("<SEC F-PLN><1R>"));
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>") && Keys("<6R>"));
  ASSERT_STREQ(Secondary().szCoRte, "XAODS01");
  ASSERT_TRUE(Keys("<SEC F-PLN><2R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_PERF_TAKE_OFF) << Dump();
  ASSERT_TRUE(Keys("<6R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_PERF_CLIMB) << Dump();
  for (int32_t page : {mcdu::PAGE_SEC_PERF_CRUISE, mcdu::PAGE_SEC_PERF_DESCENT, mcdu::PAGE_SEC_PERF_APPR}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(Keys("<6R>"));
    ASSERT_EQ(Page(), page) << Dump();
    EXPECT_EQ(Cols(12, 20, 23), "NEXT") << Dump();  // small
    EXPECT_EQ(Cols(13, 19, 24), "PHASE>") << Dump();
    EXPECT_EQ(AttrCols(13, 19, 24), "BBBBBB") << Dump();
  }
  ASSERT_TRUE(Keys("<6R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SEC_PERF_GO_AROUND) << Dump();
  EXPECT_EQ(Cols(13, 19, 24).find_first_not_of(" \xC2\xB7"), std::string::npos) << Dump();
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Page(), mcdu::PAGE_SEC_PERF_GO_AROUND) << Dump();
}

// SELECTED NAVAIDS from POSITION MONITOR (6R): RETURN (6L) goes back. IRS
// MONITOR names each IRS on its key (1L-3L), which opens that IRS's page.
TEST_F(PagePrompts, SelectedNavaidsReturnsAndIrsMonitorKeysOpenTheirIrs) {
  Start();
  ASSERT_TRUE(Keys("<DATA><1L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_POSITION_MONITOR) << Dump();
  ASSERT_TRUE(Keys("<6R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_SELECTED_NAVAIDS) << Dump();
  EXPECT_EQ(Cols(13, 1, 7), kLeftReturn) << Dump();
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Page(), mcdu::PAGE_POSITION_MONITOR) << Dump();
  for (int32_t irs : {1, 2, 3}) {
    SCOPED_TRACE(irs);
    ASSERT_TRUE(Keys("<DATA><2L>"));
    ASSERT_EQ(Page(), mcdu::PAGE_IRS_MONITOR) << Dump();
    const std::string n = std::to_string(irs);
    EXPECT_EQ(Cols(1 + 2 * irs, 1, 5), "<IRS" + n) << Dump();
    EXPECT_EQ(AttrCols(1 + 2 * irs, 1, 5), "BBBBB") << Dump();
    ASSERT_TRUE(Keys("<" + n + "L>"));
    ASSERT_EQ(Page(), mcdu::PAGE_IRS_DETAIL) << Dump();
    EXPECT_NE(Text(1).find("IRS" + n), std::string::npos) << Dump();
  }
}

// SELECT (6R) on ALTN ROUTE and SEC ALTN ROUTE only while the list holds a
// route: an OTHER ALTN ident with no company route from the destination
// (XANR) gives an empty list, no SELECT on either page and the key refused.
TEST_F(PagePrompts, AlternateRouteListsWithoutARouteOfferNoSelect) {
  Start();
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>") && Keys("<6R>"));
  ASSERT_TRUE(Keys("<SEC F-PLN><1L>"));
  struct Case {
    const char* szKeys;  // to the ALTERNATE page
    int32_t lRoute;
  };
  constexpr Case kCases[] = {{"<F-PLN><6L><5L>", mcdu::PAGE_ALTN_ROUTE},
                             {"<SEC F-PLN><2L><6L><5L>", mcdu::PAGE_SEC_ALTN_ROUTE}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lRoute);
    ASSERT_TRUE(Keys(c.szKeys) && Enter("XANR", "<4L>"));
    ASSERT_EQ(Page(), c.lRoute) << Dump();
    ASSERT_EQ(rig_->Planner().Fields.Pages.CoRte.lNbRoutes, 0);
    EXPECT_EQ(Cols(13, 18, 24), "       ") << Dump();
    ASSERT_TRUE(Keys("<6R>"));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    EXPECT_EQ(Page(), c.lRoute);
    ASSERT_TRUE(Keys("<CLR>"));
  }
}

// With the IRS aligned by ALIGN IRS (INIT A 3R, once XAOR/XADS gave the
// position) the position is valid:
// POSITION MONITOR shows <FREEZE (6L) and the key freezes the position;
// CLOSEST AIRPORTS shows FREEZE (6L) and EFOB/WIND> (6R) over its list,
// and EFOB/WIND> opens the EFOB/WIND page.
TEST_F(PagePrompts, WithTheIrsAlignedTheMonitorsOfferFreeze) {
  Start();
  ASSERT_TRUE(Keys("<DATA><1L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_POSITION_MONITOR) << Dump();
  EXPECT_EQ(Cols(13, 1, 7).find_first_not_of(" \xC2\xB7"), std::string::npos) << Dump();
  if (!Pad().empty()) ASSERT_TRUE(Keys("<CLR>"));
  ASSERT_TRUE(Keys("<INIT>") && Enter("XAOR/XADS", "<1R>") && Keys("<6R>"));
  ASSERT_TRUE(Keys("<3R>"));
  ASSERT_EQ(rig_->Planner().Fields.Pages.lIrsAligned, 1) << Dump();
  ASSERT_TRUE(Keys("<DATA><1L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_POSITION_MONITOR) << Dump();
  EXPECT_EQ(Cols(13, 1, 7), "<FREEZE") << Dump();
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Cols(1, 1, 15), "POSITION FROZEN") << Dump();
  EXPECT_EQ(Cols(13, 1, 9), "<UNFREEZE") << Dump();

  ASSERT_TRUE(Keys("<DATA><5L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_CLOSEST_AIRPORTS) << Dump();
  EXPECT_EQ(Cols(3, 1, 4), "XAOR") << Dump();
  EXPECT_EQ(Cols(13, 1, 7), "{12}FREEZE") << Dump();
  EXPECT_EQ(Cols(13, 15, 24), "EFOB/WIND>") << Dump();
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_CLOSEST_AIRPORTS_WIND) << Dump();
}

}  // namespace
