// DIR TO on MCDU 1's keys, in each edition, over the sample company route
// XAODS01 in flight: a fix whose ident the database holds twice, chosen on
// DUPLICATE NAMES, becomes the DIR TO's TO with its ident and the position
// of the line chosen; a line of the DIR TO list that is refused leaves the
// fix shown as it was, never a point without an ident, for the next key.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/keys_rig.h"
#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "records/planner_traits.h"

namespace dirto_keys {

struct Rig : pxtest::McduKeys {
  // In the climb at 8000 ft near XAOR on XAODS01, far from any TO, its
  // messages cleared.
  ::testing::AssertionResult Airborne() {
    if (::testing::AssertionResult r = Climbing(); !r) return r;
    if (!rig.Keys(0, "<CLR><CLR>")) return ::testing::AssertionFailure();
    return ::testing::AssertionSuccess();
  }
  // The line (1..13) of MCDU 1 that holds `text`, 0 none.
  int32_t LineOf(const std::string& text) {
    for (int32_t n = 1; n <= 13; ++n)
      if (rig.Text(0, n).find(text) != std::string::npos) return n;
    return 0;
  }
  std::string Idents() {
    std::string s;
    for (int32_t i = 0; i < Plan().lNbL; ++i) s += std::string(Plan().L[i]->szIdent) + " ";
    return s;
  }
};

// DIR, the ident on 1L: DUPLICATE NAMES lists both fixes; the line key of
// the one whose position reads `pos` (whole degrees) brings DIR TO back with
// the ident and the position of that line, and DIR TO (the A330/A340's 1L on
// its second page; the A320 flies it at once) makes it the TO: F-PLN shows
// "T-P", then the fix. The plan's own XTM01 (XADS's, 46N) is flown to
// where the plan holds it.
TEST(DirToKeys, AFixNamedTwiceChosenOnDuplicateNamesIsTheTo) {
  const struct {
    const char* ident;
    const char* pos;
    double lat, lng;
    bool inPlan;
  } cases[] = {
      {"XTM01", "46N/005E", 2808.0, 300.0, true},  // two waypoints, 103 NM apart
      {"XTM01", "45N/005E", 2705.0, 300.0, false},
      {"XADU", "48N/005E", 2900.0, 300.0, false},  // two airports
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ident) + " " + c.pos);
    Rig r;
    ASSERT_TRUE(r.Airborne());
    ASSERT_TRUE(r.rig.Keys(0, "<DIR>"));
    ASSERT_EQ(r.Page(), mcdu::PAGE_DIR_TO) << r.rig.Dump(0);
    ASSERT_TRUE(r.Enter(c.ident, "<1L>"));
    ASSERT_EQ(r.Page(), mcdu::PAGE_DUPLICATE_NAME) << r.rig.Dump(0);
    const int32_t line = r.LineOf(c.pos);
    ASSERT_GT(line, 0) << r.rig.Dump(0);
    ASSERT_EQ(line % 2, 1) << r.rig.Dump(0);
    const std::string key = "<" + std::to_string((line - 1) / 2) + "L>";
#ifndef FMGS_EDITION_A320
    ASSERT_TRUE(r.rig.Keys(0, key, 1));
    EXPECT_EQ(r.rig.Scratchpad(0).find("NOT"), std::string::npos) << r.rig.Dump(0);
    ASSERT_EQ(r.Page(), mcdu::PAGE_DIR_TO_2) << r.rig.Dump(0);
    EXPECT_EQ(r.rig.Cols(0, 3, 2, 1 + static_cast<int32_t>(std::strlen(c.ident))), c.ident) << r.rig.Dump(0);
    const BddWptEntry& w = r.rig.Database().WptEntry[0];
    EXPECT_STREQ(w.szIdent, c.ident);
    EXPECT_DOUBLE_EQ(w.dLat, c.lat);
    EXPECT_DOUBLE_EQ(w.dLong, c.lng);
    ASSERT_TRUE(r.rig.Keys(0, "<1L>", 0));
#else
    ASSERT_TRUE(r.rig.Keys(0, key, 0));
    EXPECT_EQ(r.rig.Scratchpad(0).find("NOT"), std::string::npos) << r.rig.Dump(0);
#endif
    ASSERT_EQ(r.Page(), mcdu::PAGE_FLIGHT_PLAN_A) << r.rig.Dump(0);
    EXPECT_EQ(r.rig.Cols(0, 3, 1, 3), "T-P") << r.rig.Dump(0);
    EXPECT_EQ(r.rig.Cols(0, 5, 1, static_cast<int32_t>(std::strlen(c.ident))), c.ident) << r.rig.Dump(0);
    const FPLN& p = r.Plan();
    ASSERT_GE(p.lNbL, 3);
    EXPECT_STREQ(p.L[0]->szIdent, "T-P") << r.Idents();
    EXPECT_STREQ(p.L[1]->szIdent, c.ident) << r.Idents();
    EXPECT_DOUBLE_EQ(p.L[1]->dLat, c.lat);
    EXPECT_DOUBLE_EQ(p.L[1]->dLong, c.lng);
    // a fix the plan did not hold is a new point: the rest of the plan
    // follows after a discontinuity
    EXPECT_EQ(p.L[2]->lType == planner_traits::kDisco, !c.inPlan) << r.Idents();
  }
}

// NEW DEST XADU (the nearer one, 45N) from LAT REV at the first waypoint,
// INSERT; then LAT REV at the first waypoint again, and ENABLE ALTN when
// offered, INSERT. The plan keeps a destination: an alternate route is
// what ENABLE ALTN flies to. Before, the A320's NEW DEST kept the old
// alternate's name with no route to it, LAT REV offered ENABLE ALTN on
// that name, and ENABLE ALTN deleted the destination with all after the
// waypoint: the aircraft flew on past the plan's end to no airport.
TEST(DirToKeys, EnableAltnAfterNewDestKeepsADestination) {
  Rig r;
  ASSERT_TRUE(r.Airborne());
  const auto latRevAtFirstWaypoint = [&r]() -> ::testing::AssertionResult {
    if (!r.rig.Keys(0, "<F-PLN>")) return ::testing::AssertionFailure();
    for (int32_t k = 2; k <= 5; ++k)
      if (std::isalpha(static_cast<unsigned char>(r.rig.Text(0, 2 * k + 1)[0])) &&
          r.rig.Keys(0, "<" + std::to_string(k) + "L>") && r.Page() == mcdu::PAGE_LATERAL_REVISION)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.rig.Dump(0);
  };
  const auto insert = [&r] {
    if (const int32_t line = r.LineOf("INSERT"); line > 0) return r.rig.Keys(0, "<" + std::to_string((line - 1) / 2) + "R>", 2);
    return false;
  };
  const auto dest = [&r] {
    std::string d;
    for (int32_t i = 0; i < r.Plan().lNbL; ++i)
      if (r.Plan().L[i]->lType == planner_traits::kDest) d = r.Plan().L[i]->szIdent;
    return d;
  };
  ASSERT_TRUE(latRevAtFirstWaypoint());
  const int32_t newDest = r.LineOf("NEW DEST");
  ASSERT_TRUE(newDest > 0 && newDest % 2 == 0) << r.rig.Dump(0);
  ASSERT_TRUE(r.Enter("XADU", "<" + std::to_string(newDest / 2) + "R>"));
  ASSERT_EQ(r.Page(), mcdu::PAGE_DUPLICATE_NAME) << r.rig.Dump(0);
  const int32_t line = r.LineOf("45N/005E");
  ASSERT_TRUE(line > 0 && line % 2 == 1) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string((line - 1) / 2) + "L>", 1));
  ASSERT_TRUE(insert()) << r.rig.Dump(0);
  ASSERT_EQ(dest(), "XADU") << r.Idents();
  ASSERT_TRUE(latRevAtFirstWaypoint());
  if (const int32_t enable = r.LineOf("ENABLE"); enable > 0) {
    ASSERT_EQ(enable % 2, 0) << r.rig.Dump(0);
    ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string(enable / 2) + "L>", 2));
    insert();
  }
  EXPECT_NE(dest(), "") << r.Idents() << "\n" << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<F-PLN>"));
  EXPECT_NE(r.LineOf("DEST"), 0) << r.rig.Dump(0);
}

#ifndef FMGS_EDITION_A320
// A330/A340: the fix chosen on DUPLICATE NAMES shown on DIR TO's second
// page; a line of its list that cannot be flown to answers NOT ALLOWED and
// leaves the fix shown as it was: 1L then flies to that fix, never to a
// point without an ident.
TEST(DirToKeys, ARefusedListLineLeavesTheChosenFixToFly) {
  Rig r;
  ASSERT_TRUE(r.Airborne());
  ASSERT_TRUE(r.rig.Keys(0, "<DIR>"));
  ASSERT_TRUE(r.Enter("XADU", "<1L>"));
  ASSERT_EQ(r.Page(), mcdu::PAGE_DUPLICATE_NAME) << r.rig.Dump(0);
  const int32_t line = r.LineOf("48N/005E");
  ASSERT_TRUE(line > 0 && line % 2 == 1) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string((line - 1) / 2) + "L>", 1));
  ASSERT_EQ(r.Page(), mcdu::PAGE_DIR_TO_2) << r.rig.Dump(0);
  // the list slewed on to the missed approach's hold at XTM01
  int32_t hold = 0;
  for (int32_t k = 0; k < 12 && (hold = r.LineOf("HOLD L")) == 0; ++k) ASSERT_TRUE(r.rig.Keys(0, "<K14>"));
  ASSERT_TRUE(hold >= 7 && hold % 2 == 1) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string((hold - 1) / 2) + "L>", 1));
  EXPECT_NE(r.rig.Scratchpad(0).find("NOT ALLOWED"), std::string::npos) << r.rig.Dump(0);
  ASSERT_EQ(r.Page(), mcdu::PAGE_DIR_TO_2) << r.rig.Dump(0);
  EXPECT_EQ(r.rig.Cols(0, 3, 2, 5), "XADU") << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<CLR><1L>", 0));
  const FPLN& p = r.Plan();
  ASSERT_GE(p.lNbL, 3);
  EXPECT_STREQ(p.L[0]->szIdent, "T-P") << r.Idents();
  EXPECT_STREQ(p.L[1]->szIdent, "XADU") << r.Idents();
  EXPECT_DOUBLE_EQ(p.L[1]->dLat, 2900.0);
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i]->lType < planner_traits::kPseudo) EXPECT_NE(p.L[i]->szIdent[0], '\0') << i << ": " << r.Idents();
}

// ENABLE ALTN, DIR TO XADU, then DIR: the short list shows XADU on 2L; PLANNER's
// updates of the page a few seconds on leave it there, and 2L pressed then
// chooses XADU. Before, an update took the list back to the T-P behind the
// aircraft, and 2L chose the T-P (1L then flew back to it).
TEST(DirToKeys, AShortListKeepsItsLinesThroughThePageUpdates) {
  Rig r;
  ASSERT_TRUE(r.Airborne());
  ASSERT_TRUE(r.rig.Keys(0, "<F-PLN>"));
  int32_t wpt = 0;
  for (int32_t k = 2; k <= 5 && wpt == 0; ++k)
    if (std::isalpha(static_cast<unsigned char>(r.rig.Text(0, 2 * k + 1)[0]))) wpt = k;
  ASSERT_GT(wpt, 0) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string(wpt) + "L>"));
  const int32_t enable = r.LineOf("ENABLE");
  ASSERT_TRUE(enable > 0 && enable % 2 == 0) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string(enable / 2) + "L>"));
  if (const int32_t insert = r.LineOf("INSERT"); insert > 0)
    ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string((insert - 1) / 2) + "R>"));
  ASSERT_TRUE(r.rig.Keys(0, "<DIR>"));
  ASSERT_TRUE(r.Enter("XADU", "<1L>"));
  const int32_t line = r.LineOf("45N/005E");
  ASSERT_TRUE(line > 0 && line % 2 == 1) << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<" + std::to_string((line - 1) / 2) + "L>", 1));
  ASSERT_TRUE(r.rig.Keys(0, "<1L>", 0));
  ASSERT_STREQ(r.Plan().L[1]->szIdent, "XADU") << r.Idents();
  ASSERT_LT(r.Plan().lNbL, 6) << r.Idents();
  ASSERT_TRUE(r.rig.Keys(0, "<DIR>"));
  ASSERT_EQ(r.rig.Cols(0, 5, 1, 4), "XADU") << r.rig.Dump(0);
  r.rig.Idle(30);
  EXPECT_EQ(r.rig.Cols(0, 5, 1, 4), "XADU") << r.rig.Dump(0);
  ASSERT_TRUE(r.rig.Keys(0, "<2L>", 1));
  ASSERT_EQ(r.Page(), mcdu::PAGE_DIR_TO_2) << r.rig.Dump(0);
  EXPECT_EQ(r.rig.Cols(0, 3, 2, 5), "XADU") << r.rig.Dump(0);
}
#endif

}  // namespace dirto_keys
