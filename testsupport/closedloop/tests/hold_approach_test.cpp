// The hold at XWA03, 19 NM south of XADS 36 on its extended centreline,
// flown with the approach in mind, in each edition: the flight to XWA02 in
// cruise is flown once and saved; each test restores it into fresh modules,
// types its hold on MCDU 1's HOLD page (or flies to the final and goes
// around) and flies on through the stand-ins' records (the FCU's heading
// knob and APPR push-button, the levers) and MCDU 1's keys.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "closedloop/flight_rig.h"
#include "planner/plan_dump.h"
#include "records/compute.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"
#include "saved_at_xwa02.h"

namespace hold_approach {
namespace {

using closedloop::FlightRig;
namespace tr = steerer_traits;

constexpr double kXwa03Lat = 2800.0, kXwa03Long = 300.0;  // minutes of arc: NM
constexpr double kRunwayCourse = 360.0;                   // XADS 36's localizer
constexpr int32_t kPadLine = 14, kMaxMessages = 5;
constexpr int32_t kHoldInboundPhase = 5;  // the hold flown inbound to its fix
constexpr int32_t kMaxCycles = 20 * 60 * 10;

double Off(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }
std::string Trimmed(const char* s, size_t n) {
  std::string t(s, strnlen(s, n));
  const size_t b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
  return b == std::string::npos ? "" : t.substr(b, e - b + 1);
}

class HoldApproach : public ::testing::Test {
 protected:
  // Take-off to the passage over XWA02 in cruise at FL120, saved there.
  static void SetUpTestSuite() {
    saved_ = new closedloop::SavedAtXwa02;
    closedloop::FlyToXwa02AndSave(*saved_, [](FlightRig& rig) { return rig.Steerer().lPhase == PHASE_CRUISE; });
  }
  static void TearDownTestSuite() {
    delete saved_;
    saved_ = nullptr;
  }

  // The saved flight restored, the scratchpad's messages cleared, the hold
  // at XWA03 typed (the database's, or the inbound course and turn given).
  void Restore(int32_t inbound = -1, char turn = 0) {
    ASSERT_EQ(closedloop::RestoreSavedAtXwa02(saved_, rig_, pilot_), "");
    pilot_.holdInbound = inbound;
    pilot_.holdTurn = turn;
    for (int k = 0; k < kMaxMessages && rig_->Line(0, kPadLine).find_first_not_of(' ') != std::string::npos; ++k)
      ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    ASSERT_EQ(pilot_.HoldAtXwa03(*rig_), "");
  }
  void Step() {
    pilot_.Step(*rig_);
    rig_->Fcu().lLastEvent = 0;
  }
  const SCompute& Compute() { return *static_cast<SCompute*>(rig_->Host().Record().Compute.pRecord); }
  // North of XWA03 along the centreline (NM; south negative).
  double NorthOfXwa03() { return rig_->ModelAv().dLatitude - kXwa03Lat; }
  // The TO of F-PLN: the first element after the FROM that is no pseudo waypoint.
  const EleFpln* To() {
    const FPLN& p = rig_->Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (p.L[i]->lType != planner_traits::kPseudo) return p.L[i];
    return nullptr;
  }
  std::string ToIdent() {
    const EleFpln* e = To();
    return e ? Trimmed(e->szIdent, sizeof e->szIdent) : "";
  }
  // Flown in the hold until its inbound leg toward the fix on `course`, at
  // least `nm` from the fix; false after kMaxCycles.
  bool FlyToInboundLeg(double course, double nm) {
    for (int n = 0; n < kMaxCycles; ++n) {
      Step();
      const SSteerer& st = rig_->Steerer();
      const SModelAv& av = rig_->ModelAv();
      if (st.lHoldActive == 1 && st.lHoldingPhase == kHoldInboundPhase && Off(av.dTrack, course) < 5.0 &&
          Compute().CalcDistance(av.dLatitude, av.dLongitude, kXwa03Lat, kXwa03Long) >= nm)
        return true;
    }
    return false;
  }
  bool Localizer() {
    const uint8_t m = rig_->Steerer().cLatMode;
    return m == tr::kLatLocCapture || m == tr::kLatLocTrack;
  }
  // IMM on the right of the hold's row of F-PLN (its label line).
  std::string ImmExit() {
    if (!rig_->Keys(0, "<F-PLN>")) return "F-PLN";
    for (int32_t k = 1; k <= 6; ++k)
      if (rig_->Line(0, 2 * k).find("IMM") != std::string::npos)
        return rig_->Keys(0, "<" + std::to_string(k) + "R>") ? "" : "IMM key";
    return "no IMM EXIT on F-PLN\n" + rig_->Lines(0);
  }

  // On the PERF page shown: ACTIVATE APPR PHASE on its row, then CONFIRM
  // there ("" once both were pressed).
  std::string ActivateApprPhase() {
    for (int k = 0; k < 2; ++k) {
      std::string key;
      for (int32_t r = 1; r <= 6 && key.empty(); ++r)
        if (rig_->Line(0, 2 * r + 1).find("APPR PHASE") != std::string::npos) key = "<" + std::to_string(r) + "L>";
      if (key.empty()) return "no APPR PHASE prompt\n" + rig_->Lines(0);
      if (!rig_->Keys(0, key)) return key + " refused\n" + rig_->Lines(0);
    }
    return "";
  }

  bool FlyToTheApproachUntil(const std::function<bool()>& until);

  // The saved flight restored with no hold, the FCU and MCDU left to the test.
  void RestoreWithoutHold() {
    ASSERT_TRUE(saved_ && saved_->failed.empty()) << (saved_ ? saved_->failed : "");
    rig_ = std::make_unique<FlightRig>(&saved_->clock);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_EQ(rig_->Restore(saved_->dir.Path(), "MEMO"), 0) << rig_->Host().Events();
    for (int k = 0; k < kMaxMessages && rig_->Line(0, kPadLine).find_first_not_of(' ') != std::string::npos; ++k)
      ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  // An FCU event, then one cycle.
  void Event(int32_t e) {
    rig_->Fcu().lLastEvent = e;
    rig_->Cycle();
  }
  // The rows of the page shown that begin with an element's name: the
  // element's line and the line above it.
  bool FplnRow(const std::string& ident, std::string& row) {
    for (int32_t k = 1; k <= 6; ++k)
      if (rig_->Line(0, 2 * k + 1).rfind(ident, 0) == 0) {
        row = rig_->Line(0, 2 * k + 1);
        return true;
      }
    return false;
  }

  static inline closedloop::SavedAtXwa02* saved_ = nullptr;
  std::unique_ptr<FlightRig> rig_;
  closedloop::Pilot pilot_;
};

// The flight restored into fresh modules shows on PERF APPR, reached at
// once by PERF and NEXT PHASE, the approach speeds it showed before the save
// (VAPP and F=, S=, O= figures, not dashes till the next predictions).
TEST_F(HoldApproach, PerfApprShowsItsSpeedsRightAfterARestore) {
  ASSERT_EQ(closedloop::RestoreSavedAtXwa02(saved_, rig_, pilot_), "");
  ASSERT_TRUE(rig_->Keys(0, "<PERF>"));
  for (int k = 0; k < 4 && rig_->Line(0, 1).find("APPR") == std::string::npos; ++k)
    ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_NE(rig_->Line(0, 1).find("APPR"), std::string::npos) << rig_->Lines(0);
  EXPECT_GT(std::atoi(rig_->Line(0, 11).substr(0, 3).c_str()), 100) << "VAPP\n" << rig_->Lines(0);
  for (const char* spd : {"F=", "S=", "O="}) {
    const std::string lines = rig_->Lines(0);
    const size_t at = lines.find(spd);
    ASSERT_NE(at, std::string::npos) << spd << "\n" << lines;
    EXPECT_NE(std::isdigit(static_cast<unsigned char>(lines[at + 2])), 0) << spd << "\n" << lines;
  }
}

// A hold entered while the trainee flies a selected heading over its fix:
// PLANNER sequences the fix all the same (the hold becomes the TO), but the
// hold stays inactive (no hold speed, no IMM EXIT) until NAV flies it.
TEST_F(HoldApproach, ASelectedHeadingOverTheHoldFixLeavesTheHoldInactive) {
  ASSERT_NO_FATAL_FAILURE(Restore());
  // HDG pulled on the track flown toward XWA03 (north)
  rig_->Fcu().dSelHdg = kRunwayCourse;
  rig_->Fcu().lLastEvent = FCU_EVT_HDG_PULL;
  rig_->Cycle();
  rig_->Fcu().lLastEvent = 0;
  int n = 0, holdTo = 0;
  for (; n < kMaxCycles && NorthOfXwa03() < 3.0; ++n) {
    Step();
    const SSteerer& st = rig_->Steerer();
    ASSERT_NE(st.lLatManaged, 2) << "NAV engaged at " << n / 10 << " s";
    ASSERT_EQ(st.lHoldActive, 0) << "the hold active on a selected heading, TO " << ToIdent() << ", "
                                 << NorthOfXwa03() << " NM north of XWA03";
    if (To() && To()->lType == planner_traits::kHold) ++holdTo;
  }
  ASSERT_GE(NorthOfXwa03(), 3.0) << "after " << n / 10 << " s";
  EXPECT_GT(holdTo, 0) << "XWA03 never sequenced, TO " << ToIdent();
}

// IMM EXIT on the inbound leg of the hold (inbound 180, flying away from
// runway 36 on its centreline), APPR pushed there: the localizer is not
// captured while the aircraft flies away from the runway; it is, heading
// toward the runway, once the hold is left at XWA03; the TO is then ahead.
TEST_F(HoldApproach, ApprPushedFlyingAwayFromTheRunwayCapturesOnlyTowardIt) {
  ASSERT_NO_FATAL_FAILURE(Restore());
  ASSERT_TRUE(FlyToInboundLeg(180.0, 3.0)) << "never on the inbound leg";
  ASSERT_GT(NorthOfXwa03(), 2.0);
  ASSERT_EQ(ImmExit(), "");
  rig_->Fcu().lPbState[FCU_PB_APPR] = 1;
  int n = 0, captured = -1;
  double trackAtCapture = 0;
  for (; n < kMaxCycles && (captured < 0 || n < captured + 600); ++n) {
    Step();
    if (captured < 0 && Localizer()) {
      captured = n;
      trackAtCapture = rig_->ModelAv().dTrack;
    }
  }
  ASSERT_GE(captured, 0) << "no localizer capture after " << n / 10 << " s, TO " << ToIdent();
  // an intercept (at most a right angle and a half), not a turn about
  EXPECT_LE(Off(trackAtCapture, kRunwayCourse), 135.0)
      << "captured on track " << trackAtCapture << ", " << NorthOfXwa03() << " NM north of XWA03";
  // a minute on the localizer: the TO ahead of the aircraft, not XWA03
  EXPECT_TRUE(Localizer());
  const EleFpln* to = To();
  ASSERT_NE(to, nullptr);
  EXPECT_NE(ToIdent(), "XWA03");
  const SModelAv& av = rig_->ModelAv();
  EXPECT_LT(Off(Compute().CalcBearing(av.dLatitude, av.dLongitude, to->dLat, to->dLong), av.dTrack), 90.0)
      << "TO " << ToIdent() << " behind";
}

// The hold at XWA03 turned onto inbound 000 (toward runway 36): APPR pushed
// on its inbound leg captures the localizer, and the aircraft flies it over
// XWA03 out of the hold. Once past the fix, F-PLN and ND make the next leg
// ahead the TO, not the hold left behind.
TEST_F(HoldApproach, TheLocalizerFlownOverTheHoldFixSequencesIt) {
  ASSERT_NO_FATAL_FAILURE(Restore(0, 'L'));
  ASSERT_TRUE(FlyToInboundLeg(kRunwayCourse, 3.0)) << "never on the inbound leg";
  ASSERT_LT(NorthOfXwa03(), -2.0);
  rig_->Fcu().lPbState[FCU_PB_APPR] = 1;
  int n = 0;
  for (; n < kMaxCycles && !(Localizer() && NorthOfXwa03() > 3.0); ++n) Step();
  ASSERT_TRUE(Localizer()) << "no localizer after " << n / 10 << " s";
  ASSERT_GT(NorthOfXwa03(), 3.0);
  for (int k = 0; k < 20; ++k) Step();  // the pages and ND a cycle behind
  const EleFpln* to = To();
  ASSERT_NE(to, nullptr);
  EXPECT_NE(to->lType, planner_traits::kHold) << ToIdent();
  EXPECT_NE(ToIdent(), "XWA03");
  const SModelAv& av = rig_->ModelAv();
  EXPECT_LT(Off(Compute().CalcBearing(av.dLatitude, av.dLongitude, to->dLat, to->dLong), av.dTrack), 90.0)
      << "TO " << ToIdent() << " behind";
  const SNdDisplay& d = rig_->NdFrame(0);
  EXPECT_EQ(Trimmed(d.txtToIdent.szText, sizeof d.txtToIdent.szText), ToIdent());
  EXPECT_EQ(rig_->Steerer().lHoldActive, 0);
}

// The hold at XWA03 flown, over its fix and out on the racetrack again; on
// MCDU 1's SEC F-PLN (COPY ACTIVE) the XWA03 after the hold cleared, which
// takes the secondary plan's hold with it. The active plan's hold is flown
// on: the aircraft stays in the racetrack, comes back over XWA03 inbound,
// and IMM EXIT then leaves the hold there. Before, the CLR on SEC F-PLN
// began the active hold's entry again wherever the aircraft was, and NAV
// flew the entry course away from the fix for hours.
TEST_F(HoldApproach, AHoldClearedOnTheSecondaryPlanLeavesTheActiveHoldFlown) {
  constexpr double kInbound = 180.0;  // the database's hold at XWA03
  ASSERT_NO_FATAL_FAILURE(Restore());
  ASSERT_TRUE(FlyToInboundLeg(kInbound, 3.0)) << "never on the inbound leg";
  // over the fix, then 40 s out on the racetrack
  const auto xwa03Nm = [this] {
    const SModelAv& av = rig_->ModelAv();
    return Compute().CalcDistance(av.dLatitude, av.dLongitude, kXwa03Lat, kXwa03Long);
  };
  int n = 0;
  for (; n < kMaxCycles && NorthOfXwa03() > -0.5; ++n) Step();
  for (int k = 0; k < 400; ++k) Step();
  ASSERT_EQ(To() ? To()->lType : -1, planner_traits::kHold) << "TO " << ToIdent();
  ASSERT_EQ(rig_->Steerer().lHoldActive, 1);

  // SEC INDEX: COPY ACTIVE, which shows SEC F-PLN
  ASSERT_TRUE(rig_->Keys(0, "<SEC F-PLN>"));
  std::string copy;
  for (int32_t k = 1; k <= 6 && copy.empty(); ++k)
    if (rig_->Line(0, 2 * k + 1).find("COPY") != std::string::npos) copy = "<" + std::to_string(k) + "L>";
  ASSERT_FALSE(copy.empty()) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, copy));
  ASSERT_NE(rig_->Line(0, 1).find("SEC"), std::string::npos) << rig_->Lines(0);
  // CLR on the row of the XWA03 after the hold (the FROM, XWA03 too, at
  // the top), pressed again a second later while the copy's predictions
  // are made (PAGE UPDATE IN PROCESS)
  // (the scratchpad's message; the slew arrows end the line)
  const auto pad = [this] { return Trimmed(rig_->Line(0, kPadLine).substr(0, 22).c_str(), 22); };
  // (a message shown there first, DECELERATE with the descent's start
  // behind in the cruise level, cleared: the first CLR would take it)
  for (int k = 0; k < kMaxMessages && !pad().empty(); ++k) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  for (int tries = 0; tries < 10; ++tries) {
    int32_t row = 0;
    for (int32_t k = 2; k <= 6 && row == 0; ++k)
      if (rig_->Line(0, 2 * k + 1).rfind("XWA03 ", 0) == 0) row = k;
    ASSERT_GT(row, 0) << rig_->Lines(0);
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    ASSERT_TRUE(rig_->Keys(0, "<" + std::to_string(row) + "L>"));
    if (pad().find("PAGE UPDATE") == std::string::npos) break;
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    for (int k = 0; k < 10; ++k) Step();
  }
  ASSERT_EQ(pad(), "") << rig_->Lines(0);
  // (the missed approach's hold at XTM01 stays in both)
  const auto holds = [](const FPLN& p) {
    int32_t n = 0;
    for (int32_t i = 0; i < p.lNbL; ++i) n += p.L[i]->lType == planner_traits::kHold ? 1 : 0;
    return n;
  };
  ASSERT_EQ(holds(rig_->Planner().SecondaryFPLN), holds(rig_->Planner().PrimaryFPLN) - 1) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));

  // the active hold flown on: back over XWA03 inbound within two laps'
  // time, never farther from it than the racetrack goes
  double farthest = 0;
  int passed = -1;
  for (n = 0; n < 8 * 60 * 10 && passed < 0; ++n) {
    Step();
    farthest = std::max(farthest, xwa03Nm());
    const SModelAv& av = rig_->ModelAv();
    if (xwa03Nm() < 1.0 && Off(av.dTrack, kInbound) < 30.0) passed = n;
  }
  EXPECT_LT(farthest, 12.0) << "TO " << ToIdent() << ", track " << rig_->ModelAv().dTrack;
  ASSERT_GE(passed, 0) << "not back over XWA03 inbound after " << n / 10 << " s, TO " << ToIdent() << ", "
                       << xwa03Nm() << " NM from it, track " << rig_->ModelAv().dTrack;
  EXPECT_EQ(To() ? To()->lType : -1, planner_traits::kHold) << "TO " << ToIdent();

  // IMM EXIT on the way round: the hold left over XWA03, the leg after it ahead
  ASSERT_EQ(ImmExit(), "");
  for (n = 0; n < kMaxCycles && To() && To()->lType == planner_traits::kHold; ++n) Step();
  const EleFpln* to = To();
  ASSERT_NE(to, nullptr);
  EXPECT_NE(to->lType, planner_traits::kHold) << "still in the hold after " << n / 10 << " s";
  EXPECT_LT(xwa03Nm(), 3.0) << "the hold left " << xwa03Nm() << " NM from XWA03";
  EXPECT_EQ(rig_->Steerer().lHoldActive, 0);
}

// A go-around at 800 ft on the final of runway 36 (no hold on the way): its
// plan takes the approach's constraints away and says so on MCDU 1's
// scratchpad ("CSTR DEL UP TO" and the destination), left there uncleared.
// The approach phase activated again on PERF (ACTIVATE APPR PHASE, CONFIRM)
// for the second approach: the message goes with the go-around. Before, it
// stayed through the second approach.
TEST_F(HoldApproach, TheGoAroundsConstraintMessageGoesWhenTheApproachIsActivatedAgain) {
  ASSERT_TRUE(saved_ && saved_->failed.empty()) << (saved_ ? saved_->failed : "");
  rig_ = std::make_unique<FlightRig>(&saved_->clock);
  ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  ASSERT_EQ(rig_->Restore(saved_->dir.Path(), "MEMO"), 0) << rig_->Host().Events();
  pilot_ = saved_->pilot;
  pilot_.noHold = pilot_.descend = pilot_.approach = true;
  const SSteerer& st = rig_->Steerer();
  const SModelAv& av = rig_->ModelAv();
  int n = 0;
  for (; n < 2 * kMaxCycles && !(st.lPhase == PHASE_APPROACH && av.lAcState == MODELAV_STATE_AIRBORNE &&
                                  av.dRadioAlt < 800.0 && st.cVertMode != 0);
       ++n)
    Step();
  ASSERT_EQ(st.lPhase, PHASE_APPROACH) << "after " << n / 10 << " s";
  ASSERT_LT(av.dRadioAlt, 800.0);
  SManettes& man = rig_->Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  if (man.lFlapsLever > 0) --man.lFlapsLever;
  pilot_.approach = false;
  const auto pad = [this] { return rig_->Line(0, kPadLine); };
  for (n = 0; n < 300 && pad().find("CSTR DEL UP TO") == std::string::npos; ++n) Step();
  ASSERT_NE(pad().find("CSTR DEL UP TO XADS"), std::string::npos) << rig_->Lines(0);
  ASSERT_EQ(st.lPhase, PHASE_GO_AROUND);
  // PERF (GO AROUND), ACTIVATE APPR PHASE on its row, then CONFIRM there
  ASSERT_TRUE(rig_->Keys(0, "<PERF>"));
  ASSERT_EQ(ActivateApprPhase(), "");
  for (int k = 0; k < 5 && st.lPhase != PHASE_APPROACH; ++k) Step();
  ASSERT_EQ(st.lPhase, PHASE_APPROACH) << rig_->Lines(0);
  // gone: not shown, nor behind the messages cleared one by one
  for (int k = 0; k < 50; ++k) {
    Step();
    ASSERT_EQ(pad().find("CSTR DEL"), std::string::npos) << k << "\n" << rig_->Lines(0);
  }
  for (int k = 0; k < kMaxMessages && pad().find_first_not_of(' ') != std::string::npos; ++k) {
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    ASSERT_EQ(pad().find("CSTR DEL"), std::string::npos) << rig_->Lines(0);
  }
}

// The saved flight restored, flown toward the ILS 36 with no hold (the
// approach altitude pushed past the top of descent, APPR armed) until
// `until` holds, within 2 x kMaxCycles; false if it never did.
bool HoldApproach::FlyToTheApproachUntil(const std::function<bool()>& until) {
  EXPECT_TRUE(saved_ && saved_->failed.empty()) << (saved_ ? saved_->failed : "");
  if (!saved_ || !saved_->failed.empty()) return false;
  rig_ = std::make_unique<FlightRig>(&saved_->clock);
  EXPECT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  EXPECT_EQ(rig_->Restore(saved_->dir.Path(), "MEMO"), 0) << rig_->Host().Events();
  pilot_ = saved_->pilot;
  pilot_.noHold = pilot_.descend = pilot_.approach = true;
  for (int n = 0; n < 2 * kMaxCycles; ++n) {
    if (until()) return true;
    Step();
  }
  return false;
}

// The localizer met on steep intercepts from selected headings, in the
// approach phase 26 NM out (the approach push-button left to the test):
// each row flies a heading away from the centreline for a time, then its
// intercept heading with APPR pushed, or (`awayHdg`) flies on across the
// beam, turns away from it and pushes APPR a dot beside it. The capture
// rolls out on the beam without passing it by half a dot, LOC engages
// along the course, and the localizer is within a dot from 30 s after.
// Before, LOC engaged on the deviation alone: captured 2 dots out on a 90
// or 77 degree intercept, it engaged crossing the beam 60 degrees off, the
// turn passed it by 2-3.5 dots and the track law's 5 and 10 degrees brought
// it back over minutes; pushed a dot beside the beam flying 20 degrees away
// after crossing it, LOC engaged at once and stayed over a dot off.
// A capture whose localizer is tuned away on RAD NAV (`tuneAway`: XADU's
// ILS) gives the heading back at once, and captures again once the ILS is
// cleared; before, LOC* stayed engaged on no signal, flying the course on.
TEST_F(HoldApproach, SteepInterceptsRollOutOnTheLocalizer) {
  struct Row {
    const char* what;
    double outHdg, outS;  // flown away from the centreline
    double inHdg;         // the intercept
    double awayHdg;       // past the beam, turned away from it (-1: APPR at once)
    bool tuneAway;        // another ILS tuned in the capture, then cleared
  } rows[] = {
      {"90 degrees from the west", 270.0, 70.0, 90.0, -1.0, false},
      {"77 degrees from the east", 90.0, 60.0, 283.0, -1.0, false},
      // (20 s west: the flight saved is in the approach phase, slowing to its
      // approach speed, at which 70 s west left the 8-degree intercept short
      // of the beam at the runway)
      {"crossed at 8 degrees, pushed a dot off flying away 20", 270.0, 20.0, 8.0, 20.0, false},
      {"another ILS tuned in the capture", 270.0, 70.0, 90.0, -1.0, true},
  };
  const double kTakeOverNm = 26.0;
  ASSERT_TRUE(FlyToTheApproachUntil([&] {
    pilot_.apprArmNm = -1.0;  // APPR is the test's
    return rig_->Planner().PrimaryFPLN.dDistDest < kTakeOverNm;
  })) << "never " << kTakeOverNm << " NM out";
  ASSERT_EQ(rig_->Fcu().lPbState[FCU_PB_APPR], 0);
  pxtest::TempDir dir;
  ASSERT_EQ(rig_->Host().Save(dir.Path(), "APPR"), 0) << rig_->Host().Events();
  const px::ManualClock clock = *rig_->Host().ScriptedClock();
  const closedloop::Pilot pilot = pilot_;
  rig_.reset();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    rig_.reset();  // (one rig at a time: the modules' libraries are the process's)
    rig_ = std::make_unique<FlightRig>(&clock);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_EQ(rig_->Restore(dir.Path(), "APPR"), 0) << rig_->Host().Events();
    pilot_ = pilot;
    const SRadioNav& rn = rig_->RadioNav();
    SFcu& fcu = rig_->Fcu();
    auto pullHdg = [&](double hdg) {
      fcu.dSelHdg = hdg;
      fcu.lLastEvent = FCU_EVT_HDG_PULL;
      rig_->Cycle();
      fcu.lLastEvent = 0;
    };
    pullHdg(row.outHdg);
    for (int n = 0; n < row.outS * 10; ++n) Step();
    pullHdg(row.inHdg);
    int n = 0;
    if (row.awayHdg >= 0.0) {
      for (; n < kMaxCycles && !(rn.lLocValid > 0 && rn.dLocDev > 0.3); ++n) Step();
      pullHdg(row.awayHdg);
      for (; n < kMaxCycles && rn.dLocDev < 1.0; ++n) Step();
      ASSERT_GE(rn.dLocDev, 1.0) << "never a dot right of the beam";
    }
    fcu.lPbState[FCU_PB_APPR] = 1;
    const uint8_t& lat = rig_->Steerer().cLatMode;
    int capture = -1, track = -1;
    double side = 0.0, beyond = 0.0, offAtTrack = 0.0, worst = 0.0;
    bool tunedAway = false;
    for (; n < 2 * kMaxCycles && (track < 0 || n < track + 1200); ++n) {
      Step();
      if (capture < 0 && Localizer() && row.tuneAway && !tunedAway) {
        tunedAway = true;
        ASSERT_TRUE(rig_->Keys(0, "<RAD NAV>"));
        ASSERT_TRUE(rig_->Type(0, "110.30"));
        ASSERT_TRUE(rig_->Keys(0, "<3L>"));
        ASSERT_NE(rig_->Line(0, 7).find("110.30"), std::string::npos) << rig_->Lines(0);
        for (int k = 0; k < 10; ++k) Step();
        ASSERT_EQ(rn.lLocValid, 0);
        EXPECT_EQ(lat, tr::kLatHdg) << "the capture kept on no localizer";
        for (int k = 0; k < kMaxMessages && rig_->Line(0, kPadLine).find_first_not_of(' ') != std::string::npos; ++k)
          ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
        ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
        ASSERT_TRUE(rig_->Keys(0, "<3L>"));
        ASSERT_EQ(rig_->Line(0, 7).find("110.30"), std::string::npos) << rig_->Lines(0);
        n += 10;
        continue;
      }
      if (capture < 0 && Localizer()) {
        capture = n;
        side = rn.dLocDev > 0.0 ? 1.0 : -1.0;
      }
      if (capture >= 0) beyond = std::max(beyond, -side * rn.dLocDev);
      if (track < 0 && lat == tr::kLatLocTrack) {
        track = n;
        offAtTrack = Off(rig_->ModelAv().dTrack, kRunwayCourse);
      }
      if (track >= 0 && n >= track + 300) worst = std::max(worst, std::fabs(rn.dLocDev));
    }
    ASSERT_GE(capture, 0) << "no capture";
    ASSERT_GE(track, 0) << "captured, never tracked";
    EXPECT_LT(beyond, 0.5) << "past the beam";
    EXPECT_LT(offAtTrack, 10.0) << "tracked crossing the beam";
    EXPECT_LT(worst, 1.0) << "off the beam from 30 s after LOC engaged";
    EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
  }
}

// On the glide slope below 1200 ft with the FCU altitude turned to 1200 ft,
// TOGA (the flaps a notch up, the levers to CLB at LVR CLB as a trainee
// does): the go-around arms the FCU altitude above it, captures it and
// holds it. Before, with the FCU altitude not above the go-around
// acceleration altitude (the A320 lowers that altitude to the FCU
// altitude), nothing armed and SRS climbed on through 1200 ft.
TEST_F(HoldApproach, AGoAroundBelowItsFcuAltitudeLevelsThere) {
  constexpr double kGaAltFt = 1200.0;
  bool set = false;
  ASSERT_TRUE(FlyToTheApproachUntil([&] {
    const SSteerer& s = rig_->Steerer();
    const SModelAv& av = rig_->ModelAv();
    const bool gs = s.cVertMode == tr::kVertGsCapture || s.cVertMode == tr::kVertGsTrack;
    // the FCU altitude turned down well before the go-around (1500 ft
    // above the field on the glide slope, where it arms nothing)
    if (!set && s.lPhase == PHASE_APPROACH && gs && av.dRadioAlt < 1500.0) {
      rig_->Fcu().dSelAlt = kGaAltFt;
      rig_->Fcu().lLastEvent = FCU_EVT_ALT_TURN;
      set = true;
      return false;
    }
    return set && gs && av.dRadioAlt < 700.0;
  })) << "never on the glide slope below 700 ft";
  const SSteerer& s = rig_->Steerer();
  const SModelAv& av = rig_->ModelAv();
  ASSERT_LT(av.dAltitude, kGaAltFt - 200.0);
  SManettes& man = rig_->Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  if (man.lFlapsLever > 0) --man.lFlapsLever;
  pilot_.approach = pilot_.descend = false;
  bool armed = false;
  double highest = av.dAltitude;
  for (int n = 0; n < 150 * 10; ++n) {
    Step();
    if (s.cFmaMsg == 1 && man.lLeverPos[0] > LEVER_CLB) man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
    armed = armed || (s.cAltArmed != 0 && s.lPhase == PHASE_GO_AROUND);
    highest = std::max(highest, av.dAltitude);
  }
  EXPECT_EQ(s.lPhase, PHASE_GO_AROUND);
  EXPECT_TRUE(armed);
  EXPECT_LT(highest, kGaAltFt + 100.0);
  EXPECT_NEAR(av.dAltitude, kGaAltFt, 50.0);
  EXPECT_EQ(s.cVertMode, tr::kVertAlt);
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

// Level at 3000 ft in the hold at XWA03, the FCU altitude there, the
// approach phase activated on PERF (ACTIVATE APPR PHASE, CONFIRM), TOGA:
// the go-around climbs on (its FCU altitude below it), and while the
// levers stay at TOGA with the A/THR armed the FMA's thrust column reads
// what they give, TOGA, in every mode the go-around flies. Before
// (A330/A340), in V/S it read SPEED.
TEST_F(HoldApproach, AGoAroundLevelAtItsFcuAltitudeReadsTogaOnTheFma) {
  ASSERT_TRUE(saved_ && saved_->failed.empty()) << (saved_ ? saved_->failed : "");
  rig_ = std::make_unique<FlightRig>(&saved_->clock);
  ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  ASSERT_EQ(rig_->Restore(saved_->dir.Path(), "MEMO"), 0) << rig_->Host().Events();
  pilot_ = saved_->pilot;
  pilot_.descend = pilot_.descendAtTd = pilot_.exitAsked = true;
  pilot_.approach = false;
  ASSERT_EQ(pilot_.HoldAtXwa03(*rig_), "");
  const SSteerer& s = rig_->Steerer();
  const SModelAv& av = rig_->ModelAv();
  constexpr double kLevelFt = closedloop::Pilot::kApprAltFt;
  int n = 0;
  for (; n < 2 * kMaxCycles && !(s.cVertMode == tr::kVertAlt && std::fabs(av.dAltitude - kLevelFt) < 20.0 &&
                                  std::fabs(av.dVertSpd) < 100.0);
       ++n)
    Step();
  ASSERT_EQ(s.cVertMode, tr::kVertAlt) << "never level at 3000 ft after " << n / 10 << " s";
  ASSERT_EQ(rig_->Fcu().dSelAlt, kLevelFt);
  // PERF (DES), ACTIVATE APPR PHASE on its row, then CONFIRM there (unless
  // the (DECEL) passed on the way down already began it)
  for (int k = 0; k < kMaxMessages; ++k) rig_->Keys(0, "<CLR>");
  ASSERT_TRUE(rig_->Keys(0, "<PERF>"));
  if (s.lPhase != PHASE_APPROACH) ASSERT_EQ(ActivateApprPhase(), "");
  for (int k = 0; k < 5 && s.lPhase != PHASE_APPROACH; ++k) Step();
  ASSERT_EQ(s.lPhase, PHASE_APPROACH) << rig_->Lines(0);
  SManettes& man = rig_->Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  int checked = 0;
  for (int k = 0, wasArmed = 0; k < 60 * 10; ++k) {
    Step();
    // (the column of a cycle is set before the A/THR state: read from the
    // cycle after the one that armed it)
    const bool armedBefore = wasArmed;
    wasArmed = s.cAthrState == 1;
    if (!armedBefore || !wasArmed) continue;
    ++checked;
    ASSERT_EQ(s.cThrMode, 5) << k << ": vertical mode " << int(s.cVertMode) << ", alt " << av.dAltitude;
    ASSERT_EQ(s.cThrDetail, 1) << k;
  }
  EXPECT_GT(checked, 500);
  EXPECT_EQ(s.lPhase, PHASE_GO_AROUND);
}

// The trainee's guide's descent: DES from FL120 at the top of descent, the
// hold at XWA03 ahead, the speed limit 250 kt below 10000 ft: the speed
// has come down to the limit by 100 ft above its altitude and keeps it
// below.
// Before, the path law let the speed run 18 kt (A320: 20 kt below the
// limit's altitude) over its target: 270 kt at 10300 ft, 272 kt at 8800 ft.
TEST_F(HoldApproach, TheManagedDescentKeepsTheSpeedLimit) {
  ASSERT_TRUE(saved_ && saved_->failed.empty()) << (saved_ ? saved_->failed : "");
  rig_ = std::make_unique<FlightRig>(&saved_->clock);
  ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  ASSERT_EQ(rig_->Restore(saved_->dir.Path(), "MEMO"), 0) << rig_->Host().Events();
  pilot_ = saved_->pilot;
  pilot_.descend = pilot_.descendAtTd = true;
  ASSERT_EQ(pilot_.HoldAtXwa03(*rig_), "");
  const SSteerer& st = rig_->Steerer();
  const SModelAv& av = rig_->ModelAv();
  const FPLN& pl = rig_->Planner().PrimaryFPLN;
  ASSERT_EQ(pl.lDesSpdLimOn, 1);
  const double limAlt = pl.lDesSpdLimAlt, lim = pl.dDesSpdLim;
  double fastest = 0.0;
  char where[160] = "";
  bool des = false;
  for (int n = 0; n < 2 * kMaxCycles && !(des && av.dAltitude < limAlt - 2000.0); ++n) {
    Step();
    des = des || (st.lPhase == PHASE_DESCENT && st.cVertMode == tr::kVertDes);
    if (des && av.dAltitude <= limAlt + 100.0 && av.dCas > fastest) {
      fastest = av.dCas;
      std::snprintf(where, sizeof where, "%.1f kt at %.0f ft, target %.1f, vertical mode %d", av.dCas, av.dAltitude,
                    st.dSpdTarget, st.cVertMode);
    }
  }
  ASSERT_TRUE(des);
  ASSERT_LT(av.dAltitude, limAlt - 2000.0);
  // (the path law's speed term keeps it within a few knots of its target:
  // under the 10 kt over the limit that posts SPD LIM EXCEEDED)
  EXPECT_LT(fastest, lim + 9.0) << where;
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

// DES pushed in the hold at XWA03, the approach phase activated there, the
// flaps full and the gear down: the hold's 1000 ft/min at idle holds no
// speed with that drag, and the path steepens for it as off the hold. The
// speed stays within VLS - 5 while the hold descends 3000 ft. Before, the
// hold's path was 1000 ft/min whatever the speed, the thrust idle down to
// 20 kt under the target, and the speed ran under VLS - 5 within a minute.
TEST_F(HoldApproach, TheManagedDescentInTheHoldKeepsItsSpeedWithTheFlapsFull) {
  ASSERT_NO_FATAL_FAILURE(Restore());
  const SSteerer& st = rig_->Steerer();
  const SModelAv& av = rig_->ModelAv();
  SManettes& man = rig_->Manettes();
  ASSERT_TRUE(rig_->Keys(0, "<PERF>"));
  ASSERT_EQ(ActivateApprPhase(), "");
  for (int k = 0; k < 5 && st.lPhase != PHASE_APPROACH; ++k) Step();
  ASSERT_EQ(st.lPhase, PHASE_APPROACH) << rig_->Lines(0);
  // the flaps out step by step as the speed comes down to each target on
  // the way to the hold (the pilot's approach)
  pilot_.approach = true;
  int n = 0;
  for (; n < kMaxCycles && !(st.lHoldActive == 1 && man.lFlapsLever == 4 && av.dCas < st.dSpdTarget + 2.0); ++n)
    Step();
  ASSERT_EQ(man.lFlapsLever, 4) << "after " << n / 10 << " s at " << av.dCas << " kt";
  ASSERT_EQ(st.lHoldActive, 1) << "after " << n / 10 << " s";
  man.lGearDown = 1;
  const double from = av.dAltitude;
  rig_->Fcu().dSelAlt = from - 6000.0;
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(st.cVertMode, tr::kVertDes);
  double worst = 1e9;
  char where[160] = "";
  for (n = 0; n < kMaxCycles && av.dAltitude > from - 3000.0; ++n) {
    Step();
    ASSERT_EQ(st.lHoldActive, 1) << "after " << n / 10 << " s";
    if (av.dCas - av.dVls < worst) {
      worst = av.dCas - av.dVls;
      std::snprintf(where, sizeof where, "%.1f kt against VLS %.1f at %.0f ft, target %.1f, vertical mode %d",
                    av.dCas, av.dVls, av.dAltitude, st.dSpdTarget, st.cVertMode);
    }
  }
  ASSERT_LE(av.dAltitude, from - 3000.0) << "after " << n / 10 << " s";
  EXPECT_GT(worst, -5.0) << where;
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

// The altitude an F-PLN row shows in its SPD/ALT column ("FL054", " 4000",
// a ditto mark for the altitude of the row before: `before`), -1 none.
double ShownAlt(const std::string& row, double before) {
  const size_t slash = row.rfind('/');
  if (slash == std::string::npos) return -1.0;
  const std::string alt = row.substr(slash + 1);
  if (alt.find('"') != std::string::npos) return before;
  const size_t fl = alt.find("FL");
  if (fl != std::string::npos) return std::atof(alt.c_str() + fl + 2) * 100.0;
  const size_t digit = alt.find_first_of("0123456789");
  return digit == std::string::npos ? -1.0 : std::atof(alt.c_str() + digit);
}

// V/S down from the cruise at XWA02 to 4000 ft, in the descent (then the
// approach) phase under the descent path: F-PLN predicts every point ahead no higher than the
// aircraft flies it, level at 4000 ft until the path comes down below it
// (XTM01 at its 3000 ft), while the path itself, the reference the managed
// descent flies back to and the ND's intercept is drawn on, stays where it
// was. Before, the rows showed the path laid back from the destination up
// to the cruise level: (DECEL) FL068 and XTM02 FL054 with the aircraft level
// at 4000 ft.
TEST_F(HoldApproach, UnderTheDescentPathTheRowsAheadAreNoHigherThanTheAircraft) {
  ASSERT_NO_FATAL_FAILURE(RestoreWithoutHold());
  SFcu& fcu = rig_->Fcu();
  const SSteerer& st = rig_->Steerer();
  const SModelAv& av = rig_->ModelAv();
  const FPLN& p = rig_->Planner().PrimaryFPLN;
  constexpr double kLevelFt = 4000.0;
  fcu.dSelAlt = kLevelFt;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_VS_PULL);
  for (int k = 0; k < 40 && fcu.dSelVs > -2500.0; ++k) {
    fcu.dSelVs -= 100.0;
    Event(kFcuVsTurnEvent);
  }
  int n = 0;
  for (; n < kMaxCycles && !(std::fabs(av.dAltitude - kLevelFt) < 20.0 && std::fabs(av.dVertSpd) < 50.0); ++n)
    rig_->Cycle();
  for (int k = 0; k < 100; ++k) rig_->Cycle();  // level, and two prediction runs
  ASSERT_NEAR(av.dAltitude, kLevelFt, 20.0) << "after " << n / 10 << " s";
  // (the descent phase, or the approach once "(DECEL)" was passed)
  ASSERT_TRUE(st.lPhase == PHASE_DESCENT || st.lPhase == PHASE_APPROACH) << st.lPhase;
  ASSERT_EQ(p.lPredValid, 1);
  // the path above the aircraft at some point ahead, where the rows are read
  int32_t above = -1;
  for (int32_t i = 1; i < p.lNbL && p.L[i]->lType != planner_traits::kDest && above < 0; ++i)
    if (p.L[i]->lType < planner_traits::kDisco && p.L[i]->dPredAlt > kLevelFt + 500.0) above = i;
  ASSERT_GT(above, 0) << "no point of the path above the aircraft\n" << pxtest::DumpPlan(p);
  const std::string ident = Trimmed(p.L[above]->szIdent, sizeof p.L[above]->szIdent);
  const double path = p.L[above]->dPredAlt;
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  const std::string fpln = rig_->Lines(0);
  // each row after the FROM down to the destination: the altitude shown
  // (to 10 ft), no higher than the aircraft's
  const double level = std::round(av.dAltitude / 10.0) * 10.0;
  int rows = 0;
  bool levelShown = false;
  double before = -1.0;
  for (int32_t k = 2; k <= 5; ++k) {
    const std::string row = rig_->Line(0, 2 * k + 1);
    if (row.rfind("XADS", 0) == 0) break;
    const double alt = ShownAlt(row, before);
    if (alt < 0.0) continue;
    before = alt;
    ++rows;
    EXPECT_LE(alt, level) << row << "\n" << fpln;
    if (row.rfind(ident, 0) == 0) levelShown = alt == level;
  }
  EXPECT_GE(rows, 2) << fpln;
  EXPECT_TRUE(levelShown) << ident << " (path " << path << " ft) not shown at " << level << " ft\n" << fpln;
  // the path the guidance flies back to is kept
  EXPECT_EQ(p.L[above]->dPredAlt, path);
  EXPECT_LT(st.dVertDev, -500.0);
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

// Flown past XADS 36 in the approach phase with no approach mode (APPR never
// pushed, 3000 ft held) into its missed approach, then DIR TO XADU, the
// alternate (the airport at 45N), on MCDU 1's keys: the plan is T-P, the
// alternate's XADU and its end. F-PLN times XADU from the aircraft (its
// distance to go at its ground speed), the ND shows that time and F-PLN B
// its fuel. Before, the destination sequenced took the plan's TO ident, a
// plan so short went unpredicted and the alternate route's rows showed
// none: dashes on F-PLN (on the A320 no time on the ND either), for the
// rest of the flight.
TEST_F(HoldApproach, PastTheDestinationADirToIsPredicted) {
  const SPlanner* pl = nullptr;
  ASSERT_TRUE(FlyToTheApproachUntil([&] {
    pilot_.apprArmNm = -1.0;
    pl = &rig_->Planner();
    return pl->PrimaryFPLN.szTo[0] == '\0';
  })) << "the destination never passed";
  const FPLN& p = rig_->Planner().PrimaryFPLN;
  const SSteerer& st = rig_->Steerer();
  const SModelAv& av = rig_->ModelAv();
  for (int k = 0; k < 100; ++k) rig_->Cycle();
  for (int k = 0; k < kMaxMessages && rig_->Line(0, kPadLine).find_first_not_of(' ') != std::string::npos; ++k)
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Keys(0, "<DIR>") && rig_->Type(0, "XADU") && rig_->Keys(0, "<1L>")) << rig_->Lines(0);
  std::string key;
  for (int32_t k = 1; k <= 6 && key.empty(); ++k)
    if (rig_->Line(0, 2 * k + 1).find("45N") != std::string::npos) key = "<" + std::to_string(k) + "L>";
  ASSERT_FALSE(key.empty()) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, key)) << rig_->Lines(0);
  if (rig_->Lines(0).find("RADIAL IN") != std::string::npos) ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_GE(p.lNbL, 2);
  ASSERT_EQ(Trimmed(p.L[1]->szIdent, sizeof p.L[1]->szIdent), "XADU") << pxtest::DumpPlan(p);
  for (int k = 0; k < 100; ++k) rig_->Cycle();
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  const double now = rig_->Host().Record().lSecOfDay / 60.0;
  const double due = now + st.dDistToGo / av.dGroundSpeed * 60.0;
  const auto minutes = [](const std::string& t, size_t at) {
    int h = -1, m = -1;
    if (at != std::string::npos && t.size() >= at + 5 && t[at + 2] == ':') std::sscanf(t.c_str() + at, "%2d:%2d", &h, &m);
    else if (at != std::string::npos && t.size() >= at + 4) std::sscanf(t.c_str() + at, "%2d%2d", &h, &m);
    return h < 0 || m < 0 ? -1.0 : h * 60.0 + m;
  };
  const auto near = [due](double shown) { return std::fabs(std::remainder(shown - due, 1440.0)) <= 1.0; };
  std::string xadu;
  ASSERT_TRUE(FplnRow("XADU", xadu)) << rig_->Lines(0);
  EXPECT_TRUE(near(minutes(xadu, 8))) << "due " << due << "\n" << rig_->Lines(0) << pxtest::DumpPlan(p);
  const std::string eta(rig_->NdFrame(0).txtToEta.szText);
  EXPECT_TRUE(near(minutes(eta, eta.find_first_not_of(' ')))) << "ND TO time " << eta << ", due " << due;
  // F-PLN B (the next page): XADU's fuel, some of the fuel on board burnt
  ASSERT_TRUE(rig_->Keys(0, planner_traits::kA320 ? "<K12>" : "<K13>"));
  ASSERT_TRUE(FplnRow("XADU", xadu)) << rig_->Lines(0);
  double efob = -1.0;
  ASSERT_EQ(std::sscanf(xadu.c_str() + 4, "%lf", &efob), 1) << rig_->Lines(0);
  EXPECT_GT(efob, 0.0) << rig_->Lines(0);
  EXPECT_LT(efob, av.dFob) << rig_->Lines(0);
}

// The README flight flown from its preparation on MCDU 1's keys (the rig's
// pilot: levers, AP1, flaps and gear by the speed), each edition's: FL100
// with DIR TO XWA02 in the climb (A320), FL120 (A330/A340); the hold at
// XWA03 by LAT REV on F-PLN; the descent pushed on the FCU (ALT 3000, PUSH)
// at the top of descent, `pushLateS` seconds after it, or (`atTd` false)
// once the hold is left; IMM EXIT on F-PLN on the outbound leg after a lap,
// the hold's speed read on its row there. APPR is left to the test (never
// pressed). `each` runs after every cycle and ends the flight by returning
// true; "" when it did, else what went wrong.
struct ReadmeFlight {
  int32_t crzFl = closedloop::Pilot::kCrzFl;
  bool dirTo = false;
  bool atTd = true;
  bool hold = true;
  int pushLateS = 0;

  FlightRig rig;
  closedloop::Pilot pilot;
  bool exitPressed = false;
  double holdSpdShown = 0.0;  // F-PLN's hold row, read at IMM EXIT
  int cycle = 0;

  // the scratchpad's messages cleared (CLR on a blank one would type CLR;
  // its last columns hold the page's arrows)
  void ClearPad() {
    for (int k = 0; k < kMaxMessages && !Trimmed(rig.Line(0, kPadLine).substr(0, 22).c_str(), 22).empty(); ++k)
      rig.Keys(0, "<CLR>");
  }
  std::string Fly(const std::function<bool()>& each) {
    if (rig.Ready() != 0) return "rig not ready";
    pilot.crzFl = crzFl;
    pilot.approach = true;
    pilot.apprArmNm = -1.0;  // APPR is the test's
    pilot.exitAsked = true;  // IMM EXIT is the test's
    pilot.descend = false;   // the FCU's descent is the test's
    if (std::string f = pilot.Preflight(rig); !f.empty()) return "preflight: " + f;
    pilot.LineUp(rig);
    const SSteerer& st = rig.Steerer();
    const SModelAv& av = rig.ModelAv();
    const FPLN& pl = rig.Planner().PrimaryFPLN;
    bool dirDone = !dirTo, holdIn = false, tdSeen = false, pushed = false;
    int tdGone = -1, passages = 0, prevHoldPhase = 0;
    for (cycle = 0; cycle < 90 * 60 * 10; ++cycle) {
      if (!dirDone && st.lPhase == PHASE_CLIMB && av.dAltitude > 3000.0) {
        dirDone = true;
        ClearPad();
        if (!rig.Keys(0, "<DIR>") || !rig.Type(0, "XWA02") || !rig.Keys(0, "<1L>")) return "DIR TO keys";
        if (pl.lNbL < 2 || Trimmed(pl.L[1]->szIdent, sizeof pl.L[1]->szIdent) != "XWA02")
          return "DIR TO XWA02 not flown\n" + rig.Lines(0);
      }
      if (hold && !holdIn && st.lPhase >= PHASE_CLIMB && av.dAltitude > 8000.0) {
        holdIn = true;
        if (std::string f = pilot.HoldAtXwa03(rig); !f.empty()) return "hold: " + f;
      }
      // the approach altitude pushed at (T/D), or once the hold is left
      bool td = false;
      for (int32_t i = 1; i < pl.lNbL && !td; ++i) td = std::strncmp(pl.L[i]->szIdent, "(T/D)", 6) == 0;
      tdSeen = tdSeen || (td && st.lPhase == PHASE_CRUISE);
      if (tdSeen && !td && tdGone < 0) tdGone = cycle;
      const bool due = atTd ? tdGone >= 0 && cycle >= tdGone + pushLateS * 10
                            : exitPressed && st.lHoldActive == 0;
      if (!pushed && due) {
        pushed = true;
        rig.Fcu().dSelAlt = closedloop::Pilot::kApprAltFt;
        rig.Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
      }
      pilot.Step(rig);
      rig.Fcu().lLastEvent = 0;
      // IMM EXIT on the outbound leg once a lap is flown
      if (prevHoldPhase == kHoldInboundPhase && st.lHoldingPhase != kHoldInboundPhase) ++passages;
      prevHoldPhase = st.lHoldingPhase;
      if (!exitPressed && passages >= 2 && st.lHoldingPhase == 3) {
        exitPressed = true;
        ClearPad();
        // (F-PLN pressed on F-PLN turns its page over: PROG first)
        if (!rig.Keys(0, "<PROG>") || !rig.Keys(0, "<F-PLN>")) return "F-PLN";
        int32_t row = 0;
        for (int32_t k = 1; k <= 6 && row == 0; ++k)
          if (rig.Line(0, 2 * k).find("IMM") != std::string::npos) row = k;
        if (row == 0) return "no IMM EXIT on F-PLN\n" + rig.Lines(0);
        const std::string line = rig.Line(0, 2 * row + 1);
        const size_t at = line.find("SPD");
        if (at != std::string::npos) holdSpdShown = std::atof(line.c_str() + at + 3);
        if (!rig.Keys(0, "<" + std::to_string(row) + "R>")) return "IMM key";
        for (int k = 0; k < 20; ++k) pilot.Step(rig);
        if (st.lHoldExit != 1) return "IMM EXIT not taken\n" + rig.Lines(0);
      }
      if (each()) return "";
    }
    return "not ended after 90 minutes";
  }
};

#ifdef FMGS_EDITION_A320
constexpr bool kEdA320 = true;
#else
constexpr bool kEdA320 = false;
#endif

// The hold at XWA03 entered descending in DES/NAV, the descent pushed 15 s
// past the top of descent (the (DECEL) before the hold then passed above the
// approach phase's height, the hold flown in the descent phase): the hold's
// speed, F-PLN's HOLD SPD, is the target and the speed flown from two
// minutes after the entry to the exit. Before (A320), with the fix predicted
// a fraction of a knot under the hold's speed no slowing point was
// predicted, and the hold, active from its entry, kept the speed flown:
// 250 kt where F-PLN said 210.
TEST(HoldApproachReadme, TheHoldEnteredDescendingFliesItsSpeed) {
  ReadmeFlight f;
  f.crzFl = kEdA320 ? closedloop::Pilot::kA320CrzFl : closedloop::Pilot::kCrzFl;
  f.dirTo = kEdA320;
  f.pushLateS = 15;
  const SSteerer& st = f.rig.Steerer();
  const SModelAv& av = f.rig.ModelAv();
  double entryCas = 0.0, fastest = 0.0, target = 0.0;
  int32_t entryPhase = 0;
  int entered = -1;
  char where[160] = "";
  const std::string failed = f.Fly([&] {
    if (entered < 0 && st.lHoldActive == 1 && st.lHoldingPhase > 0 && st.lHoldingPhase != kHoldInboundPhase) {
      entered = f.cycle;
      entryCas = av.dCas;
      entryPhase = st.lPhase;
    }
    if (entered >= 0 && !f.exitPressed && f.cycle > entered + 1200) {
      target = std::max(target, st.dSpdTarget);
      if (av.dCas > fastest) {
        fastest = av.dCas;
        std::snprintf(where, sizeof where, "%.1f kt at %.0f ft, target %.1f, phase %d", av.dCas, av.dAltitude,
                      st.dSpdTarget, st.lPhase);
      }
    }
    return f.exitPressed;
  });
  ASSERT_EQ(failed, "") << f.rig.Lines(0);
  ASSERT_GE(entered, 0);
  ASSERT_GT(f.holdSpdShown, 0.0) << "no SPD on the hold's row";
  // the path's case: the hold entered in the descent, faster than its speed
  ASSERT_EQ(entryPhase, PHASE_DESCENT);
  ASSERT_GT(entryCas, f.holdSpdShown + 20.0);
  EXPECT_LE(target, f.holdSpdShown + 0.5);
  EXPECT_LE(fastest, f.holdSpdShown + 5.0) << where;
  EXPECT_TRUE(f.rig.Monitor().Faults().empty()) << f.rig.Monitor().Faults()[0];
}

// The managed descent into the speed limit (250 kt below 10000 ft; DES's
// narrow margin over it, A320 5 kt, A330/A340 4 kt) on the README flight's
// paths, each edition's rows: A320, DES pushed at the top of descent from
// FL100 with the hold ahead; A330/A340, the hold left at FL120 by IMM EXIT
// and DES pushed then, and DES pushed at the top of descent from FL120 with
// no hold. From the limit's altitude down the speed stays within the
// margin. Before, pushed at the (T/D) above its profile the path steepened
// to its steepest at the limit speed and the speed ran past the margin:
// A320 to 258 kt, 257 for 40 s from 9400 ft; A330/A340 256 kt.
TEST(HoldApproachReadme, TheManagedDescentKeepsItsSpeedLimitOnEachPath) {
  const struct Row {
    const char* what;
    bool a320, hold, atTd;
  } rows[] = {
      {"A320: FL100, DES at the (T/D), the hold ahead", true, true, true},
      {"A330/A340: the hold at FL120 left, DES then", false, true, false},
      {"A330/A340: FL120, DES at the (T/D), no hold", false, false, true},
  };
  const double kNarrowMarginKt = kEdA320 ? 5.0 : 4.0;
  for (const Row& row : rows) {
    if (row.a320 != kEdA320) continue;
    SCOPED_TRACE(row.what);
    ReadmeFlight f;
    f.crzFl = kEdA320 ? closedloop::Pilot::kA320CrzFl : closedloop::Pilot::kCrzFl;
    f.dirTo = kEdA320;
    f.hold = row.hold;
    f.atTd = row.atTd;
    const SSteerer& st = f.rig.Steerer();
    const SModelAv& av = f.rig.ModelAv();
    const FPLN& pl = f.rig.Planner().PrimaryFPLN;
    double fastest = 0.0;
    bool des = false;
    char where[160] = "";
    const std::string failed = f.Fly([&] {
      des = des || (st.lPhase == PHASE_DESCENT && st.cVertMode == tr::kVertDes);
      if (des && st.cVertMode == tr::kVertDes && av.dAltitude <= pl.lDesSpdLimAlt && av.dCas > fastest) {
        fastest = av.dCas;
        std::snprintf(where, sizeof where, "%.1f kt at %.0f ft, target %.1f", av.dCas, av.dAltitude, st.dSpdTarget);
      }
      return des && av.dAltitude < pl.lDesSpdLimAlt - 3000.0;
    });
    ASSERT_EQ(failed, "") << f.rig.Lines(0);
    ASSERT_EQ(pl.lDesSpdLimOn, 1);
    ASSERT_EQ(pl.dDesSpdLim, 250.0);
    EXPECT_LE(fastest, 250.0 + kNarrowMarginKt) << where;
    EXPECT_TRUE(f.rig.Monitor().Faults().empty()) << f.rig.Monitor().Faults()[0];
  }
}

// Inside the slowing's distance from the destination: the hold at XWA03
// (A320 entered descending, the descent pushed 15 s past the top of
// descent; A330/A340 at FL120, DES pushed once it is left), IMM EXIT after a
// lap. F-PLN shows "(DECEL)" in the hold or after it, and the approach phase
// begins in NAV, without ACTIVATE APPR PHASE and before any localizer (APPR
// is never pressed); the speed comes down. Before, no "(DECEL)" was placed
// that close and the aircraft flew on in DES at 250 kt.
TEST(HoldApproachReadme, TheApproachPhaseBeginsAfterTheHoldInsideTheSlowing) {
  ReadmeFlight f;
  f.crzFl = kEdA320 ? closedloop::Pilot::kA320CrzFl : closedloop::Pilot::kCrzFl;
  f.dirTo = kEdA320;
  f.atTd = kEdA320;
  f.pushLateS = 15;
  const SSteerer& st = f.rig.Steerer();
  const SModelAv& av = f.rig.ModelAv();
  const FPLN& pl = f.rig.Planner().PrimaryFPLN;
  bool decelShown = false;
  int32_t phaseAtExit = -1;
  double apprNm = -1.0, apprFt = 0.0;
  uint8_t apprLat = 0;
  const std::string failed = f.Fly([&] {
    if (!f.exitPressed) return false;
    if (phaseAtExit < 0) phaseAtExit = st.lPhase;
    for (int32_t i = 1; i < pl.lNbL; ++i)
      decelShown = decelShown || std::strncmp(pl.L[i]->szIdent, "(DECEL)", 8) == 0;
    if (apprNm < 0.0 && st.lPhase == PHASE_APPROACH) {
      apprNm = pl.dDistDest;
      apprFt = av.dAltitude;
      apprLat = st.cLatMode;
    }
    return apprNm >= 0.0 || pl.dDistDest < 8.0 || st.lPhase == PHASE_GO_AROUND;
  });
  ASSERT_EQ(failed, "") << f.rig.Lines(0);
  ASSERT_NE(phaseAtExit, PHASE_APPROACH) << "the approach phase begun before the hold was left";
  EXPECT_TRUE(decelShown);
  ASSERT_GE(apprNm, 0.0) << "no approach phase, " << pl.dDistDest << " NM out in phase " << st.lPhase;
  EXPECT_EQ(apprLat, tr::kLatNav);
  EXPECT_LT(apprFt, 7200.0 + 300.0);
  EXPECT_GT(apprNm, 12.0);  // before XTM01, where the final begins
  // the speed comes down to the approach's targets
  for (int n = 0; n < 600; ++n) f.pilot.Step(f.rig);
  EXPECT_LT(av.dCas, 230.0);
  EXPECT_TRUE(f.rig.Monitor().Faults().empty()) << f.rig.Monitor().Faults()[0];
}

}  // namespace
}  // namespace hold_approach
