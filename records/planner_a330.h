// SPlanner, A330/A340 layout: PLANNER's shared record. Other modules keep a
// pointer to it (taken from the host record's PLANNER block), read the plans,
// edit page values through the data-field descriptors and call the services.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/database_types.h"
#include "records/planner_datafield.h"
#include "records/planner_element_a330.h"
#include "records/planner_fields_a330.h"
#include "records/planner_fpln_a330.h"
#include "records/planner_traits.h"

// Field ids, one per descriptor, in the order of the descriptor area.
enum PlannerField : int32_t {
#define PX_FIELD_ID(id, plan, value, fmt, ent, st, h, twin, grp) PF_##id,
  PLANNER_FIELDS(PX_FIELD_ID)
#undef PX_FIELD_ID
  PF_COUNT,
  PF_NONE = -1
};

enum PlannerFieldGroup : int32_t {
#define PX_GROUP_ID(g) FG_##g,
  PLANNER_FIELD_GROUPS(PX_GROUP_ID)
#undef PX_GROUP_ID
  FG_COUNT
};

// Page values that belong to one plan but are not plan members (display
// copies in the pilot's unit, entry texts, page states).
struct PlanPageValues {
  double dTaxiShown, dZfwShown, dBlockShown, dRteRsvShown, dFinalShown;
  double dTripShown, dAltnShown, dExtraShown, dTowShown, dLwShown;
  double dFuelPred3RShown;
  WindLevel CrzWindShown[4];  // winds of the element shown on CRUISE WIND
  int32_t lSatShown, lSatAltShown;
  char szFlexTemp[5];
  double dPerfShown[9];
  double dQnhShown;
  int32_t lDh;                // -1 NO, -2 cleared
  double dVrSpdLim;
  char szVrSpdLimAlt[8];
  double dVrUtc;
  double dVrSpd;
  char szVrAlt[8];
  double dVrQnh;
  int32_t lStepDist;
  int32_t lHoldInbCrs;
  char szHoldTurn[4];
  double dHoldTime, dHoldDist;
  char szAltnIdent[5];
  int32_t lAltnDist;
  char szRtaWpt[8];
  double dRtaTime;
  double dRtaTakeOffTime;
  double dPageDouble[2];      // -32000.0 after a reset of the plan
  double dDestEfob;
  // fuel planning: 0 none, 1 requested, 2 computed, 3 block confirmed
  int32_t lFuelPlanState;
  char szApprShown[14];       // PERF APPR's approach name as the MCDU composes it
  double dGaSpdShown[3];      // GO AROUND F, S and O speeds
};

// The company-route list of the route pages.
struct CoRteList {
  int32_t lLineCount;
  int32_t lFirstLine;
  int32_t lNbRoutes;
  int32_t lRouteShown;
  char szName[11];
  char szFrom[5];
  char szTo[5];
  char Cells[36][8];          // VIA / TO cells
};

// The CLOSEST AIRPORTS table (saved with the state).
struct ClosestAptTable {
  char szIdent[5][5];
  double dLat[5], dLong[5];
  double dBrg[5];             // degrees
  double dDist[5];            // NM
  double dTime[5];
  double dFuel[5];
  double dWind[5];            // the wind entered on each line
  int32_t lWindWord[5];
  int32_t lFlag[2];
  int32_t lFrozen;
  int32_t lNbLines;
};

struct FixInfoRef {
  char szFix[8];
  char szIcao[4];
  BddBearing Radial[3];
  double dAbeamDist;
};

struct PredGpsValues {
  double dDestEta;            // -1.0 none
  char szWpt[8];
  double dWptEta;             // -1.0 none
  int32_t lWord;
  int32_t lDeselSat[4];       // -1 none
  int32_t lCount;
  double dTime;               // -1.0 none
};

struct EtpValues {
  int32_t lWindDir[2], lWindSpd[2];
  char szIdent[3][8];
  double dShown[13];
  int32_t lEtpValid;          // 1 once the equi-time point is computed
};

// The last-passed waypoint shown on PROG.
struct LastWptValues {
  char szIdent[8];
  double dUtc;               // minutes of the day
  int32_t lAlt, lSat, lWindDir, lWindSpd;
  double dFob;
};

// DIR TO of one MCDU side, as the ND draws it: point A the DIR TO
// waypoint, point B the end of its radial (minutes of arc).
struct DirToPreviewRec {
  int32_t lShow;              // 1 shown
  char szIdent[8];
  double dLat, dLong;
  double dEndLat, dEndLong;
};

// The radial STEERER flies while its guidance mode is 32 (RADIAL OUT).
struct DirToRadialRec {
  char szIdent[8];            // the DIR TO waypoint
  double dLat1, dLong1;       // the two points of the radial line
  double dLat2, dLong2;
  BddBearing Course;          // lMagnetic 1: STEERER adds its dMagVar
};

// The NAV B/UP F-PLN entries of one MCDU side: the ident entered, the
// latitude and longitude of a point given by coordinates (minutes of arc)
// and the ident made of them.
struct BupEntryValues {
  char szWpt[8];
  double dLat, dLong;
  char szLlIdent[8];
};

// Page values that belong to no plan, and SPlanner's page words.
struct PlannerPageValues {
  PlanPageValues Plan[2];     // primary, secondary
  // A/C STATUS
  char szChgCode[8];
  char szIdleFactor[25];      // "+1.0" at start
  double dPerfFactor;         // 1.0 at start
  double dIdleFactorValue;    // 1.0 at start
  int32_t lAcStatusWord[5];
  // INIT A
  int32_t lIrsAligned, lPosChanged, lAptChecked;
  int32_t lAptFound[2];
  int32_t lInitASlew;         // 1 LAT, 0 LONG
  WindLevel HistoryWind[5];
  int32_t lHistoryWindWord;
  CoRteList CoRte;
  // F-PLN SPD/ALT entry
  double dCstrSpdEntry;
  char szCstrAltEntry[8];
  // LAT REV
  double dLatRevOffset;
  char szNewDest[8];
  double dLlXingStart;
  int32_t lLlXingIsLat, lLlXingIncr, lLlXingNo;
  char szLatRevFrom[8];
  // VERT REV
  double dVrEfob, dVrExtra;
  // STEP ALTS
  char szStepWpt[8];
  int32_t lStepAlt;
  double dStepShown[6];
  // HOLD
  double dHoldShown[4];
  // PROG
  int32_t lProgCrzFl, lProgOptFl, lRecMaxFl;
  double dProgShown[3];
  // FUEL PRED
  double dFuelPredGw, dFuelPredCg, dMinDestFob;
  double dFuelPredShown[8];
  // ALTERNATE
  char szAltnHead[8];
  LastWptValues LastWpt;
  double dProgLine[9];
  EtpValues Etp;
  ClosestAptTable Closest;
  FixInfoRef FixInfo[2];
  PredGpsValues PredGps;
  double dRtaShown[4];
  // words other modules set
  int32_t lSecFromActive, lRevInAltn, lClbDesChoice, bDbSwapped;
  int32_t lEngOut;            // engine-out mode of the predictions
  int32_t lClockIsTakeOff;    // 1 once the clock reached the take-off time
  int32_t lAltnNone[2];
  // DIR TO, per MCDU side: the preview, the radial flown, the RADIAL IN and
  // RADIAL OUT entries (degrees) and their words (1 entered)
  DirToPreviewRec DirToPreview[2];
  DirToRadialRec DirToRadial[2];
  BddBearing DirToRadialIn[2], DirToRadialOut[2];
  int32_t lDirToRadialInSet[2], lDirToRadialOutSet[2];
  // PERF pages: "MANAGED" or "SELECTED", shared by their ACT MODE lines
  char szActMode[9];
  // What a revision leaves for INSERT of the temporary plan: NEW DEST asks
  // for the approach reset, ENABLE ALTN for the cruise-level check.
  int32_t lApprResetPending;
  int32_t lCrzFlCheckPending;
  BupEntryValues BupEntry[2];  // per MCDU side
};

// Page procedures the MCDU calls directly. List procedures take an action
// code (4 build the list, 10 select the chosen entry) and answer a page
// number, -1 to stay or -2 for NOT ALLOWED.
using PlannerPageProc = int32_t (*)(int32_t lAction);

struct PlannerProcs {
  int32_t (*AlignIrs)();
  PlannerPageProc SelCoRte, FindCoRtes, SelSecCoRte, FindSecCoRtes;
  int32_t (*InsCrtFPLN)(int32_t lIndex, int32_t lKind);
  PlannerPageProc SelDepRwy, SelDepSid, SelDepRwySid, SelDepTrans;
  void (*InsTmpyFpln)(int32_t lInsert);  // 1 INSERT, 0 ERASE
  PlannerPageProc SelArrAppr, ListArrStar, SelArrStar, SelArrVia, SelArrTrans;
  int32_t (*InitHold)();
  int32_t (*RevertHold)();
  int32_t (*ImmExitHold)(int32_t lExit);  // 1 exit now, 0 resume
  int32_t (*InitSecHold)();
  int32_t (*RevertSecHold)();
  PlannerPageProc InitAltnList, InitSecAltnList;
};

// The descriptor area: every descriptor, the page values and the procedures.
struct PlannerFieldArea {
  DataField df[PF_COUNT];
  PlannerPageValues Pages;
  PlannerProcs Procs;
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
  VertPredRecord VertPred[6];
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
