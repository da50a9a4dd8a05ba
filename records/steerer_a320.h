// SSteerer, A320 layout: STEERER's flight phase, FMA modes, guidance
// state and its services. The A330/A340 members in the same order, with a
// spare double after dLatTarget, a spare word after lHoldEntryKind and no
// north reference word; 24 services.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/steerer_common.h"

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
  STEERER_PHASE_AND_FMA
  double dSpdTarget, dLatTarget;
  double dLatSpare;
  double dVertTarget, dAltTarget;
  int32_t lTurnDir;
  int32_t lAltCstr;
  int32_t lAltCapture;
  int32_t lHoldActive;
  int32_t lHoldEntryKind;
  int32_t lHoldEntrySpare;
  STEERER_GUIDANCE
  int32_t lHoldingPhase;
  double dHoldLegDist, dHoldInbound, dHoldTurnRadius, dHoldExitLegDist;
  int32_t lHoldTurn;
  double dHoldLapEndMin;
  // On a 16-byte boundary: in this build the members would otherwise end
  // where the A330/A340 record's do, and a module built on the other
  // edition's record would pass the layout test.
  alignas(16) SteerServices Services;
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SSteerer, cFirst, cEnd)
