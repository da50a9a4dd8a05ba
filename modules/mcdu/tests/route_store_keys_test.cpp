// A route stored on NEW ROUTE and loaded again as the CO RTE of INIT A, on
// MCDU 1's keys in each edition: the company route XAODS01 (its SID XSID1
// from the day's runway, the airway XA1, XWA03, the STAR XSTR1 and the ILS
// 36 through the VIA XVIA2) stored as MYRTE1 and loaded again gives the plan
// that was stored, with no point twice and no discontinuity; likewise with
// the runway 09L chosen on DEPARTURE first, and with the STAR's transition
// XTRS1 chosen on ARRIVAL, with a plan that holds the arrival alone, and
// with the SID's transition XTR1 chosen on DEPARTURE. The SID's transition
// chosen over a plan that goes on to the STAR at the transition's end
// joins the STAR there, on the company route and after the arrival.
#include <gtest/gtest.h>

#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "records/planner_traits.h"

namespace route_store_keys {

namespace pt = planner_traits;

class RouteStoreKeys : public ::testing::Test {
 protected:
  int32_t Page() { return rig_.Mcdu(0).lCurPage; }
  // The scratchpad's text (F-PLN keeps its arrows at the end of the line).
  std::string Pad() {
    std::string t = rig_.Scratchpad(0).substr(0, 22);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  bool Enter(const std::string& text, const std::string& key) { return rig_.Type(0, text) && rig_.Keys(0, key, 2); }
  void ClearMessages() {
    for (int32_t n = 0; n < 6 && !Pad().empty(); ++n) ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
    ASSERT_EQ(Pad(), "") << rig_.Dump(0);
  }
  // The line key (left side) of the item line showing `text` at column 2.
  std::string LineKey(const std::string& text) {
    for (int32_t k = 1; k <= 5; ++k)
      if (rig_.Cols(0, 2 * k + 1, 2, 1 + static_cast<int32_t>(text.size())) == text)
        return "<" + std::to_string(k) + "L>";
    return "";
  }
  // The plan's points and breaks in order, the pseudo waypoints left out:
  // ident and element type of each (or the element word given).
  std::string Route(int32_t EleFpln::*word = &EleFpln::lType) {
    const FPLN& p = rig_.Planner().PrimaryFPLN;
    std::string s;
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln* e = p.L[i];
      if (!e || e->lType == pt::kPseudo) continue;
      if (e->lType == pt::kEndFpln) break;
      s += std::string(e->lType == pt::kDisco ? "DISCO" : e->szIdent) + "/" + std::to_string(e->*word) + " ";
    }
    return s;
  }
  // INIT A: XAOR/XADS and the company route XAODS01 inserted.
  void CompanyRoute() {
    ASSERT_EQ(rig_.Ready(), 0) << rig_.Host().Events();
    rig_.Idle(1);
    ASSERT_TRUE(rig_.Keys(0, "<INIT><CLR>"));
    ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
    ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_STREQ(rig_.Planner().PrimaryFPLN.szCoRte, "XAODS01");
    ASSERT_EQ(Page(), mcdu::PAGE_INIT_A) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<3R>", 2));  // ALIGN IRS
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
  }
  // LAT REV at the origin, DEPARTURE: runway 09L, SID XSID1, with its
  // transition XTR1 when `bTrans`, INSERT.
  void Runway09L(bool bTrans = false) {
    ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
    ASSERT_TRUE(rig_.Keys(0, "<1L>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<1L>", 2));
    const std::string rwy = LineKey("09L");
    ASSERT_NE(rwy, "") << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, rwy, 2));
    const std::string sid = LineKey("XSID1");
    if (!sid.empty()) ASSERT_TRUE(rig_.Keys(0, sid, 2));
    if (bTrans) {
      std::string trans;
      for (int32_t line = 5; line <= 11 && trans.empty(); line += 2)
        if (rig_.Cols(0, line, 13, 24).find("XTR1") != std::string::npos)
          trans = "<" + std::to_string((line - 1) / 2) + "R>";
      ASSERT_NE(trans, "") << rig_.Dump(0);
      ASSERT_TRUE(rig_.Keys(0, trans, 2));
    }
    ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
    ASSERT_STREQ(rig_.Planner().PrimaryFPLN.ProcRwy[0].szRwy, "09L");
  }
  // INIT A: XAOR/XADS without a company route (RETURN on ROUTE SELECTION).
  void CityPair() {
    ASSERT_EQ(rig_.Ready(), 0) << rig_.Host().Events();
    rig_.Idle(1);
    ASSERT_TRUE(rig_.Keys(0, "<INIT><CLR>"));
    ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
    ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));
    ASSERT_TRUE(rig_.Keys(0, "<INIT><3R>", 2));  // ALIGN IRS
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
    ASSERT_STREQ(rig_.Planner().PrimaryFPLN.szCoRte, "");
  }
  // The left key of the list line (5 to 11) that names `item`.
  std::string ListKey(const std::string& item) {
    for (int32_t line = 5; line <= 11; line += 2)
      if (rig_.Cols(0, line, 1, 8).find(item) != std::string::npos)
        return "<" + std::to_string((line - 1) / 2) + "L>";
    return "";
  }
  // LAT REV at the destination, ARRIVAL: the approach ILS36 and the STAR
  // XSTR1, INSERT.
  void IlsAndStar() {
    ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
    ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<1R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_ARRIVAL) << rig_.Dump(0);
    const std::string appr = ListKey("ILS36");
    ASSERT_NE(appr, "") << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, appr, 2));
    const std::string star = ListKey("XSTR1");
    ASSERT_NE(star, "") << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, star, 2));
    ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
    ASSERT_STREQ(rig_.Planner().PrimaryFPLN.szStar[0], "XSTR1") << rig_.Dump(0);
  }
  // LAT REV at the destination, ARRIVAL: the STAR's transition XTRS1
  // (on the page of the STARs, past the approaches), INSERT.
  void StarTransition() {
    ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
    std::string dest;
    for (int32_t line = 3; line <= 11 && dest.empty(); line += 2)
      if (rig_.Cols(0, line, 1, 4) == "XADS") dest = "<" + std::to_string((line - 1) / 2) + "L>";
    ASSERT_TRUE(rig_.Keys(0, dest.empty() ? "<6L>" : dest, 2));
    ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<1R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_ARRIVAL) << rig_.Dump(0);
    std::string key;
    for (int32_t n = 0; n < 3 && key.empty(); ++n) {
      ASSERT_TRUE(rig_.Keys(0, kNextPage, 2));
      for (int32_t line = 5; line <= 11 && key.empty(); line += 2)
        if (rig_.Cols(0, line, 19, 23) == "XTRS1") key = "<" + std::to_string((line - 1) / 2) + "R>";
    }
    ASSERT_NE(key, "") << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, key, 2));
    ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
    ASSERT_STREQ(rig_.Planner().PrimaryFPLN.szStarTrans[0], "XTRS1") << rig_.Dump(0);
  }
  // DATA, stored ROUTES, NEW ROUTE: the active plan stored as `name`.
  void StoreAs(const std::string& name) {
#ifdef FMGS_EDITION_A320
    ASSERT_TRUE(rig_.Keys(0, "<DATA><4R>", 2));
#else
    ASSERT_TRUE(rig_.Keys(0, "<DATA><K13><4R>", 2));
#endif
    if (Page() == mcdu::PAGE_STORED_ROUTE) ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_NEW_ROUTE) << rig_.Dump(0);
    ASSERT_TRUE(Enter(name, "<1L>"));
    ASSERT_TRUE(rig_.Keys(0, "<2L>", 2));
    EXPECT_EQ(Pad().find("REVISIONS NON STORED"), std::string::npos) << rig_.Dump(0);
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
    ASSERT_EQ(rig_.Database().lNbStoredRtes, 1);
  }
  // INIT A: the stored route entered as CO RTE.
  void LoadCoRte(const std::string& name) {
    ASSERT_TRUE(rig_.Keys(0, "<INIT>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_INIT_A) << rig_.Dump(0);
    ASSERT_TRUE(Enter(name, "<1L>"));
    if (Page() == mcdu::PAGE_ROUTE_SELECTION) ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
    ASSERT_STREQ(rig_.Planner().PrimaryFPLN.szCoRte, name.c_str()) << rig_.Dump(0);
  }
  void StoredThenLoadedIsThePlanStored(bool joined = true) {
    const std::string stored = Route();
    ASSERT_NE(stored.find("XWA03"), std::string::npos) << stored;
    if (joined) ASSERT_EQ(stored.find("DISCO"), std::string::npos) << stored;
    ASSERT_NO_FATAL_FAILURE(StoreAs("MYRTE1"));
    ASSERT_NO_FATAL_FAILURE(LoadCoRte("MYRTE1"));
    EXPECT_EQ(Route(), stored);
  }

  // FROM/TO, the arrival alone (with the transition XTRS1 or not), stored
  // and loaded: the plan starts with `start` after the break behind the
  // origin, and loads back the same.
  void ArrivalAloneStoredAndLoaded(bool bTrans, const std::string& start) {
    ASSERT_NO_FATAL_FAILURE(CityPair());
    ASSERT_NO_FATAL_FAILURE(IlsAndStar());
    if (bTrans) ASSERT_NO_FATAL_FAILURE(StarTransition());
    const std::string stored = Route();
    ASSERT_EQ(stored.find("XAOR/" + std::to_string(pt::kOrigin) + " DISCO/" + std::to_string(pt::kDisco) + " " +
                          start),
              0u)
        << stored;
    ASSERT_NO_FATAL_FAILURE(StoreAs("MYRTE1"));
    ASSERT_NO_FATAL_FAILURE(LoadCoRte("MYRTE1"));
    EXPECT_EQ(Route(), stored);
  }

#ifdef FMGS_EDITION_A320
  static constexpr const char* kNextPage = "<K12>";
#else
  static constexpr const char* kNextPage = "<K13>";
#endif
  pxtest::McduPageRig rig_;
};

TEST_F(RouteStoreKeys, TheCompanyRouteStoredAndLoadedIsThePlanStored) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  StoredThenLoadedIsThePlanStored();
}

TEST_F(RouteStoreKeys, WithRunway09LStoredAndLoadedIsThePlanStored) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  ASSERT_NO_FATAL_FAILURE(Runway09L());
  StoredThenLoadedIsThePlanStored();
  EXPECT_STREQ(rig_.Planner().PrimaryFPLN.ProcRwy[0].szRwy, "09L");
  EXPECT_STREQ(rig_.Planner().PrimaryFPLN.szSid[0], "XSID1");
}

// The transition XWB01 flown into the STAR's XWA03 (the route before it
// broken, as the transition does not start at XWA02): the route recalled
// keeps the transition joined to the STAR, as the plan stored had them.
TEST_F(RouteStoreKeys, WithAStarTransitionStoredAndLoadedIsThePlanStored) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  ASSERT_NO_FATAL_FAILURE(StarTransition());
  ASSERT_NE(Route().find("XWB01/2 XWA03/2 XTM02/2"), std::string::npos) << Route();
  StoredThenLoadedIsThePlanStored(false);
  EXPECT_STREQ(rig_.Planner().PrimaryFPLN.szStarTrans[0], "XTRS1");
  EXPECT_STREQ(rig_.Planner().PrimaryFPLN.szStar[0], "XSTR1");
}

// FROM/TO, then ILS36 and XSTR1 on ARRIVAL, with or without the STAR's
// transition XTRS1: the plan's first point is the arrival's first, XWA03
// or XWB01. The route stored starts with the arrival and loads back as it
// was, without a leg to the arrival's second point before it.
TEST_F(RouteStoreKeys, AnArrivalAloneStoredAndLoadedIsThePlanStored) {
  ArrivalAloneStoredAndLoaded(false, "XWA03/2 XTM02/2 ");
}

TEST_F(RouteStoreKeys, AnArrivalFromItsTransitionAloneStoredAndLoadedIsThePlanStored) {
  ArrivalAloneStoredAndLoaded(true, "XWB01/2 XWA03/2 XTM02/2 ");
}

// FROM/TO, then 09L, XSID1 and its transition XTR1 (XWA02 to XWA03) on
// DEPARTURE: the route recalled flies the transition to XWA03 as the plan
// stored did, rather than ending the departure at the SID's last point.
TEST_F(RouteStoreKeys, WithASidTransitionStoredAndLoadedIsThePlanStored) {
  ASSERT_NO_FATAL_FAILURE(CityPair());
  ASSERT_NO_FATAL_FAILURE(Runway09L(true));
  ASSERT_STREQ(rig_.Planner().PrimaryFPLN.szSidTrans[0], "XTR1");
  const std::string stored = Route();
  ASSERT_NE(stored.find("XWA02/2 XWA03/2 DISCO"), std::string::npos) << stored;
  ASSERT_NO_FATAL_FAILURE(StoreAs("MYRTE1"));
  ASSERT_NO_FATAL_FAILURE(LoadCoRte("MYRTE1"));
  EXPECT_EQ(Route(), stored);
  EXPECT_STREQ(rig_.Planner().PrimaryFPLN.szSidTrans[0], "XTR1");
}

// The SID's transition XTR1 (XWA02 to XWA03) chosen on DEPARTURE over a
// plan that already goes on from the SID's last point XWA02 straight to
// the STAR XSTR1 at XWA03: the transition takes the plan to XWA03, whose
// STAR it joins there without a break, XWA03 held once.
class SidTransitionKeys : public RouteStoreKeys {
 protected:
  // The points and breaks in order, each with its route part (0 the SID,
  // 1 its transition, 4 the STAR), the pseudo waypoints left out.
  std::string Parts() { return Route(&EleFpln::lTypeRte); }
  void JoinsTheStar() {
    EXPECT_STREQ(rig_.Planner().PrimaryFPLN.szSidTrans[0], "XTR1");
    const std::string parts = Parts();
    EXPECT_NE(parts.find(" XWA01/0 XWA02/0 XWA03/1 XTM02/4 "), std::string::npos) << parts;
    EXPECT_EQ(parts.find("XWA03"), parts.rfind("XWA03")) << parts;
  }
};

// INIT A with the company route XAODS01 (the SID, XA1, XWA03, XSTR1), then
// 09L, XSID1 and XTR1: the route had no break and gets none.
TEST_F(SidTransitionKeys, OnTheCompanyRouteJoinsTheStarAtItsEnd) {
  ASSERT_NO_FATAL_FAILURE(CompanyRoute());
  ASSERT_EQ(Route().find("DISCO"), std::string::npos) << Route();
  ASSERT_NO_FATAL_FAILURE(Runway09L(true));
  JoinsTheStar();
  EXPECT_EQ(Route().find("DISCO"), std::string::npos) << Parts();
}

// FROM/TO, ILS36 and XSTR1 on ARRIVAL first, then 09L, XSID1 and XTR1.
TEST_F(SidTransitionKeys, AfterTheArrivalJoinsTheStarAtItsEnd) {
  ASSERT_NO_FATAL_FAILURE(CityPair());
  ASSERT_NO_FATAL_FAILURE(IlsAndStar());
  ASSERT_NO_FATAL_FAILURE(Runway09L(true));
  JoinsTheStar();
}

}  // namespace route_store_keys
