// The callouts and aural warnings (last step of the cycle): radio-altitude
// heights, retard, minimums, V1, the baro-setting checks with "CHECK QFE",
// and the repeating tones (overspeed, autopilot off, altitude alert and
// deviation, lever reminder), each with its own timer.
#include <cmath>

#include "records/steerer_traits.h"
#include "steps.h"

namespace steerer {
namespace {
using namespace step;
namespace tr = steerer_traits;

// The baro timers count only from zero upward, so a negative value keeps them stopped and far
// below either alert time.
constexpr double kTimerIdle = -1.0;
constexpr double kOverspeedIdle = 10.0;     // the first overspeed tone comes at once
constexpr double kOverspeedMarginKt = 4.0;
constexpr double kOverspeedPeriodS = 6.8;
constexpr double kApOffPeriodS = 1.4;
constexpr double kAltDevPeriodS = 9.85;
constexpr double kAltDevStartS = 10.0;     // the first deviation tone comes at once
constexpr double kLeverPeriodS = 5.0;
constexpr double kReminderPeriodS = 13.15;
constexpr double kBaroDisAlertS = 6.0;
constexpr double kBaroModeAlertS = 10.0;
constexpr double kBaroDisagreeHpa = 10.0;
constexpr double kFtPerHpa = 28.0;
constexpr double kStdHpa = 1013.0;
constexpr double kQfeToleranceFt = 100.0;
constexpr double kStdToleranceFt = 250.0;
constexpr double kAltAlertFt = 750.0;
constexpr double kAltDevFt = 250.0;
constexpr double kAltDevFpaDeg = 0.05;
constexpr double kEps = 1e-9;              // cycle sums of 0.1 s land a hair below a period
constexpr int32_t kIlsApprType = 2;
constexpr int32_t kMinLoadForMda = 2;
constexpr uint8_t kAthrActive = 2;

// Each value indexes both the file table and the host's lCallout switches, so a new entry must go
// in at the same position in all of them.
enum Callout : int32_t {
  kC2500 = 0, kC2500Alt, kC2000, kC1000, kC500, kC400, kC300, kC200, kC100, kC50, kC40, kC30, kC20, kC10, kC5,
  kC100Above, kCMinimum, kCV1
};
constexpr const char* kCalloutFile[] = {
    "2t5hund.wav", "25hun.wav", "2thousan.wav", "1thousan.wav", "5hundred.wav", "4hundred.wav",
    "3hundred.wav", "2hundred.wav", "1hundred.wav", "fifty.wav", "forty.wav", "thirty.wav",
    "twenty.wav", "ten.wav", "five.wav", "100above.wav", "minimum.wav", "V_one.wav"};
// The A320 table ends before the V1 callout.
constexpr bool kV1Callout = fmgs::Edition::kCalloutCount > kCV1;
// The asserts compare counts only: two file names swapped in the table would still pass.
static_assert(sizeof kCalloutFile / sizeof kCalloutFile[0] == kCV1 + 1);
static_assert(fmgs::Edition::kCalloutCount == (tr::kA320 ? kCV1 : kCV1 + 1));

// The heights below 2500 ft, in the order they are searched.
struct Height {
  double ft;
  Callout c;
};
// The thresholds lie 10 ft above the called height down to 100 ft, 5 ft above from 50 to 10 ft,
// and 3 ft above for 5 ft. The order must stay descending, since the search stops at the first
// match.
constexpr Height kHeights[] = {{2010, kC2000}, {1010, kC1000}, {510, kC500}, {410, kC400}, {310, kC300},
                               {210, kC200},   {110, kC100},   {55, kC50},   {45, kC40},   {35, kC30},
                               {25, kC20},     {15, kC10},     {8, kC5}};

bool On(Steerer& st, Callout c) { return Host(st).lCallout[c] == 1; }
void Play(Callout c) { Sound(kCalloutFile[c]); }
// A value resting on the threshold counts once: with t at 110, going from 112 to 110 is a
// crossing, and from 110 to 108 is not.
bool Down(double prev, double now, double t) { return prev > t && now <= t; }
bool Up(double prev, double now, double t) { return prev < t && now > t; }

// A repeating tone: the timer grows and the tone plays each time it reaches
// its period.
bool Due(double& timer, double dt, double period) {
  timer += dt;
  if (timer + kEps < period) return false;
  // Restarting from zero drops any overshoot, so a long cycle gives one tone, not several. A timer
  // preset above its period fires on its first call.
  timer = 0.0;
  return true;
}

// Sides count from 1 here, while dBaro and pMcdu count from 0.
uint8_t BaroMode(Steerer& st, int32_t side) { return Fcu(st).cFcuState[side]; }
bool BaroModeSet(uint8_t m) { return m == tr::kBaroModeQnh || m == tr::kBaroModeQfe; }
bool AltHold(uint8_t v) { return v == tr::kAltHold1 || v == tr::kAltHold2; }

void HeightCallouts(Steerer& st, double prev, double ra) {
  if (Down(prev, ra, 2510.0)) {
    // The first 2500 ft sound wins when both are switched on.
    if (On(st, kC2500)) Play(kC2500);
    else if (On(st, kC2500Alt)) Play(kC2500Alt);
    return;
  }
  // The first height crossed takes the cycle: switched off, it plays
  // nothing, and a lower height crossed in the same cycle does not play in
  // its place.
  for (const Height& h : kHeights) {
    // Dropping from 520 to 405 ft in one cycle matches 510 and plays "500". The 400 call is then
    // lost, as the next cycle starts already below 410.
    if (Down(prev, ra, h.ft)) {
      if (On(st, h.c)) Play(h.c);
      return;
    }
  }
}

void Minimums(Steerer& st, double prevRa, double ra, double prevAlt, double alt) {
  const FPLN& pl = Primary(st);
  // An entered DH takes precedence and is measured on radio altitude. The MDA is looked at only
  // when no DH is entered.
  if (Field(st, PF_PerfApproachDh).lEntered == 1) {
    const int32_t dh = Plan(st).Fields.Pages.Plan[0].lDh;
    if (dh < 0) return;  // NO, or cleared
    // A DH of 200 ft calls at 305 and 205 ft. A drop through both in one cycle plays only the
    // first, if it is switched on.
    if (On(st, kC100Above) && Down(prevRa, ra, dh + 105.0)) Play(kC100Above);
    else if (On(st, kCMinimum) && Down(prevRa, ra, dh + 5.0)) Play(kCMinimum);
    return;
  }
  if (Field(st, PF_PerfApproachMda).lEntered != 1) return;
  const double mda = pl.lMda;
  if (Load(st) > kMinLoadForMda && On(st, kC100Above)) {
    const bool crossed = Host(st).lQfe != 0 ? Down(prevRa, ra, mda + 105.0) : Down(prevAlt, alt, mda + 105.0);
    if (crossed) Play(kC100Above);
  }
  if (On(st, kCMinimum) && Down(prevAlt, alt, mda + 5.0)) Play(kCMinimum);
}

void BaroSettings(Steerer& st) {
  Internal& in = st.in;
  const SFcu& f = Fcu(st);
  const double dt = Host(st).dDt;
  if (Host(st).lPilotSide != 2) return;
  SPfd* pfd = st.links.pPfd;
  const uint8_t m1 = BaroMode(st, 1), m2 = BaroMode(st, 2);
  const int32_t ev = Event(st);
  // The timers advance before the event is handled, so one started in this cycle stays at exactly
  // zero until the next.
  if (in.dBaroDisTimer >= 0.0) in.dBaroDisTimer += dt;
  if (in.dBaroModeTimer >= 0.0) in.dBaroModeTimer += dt;
  if (ev == tr::kBaroEvt1Mode || ev == tr::kBaroEvt1Set || ev == tr::kBaroEvt2Mode || ev == tr::kBaroEvt2Set) {
    // The difference must exceed 10 hPa: 1013 against 1002 starts the 6 s, 1013 against 1003 does
    // not. Each further baro event while they disagree starts the wait again.
    if (m1 == m2 && BaroModeSet(m1) && std::fabs(f.dBaro[0] - f.dBaro[1]) > kBaroDisagreeHpa) {
      in.dBaroDisTimer = 0.0;
    } else {
      // A baro event that leaves no disagreement cancels the pending alert, and also the PFD
      // indication and the repeating reminder.
      in.dBaroDisTimer = kTimerIdle;
      if (pfd && pfd->PfdBaroReset) pfd->PfdBaroReset(1);
      if (in.lReminder == 1) Fmgs00StopMessage();
      in.lReminder = 0;
    }
    // Only a mode event starts or stops this timer; turning a baro value leaves it running.
    if (ev == tr::kBaroEvt1Mode || ev == tr::kBaroEvt2Mode)
      in.dBaroModeTimer = (m1 != 0 && m2 != 0 && m1 != m2) ? 0.0 : kTimerIdle;
  }
  if (in.dBaroDisTimer + kEps >= kBaroDisAlertS) {
    const uint8_t v = st.rec.cVertMode;
    // In altitude hold in the air the alert is withheld, yet the timer still goes idle, so leaving
    // the hold later does not raise it.
    if (!Airborne(st) || !AltHold(v)) {
      Sound("messp1.wav");
      if (pfd && pfd->PfdBaroAlert) pfd->PfdBaroAlert(1);
    }
    in.dBaroDisTimer = kTimerIdle;
  }
  if (in.dBaroModeTimer + kEps >= kBaroModeAlertS) {
    Sound("messp1.wav");
    in.dBaroModeTimer = kTimerIdle;
  }
}

// "CHECK QFE" of one side: posted on that side's MCDU alone.
void CheckQfeSide(Steerer& st, int32_t side) {
  const SSteerer& r = st.rec;
  SMcdu* mcdu = st.links.pMcdu[side];
  if (!mcdu || (side == 1 && st.lMcdu2Present == 0)) return;
  if (r.lPhase != PHASE_DESCENT && r.lPhase != PHASE_APPROACH) return;
  const int32_t ev = Event(st);
  const int32_t evA = side == 0 ? tr::kBaroEvt1Mode : tr::kBaroEvt2Mode;
  const int32_t evB = side == 0 ? tr::kBaroEvt1Set : tr::kBaroEvt2Set;
  const uint8_t mode = BaroMode(st, side + 1);
  if (mode == tr::kBaroModeQfe && (ev == evA || ev == evB) && Field(st, PF_PerfApproachQnh).lState == FIELD_VALUE) {
    const double qnh = Plan(st).Fields.Pages.Plan[0].dQnhShown;
    // The pressure difference is turned into feet and compared with the field elevation. QNH 1013
    // and QFE 998 give 15 x 28 = 420 ft: at a 400 ft field that is 20 ft off and accepted, at 250
    // ft it is 170 ft off and posts the message.
    const double off = std::fabs((qnh - Fcu(st).dBaro[side]) * kFtPerHpa - Primary(st).lDestElev);
    if (off > kQfeToleranceFt) {
      if (mcdu->EffMessage) mcdu->EffMessage(MCDU_MSG_CHECK_QFE, "", 0);
      if (mcdu->AffMessageTexte) mcdu->AffMessageTexte(2, MCDU_AMBER, MCDU_MSG_CHECK_QFE, "", 1);
    } else if (mcdu->EffMessage) {
      mcdu->EffMessage(MCDU_MSG_CHECK_QFE, "", 1);
    }
  } else if (mode == tr::kBaroModeQnh && ev == evA && mcdu->EffMessage) {
    mcdu->EffMessage(MCDU_MSG_CHECK_QFE, "", 1);
  }
}

void Overspeed(Steerer& st) {
  Internal& in = st.in;
  const SModelAv& m = Av(st);
  if (m.dCas > m.dVmax + kOverspeedMarginKt) {
    if (Due(in.dOverspeedTimer, Host(st).dDt, kOverspeedPeriodS)) Sound("messp2.wav");
  } else if (in.dOverspeedTimer != kOverspeedIdle) {
    Fmgs00StopMessage();
    // The idle value also marks that no overspeed is standing, so the stop call is made once on
    // leaving it and not every cycle.
    in.dOverspeedTimer = kOverspeedIdle;
  }
}

bool AltDevCondition(Steerer& st) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const SFcu& f = Fcu(st);
  const double above = m.dAltitude - f.dSelAlt;
  bool on = r.lNoApFd == 1 && Airborne(st) &&
            ((above > kAltDevFt && m.dFpa > kAltDevFpaDeg) || (-above > kAltDevFt && m.dFpa < kAltDevFpaDeg));
  // Both baro values must be more than 250 ft from standard, about 9 hPa: 1022 gives 252 ft and
  // counts, 1021 gives 224 ft and does not.
  if (Host(st).lPilotSide == 2 && BaroMode(st, 1) != 0 && BaroMode(st, 2) != 0 &&
      AltHold(r.cVertMode) && std::fabs(kStdHpa - f.dBaro[0]) * kFtPerHpa > kStdToleranceFt &&
      std::fabs(kStdHpa - f.dBaro[1]) * kFtPerHpa > kStdToleranceFt) {
    on = true;
    SPfd* pfd = st.links.pPfd;
    if (pfd && pfd->PfdStdReminder) pfd->PfdStdReminder(BaroMode(st, 2));
  }
  return on;
}

void AltitudeDeviation(Steerer& st) {
  Internal& in = st.in;
  const bool on = AltDevCondition(st);
  if (!on) {
    // The stop call names no sound, so it is made only when this tone was on; otherwise it would
    // be issued in every normal cycle.
    if (in.lAltDevTone == 1) Fmgs00StopMessage();
    in.lAltDevTone = 0;
    return;
  }
  if (in.lAltDevTone == 0) {
    in.lAltDevTone = 1;
    in.dAltDevToneTimer = kAltDevStartS;
  }
  if (Due(in.dAltDevToneTimer, Host(st).dDt, kAltDevPeriodS))
    Sound(in.lApOffWarn == 1 ? "CCandCav.wav" : "messp8.wav");
}

void LeverReminder(Steerer& st) {
  const uint8_t msg = st.rec.cFmaMsg;
  const int32_t lever2 = Lever2(st);
  const bool on = msg == 4 || (msg == 2 && lever2 < LEVER_FLX_MCT) || (msg == 1 && lever2 < LEVER_CLB);
  if (!on) {
    // Starting from zero, the first tone comes 5 s after the condition begins, unlike the
    // overspeed tone.
    st.in.dLeverMsgTimer = 0.0;
    return;
  }
  if (Due(st.in.dLeverMsgTimer, Host(st).dDt, kLeverPeriodS)) Sound("messp1.wav");
}

// A320: GPS PRIMARY lost during a non-precision approach on its path or in
// final approach, one tone.
[[maybe_unused]] void GpsPrimaryLost(Steerer& st) {
  const SRadioNav* rn = st.links.pRadioNav;
  if (!rn) return;
  const int32_t now = rn->lGpsPrimary;
  const SSteerer& r = st.rec;
  if (Host(st).lGps == 2 && st.in.lPrevGpsPrimary == 1 && now == 0 &&
      Primary(st).lTypeAppr[0] > kIlsApprType &&
      (r.cLatMode == tr::kLatApprPath || r.cVertMode == tr::kVertFinal))
    Sound("messp5.wav");
  // Stored whatever the approach or mode, so a loss that happened earlier does not sound once the
  // approach conditions are met.
  st.in.lPrevGpsPrimary = now;
}

}  // namespace

void Callouts(Steerer& st) {
  Internal& in = st.in;
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const FPLN& pl = Primary(st);
  const double dt = Host(st).dDt;
  const double ra = m.dRadioAlt, alt = m.dAltitude, spd = m.dGroundSpeed;
  const double prevRa = in.dPrevRadioAlt;
  // Before the first cycle there is no previous altitude: nothing crossed.
  const double prevAlt = std::isnan(in.dCalloutPrevAlt) ? alt : in.dCalloutPrevAlt;

  HeightCallouts(st, prevRa, ra);
  // With the autopilot and active A/THR on an ILS the retard call waits until 12 ft instead of 22
  // ft.
  const bool apRetard = pl.lTypeAppr[0] == kIlsApprType && r.cApEngaged != 0 && r.cAthrState == kAthrActive;
  if (Down(prevRa, ra, apRetard ? 12.0 : 22.0)) Sound("messp45.wav");
  Minimums(st, prevRa, ra, prevAlt, alt);
  // This is not a template, so the branch must compile in both editions even where it is
  // discarded.
  if constexpr (kV1Callout) {
    if (r.lPhase == PHASE_TAKE_OFF && On(st, kCV1) && pl.lV1 > 0 && Up(in.dPrevAcSpeed, spd, pl.lV1))
      Play(kCV1);
  }
  BaroSettings(st);
  if (in.lReminder == 1 && Due(in.dReminderTimer, dt, kReminderPeriodS)) Sound("messp4.wav");
  CheckQfeSide(st, 0);
  CheckQfeSide(st, 1);
  Overspeed(st);
  // The timer stands still while the deviation tone is on, because Due is then not called. The
  // flag read here is the previous cycle's, since AltitudeDeviation runs further down.
  if (in.lApOffWarn == 1 && in.lAltDevTone == 0 && Due(in.dApOffToneTimer, dt, kApOffPeriodS))
    Sound("messp3.wav");
  if (Levers(st).lGearDown == 0 && r.cApEngaged == 0) {
    const double sel = Fcu(st).dSelAlt;
    // Only closing on the selected altitude sounds: for 10000 ft, climbing through 9250 or
    // descending through 10750. Both altitudes are compared with the same selection, so turning
    // the knob alone makes no crossing.
    if (Up(prevAlt, alt, sel - kAltAlertFt) || Down(prevAlt, alt, sel + kAltAlertFt)) Sound("C_Chord.wav");
  }
  AltitudeDeviation(st);
  LeverReminder(st);
  if constexpr (tr::kA320) GpsPrimaryLost(st);
  // These stay last: the V1 check reads dPrevAcSpeed directly, and stored sooner it would equal
  // the present speed and never show a crossing.
  in.dPrevAlt = alt;
  in.dCalloutPrevAlt = alt;
  in.dPrevRadioAlt = ra;
  in.dPrevAcSpeed = spd;
}

}  // namespace steerer
