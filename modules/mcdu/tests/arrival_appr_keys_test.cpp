// ARRIVAL on MCDU 1's keys, in each edition, over the sample database: a
// STAR for every runway stays with an approach to a runway the airport does
// not list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/keys_rig.h"
#include "mcdurig/page_rig.h"
#include "records/planner_traits.h"

namespace arrival_appr_keys {

namespace pt = planner_traits;

struct Rig : pxtest::McduKeys {
  using McduKeys::McduKeys;
  // The left key of the list line (7, 9, 11) whose columns 2.. read `item`;
  // "" when none does.
  std::string ItemKey(const std::string& item) { return McduKeys::ItemKey(item, 7); }
  // F-PLN, LAT REV at the destination XADS (its left key, or the DEST
  // line's 6L), ARRIVAL (1R).
  ::testing::AssertionResult Arrival() {
    if (!Keys("<F-PLN>")) return ::testing::AssertionFailure() << rig.Dump(0);
    std::string key;
    for (int32_t line = 3; line <= 11 && key.empty(); line += 2)
      if (rig.Cols(0, line, 1, 4) == "XADS") key = "<" + std::to_string((line - 1) / 2) + "L>";
    if (key.empty()) key = "<6L>";
    if (!Keys(key) || Page() != mcdu::PAGE_LATERAL_REVISION || !Keys("<1R>") ||
        Page() != mcdu::PAGE_ARRIVAL)
      return ::testing::AssertionFailure() << rig.Dump(0);
    return ::testing::AssertionSuccess();
  }
  // The right key of the list line whose right half names `item` (before
  // the arrow glyph at its end).
  std::string RightKey(const std::string& item) {
    for (int32_t line = 7; line <= 11; line += 2)
      if (rig.Cols(0, line, 13, 24).find(item) != std::string::npos)
        return "<" + std::to_string((line - 1) / 2) + "R>";
    return "";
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

// The sample with an RNAV approach R09 to XADS, whose runways are 36 and 18
// only: an approach to a runway the airport does not list.
navdb::NavDb WithR09() {
  navdb::NavDb db = navdb::SampleNavDb();
  db.Add(navconv::kProc, {"R09", "XADS", "XA", "", 10, "XTM01", "XA", navdb::NV, navdb::NV, "IF", navdb::NV,
                          navdb::NV, navdb::NV, navdb::NV, navdb::NV, navdb::NV, navdb::NV, navdb::NV,
                          navdb::NV, navdb::NV, navdb::NV, navdb::NV, navdb::NV, navconv::kProcRnav});
  return db;
}

// Company route XAODS01 flies STAR XSTR1, stored for every runway ("ALL").
// ARRIVAL, RNV09, INSERT: the STAR list of R09 offers XSTR1, and the plan
// keeps it, flown, rather than dropping it for want of a runway 09 in the
// airport's list.
TEST(ArrivalApprKeys, AStarForEveryRunwayStaysWithAnApproachToAnUnlistedRunway) {
  Rig r(WithR09());
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(r.Keys("<INIT><CLR>") && r.Enter("XAODS01", "<1L>")) << rig.Dump(0);
  ASSERT_TRUE(r.Keys("<3R>")) << rig.Dump(0);
  ASSERT_STREQ(r.Plan().szStar[0], "XSTR1") << r.Idents();

  ASSERT_TRUE(r.Arrival());
#ifdef FMGS_EDITION_A320
  const char* next = "<Y>";  // ARROW UP brings the later entries
#else
  const char* next = "<K14>";
#endif
  std::string key = r.ItemKey("RNV09");
  for (int32_t page = 0; key.empty() && page < 4; ++page) {
    ASSERT_TRUE(r.Keys(next)) << rig.Dump(0);
    key = r.ItemKey("RNV09");
  }
  ASSERT_FALSE(key.empty()) << rig.Dump(0);
  ASSERT_TRUE(r.Keys(key)) << rig.Dump(0);
  EXPECT_NE(rig.Text(0, 3).find("XSTR1"), std::string::npos) << rig.Dump(0);
  ASSERT_TRUE(r.Keys("<6R>")) << rig.Dump(0);
  const FPLN& p = r.Plan();
  EXPECT_STREQ(p.szAppr[0], "R09") << r.Idents();
  EXPECT_STREQ(p.szStar[0], "XSTR1") << r.Idents();
  EXPECT_NE(r.Idents().find("XWA03 XTM02"), std::string::npos) << r.Idents();
}

// PLANNER keeps one route word (main route or alternate route) for the
// revision pages of both MCDUs. The other pilot's LAT REV of the alternate
// airport, opened while this MCDU shows the destination's ARRIVAL, leaves
// this page's approach on the destination.
TEST(ArrivalApprKeys, TheOtherMcdusRevisionOfTheAlternateLeavesThisArrivalOnTheDestination) {
  Rig r(WithR09());
  pxtest::McduPageRig& rig = r.rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(r.Keys("<INIT><CLR>") && r.Enter("XAODS01", "<1L>")) << rig.Dump(0);
  ASSERT_TRUE(r.Keys("<3R>")) << rig.Dump(0);
  const std::string altnAppr = r.Plan().szAppr[1];
  ASSERT_TRUE(r.Arrival());

  // MCDU 2: F-PLN scrolled down to the alternate XADU, its LAT REV.
  for (int32_t n = 0; n < 5 && !rig.Scratchpad(1).empty() && rig.Scratchpad(1)[0] != ' '; ++n)
    ASSERT_TRUE(rig.Keys(1, "<CLR>"));
  ASSERT_TRUE(rig.Keys(1, "<F-PLN>", 2));
  std::string key;
  for (int32_t page = 0; key.empty() && page < 20; ++page) {
    for (int32_t line = 3; line <= 11 && key.empty(); line += 2)
      if (rig.Cols(1, line, 1, 4) == "XADU") key = "<" + std::to_string((line - 1) / 2) + "L>";
    if (key.empty()) ASSERT_TRUE(rig.Keys(1, "<K14>", 2));
  }
  ASSERT_FALSE(key.empty()) << rig.Dump(1);
  ASSERT_TRUE(rig.Keys(1, key, 2));
  ASSERT_EQ(rig.Mcdu(1).lCurPage, mcdu::PAGE_LATERAL_REVISION) << rig.Dump(1);

  // MCDU 1: RNV09 from its list, INSERT.
#ifdef FMGS_EDITION_A320
  const char* next = "<Y>";
#else
  const char* next = "<K14>";
#endif
  ASSERT_EQ(r.Page(), mcdu::PAGE_ARRIVAL) << rig.Dump(0);
  key = r.ItemKey("RNV09");
  for (int32_t page = 0; key.empty() && page < 4; ++page) {
    ASSERT_TRUE(r.Keys(next)) << rig.Dump(0);
    key = r.ItemKey("RNV09");
  }
  ASSERT_FALSE(key.empty()) << rig.Dump(0);
  ASSERT_TRUE(r.Keys(key)) << rig.Dump(0);
  ASSERT_TRUE(r.Keys("<6R>")) << rig.Dump(0);
  EXPECT_STREQ(r.Plan().szAppr[0], "R09") << r.Idents();
  EXPECT_EQ(std::string(r.Plan().szAppr[1]), altnAppr) << r.Idents();
}

}  // namespace arrival_appr_keys
