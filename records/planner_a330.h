// SPlanner, A330/A340 layout: PLANNER's shared record. Other modules keep a
// pointer to it (taken from the host record's PLANNER block), read the plans,
// edit page values through the data-field descriptors and call the services.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/database_types.h"
#include "records/planner_common.h"
#include "records/planner_datafield.h"
#include "records/planner_element_a330.h"
#include "records/planner_fields_a330.h"
#include "records/planner_field_ids.h"
#include "records/planner_fpln_a330.h"
#include "records/planner_traits.h"

// The descriptor area: every descriptor, the page values, the procedures
// and the procedure pages' lists.
struct PlannerFieldArea {
  DataField df[PF_COUNT];
  PlannerPageValues Pages;
  PlannerProcs Procs;
  DeparturePage Dep;
  ArrivalPage Arr;
};

// PLANNER's services, in slot order. Callers use the names, never the slots.
struct FlightServices {
  void (*SeqFromWpt)();                                  // 0
  FPLN* (*ComputeTOW)(FPLN* pPlan);                      // 1
  void (*ForceNouvellesPreds)(int32_t lFpln);            // 2: 0 primary, 1 secondary
  void (*InsIntcptWpt)();                                // 3
  int32_t (*DelIntcptWpt)(FPLN* pPlan);                  // 4
  double (*ReqDistToLand)();                             // 5: NM
  int32_t (*ComputeFplnPreds)(FPLN* pPlan, double dX);   // 6
  double (*ComputeRtaSpd)(double dAccel, FPLN* pPlan);   // 7
  int32_t (*PurgeStepAlts)();                            // 8
  void (*SetEngOut)(int32_t lOn);                        // 9
  void (*ClearMachSeg)(FPLN* pPlan);                     // 10
  int32_t (*ResetFpln)(int32_t lWhich);                  // 11: 1 primary, 2 secondary, 3 both
  int32_t (*ClearEOS)(FPLN* pPlan, int32_t lList);       // 12
  void (*InitFplnFromTo)(FPLN* pPlan);                   // 13
  void (*InsDbWptFpln)(int32_t lIndex, int32_t lFlyOver);  // 14
  void (*DirToWpt)(int32_t lKind);                       // 15
  int32_t (*ClrFplnWpt)(int32_t lIndex);                 // 16
  int32_t (*ClrFplnCstr)(int32_t lIndex, int32_t lPart); // 17
  int32_t (*IsWptInFpln)(const char* szIdent, const char* szIcao);  // 18
  int32_t (*IsRwyInFpln)(const char* szRwy, const char* szIcao);    // 19
  int32_t (*InsDbWptTmpy)(int32_t lIndex, int32_t lFlyOver);        // 20
  int32_t (*InsDbWptSec)(int32_t lIndex, int32_t lFlyOver);         // 21
  void (*DecodeRteFpln)(FPLN* pPlan, int32_t lPart, BddCoRteLeg* pLegs, int32_t lNb);  // 22
  void (*GoAroundFpln)();                                // 23
  void (*CopyActiveToSec)();                             // 24
  void (*DeleteSec)();                                   // 25
  void (*ActivateSec)();                                 // 26
  void (*EnableAltn)(int32_t lWhich, int32_t lIndex);    // 27
  void (*InsFixRadial)(int32_t lFix, int32_t lSlot);     // 28
  void (*MemoFromWpt)();                                 // 29
  int32_t (*IsLegInActive)(FPLN* pPlan, int32_t lIndex); // 30
  void (*InitBUpFpln)();                                 // 31
  void (*ClearBUpFpln)();                                // 32
  int32_t (*ClrBUpWpt)(int32_t lIndex);                  // 33
  int32_t (*InsBUpWpt)(int32_t lIndex);                  // 34
  void (*DirToWptBUp)();                                 // 35
};
static_assert(sizeof(FlightServices) == planner_traits::kServiceSlots * sizeof(void*));
static_assert(offsetof(FlightServices, ResetFpln) == 11 * sizeof(void*));
static_assert(offsetof(FlightServices, DirToWptBUp) == 35 * sizeof(void*));

struct SPlanner {
  SharedRecordHeader Header;  // address of cFirst, address of cLast
  uint8_t cFirst;
  int32_t lMcduSide;          // side the MCDU works for, written before each call
  FPLN PrimaryFPLN;
  int32_t lRevWpt;            // index of the revised element, -1 none
  FPLN SecondaryFPLN;
  int32_t lSecLinked;         // 1 while the secondary is sequenced with the primary
  FPLN TmpyFPLN;
  BackUpFpln BackUpFPLN[2];   // per MCDU side
  VertPredTab VertPred;
  double dVertPredDist;       // largest double: no value
  PlannerFieldArea Fields;
  int32_t lProcAltn;          // 0 main route, 1 alternate route
  int32_t lPageWord[3];
  int32_t lTimeErrAck;        // set by the MCDU when it removes "TIME ERROR AT "
  FlightServices Services;
  uint8_t cLast;
};

// The two addresses a binder passes to Fmgs10Test, from this declaration.
FMGS_RECORD_BOUNDS(SPlanner, cFirst, cLast)
