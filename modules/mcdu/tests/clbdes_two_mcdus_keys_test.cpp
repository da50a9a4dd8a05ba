// The CLB / DES question of an altitude constraint with both MCDUs at work,
// in each edition, on a secondary plan from XAOR (sample database). Without
// predictions an altitude at a waypoint of the en-route part may be a climb
// or a descent one: the page asks, and the pilot's answer inserts the
// altitude that pilot entered, whatever the other pilot entered on the other
// MCDU in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"

namespace clbdes_two_mcdus_keys {

// Altitude constraint types (lTypeCAlt): "at" in a climb, "at" in a descent.
constexpr int32_t kAtClb = 3, kAtDes = 6;

struct Rig {
  Rig() {
    ok = rig.Ready() == 0;
    rig.Idle(1);
  }
  pxtest::McduPageRig rig;
  bool ok = false;
  FPLN& Sec() { return rig.Planner().SecondaryFPLN; }
  int32_t Page(int32_t side) { return rig.Mcdu(side).lCurPage; }
  // The F-PLN line (1..5) of the side that names the waypoint, 0 none.
  int32_t RowOf(int32_t side, const std::string& ident) {
    for (int32_t k = 1; k <= 5; ++k)
      if (rig.Cols(side, 2 * k + 1, 1, static_cast<int32_t>(ident.size())) == ident) return k;
    return 0;
  }
  // CLR while the side's scratchpad shows something (typed text or
  // messages queued behind each other).
  ::testing::AssertionResult ClearPad(int32_t side) {
    for (int32_t n = 0; n < 8; ++n) {
      const std::string pad = rig.Scratchpad(side);
      if (pad.empty() || pad[0] == ' ') return ::testing::AssertionSuccess();
      if (!rig.Keys(side, "<CLR>")) break;
    }
    return ::testing::AssertionFailure() << "[" << rig.Scratchpad(side) << "]\n" << rig.Dump(side);
  }
  // SEC INDEX, then SEC F-PLN (2L) on the side.
  ::testing::AssertionResult SecFpln(int32_t side) {
    if (!rig.Keys(side, "<SEC F-PLN>", 2) || Page(side) != mcdu::PAGE_SEC_INDEX || !rig.Keys(side, "<2L>", 2) ||
        Page(side) != mcdu::PAGE_SEC_FLIGHT_PLAN_A)
      return ::testing::AssertionFailure() << rig.Dump(side);
    return ::testing::AssertionSuccess();
  }
  // The secondary plan from XAOR (SEC INIT A, no company route) on to XWA01,
  // the NEXT WPT of the origin's SEC LAT REV: XWA01 is en route.
  ::testing::AssertionResult SecPlan() {
    if (!rig.Keys(0, "<INIT>") || !ClearPad(0) || !rig.Keys(0, "<SEC F-PLN>", 2) || !ClearPad(0) ||
        !rig.Keys(0, "<1R>", 2) || Page(0) != mcdu::PAGE_SEC_INIT_A || !rig.Type(0, "XAOR/XADS") ||
        !rig.Keys(0, "<1R>", 2) || !rig.Keys(0, "<6L>", 2) || Page(0) != mcdu::PAGE_SEC_INIT_A ||
        !SecFpln(0) || !rig.Keys(0, "<1L>", 2) || Page(0) != mcdu::PAGE_SEC_LAT_REV || !rig.Type(0, "XWA01") ||
        !rig.Keys(0, "<3R>", 2) || Page(0) != mcdu::PAGE_SEC_FLIGHT_PLAN_A || Sec().lNbL < 2 ||
        std::strcmp(Sec().L[1]->szIdent, "XWA01") != 0 || !ClearPad(0) || !ClearPad(1))
      return ::testing::AssertionFailure() << rig.Dump(0);
    return ::testing::AssertionSuccess();
  }
  // The right key of the waypoint's line on the side's SEC F-PLN, with the
  // text typed first when there is one.
  ::testing::AssertionResult RightKeyOf(int32_t side, const char* ident, const std::string& text = "") {
    const int32_t row = RowOf(side, ident);
    if (row == 0) return ::testing::AssertionFailure() << ident << " not shown\n" << rig.Dump(side);
    if (!text.empty() && !rig.Type(side, text)) return ::testing::AssertionFailure() << rig.Dump(side);
    if (!rig.Keys(side, "<" + std::to_string(row) + "R>", 2)) return ::testing::AssertionFailure() << rig.Dump(side);
    return ::testing::AssertionSuccess();
  }
};

// MCDU 1: SEC VERT REV of XWA01, ALT CSTR 9000: the question. MCDU 2 then
// enters 7000 at XWA01 on its SEC F-PLN and gets the question too. MCDU 1's
// DES puts 9000 at XWA01 (not MCDU 2's 7000); MCDU 2's CLB then puts 7000.
TEST(ClbDesTwoMcdusKeys, EachAnswerInsertsTheAltitudeEnteredOnItsOwnMcdu) {
  Rig r;
  ASSERT_TRUE(r.ok) << r.rig.Host().Events();
  ASSERT_TRUE(r.SecPlan());
  const EleFpln* wa01 = r.Sec().L[1];

  ASSERT_TRUE(r.RightKeyOf(0, "XWA01"));
  ASSERT_EQ(r.Page(0), mcdu::PAGE_SEC_VER_REV) << r.rig.Dump(0);
  ASSERT_TRUE(r.ClearPad(0));
  ASSERT_TRUE(r.rig.Type(0, "9000"));
  ASSERT_TRUE(r.rig.Keys(0, "<3R>", 2));
  ASSERT_EQ(r.rig.Text(0, 13), "*CLB       OR       DES*") << r.rig.Dump(0);
  ASSERT_EQ(wa01->lTypeCAlt, 0);

  ASSERT_TRUE(r.SecFpln(1));
  ASSERT_TRUE(r.RightKeyOf(1, "XWA01", "/7000"));
  ASSERT_EQ(r.Page(1), mcdu::PAGE_SEC_CLB_DES_FPLN) << r.rig.Dump(1);
  ASSERT_EQ(wa01->lTypeCAlt, 0);

  ASSERT_TRUE(r.rig.Keys(0, "<6R>", 2));  // DES
  EXPECT_EQ(r.Page(0), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << r.rig.Dump(0);
  EXPECT_EQ(wa01->lAltCstr1, 9000);
  EXPECT_EQ(wa01->lTypeCAlt, kAtDes);

  ASSERT_TRUE(r.rig.Keys(1, "<6L>", 2));  // CLB
  EXPECT_EQ(r.Page(1), mcdu::PAGE_SEC_FLIGHT_PLAN_A) << r.rig.Dump(1);
  EXPECT_EQ(wa01->lAltCstr1, 7000);
  EXPECT_EQ(wa01->lTypeCAlt, kAtClb);
}

}  // namespace clbdes_two_mcdus_keys
