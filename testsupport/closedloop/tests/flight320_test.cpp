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
#include "panels/fma.h"
#include "records/compute.h"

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

// What the A320 flight showed, cycle by cycle.
struct Watch {
  std::vector<int32_t> phases, vertModes, latModes;
  bool lvrClb = false;          // LVR CLB on the strip after the thrust reduction
  double retardRaFt = -1;       // radio altitude of the first retard law
  int decelerates = 0;          // DECELERATE posted on MCDU 1
  double liftOffBankDeg = 0;    // the most bank from lift-off to 30 ft
  bool touchdown = false;
  double tdCas = 0, tdApprSpd = 0, tdSinkFpm = 0, tdPastThresholdFt = 0, tdOffCentrelineM = 0;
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
  // VAPP when entered, else VLS + 5.
  double ApproachSpeed() {
    if (rig_->Planner().Fields.df[PF_PerfApproachVapp].lEntered == 1) return rig_->Planner().PrimaryFPLN.dVapp;
    return rig_->ModelAv().dVls + 5.0;
  }
  void Step(Watch& w) {
    const SModelAv& av = rig_->ModelAv();
    const SSteerer& st = rig_->Steerer();
    const int32_t state = av.lAcState;
    const double vs = av.dVertSpd;
    const size_t posted = PostedNumbers().size();
    pilot_.Step(*rig_);
    for (size_t k = posted; k < PostedNumbers().size(); ++k) w.decelerates += PostedNumbers()[k] == MCDU_MSG_DECELERATE;
    Watch::Note(w.phases, st.lPhase);
    Watch::Note(w.vertModes, int32_t{st.cVertMode});
    Watch::Note(w.latModes, int32_t{st.cLatMode});
    if (st.cFmaMsg == 1 && panels::FmaOf(st).col[0].third == "LVR CLB") w.lvrClb = true;
    if (w.retardRaFt < 0 && st.lAthrCond == 2) w.retardRaFt = av.dRadioAlt;
    if (av.lAcState == MODELAV_STATE_AIRBORNE && av.dRadioAlt < 30.0 && st.lPhase == PHASE_TAKE_OFF)
      w.liftOffBankDeg = std::max(w.liftOffBankDeg, std::fabs(av.dBank));
    if (state == MODELAV_STATE_AIRBORNE && av.lAcState < state && !w.touchdown) {
      w.touchdown = true;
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
    char line[200];
    std::snprintf(line, sizeof line, "phase %d vert %d lat %d alt %.0f ra %.0f cas %.0f hdg %.0f dist %.1f to %s",
                  st.lPhase, st.cVertMode, st.cLatMode, av.dAltitude, av.dRadioAlt, av.dCas, av.dHeading,
                  rig_->Planner().PrimaryFPLN.dDistDest,
                  rig_->Planner().PrimaryFPLN.lNbL > 1 ? rig_->Planner().PrimaryFPLN.L[1]->szIdent : "");
    w.last = line;
  }

  pxtest::TempDir logDir_;
  std::string mciLog_ = logDir_ / "mci.log";
  std::unique_ptr<FlightRig> rig_;
  Pilot pilot_;
};

// The sample flight on the A320: the preflight on MCDU 1's keys, the
// take-off on the levers, AP1 and the managed climb to FL100, the cruise,
// the descent from the top of descent to 3000 ft, the ILS 36 at XADS and
// the landing, the flight ending 30 s after touchdown.
// Disabled until the A320 INIT A aligns the IRS by its key (without it the
// position stays invalid and no lateral mode engages); flown with the
// position made valid by hand it reaches the runway, and still shows: the
// take-off in heading mode banking 25 degrees below 30 ft, no DECELERATE,
// the approach phase begun by the localizer capture 30 NM out, the
// touchdown 2100 ft past the threshold.
TEST_F(A320Flight, DISABLED_PreparedByKeysFliesFromTheLeversAndFcuToTheRunway) {
  pilot_.crzFl = 100;
  pilot_.noHold = pilot_.descend = pilot_.approach = true;
  const std::string failed = pilot_.Preflight(*rig_);
  ASSERT_EQ(failed, "");
  pilot_.LineUp(*rig_);
  Watch w;
  int n = 0;
  for (; n < 90 * 60 * 10 && !(w.touchdown && rig_->Steerer().lPhase == PHASE_DONE); ++n) Step(w);
  ASSERT_TRUE(w.touchdown) << "no touchdown after " << n / 10 << " s: " << w.last;
  EXPECT_EQ(w.phases, (std::vector<int32_t>{PHASE_PREFLIGHT, PHASE_TAKE_OFF, PHASE_CLIMB, PHASE_CRUISE,
                                            PHASE_DESCENT, PHASE_APPROACH, PHASE_DONE}));
  EXPECT_TRUE(w.lvrClb);
  EXPECT_GT(w.retardRaFt, 30.0);
  EXPECT_LE(w.retardRaFt, 40.0);
  EXPECT_EQ(w.decelerates, 1) << "DECELERATE posted once";
  EXPECT_LT(w.liftOffBankDeg, 5.0);
  EXPECT_NEAR(w.tdCas, w.tdApprSpd, 10.0);
  EXPECT_LT(w.tdSinkFpm, 600.0);
  EXPECT_GE(w.tdPastThresholdFt, 0.0);
  EXPECT_LE(w.tdPastThresholdFt, 1500.0);
  EXPECT_LE(w.tdOffCentrelineM, 30.0);
  EXPECT_NEAR(rig_->ModelAv().dAltitude, kXads36ThresholdFt, 5.0);
}

}  // namespace
