// Revisions of the active plan made on MCDU 1's keys in flight, flown on in
// each edition from the flight saved over XWA02 in the cruise (XWA03 the TO,
// the STAR XSTR1 beginning there): ACTIVATE SEC with a discontinuity as the
// secondary plan's TO, and the approach chosen again while the aircraft
// flies the STAR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "closedloop/flight_rig.h"
#include "planner/plan_dump.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"
#include "saved_at_xwa02.h"

namespace revision_flight {
namespace {

using closedloop::FlightRig;
namespace pt = planner_traits;
namespace tr = steerer_traits;

constexpr int32_t kPadLine = 14, kMaxMessages = 5;

std::string Ident(const EleFpln* e) { return e ? std::string(e->szIdent, strnlen(e->szIdent, sizeof e->szIdent)) : "-"; }
double Off(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

class RevisionFlight : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    saved_ = new closedloop::SavedAtXwa02;
    // the A320 at FL100, as in the trainee's guide
    saved_->pilot.crzFl = tr::kA320 ? 100 : 120;
    closedloop::FlyToXwa02AndSave(*saved_, [](FlightRig& rig) { return rig.Steerer().lPhase == PHASE_CRUISE; });
  }
  static void TearDownTestSuite() {
    delete saved_;
    saved_ = nullptr;
  }
  void Restore() {
    ASSERT_EQ(closedloop::RestoreSavedAtXwa02(saved_, rig_, pilot_), "");
    ClearPad();
  }
  void ClearPad() {
    for (int k = 0; k < kMaxMessages && rig_->Line(0, kPadLine).substr(0, 22).find_first_not_of(' ') != std::string::npos;
         ++k)
      rig_->Keys(0, "<CLR>");
  }
  const FPLN& Pl() { return rig_->Planner().PrimaryFPLN; }
  const SSteerer& St() { return rig_->Steerer(); }
  const SModelAv& Av() { return rig_->ModelAv(); }
  const EleFpln* To() {
    for (int32_t i = 1; i < Pl().lNbL; ++i)
      if (Pl().L[i]->lType != pt::kPseudo) return Pl().L[i];
    return nullptr;
  }
  void Step() {
    pilot_.Step(*rig_);
    rig_->Fcu().lLastEvent = 0;
  }
  // An FCU event, then one cycle.
  void Event(int32_t e) {
    rig_->Fcu().lLastEvent = e;
    rig_->Cycle();
    rig_->Fcu().lLastEvent = 0;
  }
  // The key on `side` of the row whose line holds `text`, "" none.
  std::string RowKey(const std::string& text, char side = 'L') {
    for (int32_t k = 1; k <= 6; ++k)
      if (rig_->Line(0, 2 * k + 1).find(text) != std::string::npos) return "<" + std::to_string(k) + side + ">";
    return "";
  }
  // F-PLN's row (2..5) of the element `ident`, as a left key; "" none.
  std::string FplnRow(const std::string& ident) {
    for (int32_t k = 2; k <= 5; ++k)
      if (rig_->Line(0, 2 * k + 1).rfind(ident + " ", 0) == 0) return "<" + std::to_string(k) + "L>";
    return "";
  }
  std::string State() {
    char s[160];
    std::snprintf(s, sizeof s, "lat %.2f' long %.2f' hdg %.1f lat mode %d managed %d, FROM %s TO %s\n",
                  Av().dLatitude, Av().dLongitude, Av().dHeading, St().cLatMode, St().lLatManaged,
                  Ident(Pl().L[0]).c_str(), Ident(To()).c_str());
    return s + pxtest::DumpPlan(Pl());
  }

  // SEC F-PLN, COPY ACTIVE, CLR on XWA03 (the TO) until the copy's TO is a
  // discontinuity; HDG pulled on the heading flown; SEC F-PLN, ACTIVATE SEC
  // (and CONFIRM when asked).
  void ActivateSecWithADiscontinuityAsTheTo() {
    ASSERT_NO_FATAL_FAILURE(Restore());
    ASSERT_EQ(Ident(Pl().L[0]), "XWA02");
    ASSERT_EQ(Ident(To()), "XWA03");
    ASSERT_TRUE(rig_->Keys(0, "<SEC F-PLN>"));
    const std::string copy = RowKey("COPY");
    ASSERT_FALSE(copy.empty()) << rig_->Lines(0);
    ASSERT_TRUE(rig_->Keys(0, copy));
    ClearPad();
    // (pressed again while the copy's predictions are made, PAGE UPDATE IN
    // PROCESS, or after a message the first CLR took)
    const FPLN& sec = rig_->Planner().SecondaryFPLN;
    const auto secTo = [&sec] {
      int32_t k = 1;
      while (k < sec.lNbL && sec.L[k]->lType == pt::kPseudo) ++k;
      return k;
    };
    for (int tries = 0; tries < 10 && secTo() < sec.lNbL && sec.L[secTo()]->lType != pt::kDisco; ++tries) {
      ClearPad();
      const std::string row = FplnRow("XWA03");
      ASSERT_FALSE(row.empty()) << rig_->Lines(0);
      ASSERT_TRUE(rig_->Keys(0, "<CLR>") && rig_->Keys(0, row));
      for (int k = 0; k < 10; ++k) Step();
    }
    ASSERT_LT(secTo(), sec.lNbL);
    ASSERT_EQ(sec.L[secTo()]->lType, pt::kDisco) << pxtest::DumpPlan(sec);

    // HDG pulled on the heading flown (the knob turned to it first)
    rig_->Fcu().dSelHdg = std::fmod(std::round(Av().dHeading - St().dMagVar) + 360.0, 360.0);
    Event(FCU_EVT_HDG_PULL);
    ASSERT_EQ(St().lLatManaged, 0) << State();
    ASSERT_TRUE(rig_->Keys(0, "<SEC F-PLN>"));
    const std::string activate = RowKey("ACTIVATE");
    ASSERT_FALSE(activate.empty()) << rig_->Lines(0);
    ASSERT_TRUE(rig_->Keys(0, activate));
    if (const std::string confirm = RowKey("CONFIRM"); !confirm.empty()) ASSERT_TRUE(rig_->Keys(0, confirm));
  }

  static inline closedloop::SavedAtXwa02* saved_ = nullptr;
  std::unique_ptr<FlightRig> rig_;
  closedloop::Pilot pilot_;
};

// SEC F-PLN, COPY ACTIVE, CLR on XWA03 (the TO): SEC F-PLN reads XWA02, a
// discontinuity, XTM02 ...; HDG pulled, ACTIVATE SEC, HDG pushed: the
// FROM is the present position, as after INSERT; NAV, engaged on its leg
// across the gap, passes XTM02 as after a direct-to and flies on toward
// XTM01. Before, the FROM stayed XWA02 with the discontinuity as its TO
// (and NAV engaged from the present position was never sequenced): NAV
// flew to XTM02 and circled it for good.
TEST_F(RevisionFlight, ActivateSecWithADiscontinuityAsTheToIsFlownWithoutCircling) {
  ASSERT_NO_FATAL_FAILURE(ActivateSecWithADiscontinuityAsTheTo());
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  ASSERT_EQ(To() ? To()->lType : -1, pt::kDisco) << State();
  EXPECT_EQ(Ident(Pl().L[0]), "PPOS") << State();
  Event(FCU_EVT_HDG_PUSH);
  // six and a half minutes, the turns added up: past XTM02 (22 NM on),
  // about which NAV turned for good before, and on toward XTM01 (a turn of
  // about 60 degrees at XTM02, 45 at XTM01)
  // The way to the runway is shorter than the plan was: the ALT knob down
  // to 3000 ft and pulled (an open descent) at once; the pilot then lands
  // as the sample flight does, APPR pushed short of XTM01.
  rig_->Fcu().dSelAlt = 3000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  pilot_.noHold = pilot_.descend = pilot_.approach = true;
  pilot_.apprArmNm = 13.0;
  double turned = 0.0, prev = Av().dHeading;
  bool xtm02 = false;
  for (int n = 0; n < 390 * 10; ++n) {
    Step();
    turned += Off(Av().dHeading, prev);
    prev = Av().dHeading;
    xtm02 = xtm02 || Ident(Pl().L[0]) == "XTM02";
  }
  EXPECT_LT(turned, 180.0) << State();
  EXPECT_TRUE(xtm02) << State();
  EXPECT_NE(Ident(Pl().L[0]), "PPOS") << State();
  // and on to the landing on runway 36
  for (int n = 0; n < 20 * 60 * 10 && Av().lAcState != MODELAV_STATE_GROUND; ++n) Step();
  EXPECT_EQ(Av().lAcState, MODELAV_STATE_GROUND) << State();
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

// Holds at XWA03 and at XTM02; in the first, HDG pulled and CLR on its
// row: the FROM is the present position with a discontinuity as the TO,
// the hold speed still flown for the hold ahead. SEC F-PLN, COPY ACTIVE
// (MCDU 1 showing the secondary), SEC F-PLN on MCDU 2, then HDG pushed: NAV's engagement
// clears the active plan's present-position FROM and its discontinuity,
// whatever plan MCDU 1 shows; the secondary stays as it was. Before, the
// engagement cleared the FROM of the plan MCDU 1 showed: the secondary
// lost its first element and the active plan kept "PPOS" and its gap.
TEST_F(RevisionFlight, NavEngagedWithSecFplnShownClearsTheActivePlansGap) {
  ASSERT_NO_FATAL_FAILURE(Restore());
  ASSERT_EQ(pilot_.HoldAtXwa03(*rig_), "");
  ClearPad();
  // LAT REV at XTM02, HOLD, INSERT
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  std::string row;
  // (the A320's slew key to later elements is its code 'Y')
  for (int k = 0; k < 8 && (row = FplnRow("XTM02")).empty(); ++k)
    ASSERT_TRUE(rig_->Keys(0, tr::kA320 ? "<Y>" : "<K14>"));
  ASSERT_FALSE(row.empty()) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, row));
  std::string hold;
  for (int32_t k = 1; k <= 6 && hold.empty(); ++k)
    if (rig_->Line(0, 2 * k + 1).find("HOLD") != std::string::npos) hold = "<" + std::to_string(k) + "L>";
  ASSERT_FALSE(hold.empty()) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, hold));
  if (rig_->Line(0, 13).find("INSERT") != std::string::npos) ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  int holds = 0;
  for (int32_t i = 0; i < Pl().lNbL && Pl().L[i]->lType != pt::kDest; ++i) holds += Pl().L[i]->lType == pt::kHold;
  ASSERT_EQ(holds, 2) << State();
  // into the hold at XWA03
  for (int n = 0; n < 20 * 60 * 10 && !(St().lHoldActive == 1 && Pl().L[1]->lType == pt::kHold); ++n) Step();
  ASSERT_EQ(Pl().L[1]->lType, pt::kHold) << State();
  rig_->Fcu().dSelHdg = std::fmod(std::round(Av().dHeading - St().dMagVar) + 360.0, 360.0);
  Event(FCU_EVT_HDG_PULL);
  ClearPad();
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  const std::string holdRow = FplnRow("HOLD");
  ASSERT_FALSE(holdRow.empty()) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, "<CLR>") && rig_->Keys(0, holdRow)) << rig_->Lines(0);
  rig_->Cycle();
  ASSERT_EQ(Ident(Pl().L[0]), "PPOS") << State();
  ASSERT_EQ(To() ? To()->lType : -1, pt::kDisco) << State();
  ASSERT_EQ(St().lHoldActive, 1) << State();
  // a minute and a half 90 degrees off: NAV armed by the push, not engaged
  rig_->Fcu().dSelHdg = std::fmod(rig_->Fcu().dSelHdg + 270.0, 360.0);
  for (int n = 0; n < 90 * 10; ++n) Step();
  ASSERT_EQ(St().lHoldActive, 1) << State();
  ASSERT_GT(std::fabs(St().dXtk), 1.0) << State();
  ASSERT_TRUE(rig_->Keys(0, "<SEC F-PLN>"));
  const std::string copy = RowKey("COPY");
  ASSERT_FALSE(copy.empty()) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, copy));
  ClearPad();
  // and on MCDU 2 (the side PLANNER last worked for)
  ASSERT_TRUE(rig_->Keys(1, "<SEC F-PLN>"));
  const FPLN& sec = rig_->Planner().SecondaryFPLN;
  ASSERT_EQ(Ident(sec.L[0]), "PPOS") << pxtest::DumpPlan(sec);
  const std::string secBefore = pxtest::DumpPlan(sec);
  Event(FCU_EVT_HDG_PUSH);
  for (int k = 0; k < 5; ++k) rig_->Cycle();
  EXPECT_EQ(St().lLatManaged, 2) << State();
  EXPECT_NE(Ident(Pl().L[0]), "PPOS") << State();
  EXPECT_NE(To() ? To()->lType : -1, pt::kDisco) << State();
  EXPECT_EQ(pxtest::DumpPlan(sec), secBefore);
  // both MCDUs still show SEC F-PLN
  EXPECT_NE(rig_->Line(0, 1).find("SEC"), std::string::npos) << rig_->Lines(0);
  EXPECT_NE(rig_->Line(1, 1).find("SEC"), std::string::npos) << rig_->Lines(1);
}

// On the STAR (XWA03 passed, XTM02 the TO), LAT REV at XADS, ARRIVAL,
// another approach and then the ILS 36 again, INSERT: the FROM and the TO stay, the STAR goes on
// from XTM02 with the VIA and the approach, and the aircraft flies on to
// XTM01 and lands on runway 36, never turned back south. Before, the old
// arrival went from the FROM on: the plan began at XTM02 with XWA03, passed,
// as its TO, and NAV turned back along the STAR.
TEST_F(RevisionFlight, TheApproachChosenAgainOnTheStarIsFlownOnToTheLanding) {
  ASSERT_NO_FATAL_FAILURE(Restore());
  pilot_.noHold = pilot_.descend = pilot_.approach = true;
  // APPR pushed short of XTM01 (the localizer runs through XWA03): the STAR
  // and the VIA flown in NAV
  pilot_.apprArmNm = 13.0;
  int n = 0;
  for (; n < 10 * 60 * 10 && Ident(Pl().L[0]) != "XWA03"; ++n) Step();
  ASSERT_EQ(Ident(Pl().L[0]), "XWA03") << State();
  ASSERT_EQ(Ident(To()), "XTM02") << State();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << State();
  ClearPad();
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  const std::string arrival = RowKey("ARRIVAL", 'R');
  ASSERT_FALSE(arrival.empty()) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, arrival));
  // another approach first (runway 18), then, NEXT PAGE back from its
  // STARs to the approaches, the ILS 36 again
  for (const char* choice : {tr::kA320 ? "LOC18" : "RNV18", tr::kA320 ? "<K12>" : "<K13>", "ILS36"}) {
    if (choice[0] == '<') {
      ASSERT_TRUE(rig_->Keys(0, choice));
      continue;
    }
    std::string key;
    for (int k = 0; k < 6 && (key = RowKey(choice)).empty(); ++k) rig_->Keys(0, "<K14>");
    ASSERT_FALSE(key.empty()) << choice << "\n" << rig_->Lines(0);
    ASSERT_TRUE(rig_->Keys(0, key));
  }
  const std::string insert = RowKey("INSERT", 'R');
  ASSERT_FALSE(insert.empty()) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, insert));
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  EXPECT_EQ(Ident(Pl().L[0]), "XWA03") << State();
  EXPECT_EQ(Ident(To()), "XTM02") << State();
  // without a VIA (the A330/A340 plan, prepared by LAT REV, has none) the
  // STAR ends in a discontinuity, cleared as in the preparation
  for (int32_t k = 2; k <= 5; ++k)
    if (rig_->Line(0, 2 * k + 1).find("DISCONTINUITY") != std::string::npos) {
      ASSERT_TRUE(rig_->Keys(0, "<CLR>") && rig_->Keys(0, "<" + std::to_string(k) + "L>")) << rig_->Lines(0);
      break;
    }
  ClearPad();

  double southmost = 360.0;  // the track nearest to south flown until the touchdown
  bool xtm01 = false;
  for (n = 0; n < 25 * 60 * 10 && Av().lAcState != MODELAV_STATE_GROUND; ++n) {
    Step();
    southmost = std::min(southmost, Off(Av().dTrack, 180.0));
    xtm01 = xtm01 || Ident(Pl().L[0]) == "XTM01";
  }
  EXPECT_GT(southmost, 60.0) << State();
  EXPECT_TRUE(xtm01) << State();
  EXPECT_EQ(Av().lAcState, MODELAV_STATE_GROUND) << State();
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

}  // namespace
}  // namespace revision_flight
