// DEPARTURES on MCDU 1's keys, in each edition, over the sample database:
// a SID whose runway part serves every runway ("ALL", XSID2 from XAOR) stays
// the plan's SID, flown, when another runway is chosen; the pages name the
// SID the plan flies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/keys_rig.h"
#include "mcdurig/page_rig.h"
#include "records/planner_traits.h"

namespace departure_rwy_keys {

namespace pt = planner_traits;

struct Rig : pxtest::McduKeys {
  // The left key of the list line (5, 7, 9, 11) whose columns 2.. read
  // `item`; "" when none does.
  std::string ItemKey(const std::string& item) { return McduKeys::ItemKey(item, 5); }
  // The scratchpad's message, without the empty cells and the slew arrows
  // at the line's end.
  std::string PadText() {
    std::string t = rig.Cols(0, 14, 1, 20);
    for (size_t at; (at = t.find("\xC2\xB7")) != std::string::npos;) t.erase(at, 2);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
  // F-PLN, LAT REV at the origin (1L), DEPARTURE (1L).
  ::testing::AssertionResult Departures() {
    if (!Keys("<F-PLN><1L>") || Page() != mcdu::PAGE_LATERAL_REVISION || !Keys("<1L>") ||
        Page() != mcdu::PAGE_DEPARTURE)
      return ::testing::AssertionFailure() << rig.Dump(0);
    return ::testing::AssertionSuccess();
  }
  // A runway, then (when given) a SID from the runway's list, then INSERT.
  ::testing::AssertionResult Choose(const std::string& rwy, const std::string& sid) {
    if (!Departures()) return ::testing::AssertionFailure() << rig.Dump(0);
    const std::string r = ItemKey(rwy);
    if (r.empty() || !Keys(r)) return ::testing::AssertionFailure() << "runway " << rwy << "\n" << rig.Dump(0);
    if (!sid.empty()) {
      const std::string s = ItemKey(sid);
      if (s.empty() || !Keys(s)) return ::testing::AssertionFailure() << "SID " << sid << "\n" << rig.Dump(0);
    }
    if (!Keys("<6R>") || Page() == mcdu::PAGE_DEPARTURE)
      return ::testing::AssertionFailure() << "INSERT\n" << rig.Dump(0);
    if (!PadText().empty()) return ::testing::AssertionFailure() << rig.Dump(0);
    return ::testing::AssertionSuccess();
  }
  std::string Idents() {
    std::string s;
    for (int32_t i = 0; i < Plan().lNbL; ++i) {
      const EleFpln& e = *Plan().L[i];
      s += e.lType == pt::kDisco ? std::string("(DISCO)") : std::string(e.szIdent);
      s += " ";
    }
    return s;
  }
};

// 09L, XSID2, INSERT; then DEPARTURE again, 09R, INSERT. XSID2's runway
// part is stored for every runway: the plan keeps the SID and flies it from
// 09R (its common part, straight to XWA01 after the runway), F-PLN's label
// over the origin and DEPARTURES name it. The A320 keeps it too: 09R has no
// engine-out SID, and 09L's is not taken as the SID.
TEST(DepartureRwyKeys, ASidForEveryRunwayStaysFlownAfterARunwayChange) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  // INIT: the city pair, back from its route list (6L), ALIGN IRS (3R)
  ASSERT_TRUE(r.Keys("<INIT><CLR>") && r.Enter("XAOR/XADS", "<1R>") && r.Keys("<6L>")) << rig.Dump(0);
  ASSERT_EQ(r.Page(), mcdu::PAGE_INIT_A) << rig.Dump(0);
  ASSERT_TRUE(r.Keys("<3R>")) << rig.Dump(0);
  ASSERT_TRUE(r.Choose("09L", "XSID2"));
  ASSERT_STREQ(r.Plan().szSid[0], "XSID2") << r.Idents();
  ASSERT_GE(r.Plan().lNbL, 2);
  ASSERT_STREQ(r.Plan().L[1]->szIdent, "XWA01") << r.Idents();

  ASSERT_TRUE(r.Choose("09R", ""));
  const FPLN& p = r.Plan();
  EXPECT_STREQ(p.szDepRwy[0], "09R");
  EXPECT_STREQ(p.szSid[0], "XSID2") << r.Idents();
  ASSERT_GE(p.lNbL, 2);
  EXPECT_STREQ(p.L[0]->szIdent, "XAOR09R") << r.Idents();
  EXPECT_STREQ(p.L[1]->szIdent, "XWA01") << r.Idents();
  EXPECT_EQ(p.L[1]->lTypeRte, 0) << r.Idents();  // a leg of the SID
  // F-PLN: the origin and the SID's fix after it, the SID's name on the
  // leg between (and, A330/A340, over the origin)
  ASSERT_TRUE(r.Keys("<F-PLN>")) << rig.Dump(0);
  ASSERT_EQ(r.Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig.Dump(0);
#ifndef FMGS_EDITION_A320
  EXPECT_EQ(rig.Cols(0, 2, 1, 5), "XSID2") << rig.Dump(0);
#endif
  EXPECT_EQ(rig.Cols(0, 3, 1, 7), "XAOR09R") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 4, 2, 6), "XSID2") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 5, 1, 5), "XWA01") << rig.Dump(0);
  // DEPARTURES: 09R and XSID2 the plan's
  ASSERT_TRUE(r.Departures());
  const std::string top = rig.Text(0, 3);
  EXPECT_NE(top.find("09R"), std::string::npos) << rig.Dump(0);
  EXPECT_NE(top.find("XSID2"), std::string::npos) << rig.Dump(0);
}

#ifndef FMGS_EDITION_A320  // the A320's activation already leaves its revision pages
// MCDU 1 shows DEPARTURES of XAOR when MCDU 2 activates a secondary plan
// from XADS: the lists were XAOR's and the plan they worked on is gone, so
// the page gives way to F-PLN, which shows the new active plan.
TEST(DepartureRwyKeys, TheOtherMcduActivatingTheSecondaryPlanClosesDepartures) {
  Rig r;
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(r.Keys("<INIT><CLR>") && r.Enter("XAOR/XADS", "<1R>") && r.Keys("<6L>")) << rig.Dump(0);
  ASSERT_TRUE(r.Keys("<3R>")) << rig.Dump(0);
  for (int32_t n = 0; n < 5 && !r.PadText().empty(); ++n) ASSERT_TRUE(r.Keys("<CLR>"));
  ASSERT_TRUE(r.Departures());
  // MCDU 2: SEC INIT with XADS/XAOR (back from its route list), then
  // ACTIVATE SEC on SEC INDEX.
  for (int32_t n = 0; n < 5 && rig.Scratchpad(1).find_first_not_of(' ') != std::string::npos; ++n)
    ASSERT_TRUE(rig.Keys(1, "<CLR>"));
  ASSERT_TRUE(rig.Keys(1, "<SEC F-PLN><1R>", 2) && rig.Type(1, "XADS/XAOR") && rig.Keys(1, "<1R>", 2) &&
              rig.Keys(1, "<6L>", 2))
      << rig.Dump(1);
  ASSERT_TRUE(rig.Keys(1, "<SEC F-PLN><4L>", 2)) << rig.Dump(1);
  ASSERT_STREQ(r.Plan().szFrom, "XADS") << rig.Dump(1);
  EXPECT_EQ(r.Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig.Dump(0);
}
#endif

}  // namespace departure_rwy_keys
