// State file 16, A320 layout (version 3.206; bytes; 777 in all). Gates are
// the file's version: "> v" strictly above v, ">= v" from v on.
//   offset size  item
//        0    8  version (double); a file of 545 bytes has none and reads as 2.01
//        8    4  lPhase
//       12  112  FMA block, cThrMode .. lAthrTime (as the A330/A340 block)
//      124    4  lNoApFd             (>= 3; else 0)
//      128    4  lApEngagedOnce      (>= 3.001; else unchanged)
//      132    4  lActApprConfirm     (>= 3.003; else 0)
//      136   16  lAthrCond, lSpdMode (at or below 2.01: 1 reads as 2, else 0), lLatManaged, lVertManaged
//      152   16  dSpdTarget, dLatTarget
//      168    8  dLatSpare           (> 3.102, or a 3.102 file of 713 bytes; else unchanged)
//      176   16  dVertTarget, dAltTarget
//      192   24  lTurnDir, lAltCstr, lAltCapture, lHoldActive, lHoldEntryKind, lHoldEntrySpare
//      216    8  dHoldEntryAngle     224 4 lHoldExit     228 8 dVertDev
//      236    4  lGuidMode           (> 2.01; else 6)
//      240   48  dXtk, dDistToGo, dGuidCourse, dDistToLand, dTurnAnticip, dMagVar
//      288    4  lHoldingPhase       292 32 the four hold doubles
//      324    4  lHoldTurn           328 8 dHoldLapEndMin
//      336      the internal items 1 to 34:
//      336   12  1-3   FD auto-engaged, DH shown, MDA shown
//      348   32  4-7   V/S shown, FPA shown, intercept timer, altitude captured
//      380   12  8     AP-off warning, its tone timer          (> 2.01; else 0, 0.0)
//      392    4  9     engage-AP prompt age                    (>= 3.001; else 0)
//      396    5  10    destination kept at go-around
//      401    4  11    touchdown time
//      405   12  12    engines running, lever, take-off prompt  (>= 3, the lever >= 3.201; else 0)
//      417    8  13    managed speed
//      425   12  14    SET HOLD SPEED, SPD LIM, SPD ERROR posted
//      437   24  15-17 previous altitude, descent speed limit, frozen approach speed
//      461    8  18    overspeed tone timer                     (>= 2.1; else 0.0)
//      469   16  19    managed course, lateral command
//      485   16  20    previous FCU heading and track           (>= 2.1; else the FCU's)
//      501   32  21    hold courses and heading target
//      533    4  22    hold laps                                (> 2.01; else 0)
//      537   40  23    hold turn centre, teardrop point, parallel factor
//      577   16  24    gate interval
//      593   24  25    previous gate bearing, leg flown, previous distance
//      617   40  26    outbound end, its gate, previous bearing (> 2.01; else from 23, 24, 25)
//      657   16  27-28 altitude at the ALT pull, previous radio altitude
//      673   12  29    climb latch, go-around latch, step flown (> 2.01; else 0)
//      685    8  30    baro-disagreement timer                  (>= 3; else -1.0)
//      693   24  31    deviation tone, its timer, reminder, its timer (>= 3.001; else 0, 0.0, 0, 99.0)
//      717   12  32    previous GPS primary, baro-mode timer     (>= 3.2; else RADIONAV's, -1.0)
//      729   24  33    next climb and descent constraint altitudes, crossover altitude
//                      (>= 3.206; else taken by the first cycle after the restore)
//      753   24  34    V/S alert count-downs, previous vertical speed (>= 3.206; else 0)
#include "state_io.h"

namespace steerer::state {
namespace {
constexpr double kFirstVersion = 2.01;
// A 3.102 file whose writer already carried the spare double.
constexpr double kSpareVersion = 3.102;
constexpr size_t kSpareFileSize = 713;
constexpr double kReminderIdle = 99.0;
}  // namespace

void Transfer(Io& io, double& version, size_t fileSize, SSteerer& r, Internal& in,
              const Links* links, bool* badAge) {
  const bool save = io.Saving();
  auto from = [&](double v) { return save || version >= v; };
  auto above = [&](double v) { return save || version > v; };
  if (save || version != kFirstVersion || fileSize != kUnversionedSize) {
    io.Item(1);
    io.Double(version);
  }
  io.Item(2);  io.Long(r.lPhase);
  io.Item(3);  io.Fma(r);
  io.Item(4);
  if (from(3.0)) io.Long(r.lNoApFd); else r.lNoApFd = 0;
  if (from(3.001)) io.Long(r.lApEngagedOnce);
  if (from(3.003)) io.Long(r.lActApprConfirm); else r.lActApprConfirm = 0;
  io.Item(5);  io.Long(r.lAthrCond);
  if (above(kFirstVersion)) {
    io.Long(r.lSpdMode);
  } else {
    int32_t pushed = 0;
    io.Long(pushed);
    r.lSpdMode = pushed == 1 ? kSteererManaged : 0;
  }
  io.Long(r.lLatManaged); io.Long(r.lVertManaged);
  io.Item(6);  io.Double(r.dSpdTarget); io.Double(r.dLatTarget);
  if (above(kSpareVersion) || (version == kSpareVersion && fileSize == kSpareFileSize)) io.Double(r.dLatSpare);
  io.Double(r.dVertTarget); io.Double(r.dAltTarget);
  io.Item(7);  io.Long(r.lTurnDir); io.Long(r.lAltCstr); io.Long(r.lAltCapture);
  io.Long(r.lHoldActive); io.Long(r.lHoldEntryKind); io.Long(r.lHoldEntrySpare);
  io.Item(8);  io.Double(r.dHoldEntryAngle);
  io.Item(9);  io.Long(r.lHoldExit);
  io.Item(10); io.Double(r.dVertDev);
  io.Item(11);
  if (above(kFirstVersion)) io.Long(r.lGuidMode); else r.lGuidMode = 6;
  io.Item(12); io.Double(r.dXtk); io.Double(r.dDistToGo); io.Double(r.dGuidCourse);
  io.Double(r.dDistToLand); io.Double(r.dTurnAnticip); io.Double(r.dMagVar);
  io.Item(13); io.Long(r.lHoldingPhase);
  io.Item(14); io.Double(r.dHoldLegDist); io.Double(r.dHoldInbound);
  io.Double(r.dHoldTurnRadius); io.Double(r.dHoldExitLegDist);
  io.Item(15); io.Long(r.lHoldTurn);
  io.Item(16); io.Double(r.dHoldLapEndMin);
  // The internal items, numbered on from 17 for the refusal lines.
  io.Item(17); io.Long(in.lFdAutoEngaged);
  io.Item(18); io.Long(in.lDhShown);
  io.Item(19); io.Long(in.lMdaShown);
  io.Item(20); io.Double(in.dVsShown);
  io.Item(21); io.Double(in.dFpaShown);
  io.Item(22); io.Double(in.dIntcptTimer);
  io.Item(23); io.Double(in.dAltCaptured);
  io.Item(24);
  if (above(kFirstVersion)) {
    io.Long(in.lApOffWarn); io.Double(in.dApOffToneTimer);
  } else {
    in.lApOffWarn = 0; in.dApOffToneTimer = 0.0;
  }
  io.Item(25); PromptAge(io, from(3.001), PromptClock(), in.lPromptTime, badAge);
  io.Item(26); io.Text(in.szGaDest);
  io.Item(27); io.Long(in.lTouchdownTime);
  io.Item(28);
  if (from(3.0)) {
    io.Long(in.lPrevEngRunning);
    if (from(3.201)) io.Long(in.lPrevLever[0]); else in.lPrevLever[0] = 0;
    io.Long(in.lTakeOffPromptShown);
  } else {
    in.lPrevEngRunning = in.lPrevLever[0] = in.lTakeOffPromptShown = 0;
  }
  in.lPrevLever[1] = in.lPrevLever[0];  // one lever word
  io.Item(29); io.Double(in.dManagedSpd);
  io.Item(30); io.Long(in.lHoldSpdPosted); io.Long(in.lSpdLimPosted); io.Long(in.lSpdErrPosted);
  io.Item(31); io.Double(in.dPrevAlt);
  io.Item(32); io.Double(in.dDesSpdLimit);
  io.Item(33); io.Double(in.dApprSpdFrozen);
  io.Item(34);
  if (from(2.1)) io.Double(in.dOverspeedTimer); else in.dOverspeedTimer = 0.0;
  io.Item(35); io.Double(in.dManagedCourse); io.Double(in.dLatCommand);
  io.Item(36);
  if (from(2.1)) {
    io.Double(in.dPrevSelHdg); io.Double(in.dPrevSelTrk);
  } else if (links && links->pFcu) {
    in.dPrevSelHdg = links->pFcu->dSelHdg;
    in.dPrevSelTrk = links->pFcu->dSelTrk;
  }
  io.Item(37); io.Double(in.dHoldOutbound); io.Double(in.dHoldEntryCourse);
  io.Double(in.dHoldTurnCourse); io.Double(in.dHoldHdgTarget);
  io.Item(38);
  if (above(kFirstVersion)) io.Long(in.lHoldLaps); else in.lHoldLaps = 0;
  io.Item(39); io.Double(in.dHoldCentreLat); io.Double(in.dHoldCentreLong);
  io.Double(in.dTeardropLat); io.Double(in.dTeardropLong); io.Double(in.dParallelFactor);
  io.Item(40); io.Double(in.dGate[0]); io.Double(in.dGate[1]);
  io.Item(41); io.Double(in.dPrevGateBrg); io.Double(in.dHoldLegFlown); io.Double(in.dPrevDistToGo);
  io.Item(42);
  if (above(kFirstVersion)) {
    io.Double(in.dOutEndLat); io.Double(in.dOutEndLong);
    io.Double(in.dOutEndGate[0]); io.Double(in.dOutEndGate[1]);
    io.Double(in.dPrevOutEndBrg);
  } else {
    in.dOutEndLat = in.dHoldCentreLat;
    in.dOutEndLong = in.dHoldCentreLong;
    in.dOutEndGate[0] = in.dGate[0];
    in.dOutEndGate[1] = in.dGate[1];
    in.dPrevOutEndBrg = in.dPrevGateBrg;
  }
  io.Item(43); io.Double(in.dAltAtAltPull);
  io.Item(44); io.Double(in.dPrevRadioAlt);
  io.Item(45);
  if (above(kFirstVersion)) {
    io.Long(in.lClbAccLatch); io.Long(in.lGaAccLatch); io.Long(in.lStepFlown);
  } else {
    in.lClbAccLatch = in.lGaAccLatch = in.lStepFlown = 0;
  }
  io.Item(46);
  if (from(3.0)) io.Double(in.dBaroDisTimer); else in.dBaroDisTimer = -1.0;
  io.Item(47);
  if (from(3.001)) {
    io.Long(in.lAltDevTone); io.Double(in.dAltDevToneTimer);
    io.Long(in.lReminder); io.Double(in.dReminderTimer);
  } else {
    in.lAltDevTone = 0; in.dAltDevToneTimer = 0.0;
    in.lReminder = 0; in.dReminderTimer = kReminderIdle;
  }
  io.Item(48);
  if (from(3.2)) {
    io.Long(in.lPrevGpsPrimary); io.Double(in.dBaroModeTimer);
  } else {
    if (links && links->pRadioNav) in.lPrevGpsPrimary = links->pRadioNav->lGpsPrimary;
    in.dBaroModeTimer = -1.0;
  }
  // Without them a restored constraint hold with DES armed took the next
  // constraint as changed and engaged DES at once, and a cruise held level
  // above FL150 flew its Mach (the crossover at its reset 15000 ft, worked
  // out again only once the altitude changed).
  io.Item(49);
  if (from(3.206)) {
    io.Double(in.dNextClbCstrAlt); io.Double(in.dNextDesCstrAlt); io.Double(in.dCrossoverAlt);
    if (!save) in.bCstrAltsUnknown = in.bCrossoverUnknown = false;
  } else {
    in.bCstrAltsUnknown = in.bCrossoverUnknown = true;
  }
  // (a V/S alert counting down at the save sounds after the restore too)
  io.Item(50);
  if (from(3.206)) {
    io.Double(in.dVsAlertTimer[0]); io.Double(in.dVsAlertTimer[1]); io.Double(in.dPrevVertSpd);
  } else {
    in.dVsAlertTimer[0] = in.dVsAlertTimer[1] = in.dPrevVertSpd = 0.0;
  }
}

}  // namespace steerer::state
