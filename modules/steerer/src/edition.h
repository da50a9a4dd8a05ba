// What the two editions do differently inside a shared step: each edition's
// file (edition_a330.cpp, a320.cpp) defines these for the records it
// is built on, so the shared steps never name a member one edition lacks.
#pragma once
#include <cstdint>

#include "steps.h"

namespace steerer::edition {

// PLANNER's step purge after a new cruise level: the result the phases keep
// (A330/A340 PurgeStepAlts; the A320 step purge answers 0).
int32_t PurgeSteps(Steerer& st);
// The altitude (ft) where the Mach reaches the CAS.
double RecMaxAlt(Steerer& st, double dCas, double dMach);
// The PERF CRZ preselected Mach: its data field (null where the edition has
// none) and its value.
DataField* CrzSelMachField(Steerer& st);
// The phase-exit clean-up of PERF CRZ's preselected Mach.
void ClearCrzSelMach(Steerer& st);
// At take-off: PLANNER keeps the FROM waypoint (A330/A340 only).
void MemoFromWpt(Steerer& st);
// MCDU 1 in NAV B/UP (A330/A340 only): no take-off phase.
bool NavBackUp(Steerer& st);
// Leaving cruise: a constant-Mach segment flown ends (A330/A340 only).
void ClearMachSegment(Steerer& st);
// The take-off runway course, degrees (+ dMagVar when magnetic); the
// go-around runway's after the climb where the edition has one.
double RunwayCourse(Steerer& st);
// The A-THR engagement step of ApFdLogic.
void AthrEngagement(Steerer& st);
// The "SETTING SPD/RTA" message of a pushed speed knob (A330/A340 only).
void StartSettingSpd(Steerer& st, FmgsTimerFn onSettingEnd);
void SettingSpdCountDown(Steerer& st);
bool SettingSpdStanding(Steerer& st);
// cSpdMsg of MCDU message n, posted or removed; 0 for other messages.
uint8_t SpdMsgCode(int32_t lMsg, bool bClearing);

}  // namespace steerer::edition

// The A320 forms of shared steps (a320.cpp, guidance_a320.cpp,
// targets_a320.cpp); the shared step hands over to them.
namespace steerer {
int32_t Law320(Steerer& st);
void ThrustColumn320(Steerer& st);
void FmaLever320(Steerer& st, int32_t law);
void FMADirToAction320(Steerer& st);
double PathTarget320(Steerer& st);
// The climb laws both editions' path targets share (targets.cpp).
// Until the aircraft may accelerate (below the acceleration altitude, or
// short of its speed target) the climb or go-around flies `unlatched` of its
// path `v`; `slowReopens`: below VLS + 5 kt the latch closes again (the
// A320's open climb). Other phases fly `v`.
double AccelerationLatch(Steerer& st, double v, double unlatched, bool slowReopens);
// A climb far below its speed target gives up climb for speed: past 5 kt
// short, each knot more takes 4 % of the path `v`, down to a quarter of it
// (below VLS down to level flight: the flaps taken in too slow); and
// below VLS + 4 kt (with the speed trend) the path softens as a V/S climb's
// does, to level flight at VLS - 1 kt;
// the climb thrust then accelerates the aircraft (at climb thrust the full
// path only holds the speed it has). `latched` is the path the acceleration
// latch leaves: the smaller of the two is flown.
double ClimbForSpeed(Steerer& st, double v, double latched);
// The climb gradient's over-speed term: the climb steepens by 0.3 degree a
// knot past VMAX - 5 or past its speed target (a selected one from the
// target itself, the managed one from 5 kt over it), whichever comes first,
// 6 degrees at most (no other term of the law brings back a speed far over its
// target: a climb begun fast after the flaps went out, or the A/THR came
// back, flew on above VMAX; the approach phase activated in the climb held
// 245 kt against green dot's 217; an open climb 80 kt over a selected speed
// ran on away from it). 0 otherwise.
double ClimbOverSpeed(Steerer& st);
// Past VMAX - 5 kt (the levers left at TOGA with the flaps out) the climb
// path that takes the speed back: the climb gradient with the over-speed
// term, which past VMAX - 5 grows a degree a knot more, 15 degrees at most.
// It also moves the capture's share of that path (Internal's
// dFlapsLimitShare: toward all while on, toward none once off).
double FlapsLimitClimb(Steerer& st);
// The climb gradient's term under a selected speed: 0.3 degree less a knot
// slow of it (0 in managed speed, or at or over the selected speed). With
// the over-speed term it flies the selected speed by the pitch alone.
double SelectedSpeedSlow(Steerer& st);
// The path a climbing capture took over (`from`, less what it gave up
// before), less this cycle's share of the climb's over-speed term given up
// (kept while the speed still calls for it, given up at 0.1 g at most), the
// climb's floor at least (or `from`, when lower).
double CaptureFrom(Steerer& st, double prev);
// The open climb to a level less than 1200 ft above the ALT knob's pull
// flies 1000 ft/min; the climb thrust of the mode holds no speed on that
// fixed path, so past its speed target the path steepens toward the climb
// gradient `gradient` (the path the climb thrust holds the speed on), the
// whole of it 5 kt fast: the speed stays within 5 kt of the target instead
// of running on toward VMAX.
double ShortOpenClimb(Steerer& st, double gradient);
// The V/S and FPA selections' speed protection, in both editions: a
// climbing selection slows toward VLS, a descending one speeds toward VMAX:
// both are softened near the limit. Past VMAX a descent at most levels off
// (its factor stops at zero: level flight sheds the excess speed); below VLS
// a climb turns into a descent, the only way left to regain speed when the
// thrust cannot.
double SpeedProtection(Steerer& st, double v, double underVlsKt = 0.0);
// The open and expedited descents fly their speed by the pitch at idle: the
// proportional law `law` (a path a knot of speed error buys) alone held the
// speed only where the idle path it needs is no steeper than the law's at
// the target; with the flaps full and the gear down it settled 5-6 kt under
// the target, under VLS - 5 where VLS was the target. Slow (the speed trend
// counted), the path goes on steepening from the last one, 0.05 degree a
// second a knot, down to `steepest`; it is never shallower than the law.
inline constexpr double kIdleDescentSteepestDeg = -12.0;
// The steepest path a descent flies for its speed: the edition's steepest
// descent while the speed is 5 kt or more over VLS (and at a target within
// 15 kt of VLS), a degree steeper a knot under that, kIdleDescentSteepestDeg
// at most. Only near VLS (flaps full, gear down, speedbrakes out at idle)
// does a steeper path buy the speed back; away from it a descent slow of a
// target far above it dived at 5000-6000 ft/min.
double DescentSteepest(Steerer& st);
// The altitude captures' path (both editions): closing on the target
// altitude, never steeper than the capture's own last path (a climb's
// over-speed term given up as the speed comes back); a climbing capture
// gives height under VLS as a protected V/S climb does.
double CapturePath(Steerer& st);
// The TO fix: the plan's first element past the FROM that is a point
// flown to (no pseudo waypoint, discontinuity or marker); null when none.
inline const EleFpln* ToFix(Steerer& st) {
  const FPLN& pl = step::Primary(st);
  for (int32_t i = 1; i < pl.lNbL && pl.L[i]; ++i)
    if (pl.L[i]->lType <= planner_traits::kHold) return pl.L[i];
  return nullptr;
}
double IdleDescentPath(Steerer& st, double law, double steepest);
// The managed target is the descent's speed-constraint limit (its slowing
// begun); the path down to the TO fix's descent ceiling by the fix, 0 when
// none, under it, or out of reach.
bool AtConstraintLimit(Steerer& st);
double CeilingPath(Steerer& st);
}  // namespace steerer
namespace steerer::edition {
// The A320 cruise: the phase it moves to (PHASE_CRUISE when it stays).
int32_t CruiseNextPhase320(Steerer& st);
}  // namespace steerer
