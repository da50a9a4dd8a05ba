// Edits of the active plan in flight on MCDU 1's keys, in each edition, over
// the sample company route XAODS01 in the climb near XAOR: DIR TO the FROM
// while it is the origin, CLR on a hold further down a plan that begins
// "PPOS" and a discontinuity, and (A330/A340) DIR TO with ABEAM PTS across
// a hold.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/keys_rig.h"
#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "records/planner_traits.h"

namespace plan_edit_keys {

namespace pt = planner_traits;

struct Rig : pxtest::McduKeys {
  std::string Pad() { return rig.Scratchpad(0); }
  // In the climb at 8000 ft near XAOR on XAODS01, far from any TO, the
  // scratchpad cleared.
  ::testing::AssertionResult Airborne() {
    if (::testing::AssertionResult r = Climbing(); !r) return r;
    for (int32_t n = 0; n < 5 && !Pad().empty(); ++n)
      if (!rig.Keys(0, "<CLR>")) return ::testing::AssertionFailure();
    return ::testing::AssertionSuccess();
  }
  // The slew key that brings a plan list back towards its FROM line, and
  // the one that takes it on.
#ifdef FMGS_EDITION_A320
  std::string Back() { return "<K14>"; }
  std::string On() { return "<Y>"; }
#else
  std::string Back() { return "<K15>"; }
  std::string On() { return "<K14>"; }
#endif
  // The F-PLN line key (1L..5L) of the first line, from the FROM on, whose
  // ident column begins with `text`; "" when none.
  std::string FplnKey(const std::string& text) {
    if (!Keys("<F-PLN>")) return "";
    for (int32_t n = 0; n < 12 && !(rig.Cols(0, 3, 1, 4) == "PPOS" || rig.Cols(0, 3, 1, 3) == "T-P" ||
                                    rig.Cols(0, 3, 1, 4) == "XAOR");
         ++n)
      if (!Keys(Back())) return "";
    for (int32_t scroll = 0; scroll < 12; ++scroll) {
      for (int32_t k = 1; k <= 5; ++k)
        if (rig.Cols(0, 2 * k + 1, 1, static_cast<int32_t>(text.size())) == text)
          return "<" + std::to_string(k) + "L>";
      if (!Keys(On())) return "";
    }
    return "";
  }
  // Idents and breaks of the plan, the pseudo waypoints left out.
  std::string Route() {
    std::string s;
    for (int32_t i = 0; i < Plan().lNbL; ++i) {
      const EleFpln* e = Plan().L[i];
      if (!e || e->lType == pt::kPseudo) continue;
      if (e->lType == pt::kEndFpln) break;
      s += std::string(e->lType == pt::kDisco ? "DISCO" : e->szIdent) + " ";
    }
    return s;
  }
  int32_t IndexOf(const char* ident, int32_t from = 0) {
    for (int32_t i = from; i < Plan().lNbL; ++i)
      if (Plan().L[i] && std::string(Plan().L[i]->szIdent) == ident) return i;
    return -1;
  }
  // LAT REV at `fix`, HOLD, INSERT: the computed or database hold there.
  ::testing::AssertionResult HoldAt(const std::string& fix) {
    const std::string key = FplnKey(fix);
    if (key.empty() || !Keys(key) || Page() != mcdu::PAGE_LATERAL_REVISION || !Keys("<3L>") ||
        Page() != mcdu::PAGE_HOLD || !Keys("<6R>"))
      return ::testing::AssertionFailure() << rig.Dump(0);
    for (int32_t i = 0; i < Plan().lNbL; ++i)
      if (Plan().L[i]->lType == pt::kHold) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no hold: " << Route() << rig.Dump(0);
  }
};

// DIR TO the FROM while it is still the origin (in the climb before XWA01
// is reached): the DIR TO list scrolled up shows it beside 2L. It comes
// back after "T-P" as an airport of the route, which CLR takes off the plan
// like any other point; an origin element there was refused.
TEST(PlanEditKeys, DirToTheOriginMakesItAPointClrTakes) {
  Rig r;
  ASSERT_TRUE(r.Airborne());
  ASSERT_TRUE(r.Keys("<DIR>" + r.Back()));
  ASSERT_EQ(r.rig.Cols(0, 5, 1, 4), "XAOR") << r.rig.Dump(0);
  ASSERT_TRUE(r.Keys("<2L>"));
#ifndef FMGS_EDITION_A320
  ASSERT_EQ(r.Page(), mcdu::PAGE_DIR_TO_2) << r.rig.Dump(0);
  ASSERT_TRUE(r.Keys("<1L>"));
#endif
  ASSERT_EQ(r.Route().rfind("T-P XAOR XWA01 XWA02 ", 0), 0u) << r.Route();
  EXPECT_EQ(r.Plan().L[1]->lType, pt::kAirport);
  // (the alternate route that follows the destination begins with its own)
  for (int32_t i = 1; i < r.Plan().lNbL && r.Plan().L[i]->lType != pt::kDest; ++i)
    EXPECT_NE(r.Plan().L[i]->lType, pt::kOrigin) << i;
  ASSERT_TRUE(r.Keys("<F-PLN>"));
  ASSERT_EQ(r.rig.Cols(0, 5, 1, 4), "XAOR") << r.rig.Dump(0);
  ASSERT_TRUE(r.Keys("<CLR><2L>"));
  EXPECT_EQ(r.Pad().substr(0, 3), "   ") << r.rig.Dump(0);
  EXPECT_EQ(r.Route().rfind("T-P XWA01 XWA02 ", 0), 0u) << r.Route();
}

// CLR on a hold further down a plan that begins "PPOS" and a
// discontinuity: the hold goes with its second element; the discontinuity
// after "PPOS", which CLR on it refuses, stays. The plan: a hold at XWA03,
// DIR TO XWB01 (not in the plan: "T-P", XWB01, a discontinuity, the old
// plan), CLR on XWB01 (the discontinuity then the TO, the FROM becomes the
// present position "PPOS").
TEST(PlanEditKeys, ClrOnAHoldFurtherDownKeepsTheDiscontinuityAfterPpos) {
  Rig r;
  ASSERT_TRUE(r.Airborne());
  ASSERT_TRUE(r.HoldAt("XWA03"));
  ASSERT_TRUE(r.Keys("<DIR>"));
  ASSERT_TRUE(r.Enter("XWB01", "<1L>"));
#ifndef FMGS_EDITION_A320
  ASSERT_EQ(r.Page(), mcdu::PAGE_DIR_TO_2) << r.rig.Dump(0);
  ASSERT_TRUE(r.Keys("<1L>"));
#endif
  ASSERT_EQ(r.Route().rfind("T-P XWB01 DISCO XWA01 XWA02 XWA03 HOLD ", 0), 0u) << r.Route();
  // CLR on the TO leaves the discontinuity as the TO: the FROM becomes the
  // present position at once.
  ASSERT_TRUE(r.Keys("<F-PLN><CLR><2L>"));
  ASSERT_EQ(r.Route().rfind("PPOS DISCO XWA01 XWA02 XWA03 HOLD ", 0), 0u) << r.Route();
  // CLR on the discontinuity after "PPOS" is refused.
  ASSERT_TRUE(r.Keys("<F-PLN><CLR><2L>"));
  EXPECT_EQ(r.Pad().substr(0, 11), "NOT ALLOWED") << r.rig.Dump(0);
  ASSERT_TRUE(r.Keys("<CLR>"));
  // CLR on the hold.
  const std::string key = r.FplnKey("HOLD ");
  ASSERT_NE(key, "") << r.rig.Dump(0);
  const std::string before = r.rig.Dump(0);
  ASSERT_TRUE(r.Keys("<CLR>" + key));
  EXPECT_EQ(r.Pad().substr(0, 1), " ") << before << r.rig.Dump(0);
  EXPECT_EQ(r.Route().rfind("PPOS DISCO XWA01 XWA02 XWA03 XTM02 ", 0), 0u) << r.Route() << before << r.rig.Dump(0);
}

#ifndef FMGS_EDITION_A320
// DIR TO XWA03 with ABEAM PTS across the hold at XWA02 (its database hold):
// the points before the target become abeam points on the new track, the
// hold goes with its second element, and XWA02 stands there once.
TEST(PlanEditKeys, AbeamPointsAcrossAHoldKeepItsFixOnce) {
  Rig r;
  ASSERT_TRUE(r.Airborne());
  ASSERT_TRUE(r.HoldAt("XWA02"));
  ASSERT_EQ(r.Route().rfind("XAOR XWA01 XWA02 HOLD R XWA02 XWA03 ", 0), 0u) << r.Route();
  ASSERT_TRUE(r.Keys("<DIR>"));
  ASSERT_TRUE(r.Enter("XWA03", "<1L>"));
  ASSERT_EQ(r.Page(), mcdu::PAGE_DIR_TO_2) << r.rig.Dump(0);
  ASSERT_TRUE(r.Keys("<2L>"));  // ABEAM PTS
  EXPECT_EQ(r.Route().rfind("T-P ABXWA01 ABXWA02 XWA03 XTM02 ", 0), 0u) << r.Route();
  // F-PLN: ABXWA02, then XWA03 20 NM on.
  ASSERT_TRUE(r.Keys("<F-PLN>"));
  EXPECT_EQ(r.rig.Cols(0, 7, 1, 8), "ABXWA02 ") << r.rig.Dump(0);
  EXPECT_EQ(r.rig.Cols(0, 9, 1, 8), "XWA03   ") << r.rig.Dump(0);
}
#endif

}  // namespace plan_edit_keys
