// A flight in a closed loop: the preflight entered on MCDU 1's keys, then
// the take-off, climb, cruise and the hold at XWA03 with
// the pilot acting on the FCU and MANETTES, STEERER guiding the real MODELAV
// along the plan PLANNER sequences; invariants checked every cycle, and the
// flight saved in cruise and in the hold and restored into fresh modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
#include "planner/core.h"
#include "planner/plan_dump.h"
#include "records/planner_traits.h"
#include "weights_check.h"

namespace {

using closedloop::FlightRig;

// What the flight showed, gathered every cycle: the distinct successive
// phases, vertical modes and FROM points, the worst cross-track errors, the
// level held, the messages posted.
struct Watch {
  std::vector<int32_t> phases;
  std::vector<int32_t> vertModes;
  std::vector<std::string> froms;
  std::vector<int32_t> latModes;
  double worstNavXtk = 0, worstStraightXtk = 0, worstHeldFt = 0;
  // off an altitude-terminated leg: the turn starts where the altitude is
  // reached, with no anticipation, towards a direct-to-fix leg
  double worstAfterAltLegXtk = 0;
  std::vector<int32_t> holdPhases;  // the holding phases, in order
  double worstFromHoldFixNm = 0;     // while holding, over leg + 4 x radius
  std::string worstHoldWhere;
  bool inHold = false;
  bool afterHold = false;  // the turn back onto the route after the exit belongs to the hold
  int32_t apAtEngAlt = -1;  // cApEngaged when the radio altitude first passed lApEngAlt
  std::vector<std::string> holdWithoutCapture;
  // ND, side 0: the distinct successive TO idents its frames showed, the
  // worst compass error (degrees) and TO symbol misplacement (px), the cycles
  // in which a side was handed no frame or more than one, and what was amiss
  std::vector<std::string> ndTos;
  double worstNdHdgDeg = 0, worstNdToPx = 0;
  int ndFrameSlips = 0;
  std::vector<std::string> ndFaults;
  // where the glide slope capture began: dots (above positive) and altitude
  double gsDevAtCapture = 0, altAtGsCapture = 0;
  // The primary plan's top of descent as last predicted: NM before the
  // destination along the plan (-1 before any). Each DECELERATE posted: the
  // phase, altitude and distance to the destination, with that top of descent.
  double tdBeforeDestNm = -1;
  struct Decelerate {
    int32_t phase;
    double altFt, distDestNm, tdBeforeDestNm;
  };
  std::vector<Decelerate> decelerates;
  // the destination's predicted altitude while airborne, its lowest and highest
  double destPredLowFt = 1e9, destPredHighFt = -1e9;
  // From lift-off until 30 ft: the most bank (degrees either way).
  bool belowThirtyAfterLiftOff = false;
  double liftOffBankDeg = 0;
  int liftOffCycles = 0;
  // On the final (approach phase, flaps full, localizer tracked, 1000 ft to
  // 50 ft): the worst gap of the speed target, and below 500 ft of the speed
  // flown, to the approach speed (VAPP when entered, else VLS + 5).
  double worstFinalTargetKt = 0, worstFinalCasKt = 0;
  int finalCycles = 0;
  std::string worstFinalWhere;
  // The touchdown: speed against the approach speed, sink rate, where on
  // runway 36 (ft past the threshold along its course, m off its centreline).
  struct Touchdown {
    bool seen = false;
    double cas = 0, apprSpd = 0, sinkFpm = 0, pastThresholdFt = 0, offCentrelineM = 0;
  } touchdown;
  // What the approach phase began on: STEERER's TO element of that cycle
  // and the lateral mode.
  std::string apprStartTo;
  int32_t apprStartLatMode = -1;
  bool apprStartDecelInPlan = false;  // a "(DECEL)" point in the plan then
  // The hold: the most bank to each side in the entry's turns back to the
  // fix (teardrop 8, parallel 15), the heading and inbound course at each
  // passage over the fix, how far the laps went out of the protected area
  // (the holding side, one leg plus two turn diameters long), and after the
  // exit how much farther the next fix got than it was at the exit.
  double entryTurnLeftDeg = 0, entryTurnRightDeg = 0;
  int entryTurnCycles = 0;
  struct Passage {
    double hdg, inbound;
  };
  std::vector<Passage> fixPassages;
  double worstOutsideAreaNm = -1e9;
  std::string worstAreaWhere;
  int lapCycles = 0;
  std::string exitTo;
  double exitToNm = -1, exitFarthestNm = -1, exitRadiusNm = 0;
  template <class T>
  static void Note(std::vector<T>& v, const T& x) {
    if (v.empty() || v.back() != x) v.push_back(x);
  }
};

std::vector<std::string>& Posted() {
  static std::vector<std::string> v;
  return v;
}
// their numbers, in the same order (a numbered message carries no text)
std::vector<int32_t>& PostedNumbers() {
  static std::vector<int32_t> v;
  return v;
}

std::string Trimmed(const char* text, size_t size) {
  std::string t(text, strnlen(text, size));
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}
template <size_t N>
std::string Trimmed(const char (&text)[N]) {
  return Trimmed(text, N);
}

// What ND reads in a cycle: it runs before MODELAV, STEERER and PLANNER, so
// its frame shows the aircraft and guidance as the previous cycle left them.
struct NdInput {
  double lat = 0, lng = 0, hdg = 0, magVar = 0, gs = 0;
  int32_t range = 0;
  int32_t frames[2] = {0, 0};
  bool airborne = false;
  struct Fix {
    std::string ident;
    double lat, lng;
  };
  std::vector<Fix> plan;  // the primary plan's waypoints (PLANNER moves an altitude leg's end)
};

// The ARC picture: the aircraft at the origin, its heading up, the range
// 301 px ahead; a point's place from its great-circle bearing and distance.
constexpr int32_t kRunwaySymbol = 1;
constexpr float kNdOriginX = 798.0f, kNdOriginY = 391.0f;  // absolute = relative + window + these
struct ArcPlace {
  double x, y, nm;
};
ArcPlace ArcOf(FlightRig& rig, const NdInput& in, double lat, double lng) {
  const SCompute& c = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  const double nm = c.CalcDistance(in.lat, in.lng, lat, lng);
  const double a = (c.CalcBearing(in.lat, in.lng, lat, lng) - in.hdg) * M_PI / 180.0;
  const double px = nm / in.range * 301.0;
  return {std::sin(a) * px, std::cos(a) * px, nm};
}

// FNV-1a over the bytes of a value.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  template <class T>
  void Add(const T& v) {
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // the colour of an empty text shows nothing
  void Text(const NdText& t) {
    if (t.szText[0]) Add(t.cByte);
    for (size_t i = 0; i < sizeof t.szText && t.szText[i]; ++i) Add(t.szText[i]);
  }
};

// What side 0's ND frame shows, one line: its header texts in clear, the
// drawing (route, symbols, legs, holds, runways, navaids) as a hash.
constexpr float kNoRwyMark = -1000.0f;  // the y of a runway slot ND leaves empty

std::string NdLine(const SNdDisplay& d) {
  std::ostringstream o;
  for (const NdText* t : {&d.txtGs, &d.txtTas, &d.txtWindDir, &d.txtWindSpd, &d.txtToEta, &d.txtToIdent,
                          &d.txtToBrg, &d.txtToDist, &d.txtToUnit, &d.txtAppr, &d.txtXtk, &d.txtSelHdg})
    o << '|' << t->szText;
  Fnv f;
  for (float v : {d.fCompassHdg, d.fHdgBug, d.fAcX, d.fAcY, d.fWindAngle, d.fDriftAngle, d.fSelHdgOffset})
    f.Add(v);
  for (int32_t v : {d.lMapKind, d.lSubKind, d.lDispState, d.lMsgCode, d.lMora, d.lNavColour[0], d.nRoutePt})
    f.Add(v);
  f.Add(d.dEnergyPx);
  for (int32_t k = 0; k <= d.nRoutePt && k < nd_traits::kRoutePts; ++k) {
    f.Add(d.RoutePt[k]);
    f.Add(d.lRouteStyle[k]);
  }
  for (const NdSymbol& s : d.NdSymbols) {
    if (s.lSymbol == 0) continue;
    f.Add(s.x), f.Add(s.y), f.Add(s.lSymbol), f.Add(s.lCstrColour);
    for (const NdText& t : s.Text) f.Text(t);
  }
  for (const NdNavItem& it : d.NavItems)
    if (it.lSymbol != NDS_NONE) f.Add(it.x), f.Add(it.y), f.Add(it.lSymbol), f.Text(it.Text);
  for (const NdActiveLeg* l : {&d.CurLeg, &d.NextLeg}) {
    f.Add(l->lKind), f.Add(l->fCx), f.Add(l->fCy), f.Add(l->dRadiusPx), f.Add(l->dArcFrom), f.Add(l->dArcTo);
    f.Add(l->lRightTurn), f.Add(l->ArcEnd), f.Add(l->StraightIn), f.Add(l->ArcStart), f.Add(l->StraightOut);
  }
  for (const NdHold& h : d.Hold)
    if (h.lKind != 0) f.Add(h);
  // a slot with no runway is not drawn: its x is whatever a past frame left
  for (int32_t k = 0; k < nd_traits::kRwyMarks; ++k)
    if (d.RwyMark[k].y != kNoRwyMark) f.Add(d.RwyMark[k]);
  f.Add(d.fTrkLine);
  o << '|' << std::hex << f.h;
  return o.str();
}


// PLANNER's prediction and altitude-leg timers and the step of its
// prediction round (which one runs next: the primary plan's chain, the
// equi-time point, ...) keep no state file: a save taken in a cycle where
// both timers restarted from 0 and the round starts again resumes them in step.
struct TimerWatch {
  static inline void (*majPreds)() = nullptr;
  static inline void (*updAltLeg)(FPLN*) = nullptr;
  static inline bool preds = false, altLeg = false;
  static void Install() {
    planner::CycleHooks& h = planner::Ctx().hooks;
    majPreds = h.MajPreds;
    updAltLeg = h.UpdAltLegFpln;
    h.MajPreds = [] {
      preds = true;
      if (majPreds) majPreds();
    };
    h.UpdAltLegFpln = [](FPLN* p) {
      if (p == &planner::Record().PrimaryFPLN) altLeg = true;
      if (updAltLeg) updAltLeg(p);
    };
  }
};

// What a restored flight must repeat exactly, one line a cycle: phase,
// modes, FROM point, the aircraft's and STEERER's state bit for bit, and
// what the captain's ND shows.
std::string CycleLine(FlightRig& rig) {
  const SModelAv& m = rig.ModelAv();
  const SSteerer& r = rig.Steerer();
  std::ostringstream o;
  o << r.lPhase << ' ' << int(r.cLatMode) << ' ' << int(r.cVertMode) << ' ' << int(r.cApEngaged) << ' '
    << rig.Planner().PrimaryFPLN.L[0]->szIdent;
  for (double v : {m.dLatitude, m.dLongitude, m.dHeading, m.dBank, m.dTrack, m.dAltitude, m.dVertSpd,
                   m.dCas, m.dFob, r.dLatTarget, r.dVertTarget, r.dSpdTarget, r.dXtk}) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    o << ' ' << std::hex << bits << std::dec;
  }
  o << ' ' << NdLine(rig.NdFrame(0));
  return o.str();
}

class Flight : public ::testing::Test {
 protected:
  // The sounds the MCI stand-in plays, one a line.
  Flight() : mciLog_(logDir_ / "mci.log") { ::setenv("PX_MCI_LOG", mciLog_.c_str(), 1); }
  ~Flight() override { ::unsetenv("PX_MCI_LOG"); }
  pxtest::TempDir logDir_;
  std::string mciLog_;
  void SetUp() override {
    rig_ = std::make_unique<FlightRig>();
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    Listen();
  }
  // The messages the system posts on MCDU 1, kept in Posted() and
  // PostedNumbers() and shown.
  static inline int32_t (*show_)(int32_t, int32_t, int32_t, const char*, int32_t) = nullptr;
  void Listen() {
    Posted().clear();
    PostedNumbers().clear();
    SMcdu& m = rig_->Mcdu(0);
    show_ = m.AffMessageTexte;
    m.AffMessageTexte = [](int32_t mode, int32_t colour, int32_t number, const char* text, int32_t flag) {
      Posted().push_back(text ? text : "");
      PostedNumbers().push_back(number);
      return show_ ? show_(mode, colour, number, text, flag) : int32_t{0};
    };
  }
  FPLN& Pl() { return rig_->Planner().PrimaryFPLN; }
  // The rig's pilot (closedloop::Pilot) flies; its constants and memory.
  static constexpr int32_t kCrzFl = closedloop::Pilot::kCrzFl;
  static constexpr int32_t kApEngAltFt = closedloop::Pilot::kApEngAltFt;
  static constexpr double kApprAltFt = closedloop::Pilot::kApprAltFt;
  static constexpr int kLapsBeforeExit = closedloop::Pilot::kLapsBeforeExit;
  static constexpr double kXads36ThresholdFt = 250.0;  // the sample's XADS 36, and XADS
  closedloop::Pilot pilot_;
  void Preflight() { ASSERT_EQ(pilot_.Preflight(*rig_), ""); }
  void HoldAtXwa03() { ASSERT_EQ(pilot_.HoldAtXwa03(*rig_), "") << rig_->Host().Events(); }
  void LineUp() { pilot_.LineUp(*rig_); }

  // One cycle: the pilot acts, the system runs, the watch takes note.
  void Step(Watch& w) {
    {
      const SModelAv& av = rig_->ModelAv();
      const SSteerer& st = rig_->Steerer();
      // the plan's list keeps its storage from cycle to cycle: an allocation
      // a cycle was a fifth of the flight's time in the sanitized build
      std::vector<NdInput::Fix> plan = std::move(nd_.plan);
      plan.clear();
      nd_ = {av.dLatitude, av.dLongitude, av.dHeading, st.lTrueRef ? 0.0 : st.dMagVar, av.dGroundSpeed,
             rig_->Fcu().RangeND[0], {rig_->NdFrames(0), rig_->NdFrames(1)},
             av.lAcState == MODELAV_STATE_AIRBORNE, std::move(plan)};
      const FPLN& p = Pl();
      for (int32_t i = 0; i < p.lNbL; ++i)
        if (p.L[i]->lType < planner_traits::kHold)
          nd_.plan.push_back({Trimmed(p.L[i]->szIdent), p.L[i]->dLat, p.L[i]->dLong});
    }
    const size_t postedBefore = PostedNumbers().size();
    const Before was = TakeBefore();
    if (pilot_.Step(*rig_)) {
      EXPECT_EQ(pilot_.exitResult, 0) << "the immediate exit";
    }
    WatchFlown(w, was);
    WatchHold(w, was);
    WatchDescent(w, postedBefore);
    WatchNd(w);
    const SSteerer& st = rig_->Steerer();
    const SModelAv& av = rig_->ModelAv();
    const FPLN& p = Pl();
    Watch::Note(w.phases, st.lPhase);
    const int32_t before = w.vertModes.empty() ? -1 : w.vertModes.back();
    Watch::Note(w.vertModes, int32_t{st.cVertMode});
    Watch::Note(w.latModes, int32_t{st.cLatMode});
    const int32_t m = st.cVertMode;
    // a hold mode entered straight from anything but its capture mode
    if (m != before && (m == 8 || m == 10 || m == 12) && before != m + 1)
      w.holdWithoutCapture.push_back(std::to_string(before) + "->" + std::to_string(m));
    // the glide slope met: its capture, or its track engaged at once where
    // the descent meets the beam on it
    if ((m == 14 || m == 15) && before != 14 && before != 15) {
      w.gsDevAtCapture = rig_->RadioNav().dGsDev;
      w.altAtGsCapture = av.dAltitude;
    }
    if (m == 8 || m == 10 || m == 12)
      w.worstHeldFt = std::max(w.worstHeldFt, std::fabs(av.dAltitude - st.dAltTarget));
    if (p.lNbL > 0) {
      std::string id(p.L[0]->szIdent, strnlen(p.L[0]->szIdent, 8));
      while (!id.empty() && id.back() == ' ') id.pop_back();
      Watch::Note(w.froms, id);
    }
    // holding at XWA03 from the fix's sequencing (the hold as the TO element)
    // to the exit
    w.inHold = p.lNbL > 1 && p.L[1]->lType == planner_traits::kHold &&
               std::strncmp(p.L[0]->szIdent, "XWA03", 5) == 0;
    if (st.lHoldingPhase != 0) Watch::Note(w.holdPhases, st.lHoldingPhase);
    if (w.inHold) {
      const SCompute* c = static_cast<SCompute*>(rig_->Host().Record().Compute.pRecord);
      const double d = c->CalcDistance(av.dLatitude, av.dLongitude, 2800.0, 300.0);  // XWA03
      // the leg set aside while an exit is asked still counts
      const double leg = std::max(st.dHoldLegDist, st.dHoldExitLegDist);
      // the radius the aircraft turns on (the element's, from its predicted
      // speed, can be far smaller while the entry is flown)
      const double radius = std::max(st.dHoldTurnRadius, av.dTurnRadius);
      if (d - (leg + 4.0 * radius) > w.worstFromHoldFixNm) {
        w.worstFromHoldFixNm = d - (leg + 4.0 * radius);
        w.worstHoldWhere = "phase " + std::to_string(st.lHoldingPhase) + " d " + std::to_string(d) + " leg " +
                           std::to_string(leg) + " r " + std::to_string(radius) + " hdg " +
                           std::to_string(av.dHeading) + " passages " + std::to_string(pilot_.fixPassages);
      }
    }
    w.afterHold = pilot_.exitAsked && w.froms.back() == "XWA03";
    if (st.cLatMode == 5 && !w.inHold && !w.afterHold) {
      double& worst = w.froms.back() == "1500" ? w.worstAfterAltLegXtk : w.worstNavXtk;
      worst = std::max(worst, std::fabs(st.dXtk));
      // the long straight legs north from XWA01, 3 NM past their FROM point
      const std::string& from = w.froms.back();
      if ((from.rfind("XWA01", 0) == 0 || from.rfind("XWA02", 0) == 0) && p.L[0]->dLat + 3.0 < av.dLatitude &&
          st.dDistToGo > st.dTurnAnticip)
        w.worstStraightXtk = std::max(w.worstStraightXtk, std::fabs(st.dXtk));
    }
    if (w.apAtEngAlt < 0 && av.dRadioAlt >= kApEngAltFt) w.apAtEngAlt = st.cApEngaged;
  }
  // What a cycle began with, for what it changed.
  struct Before {
    int32_t acState, phase, holdPhase, fixPassages;
    double vertSpd, holdInbound;
    std::string to;
    bool decelInPlan;
  };
  Before TakeBefore() {
    const SSteerer& st = rig_->Steerer();
    const FPLN& p = Pl();
    bool decel = false;
    for (int32_t i = 0; i < p.lNbL; ++i) decel = decel || Trimmed(p.L[i]->szIdent) == "(DECEL)";
    return {rig_->ModelAv().lAcState, st.lPhase, st.lHoldingPhase, pilot_.fixPassages, rig_->ModelAv().dVertSpd,
            st.dHoldInbound, p.lNbL > 1 ? Trimmed(p.L[1]->szIdent) : std::string(), decel};
  }
  const SCompute& Compute() { return *static_cast<SCompute*>(rig_->Host().Record().Compute.pRecord); }
  // The approach speed a trainee expects on the final: VAPP as PERF APPR
  // shows it (entered, else VLS + 5 of the landing weight).
  double ApproachSpeed() { return Pl().dVapp; }
  // Lift-off, the final, the touchdown and the start of the approach phase.
  void WatchFlown(Watch& w, const Before& b) {
    const SModelAv& av = rig_->ModelAv();
    const SSteerer& st = rig_->Steerer();
    const bool airborne = av.lAcState == MODELAV_STATE_AIRBORNE;
    if (b.acState != MODELAV_STATE_AIRBORNE && airborne && st.lPhase == PHASE_TAKE_OFF)
      w.belowThirtyAfterLiftOff = true;
    if (w.belowThirtyAfterLiftOff) {
      if (!airborne || av.dRadioAlt >= 30.0) {
        w.belowThirtyAfterLiftOff = false;
      } else {
        w.liftOffBankDeg = std::max(w.liftOffBankDeg, std::fabs(av.dBank));
        ++w.liftOffCycles;
      }
    }
    if (st.lPhase == PHASE_APPROACH && rig_->Manettes().lFlapsLever == 4 && st.cLatMode == 8 &&
        av.dRadioAlt <= 1000.0 && av.dRadioAlt >= 50.0) {
      const double appr = ApproachSpeed();
      const double target = std::fabs(st.dSpdTarget - appr);
      const double flown = av.dRadioAlt <= 500.0 ? std::fabs(av.dCas - appr) : 0.0;
      if (target > w.worstFinalTargetKt || flown > w.worstFinalCasKt)
        w.worstFinalWhere = "at " + std::to_string(av.dRadioAlt) + " ft: target " + std::to_string(st.dSpdTarget) +
                            " CAS " + std::to_string(av.dCas) + " approach speed " + std::to_string(appr);
      w.worstFinalTargetKt = std::max(w.worstFinalTargetKt, target);
      w.worstFinalCasKt = std::max(w.worstFinalCasKt, flown);
      ++w.finalCycles;
    }
    if (b.acState == MODELAV_STATE_AIRBORNE && !airborne && !w.touchdown.seen) {
      Watch::Touchdown& t = w.touchdown;
      t.seen = true;
      t.cas = av.dCas;
      t.apprSpd = ApproachSpeed();
      t.sinkFpm = -b.vertSpd;
      const BddRunway& rwy = Pl().ProcRwy[1];
      const double nm = Compute().CalcDistance(rwy.dLat, rwy.dLong, av.dLatitude, av.dLongitude);
      const double off = (Compute().CalcBearing(rwy.dLat, rwy.dLong, av.dLatitude, av.dLongitude) -
                          rwy.Bearing.dDeg) * M_PI / 180.0;
      t.pastThresholdFt = nm * std::cos(off) * 6076.12;
      t.offCentrelineM = std::fabs(nm * std::sin(off)) * 1852.0;
    }
    if (b.phase == PHASE_DESCENT && st.lPhase == PHASE_APPROACH) {
      w.apprStartTo = b.to;
      w.apprStartLatMode = st.cLatMode;
      w.apprStartDecelInPlan = b.decelInPlan;
    }
  }
  // The hold at XWA03 as the trainee sees it on the ND and out of the window.
  void WatchHold(Watch& w, const Before& b) {
    const SModelAv& av = rig_->ModelAv();
    const SSteerer& st = rig_->Steerer();
    if (st.lHoldingPhase == 8 || st.lHoldingPhase == 15) {
      w.entryTurnLeftDeg = std::max(w.entryTurnLeftDeg, -av.dBank);
      w.entryTurnRightDeg = std::max(w.entryTurnRightDeg, av.dBank);
      ++w.entryTurnCycles;
    }
    if (pilot_.fixPassages > b.fixPassages) w.fixPassages.push_back({av.dHeading, b.holdInbound});
    const SCompute& c = Compute();
    constexpr double kXwa03Lat = 2800.0, kXwa03Long = 300.0;
    // the laps: from the entry's passage over the fix to the exit asked
    if (w.inHold && pilot_.fixPassages >= 1 && !pilot_.exitAsked) {
      const double nm = c.CalcDistance(kXwa03Lat, kXwa03Long, av.dLatitude, av.dLongitude);
      const double rel = (c.CalcBearing(kXwa03Lat, kXwa03Long, av.dLatitude, av.dLongitude) - st.dHoldInbound) *
                         M_PI / 180.0;
      const double behind = -nm * std::cos(rel);  // back along the inbound course from the fix
      const double side = nm * std::sin(rel) * (st.lHoldTurn == 2 ? 1.0 : -1.0);  // toward the holding side
      const double r = std::max(st.dHoldTurnRadius, av.dTurnRadius), d = 2.0 * r;
      const double leg = st.dHoldLegDist;
      // one leg plus two turn diameters long (a diameter's half beyond each
      // end of the racetrack), two diameters wide from the inbound course;
      // a tenth of a diameter across the course for the roll-outs
      const double out = std::max({-d - behind, behind - (leg + d), -0.1 * d - side, side - 2.0 * d});
      if (out > w.worstOutsideAreaNm) {
        w.worstOutsideAreaNm = out;
        w.worstAreaWhere = "phase " + std::to_string(st.lHoldingPhase) + " behind " + std::to_string(behind) +
                           " side " + std::to_string(side) + " leg " + std::to_string(leg) + " d " +
                           std::to_string(d);
      }
      ++w.lapCycles;
    }
    // after the exit, on to the next fix: no farther than at the exit but for
    // the turn toward it
    if (pilot_.exitAsked && st.lHoldingPhase == 0 && From("XWA03") && Pl().lNbL > 1 &&
        Pl().L[1]->lType != planner_traits::kHold) {
      const EleFpln& next = *Pl().L[1];
      const double nm = c.CalcDistance(av.dLatitude, av.dLongitude, next.dLat, next.dLong);
      if (w.exitTo.empty()) {
        w.exitTo = Trimmed(next.szIdent);
        w.exitToNm = nm;
      }
      // the radius of the turn as flown: it widens as the aircraft speeds up
      // from the hold speed
      w.exitRadiusNm = std::max(w.exitRadiusNm, av.dTurnRadius);
      w.exitFarthestNm = std::max(w.exitFarthestNm, nm);
    }
  }
  // The checks of the hold at XWA03 a trainee sees: the entry's turn back
  // to the fix toward the holding side (`entryTurn` 1 left, 2 right, 0 an
  // entry without one), every passage over the fix within 30 degrees of the
  // inbound course, the laps within the protected area, the exit on to the
  // next fix.
  void ExpectHoldAsFlown(const Watch& w, int32_t entryTurn) {
    if (entryTurn != 0) {
      EXPECT_GT(w.entryTurnCycles, 0);
      EXPECT_LT(entryTurn == 1 ? w.entryTurnRightDeg : w.entryTurnLeftDeg, 1.0) << "the entry turned the wrong way";
      EXPECT_GT(entryTurn == 1 ? w.entryTurnLeftDeg : w.entryTurnRightDeg, 20.0);
    } else {
      EXPECT_EQ(w.entryTurnCycles, 0);
    }
    ASSERT_EQ(w.fixPassages.size(), static_cast<size_t>(1 + kLapsBeforeExit + 1));
    for (size_t k = 0; k < w.fixPassages.size(); ++k) {
      const Watch::Passage& p = w.fixPassages[k];
      EXPECT_LE(std::fabs(std::remainder(p.hdg - p.inbound, 360.0)), 30.0)
          << "passage " << k << " over XWA03 on " << p.hdg << ", inbound " << p.inbound;
    }
    EXPECT_GT(w.lapCycles, 0);
    EXPECT_LE(w.worstOutsideAreaNm, 0.0) << w.worstAreaWhere;
    EXPECT_EQ(w.exitTo, "XTM02");
    EXPECT_LE(w.exitFarthestNm, w.exitToNm + w.exitRadiusNm) << "the exit turned away from " << w.exitTo;
  }
  // The descent as PLANNER predicts it, after a cycle in which the messages
  // from `postedBefore` on were posted: DECELERATE noted with the top of
  // descent as predicted before it, then the plan's top of descent and
  // destination read.
  void WatchDescent(Watch& w, size_t postedBefore) {
    const SModelAv& av = rig_->ModelAv();
    const FPLN& p = Pl();
    for (size_t k = postedBefore; k < PostedNumbers().size(); ++k)
      if (PostedNumbers()[k] == MCDU_MSG_DECELERATE)
        w.decelerates.push_back({rig_->Steerer().lPhase, av.dAltitude, p.dDistDest, w.tdBeforeDestNm});
    // the destination before the end of the plan (once sequenced, none: the
    // alternate's lies after that end)
    int32_t dest = 0;
    for (; dest < p.lNbL; ++dest)
      if (p.L[dest]->lType == planner_traits::kDest || p.L[dest]->lType == planner_traits::kEndFpln) break;
    if (dest == p.lNbL || p.L[dest]->lType != planner_traits::kDest) return;
    // an element's leg distance is that of the leg it begins
    double before = 0;
    for (int32_t i = dest - 1; i >= 0; --i) {
      before += p.L[i]->dLegDist;
      if (p.L[i]->lType == planner_traits::kPseudo && std::strncmp(p.L[i]->szIdent, "(T/D)", 5) == 0) {
        w.tdBeforeDestNm = before;
        break;
      }
    }
    if (av.lAcState == MODELAV_STATE_AIRBORNE) {
      w.destPredLowFt = std::min(w.destPredLowFt, p.L[dest]->dPredAlt);
      w.destPredHighFt = std::max(w.destPredHighFt, p.L[dest]->dPredAlt);
    }
  }
  // Side 0's ND frame of the cycle against what ND read: one frame a side,
  // the compass on the aircraft's heading, the TO waypoint's symbol where the
  // ARC puts it.
  NdInput nd_;
  void WatchNd(Watch& w) {
    const SNdDisplay& d = rig_->NdFrame(0);
    if (rig_->NdFrames(0) != nd_.frames[0] + 1 || rig_->NdFrames(1) != nd_.frames[1] + 1) ++w.ndFrameSlips;
    auto fault = [&w](const std::string& what) {
      if (w.ndFaults.size() < 5) w.ndFaults.push_back(what);
    };
    if (rig_->Planner().Fields.Pages.lIrsAligned != 1) return;
    w.worstNdHdgDeg =
        std::max(w.worstNdHdgDeg, std::fabs(std::remainder(d.fCompassHdg - (nd_.hdg - nd_.magVar), 360.0)));
    const std::string to = Trimmed(d.txtToIdent.szText);
    Watch::Note(w.ndTos, to);
    if (to.empty() || d.lMapKind != NDK_ARC || nd_.range <= 0 || !nd_.airborne) return;
    const auto e = std::find_if(nd_.plan.begin(), nd_.plan.end(), [&to](const auto& f) { return f.ident == to; });
    if (e == nd_.plan.end()) return fault("TO " + to + " is not in the plan");
    const ArcPlace at = ArcOf(*rig_, nd_, e->lat, e->lng);
    if (at.nm > nd_.range) return;
    for (const NdSymbol& s : d.NdSymbols)
      // (the destination: its runway, with the airport's ident)
      if (s.lSymbol != 0 && (Trimmed(s.Text[0].szText) == to ||
                             (s.lSymbol == kRunwaySymbol && to.rfind(Trimmed(s.Text[0].szText), 0) == 0))) {
        w.worstNdToPx = std::max(w.worstNdToPx, std::hypot(s.x - at.x, s.y - at.y));

        return;
      }
    fault("no symbol for TO " + to + " at " + std::to_string(at.nm) + " NM");
  }
  // Side 0's ND at a moment of the flight: the picture the FCU asks for (ARC,
  // 40 NM: its arcs labelled 30 and 20), the TO waypoint and the ground speed.
  void ExpectNdShows(const char* to) {
    const SNdDisplay& d = rig_->NdFrame(0);
    EXPECT_EQ(d.lDispState, NDD_NORMAL);
    EXPECT_EQ(d.lMapKind, NDK_ARC);
    EXPECT_EQ(d.lSubKind, NDR_NAV);
    EXPECT_STREQ(d.txtRangeOuter.szText, "30 ");
    EXPECT_STREQ(d.txtRangeInner.szText, "20 ");
    char shown[16];
    std::snprintf(shown, sizeof shown, "%7s", to);
    EXPECT_STREQ(d.txtToIdent.szText, shown);
    EXPECT_STREQ(d.txtToUnit.szText, "NM");
    EXPECT_NEAR(std::atof(d.txtGs.szText), nd_.gs, 0.5) << d.txtGs.szText;
  }
  // In the hold at XWA03: the hold flown drawn at its fix, turning left, its
  // inbound course 180 against the heading.
  void ExpectNdShowsTheHold() {
    const SNdDisplay& d = rig_->NdFrame(0);
    const NdHold& h = d.Hold[0];
    EXPECT_NE(h.lKind, 0) << "the hold flown drawn";
    EXPECT_EQ(h.lRightTurn, 0);
    const ArcPlace fix = ArcOf(*rig_, nd_, 2800.0, 300.0);  // XWA03
    EXPECT_NEAR(h.x - d.fWinX - kNdOriginX, fix.x, 0.5);
    EXPECT_NEAR(h.y - d.fWinY - kNdOriginY, fix.y, 0.5);
    EXPECT_NEAR(std::remainder(h.fInboundAngle - (180.0 - (nd_.hdg - nd_.magVar)), 360.0), 0.0, 0.01);
  }
  // On the ILS final: the approach named, runway 36 at its threshold, lying
  // along the aircraft's heading.
  void ExpectNdShowsTheFinal() {
    const SNdDisplay& d = rig_->NdFrame(0);
    EXPECT_STREQ(d.txtAppr.szText, "ILS APP");
    const BddRunway& rwy = Pl().ProcRwy[1];
    EXPECT_STREQ(rwy.szRwy, "36");
    const ArcPlace at = ArcOf(*rig_, nd_, rwy.dLat, rwy.dLong);
    EXPECT_NEAR(d.RwyMark[1].x, at.x, 0.5);
    EXPECT_NEAR(d.RwyMark[1].y, at.y, 0.5);
    EXPECT_GT(at.y, 0.0) << "ahead";
    EXPECT_LT(std::fabs(std::remainder(d.fRwyCourse[1], 360.0)), 5.0) << d.fRwyCourse[1];
  }
  // Cycles until `done` holds or `limit` cycles ran: the cycles run.
  template <class Done>
  int Fly(Watch& w, int limit, Done done) {
    int n = 0;
    while (n < limit && !done()) {
      Step(w);
      ++n;
    }
    return n;
  }
  // On to a cycle where PLANNER's two timers and its round restarted, saved
  // there; the next 10 minutes flown and noted; the set restored into fresh
  // modules on the resumed clock (the pilot remembering what they did); the
  // same 10 minutes again, compared cycle for cycle. The FROM point at the end.
  std::string SaveFlyRestoreCompare(Watch& w) {
    int n = 0;
    do {
      TimerWatch::preds = TimerWatch::altLeg = false;
      Step(w);
    } while (!(TimerWatch::preds && TimerWatch::altLeg && planner::Ctx().pred.lPredStep == 0) && ++n < 1000);
    EXPECT_LT(n, 1000);
    pxtest::TempDir saved;
    EXPECT_EQ(rig_->Host().Save(saved.Path(), "MEMO"), 0) << rig_->Host().Events();
    const px::ManualClock clock = *rig_->Host().ScriptedClock();
    const closedloop::Pilot pilot = pilot_;
    constexpr int kAfterSave = 10 * 60 * 10;
    std::vector<std::string> flown;
    for (int k = 0; k < kAfterSave; ++k) {
      Step(w);
      flown.push_back(CycleLine(*rig_));
    }
    rig_.reset();
    rig_ = std::make_unique<FlightRig>(&clock);
    EXPECT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    Listen();
    TimerWatch::Install();
    EXPECT_EQ(rig_->Restore(saved.Path(), "MEMO"), 0) << rig_->Host().Events();
    EXPECT_EQ(rig_->Host().Events().find("refused"), std::string::npos) << rig_->Host().Events();
    pilot_ = pilot;
    Watch again;
    for (int k = 0; k < kAfterSave; ++k) {
      Step(again);
      const std::string line = CycleLine(*rig_);
      if (line != flown[k]) {
        ADD_FAILURE() << "cycle " << k << " after the restore:\n  " << line << "\nwas\n  " << flown[k];
        break;
      }
    }
    return Pl().L[0]->szIdent;
  }
  // No module of the system wrote a debug line (FMGS.ERR; the stand-ins log
  // their calls there) or put up a prompt.
  void ExpectNoDebugOrPrompt() {
    const std::string err = rig_->Host().Errors();
    for (const char* module : {"STEERER   ==>", "PLANNER   ==>", "DATABASE  ==>", "MODELAV   ==>",
                               "COMPUTE   ==>", "ND        ==>"})
      EXPECT_EQ(err.find(module), std::string::npos) << err;
    EXPECT_EQ(rig_->Host().Events().find("Please"), std::string::npos) << rig_->Host().Events();
    // nor did the two MCDUs refuse anything (a page file, an entry, a state file)
    EXPECT_EQ(err.find("MCDU"), std::string::npos) << err;
    EXPECT_EQ(rig_->Host().Events().find("MCDU"), std::string::npos) << rig_->Host().Events();
    EXPECT_EQ(rig_->Host().Events().find("refused"), std::string::npos) << rig_->Host().Events();
    // nor did ND (a drawing past its arrays, an FCU control it could not take)
    EXPECT_EQ(rig_->Host().Events().find("ND        :"), std::string::npos) << rig_->Host().Events();
  }
  // What ND showed along the flight: a frame for each side every cycle, the
  // compass on the heading, the TO waypoint where it lies.
  static void ExpectNdFollowed(const Watch& w) {
    EXPECT_EQ(w.ndFrameSlips, 0);
    EXPECT_LE(w.worstNdHdgDeg, 1e-3);
    EXPECT_LE(w.worstNdToPx, 0.5);
    EXPECT_TRUE(w.ndFaults.empty()) << w.ndFaults.front();
  }
  bool From(const char* id) const {
    const FPLN& p = rig_->Planner().PrimaryFPLN;
    return p.lNbL > 0 && std::strncmp(p.L[0]->szIdent, id, std::strlen(id)) == 0;
  }
  std::unique_ptr<FlightRig> rig_;
};

// The idents from the origin to the destination, space-separated; a
// discontinuity shows as "--"; the predictions' pseudo waypoints left out.
std::string Route(const FPLN& p) {
  std::string s;
  for (int32_t i = 0; i < p.lNbL; ++i) {
    const EleFpln& e = *p.L[i];
    if (e.lType == planner_traits::kPseudo) continue;
    if (!s.empty()) s += ' ';
    std::string id(e.szIdent, strnlen(e.szIdent, 8));
    while (!id.empty() && id.back() == ' ') id.pop_back();  // a leg's name is padded
    s += e.lType == planner_traits::kDisco ? std::string("--")
                                           : id;
    if (e.lType == planner_traits::kDest) break;
  }
  return s;
}

// The elements F-PLN shows on MCDU 1 from its top to the end of the plan,
// the first row read at each scroll (one element a press): idents cut at
// their first blank, a discontinuity "--", pseudo waypoints left out.
std::string FplnPage(FlightRig& rig) {
  std::string s;
  if (!rig.Keys(0, "<F-PLN>")) return "no F-PLN page";
  for (int n = 0; n < 60; ++n) {
    std::string row = rig.Line(0, 3);
    if (row == "------END OF F-PLN------") return s;
    row = row == "---F-PLN DISCONTINUITY--" ? "--" : row.substr(0, row.find(' '));
    if (!row.empty() && row[0] != '(') s += (s.empty() ? "" : " ") + row;
    if (!rig.Keys(0, "<K14>")) return s + " (not scrolled)";
  }
  return s + " (no end)";
}

TEST_F(Flight, PreflightOnMcdu1sKeysBuildsTheWholeRoute) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  const FPLN& p = Pl();
  const std::string route = Route(p);
  EXPECT_EQ(route, "XAOR09L 1500 XWA01 XWA02 XWA03 XTM02 XTM01 XADS36") << pxtest::DumpPlan(p);
  EXPECT_STREQ(p.szSid[0], "XSID1");
  EXPECT_STREQ(p.szStar[0], "XSTR1");
  EXPECT_STREQ(p.ProcRwy[0].szRwy, "09L");
  EXPECT_STREQ(p.ProcRwy[1].szRwy, "36");
  EXPECT_STREQ(p.szAltn, "XADU");  // the city pair's alternate, as INIT A offered it
  // F-PLN shows that plan, without a discontinuity before the destination,
  // then the missed approach
  const std::string page = FplnPage(*rig_);
  EXPECT_EQ(page.substr(0, route.size() + 1), route + " ") << page << "\n" << rig_->Lines(0);
  EXPECT_EQ(page.find("--"), std::string::npos) << page;
  // INIT A, INIT B and PERF TAKE OFF as the keys left them
  EXPECT_EQ(p.lCrzFl, kCrzFl);
  EXPECT_EQ(rig_->Planner().Fields.Pages.lIrsAligned, 1);
  EXPECT_DOUBLE_EQ(p.dZfw, 180.0);
  EXPECT_DOUBLE_EQ(p.dBlock, 20.0);
  EXPECT_EQ(p.lCostIndex, 0);
  EXPECT_EQ(p.lV1, 150);
  EXPECT_EQ(p.lVr, 155);
  EXPECT_EQ(p.lV2, 162);
  EXPECT_EQ(p.lFlaps, 1);
  EXPECT_EQ(rig_->Steerer().lPhase, PHASE_PREFLIGHT);
  const std::string ev = rig_->Host().Events();
  EXPECT_EQ(ev.find("PLANNER "), std::string::npos) << ev;
  EXPECT_EQ(ev.find("DATABASE "), std::string::npos) << ev;
}

TEST_F(Flight, TakeOffThrustWithTheFlightDirectorsRollsAndLiftsOff) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  SManettes& man = rig_->Manettes();
  SModelAv& av = rig_->ModelAv();
  SSteerer& st = rig_->Steerer();
  rig_->Host().Record().Steerer.lApEngAlt = 100;
  rig_->Fcu().dSelAlt = kCrzFl * 100.0;
  man.lEngineRunning[0] = man.lEngineRunning[1] = 1;
  man.lFlapsLever = 1;
  for (int i = 0; i < 20; ++i) rig_->Cycle();
  // the preparation's runway, 09L: the trainer put the aircraft on its
  // threshold (the sample's 2700.0 N, 299.5 E, 400 ft), on its course 090
  EXPECT_EQ(av.dLatitude, 2700.0);
  EXPECT_EQ(av.dLongitude, 299.5);
  EXPECT_EQ(av.dAltitude, 400.0);
  EXPECT_EQ(av.dHeading, 90.0);
  ASSERT_EQ(st.lPhase, PHASE_PREFLIGHT);
  EXPECT_EQ(st.cFdEngaged, 3) << "both flight directors on once the IRS are aligned";
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  rig_->Cycle();
  EXPECT_EQ(st.lPhase, PHASE_TAKE_OFF);
  // along the roll the ground states rise one by one to lift-off
  std::vector<int32_t> states{av.lAcState};
  for (int n = 0; n < 90 * 10 && av.lAcState != MODELAV_STATE_AIRBORNE; ++n) {
    rig_->Cycle();
    if (av.lAcState != states.back()) states.push_back(av.lAcState);
  }
  EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 4, 5, MODELAV_STATE_AIRBORNE}));
  EXPECT_GE(av.dCas, Pl().lVr);
  EXPECT_NEAR(av.dHeading, 90.0, 1.0);
}

// The aircraft weighs what the preparation entered on INIT B: ZFW 180 t and
// block 20 t make 200 t with 20 t of fuel, the weight fraction between the
// A330's 120 t and 233 t 80 / 113. Its VLS is then 110 + 40 x 80 / 113 =
// 138.3186 kt clean (x 1.35 with the flaps up, at flaps 1 for the take-off x
// 1.13 x 1.12 / 1.23 = 1.028943, 1+F's stall speed over FULL's), F 130 + 31
// x 80 / 113 = 151.9469, S 155 + 43 x 80 / 113 = 185.4425, green dot 188 + 42
// x 80 / 113 = 217.7345 (at the model's old fixed 180 t, VLS was 131.2).
// Another block in preflight (25 t) weighs again; in flight a new weight is
// PLANNER's, and the aircraft burns on from its own.
TEST_F(Flight, TheAircraftWeighsTheZfwAndBlockOfThePreparation) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  // the block changed to 25 t: 205 t, VLS 140.0885 (flaps 1 on the runway
  // x 1.028943: 144.1409, under V2 162); in flight FUEL PRED's GW 190 t
  closedloop::CheckPreparedWeights(*rig_, pilot_,
                                   {200.0, 20.0, 138.31858, 151.94690, 185.44248, 217.73451, "<INIT><K13>",
                                    "25.0", 25.0, 205.0, 140.08850 * 1.028943, 180.0, "190.0", 190.0});
}

TEST_F(Flight, TakeOffToCruiseKeepsEveryInvariant) {
  Watch w;
  w.phases.push_back(rig_->Steerer().lPhase);  // before the first key
  ASSERT_NO_FATAL_FAILURE(Preflight());
  Watch::Note(w.phases, rig_->Steerer().lPhase);
  Watch::Note(w.vertModes, int32_t{rig_->Steerer().cVertMode});  // none before the take-off
  LineUp();
  int n = Fly(w, 30 * 60 * 10, [this] { return From("XWA01") && rig_->Steerer().cVertMode == 10; });
  ASSERT_TRUE(From("XWA01")) << "after " << n / 10 << " s";
  n += Fly(w, 60 * 10, [] { return false; });
  {
    SCOPED_TRACE("cruise");
    ExpectNdShows("XWA02");
  }
  n += Fly(w, 30 * 60 * 10, [this] { return From("XWA03"); });
  ASSERT_TRUE(From("XWA03")) << "after " << n / 10 << " s";
  EXPECT_EQ(w.phases, (std::vector<int32_t>{PHASE_DONE, PHASE_PREFLIGHT, PHASE_TAKE_OFF, PHASE_CLIMB,
                                            PHASE_CRUISE}));
  // SRS, managed climb, cruise-level capture, cruise-level hold
  EXPECT_EQ(w.vertModes, (std::vector<int32_t>{0, 1, 3, 11, 10}));
  EXPECT_TRUE(w.holdWithoutCapture.empty());
  EXPECT_LE(w.worstHeldFt, 50.0);
  EXPECT_NEAR(rig_->ModelAv().dAltitude, kCrzFl * 100.0, 50.0);
  EXPECT_EQ(w.froms, (std::vector<std::string>{"XAOR09L", "1500", "XWA01", "XWA02", "XWA03"}));
  // ND runs before PLANNER sequences: its TO follows the FROM a cycle late
  EXPECT_EQ(w.ndTos, (std::vector<std::string>{"1500", "XWA01", "XWA02", "XWA03"}));
  EXPECT_LE(w.worstNavXtk, 1.5);
  EXPECT_LE(w.worstAfterAltLegXtk, 2.0);
  EXPECT_LE(w.worstStraightXtk, 0.3);
  EXPECT_EQ(w.apAtEngAlt, 2) << "AP 1 engaged below the engagement height";
  EXPECT_GT(w.liftOffCycles, 0);
  EXPECT_LT(w.liftOffBankDeg, 5.0) << "the wings level from lift-off to 30 ft";
  EXPECT_EQ(std::count(Posted().begin(), Posted().end(), std::string("LAT DISCONT AHEAD")), 0);
  EXPECT_EQ(rig_->Host().Events().find("PLANNER "), std::string::npos) << rig_->Host().Events();
  ExpectNoDebugOrPrompt();
  ExpectNdFollowed(w);
}

TEST_F(Flight, SavedInCruiseAndRestoredIntoFreshModulesTheFlightGoesOnIdentically) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  LineUp();
  TimerWatch::Install();
  Watch w;
  Fly(w, 30 * 60 * 10, [this] { return From("XWA01") && rig_->Steerer().cVertMode == 10; });
  ASSERT_TRUE(From("XWA01"));
  std::string fromAtEnd;
  ASSERT_NO_FATAL_FAILURE(fromAtEnd = SaveFlyRestoreCompare(w));
  EXPECT_EQ(fromAtEnd.substr(0, 5), "XWA02") << "a waypoint sequenced within the 10 minutes";
}

TEST_F(Flight, SavedInTheHoldAndRestoredIntoFreshModulesTheFlightGoesOnIdentically) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  ASSERT_NO_FATAL_FAILURE(HoldAtXwa03());
  LineUp();
  TimerWatch::Install();
  Watch w;
  // the second lap begun: its end, the exit asked and flown within the 10 minutes
  Fly(w, 60 * 60 * 10, [this] { return pilot_.fixPassages == 2; });
  ASSERT_EQ(pilot_.fixPassages, 2);
  std::string fromAtEnd;
  ASSERT_NO_FATAL_FAILURE(fromAtEnd = SaveFlyRestoreCompare(w));
  EXPECT_TRUE(pilot_.exitAsked);
  EXPECT_EQ(fromAtEnd.substr(0, 5), "XWA03");
  EXPECT_EQ(rig_->Steerer().lHoldingPhase, 0) << "left the hold within the 10 minutes";
}

TEST_F(Flight, ACutShortLeverFileIsRefusedAloneTheOtherModulesRestoreTheCruise) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  LineUp();
  Watch w;
  Fly(w, 30 * 60 * 10, [this] { return From("XWA01") && rig_->Steerer().cVertMode == 10; });
  ASSERT_TRUE(From("XWA01"));
  pxtest::TempDir saved;
  ASSERT_EQ(rig_->Host().Save(saved.Path(), "MEMO"), 0) << rig_->Host().Events();
  const std::string levers = saved / "MEMO07.BIN";  // MANETTES
  const std::string bytes = pxtest::ReadFile(levers);
  ASSERT_GT(bytes.size(), 8u);
  ASSERT_TRUE(pxtest::WriteFile(levers, bytes.substr(0, bytes.size() - 1)));
  const double lat = rig_->ModelAv().dLatitude;
  const px::ManualClock clock = *rig_->Host().ScriptedClock();

  rig_.reset();
  rig_ = std::make_unique<FlightRig>(&clock);
  ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  EXPECT_EQ(rig_->Restore(saved.Path(), "MEMO"), ERR_STATE_FILE);
  const std::string line = "State file of " + std::to_string(bytes.size() - 1) + " bytes refused (" +
                           std::to_string(bytes.size()) + " expected).";
  EXPECT_NE(rig_->Host().Events().find(line), std::string::npos) << rig_->Host().Events();
  // MANETTES kept its fresh state; the aircraft, the plan and STEERER are back in cruise
  EXPECT_EQ(rig_->Manettes().lLeverPos[0], LEVER_IDLE);
  EXPECT_EQ(rig_->ModelAv().dLatitude, lat);
  EXPECT_TRUE(From("XWA01"));
  EXPECT_EQ(rig_->Steerer().lPhase, PHASE_CRUISE);
}

TEST_F(Flight, TheHoldAtXwa03IsEnteredFlownTwiceAndLeftAtItsFix) {
  Watch w;
  ASSERT_NO_FATAL_FAILURE(Preflight());
  ASSERT_NO_FATAL_FAILURE(HoldAtXwa03());
  LineUp();
  int n = Fly(w, 60 * 60 * 10, [this] { return pilot_.fixPassages == 2; });
  ASSERT_EQ(pilot_.fixPassages, 2) << "after " << n / 10 << " s";
  {
    SCOPED_TRACE("second lap");
    ExpectNdShows("XWA03");
    ExpectNdShowsTheHold();
  }
  n += Fly(w, 60 * 60 * 10, [this] { return From("XTM01"); });
  ASSERT_TRUE(From("XTM01")) << "after " << n / 10 << " s";
  // arriving on 000 at a left-hand hold whose inbound course is 180: the
  // teardrop entry HoldEntryType chose, then the laps
  ASSERT_GE(w.holdPhases.size(), 5u);
  EXPECT_EQ(std::vector<int32_t>(w.holdPhases.begin(), w.holdPhases.begin() + 5),
            (std::vector<int32_t>{6, 7, 8, 10, 5}));
  // the entry's arrival, two laps, and the exit's passage where it sequenced
  EXPECT_EQ(pilot_.fixPassages, 1 + kLapsBeforeExit + 1);
  EXPECT_TRUE(pilot_.exitAsked);
  EXPECT_EQ(rig_->Steerer().lHoldingPhase, 0);
  EXPECT_EQ(rig_->Steerer().lHoldExit, 0);
  EXPECT_LE(w.worstFromHoldFixNm, 0.0) << "beyond leg + 4 radii of the fix: " << w.worstHoldWhere;
  // the teardrop's turn back to the fix to the left, the hold's side
  ExpectHoldAsFlown(w, 1);
  EXPECT_EQ(w.froms, (std::vector<std::string>{"XAOR09L", "1500", "XWA01", "XWA02", "XWA03", "XTM02", "XTM01"}));
  EXPECT_EQ(w.ndTos, (std::vector<std::string>{"1500", "XWA01", "XWA02", "XWA03", "XTM02", "XTM01"}));
  EXPECT_LE(w.worstNavXtk, 1.5);
  EXPECT_LE(w.worstHeldFt, 50.0);
  EXPECT_EQ(std::count(Posted().begin(), Posted().end(), std::string("LAT DISCONT AHEAD")), 0);
  ExpectNoDebugOrPrompt();
  ExpectNdFollowed(w);
}

// Arriving on 000 at XWA03, the hold typed on the HOLD page with another
// inbound course or turn: a left-hand hold inbound 270 is entered parallel
// (its turn back to the right, toward the holding side), a right-hand hold
// inbound 270 direct. (The database's hold, left inbound 180, is the
// teardrop flown above.)
TEST_F(Flight, TheParallelAndDirectEntriesAtXwa03CrossTheFixAlongItsInboundCourse) {
  struct Case {
    const char* what;
    int32_t inbound;
    char turn;
    std::vector<int32_t> entry;
    int32_t entryTurn;
  };
  const Case cases[] = {
      {"parallel", 270, 'L', {12, 13, 14, 15, 16, 11, 5}, 2},
      {"direct", 270, 'R', {1, 2, 3, 4, 5}, 0},  // (phase 0 lasts no cycle)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig_.reset();
    rig_ = std::make_unique<FlightRig>();
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    Listen();
    pilot_ = closedloop::Pilot{};
    pilot_.holdInbound = c.inbound;
    pilot_.holdTurn = c.turn;
    Watch w;
    ASSERT_NO_FATAL_FAILURE(Preflight());
    ASSERT_NO_FATAL_FAILURE(HoldAtXwa03());
    LineUp();
    int n = Fly(w, 90 * 60 * 10, [this] { return pilot_.exitAsked && rig_->Steerer().lHoldingPhase == 0; });
    ASSERT_TRUE(pilot_.exitAsked && rig_->Steerer().lHoldingPhase == 0) << "after " << n / 10 << " s";
    ASSERT_GE(w.holdPhases.size(), c.entry.size());
    EXPECT_EQ(std::vector<int32_t>(w.holdPhases.begin(), w.holdPhases.begin() + c.entry.size()), c.entry);
    EXPECT_EQ(rig_->Steerer().lHoldTurn, c.turn == 'R' ? 2 : 1);
    // Left on 270 at the fix, the route turns 160 degrees toward XTM02,
    // 5.9 NM away: the aircraft turns back to it and sequences it.
    n += Fly(w, 15 * 60 * 10, [this] { return From("XTM02"); });
    EXPECT_TRUE(From("XTM02")) << "after " << n / 10 << " s";
    ExpectHoldAsFlown(w, c.entryTurn);
    ExpectNoDebugOrPrompt();
  }
}

TEST_F(Flight, AfterTheHoldTheDescentCapturesAndHoldsTheApproachAltitude) {
  pilot_.descend = true;
  Watch w;
  ASSERT_NO_FATAL_FAILURE(Preflight());
  ASSERT_NO_FATAL_FAILURE(HoldAtXwa03());
  LineUp();
  Fly(w, 60 * 60 * 10, [this] { return pilot_.exitAsked && rig_->Steerer().lHoldingPhase == 0; });
  ASSERT_EQ(rig_->Steerer().lPhase, PHASE_CRUISE);
  const size_t before = w.vertModes.size();
  const int n = Fly(w, 10 * 60 * 10, [this] { return rig_->Steerer().cVertMode == 8; });
  ASSERT_EQ(rig_->Steerer().cVertMode, 8) << "after " << n / 10 << " s";
  Fly(w, 30 * 10, [] { return false; });  // held 30 s
  // (the preflight was before the first watched cycle; the hold left inside
  // the slowing's distance, the (DECEL) behind the aircraft begins the
  // approach phase on the way down)
  EXPECT_EQ(w.phases,
            (std::vector<int32_t>{PHASE_TAKE_OFF, PHASE_CLIMB, PHASE_CRUISE, PHASE_DESCENT, PHASE_APPROACH}));
  // the cruise-level hold, managed descent, altitude capture, altitude hold
  EXPECT_EQ(std::vector<int32_t>(w.vertModes.begin() + before - 1, w.vertModes.end()),
            (std::vector<int32_t>{10, 4, 9, 8}));
  EXPECT_TRUE(w.holdWithoutCapture.empty());
  EXPECT_LE(w.worstHeldFt, 50.0);
  EXPECT_NEAR(rig_->ModelAv().dAltitude, kApprAltFt, 50.0);
  EXPECT_NEAR(rig_->ModelAv().dCas, rig_->Steerer().dSpdTarget, 5.0);
  ExpectNoDebugOrPrompt();
  ExpectNdFollowed(w);
}

TEST_F(Flight, TheIlsApproachLandsAndTheFlightEnds30sAfterTouchdown) {
  pilot_.descend = pilot_.approach = true;
  Watch w;
  w.phases.push_back(rig_->Steerer().lPhase);
  ASSERT_NO_FATAL_FAILURE(Preflight());
  Watch::Note(w.phases, rig_->Steerer().lPhase);
  Watch::Note(w.vertModes, int32_t{rig_->Steerer().cVertMode});  // none before the take-off
  ASSERT_NO_FATAL_FAILURE(HoldAtXwa03());
  LineUp();
  double touchdownS = -1, touchdownFt = 0;
  bool finalSeen = false;
  int n = 0;
  for (; n < 90 * 60 * 10 && !(touchdownS >= 0 && rig_->Steerer().lPhase == PHASE_DONE); ++n) {
    const int32_t state = rig_->ModelAv().lAcState;
    Step(w);
    // on the localizer below 1000 ft
    if (!finalSeen && rig_->Steerer().cLatMode == 8 && nd_.airborne && rig_->ModelAv().dRadioAlt < 1000.0) {
      finalSeen = true;
      SCOPED_TRACE("final");
      ExpectNdShows("XADS36");
      ExpectNdShowsTheFinal();
    }
    if (touchdownS < 0 && state == MODELAV_STATE_AIRBORNE && rig_->ModelAv().lAcState < state) {
      touchdownS = n / 10.0;
      touchdownFt = rig_->ModelAv().dAltitude;
    }
  }
  ASSERT_GE(touchdownS, 0) << "no touchdown after " << n / 10 << " s";
  // whole seconds of the day count the 30 s
  EXPECT_NEAR(n / 10.0 - touchdownS, 30.0, 1.0) << "the flight ends 30 s after touchdown";
  // rolled out to a stop
  Fly(w, 60 * 10, [this] { return rig_->ModelAv().dCas <= 0.0 && rig_->Steerer().cVertMode == 0; });
  EXPECT_EQ(w.phases, (std::vector<int32_t>{PHASE_DONE, PHASE_PREFLIGHT, PHASE_TAKE_OFF, PHASE_CLIMB,
                                            PHASE_CRUISE, PHASE_DESCENT, PHASE_APPROACH, PHASE_DONE}));
  // SRS, climb, cruise capture and hold, descent, glide slope track, land,
  // flare, roll-out (the hold left inside the slowing's distance, the
  // descent keeps the hold's speed to the (DECEL), behind the aircraft on
  // the way down, where the approach phase begins: its slowing flattens the
  // descent, which meets the glide slope on the beam above the chart's
  // altitude, within a dot and a fifth; gaining 250 kt first, it met the
  // beam from above 0.9 dot high, in its capture)
  EXPECT_EQ(w.vertModes, (std::vector<int32_t>{0, 1, 3, 11, 10, 4, 15, 20, 18, 19, 0}));
  EXPECT_GE(w.altAtGsCapture, kApprAltFt - 50.0);
  EXPECT_LT(std::fabs(w.gsDevAtCapture), 1.2);
  // on runway 36 at its threshold's elevation, and rolled out there
  EXPECT_NEAR(touchdownFt, kXads36ThresholdFt, 5.0);
  EXPECT_NEAR(rig_->ModelAv().dAltitude, kXads36ThresholdFt, 5.0);
  EXPECT_NEAR(rig_->ModelAv().dRadioAlt, 0.0, 1e-9);
  // the destination predicted at its elevation (PLANNER adds 50 ft) all
  // along; DECELERATE only once the aircraft has passed the top of descent,
  // level at the cruise level
  EXPECT_NEAR(w.destPredLowFt, kXads36ThresholdFt + 50.0, 10.0);
  EXPECT_NEAR(w.destPredHighFt, kXads36ThresholdFt + 50.0, 10.0);
  EXPECT_EQ(w.decelerates.size(), 1u) << "DECELERATE posted once";
  for (const Watch::Decelerate& d : w.decelerates) {
    EXPECT_GE(d.phase, PHASE_CRUISE) << "DECELERATE at " << d.altFt << " ft";
    EXPECT_NEAR(d.altFt, kCrzFl * 100.0, 50.0);
    EXPECT_GT(d.tdBeforeDestNm, 0.0) << "DECELERATE with no top of descent predicted";
    EXPECT_LE(d.distDestNm, d.tdBeforeDestNm + 0.5) << "DECELERATE " << d.distDestNm - d.tdBeforeDestNm
                                                    << " NM before the top of descent";
  }
  // NAV, localizer capture and track, none on the ground (none again once
  // the flight ended)
  ASSERT_GE(w.latModes.size(), 5u);
  EXPECT_EQ(std::vector<int32_t>(w.latModes.begin(), w.latModes.begin() + 5),
            (std::vector<int32_t>{0, 5, 7, 8, 0}));
  // the runway landed on the TO through the flare and the roll-out, after
  // the flight no TO (before, the runway was sequenced at the threshold: the
  // missed approach's XTM01, 11 NM behind, the TO on the runway)
  EXPECT_EQ(w.froms, (std::vector<std::string>{"XAOR09L", "1500", "XWA01", "XWA02", "XWA03", "XTM02",
                                               "XTM01", "PPOS"}));
  EXPECT_EQ(w.ndTos, (std::vector<std::string>{"1500", "XWA01", "XWA02", "XWA03", "XTM02", "XTM01", "XADS36", ""}));
  EXPECT_TRUE(finalSeen);
  // the wings level from lift-off to 30 ft
  EXPECT_GT(w.liftOffCycles, 0);
  EXPECT_LT(w.liftOffBankDeg, 5.0);
  // the approach phase began on one of its two conditions: the (DECEL)
  // point reached in NAV, or (no (DECEL) point predicted, as here) the
  // localizer captured
  if (w.apprStartTo == "(DECEL)") {
    EXPECT_EQ(w.apprStartLatMode, 5);
  } else {
    EXPECT_EQ(w.apprStartLatMode, 7) << "the approach phase began with " << w.apprStartTo << " as the TO";
    EXPECT_FALSE(w.apprStartDecelInPlan) << "the (DECEL) point was not the TO";
  }
  // the final flown at the approach speed (no VAPP entered: PERF APPR's VLS + 5)
  EXPECT_GT(w.finalCycles, 100);
  EXPECT_LE(w.worstFinalTargetKt, 5.0) << w.worstFinalWhere;
  EXPECT_LE(w.worstFinalCasKt, 5.0) << w.worstFinalWhere;
  // the touchdown at that speed, gently, in the runway's touchdown zone on its centreline
  ASSERT_TRUE(w.touchdown.seen);
  EXPECT_NEAR(w.touchdown.cas, w.touchdown.apprSpd, 10.0);
  EXPECT_LT(w.touchdown.sinkFpm, 600.0);
  EXPECT_GE(w.touchdown.pastThresholdFt, 0.0);
  EXPECT_LE(w.touchdown.pastThresholdFt, 1500.0);
  EXPECT_LE(w.touchdown.offCentrelineM, 30.0);
  EXPECT_LE(w.worstNavXtk, 1.5);
  EXPECT_LE(w.worstStraightXtk, 0.3);
  EXPECT_LE(w.worstHeldFt, 50.0);
  EXPECT_LE(w.worstFromHoldFixNm, 0.0) << w.worstHoldWhere;
  EXPECT_TRUE(w.holdWithoutCapture.empty());
  EXPECT_EQ(pilot_.fixPassages, 1 + kLapsBeforeExit + 1);
  // the height callouts in the order their heights were crossed, and the retard
  std::vector<std::string> played;
  std::istringstream log(pxtest::ReadFile(mciLog_));
  for (std::string line; std::getline(log, line);) {
    const size_t slash = line.rfind('/'), end = line.find(".wav");
    if (slash != std::string::npos && end != std::string::npos && end > slash)
      played.push_back(line.substr(slash + 1, end - slash - 1));
  }
  const std::vector<std::string> heights{"2thousan", "1thousan", "5hundred", "4hundred", "3hundred",
                                         "2hundred", "1hundred", "fifty",    "forty",    "thirty",
                                         "twenty",   "ten",      "five"};
  std::vector<std::string> called;
  for (const std::string& p : played)
    if (std::find(heights.begin(), heights.end(), p) != heights.end()) called.push_back(p);
  EXPECT_EQ(called, heights);
  EXPECT_EQ(std::count(played.begin(), played.end(), std::string("messp45")), 1) << "the retard";
  EXPECT_EQ(rig_->ModelAv().lAcState, MODELAV_STATE_GROUND);
  // the end-of-flight resets left the primary plan in its start form, no
  // leg of the flown route or its missed approach kept
  const FPLN& after = Pl();
  std::vector<std::pair<int32_t, std::string>> elements;
  for (int32_t i = 0; i < after.lNbL; ++i) elements.emplace_back(after.L[i]->lType, Trimmed(after.L[i]->szIdent));
  EXPECT_EQ(elements, (std::vector<std::pair<int32_t, std::string>>{{planner_traits::kWaypoint, "PPOS"},
                                                                    {planner_traits::kDisco, ""},
                                                                    {planner_traits::kEndFpln, ""},
                                                                    {planner_traits::kNoAltn, ""}}))
      << pxtest::DumpPlan(after);
  EXPECT_STREQ(after.szTo, "");
  EXPECT_EQ(after.lCrzFl, -1);
  EXPECT_EQ(std::count(Posted().begin(), Posted().end(), std::string("LAT DISCONT AHEAD")), 0);
  // no time constraint in the plan (a hold's leg time is none)
  EXPECT_EQ(std::count_if(Posted().begin(), Posted().end(),
                          [](const std::string& m) { return m.rfind("TIME ERROR AT", 0) == 0; }),
            0);
  ExpectNoDebugOrPrompt();
  ExpectNdFollowed(w);
}

// What the predictions made on the ground said of the flight, and what the
// flight then did.
struct PredictedAndFlown {
  double predMin = -1, predEfob = 0;         // origin to destination; EFOB there (t)
  double predTrip = 0;                       // the trip fuel (t)
  double predHoldMin = 0, predHoldFuel = 0;  // the one lap predicted at XWA03
  double flownMin = -1, fobAtTouchdown = 0;  // lift-off to touchdown; FOB then (t)
  double fobAtLiftoff = 0;                   // t
  double holdMin = 0, holdFuel = 0;          // time and fuel in the hold flown
};

class FlightPredictions : public Flight {
 protected:
  // The preflight at a cruise level, 20 s of cycles on the ground; the
  // predictions then taken from the plan; the flight to touchdown when asked.
  PredictedAndFlown PrepareAndFly(int32_t crzFl, bool bFly = true, bool descendAtTd = false) {
    PredictedAndFlown r;
    pilot_.crzFl = crzFl;
    pilot_.descendAtTd = descendAtTd;
    pilot_.descend = pilot_.approach = true;
    EXPECT_EQ(pilot_.Preflight(*rig_), "");
    EXPECT_EQ(pilot_.HoldAtXwa03(*rig_), "");
    for (int k = 0; k < 20 * 10; ++k) rig_->Cycle();
    const FPLN& p = Pl();
    EXPECT_EQ(p.lPredValid, 1) << pxtest::DumpPlan(p);
    int32_t dest = -1, hold = -1, td = -1;
    for (int32_t i = 0; i < p.lNbL && dest < 0; ++i) {
      if (p.L[i]->lType == planner_traits::kDest) dest = i;
      if (p.L[i]->lType == planner_traits::kHold) hold = i;
      if (p.L[i]->lType == planner_traits::kPseudo && std::strncmp(p.L[i]->szIdent, "(T/D)", 5) == 0) td = i;
    }
    if (dest < 0 || hold < 0 || td < 0) {
      ADD_FAILURE() << "no destination, hold or (T/D)\n" << pxtest::DumpPlan(p);
      return r;
    }
    // the descent only descends from the top of descent to the destination
    for (int32_t i = td + 1; i <= dest; ++i)
      EXPECT_LE(p.L[i]->dPredAlt, p.L[i - 1]->dPredAlt) << p.L[i]->szIdent << "\n" << pxtest::DumpPlan(p);
    r.predMin = p.L[dest]->dPredTime - p.L[0]->dPredTime;
    r.predEfob = rig_->Planner().Fields.Pages.Plan[0].dDestEfob;
    r.predTrip = p.dTripFuel;
    r.predHoldMin = p.L[hold + 1]->dPredTime - p.L[hold]->dPredTime;
    r.predHoldFuel = p.L[hold]->dEfob - p.L[hold + 1]->dEfob;
    if (!bFly) return r;
    LineUp();
    Watch w;
    double liftoffS = -1, holdFob = 0;
    bool wasInHold = false;
    for (int n = 0; n < 120 * 60 * 10; ++n) {
      const int32_t state = rig_->ModelAv().lAcState;
      Step(w);
      const SModelAv& av = rig_->ModelAv();
      if (liftoffS < 0 && av.lAcState == MODELAV_STATE_AIRBORNE) {
        liftoffS = n / 10.0;
        r.fobAtLiftoff = av.dFob;
      }
      if (w.inHold && !wasInHold) holdFob = av.dFob;
      if (w.inHold) r.holdMin += 0.1 / 60.0;
      if (!w.inHold && wasInHold) r.holdFuel = holdFob - av.dFob;
      wasInHold = w.inHold;
      if (state == MODELAV_STATE_AIRBORNE && av.lAcState < state) {
        r.flownMin = (n / 10.0 - liftoffS) / 60.0;
        r.fobAtTouchdown = av.dFob;
        break;
      }
    }
    return r;
  }
  // The time and the fuel at touchdown within 10 % of the prediction, the
  // laps flown in the hold beyond the one predicted taken out.
  static void ExpectNearTheFlight(const PredictedAndFlown& r) {
    ASSERT_GT(r.flownMin, 0.0) << "no touchdown";
    EXPECT_GT(r.holdMin, r.predHoldMin) << "the hold flown for at least its predicted lap";
    const double flownMin = r.flownMin - r.holdMin + r.predHoldMin;
    const double fob = r.fobAtTouchdown + r.holdFuel - r.predHoldFuel;
    EXPECT_GT(r.predEfob, 0.0);
    EXPECT_NEAR(r.predMin, flownMin, 0.1 * flownMin)
        << "predicted " << r.predMin << " min, flown " << r.flownMin << " min with " << r.holdMin
        << " min in the hold (one lap predicted: " << r.predHoldMin << " min)";
    EXPECT_NEAR(r.predEfob, fob, 0.1 * fob)
        << "predicted EFOB " << r.predEfob << " t, " << r.fobAtTouchdown << " t at touchdown with "
        << r.holdFuel << " t burnt in the hold (one lap predicted: " << r.predHoldFuel << " t)";
  }
  // The trip fuel predicted on the ground against the fuel burnt from
  // lift-off to touchdown (the aircraft burns none on the ground), the laps
  // flown in the hold beyond the one predicted taken out: within 10 %.
  static void ExpectTheTripBurnt(const PredictedAndFlown& r) {
    const double burnt = r.fobAtLiftoff - (r.fobAtTouchdown + r.holdFuel - r.predHoldFuel);
    EXPECT_NEAR(r.predTrip, burnt, 0.1 * burnt)
        << "predicted trip " << r.predTrip << " t, burnt " << r.fobAtLiftoff - r.fobAtTouchdown << " t with "
        << r.holdFuel << " t in the hold (one lap predicted: " << r.predHoldFuel << " t)";
  }
};

// With nothing set by hand, the model's speeds fill PERF APPR and the managed
// speeds, and the predictions made on the ground before take-off tell the
// time and fuel of the flight to touchdown.
TEST_F(FlightPredictions, AtFl120TheGroundPredictionsMatchTheFlight) {
  const PredictedAndFlown r = PrepareAndFly(kCrzFl);
  const FPLN& p = Pl();
  SCOPED_TRACE(::testing::Message() << "predicted " << r.predMin << " min, EFOB " << r.predEfob << " t");
  ExpectNearTheFlight(r);
  // VLS in the landing configuration, F, S and green dot in the type's range
  // (landing near 198 t: green dot 1.65 VLS)
  EXPECT_GE(p.dApprDouble, 125.0);
  EXPECT_LE(p.dApprDouble, 145.0);
  EXPECT_GT(p.dApprSpd[0], p.dApprDouble);
  EXPECT_GT(p.dApprSpd[1], p.dApprSpd[0]);
  EXPECT_GE(p.dApprSpd[2], 205.0);
  EXPECT_LE(p.dApprSpd[2], 235.0);
  EXPECT_GE(p.dClbManSpd, 280.0);
  EXPECT_LE(p.dClbManSpd, 320.0);
}

// The sample flight at FL120 flown as the predictions fly it, the descent
// begun at (T/D) with the hold at XWA03 ahead: the aircraft burns the trip
// fuel predicted on the ground.
TEST_F(FlightPredictions, TheSampleFlightBurnsTheTripFuelPredictedOnTheGround) {
  const PredictedAndFlown r = PrepareAndFly(kCrzFl, true, true);
  SCOPED_TRACE(::testing::Message() << "predicted " << r.predMin << " min, trip " << r.predTrip << " t");
  ExpectNearTheFlight(r);
  ExpectTheTripBurnt(r);
}

// The same preparation at FL350, where climb and descent meet below it
// over the short route: one top of climb and descent together, the
// destination predicted with fuel left, and the time and fuel of the flight
// (the FCU set to that top of climb) told as at FL120.
TEST_F(FlightPredictions, AtFl350TheGroundPredictionsMatchTheFlight) {
  const PredictedAndFlown r = PrepareAndFly(350);
  SCOPED_TRACE(::testing::Message() << "predicted " << r.predMin << " min, EFOB " << r.predEfob << " t");
  EXPECT_GT(r.predEfob, 15.0);
  EXPECT_LT(r.predEfob, 20.0);
  EXPECT_GT(r.predMin, 30.0);
  EXPECT_LT(r.predMin, 60.0);
  ExpectNearTheFlight(r);
}

}  // namespace
namespace {

constexpr int32_t kMsgPageUpdate = 38;  // "PAGE UPDATE IN PROCESS"

// The screen line of MCDU 1 below the first line that begins with `header`;
// "" when there is none.
std::string LineBelow(FlightRig& rig, const std::string& header) {
  for (int32_t n = 1; n < 14; ++n)
    if (rig.Line(0, n).rfind(header, 0) == 0) return rig.Line(0, n + 1);
  return "";
}

// The trainee's view of a started trainer, nothing set by hand: after INIT
// A, the departure, the arrival, INIT B and 20 s on the ground, F-PLN shows
// the destination's time and EFOB, INIT B the trip, PERF CLB a managed speed,
// PERF APPR the characteristic speeds and VLS; and a lateral revision is
// taken at once, not refused while predictions are awaited.
TEST_F(Flight, AStartedTrainerShowsPredictionsAndTakesRevisions) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  for (int k = 0; k < 20 * 10; ++k) rig_->Cycle();
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  const std::string dest = LineBelow(*rig_, " DEST   TIME  DIST  EFOB");
  ASSERT_EQ(dest.rfind("XADS", 0), 0u) << rig_->Lines(0);
  EXPECT_EQ(dest.find('-'), std::string::npos) << dest;
  EXPECT_GT(std::atof(dest.substr(20).c_str()), 10.0) << dest;  // EFOB, t
  EXPECT_GT(std::atoi(dest.substr(8, 4).c_str()), 20) << dest;   // time, minutes after take-off
  ASSERT_TRUE(rig_->Keys(0, "<INIT><K13>"));
  const std::string trip = LineBelow(*rig_, "TRIP/TIME");
  EXPECT_GT(std::atof(trip.c_str()), 0.5) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, "<PERF><6R>"));
  ASSERT_EQ(rig_->Line(0, 1).find("CLB") != std::string::npos, true) << rig_->Lines(0);
  EXPECT_GE(std::atoi(LineBelow(*rig_, " MANAGED").c_str()), 200) << rig_->Lines(0);
  ASSERT_TRUE(rig_->Keys(0, "<6R><6R><6R>"));
  ASSERT_EQ(rig_->Line(0, 1).find("APPR") != std::string::npos, true) << rig_->Lines(0);
  const std::string vls = LineBelow(*rig_, " VAPP      VLS");
  EXPECT_GE(std::atoi(vls.substr(11, 3).c_str()), 125) << rig_->Lines(0);
  EXPECT_LE(std::atoi(vls.substr(11, 3).c_str()), 150) << rig_->Lines(0);
  EXPECT_GE(std::atoi(vls.substr(0, 4).c_str()), 130) << "VAPP " << vls;
  EXPECT_NE(LineBelow(*rig_, " TEMP   SLT RETR").find("S="), std::string::npos) << rig_->Lines(0);
  EXPECT_NE(LineBelow(*rig_, "MAG WIND   CLEAN").find("O="), std::string::npos) << rig_->Lines(0);
  Posted().clear();
  HoldAtXwa03();
  EXPECT_EQ(std::count(Posted().begin(), Posted().end(), std::string("PAGE UPDATE IN PROCESS")), 0);
  EXPECT_EQ(std::count(PostedNumbers().begin(), PostedNumbers().end(), kMsgPageUpdate), 0);
}

}  // namespace
