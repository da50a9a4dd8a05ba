// The sample flight along the paths trainees take, in each edition: the
// preparation on MCDU 1's keys, then the rig's pilot (levers, AP1, the
// descent, APPR, the flaps by the speed) with each path's own actions on
// MCDU 1's keys and the FCU and lever events. The envelope monitor runs
// every cycle; each path ends landed and stopped on XADS 36.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "closedloop/flight_rig.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"

namespace paths {

using closedloop::FlightRig;
using closedloop::Pilot;
namespace tr = steerer_traits;

constexpr int32_t kMcdu1 = 0;
constexpr int32_t kMaxCycles = 100 * 60 * 10;  // 100 minutes
constexpr int32_t kEpisodeSeconds = 30;       // how long a V/S or selected-speed episode lasts
constexpr int32_t kSlowSeconds = 60;          // how long the speed is selected at 99 kt
constexpr double kVsFtMin = -1500.0, kApprVsFtMin = -2000.0;
constexpr double kHoldOffSideNm = 1.0;  // a hold flown this far on the side it does not turn to is mirrored
#ifdef FMGS_EDITION_A320
constexpr bool kA320 = true;
#else
constexpr bool kA320 = false;
#endif

// What a path does beyond the sample flight (bits).
enum : uint32_t {
  kDirTo = 1u << 0,         // DIR TO XWA02 in the climb (DIR, XWA02 on 1L)
  kHold = 1u << 1,          // a hold at XWA03 (LAT REV, HOLD, INSERT), IMM EXIT on F-PLN at the fix
  kActivateAppr = 1u << 2,  // PERF ACTIVATE APPR PHASE, CONFIRM, in the descent with no (DECEL) ahead
  kVsClimb = 1u << 3,       // a V/S descent in each phase, then ALT pushed
  kVsCruise = 1u << 4,
  kVsDescent = 1u << 5,
  kVsApproach = 1u << 6,    // V/S -2000 with flaps 2 in the approach phase
  kSelSpeed = 1u << 7,      // a selected speed in the climb and in the descent, then pushed
  kFlapsLate = 1u << 8,     // each notch 20 s after the speed reached its target
  kExped = 1u << 9,         // EXPED (A320 push-button 4) in the climb
  kGoAround = 1u << 10,     // TOGA at 800 ft on the final, the missed approach's hold left by IMM
                            // EXIT, ACTIVATE APPR PHASE on PERF GO AROUND: the second approach
  kSlowSpeed = 1u << 11,    // the speed knob pulled and turned down to 99 kt in the climb and in the
                            // cruise, pushed back to managed a minute later
  kGoAroundOut = 1u << 12,  // with kGoAround, the second approach as the guide gives it: from the
                            // hold left over XTM01, HDG 180 for three minutes, 270 for one, then 030
                            // onto the localizer
  kDescentAtTd = 1u << 13,  // with kHold, the descent pushed at (T/D), the hold ahead flown descending
                            // (the trainee's guide; the A320's pilot always descends so)
};

struct PathCase {
  const char* name;
  uint32_t what;
};

inline std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

class PathFlight {
 public:
  explicit PathFlight(uint32_t what) : what_(what) {}

  // "" when the path flew to its end, else what went wrong and the log.
  std::string Fly() {
    if (rig_.Ready() != 0) return "rig not ready: " + rig_.Host().Events();
    pilot_.descend = pilot_.approach = true;
    pilot_.noHold = !(what_ & kHold);
    pilot_.descendAtTd = (what_ & kDescentAtTd) != 0;
    if (std::string f = pilot_.Preflight(rig_); !f.empty()) return "preflight: " + f;
    pilot_.LineUp(rig_);
    for (n_ = 0; n_ < kMaxCycles; ++n_) {
      pilot_.Act(rig_);
      if (std::string f = Act(); !f.empty()) return f + "\n" + log_.Text();
      rig_.Cycle();
      Note();
      if (touchdown_ && rig_.ModelAv().dCas <= 0.0) return "";
      if (rig_.Steerer().lPhase == PHASE_DONE && touchdown_) return "";
    }
    return "no end after " + std::to_string(kMaxCycles / 600) + " min\n" + log_.Text();
  }
  FlightRig& Rig() { return rig_; }
  bool Landed() const { return touchdown_; }
  // Landed and stopped: the end of the flight waited for (up to a minute),
  // then PERF on MCDU 1, which begins the preflight of the next flight; ""
  // when the aircraft stays where it stopped all along (within what the
  // levers left may roll it), else where it went.
  std::string StaysWhereItStopped() {
    constexpr double kRollNm = 0.1;
    const double lat = Av().dLatitude, lng = Av().dLongitude;
    const auto moved = [&] {
      const closedloop::OffsetNm d = closedloop::NmFrom(Av().dLatitude, Av().dLongitude, lat, lng);
      return std::hypot(d.north, d.east) >= kRollNm;
    };
    bool perf = false;
    for (int32_t n = 0; n < 620 && !moved(); ++n) {
      if (!perf && St().lPhase == PHASE_DONE) {
        if (!Keys("<PERF>")) return Fail("PERF after the flight");
        perf = true;
        n = 600;
      }
      rig_.Cycle();
    }
    if (!perf && !moved()) return "no end of flight, phase " + std::to_string(St().lPhase);
    if (!moved()) return "";
    char where[160];
    std::snprintf(where, sizeof where, "stopped at %.4f/%.4f, moved to %.4f/%.4f (phase %d, %.1f kt)", lat, lng,
                  Av().dLatitude, Av().dLongitude, St().lPhase, Av().dCas);
    return where;
  }
  bool SecondApproach() const { return secondAppr_ && gaHoldLeft_; }
  // Where the second approach captured the localizer and the glide slope
  // (NM from the destination; -1 not yet).
  double secondLocNm_ = -1.0, secondGsNm_ = -1.0;
  const std::string& Log() const { return log_.Text(); }
  int32_t Cycles() const { return n_; }
  // After IMM EXIT: the fix after the hold as predicted 10 s on, and when
  // the aircraft left the hold (minutes of the day; -1 none).
  double exitPredMin_ = -1, exitLeftMin_ = -1;

 private:
  SFcu& Fcu() { return rig_.Fcu(); }
  const SSteerer& St() { return rig_.Steerer(); }
  const SModelAv& Av() { return rig_.ModelAv(); }
  const FPLN& Pl() { return rig_.Planner().PrimaryFPLN; }
  std::string Pad() { return Trim(rig_.Line(kMcdu1, 14).substr(0, 22)); }
  bool Has(const char* pseudo) {
    for (int32_t i = 1; i < Pl().lNbL; ++i)
      if (std::strcmp(Pl().L[i]->szIdent, pseudo) == 0) return true;
    return false;
  }
  // The left (or right) key of the row whose line (or label line above it) holds `text`.
  std::string RowKey(const std::string& text, bool label, char side) {
    for (int32_t k = 1; k <= 6; ++k)
      if (rig_.Line(kMcdu1, label ? 2 * k : 2 * k + 1).find(text) != std::string::npos)
        return "<" + std::to_string(k) + side + ">";
    return "";
  }
  std::string Fail(const std::string& what) { return what + "\n" + rig_.Lines(kMcdu1); }
  bool Keys(const std::string& k) { return rig_.Keys(kMcdu1, k); }
  void ClearPad() {
    for (int i = 0; i < 10 && !Pad().empty(); ++i) Keys("<CLR>");
  }
  void FcuEvent(int32_t ev) { Fcu().lLastEvent = ev; }

  // The path's own actions this cycle, in this order: "" or what failed.
  // Each reads the phase and altitude of the cycle's start, as keys pressed
  // by one run cycles.
  std::string Act() {
    actPhase_ = St().lPhase;
    actAlt_ = Av().dAltitude;
    for (std::string (PathFlight::*step)() :
         {&PathFlight::DirToInClimb, &PathFlight::HoldAtXwa03, &PathFlight::ImmExitFromHold,
          &PathFlight::TimeTheHoldExit, &PathFlight::ActivateApprInDescent, &PathFlight::VsDescentEachPhase,
          &PathFlight::VsInApproach, &PathFlight::SelectedSpeeds, &PathFlight::SlowSpeed, &PathFlight::FlapsLate,
          &PathFlight::Exped, &PathFlight::GoAroundAndSecondApproach})
      if (std::string f = (this->*step)(); !f.empty()) return f;
    return "";
  }

  // DIR TO XWA02 once climbing through 3000 ft
  std::string DirToInClimb() {
    const int32_t phase = actPhase_;
    const double alt = actAlt_;
    if ((what_ & kDirTo) && !dirTo_ && phase == PHASE_CLIMB && alt > 3000.0) {
      dirTo_ = true;
      ClearPad();
      if (!Keys("<DIR>") || !rig_.Type(kMcdu1, "XWA02") || !Keys("<1L>")) return Fail("DIR TO keys");
      if (!Pad().empty()) return Fail("DIR TO XWA02 refused");
      // the A330/A340's second page (RADIAL IN and OUT) flies it from 1L again
      if (!RowKey("RADIAL IN", true, 'R').empty() && !Keys("<1L>")) return Fail("DIR TO from its second page");
      if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty() && !Keys(k)) return Fail("DIR TO INSERT");
      if (Trim(Pl().L[0]->szIdent) != "T-P" || Trim(Pl().L[1]->szIdent) != "XWA02")
        return Fail("DIR TO XWA02 not flown");
    }
    return "";
  }

  // the hold at XWA03 inserted in the cruise (or the climb's last part)
  std::string HoldAtXwa03() {
    const int32_t phase = actPhase_;
    const double alt = actAlt_;
    if ((what_ & kHold) && !holdIn_ && phase >= PHASE_CLIMB && alt > 8000.0) {
      holdIn_ = true;
      ClearPad();
      if (std::string f = pilot_.HoldAtXwa03(rig_); !f.empty()) return "hold: " + f;
    }
    return "";
  }

  // IMM EXIT once the aircraft has come to the hold fix and flown a lap
  // (the passages over the fix counted as the rig's pilot counts them)
  std::string ImmExitFromHold() {
    if ((what_ & kHold) && holdIn_ && !pilot_.exitAsked) {
      bool asked = false;
      if (std::string f = ImmExitAfterLap(hold_, asked); !f.empty()) return f;
      if (asked) {
        pilot_.exitAsked = true;
        exitCycle_ = n_;
      }
    }
    return "";
  }

  // after IMM EXIT the predictions time the fix after the hold where the
  // aircraft will leave it: read 10 s on (a prediction run is 8 s), and
  // the time the hold was left
  std::string TimeTheHoldExit() {
    if (pilot_.exitAsked && exitCycle_ >= 0) {
      const double now = rig_.Host().Record().lSecOfDay / 60.0;
      if (n_ == exitCycle_ + 100 && St().lHoldActive == 1)
        for (int32_t i = 1; i + 1 < Pl().lNbL; ++i)
          if (Pl().L[i]->lType == planner_traits::kHold) {
            exitPredMin_ = Pl().L[i + 1]->dPredTime;
            break;
          }
      if (exitPredMin_ >= 0 && exitLeftMin_ < 0 && St().lHoldActive == 0) exitLeftMin_ = now;
    }
    return "";
  }

  // ACTIVATE APPR PHASE from PERF in the descent when no (DECEL) lies ahead
  std::string ActivateApprInDescent() {
    const int32_t phase = actPhase_;
    if ((what_ & kActivateAppr) && !activated_ && phase == PHASE_DESCENT && !Has("(DECEL)")) {
      activated_ = true;
      if (std::string f = ActivateApprPhase("PERF"); !f.empty()) return f;
    }
    return "";
  }

  // a V/S descent in the phase, 30 s, then the managed mode again (ALT pushed)
  std::string VsDescentEachPhase() {
    const int32_t phase = actPhase_;
    const double alt = actAlt_;
    const struct {
      uint32_t bit;
      int32_t phase;
    } vs[] = {{kVsClimb, PHASE_CLIMB}, {kVsCruise, PHASE_CRUISE}, {kVsDescent, PHASE_DESCENT}};
    for (const auto& v : vs) {
      if (!(what_ & v.bit) || vsDone_ & v.bit || phase != v.phase) continue;
      if (vsStart_ < 0 && (phase != PHASE_CLIMB || alt > 5000.0) && (phase != PHASE_DESCENT || alt > 6000.0)) {
        vsStart_ = n_;
        keptAlt_ = Fcu().dSelAlt;
        Fcu().dSelAlt = std::floor((alt - 1500.0) / 1000.0) * 1000.0;
        Fcu().dSelVs = kVsFtMin;
        FcuEvent(FCU_EVT_VS_PULL);
      } else if (vsStart_ >= 0 && n_ - vsStart_ >= kEpisodeSeconds * 10) {
        // the climb resumed to the cruise level; a descent goes on managed
        vsDone_ |= v.bit;
        vsStart_ = -1;
        if (phase == PHASE_CLIMB) Fcu().dSelAlt = keptAlt_;
        FcuEvent(FCU_EVT_ALT_PUSH);
      }
    }
    return "";
  }

  // V/S -2000 with flaps 2 in the approach phase, FCU altitude below; ALT pushed 30 s later
  std::string VsInApproach() {
    const int32_t phase = actPhase_;
    const double alt = actAlt_;
    SManettes& man = rig_.Manettes();
    if ((what_ & kVsApproach) && !(vsDone_ & kVsApproach) && phase == PHASE_APPROACH && man.lFlapsLever >= 2) {
      if (vsStart_ < 0 && alt > Pilot::kApprAltFt + 1000.0) {
        vsStart_ = n_;
        Fcu().dSelVs = kApprVsFtMin;
        FcuEvent(FCU_EVT_VS_PULL);
      } else if (vsStart_ >= 0 && (n_ - vsStart_ >= kEpisodeSeconds * 10 || alt < Pilot::kApprAltFt + 300.0)) {
        vsDone_ |= kVsApproach;
        vsStart_ = -1;
        FcuEvent(FCU_EVT_ALT_PUSH);
      }
    }
    return "";
  }

  // a selected speed in the climb (250 kt above 5000 ft) and in the
  // descent (240 kt), pushed back to managed 30 s later
  std::string SelectedSpeeds() {
    const int32_t phase = actPhase_;
    const double alt = actAlt_;
    if (what_ & kSelSpeed) {
      const bool climb = phase == PHASE_CLIMB && alt > 5000.0, descent = phase == PHASE_DESCENT;
      const int stage = climb ? 0 : descent ? 1 : -1;
      if (stage >= 0 && !(spdDone_ & (1 << stage))) {
        if (spdStart_ < 0) {
          spdStart_ = n_;
          Fcu().dSelSpd = stage == 0 ? 250.0 : 240.0;
          FcuEvent(FCU_EVT_SPD_PULL);
        } else if (n_ - spdStart_ >= kEpisodeSeconds * 10) {
          spdDone_ |= 1 << stage;
          spdStart_ = -1;
          FcuEvent(FCU_EVT_SPD_PUSH);
        }
      }
    }
    return "";
  }

  // the speed knob pulled in the climb above 5000 ft and in the cruise,
  // turned down to 99 kt in the next cycle (far below VLS), pushed back to
  // managed a minute later
  std::string SlowSpeed() {
    const int32_t phase = actPhase_;
    const double alt = actAlt_;
    if (what_ & kSlowSpeed) {
      const int stage = phase == PHASE_CLIMB && alt > 5000.0 ? 0 : phase == PHASE_CRUISE ? 1 : -1;
      if (stage >= 0 && !(slowDone_ & (1 << stage))) {
        if (slowStart_ < 0) {
          slowStart_ = n_;
          FcuEvent(FCU_EVT_SPD_PULL);
        } else if (n_ == slowStart_ + 1) {
          Fcu().dSelSpd = 99.0;
        } else if (n_ - slowStart_ >= kSlowSeconds * 10) {
          slowDone_ |= 1 << stage;
          slowStart_ = -1;
          FcuEvent(FCU_EVT_SPD_PUSH);
        }
      }
    }
    return "";
  }

  // flaps late: the rig's pilot set the next notch this cycle; the
  // trainee sets it 20 s after the speed got there
  std::string FlapsLate() {
    const int32_t phase = actPhase_;
    SManettes& man = rig_.Manettes();
    if ((what_ & kFlapsLate) && man.lFlapsLever > flaps_ && phase == PHASE_APPROACH) {
      if (flapsWait_ < 0) flapsWait_ = n_;
      if (n_ - flapsWait_ < 200) man.lFlapsLever = flaps_;
      else flapsWait_ = -1;
    }
    flaps_ = man.lFlapsLever;
    return "";
  }

  // EXPED in the climb above 4000 ft (A320 push-button 4), until the cruise
  std::string Exped() {
    const int32_t phase = actPhase_;
    const double alt = actAlt_;
    if (kA320 && (what_ & kExped) && phase == PHASE_CLIMB && alt > 4000.0 && !exped_) {
      exped_ = true;
      Fcu().lPbState[FCU_PB_EXPEDITE] = 1;
    }
    if (kA320 && (what_ & kExped) && exped_ && phase == PHASE_CRUISE) Fcu().lPbState[FCU_PB_EXPEDITE] = 0;
    return "";
  }

  // the go-around at 800 ft on the final (both levers to TOGA, the flaps
  // a notch up); the missed approach in NAV (HDG pushed): over the runway
  // and back to XTM01 into its hold
  std::string GoAroundAndSecondApproach() {
    const int32_t phase = actPhase_;
    SManettes& man = rig_.Manettes();
    if ((what_ & kGoAround) && gaAt_ < 0 && phase == PHASE_APPROACH && Av().lAcState == MODELAV_STATE_AIRBORNE &&
        Av().dRadioAlt < 800.0 && St().cVertMode != 0) {
      gaAt_ = n_;
      man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
      if (man.lFlapsLever > 0) --man.lFlapsLever;
      flaps_ = man.lFlapsLever;
    }
    if (gaAt_ >= 0 && !secondAppr_) {
      pilot_.approach = false;
      // the go-around's plan has no predictions (F-PLN's times dashed): the
      // captain's ND shows no time at its TO waypoint either (from the
      // frame after the one the predictions went in)
      gaNoPreds_ = phase == PHASE_GO_AROUND && Pl().lPredValid != 1 ? gaNoPreds_ + 1 : 0;
      if (gaNoPreds_ > 1 && rig_.NdFrame(0).txtToEta.szText[0] != '\0')
        return Fail("ND TO time " + std::string(rig_.NdFrame(0).txtToEta.szText) +
                    " in the go-around without predictions");
      if (St().cFmaMsg == 1 && man.lLeverPos[0] > LEVER_CLB) man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
      if (n_ - gaAt_ == 300) FcuEvent(FCU_EVT_HDG_PUSH);
      const bool inHold = Pl().lNbL > 1 && Pl().L[1]->lType == planner_traits::kHold;
      gaHoldReached_ = gaHoldReached_ || inHold;
      if (!gaHoldReached_ && n_ - gaAt_ >= 10 * 60 * 10)
        return "missed approach: no hold 10 min after TOGA, TO " + std::string(Pl().lNbL > 1 ? Pl().L[1]->szIdent : "");
      // flown as the hold it is: active from its entry (IMM EXIT offered,
      // the hold speed shown), on its side of the inbound course (left)
      if (inHold) {
        if (St().lHoldActive != 1 && ++gaHoldInactive_ > 10) return Fail("the missed approach's hold flown, not active");
        const EleFpln& h = *Pl().L[1];
        const double right = closedloop::NmFrom(Av().dLatitude, Av().dLongitude, h.dLat, h.dLong).Right(h.dLegCrs);
        const double offSide = std::strcmp(h.szIdent, "HOLD L") == 0 ? right : -right;
        if (offSide > kHoldOffSideNm)
          return Fail("the missed approach's " + std::string(h.szIdent) + " flown " + std::to_string(offSide) +
                      " NM on its other side");
      }
      // a lap of the hold, IMM EXIT on F-PLN, then the approach phase
      // activated on PERF (GO AROUND): the approach flown again as the first
      if (gaHoldReached_ && !gaExitAsked_) {
        if (phase != PHASE_GO_AROUND) return Fail("in the missed approach's hold: phase " + std::to_string(phase));
        if (std::string f = ImmExitAfterLap(gaHold_, gaExitAsked_); !f.empty()) return f;
      }
      if (gaExitAsked_) {
        if (std::string f = ActivateApprPhase("PERF GO AROUND"); !f.empty()) return f;
        secondAppr_ = true;
        pilot_.approach = true;
      }
    }
    if (secondAppr_ && !gaHoldLeft_ && !(Pl().lNbL > 1 && Pl().L[1]->lType == planner_traits::kHold))
      gaHoldLeft_ = true;
    if (gaHoldLeft_) {
      const uint8_t l = St().cLatMode, v = St().cVertMode;
      if (secondLocNm_ < 0.0 && (l == tr::kLatLocCapture || l == tr::kLatLocTrack)) secondLocNm_ = Pl().dDistDest;
      if (secondGsNm_ < 0.0 && (v == tr::kVertGsCapture || v == tr::kVertGsTrack)) secondGsNm_ = Pl().dDistDest;
    }
    // the guide's: the hold left (ND's TO the runway), the HDG knob pulled
    // on 180, out for three minutes; 270 for one, then 030: a 30-degree
    // intercept from the west well out, APPR armed by the pilot
    if (gaHoldLeft_ && (what_ & kGoAroundOut)) {
      const int32_t out = outAt_ < 0 ? 0 : n_ - outAt_;
      if (outAt_ < 0) outAt_ = n_;
      const double hdg = out == 0 ? 180.0 : out == 3 * 600 ? 270.0 : out == 4 * 600 ? 30.0 : -1.0;
      if (hdg >= 0.0) {
        Fcu().dSelHdg = hdg;
        FcuEvent(FCU_EVT_HDG_PULL);
      }
      return "";
    }
    // the hold left at XTM01 on its inbound course (180), away from the
    // runway: turning back north, a heading 30 degrees onto the localizer
    // (NAV would only home on the runway), APPR then armed by the pilot
    if (gaHoldLeft_ && !intercept_ && std::fabs(std::remainder(Av().dHeading, 360.0)) < 60.0) {
      intercept_ = true;
      Fcu().dSelHdg = St().dXtk < 0.0 ? 30.0 : 330.0;
      FcuEvent(FCU_EVT_HDG_PULL);
    }
    return "";
  }

  // Passages over the hold fix counted (the entry's arrival, then one a
  // lap); once a lap is flown, IMM on the right of the hold's row of F-PLN:
  // `asked` true when pressed.
  struct HoldLaps {
    int32_t fixPassages = 0, prevPhase = 0;
  };
  std::string ImmExitAfterLap(HoldLaps& h, bool& asked) {
    const int ph = St().lHoldingPhase;
    if (h.prevPhase == 5 && ph != 5) ++h.fixPassages;
    h.prevPhase = ph;
    if (h.fixPassages < 2) return "";
    ClearPad();
    Keys("<F-PLN>");
    const std::string k = RowKey("IMM", true, 'R');
    if (k.empty() || !Keys(k)) return Fail("no IMM EXIT on F-PLN");
    asked = true;
    return "";
  }

  // PERF (the page of the phase), ACTIVATE APPR PHASE and CONFIRM on 6L:
  // the approach phase.
  std::string ActivateApprPhase(const std::string& page) {
    ClearPad();
    if (!Keys("<PERF>")) return Fail(page);
    // the prompt's label (ACTIVATE, then CONFIRM) above "{APPR PHASE"
    const std::string k = RowKey("APPR PHASE", false, 'L');
    if (k.empty() || !Keys(k)) return Fail("no ACTIVATE APPR PHASE on " + page);
    const std::string c = RowKey("APPR PHASE", false, 'L');
    if (c.empty() || !Keys(c)) return Fail("no CONFIRM APPR PHASE on " + page);
    if (St().lPhase != PHASE_APPROACH) {
      rig_.Cycle();
      if (St().lPhase != PHASE_APPROACH) return Fail("ACTIVATE APPR PHASE on " + page + ": no approach phase");
    }
    return "";
  }

  void Note() {
    const SModelAv& av = Av();
    if (prevState_ == MODELAV_STATE_AIRBORNE && av.lAcState < MODELAV_STATE_AIRBORNE) touchdown_ = true;
    prevState_ = av.lAcState;
    log_.Note(rig_, n_);
  }

  uint32_t what_;
  FlightRig rig_;
  Pilot pilot_;
  int32_t n_ = 0;
  int32_t actPhase_ = 0;  // the phase and altitude at the start of Act
  double actAlt_ = 0;
  bool dirTo_ = false, holdIn_ = false, activated_ = false, exped_ = false, touchdown_ = false;
  int32_t gaHoldInactive_ = 0;
  bool gaHoldReached_ = false, gaExitAsked_ = false, secondAppr_ = false, gaHoldLeft_ = false, intercept_ = false;
  HoldLaps hold_, gaHold_;
  int32_t exitCycle_ = -1, vsStart_ = -1, spdStart_ = -1, gaAt_ = -1, flapsWait_ = -1, flaps_ = 0, outAt_ = -1;
  int32_t gaNoPreds_ = 0;  // cycles in the go-around without predictions
  int32_t slowStart_ = -1;
  uint32_t vsDone_ = 0, spdDone_ = 0, slowDone_ = 0;
  double keptAlt_ = 0;
  int32_t prevState_ = 0;
  closedloop::FlightLog log_;
};

inline void FlyPath(const PathCase& c) {
  if (!kA320 && (c.what & kExped)) GTEST_SKIP() << "no EXPED on the A330/A340";
  PathFlight f(c.what);
  const std::string failed = f.Fly();
  ASSERT_EQ(failed, "") << c.name;
  if (std::getenv("PXT_FLIGHT_LOG")) std::fputs(f.Log().c_str(), stderr);
  if (c.what & kGoAround) EXPECT_TRUE(f.SecondApproach()) << c.name << ": no second approach\n" << f.Log();
  // flown out, the second approach meets the glide slope from below at the
  // approach altitude, well before the runway (3000 ft: 9.4 NM on 3 degrees)
  if (c.what & kGoAroundOut) {
    EXPECT_GT(f.secondLocNm_, 10.0) << c.name << "\n" << f.Log();
    EXPECT_GT(f.secondGsNm_, 8.5) << c.name << "\n" << f.Log();
  }
  if (c.what & kHold) {
    ASSERT_GE(f.exitPredMin_, 0.0) << c.name << ": no prediction read after IMM EXIT";
    ASSERT_GE(f.exitLeftMin_, 0.0) << c.name << ": the hold never left";
    // within a minute (STEERER times the rest of the lap by its turns and
    // legs at the CAS flown), not a lap later
    EXPECT_NEAR(f.exitPredMin_, f.exitLeftMin_, 1.0) << c.name << ": the fix after the hold, predicted after IMM EXIT";
  }
  EXPECT_TRUE(f.Landed()) << c.name << "\n" << f.Log();
  EXPECT_EQ(f.Rig().ModelAv().lAcState, MODELAV_STATE_GROUND) << c.name;
  EXPECT_TRUE(f.Rig().Monitor().Faults().empty()) << c.name << "\n" << f.Log();
  if (f.Landed()) EXPECT_EQ(f.StaysWhereItStopped(), "") << c.name;
}

}  // namespace paths
