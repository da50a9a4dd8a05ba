// SPlanner, A320 layout: PLANNER's shared record in the A320 edition. The
// same order as the A330/A340 record without the back-up plans: smaller plans,
// the A320 data-field set (planner_fields_a320.h) with the procedure pointers
// and page words read by name, the six short-term vertical prediction points,
// and 26 service slots. The A320 MCDU, STEERER, ND and DATABASE compile
// against this declaration; Fmgs10Test refuses a module compiled against
// another one.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/database_types.h"
#include "records/planner_common.h"
#include "records/planner_datafield.h"
#include "records/mcdu_formats.h"
#include "records/planner_element_a320.h"
#include "records/planner_fields_a320.h"
#include "records/planner_field_ids.h"
#include "records/planner_fpln_a320.h"
#include "records/planner_traits.h"

// The values of the A320 fields that no plan or page member holds, one
// member per field, named after it.
struct PlannerFieldValues {
#define PX_FIELD_VALUE_MEMBER(type, name, ext) type name ext;
  PLANNER_FIELD_VALUES(PX_FIELD_VALUE_MEMBER)
#undef PX_FIELD_VALUE_MEMBER
};

// The A320 page words of the descriptor area that the MCDU reads by name
// (the state file holds the INIT B word and the two HISTORY WIND words
// between the descriptor groups).
struct A320PageWords {
  int32_t lInitBBlock;    // INIT B: 1 when the block fuel may be shown as entered
  int32_t lHistShown;     // HISTORY WIND: 1 while the "HISTORY" label is shown (1 at start)
  int32_t lHistCurLine;   // the HISTORY WIND line that holds CRZ FL, 0..4, -1 none
  int32_t lHistInserted;  // 1 once the pilot inserted the history winds
};

// The descriptor area: every descriptor, the page values, the field values
// of the A320 set, the procedures and the procedure pages' lists.
struct PlannerFieldArea {
  DataField df[PF_COUNT];
  PlannerPageValues Pages;
  A320PageWords Words;
  PlannerFieldValues Values;
  PlannerProcs Procs;
  DeparturePage Dep;
  ArrivalPage Arr;
};

// PLANNER's services in the A320 slot order. Callers use the names, never
// the slots.
struct FlightServices {
  void (*SeqFromWpt)();                                  // 0
  void (*InsertStep)(int32_t lAction, FPLN* pPlan);      // 1: 1 insert, 2 delete
  FPLN* (*ComputeTOW)(FPLN* pPlan);                      // 2
  void (*InsIntcptWpt)();                                // 3
  int32_t (*DelIntcptWpt)(FPLN* pPlan);                  // 4
  void (*ForceNouvellesPreds)(int32_t lFpln);            // 5: 0 primary, 1 secondary
  // 6: kind 1 climb, other descent; the leg; the step altitude (ft) -> 1 feasible
  int32_t (*CheckStep)(int32_t lKind, FPLN* pPlan, int32_t lIndex, int32_t lAlt);
  double (*ComputeRtaSpd)(double dAccel, FPLN* pPlan);   // 7
  int32_t (*ResetFpln)(int32_t lWhich);                  // 8: 1 primary, 2 secondary, 3 both
  int32_t (*ClearEOS)(FPLN* pPlan, int32_t lList);       // 9
  void (*InitFplnFromTo)(FPLN* pPlan);                   // 10
  void (*InsDbWptFpln)(int32_t lIndex, int32_t lFlyOver);  // 11
  // 12: 0 the former FROM waypoint, -1 the DATABASE item of the calling
  // MCDU side, n an element of the primary plan
  void (*DirToWpt)(int32_t lTarget);
  int32_t (*ClrFplnWpt)(int32_t lIndex);                 // 13
  int32_t (*ClrFplnCstr)(int32_t lIndex, int32_t lPart); // 14
  int32_t (*IsWptInFpln)(const char* szIdent, const char* szIcao);  // 15
  int32_t (*IsRwyInFpln)(const char* szRwy, const char* szIcao);    // 16
  int32_t (*InsDbWptTmpy)(int32_t lIndex, int32_t lFlyOver);        // 17
  int32_t (*InsDbWptSec)(int32_t lIndex, int32_t lFlyOver);         // 18
  void (*DecodeRteFpln)(FPLN* pPlan, int32_t lPart, BddCoRteLeg* pLegs, int32_t lNb);  // 19
  void (*GoAroundFpln)();                                // 20
  void (*CopyActiveToSec)();                             // 21
  void (*DeleteSec)();                                   // 22
  void (*ActivateSec)();                                 // 23
  void (*EnableAltn)(int32_t lWhich, int32_t lIndex);    // 24
  int32_t (*IsLegInActive)(FPLN* pPlan, int32_t lIndex); // 25
};
static_assert(sizeof(FlightServices) == planner_traits::kServiceSlots * sizeof(void*));
static_assert(offsetof(FlightServices, InsertStep) == 1 * sizeof(void*));
static_assert(offsetof(FlightServices, ResetFpln) == 8 * sizeof(void*));
static_assert(offsetof(FlightServices, DirToWpt) == 12 * sizeof(void*));
static_assert(offsetof(FlightServices, DecodeRteFpln) == 19 * sizeof(void*));
static_assert(offsetof(FlightServices, IsLegInActive) == 25 * sizeof(void*));

struct SPlanner {
  SharedRecordHeader Header;  // address of cFirst, address of cLast
  uint8_t cFirst;
  int32_t lMcduSide;          // side the MCDU works for, written before each call
  FPLN PrimaryFPLN;
  int32_t lRevWpt;            // index of the revised element, -1 none
  FPLN SecondaryFPLN;
  int32_t lSecLinked;         // 1 while the secondary is sequenced with the primary
  FPLN TmpyFPLN;
  VertPredTab VertPred;       // the short-term vertical prediction points
  double dVertPredDist;       // largest double: no value
  PlannerFieldArea Fields;
  // the two words after the descriptor area
  int32_t lProcAltn;          // 0 main route, 1 alternate route
  int32_t lTimeErrAck;        // set by the MCDU when it removes a time message
  FlightServices Services;
  uint8_t cLast;
};

// The two addresses a binder passes to Fmgs10Test, from this declaration.
FMGS_RECORD_BOUNDS(SPlanner, cFirst, cLast)
