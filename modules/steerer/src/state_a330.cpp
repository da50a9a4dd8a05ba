// State file 16, A330/A340 layout (version 5.0; bytes; 801 in all):
//   offset size  item
//        0    8  1  version (double)
//        8    4  2  lPhase
//       12  112  3  FMA block, cThrMode .. lAthrTime (kFmaBlock)
//      124   12  4  lNoApFd, lApEngagedOnce, lActApprConfirm        (3.0; else 0, 1, 0)
//      136   16  5  lAthrCond, lSpdMode, lLatManaged, lVertManaged
//      152   32  6  dSpdTarget, dLatTarget, dVertTarget, dAltTarget
//      184   20  7  lTurnDir, lAltCstr, lAltCapture, lHoldActive, lHoldEntryKind
//      204    8  8  dHoldEntryAngle        212 4  9 lHoldExit
//      216    8 10  dVertDev               224 4 11 lGuidMode
//      228   48 12  dXtk .. dMagVar (six doubles)
//      276    4 13  lHoldingPhase
//      280   32 14  dHoldLegDist, dHoldInbound, dHoldTurnRadius, dHoldExitLegDist
//      312    4 15  lHoldTurn              316 8 16 dHoldLapEndMin
//      324  477 17..60 the internal members in Internal's order; gates:
//                 24, 25, 26, 31, 32, 58 from 3.0; 27 and lever 2 of 31 from
//                 4.0; 59 from 4.001; 28 and 60 from 4.1; 41 from 4.101; 42
//                 from 2.0. Item 25 is the prompt's age in seconds.
#include "state_io.h"

namespace steerer::state {
// One list of calls serves both directions, so its order is the file format: moving a call shifts
// the bytes after it for the save and the restore alike. Nothing is returned; io.Short(),
// io.NanItem() and *badAge tell how a restore went, and by then r and in have already been partly
// or wholly overwritten.
void Transfer(Io& io, double& version, size_t, SSteerer& r, Internal& in,
              const Links* links, bool* badAge) {
  const SPlanner* planner = links ? links->pPlanner : nullptr;
  const bool save = io.Saving();
  // A save passes every gate and so writes the full layout whatever the version. On a restore the
  // lambda sees version by reference, so the gates work only after item 1 has read it.
  auto gate = [&](double v) { return save || version >= v; };
  // The item number is set before its bytes move, since Io notes it when the file ends early or a
  // double is not finite.
  io.Item(1);  io.Double(version);
  io.Item(2);  io.Long(r.lPhase);
  io.Item(3);  io.Fma(r);
  io.Item(4);
  if (gate(3.0)) {
    io.Long(r.lNoApFd); io.Long(r.lApEngagedOnce); io.Long(r.lActApprConfirm);
  } else {
    // These 12 bytes are absent before 3.0: in a 2.5 file item 5 starts at byte 124, not 136.
    // Defaults must be set without touching io, or the later items would be read out of step.
    r.lNoApFd = 0; r.lApEngagedOnce = 1; r.lActApprConfirm = 0;
  }
  io.Item(5);  io.Long(r.lAthrCond); io.Long(r.lSpdMode); io.Long(r.lLatManaged);
  io.Long(r.lVertManaged);
  io.Item(6);  io.Double(r.dSpdTarget); io.Double(r.dLatTarget); io.Double(r.dVertTarget);
  io.Double(r.dAltTarget);
  // Five words here against the A320's six, which has lHoldEntrySpare last; the two lists cannot
  // be merged.
  io.Item(7);  io.Long(r.lTurnDir); io.Long(r.lAltCstr); io.Long(r.lAltCapture);
  io.Long(r.lHoldActive); io.Long(r.lHoldEntryKind);
  io.Item(8);  io.Double(r.dHoldEntryAngle);
  io.Item(9);  io.Long(r.lHoldExit);
  io.Item(10); io.Double(r.dVertDev);
  io.Item(11); io.Long(r.lGuidMode);
  io.Item(12); io.Double(r.dXtk); io.Double(r.dDistToGo); io.Double(r.dGuidCourse);
  io.Double(r.dDistToLand); io.Double(r.dTurnAnticip); io.Double(r.dMagVar);
  io.Item(13); io.Long(r.lHoldingPhase);
  io.Item(14); io.Double(r.dHoldLegDist); io.Double(r.dHoldInbound);
  io.Double(r.dHoldTurnRadius); io.Double(r.dHoldExitLegDist);
  io.Item(15); io.Long(r.lHoldTurn);
  io.Item(16); io.Double(r.dHoldLapEndMin);
  io.Item(17); io.Long(in.lFdAutoEngaged);
  io.Item(18); io.Long(in.lDhShown);
  io.Item(19); io.Long(in.lMdaShown);
  io.Item(20); io.Double(in.dVsShown);
  io.Item(21); io.Double(in.dFpaShown);
  io.Item(22); io.Double(in.dIntcptTimer);
  io.Item(23); io.Double(in.dAltCaptured);
  io.Item(24);
  if (gate(3.0)) {
    io.Long(in.lApOffWarn); io.Double(in.dApOffToneTimer);
  } else {
    in.lApOffWarn = 0; in.dApOffToneTimer = 0.0;
  }
  // Called even when the gate is shut, so that the prompt time is cleared. A prompt shown at 4700
  // tenths and saved at 5000 is stored as 30 s; restored when the clock reads 1000, it becomes
  // 700.
  io.Item(25); PromptAge(io, gate(3.0), PromptClock(), in.lPromptTime, badAge);
  io.Item(26);
  if (gate(3.0)) {
    io.Double(in.dNextClbCstrAlt); io.Double(in.dNextDesCstrAlt);
  } else {
    // Takes what the primary plan holds at the moment of this call, or 0.0 with no planner bound.
    in.dNextClbCstrAlt = planner ? planner->PrimaryFPLN.dClbAltCstr : 0.0;
    in.dNextDesCstrAlt = planner ? planner->PrimaryFPLN.dDesAltCstr : 0.0;
  }
  io.Item(27);
  if (gate(4.0)) io.Long(in.lGreenDotPosted); else in.lGreenDotPosted = 0;
  io.Item(28);
  if (gate(4.1)) {
    io.Double(in.dVsAlertTimer[0]); io.Double(in.dVsAlertTimer[1]); io.Double(in.dPrevVertSpd);
  } else {
    in.dVsAlertTimer[0] = in.dVsAlertTimer[1] = in.dPrevVertSpd = 0.0;
  }
  // The whole array is moved, so its declared size is part of the layout.
  io.Item(29); io.Text(in.szGaDest);
  io.Item(30); io.Long(in.lTouchdownTime);
  io.Item(31);
  if (gate(3.0)) {
    io.Long(in.lPrevEngRunning); io.Long(in.lPrevLever[0]);
    // A file from 3.0 up to but not including 4.0 carries one lever word, which stands for both;
    // lever 1 must therefore be read first.
    if (gate(4.0)) io.Long(in.lPrevLever[1]); else in.lPrevLever[1] = in.lPrevLever[0];
  } else {
    in.lPrevEngRunning = in.lPrevLever[0] = in.lPrevLever[1] = 0;
  }
  io.Item(32);
  if (gate(3.0)) io.Long(in.lTakeOffPromptShown); else in.lTakeOffPromptShown = 0;
  io.Item(33); io.Double(in.dManagedSpd);
  io.Item(34); io.Long(in.lHoldSpdPosted);
  io.Item(35); io.Long(in.lSpdLimPosted);
  io.Item(36); io.Long(in.lSpdErrPosted);
  io.Item(37); io.Double(in.dCrossoverAlt);
  io.Item(38); io.Double(in.dPrevAlt);
  io.Item(39); io.Double(in.dDesSpdLimit);
  io.Item(40); io.Double(in.dApprSpdFrozen);
  io.Item(41);
  // The timer handle is written as held: it names a host timer of this run.
  if (gate(4.101)) {
    io.Long(in.lSettingSpdPosted); io.Long(in.lSettingSpdTimer);
  } else {
    in.lSettingSpdPosted = in.lSettingSpdTimer = 0;
  }
  io.Item(42);
  if (gate(2.0)) io.Double(in.dOverspeedTimer); else in.dOverspeedTimer = 0.0;
  io.Item(43); io.Long(in.lPrevNorthRefSw); io.Long(in.lPrevArea);
  io.Item(44); io.Double(in.dManagedCourse); io.Double(in.dLatCommand);
  io.Item(45); io.Double(in.dPrevSelHdg); io.Double(in.dPrevSelTrk);
  io.Item(46); io.Double(in.dHoldOutbound); io.Double(in.dHoldEntryCourse);
  io.Double(in.dHoldTurnCourse); io.Double(in.dHoldHdgTarget);
  io.Item(47); io.Long(in.lHoldLaps);
  io.Item(48); io.Double(in.dHoldCentreLat); io.Double(in.dHoldCentreLong);
  io.Double(in.dTeardropLat); io.Double(in.dTeardropLong); io.Double(in.dParallelFactor);
  io.Item(49); io.Double(in.dGate[0]); io.Double(in.dGate[1]);
  io.Item(50); io.Double(in.dPrevGateBrg); io.Double(in.dHoldLegFlown);
  io.Double(in.dPrevDistToGo);
  io.Item(51); io.Double(in.dOutEndLat); io.Double(in.dOutEndLong);
  io.Item(52); io.Double(in.dOutEndGate[0]); io.Double(in.dOutEndGate[1]);
  io.Item(53); io.Double(in.dPrevOutEndBrg);
  io.Item(54); io.Long(in.lClbAccLatch); io.Long(in.lGaAccLatch);
  io.Item(55); io.Double(in.dAltAtAltPull);
  io.Item(56); io.Double(in.dPrevRadioAlt);
  io.Item(57); io.Long(in.lPurgeResult);
  io.Item(58);
  if (gate(3.0)) {
    io.Double(in.dBaroDisTimer); io.Long(in.lAltDevTone); io.Double(in.dAltDevToneTimer);
    io.Long(in.lReminder); io.Double(in.dReminderTimer); io.Double(in.dBaroModeTimer);
  } else {
    in.dBaroDisTimer = -1.0; in.lAltDevTone = 0; in.dAltDevToneTimer = 0.0;
    // The reminder timer's default differs from the A320's 99.0.
    in.lReminder = 0; in.dReminderTimer = -1.0; in.dBaroModeTimer = -1.0;
  }
  io.Item(59);
  if (gate(4.001)) io.Double(in.dLeverMsgTimer); else in.dLeverMsgTimer = 0.0;
  io.Item(60);
  // Later additions sit in mid-file as well as at the end, each behind its own gate. A 4.0 file
  // lacks items 28, 41, 59 and 60 (24 + 8 + 8 + 8 bytes), so it holds 753 bytes, not 801.
  if (gate(4.1)) io.Double(in.dPrevAcSpeed); else in.dPrevAcSpeed = 0.0;
}

}  // namespace steerer::state
