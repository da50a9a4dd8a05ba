// SSteerer, A320 layout: STEERER's flight phase, FMA modes, guidance
// state and its services. The A330/A340 members in the same order, with a
// spare double after dLatTarget, a spare word after lHoldEntryKind and no
// north reference word; 24 services.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

struct SteerServices {
  void (*ActivateApprPhase)();              // 0
  int32_t (*StartPreflight)();              // 1
  int32_t (*NewCrzFlPhase)();               // 2
  void (*SecDestPhase)();                   // 3
  int32_t (*NewDestPhase)();                // 4
  int32_t (*EnginesOffQuery)();             // 5
  int32_t (*ApprModeAvailable)();           // 6
  int32_t (*AfterLiftOffQuery)();           // 7
  int32_t (*NotLandModeQuery)();            // 8
  int32_t (*NotLandModeQuery2)();           // 9
  int32_t (*EnginesOffInPreflight)();       // 10
  void (*SelectHdgTrk)();                   // 11 (EngageNav)
  void (*ClearSpdMsgState)(int32_t lMsg);   // 12
  void (*FMADirToAction)(int32_t lType);    // 13
  void (*SetSpdMsgState)(int32_t lMsg);     // 14
  void (*ArmNavIfPosValid)();               // 15
  void (*ArmNav)();                         // 16
  void (*HoldEntryType)(int32_t lIndex);    // 17
  void (*ResetHoldGuidance)();              // 18
  int32_t (*ApprGuidanceQuery)();           // 19
  void (*NoteActiveLeg)();                  // 20
  void (*DirToCourseDist)(int32_t lIndex);  // 21
  void (*SetManagedSpeed)();                // 22
  void (*SetSelectedSpeed)();               // 23
};
static_assert(sizeof(SteerServices) == 24 * sizeof(void*));

struct SSteerer {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  int32_t lPhase;             // 1 done, 2 preflight, 3 take-off, 4 climb, 5 cruise, 6 descent, 7 approach, 8 go-around
  uint8_t cThrMode, cThrBox;
  int32_t lThrTime;
  uint8_t cThrDetail;
  char szThrDetail[11];
  uint8_t cFmaMsg;
  char szFmaMsg[11];
  uint8_t cVertMode;
  char szVertText[6];
  uint8_t cVertBox;
  int32_t lVertTime;
  uint8_t cAltArmed, cVertArmed, cSpdMsg, cLatMode, cLatBox;
  int32_t lLatTime;
  uint8_t cLatArmed, cApprCap, cApprCapBox;
  int32_t lApprCapTime;
  uint8_t cCapWarn, cCapWarnBox;
  int32_t lCapWarnTime;
  uint8_t cMinimum;
  char szMinimum[11];
  uint8_t cApEngaged, cApBox;
  int32_t lApTime;
  uint8_t cFdEngaged, cFdBox;
  int32_t lFdTime;
  uint8_t cAthrState, cAthrBox;
  int32_t lAthrTime;
  int32_t lAthrCond;
  int32_t lNoApFd;
  int32_t lApEngagedOnce;
  int32_t lActApprConfirm;
  int32_t lSpdMode;
  int32_t lLatManaged;        // 2 managed lateral engaged
  int32_t lVertManaged;
  double dSpdTarget, dLatTarget;
  double dLatSpare;
  double dVertTarget, dAltTarget;
  int32_t lTurnDir;
  int32_t lAltCstr;
  int32_t lAltCapture;
  int32_t lHoldActive;
  int32_t lHoldEntryKind;
  int32_t lHoldEntrySpare;
  double dHoldEntryAngle;
  int32_t lHoldExit;          // 1 immediate exit of the hold asked
  double dVertDev;
  int32_t lGuidMode;          // 30 DIR TO, 31 radial in, 32 radial out, else a leg kind
  double dXtk;                // NM
  double dDistToGo;           // NM to the TO point
  double dGuidCourse;         // bearing to the TO point
  double dDistToLand;
  double dTurnAnticip;        // NM
  double dMagVar;
  int32_t lHoldingPhase;
  double dHoldLegDist, dHoldInbound, dHoldTurnRadius, dHoldExitLegDist;
  int32_t lHoldTurn;
  double dHoldLapEndMin;
  SteerServices Services;
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SSteerer, cFirst, cEnd)

// STEERER's managed lateral armed word is lLatManaged 1.
inline int32_t SteererLatArm(const SSteerer& s) { return s.lLatManaged == 1 ? 1 : 0; }
