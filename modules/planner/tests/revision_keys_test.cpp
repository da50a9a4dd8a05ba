// Revisions of the active plan in flight on MCDU 1's keys, on the page rig
// of the edition (both editions build this source): the company route
// XAODS01 from INIT A, the aircraft in the cruise at FL120, the plan
// sequenced as STEERER asks PLANNER to (its fake here flies nothing).
// A revision that leaves a discontinuity as the TO makes the FROM the
// present position, as INSERT does; an arrival changed while the aircraft
// flies the STAR keeps the FROM and the TO and joins the new arrival ahead
// of the aircraft.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"

namespace revision_keys {

namespace pt = planner_traits;

constexpr int32_t kLegDf = 6;  // the FROM's leg kind once it is the present position

class RevisionKeys : public ::testing::Test {
 protected:
  RevisionKeys() : rig_(navdb::SampleNavDb()) {}

  void SetUp() override {
    ASSERT_EQ(rig_.Ready(), 0) << rig_.Host().Events();
    rig_.Idle(1);
    // INIT A: the city pair, INSERT of XAODS01 on the route list, ALIGN IRS
    ASSERT_TRUE(rig_.Keys(0, "<INIT><CLR>"));
    ASSERT_TRUE(rig_.Type(0, "XAOR/XADS") && rig_.Keys(0, "<1R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_INIT_A) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<3R>", 2));
    pxtest::McduPageRig::Flight f;
    f.lPhase = PHASE_CRUISE;
    f.dAltitudeFt = 12000.0;
    f.dCasKt = 280.0;
    rig_.Fly(f);
    // STEERER (a fake) far from any TO, in HDG: nothing sequenced but by the test
    pxtest::FakeSteerer::Rec().dDistToGo = 200.0;
    ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
    ClearMessages();
  }

  FPLN& Pl() { return rig_.Planner().PrimaryFPLN; }
  int32_t Page() { return rig_.Mcdu(0).lCurPage; }
  std::string Scratch() {
    std::string t = rig_.Scratchpad(0).substr(0, 22);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  void ClearMessages() {
    for (int32_t n = 0; n < 5 && !Scratch().empty(); ++n) rig_.Keys(0, "<CLR>");
  }
  static std::string Ident(const EleFpln* e) { return e ? std::string(e->szIdent, strnlen(e->szIdent, sizeof e->szIdent)) : "-"; }
  // The plan's elements, pseudo waypoints left out, a discontinuity as "/".
  static std::string Idents(const FPLN& p) {
    std::string s;
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln* e = p.L[i];
      if (e->lType == pt::kPseudo) continue;
      if (e->lType == pt::kDisco) s += "/ ";
      else s += Ident(e) + " ";
      if (e->lType == pt::kEndFpln) break;
    }
    return s;
  }
  // The TO: the first element after the FROM that is no pseudo waypoint.
  static const EleFpln* To(const FPLN& p) {
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (p.L[i]->lType != pt::kPseudo) return p.L[i];
    return nullptr;
  }
  // The plan sequenced, as STEERER asks it passing each TO, until `from` is the FROM.
  ::testing::AssertionResult SequenceTo(const char* from) {
    for (int32_t n = 0; n < 12 && Ident(Pl().L[0]) != from; ++n) {
      rig_.Planner().Services.SeqFromWpt();
      rig_.Idle(2);
    }
    if (Ident(Pl().L[0]) == from) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never FROM " << from << ": " << Idents(Pl());
  }
  // The left key of the row (1..6) of the page shown whose line holds `text`, "" none.
  std::string RowKey(const std::string& text, char side = 'L') {
    for (int32_t k = 1; k <= 6; ++k)
      if (rig_.Text(0, 2 * k + 1).find(text) != std::string::npos) return "<" + std::to_string(k) + side + ">";
    return "";
  }
  // The key of a row holding `text`, the list slewed down (at most 6 times) until one shows.
  std::string ListKey(const std::string& text, char side = 'L') {
    for (int32_t n = 0; n < 6; ++n) {
      const std::string k = RowKey(text, side);
      if (!k.empty()) return k;
      rig_.Keys(0, "<K14>", 2);
    }
    return "";
  }
  // F-PLN's row (2..5) of the element named `ident`, as a left key; "" none.
  std::string FplnRow(const std::string& ident) {
    for (int32_t k = 2; k <= 5; ++k)
      if (rig_.Text(0, 2 * k + 1).rfind(ident, 0) == 0) return "<" + std::to_string(k) + "L>";
    return "";
  }

  void ChangeArrivalOnTheStar(std::initializer_list<const char*> choices, bool joined);

  pxtest::McduPageRig rig_;
};

// SEC INDEX, COPY ACTIVE, CLR on the TO's row of SEC F-PLN: the secondary
// plan's TO is a discontinuity; ACTIVATE SEC in the cruise (HDG): the
// active plan's FROM becomes the present position ("PPOS", a DF leg), as
// INSERT leaves it, and NAV pushed then arms toward the point beyond the
// discontinuity. Before, the FROM stayed the waypoint passed, with the
// discontinuity its TO: NAV engaged flew to the point beyond and circled
// it for good, nothing sequenced.
TEST_F(RevisionKeys, ActivateSecWithADiscontinuityAsTheToMakesTheFromThePresentPosition) {
  ASSERT_TRUE(SequenceTo("XWA01"));
  ASSERT_EQ(Ident(To(Pl())), "XWA02") << Idents(Pl());
  // HDG pulled
  pxtest::FakeSteerer::Rec().cLatMode = steerer_traits::kLatHdg;
  ASSERT_TRUE(rig_.Keys(0, "<SEC F-PLN>", 2));
  const std::string copy = RowKey("COPY");
  ASSERT_FALSE(copy.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, copy, 2));
  ClearMessages();
  const std::string row = FplnRow("XWA02");
  ASSERT_FALSE(row.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<CLR>") && rig_.Keys(0, row, 2));
  const FPLN& sec = rig_.Planner().SecondaryFPLN;
  ASSERT_EQ(To(sec) ? To(sec)->lType : -1, pt::kDisco) << Idents(sec) << rig_.Dump(0);
  ASSERT_EQ(Ident(sec.L[0]), "XWA01") << Idents(sec);

  ASSERT_TRUE(rig_.Keys(0, "<SEC F-PLN>", 2));
  const std::string activate = RowKey("ACTIVATE");
  ASSERT_FALSE(activate.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, activate, 2));
  // (a prompt asking for confirmation pressed too, where the edition has one)
  if (const std::string confirm = RowKey("CONFIRM"); !confirm.empty()) ASSERT_TRUE(rig_.Keys(0, confirm, 2));
  ASSERT_EQ(To(Pl()) ? To(Pl())->lType : -1, pt::kDisco) << Idents(Pl()) << rig_.Dump(0);
  EXPECT_EQ(Ident(Pl().L[0]), "PPOS") << Idents(Pl());
  EXPECT_EQ(Pl().L[0]->lLegKind, kLegDf);
  EXPECT_EQ(pxtest::FakeSteerer::Rec().lGuidMode, kLegDf);
}

// LAT REV at the TO (XWA02), HOLD, INSERT; then, in HDG, CLR on the TO's
// row of F-PLN: the TO and its hold go and a discontinuity takes their
// place as the TO; the FROM becomes the present position. Before, the
// FROM stayed XWA01 over the discontinuity.
TEST_F(RevisionKeys, ClrOfTheToBeforeItsHoldInHeadingMakesTheFromThePresentPosition) {
  ASSERT_TRUE(SequenceTo("XWA01"));
  ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
  ClearMessages();
  std::string row = FplnRow("XWA02");
  ASSERT_FALSE(row.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, row, 2));
  ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
  const std::string hold = RowKey("HOLD");
  ASSERT_FALSE(hold.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, hold, 2));
  ASSERT_EQ(Page(), mcdu::PAGE_HOLD) << rig_.Dump(0);
  ClearMessages();
  const std::string insert = RowKey("INSERT", 'R');
  ASSERT_FALSE(insert.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, insert, 2));
  ASSERT_GE(Pl().lNbL, 3);
  ASSERT_EQ(Pl().L[2]->lType, pt::kHold) << Idents(Pl());

  ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
  ClearMessages();
  row = FplnRow("XWA02");
  ASSERT_FALSE(row.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, "<CLR>") && rig_.Keys(0, row, 2));
  ASSERT_EQ(Scratch(), "") << rig_.Dump(0);
  ASSERT_EQ(To(Pl()) ? To(Pl())->lType : -1, pt::kDisco) << Idents(Pl()) << rig_.Dump(0);
  EXPECT_EQ(Ident(Pl().L[0]), "PPOS") << Idents(Pl());
  EXPECT_EQ(Pl().L[0]->lLegKind, kLegDf);
}

// On the STAR (XWA03 passed, XTM02 the TO), LAT REV at the destination,
// ARRIVAL, the rows `choices` chosen one after the other, INSERT: the FROM
// and the TO stay as the aircraft flies them; with `joined`, no element
// after the TO sends the aircraft back to XWA03 before the destination.
void RevisionKeys::ChangeArrivalOnTheStar(std::initializer_list<const char*> choices, bool joined) {
  ASSERT_TRUE(SequenceTo("XWA03"));
  ASSERT_EQ(Ident(To(Pl())), "XTM02") << Idents(Pl());
  ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
  ClearMessages();
  ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));
  ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
  const std::string arrival = RowKey("ARRIVAL", 'R');
  ASSERT_FALSE(arrival.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, arrival, 2));
  ASSERT_EQ(Page(), mcdu::PAGE_ARRIVAL) << rig_.Dump(0);
  for (const char* choice : choices) {
    if (choice[0] == '<') {  // a key of its own
      ASSERT_TRUE(rig_.Keys(0, choice, 2));
      continue;
    }
    const std::string key = ListKey(choice);
    ASSERT_FALSE(key.empty()) << choice << "\n" << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, key, 2));
  }
  const std::string insert = RowKey("INSERT", 'R');
  ASSERT_FALSE(insert.empty()) << rig_.Dump(0);
  ASSERT_TRUE(rig_.Keys(0, insert, 2));
  const std::string plan = Idents(Pl());
  EXPECT_EQ(Ident(Pl().L[0]), "XWA03") << plan;
  EXPECT_EQ(Ident(To(Pl())), "XTM02") << plan;
  if (!joined) return;
  bool passed = false;
  for (int32_t i = 1; i < Pl().lNbL && Pl().L[i]->lType != pt::kDest; ++i) {
    EXPECT_NE(Ident(Pl().L[i]), "XWA03") << plan;
    EXPECT_NE(Pl().L[i]->lType, pt::kDisco) << plan;
    passed = passed || Ident(Pl().L[i]) == "XTM01";
  }
  EXPECT_TRUE(passed) << plan;
}

constexpr const char* kOtherApproach = pt::kA320 ? "LOC18" : "RNV18";
constexpr const char* kNextPage = pt::kA320 ? "<K12>" : "<K13>";

// Another approach (runway 18, whose STAR XSTR1 serves it too) chosen on
// the STAR: its own first fix is XWA03, after the TO. Before, the old
// arrival was taken out from the FROM on: the plan began at XTM02 with
// XWA03, already passed, as its TO, XTM02 and XWA03 again after it.
TEST_F(RevisionKeys, AnotherApproachChosenOnTheStarKeepsTheFromAndTheTo) {
  ASSERT_NO_FATAL_FAILURE(ChangeArrivalOnTheStar({kOtherApproach}, false));
}

// Another approach, then (NEXT PAGE back to the approaches) the ILS 36
// again on the same ARRIVAL page: the
// STAR goes on from the TO through its VIA to the approach (XTM01), with no
// discontinuity. Before, the plan began at XTM02 with XWA03 its TO.
TEST_F(RevisionKeys, TheApproachChosenBackOnTheStarGoesOnFromTheTo) {
  ASSERT_NO_FATAL_FAILURE(ChangeArrivalOnTheStar({kOtherApproach, kNextPage, "ILS36"}, true));
}

// Another STAR for runway 36 (XSTR2, from XTM01) chosen on the STAR
// (NEXT PAGE brings the STAR list): the FROM and the TO stay.
TEST_F(RevisionKeys, AnotherStarChosenOnTheStarKeepsTheFromAndTheTo) {
  ASSERT_NO_FATAL_FAILURE(ChangeArrivalOnTheStar({kNextPage, "XSTR2"}, false));
}

}  // namespace revision_keys
