// The trainee's guide (docs/trainee-guide.md) flown as it words it, in each
// edition, from the sample saved over XWA02 in the cruise (the guide's
// cruise level: A330/A340 FL120, A320 FL100): the hold at XWA03, the
// descent, the approach and the landing on runway 36; the go-around and the
// second approach. Each action is the trainee's, through the channels the
// rig uses: MCDU 1's keys, the FCU's knobs and push-buttons, the levers.
// The guide names these tests beside the steps they fly: a step reworded
// there is flown again here.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
#include "records/compute.h"
#include "records/nd_display.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"
#include "saved_at_xwa02.h"

namespace guide {
namespace {

using closedloop::FlightRig;
namespace tr = steerer_traits;

#ifdef FMGS_EDITION_A320
constexpr int32_t kCrzFl = 100;  // the guide's A320 cruise level
#else
constexpr int32_t kCrzFl = 120;
#endif
constexpr double kApprAltFt = closedloop::Pilot::kApprAltFt;  // ALT 3000, XTM01's altitude
constexpr double kGoAroundFt = 800.0;                        // TOGA on the final, above the field
constexpr int32_t kPadLine = 14, kMaxMessages = 5;
constexpr int32_t kMaxCycles = 60 * 60 * 10;  // an hour
constexpr int32_t kFlapsSettleCycles = 20;    // the target read for 2 s before the next notch

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// What the trainee did and saw along the guide, for the checks and the log.
struct Flown {
  bool descentPushed = false, exitPressed = false, holdLeft = false, activatedByHand = false;
  bool destData = false;          // ENTER DEST DATA answered on PERF APPR
  int32_t destDataPhase = -1;     // the phase it was answered in
  int32_t nextPhasePresses = -1;  // NEXT PHASE presses from the page PERF opened on to PERF APPR
  bool apprPressed = false;
  double locFt = -1, locNm = -1, gsFt = -1, gsNm = -1;  // where the localizer and glide slope were captured
  double exitHdg = -1;                                  // the heading as the hold was left
  int32_t phaseAfterExit = -1;                          // the phase 30 s after the hold was left
  int32_t phaseInHold = -1;                             // the phase as IMM EXIT is pressed
  bool touchdown = false;
  int32_t ldgConf = -1;  // PERF APPR's landing configuration at the touchdown (1 FULL)
  // the fastest speed flown in the descent phase below 10 000 ft after the
  // push, out of the hold, and its altitude
  double fastestKt = 0, fastestFt = -1;
  // out of the hold in the descent phase, up to the approach phase: the
  // speed as the hold was left, the fastest and the steepest descent flown
  double exitKt = -1, fastestOutKt = 0, steepestOutFtMin = 0;
  double apprFirstKt = -1;  // the speed target as the approach phase began after it
  double decelKt = -1;      // the speed flown as the approach phase began after it
  // F-PLN on MCDU 1 a few seconds out of the hold: the speeds its rows show
  // up to the (DECEL) (that row's too), and the page as read
  std::vector<int> rowKts;
  bool rowsDecelSeen = false;
  std::string rowsPage;
  double touchdownS = -1, touchdownNm = -1;  // when, and how far from the destination's point
  // the go-around and the second approach
  bool wentAround = false, gaHoldReached = false, gaExitPressed = false, gaActivated = false, gaHoldLeft = false;
  uint8_t gaVert = 0, gaLat = 0;  // the modes a second after TOGA
  double gaHoldExitHdg = -1;      // the heading as the missed approach's hold was left
  int32_t outAt = -1;             // the cycle the HDG knob was first pulled out of the hold
  double secondLocNm = -1, secondGsNm = -1;
  // the go-around's path target swinging back and forth within a vertical
  // mode: a change over kSwingDeg in a cycle followed within kSwingCycles by
  // one over it the other way; how often, and the first
  int32_t gaPathSwings = 0;
  std::string gaPathSwingAt;
};
constexpr double kSwingDeg = 0.3;
constexpr int32_t kSwingCycles = 10;

class Guide : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    saved_ = new closedloop::SavedAtXwa02;
    saved_->pilot.crzFl = kCrzFl;
    closedloop::FlyToXwa02AndSave(*saved_, [](FlightRig& rig) { return rig.Steerer().lPhase == PHASE_CRUISE; });
  }
  static void TearDownTestSuite() {
    delete saved_;
    saved_ = nullptr;
    delete final_;
    final_ = nullptr;
  }

  // The moment the first approach captured the glide slope, saved for the
  // go-around tests (flown once a suite).
  struct OnTheFinal {
    pxtest::TempDir dir;
    px::ManualClock clock;
    closedloop::Pilot pilot;
    Flown flown;
    int32_t n = 0;
  };

  // The flight saved over XWA02 restored: the rig's pilot keeps the levers
  // and the autopilot as the sample flight left them; every action of the
  // guide's steps is the test's.
  void RestoreAtXwa02() {
    ASSERT_EQ(closedloop::RestoreSavedAtXwa02(saved_, rig_, pilot_), "");
    ASSERT_EQ(rig_->Steerer().lPhase, PHASE_CRUISE);
    ASSERT_NEAR(rig_->ModelAv().dAltitude, kCrzFl * 100.0, 50.0);
  }
  // (with `windows`, the trainee's windows open, offscreen)
  void RestoreOnTheFinal(bool windows = false) {
    ASSERT_NE(final_, nullptr);
    rig_ = std::make_unique<FlightRig>(&final_->clock, windows);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_EQ(rig_->Restore(final_->dir.Path(), "GS"), 0) << rig_->Host().Events();
    pilot_ = final_->pilot;
    f_ = final_->flown;
    n_ = final_->n;
    gearDown_ = Man().lGearDown == 1;
  }

  SFcu& Fcu() { return rig_->Fcu(); }
  SManettes& Man() { return rig_->Manettes(); }
  const SSteerer& St() { return rig_->Steerer(); }
  const SModelAv& Av() { return rig_->ModelAv(); }
  const FPLN& Pl() { return rig_->Planner().PrimaryFPLN; }
  std::string Pad() { return Trim(rig_->Line(0, kPadLine).substr(0, 22)); }
  bool Keys(const std::string& k) { return rig_->Keys(0, k); }
  std::string Fail(const std::string& what) { return what + "\n" + rig_->Lines(0) + log_.Text(); }
  void ClearPad() {
    for (int k = 0; k < kMaxMessages && !Pad().empty(); ++k) Keys("<CLR>");
  }
  // The key on `side` of the row whose line (or label line above it) holds `text`, "" none.
  std::string RowKey(const std::string& text, bool label, char side) {
    for (int32_t k = 1; k <= 6; ++k)
      if (rig_->Line(0, label ? 2 * k : 2 * k + 1).find(text) != std::string::npos)
        return "<" + std::to_string(k) + side + ">";
    return "";
  }
  bool Has(const char* pseudo) {
    for (int32_t i = 1; i < Pl().lNbL; ++i)
      if (std::strncmp(Pl().L[i]->szIdent, pseudo, std::strlen(pseudo)) == 0) return true;
    return false;
  }
  // Great-circle NM to the plan's pseudo waypoint `ident`, -1 none.
  double ToPseudo(const char* ident) {
    const SCompute& cmp = *static_cast<SCompute*>(rig_->Host().Record().Compute.pRecord);
    for (int32_t i = 1; i < Pl().lNbL; ++i) {
      const EleFpln& e = *Pl().L[i];
      if (e.lType == planner_traits::kPseudo && std::strncmp(e.szIdent, ident, std::strlen(ident)) == 0)
        return cmp.CalcDistance(Av().dLatitude, Av().dLongitude, e.dLat, e.dLong);
    }
    return -1.0;
  }
  // Great-circle NM to the plan's destination (the runway's threshold), -1 none.
  double ToDest() {
    const SCompute& cmp = *static_cast<SCompute*>(rig_->Host().Record().Compute.pRecord);
    for (int32_t i = 0; i < Pl().lNbL; ++i)
      if (Pl().L[i]->lType == planner_traits::kDest)
        return cmp.CalcDistance(Av().dLatitude, Av().dLongitude, Pl().L[i]->dLat, Pl().L[i]->dLong);
    return -1.0;
  }
  bool InHold() { return Pl().lNbL > 1 && Pl().L[1]->lType == planner_traits::kHold; }
  std::string NdTo() {
    const NdText& t = rig_->NdFrame(0).txtToIdent;
    return Trim(std::string(t.szText, strnlen(t.szText, sizeof t.szText)));
  }
  // A knob event for the next cycle.
  void Event(int32_t ev) { Fcu().lLastEvent = ev; }
  void PullHdg(double hdg) {
    Fcu().dSelHdg = hdg;
    Event(FCU_EVT_HDG_PULL);
  }

  // Passages over the hold's fix (the entry's arrival, then one a lap): a
  // lap flown at the second.
  bool LapFlown() {
    const int ph = St().lHoldingPhase;
    if (prevHoldPhase_ == 5 && ph != 5) ++fixPassages_;
    prevHoldPhase_ = ph;
    return fixPassages_ >= 2;
  }
  // IMM on the right of the hold's row of F-PLN.
  std::string ImmExit() {
    ClearPad();
    if (!Keys("<F-PLN>")) return Fail("F-PLN");
    const std::string k = RowKey("IMM", true, 'R');
    if (k.empty() || !Keys(k)) return Fail("no IMM EXIT on F-PLN");
    return "";
  }
  // F-PLN on MCDU 1: the speed of each row from the first ahead (the FROM
  // row, the hold's fix, passed over) to the (DECEL), a ditto mark taking
  // the row above's.
  std::string ReadRowsToDecel() {
    ClearPad();
    if (!Keys("<F-PLN>")) return Fail("F-PLN");
    f_.rowsPage = rig_->Lines(0);
    int last = -1;
    bool from = true;
    for (int32_t l = 1; l < kPadLine && !f_.rowsDecelSeen; ++l) {
      const std::string line = rig_->Line(0, l);
      static const std::regex kSpd("(\\d{3})/|\" /");
      std::smatch m;
      if (!std::regex_search(line, m, kSpd)) continue;
      const int kt = m[1].matched ? std::stoi(m[1].str()) : last;
      if (!from) f_.rowKts.push_back(kt);
      from = false;
      last = kt;
      f_.rowsDecelSeen = line.find("(DECEL)") != std::string::npos ||
                         rig_->Line(0, l - 1).find("(DECEL)") != std::string::npos;
    }
    return "";
  }
  // PERF (the page of the phase), ACTIVATE APPR PHASE and CONFIRM on its row.
  std::string ActivateApprPhase() {
    ClearPad();
    if (!Keys("<PERF>")) return Fail("PERF");
    for (int k = 0; k < 2; ++k) {
      const std::string key = RowKey("APPR PHASE", false, 'L');
      if (key.empty() || !Keys(key)) return Fail("no APPR PHASE prompt");
    }
    for (int k = 0; k < 5 && St().lPhase != PHASE_APPROACH; ++k) rig_->Cycle();
    return St().lPhase == PHASE_APPROACH ? "" : Fail("ACTIVATE APPR PHASE: no approach phase");
  }
  // "ENTER DEST DATA" answered: PERF, NEXT PHASE (6R) until PERF APPR, then
  // QNH 1013 (1L), TEMP 15 (2L), MAG WIND 360/10 (3L).
  std::string AnswerDestData() {
    f_.destDataPhase = St().lPhase;
    ClearPad();
    if (!Keys("<PERF>")) return Fail("PERF");
    int presses = 0;
    for (; presses < 4 && rig_->Line(0, 1).find("APPR") == std::string::npos; ++presses) {
      const std::string k = RowKey("NEXT", true, 'R');
      if (k.empty() || !Keys(k)) return Fail("no NEXT PHASE");
    }
    if (rig_->Line(0, 1).find("APPR") == std::string::npos) return Fail("no PERF APPR");
    f_.nextPhasePresses = presses;
    const struct {
      const char *typed, *key;
    } entries[] = {{"1013", "<1L>"}, {"15", "<2L>"}, {"360/10", "<3L>"}};
    for (const auto& [typed, key] : entries) {
      if (!rig_->Type(0, typed) || !Keys(key)) return Fail(std::string(typed) + " not typed");
      if (!Pad().empty()) return Fail(std::string(typed) + " on " + key + " refused: " + Pad());
    }
    // the A330/A340 guide lands FULL: FULL pressed on PERF APPR
    if (!tr::kA320) {
      const std::string full = RowKey("FULL", false, 'R');
      if (full.empty() || !Keys(full)) return Fail("no FULL on PERF APPR");
    }
    f_.destData = true;
    return "";
  }

  // One cycle of the guide's flight from XWA02 (A330/A340 steps 6-8, A320
  // steps 4 and 5, which follow them), then (with `goAround`) its
  // go-around and second approach: the trainee's actions, the cycle, what
  // was seen. "" or what failed.
  std::string Cycle(bool goAround) {
    ++n_;
    // step 6: at (T/D) (ND 1 shows it; the hold ahead is then flown
    // descending) the ALT knob down to 3000, then PUSH: DES
    if (!f_.descentPushed) {
      const double td = ToPseudo("(T/D)");
      tdSeen_ = tdSeen_ || td >= 0.0;
      if (pushInHold_ ? St().lHoldActive == 1 && InHold() : tdSeen_ && td < 1.0) {
        if (Fcu().dSelAlt != kApprAltFt) {
          Fcu().dSelAlt = kApprAltFt;
          Event(FCU_EVT_ALT_TURN);
        } else {
          Event(FCU_EVT_ALT_PUSH);
          f_.descentPushed = true;
        }
      }
    }
    // once a lap is flown, IMM EXIT on F-PLN
    if (!f_.exitPressed && St().lHoldActive == 1 &&
        (exitBelowFt_ > 0.0 ? f_.descentPushed && Av().dAltitude < exitBelowFt_ : LapFlown())) {
      f_.phaseInHold = St().lPhase;
      if (std::string e = ImmExit(); !e.empty()) return e;
      f_.exitPressed = true;
    }
    if (f_.exitPressed && !f_.holdLeft && St().lHoldActive == 0 && !InHold()) {
      f_.holdLeft = true;
      f_.exitHdg = Av().dHeading;
      f_.exitKt = Av().dCas;
      exitAt_ = n_;
    }
    if (f_.holdLeft && exitAt_ >= 0 && n_ == exitAt_ + 300) f_.phaseAfterExit = St().lPhase;
    if (readRows_ && f_.holdLeft && exitAt_ >= 0 && n_ == exitAt_ + kRowsReadCycles)
      if (std::string e = ReadRowsToDecel(); !e.empty()) return e;
    // step 7: no (DECEL) ahead in the descent (the hold left): ACTIVATE APPR
    // PHASE and CONFIRM on PERF
    if (f_.holdLeft && !f_.wentAround && St().lPhase == PHASE_DESCENT && !Has("(DECEL)")) {
      if (++noDecel_ >= 50 && !f_.activatedByHand) {
        f_.activatedByHand = true;
        if (std::string e = ActivateApprPhase(); !e.empty()) return e;
      }
    } else {
      noDecel_ = 0;
    }
    // "ENTER DEST DATA" on the scratchpad: PERF, NEXT PHASE to PERF APPR
    if (!f_.destData && Pad().find("ENTER DEST DATA") != std::string::npos)
      if (std::string e = AnswerDestData(); !e.empty()) return e;
    // ND 1's TO XTM01: LS and APPR
    if (!f_.apprPressed && NdTo() == "XTM01") {
      Fcu().lPbState[FCU_PB_ILS1] = 1;
      Fcu().lPbState[FCU_PB_APPR] = 1;
      f_.apprPressed = true;
    }
    // the flaps a notch each time the speed has come down to its target,
    // the gear down with flaps 2
    settle_ = St().lPhase == PHASE_APPROACH ? settle_ + 1 : 0;
    if (settle_ >= kFlapsSettleCycles && Man().lFlapsLever < 4 && St().dSpdTarget > 0 &&
        Av().dCas <= St().dSpdTarget + 5.0) {
      ++Man().lFlapsLever;
      settle_ = 0;
    }
    if (!gearDown_ && St().lPhase == PHASE_APPROACH && Man().lFlapsLever >= 2) {
      Man().lGearDown = 1;
      gearDown_ = true;
    }
    if (goAround)
      if (std::string e = GoAroundAndSecondApproach(); !e.empty()) return e;

    const int32_t stateBefore = Av().lAcState;
    const uint8_t vertBefore = St().cVertMode;
    const double pathBefore = St().dVertTarget;
    pilot_.Step(*rig_);
    if (f_.wentAround && St().lPhase == PHASE_GO_AROUND) {
      const double step = St().dVertTarget - pathBefore;
      if (St().cVertMode != vertBefore) {
        swingStep_ = 0.0;
      } else if (std::fabs(step) > kSwingDeg) {
        if (swingStep_ * step < 0.0 && n_ - swingAt_ <= kSwingCycles && f_.gaPathSwings++ == 0) {
          char at[200];
          std::snprintf(at, sizeof at, "%+.2f then %+.2f degrees (to %.2f) in vertical mode %d at %.0f ft, %.1f kt (VMAX %.1f)",
                        swingStep_, step, St().dVertTarget, vertBefore, Av().dAltitude, Av().dCas, Av().dVmax);
          f_.gaPathSwingAt = at;
        }
        swingStep_ = step;
        swingAt_ = n_;
      }
    }
    Fcu().lLastEvent = 0;
    log_.Note(*rig_, n_);
    const uint8_t lat = St().cLatMode, vert = St().cVertMode;
    const bool second = f_.gaHoldLeft;
    double& locNm = second ? f_.secondLocNm : f_.locNm;
    double& gsNm = second ? f_.secondGsNm : f_.gsNm;
    if (f_.descentPushed && !f_.wentAround && St().lPhase == PHASE_DESCENT && St().lHoldActive == 0 &&
        Av().dAltitude < 10000.0 && Av().dCas > f_.fastestKt) {
      f_.fastestKt = Av().dCas;
      f_.fastestFt = Av().dAltitude;
    }
    if (f_.holdLeft && f_.apprFirstKt < 0 && St().lPhase == PHASE_APPROACH) {
      f_.apprFirstKt = St().dSpdTarget;
      f_.decelKt = Av().dCas;
    }
    if (f_.holdLeft && !f_.wentAround && St().lPhase == PHASE_DESCENT) {
      f_.fastestOutKt = std::max(f_.fastestOutKt, Av().dCas);
      f_.steepestOutFtMin = std::min(f_.steepestOutFtMin, Av().dVertSpd);
    }
    if (locNm < 0 && (lat == tr::kLatLocCapture || lat == tr::kLatLocTrack)) {
      locNm = Pl().dDistDest;
      if (!second) f_.locFt = Av().dAltitude;
    }
    if (gsNm < 0 && (vert == tr::kVertGsCapture || vert == tr::kVertGsTrack)) {
      gsNm = Pl().dDistDest;
      if (!second) f_.gsFt = Av().dAltitude;
    }
    if (stateBefore == MODELAV_STATE_AIRBORNE && Av().lAcState != MODELAV_STATE_AIRBORNE) {
      f_.touchdown = true;
      f_.ldgConf = Pl().lLdgConf;
      f_.touchdownS = n_ / 10.0;
      f_.touchdownNm = ToDest();
    }
    return "";
  }

  // The go-around at 800 ft on the final (both levers to TOGA, the flaps a
  // notch up, the levers to CL at LVR CLB), the missed approach in NAV once
  // the HDG knob is pushed, into the hold at XTM01; a lap, IMM EXIT, PERF
  // (GO AROUND) ACTIVATE APPR PHASE and CONFIRM; out of the hold: HDG 180
  // for three minutes, 270 for one, then 030 and APPR.
  std::string GoAroundAndSecondApproach() {
    if (!f_.wentAround && St().lPhase == PHASE_APPROACH && Av().lAcState == MODELAV_STATE_AIRBORNE &&
        Av().dRadioAlt < kGoAroundFt && (f_.gsNm >= 0)) {
      f_.wentAround = true;
      gaAt_ = n_;
      Man().lLeverPos[0] = Man().lLeverPos[1] = LEVER_TOGA;
      if (Man().lFlapsLever > 0) --Man().lFlapsLever;
      gearDown_ = false;  // up climbing away (the rig's pilot), down again with the second approach
      return "";
    }
    if (!f_.wentAround) return "";
    if (n_ == gaAt_ + 10) {
      f_.gaVert = St().cVertMode;
      f_.gaLat = St().cLatMode;
    }
    if (!f_.gaActivated) {
      settle_ = 0;  // the flaps stay as the go-around left them
      if (St().cFmaMsg == 1 && Man().lLeverPos[0] > LEVER_CLB) Man().lLeverPos[0] = Man().lLeverPos[1] = LEVER_CLB;
      if (n_ == gaAt_ + 300) Event(FCU_EVT_HDG_PUSH);
      if (InHold() && St().lHoldActive == 1 && !f_.gaHoldReached) {
        f_.gaHoldReached = true;
        fixPassages_ = prevHoldPhase_ = 0;
      }
      if (f_.gaHoldReached && !f_.gaExitPressed && LapFlown()) {
        if (std::string e = ImmExit(); !e.empty()) return e;
        f_.gaExitPressed = true;
        if (std::string e = ActivateApprPhase(); !e.empty()) return e;
        f_.gaActivated = true;
        Fcu().lPbState[FCU_PB_APPR] = 0;
      }
      if (f_.wentAround && !f_.gaHoldReached && n_ - gaAt_ > 15 * 60 * 10) return Fail("no hold 15 min after TOGA");
      return "";
    }
    if (!f_.gaHoldLeft && !InHold()) {
      f_.gaHoldLeft = true;
      f_.gaHoldExitHdg = Av().dHeading;
      f_.outAt = n_;
    }
    if (f_.gaHoldLeft) {
      const int32_t out = n_ - f_.outAt;
      // (the knob pulled once, then turned: a turn is no event)
      if (out == 0) PullHdg(180.0);
      if (out == 3 * 600) Fcu().dSelHdg = 270.0;
      if (out == 4 * 600) Fcu().dSelHdg = 30.0;
      if (out == 4 * 600 + 10) Fcu().lPbState[FCU_PB_APPR] = 1;
    }
    return "";
  }

  // Flown until `until` holds or the aircraft has stopped on the ground;
  // "" or what failed.
  template <class Until>
  std::string FlyUntil(bool goAround, Until until) {
    for (int32_t k = 0; k < kMaxCycles; ++k) {
      if (until()) return "";
      if (std::string e = Cycle(goAround); !e.empty()) return e;
      if (f_.touchdown && Av().dCas <= 0.0) return "";
    }
    return Fail("no end after an hour");
  }
  // The first approach flown from XWA02 to the glide slope's capture and
  // saved there.
  static void FlyToTheFinalAndSave(Guide& t) {
    if (final_) return;
    t.RestoreAtXwa02();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(t.pilot_.HoldAtXwa03(*t.rig_), "");
    ASSERT_EQ(t.FlyUntil(false, [&] { return t.f_.gsNm >= 0; }), "");
    ASSERT_GE(t.f_.gsNm, 0) << t.log_.Text();
    auto* s = new OnTheFinal;
    ASSERT_EQ(t.rig_->Host().Save(s->dir.Path(), "GS"), 0) << t.rig_->Host().Events();
    s->clock = *t.rig_->Host().ScriptedClock();
    s->pilot = t.pilot_;
    s->flown = t.f_;
    s->n = t.n_;
    final_ = s;
  }
  std::string Summary() {
    char s[512];
    std::snprintf(s, sizeof s,
                  "phase at IMM EXIT %d, hold left heading %.0f, phase 30 s later %d, APPR PHASE activated by hand %d; "
                  "DEST DATA in phase %d after %d NEXT PHASE; LOC at %.0f ft %.1f NM, G/S at %.0f ft %.1f NM; "
                  "go-around modes %d/%d, missed approach's hold left heading %.0f, second LOC %.1f NM, G/S %.1f NM; "
                  "fastest below 10 000 ft %.1f kt at %.0f ft; hold left at %.1f kt, then up to %.1f kt and "
                  "%.0f ft/min in the descent phase; touchdown at %.1f s, %.4f NM past the threshold\n",
                  f_.phaseInHold, f_.exitHdg, f_.phaseAfterExit, f_.activatedByHand, f_.destDataPhase,
                  f_.nextPhasePresses, f_.locFt, f_.locNm, f_.gsFt, f_.gsNm, f_.gaVert, f_.gaLat, f_.gaHoldExitHdg,
                  f_.secondLocNm, f_.secondGsNm, f_.fastestKt, f_.fastestFt, f_.exitKt, f_.fastestOutKt,
                  f_.steepestOutFtMin, f_.touchdownS, f_.touchdownNm);
    return s;
  }
  void PrintLog() {
    if (std::getenv("PXT_FLIGHT_LOG")) std::fputs((log_.Text() + Summary()).c_str(), stderr);
  }

  static inline closedloop::SavedAtXwa02* saved_ = nullptr;
  static inline OnTheFinal* final_ = nullptr;
  std::unique_ptr<FlightRig> rig_;
  closedloop::Pilot pilot_;
  closedloop::FlightLog log_;
  Flown f_;
  int32_t n_ = 0, settle_ = 0, noDecel_ = 0, exitAt_ = -1, gaAt_ = -1;
  double swingStep_ = 0.0;  // the last change of the go-around's path target over kSwingDeg, and its cycle
  int32_t swingAt_ = -1;
  int fixPassages_ = 0, prevHoldPhase_ = 0;
  bool tdSeen_ = false, gearDown_ = false;
  // the descent pushed once in the hold (not at (T/D)), IMM EXIT once below
  // this altitude (not after a lap)
  bool pushInHold_ = false;
  double exitBelowFt_ = -1.0;
  // F-PLN's speeds read once, this long after the hold was left
  bool readRows_ = false;
  static constexpr int32_t kRowsReadCycles = 50;
};

// The guide's A330/A340 steps 6-8 (the A320's steps 4 and 5): the hold at
// XWA03, ALT 3000 pushed at (T/D) with the hold ahead (flown descending,
// the (DECEL) passed on the way down above 7200 ft: the hold flown in the
// descent phase), IMM EXIT after a lap (the A320: with no ACTIVATE APPR
// PHASE to make), "ENTER
// DEST DATA" answered on PERF APPR, LS and APPR with XTM01 ND 1's TO, the
// flaps by the speed and the gear with flaps 2: LOC and G/S captured from
// 3000 ft and the landing on runway 36. Before, the guide left the hold at
// the cruise level: the glide slope met above 3000 ft (A320: no landing).
TEST_F(Guide, TheDescentThroughTheHoldAndTheApproachLandOnRunway36) {
  ASSERT_NO_FATAL_FAILURE(FlyToTheFinalAndSave(*this));
  if (!rig_) ASSERT_NO_FATAL_FAILURE(RestoreOnTheFinal());
  ASSERT_EQ(FlyUntil(false, [] { return false; }), "");
  PrintLog();
  EXPECT_TRUE(f_.descentPushed && f_.exitPressed && f_.holdLeft && f_.apprPressed) << Summary();
  // PERF opens on the phase's page: PERF APPR one NEXT PHASE on from PERF
  // DES, two from PERF CRZ
  // A320 (CONF3): the (DECEL) passed on the way down to XWA03 above
  // 7600 ft (over 7200 ft above the ground) and gone from the plan a mile
  // or two on: the hold flown in the descent phase; out of it the (DECEL) put
  // behind the aircraft begins the approach phase, no ACTIVATE APPR PHASE
  // to make. (Kept 7 NM past its place before, the point still stood as
  // the TO under 7200 ft and began the approach phase there.) A330/A340
  // (FULL pressed on PERF APPR): the (DECEL), farther out
  // for the lower speed, is passed above 7200 ft over the ground: the hold
  // flown in the descent phase, then ACTIVATE APPR PHASE with no (DECEL)
  // ahead, or the (DECEL) found ahead again once out of the hold (a few
  // feet more or less in the climb put it on either side) passed below
  // 7200 ft: the approach phase either way.
  EXPECT_EQ(f_.phaseInHold, PHASE_DESCENT) << Summary();
  if (tr::kA320) EXPECT_FALSE(f_.activatedByHand) << Summary();
  EXPECT_EQ(f_.phaseAfterExit, PHASE_APPROACH) << Summary();
  EXPECT_TRUE(f_.destData) << Summary();
  EXPECT_EQ(f_.nextPhasePresses, f_.destDataPhase == PHASE_CRUISE ? 2 : 1) << Summary();
  // the A330/A340 lands in FULL, as the guide has it pressed on PERF APPR
  if (!tr::kA320) EXPECT_EQ(f_.ldgConf, 1) << Summary();
  // under 10 000 ft out of the hold the descent keeps the speed limit, 250 kt,
  // within its narrow margin (A320 5 kt, A330/A340 4 kt)
  EXPECT_LE(f_.fastestKt, 250.0 + (tr::kA320 ? 5.0 : 4.0)) << Summary();
  EXPECT_GT(f_.fastestFt, 0.0) << Summary();
  // the localizer and the glide slope met from 3000 ft, well out
  EXPECT_NEAR(f_.gsFt, kApprAltFt, 150.0) << Summary();
  EXPECT_GT(f_.gsNm, 8.0) << Summary();
  EXPECT_GT(f_.locNm, f_.gsNm) << Summary();
  ASSERT_TRUE(f_.touchdown) << log_.Text() << Summary();
  EXPECT_EQ(Av().lAcState, MODELAV_STATE_GROUND);
  EXPECT_EQ(Man().lFlapsLever, 4);
  EXPECT_EQ(Man().lGearDown, 1);
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0] << "\n" << log_.Text();
}

// The guide's flight with the descent pushed in the hold at XWA03 (ALT 3000
// and PUSH there, not at (T/D)) and IMM EXIT on the way down at 5900 ft:
// out of the hold the (DECEL) lies a few miles on, and the hold's speed is
// kept to it, the descent flown on DES's own law, then the approach and the
// landing. Before, the A320's rows after the hold took the descent's 250
// kt: DES dived for it at -2900 ft/min, 210 to 250 kt two miles before the
// (DECEL), only to slow again past it.
TEST_F(Guide, ADescentPushedInTheHoldAndLeftLowKeepsTheHoldsSpeedToTheDecel) {
  ASSERT_NO_FATAL_FAILURE(RestoreAtXwa02());
  ASSERT_EQ(pilot_.HoldAtXwa03(*rig_), "");
  pushInHold_ = true;
  exitBelowFt_ = 5900.0;
  readRows_ = true;
  ASSERT_EQ(FlyUntil(false, [] { return false; }), "");
  PrintLog();
  ASSERT_TRUE(f_.descentPushed && f_.exitPressed && f_.holdLeft) << Summary();
  EXPECT_EQ(f_.phaseInHold, PHASE_DESCENT) << Summary();
  EXPECT_GT(f_.exitKt, 0.0) << Summary();
  // no gain of speed out of the hold but to the approach's own first
  // target (the A330/A340's green dot, 217 kt, is over the hold's 210), a
  // knot or two of the law's play aside
  EXPECT_GT(f_.apprFirstKt, 0.0) << Summary();
  EXPECT_LT(f_.fastestOutKt, std::max(f_.exitKt, f_.apprFirstKt) + 5.0) << f_.apprFirstKt << " " << Summary();
  // F-PLN five seconds out of the hold shows, on its rows up to the
  // (DECEL), the speeds then flown to it: between the hold's and the one at
  // the (DECEL), a few knots aside, not the descent's 250 kt
  ASSERT_TRUE(f_.rowsDecelSeen) << f_.rowsPage;
  ASSERT_FALSE(f_.rowKts.empty()) << f_.rowsPage;
  ASSERT_GT(f_.decelKt, 0.0) << Summary();
  for (const int kt : f_.rowKts) {
    EXPECT_GE(kt, std::min(f_.exitKt, f_.decelKt) - 5.0) << f_.rowsPage << Summary();
    EXPECT_LE(kt, std::max(f_.exitKt, f_.decelKt) + 5.0) << f_.decelKt << "\n" << f_.rowsPage << Summary();
  }
  ASSERT_TRUE(f_.touchdown) << log_.Text() << Summary();
  EXPECT_EQ(Av().lAcState, MODELAV_STATE_GROUND);
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0] << "\n" << log_.Text();
}

// The guide's go-around and second approach, from the first approach's
// glide slope: TOGA at 800 ft (SRS and GA TRK), the missed approach in NAV
// into the hold at XTM01, a lap, IMM EXIT, ACTIVATE APPR PHASE on PERF GO
// AROUND; the hold left over XTM01, HDG 180 three minutes, 270 one, 030
// and APPR: the localizer and the glide slope met well out, the landing.
TEST_F(Guide, TheGoAroundAndTheSecondApproachLandOnRunway36) {
  ASSERT_NO_FATAL_FAILURE(FlyToTheFinalAndSave(*this));
  rig_.reset();
  ASSERT_NO_FATAL_FAILURE(RestoreOnTheFinal());
  ASSERT_EQ(FlyUntil(true, [] { return false; }), "");
  PrintLog();
  ASSERT_TRUE(f_.wentAround) << log_.Text();
  EXPECT_EQ(f_.gaVert, tr::kVertTakeOff) << Summary();  // SRS
  EXPECT_EQ(f_.gaLat, tr::kLatGaTrack) << Summary();  // GA TRK
  EXPECT_TRUE(f_.gaHoldReached && f_.gaExitPressed && f_.gaActivated && f_.gaHoldLeft) << Summary();
  // left in the hold's turn, south-west: not on its inbound course south
  EXPECT_GT(f_.gaHoldExitHdg, 185.0) << Summary();
  EXPECT_LT(f_.gaHoldExitHdg, 255.0) << Summary();
  EXPECT_GT(f_.secondLocNm, 10.0) << Summary();
  EXPECT_GT(f_.secondGsNm, 8.5) << Summary();
  // the path target moves smoothly: no swing back and forth (before, the
  // capture of 3000 ft took the flaps' limit path on and off every few
  // cycles, 1.1 to 3.9 degrees)
  EXPECT_EQ(f_.gaPathSwings, 0) << f_.gaPathSwingAt;
  ASSERT_TRUE(f_.touchdown) << log_.Text() << Summary();
  EXPECT_EQ(Av().lAcState, MODELAV_STATE_GROUND);
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0] << "\n" << log_.Text();
}

// The guide's go-around at 800 ft with the levers left at TOGA (no LVR CLB
// taken): SRS flies its pitch at the go-around's speed on the thrust TOGA
// gives, up to its acceleration altitude, as the check pilot judges every
// cycle (climbing no weaker than its levers give, its speed within 15 kt
// of its target). At CL, as the guide flies it, the SRS law's path is
// about twice what the thrust climbs at: a pitch flown at half that law
// climbs just as the levers give, at its speed, and only TOGA shows it.
TEST_F(Guide, AGoAroundLeftAtTogaClimbsAsItsLeversGive) {
  ASSERT_NO_FATAL_FAILURE(FlyToTheFinalAndSave(*this));
  rig_.reset();
  ASSERT_NO_FATAL_FAILURE(RestoreOnTheFinal());
  ASSERT_EQ(FlyUntil(false, [&] { return Av().dRadioAlt < kGoAroundFt; }), "");
  Man().lLeverPos[0] = Man().lLeverPos[1] = LEVER_TOGA;
  --Man().lFlapsLever;
  const double from = Av().dAltitude;
  int srsCycles = 0;
  for (int k = 0; k < 90 * 10; ++k) {
    pilot_.Step(*rig_);
    ++n_;
    if (St().cVertMode == tr::kVertTakeOff) ++srsCycles;
  }
  EXPECT_EQ(St().lPhase, PHASE_GO_AROUND);
  EXPECT_GT(srsCycles, 20 * 10) << "SRS for " << srsCycles / 10 << " s";
  EXPECT_GT(Av().dAltitude, from + 1000.0);
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

// TOGA on the glide slope at 2500 ft, above the go-around's acceleration
// altitude (PERF GO AROUND's, 1500 ft over the runway) and under the FCU
// altitude: the FMA shows OP CLB at once, not SRS, as the guide tells the
// trainee; the climb levels at the FCU altitude.
TEST_F(Guide, AGoAroundAboveItsAccelerationAltitudeShowsOpClb) {
  constexpr double kTogaFt = 2500.0;
  ASSERT_NO_FATAL_FAILURE(FlyToTheFinalAndSave(*this));
  rig_.reset();
  ASSERT_NO_FATAL_FAILURE(RestoreOnTheFinal());
  ASSERT_EQ(FlyUntil(false, [&] { return Av().dAltitude < kTogaFt; }), "");
  ASSERT_TRUE(St().cVertMode == tr::kVertGsCapture || St().cVertMode == tr::kVertGsTrack) << log_.Text();
  ASSERT_GT(Av().dAltitude, Pl().lGaAcc + 500.0);
  Man().lLeverPos[0] = Man().lLeverPos[1] = LEVER_TOGA;
  bool srs = false;
  for (int k = 0; k < 10; ++k) {
    pilot_.Step(*rig_);
    if (k > 0) srs = srs || St().cVertMode == tr::kVertTakeOff;
  }
  EXPECT_EQ(St().lPhase, PHASE_GO_AROUND);
  EXPECT_FALSE(srs) << "SRS shown after its first cycle";
  EXPECT_EQ(St().cVertMode, tr::kVertOpenClb);
  EXPECT_EQ(St().cLatMode, tr::kLatGaTrack);
  for (int k = 0; k < 90 * 10; ++k) {
    if (St().cFmaMsg == 1 && Man().lLeverPos[0] > LEVER_CLB) Man().lLeverPos[0] = Man().lLeverPos[1] = LEVER_CLB;
    pilot_.Step(*rig_);
  }
  EXPECT_NEAR(Av().dAltitude, kApprAltFt, 50.0);
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

// The guide's first approach, from the glide slope's capture, with the
// windows open: landed and stopped on runway 36, then the end of the
// flight 30 s after the touchdown. The FCU window's heading window shows
// dashes without its dot, as a fresh FCU's, for as long as the trainee
// leaves it. Before, it read 000 (the selection left in it) while STEERER
// had dashed it.
TEST_F(Guide, TheEndOfTheFlightDashesTheFcuWindowsHeading) {
  ASSERT_NO_FATAL_FAILURE(FlyToTheFinalAndSave(*this));
  rig_.reset();
  ASSERT_NO_FATAL_FAILURE(RestoreOnTheFinal(true));
  ASSERT_EQ(FlyUntil(false, [] { return false; }), "");
  ASSERT_TRUE(f_.touchdown) << log_.Text();
  for (int k = 0; k < 2 * 60 * 10 && St().lPhase != PHASE_DONE; ++k) rig_->Cycle();
  ASSERT_EQ(St().lPhase, PHASE_DONE);
  auto* fcu = static_cast<QWidget*>(rig_->PanelWindow("FcuVWindow"));
  ASSERT_NE(fcu, nullptr);
  auto* hdg = fcu->findChild<QLabel*>("knob:HDG");
  ASSERT_NE(hdg, nullptr);
  for (int k = 0; k < 10 * 10; ++k) {
    rig_->Cycle();
    ASSERT_EQ(hdg->text().toStdString(), "---") << k << " cycles after the end of the flight";
  }
}

// The guide's first approach, from the glide slope's capture, with the
// windows open; (A330/A340) NORTH REF at TRUE on the lever window; TOGA at
// 800 ft: SRS and GA TRK, the heading window dashed with its dot and the
// altitude window's dot. Saved 5 s later by the trainer's save and
// restored into fresh modules with the windows: the FCU window shows its
// windows as it did at the save, and the reference stays true. Before, the
// heading window read 000 and both dots were out (the windows were worked
// out again only for a managed lateral mode, not an armed one), and the
// reference went back to magnetic under the switch lit TRUE.
TEST_F(Guide, AGoAroundSavedAndRestoredShowsTheFcuWindowsItSaved) {
  ASSERT_NO_FATAL_FAILURE(FlyToTheFinalAndSave(*this));
  rig_.reset();
  ASSERT_NO_FATAL_FAILURE(RestoreOnTheFinal(true));
  const auto label = [this](const char* name) {
    auto* w = static_cast<QWidget*>(rig_->PanelWindow("FcuVWindow"));
    auto* l = w ? w->findChild<QLabel*>(name) : nullptr;
    return l ? l->text().toStdString() : std::string("?");
  };
#ifndef FMGS_EDITION_A320
  auto* levers = static_cast<QWidget*>(rig_->PanelWindow("ManetVWindow"));
  auto* northRef = levers ? levers->findChild<QPushButton*>("northref") : nullptr;
  ASSERT_NE(northRef, nullptr);
  QTest::mouseClick(northRef, Qt::LeftButton);
  rig_->Cycle();
  ASSERT_EQ(St().lTrueRef, 1);
#endif
  ASSERT_EQ(FlyUntil(false, [&] { return Av().lAcState == MODELAV_STATE_AIRBORNE && Av().dRadioAlt < kGoAroundFt; }),
            "");
  Man().lLeverPos[0] = Man().lLeverPos[1] = LEVER_TOGA;
  for (int k = 0; k < 50; ++k) rig_->Cycle();
  ASSERT_EQ(St().lPhase, PHASE_GO_AROUND);
  ASSERT_EQ(St().cVertMode, tr::kVertTakeOff);
  ASSERT_EQ(St().cLatMode, tr::kLatGaTrack);
  const std::string windows[4] = {label("knob:SPD"), label("knob:HDG"), label("knob:ALT"), label("knob:V/S")};
  const QChar dot(0x25CF);
  ASSERT_TRUE(QString::fromStdString(windows[1]).startsWith("---") && QString::fromStdString(windows[1]).contains(dot))
      << windows[1];
  ASSERT_TRUE(QString::fromStdString(windows[2]).contains(dot)) << windows[2];
  pxtest::TempDir lesson;
  ASSERT_EQ(rig_->Host().Save(lesson.Path(), "MEMO"), 0) << rig_->Host().Events();
  const px::ManualClock clock = *rig_->Host().ScriptedClock();
  rig_.reset();
  rig_ = std::make_unique<FlightRig>(&clock, true);
  ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  ASSERT_EQ(rig_->Restore(lesson.Path(), "MEMO"), 0) << rig_->Host().Events();
  for (int k = 0; k < 2; ++k) rig_->Cycle();  // (ND draws before STEERER's cycle)
  EXPECT_EQ(label("knob:SPD"), windows[0]);
  EXPECT_EQ(label("knob:HDG"), windows[1]);
  EXPECT_EQ(label("knob:ALT"), windows[2]);
  EXPECT_EQ(label("knob:V/S"), windows[3]);
#ifndef FMGS_EDITION_A320
  EXPECT_EQ(St().lTrueRef, 1);
  EXPECT_EQ(rig_->NdFrame(0).lNdTrueRef, 1);
#endif
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

// (A320) The guide's descent without the hold (DES pushed at (T/D)), EXPED
// pushed at 9500 ft: EXP DES at 250 kt, -1465 ft/min; saved at 6500 ft as a
// Ctrl-C saves it, a few NM before the (DECEL), and restored into fresh
// modules: the next minute is flown as the flight never saved flies it,
// cycle for cycle. Both begin the approach phase at the (DECEL), where the
// target becomes green dot (210 kt): at idle the expedited descent then
// flattens to about -700 ft/min while the speed comes down from 250 kt, as
// the restored lesson of the report did. (Green dot is the landing weight's
// of PLANNER's last prediction, which the restore runs at once: it may
// differ by a few tenths of a knot while the flight without the restore
// waits for its next one.)
TEST_F(Guide, ExpeditedDescentSavedBeforeTheDecelFliesOnAsItFlew) {
  if (!tr::kA320) GTEST_SKIP() << "the A330/A340 has no expedite modes";
  constexpr double kExpedFt = 9500.0, kSaveFt = 6500.0;
  ASSERT_NO_FATAL_FAILURE(RestoreAtXwa02());
  bool expedite = false;
  ASSERT_EQ(FlyUntil(false,
                     [&] {
                       if (f_.descentPushed && !expedite && Av().dAltitude < kExpedFt) {
                         Fcu().lPbState[FCU_PB_EXPEDITE] = 1;
                         expedite = true;
                       }
                       return expedite && Av().dAltitude < kSaveFt;
                     }),
            "");
  ASSERT_EQ(St().lPhase, PHASE_DESCENT) << log_.Text();
  ASSERT_EQ(St().cVertMode, tr::kVertExpDes) << log_.Text();
  ASSERT_NEAR(St().dSpdTarget, 250.0, 0.5);
  ASSERT_LT(Av().dVertSpd, -1400.0);
  ASSERT_TRUE(Has("(DECEL)"));
  pxtest::TempDir lesson;
  ASSERT_EQ(rig_->Host().Save(lesson.Path(), "MEMO"), 0) << rig_->Host().Events();
  const px::ManualClock clock = *rig_->Host().ScriptedClock();
  struct Flown {
    double alt, vs, cas, path, target;
    int32_t phase, mode, armed, spdMode, hold;
    std::string Modes() const {
      char b[100];
      std::snprintf(b, sizeof b, "phase %d mode %d armed %d spd %d hold %d", phase, mode, armed, spdMode, hold);
      return b;
    }
  };
  const auto now = [&] {
    return Flown{Av().dAltitude, Av().dVertSpd, Av().dCas,     St().dVertTarget, St().dSpdTarget,
                 St().lPhase,    St().cVertMode, St().cAltArmed, St().lSpdMode,   St().lHoldActive};
  };
  std::vector<Flown> flown;
  for (int k = 0; k < 60 * 10; ++k) {
    rig_->Cycle();
    flown.push_back(now());
  }
  EXPECT_EQ(St().lPhase, PHASE_APPROACH) << flown.back().Modes();
  EXPECT_NEAR(St().dSpdTarget, Pl().dApprSpd[2], 0.5);
  EXPECT_GT(Av().dVertSpd, -800.0);
  rig_.reset();
  rig_ = std::make_unique<FlightRig>(&clock);
  ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  ASSERT_EQ(rig_->Restore(lesson.Path(), "MEMO"), 0) << rig_->Host().Events();
  for (int k = 0; k < 60 * 10; ++k) {
    rig_->Cycle();
    const Flown f = now(), &was = flown[k];
    SCOPED_TRACE("cycle " + std::to_string(k) + " after the restore");
    ASSERT_EQ(f.Modes(), was.Modes());
    ASSERT_NEAR(f.alt, was.alt, 1.0);
    ASSERT_NEAR(f.vs, was.vs, 10.0);
    ASSERT_NEAR(f.cas, was.cas, 0.5);
    ASSERT_NEAR(f.path, was.path, 0.05);
    ASSERT_NEAR(f.target, was.target, 0.5);
  }
  EXPECT_TRUE(rig_->Monitor().Faults().empty()) << rig_->Monitor().Faults()[0];
}

}  // namespace
}  // namespace guide
