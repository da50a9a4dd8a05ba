// A selected vertical speed or path angle heading for the FCU altitude arms
// its capture once its rate is not 0, in each edition (its own mode
// numbers): a pull at 0 then a turn, a pull with the aircraft still level,
// with and without the glide slope armed beside it. And the knobs that
// leave the glide slope.
#include "flight_fixture.h"
#include "records/steerer_traits.h"

namespace {

namespace tr = steerer_traits;
using steertest::Flight;

// cAltArmed of the FCU altitude: 2 on the A320, 3 on the A330/A340.
constexpr uint8_t kArmFcuAlt = tr::kA320 ? 2 : 3;

class VsArming : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    Reset();
  }
  // Level at 3000 ft in the approach phase, NAV, ALT, the FCU altitude 2000 ft.
  void Reset() {
    SSteerer& r = R();
    r.lNoApFd = 0;
    r.lPhase = PHASE_APPROACH;
    r.cLatMode = 5;
    r.lLatManaged = 2;
    r.cVertMode = tr::kVertAlt;
    r.lVertManaged = 1;
    r.cAltArmed = 0;
    r.dAltTarget = 2000;
    Pl().lCrzFl = 120;
    Pl().dDistDest = 20;
    rig.Fcu().dSelAlt = 2000;
    rig.Fcu().dSelVs = 0;
    rig.Fcu().dSelFpa = 0;
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dTas = 200;
    At(3000, 0);
    rig.Fcu().lHdgTrkSel = 0;
    rig.Fcu().lPbState[FCU_PB_APPR] = 0;
    r.cVertArmed = 0;
  }
  void At(double alt, double vs) {
    SModelAv& m = rig.ModelAv();
    m.dAltitude = m.dPressAlt = alt;
    m.dRadioAlt = alt - 100;
    m.dVertSpd = vs;
  }
  void Run(int32_t event = 0) {
    rig.Fcu().lLastEvent = event;
    steerer::VertModeLogic(rig.St());
    rig.Fcu().lLastEvent = 0;
  }
  // The glide slope armed beside: an ILS approach, APPR on, the ILS tuned.
  void GlideSlopeArmed() {
    Pl().lTypeAppr[0] = 2;
    rig.Fcu().lPbState[FCU_PB_APPR] = 1;
    rig.RadioNav().lIlsTuned = 1;
    R().cVertArmed = tr::kVertArmedGs;
  }
};

TEST_F(VsArming, APullAtZeroArmsTheFcuAltitudeOnceTurnedTowardIt) {
  for (const bool gs : {false, true}) {
    for (const bool fpa : {false, true}) {
      SCOPED_TRACE(std::string(gs ? "G/S armed" : "no approach armed") + (fpa ? ", FPA" : ", V/S"));
      Reset();
      if (gs) GlideSlopeArmed();
      rig.Fcu().lHdgTrkSel = fpa ? 1 : 0;
      Run(FCU_EVT_VS_PULL);  // the knob pulled in level flight: a rate of 0
      ASSERT_EQ(R().cVertMode, fpa ? tr::kVertFpa : tr::kVertVs);
      EXPECT_EQ(R().cAltArmed, 0);  // nothing to capture at 0
      // turned to -1500 ft/min (-3.0 degrees): the aircraft begins to descend
      if (fpa) rig.Fcu().dSelFpa = -3.0;
      else rig.Fcu().dSelVs = -1500;
      Run(kFcuVsTurnEvent);  // the knob turned (no event on the A320)
      At(2990, -700);
      Run();
      EXPECT_EQ(R().cAltArmed, kArmFcuAlt);
      if (gs) EXPECT_EQ(R().cVertArmed, tr::kVertArmedGs);
      // the capture at 0.3 x 1500 = 450 ft above it
      At(2460, -1500);
      Run();
      EXPECT_EQ(R().cVertMode, fpa ? tr::kVertFpa : tr::kVertVs);
      At(2440, -1500);
      Run();
      EXPECT_EQ(R().cVertMode, tr::kVertAltCapture);
      EXPECT_EQ(R().cAltArmed, 0);
    }
  }
}

// A rate pulled in level flight (the pull takes the V/S set beforehand):
// the FCU altitude arms as the aircraft leaves the level, not only in the
// cycle of the pull.
TEST_F(VsArming, APullWithARateArmsAsTheAircraftLeavesTheLevel) {
  for (const bool gs : {false, true}) {
    SCOPED_TRACE(gs ? "G/S armed" : "no approach armed");
    Reset();
    if (gs) GlideSlopeArmed();
    rig.Fcu().dSelVs = -1500;
    Run(FCU_EVT_VS_PULL);
    ASSERT_EQ(R().cVertMode, tr::kVertVs);
    EXPECT_EQ(R().cAltArmed, 0);
    At(2995, -300);
    Run();
    EXPECT_EQ(R().cAltArmed, kArmFcuAlt);
  }
}

// Heading away from the FCU altitude arms nothing; a rate of 0 arms nothing.
TEST_F(VsArming, NothingArmsAwayFromTheFcuAltitudeOrAtZero) {
  const struct {
    const char* name;
    double sel, vs;
  } cases[] = {{"-1500 with the FCU altitude above", -1500, -1500}, {"0 drifting down", 0, -200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    if (c.sel < 0) rig.Fcu().dSelAlt = 5000;
    rig.Fcu().dSelVs = c.sel;
    Run(FCU_EVT_VS_PULL);
    At(2980, c.vs);
    Run();
    Run();
    EXPECT_EQ(R().cAltArmed, 0);
  }
}

// Levelled by a V/S of 0 at the FCU altitude (within a hair of it, either
// side), the ALT knob pulled there (inside its 10 ft: no open mode) holds the
// altitude. Before, the V/S became a managed descent a hair above it (an
// open descent the next cycle), passed the FCU altitude at once with nothing
// to capture and flew on to the ground. 25 ft away, above or below, it
// opens as ever (and captures).
TEST_F(VsArming, AnAltKnobPulledAtTheFcuAltitudeFromAVsOfZeroHoldsIt) {
  const struct {
    double alt, sel;
    uint8_t mode;
  } cases[] = {{2000.3, 2000, tr::kVertAlt},
               {1999.7, 2000, tr::kVertAlt},
               {2000.0, 2000, tr::kVertAlt},
               {2025.0, 2000, tr::kVertOpenDes},
               {1975.0, 2000, tr::kVertOpenClb},
               {1000.0, 2000, tr::kVertOpenClb}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alt);
    Reset();
    R().lPhase = PHASE_CLIMB;
    rig.Fcu().dSelAlt = c.sel;
    At(c.alt, 0);
    Run(FCU_EVT_VS_PUSH);  // V/S 0 at the FCU altitude
    ASSERT_EQ(R().cVertMode, tr::kVertVs);
    Run(FCU_EVT_ALT_PULL);
    Run();
    EXPECT_EQ(R().cVertMode, c.mode);
    if (c.mode != tr::kVertAlt) continue;
    // a moment later, a little off (the path settling): still held
    At(c.alt - 1.0, -150);
    Run();
    Run();
    EXPECT_EQ(R().cVertMode, tr::kVertAlt);
  }
}

// On the glide slope below the FCU altitude (it was passed on the slope), a
// knob or the level-off button that leaves the approach engages its own
// mode and keeps it: the glide slope is neither armed nor engaged again in
// that run, nor reverted to V/S in the next. An ALT knob pulled with the FCU
// altitude 213 ft above at -1800 ft/min took the glide slope again in its
// run, then reverted to V/S at -1800 ft/min, on down away from the FCU
// altitude instead of climbing back to it.
TEST_F(VsArming, AKnobThatLeavesTheGlideSlopeKeepsItsOwnMode) {
  const struct {
    const char* name;
    int32_t event;  // 0: the level-off button
    double sel;
    uint8_t mode;
  } cases[] = {{"ALT pulled, the FCU altitude above", FCU_EVT_ALT_PULL, 3000, tr::kVertOpenClb},
               {"ALT pulled, the FCU altitude below", FCU_EVT_ALT_PULL, 1000, tr::kVertOpenDes},
               {"V/S pulled", FCU_EVT_VS_PULL, 3000, tr::kVertVs},
               {"LEVEL OFF", 0, 3000, tr::kVertAlt}};
  for (const auto& c : cases) {
    if (c.event == 0 && tr::kA320) continue;  // (the A320's button 4 is the expedite)
    SCOPED_TRACE(c.name);
    Reset();
    GlideSlopeArmed();
    SSteerer& r = R();
    r.cVertArmed = 0;
    r.cVertMode = tr::kVertGsTrack;
    r.lVertManaged = 2;
    r.cLatMode = tr::kLatLocTrack;
    rig.RadioNav().lGsValid = 3;
    rig.Fcu().dSelAlt = c.sel;
    rig.Fcu().dSelVs = -1800;
    At(2787, -1800);
    if (c.event == 0) rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 1;
    Run(c.event);
    EXPECT_EQ(r.cVertMode, c.mode);
    EXPECT_EQ(r.cVertArmed, 0);
    EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_APPR], 0);
    At(2784, -1800);
    Run();
    EXPECT_EQ(r.cVertMode, c.mode);
    EXPECT_EQ(r.cVertArmed, 0);
  }
}

}  // namespace
