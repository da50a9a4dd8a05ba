// The callouts and aural warnings as the sound library hears them (MCI.LOG)
// and as the PFD and the MCDUs are told.
#include <string>
#include <vector>

#include "flight_fixture.h"

namespace {

using steertest::Flight;

// Base state for these tests: airborne at 250 kt in the climb phase, 5000 ft with 20000 ft
// selected, gear down and every callout switched on. A test changes only what its alert depends
// on, then runs cycles and looks at the text they add to the sound log.
class Callouts : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    for (int32_t& c : Host().lCallout) c = 1;
    R().lNoApFd = 0;
    R().cFmaMsg = 0;
    R().lPhase = PHASE_CLIMB;
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dCas = 250;
    m.dVmax = 340;
    m.dAltitude = 5000;
    rig.Fcu().dSelAlt = 20000;
    rig.Manettes().lGearDown = 1;
    // Timed alerts count in these steps; Times() replaces the value and leaves its own behind, so
    // a Step() after it runs on that period.
    Host().dDt = 0.5;
  }
  // One callout step; the sounds it played.
  std::string Step() {
    // The log only grows, so its length beforehand marks where this cycle's sounds begin.
    const size_t before = pxtest::ReadFile(mciLog_).size();
    steerer::Callouts(rig.St());
    return pxtest::ReadFile(mciLog_).substr(before);
  }
  // The radio altitude goes from `from` to `to` in one cycle.
  std::string Through(double from, double to) {
    // The first cycle only makes `from` the previous height, and what it plays is thrown away.
    // Without it the crossing would be measured from whatever height the last case left.
    rig.ModelAv().dRadioAlt = from;
    Step();
    rig.ModelAv().dRadioAlt = to;
    return Step();
  }
  // Cycles of `dt` seconds for `seconds`: the times at which `sound` played.
  std::vector<double> Times(const std::string& sound, double seconds, double dt) {
    Host().dDt = dt;
    std::vector<double> at;
    // Adding 0.5 rounds to the nearest count, so a quotient that falls just short of 200 does not
    // lose a cycle. Cycle 0 is time 0.0.
    const int n = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < n; ++i)
      if (Step().find(sound) != std::string::npos) at.push_back(i * dt);
    return at;
  }
  void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    // A differing count ends the helper here, before the loop could index past the end of `got`.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
  }
};

TEST_F(Callouts, HeightCalloutsOnePerCycleAndOnlyWhenSwitchedOn) {
  struct Case {
    const char* name;
    double from, to;
    int32_t off;  // a callout switched off, -1 none
    const char* want;
  };
  // The calls come a little above the height they name: 505 ft is enough for "500" and 7 ft for
  // "five". When one cycle crosses several heights, the highest alone decides, even if it is
  // switched off.
  const Case cases[] = {
      {"1000 switched off", 1020, 1000, 3, ""},
      {"500 still plays", 520, 505, 3, "5hundred.wav"},
      {"two thresholds in one cycle", 520, 400, -1, "5hundred.wav"},
      // the first height crossed is switched off: the next one crossed in
      // the same cycle does not play in its place
      {"1000 off, 500 crossed with it", 1020, 500, 3, ""},
      {"50 off, 40 crossed with it", 60, 44, 9, ""},
      {"1000 on, 500 crossed with it", 1020, 500, -1, "1thousan.wav"},
      {"2500 in its second form", 2520, 2500, 0, "25hun.wav"},
      {"2500 in its first form", 2520, 2500, -1, "2t5hund.wav"},
      {"five", 10, 7, -1, "five.wav"},
      {"climbing calls nothing", 480, 520, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Switches back on the callout that the previous row turned off.
    for (int32_t& s : Host().lCallout) s = 1;
    if (c.off >= 0) Host().lCallout[c.off] = 0;
    const std::string played = Through(c.from, c.to);
    if (*c.want == '\0') {
      EXPECT_EQ(played.find("MCI_PlayMessage"), std::string::npos) << played;
    } else {
      EXPECT_EQ(steertest::Occurrences(played, "MCI_PlayMessage"), 1) << played;
      EXPECT_NE(played.find(c.want), std::string::npos) << played;
    }
  }
}

TEST_F(Callouts, DecisionHeightRetardAndV1) {
  Df(PF_PerfApproachDh).lEntered = 1;
  // With a decision height of 200 ft, 305 ft brings the "100 above" call and 205 ft the minimum,
  // while 206 ft does not.
  rig.Planner().Fields.Pages.Plan[0].lDh = 200;
  EXPECT_NE(Through(310, 305).find("100above.wav"), std::string::npos);
  EXPECT_NE(Through(210, 205).find("minimum.wav"), std::string::npos);
  EXPECT_EQ(Through(220, 206).find("minimum.wav"), std::string::npos);
  EXPECT_NE(Through(25, 22).find("messp45.wav"), std::string::npos);

  R().lPhase = PHASE_TAKE_OFF;
  Pl().lV1 = 140;
  rig.ModelAv().dRadioAlt = 0;
  // The airspeed stays at 250 throughout, so it is the ground speed passing 140 that brings the
  // call; going on from 141 to 150 crosses nothing.
  rig.ModelAv().dGroundSpeed = 139;
  Step();
  rig.ModelAv().dGroundSpeed = 141;
  EXPECT_NE(Step().find("V_one.wav"), std::string::npos);
  rig.ModelAv().dGroundSpeed = 150;
  EXPECT_EQ(Step().find("V_one.wav"), std::string::npos);
}

TEST_F(Callouts, OverspeedToneEvery6Point8SecondsThenStopped) {
  rig.ModelAv().dCas = 345;  // above VMAX + 4
  // The first tone comes in the very first cycle; a fourth would fall at 20.4 s, outside the run.
  ExpectTimes(Times("messp2.wav", 20.0, 0.1), {0.0, 6.8, 13.6});
  rig.ModelAv().dCas = 340;
  EXPECT_EQ(steertest::Occurrences(Step(), "MCI_StopMessage"), 1);
  // The timer rests at a value beyond the 6.8 s period, and the stop is sent once, not in each
  // quiet cycle.
  EXPECT_EQ(In().dOverspeedTimer, 10.0);
  EXPECT_EQ(Step().find("MCI_StopMessage"), std::string::npos);
}

TEST_F(Callouts, AutopilotOffAndLeverRemindersKeepTheirPeriods) {
  In().lApOffWarn = 1;
  // Starting from zero, the tone waits a full period: cycle 13, at 1.3 s, is the fourteenth step
  // of 0.1 s, which makes 1.4 s.
  In().dApOffToneTimer = 0;
  ExpectTimes(Times("messp3.wav", 5.0, 0.1), {1.3, 2.7, 4.1});
  In().lApOffWarn = 0;
  R().cFmaMsg = 4;
  // Ten steps of 0.5 s make the 5 s period, so the first reminder falls in cycle 9, at 4.5 s.
  ExpectTimes(Times("messp1.wav", 12.0, 0.5), {4.5, 9.5});
}

TEST_F(Callouts, AltitudeAlertPassing750FtBelowTheFcuAltitude) {
  rig.Fcu().dSelAlt = 10000;
  rig.Manettes().lGearDown = 0;
  R().cApEngaged = 0;
  // The alert height is 10000 - 750 = 9250 ft, which the climb from 9200 to 9260 passes.
  rig.ModelAv().dAltitude = 9200;
  Step();
  rig.ModelAv().dAltitude = 9260;
  EXPECT_NE(Step().find("C_Chord.wav"), std::string::npos);
  // With an autopilot engaged no chord.
  R().cApEngaged = 1;
  // Going back below 9250 repeats the same crossing, leaving the autopilot as the only difference.
  rig.ModelAv().dAltitude = 9200;
  Step();
  rig.ModelAv().dAltitude = 9260;
  EXPECT_EQ(Step().find("C_Chord.wav"), std::string::npos);
}

TEST_F(Callouts, BaroSettingsApartAlertSixSecondsLaterOnTheGround) {
  Host().lPilotSide = 2;
  rig.ModelAv().lAcState = 0;
  rig.Fcu().cFcuState[1] = rig.Fcu().cFcuState[2] = 1;
  rig.Fcu().dBaro[0] = 1013;
  rig.Fcu().dBaro[1] = 1001;
  rig.Fcu().lLastEvent = FCU_EVT_BARO1_A;
  Step();
  // The knob event lasts one cycle; the delay then runs on without it.
  rig.Fcu().lLastEvent = 0;
  // Eleven cycles after the event are 5.5 s and stay silent; the twelfth reaches 6 s.
  for (int i = 1; i < 12; ++i) EXPECT_EQ(Step().find("messp1.wav"), std::string::npos) << i;
  EXPECT_EQ(Calls("PfdBaroAlert(1)"), 0);
  EXPECT_NE(Step().find("messp1.wav"), std::string::npos);
  EXPECT_EQ(Calls("PfdBaroAlert(1)"), 1);
  EXPECT_EQ(In().dBaroDisTimer, -1.0);
}

TEST_F(Callouts, CheckQfeOnTheSideWhoseBaroWasSet) {
  pxtest::TempDir dir;
  R().lPhase = PHASE_DESCENT;
  rig.Fcu().cFcuState[1] = 2;
  Df(PF_PerfApproachQnh).lState = FIELD_VALUE;
  rig.Planner().Fields.Pages.Plan[0].dQnhShown = 1013;
  Pl().lDestElev = 0;
  rig.Fcu().lLastEvent = FCU_EVT_BARO1_A;
  // At 28 ft per hPa, 5 hPa is 140 ft and 3 hPa is 84 ft, so the message limit lies between them.
  // The destination elevation of 0 lets the setting be compared with the 1013 directly.
  rig.Fcu().dBaro[0] = 1008;  // 5 hPa: 140 ft off
  Step();
  EXPECT_EQ(Calls("EffMessage(9, \"\", 0)"), 1);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 9, \"\", 1)"), 1);
  rig.Fcu().dBaro[0] = 1010;  // 3 hPa: 84 ft off
  Step();
  EXPECT_EQ(Calls("EffMessage(9, \"\", 1)"), 1);
  // The call log is not cleared between the two steps, so a count still at 1 means that nothing
  // new was posted.
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 9, \"\", 1)"), 1);
}

}  // namespace

namespace {

TEST(CalloutsTwoMcdus, CheckQfeOnlyOnTheMcduOfTheSideSet) {
  // The shared fixture builds its rig without a second MCDU, so this test sets up its own.
  pxtest::SteererRig::Options o;
  o.secondMcdu = true;
  pxtest::SteererRig rig(o);
  ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
  steerer::Steerer& st = rig.St();
  st.pHost->dDt = 0.5;
  rig.Rec().lPhase = PHASE_APPROACH;
  rig.Manettes().lGearDown = 1;
  rig.Planner().Fields.df[PF_PerfApproachQnh].lState = FIELD_VALUE;
  rig.Planner().Fields.Pages.Plan[0].dQnhShown = 1013;
  rig.Planner().PrimaryFPLN.lDestElev = 0;
  SFcu& f = rig.Fcu();
  // Both sides have the same mode and the same error, so only the event can decide which MCDU gets
  // the message.
  f.cFcuState[1] = f.cFcuState[2] = 2;
  f.dBaro[0] = f.dBaro[1] = 1008;  // 140 ft off
  rig.Log().Clear();
  f.lLastEvent = FCU_EVT_BARO1_B;
  steerer::Callouts(st);
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 1);
  EXPECT_EQ(rig.Log().Count("Mcdu2AffMessageTexte"), 0);
  f.lLastEvent = FCU_EVT_BARO2_B;
  steerer::Callouts(st);
  // Still the one message from side 1's event: side 2's went to the other MCDU alone.
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 1);
  ASSERT_EQ(rig.Log().Count("Mcdu2AffMessageTexte"), 1);
  EXPECT_EQ(rig.Log().Last("Mcdu2AffMessageTexte")->Text(), "Mcdu2AffMessageTexte(2, 8, 9, \"\", 1)");
  // Side 2 back in QNH mode: removed on MCDU 2 alone.
  f.cFcuState[2] = 1;
  f.lLastEvent = FCU_EVT_BARO2_A;
  // Earlier cycles may have logged removals on MCDU 1, so the count is compared with its value
  // just before this step.
  const int before = rig.Log().Count("EffMessage");
  steerer::Callouts(st);
  EXPECT_EQ(rig.Log().Count("EffMessage"), before);
  EXPECT_EQ(rig.Log().Last("Mcdu2EffMessage")->Text(), "Mcdu2EffMessage(9, \"\", 1)");
}

}  // namespace
