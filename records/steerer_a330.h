// SSteerer, A330/A340 layout: STEERER's flight phase, FMA modes, guidance
// state and its services. Members keep STEERER's order; the layout test
// compares the addresses of cFirst and cEnd.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/steerer_common.h"

// Lays out the memory STEERER shares with other modules in the A330/A340 build: state members
// first, then a table of function pointers. Compiled code reaches both by offset, so modules
// sharing a record need the same layout. From slot 7 on, the numbers differ from the A320 table's.
struct SteerServices {
  void (*ActivateApprPhase)();              // 0
  int32_t (*StartPreflight)();              // 1: previous phase
  int32_t (*NewCrzFlPhase)();               // 2
  void (*SecDestPhase)();                   // 3
  int32_t (*NewDestPhase)();                // 4
  int32_t (*EnginesOffQuery)();             // 5
  int32_t (*ApprModeAvailable)();           // 6
  int32_t (*AirborneQuery)();               // 7
  int32_t (*AfterLiftOffQuery)();           // 8
  int32_t (*NotLandModeQuery)();            // 9
  int32_t (*NotLandModeQuery2)();           // 10
  int32_t (*EnginesOffInPreflight)();       // 11
  int32_t (*EnginesCheckInPreflight)(int32_t lKind);  // 12
  void (*SelectHdgTrk)();                   // 13 (EngageNav)
  void (*ClearSpdMsgState)(int32_t lMsg);   // 14
  void (*FMADirToAction)(int32_t lType);    // 15
  void (*SetSpdMsgState)(int32_t lMsg);     // 16
  void (*ArmNavIfPosValid)();               // 17
  void (*ArmNav)();                         // 18
  void (*HoldEntryType)(int32_t lIndex);    // 19
  void (*ResetHoldGuidance)();              // 20
  int32_t (*ApprGuidanceQuery)();           // 21
  void (*NoteActiveLeg)();                  // 22
  void (*SetManagedSpeed)();                // 23
  void (*SetSelectedSpeed)();               // 24
};
// Stops the build when a slot is added or dropped; two swapped slots keep the size and pass.
static_assert(sizeof(SteerServices) == 25 * sizeof(void*));

struct SSteerer {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  STEERER_PHASE_AND_FMA
  double dSpdTarget, dLatTarget, dVertTarget, dAltTarget;
  int32_t lTurnDir;
  int32_t lAltCstr;
  int32_t lAltCapture;
  int32_t lHoldActive;
  // With doubles aligned to 8 bytes, the five words from lTurnDir take 20 bytes and 4 of padding
  // follow, so a sixth word here would not move cEnd.
  int32_t lHoldEntryKind;
  STEERER_GUIDANCE
  int32_t lTrueRef;
  int32_t lHoldingPhase;
  double dHoldLegDist, dHoldInbound, dHoldTurnRadius, dHoldExitLegDist;
  int32_t lHoldTurn;
  double dHoldLapEndMin;
  // Held by value, so a new slot moves cEnd.
  SteerServices Services;
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SSteerer, cFirst, cEnd)
