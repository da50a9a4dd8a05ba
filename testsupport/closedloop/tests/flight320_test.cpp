// The A320 trainer flown: the FMA strip's A320 texts, and the sample flight
// on the A320 libraries, prepared on MCDU 1's keys and flown from the
// levers and the FCU to the runway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
#include "modelav/module.h"
#include "panels/fma.h"
#include "records/compute.h"
#include "records/steerer_traits.h"
#include "weights_check.h"

namespace {

// The A320 codes as the strip shows them: the expedite modes, the cruise
// level held in 12 after a capture in 11, the A320 armed codes.
TEST(A320Fma, ModesAndArmedCodesOfTheA320) {
  struct Case {
    int32_t mode;
    const char* text;
  } cases[] = {{7, "EXP CLB"}, {8, "EXP DES"}, {10, "ALT"}, {11, "ALT*"},
               {12, "ALT CRZ"}, {13, "ALT CST"}, {16, "G/S"}, {18, "FINAL"}, {21, "LAND"}};
  for (const Case& c : cases) EXPECT_EQ(panels::VertModeText(c.mode, "+1500"), c.text) << c.mode;
  EXPECT_EQ(panels::VertModeText(2, "-1000"), "V/S -1000");
  EXPECT_EQ(panels::VertModeText(9, "-3.0'"), "FPA -3.0'");
  EXPECT_EQ(panels::LatModeText(9), "GA TRK");
  SSteerer s{};
  s.cAltArmed = 2;
  s.cVertArmed = 5;
  s.cLatArmed = 3;
  s.cFmaMsg = 1;
  const panels::Fma f = panels::FmaOf(s);
  EXPECT_EQ(f.col[1].armed, "ALT G/S");
  EXPECT_EQ(f.col[2].armed, "NAV");
  EXPECT_EQ(f.col[0].third, "LVR CLB");
}

}  // namespace

namespace {

using closedloop::FlightRig;
using closedloop::Pilot;

constexpr double kXads36ThresholdFt = 250.0;  // the sample's XADS 36
constexpr double kXwa01Lat = 2740.0, kXwa01Long = 300.0;  // the sample's XWA01, where the step begins
constexpr int32_t kCrzFl = Pilot::kA320CrzFl, kStepFt = Pilot::kA320StepFt;

// What the A320 flight showed, cycle by cycle.
struct Watch {
  std::vector<int32_t> phases, vertModes, latModes;
  bool lvrClb = false;          // LVR CLB on the strip after the thrust reduction
  double retardRaFt = -1;       // radio altitude of the first retard law
  double liftOffBankDeg = 0;    // the most bank from lift-off to 30 ft
  bool touchdown = false;
  double fobAtLiftoff = -1, fobAtTouchdown = 0;  // t
  // MODELAV's pitch: the least and most on the glide slope at flaps FULL
  // (1000 to 100 ft), in the cruise at FL100, and at the touchdown (the
  // last cycle in the air)
  double gsPitchLo = 90, gsPitchHi = -90, crzPitchLo = 90, crzPitchHi = -90, tdPitch = 0;
  double tdCas = 0, tdApprSpd = 0, tdSinkFpm = 0, tdPastThresholdFt = 0, tdOffCentrelineM = 0;
  // (T/D): NM from it to the destination along the plan, on the ground and
  // the farthest and nearest in the cruise before the step (-1: none)
  double groundTdNm = -1, crzTdFarNm = -1, crzTdNearNm = 1e9;
  double tdNm = -1;             // the last cycle's, while the plan holds it
  // Each DECELERATE posted on MCDU 1: the phase, altitude, the aircraft's
  // distance to the destination and the (T/D)'s of the cycle before.
  struct Decelerate {
    int32_t phase;
    double altFt, distDestNm, tdNm;
  };
  std::vector<Decelerate> decelerates;
  int stepDeleted = 0;          // "STEP DELETED" posted
  // The step: the "(S/C)" point and the step's "(T/C)" the plan showed, the
  // aircraft where it left FL100 (20 ft above) and where it reached the
  // step level (20 ft below), the phases and modes meanwhile.
  double scLat = 0, scLong = 0, stepTcLat = 0, stepTcLong = 0;
  double leftLat = 0, leftLong = 0, reachedLat = 0, reachedLong = 0;
  bool left = false, reached = false;
  int32_t crzFlReached = 0;     // CRZ FL once the step level was reached
  std::vector<int32_t> stepPhases, stepModes;
  // The approach phase's first cycle: the TO element before it and the
  // lateral mode; the first localizer capture after it.
  std::string apprTo;
  int32_t apprLatMode = -1;
  bool locAfterAppr = false;
  // The TO waypoints F-PLN (the plan's first point ahead) and the captain's
  // ND showed from the touchdown to the end of the flight.
  std::vector<std::string> rollOutTos, rollOutNdTos;
  std::string last;             // the last cycle, for failure notes
  template <class T>
  static void Note(std::vector<T>& v, const T& x) {
    if (v.empty() || v.back() != x) v.push_back(x);
  }
};

std::vector<int32_t>& PostedNumbers() {
  static std::vector<int32_t> v;
  return v;
}

class A320Flight : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("PX_MCI_LOG", mciLog_.c_str(), 1);
    rig_ = std::make_unique<FlightRig>();
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    PostedNumbers().clear();
    SMcdu& m = rig_->Mcdu(0);
    show_ = m.AffMessageTexte;
    m.AffMessageTexte = [](int32_t mode, int32_t colour, int32_t number, const char* text, int32_t flag) {
      PostedNumbers().push_back(number);
      return show_ ? show_(mode, colour, number, text, flag) : int32_t{0};
    };
    rig_->Cycle();
  }
  void TearDown() override { ::unsetenv("PX_MCI_LOG"); }
  static inline int32_t (*show_)(int32_t, int32_t, int32_t, const char*, int32_t) = nullptr;

  const SCompute& Compute() { return *static_cast<SCompute*>(rig_->Host().Record().Compute.pRecord); }
  // VAPP as PERF APPR shows it: entered, else VLS + 5 of the landing weight.
  double ApproachSpeed() { return rig_->Planner().PrimaryFPLN.dVapp; }
  // NM from the pseudo waypoint named so to the destination along the
  // primary plan, -1 when the plan holds none.
  double ToDest(const char* ident) {
    const FPLN& p = rig_->Planner().PrimaryFPLN;
    double nm = -1;
    for (int32_t i = 1; i < p.lNbL; ++i) {
      if (p.L[i]->lType == planner_traits::kDest) return nm;
      if (nm >= 0) nm += p.L[i]->dLegDist;
      else if (std::strcmp(p.L[i]->szIdent, ident) == 0) nm = p.L[i]->dLegDist;
    }
    return -1;
  }
  void Step(Watch& w) {
    const SModelAv& av = rig_->ModelAv();
    const SSteerer& st = rig_->Steerer();
    const FPLN& pl = rig_->Planner().PrimaryFPLN;
    const int32_t state = av.lAcState, phase = st.lPhase;
    const double vs = av.dVertSpd;
    const std::string to = pl.lNbL > 1 ? pl.L[1]->szIdent : "";
    const size_t posted = PostedNumbers().size();
    const double pitch = ModelAvPitch();
    pilot_.Step(*rig_);
    for (size_t k = posted; k < PostedNumbers().size(); ++k) {
      if (PostedNumbers()[k] == MCDU_MSG_DECELERATE)
        w.decelerates.push_back({st.lPhase, av.dAltitude, pl.dDistDest, w.tdNm});
      w.stepDeleted += PostedNumbers()[k] == MCDU_MSG_STEP_DELETED;
    }
    w.tdNm = ToDest("(T/D)");
    if (st.lPhase == PHASE_CRUISE && pilot_.stepState == 0 && w.tdNm >= 0) {
      w.crzTdFarNm = std::max(w.crzTdFarNm, w.tdNm);
      w.crzTdNearNm = std::min(w.crzTdNearNm, w.tdNm);
    }
    WatchStep(w);
    if (phase == PHASE_DESCENT && st.lPhase == PHASE_APPROACH) {
      w.apprTo = to;
      w.apprLatMode = st.cLatMode;
    }
    if (st.lPhase == PHASE_APPROACH && !w.apprTo.empty() && st.cLatMode == 7) w.locAfterAppr = true;
    Watch::Note(w.phases, st.lPhase);
    Watch::Note(w.vertModes, int32_t{st.cVertMode});
    Watch::Note(w.latModes, int32_t{st.cLatMode});
    if (st.cFmaMsg == 1 && panels::FmaOf(st).col[0].third == "LVR CLB") w.lvrClb = true;
    if (w.retardRaFt < 0 && st.lAthrCond == 2) w.retardRaFt = av.dRadioAlt;
    if (av.lAcState == MODELAV_STATE_AIRBORNE && av.dRadioAlt < 30.0 && st.lPhase == PHASE_TAKE_OFF)
      w.liftOffBankDeg = std::max(w.liftOffBankDeg, std::fabs(av.dBank));
    if (w.fobAtLiftoff < 0 && av.lAcState == MODELAV_STATE_AIRBORNE) w.fobAtLiftoff = av.dFob;
    if (st.cVertMode == steerer_traits::kVertGsTrack && rig_->Manettes().lFlapsLever == 4 &&
        av.dRadioAlt < 1000.0 && av.dRadioAlt > 100.0) {
      w.gsPitchLo = std::min(w.gsPitchLo, ModelAvPitch());
      w.gsPitchHi = std::max(w.gsPitchHi, ModelAvPitch());
    }
    if (st.cVertMode == steerer_traits::kVertCrzAlt && pilot_.stepState == 0 && std::fabs(av.dBank) < 1.0) {
      w.crzPitchLo = std::min(w.crzPitchLo, ModelAvPitch());
      w.crzPitchHi = std::max(w.crzPitchHi, ModelAvPitch());
    }
    if (state == MODELAV_STATE_AIRBORNE && av.lAcState < state && !w.touchdown) {
      w.touchdown = true;
      w.tdPitch = pitch;
      w.fobAtTouchdown = av.dFob;
      w.tdCas = av.dCas;
      w.tdApprSpd = ApproachSpeed();
      w.tdSinkFpm = -vs;
      const BddRunway& rwy = rig_->Planner().PrimaryFPLN.ProcRwy[1];
      const double nm = Compute().CalcDistance(rwy.dLat, rwy.dLong, av.dLatitude, av.dLongitude);
      const double off = (Compute().CalcBearing(rwy.dLat, rwy.dLong, av.dLatitude, av.dLongitude) -
                          std::abs(rwy.lBearing)) * M_PI / 180.0;
      w.tdPastThresholdFt = nm * std::cos(off) * 6076.12;
      w.tdOffCentrelineM = std::fabs(nm * std::sin(off)) * 1852.0;
    }
    if (w.touchdown && st.lPhase == PHASE_APPROACH) {
      const FPLN& p = rig_->Planner().PrimaryFPLN;
      std::string to;
      for (int32_t i = 1; i < p.lNbL && to.empty(); ++i)
        if (p.L[i]->lType != planner_traits::kPseudo) to = p.L[i]->szIdent;
      Watch::Note(w.rollOutTos, to);
      std::string nd(rig_->NdFrame(0).txtToIdent.szText);
      nd.erase(nd.find_last_not_of(' ') + 1);
      nd.erase(0, nd.find_first_not_of(' '));
      Watch::Note(w.rollOutNdTos, nd);
    }
    char line[240];
    std::snprintf(line, sizeof line, "phase %d vert %d lat %d alt %.0f ra %.0f cas %.0f hdg %.0f dist %.1f to %s",
                  st.lPhase, st.cVertMode, st.cLatMode, av.dAltitude, av.dRadioAlt, av.dCas, av.dHeading,
                  rig_->Planner().PrimaryFPLN.dDistDest,
                  rig_->Planner().PrimaryFPLN.lNbL > 1 ? rig_->Planner().PrimaryFPLN.L[1]->szIdent : "");
    w.last = line;
  }

  // The step as the plan placed it and as the aircraft flew it.
  void WatchStep(Watch& w) {
    const SModelAv& av = rig_->ModelAv();
    const FPLN& pl = rig_->Planner().PrimaryFPLN;
    if (pilot_.stepState == 1) {
      for (int32_t i = 1; i + 1 < pl.lNbL; ++i)
        if (std::strcmp(pl.L[i]->szIdent, "(S/C)") == 0) {
          w.scLat = pl.L[i]->dLat;
          w.scLong = pl.L[i]->dLong;
          for (int32_t k = i + 1; k < pl.lNbL; ++k)
            if (std::strcmp(pl.L[k]->szIdent, "(T/C)") == 0) {
              w.stepTcLat = pl.L[k]->dLat;
              w.stepTcLong = pl.L[k]->dLong;
              break;
            }
        }
    }
    if (pilot_.stepState != 2 || w.reached) return;
    w.stepPhases.push_back(rig_->Steerer().lPhase);
    Watch::Note(w.stepModes, int32_t{rig_->Steerer().cVertMode});
    if (!w.left && av.dAltitude > kCrzFl * 100.0 + 20.0) {
      w.left = true;
      w.leftLat = av.dLatitude;
      w.leftLong = av.dLongitude;
    }
    if (av.dAltitude >= kStepFt - 20.0) {
      w.reached = true;
      w.reachedLat = av.dLatitude;
      w.reachedLong = av.dLongitude;
      w.crzFlReached = pl.lCrzFl;
    }
  }

  pxtest::TempDir logDir_;
  std::string mciLog_ = logDir_ / "mci.log";
  std::unique_ptr<FlightRig> rig_;
  Pilot pilot_;
};

// The A320 weighs what the preparation entered on INIT B: ZFW 60 t and
// block 8 t make 68 t with 8 t of fuel, the weight fraction between the
// A320's 45 t and 78 t 23 / 33. Its VLS is then 105 + 35 x 23 / 33 =
// 129.3939 kt clean (x 1.35 with the flaps up, at flaps 1 for the take-off x
// 1.13 x 1.12 / 1.23 = 1.028943, 1+F's stall speed over FULL's), F 120 + 35
// x 23 / 33 = 144.3939, S 145 + 45 x 23 / 33 = 176.3636, green dot 175 + 53
// x 23 / 33 = 211.9394 (at the model's old fixed 64 t, VLS was 125.2).
// Another block in preflight (10 t) weighs again; in flight a new weight is
// PLANNER's, and the aircraft burns on from its own.
TEST_F(A320Flight, TheAircraftWeighsTheZfwAndBlockOfThePreparation) {
  ASSERT_EQ(pilot_.Preflight(*rig_), "");
  // the block changed to 10 t: 70 t, VLS 105 + 35 x 25 / 33 = 131.5152
  // (flaps 1 on the runway x 1.028943: 135.3216, under V2 150); in flight
  // FUEL PRED's GW 72 t
  closedloop::CheckPreparedWeights(*rig_, pilot_,
                                   {68.0, 8.0, 129.39394, 144.39394, 176.36364, 211.93939, "<INIT><K12>", "10.0",
                                    10.0, 70.0, 131.51515 * 1.028943, 60.0, "72.0", 72.0});
}

// The sample flight on the A320: the preflight on MCDU 1's keys, the
// take-off on the levers, AP1 and the managed climb to FL100, the cruise,
// a step climb to FL120 inserted at XWA01 on VERT REV / STEP PRED 10 s into
// the cruise and flown from its point by an ALT push, the descent pushed
// once the top of descent is behind (DECELERATE), the approach phase from
// the (DECEL) point, APPR within 25 NM, the ILS 36 at XADS and the landing,
// the flight ending 30 s after touchdown.
TEST_F(A320Flight, PreparedByKeysFliesFromTheLeversAndFcuToTheRunway) {
  pilot_ = Pilot::A320Sample();
  const std::string failed = pilot_.Preflight(*rig_);
  ASSERT_EQ(failed, "");
  // the company route's runway, 09L: the trainer put the aircraft on its
  // threshold (the sample's 2700.0 N, 299.5 E, 400 ft), on its course 090
  rig_->Cycle();
  EXPECT_EQ(rig_->ModelAv().dLatitude, 2700.0);
  EXPECT_EQ(rig_->ModelAv().dLongitude, 299.5);
  EXPECT_EQ(rig_->ModelAv().dAltitude, 400.0);
  EXPECT_EQ(rig_->ModelAv().dHeading, 90.0);
  pilot_.LineUp(*rig_);
  Watch w;
  w.groundTdNm = ToDest("(T/D)");
  w.phases.push_back(rig_->Steerer().lPhase);
  int n = 0;
  for (; n < 90 * 60 * 10 && !(w.touchdown && rig_->Steerer().lPhase == PHASE_DONE); ++n) Step(w);
  ASSERT_EQ(pilot_.stepState, 2) << pilot_.stepFailed;
  ASSERT_TRUE(w.touchdown) << "no touchdown after " << n / 10 << " s: " << w.last;
  EXPECT_EQ(w.phases, (std::vector<int32_t>{PHASE_PREFLIGHT, PHASE_TAKE_OFF, PHASE_CLIMB, PHASE_CRUISE,
                                            PHASE_DESCENT, PHASE_APPROACH, PHASE_DONE}));
  // The runway landed on stays the TO, on F-PLN and on the ND, through the
  // roll-out. Before, it was sequenced at the threshold: the missed
  // approach's XTM01, 11 NM behind, was the TO on the runway.
  EXPECT_EQ(w.rollOutTos, std::vector<std::string>{"XADS36"});
  EXPECT_EQ(w.rollOutNdTos, std::vector<std::string>{"XADS36"});
  // The end of the flight shows A/C STATUS: the model and version, the
  // engine on the ENG line.
  for (int k = 0; k < 5; ++k) Step(w);
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, 3);
  EXPECT_EQ(rig_->Line(0, 1).substr(6, 8), "A320-214");
  EXPECT_EQ(rig_->Line(0, 3).substr(0, 12), "CFM56-5-B4  ");
  // the managed climb, the cruise level held, the managed descent, the
  // glide slope captured and tracked, land, flare and roll-out
  for (int32_t m : {3, 12, 4, 15, 16, 21, 19, 20})
    EXPECT_NE(std::find(w.vertModes.begin(), w.vertModes.end(), m), w.vertModes.end()) << "mode " << m;
  EXPECT_NE(std::find(w.latModes.begin(), w.latModes.end(), 5), w.latModes.end()) << "NAV";
  EXPECT_TRUE(w.lvrClb);
  EXPECT_GT(w.retardRaFt, 30.0);
  EXPECT_LE(w.retardRaFt, 40.0);
  EXPECT_LT(w.liftOffBankDeg, 5.0);
  EXPECT_NEAR(w.tdCas, w.tdApprSpd, 10.0);
  EXPECT_LT(w.tdSinkFpm, 600.0);
  EXPECT_GE(w.tdPastThresholdFt, 0.0);
  EXPECT_LE(w.tdPastThresholdFt, 1500.0);
  EXPECT_LE(w.tdOffCentrelineM, 30.0);
  EXPECT_NEAR(rig_->ModelAv().dAltitude, kXads36ThresholdFt, 5.0);
  // the pitch a trainee expects: on the 3-degree glide slope at FULL +2 to
  // +4 (hand-worked: 67 t, 133 to 140 kt, stall speed 128.3 / 1.23 =
  // 104.3 kt, angle of attack -3.5 + 17 x 0.62 to 0.55: +3.9 to +2.8),
  // level at FL100 clean +2 to +4 (250 kt: -1 + 13 x (140.9 / 250)^2 =
  // +3.1), raised by the flare at the touchdown
  EXPECT_GE(w.gsPitchLo, 2.0);
  EXPECT_LE(w.gsPitchHi, 4.0);
  EXPECT_GE(w.crzPitchLo, 2.0);
  EXPECT_LE(w.crzPitchHi, 4.0);
  EXPECT_GT(w.tdPitch, w.gsPitchHi + 1.0);

  // (T/D) stays where the ground plan put it all through the cruise at FL100
  ASSERT_GT(w.groundTdNm, 0.0);
  EXPECT_NEAR(w.crzTdFarNm, w.groundTdNm, 1.0);
  EXPECT_NEAR(w.crzTdNearNm, w.groundTdNm, 1.0);

  // The step: "(S/C)" at XWA01, the climb begun there (the pilot pushes
  // within 0.3 NM of it; leaving the level by 20 ft takes the aircraft a
  // few seconds, under 0.2 NM at 250 kt) and flown in the cruise phase in
  // the managed climb to FL120, held there in ALT CRZ, the step cleared
  // without "STEP DELETED"; FL120 reached within 5 NM of the step's
  // predicted top of climb (PLANNER's gradient against the aircraft's: the
  // aircraft, 52 kt below the cruise speed of 302 kt as it leaves FL100's
  // speed limit, gives up climb for speed over the first 1500 ft, some 3
  // NM that the predicted climb at the gradient does not fly).
  const SCompute& k = Compute();
  EXPECT_LT(k.CalcDistance(w.scLat, w.scLong, kXwa01Lat, kXwa01Long), 0.01);
  ASSERT_TRUE(w.left);
  EXPECT_LT(k.CalcDistance(w.leftLat, w.leftLong, w.scLat, w.scLong), 0.5);
  ASSERT_TRUE(w.reached);
  ASSERT_NE(w.stepTcLat, 0.0);
  EXPECT_LT(k.CalcDistance(w.reachedLat, w.reachedLong, w.stepTcLat, w.stepTcLong), 5.0);
  for (int32_t ph : w.stepPhases) EXPECT_EQ(ph, PHASE_CRUISE);
  EXPECT_EQ(w.stepModes.front(), 3);  // the managed climb from the push on
  EXPECT_EQ(w.crzFlReached, kStepFt / 100);
  EXPECT_NE(std::find(w.vertModes.begin(), w.vertModes.end(), 12), w.vertModes.end());
  EXPECT_EQ(w.stepDeleted, 0);

  // DECELERATE once, at the step level in the cruise, as the aircraft
  // passed (T/D) (within a prediction run's 1.5 s, 0.5 NM); the descent
  // pushed then
  ASSERT_EQ(w.decelerates.size(), 1u) << "DECELERATE posted once";
  const Watch::Decelerate& d = w.decelerates[0];
  EXPECT_EQ(d.phase, PHASE_CRUISE);
  EXPECT_NEAR(d.altFt, kStepFt, 50.0);
  ASSERT_GT(d.tdNm, 0.0) << "DECELERATE with no top of descent predicted";
  EXPECT_LE(d.distDestNm, d.tdNm);
  EXPECT_GE(d.distDestNm, d.tdNm - 0.5);

  // the approach phase from the (DECEL) point in NAV, then the localizer
  EXPECT_EQ(w.apprTo, "(DECEL)");
  EXPECT_EQ(w.apprLatMode, 5);
  EXPECT_TRUE(w.locAfterAppr);
}

// The sample flight at FL100 as the ground predictions fly it (no step
// climb): the aircraft burns the trip fuel predicted on the ground, within
// 10 %, from lift-off to touchdown (it burns none on the ground).
TEST_F(A320Flight, TheSampleFlightBurnsTheTripFuelPredictedOnTheGround) {
  pilot_ = Pilot::A320Sample();
  pilot_.stepAt = nullptr;
  ASSERT_EQ(pilot_.Preflight(*rig_), "");
  for (int k = 0; k < 20 * 10; ++k) rig_->Cycle();
  ASSERT_EQ(rig_->Planner().PrimaryFPLN.lPredValid, 1);
  const double predTrip = rig_->Planner().PrimaryFPLN.dTripFuel;
  pilot_.LineUp(*rig_);
  Watch w;
  for (int n = 0; n < 90 * 60 * 10 && !w.touchdown; ++n) Step(w);
  ASSERT_TRUE(w.touchdown) << w.last;
  const double burnt = w.fobAtLiftoff - w.fobAtTouchdown;
  EXPECT_NEAR(predTrip, burnt, 0.1 * burnt) << "predicted trip " << predTrip << " t, burnt " << burnt << " t";
}

}  // namespace
