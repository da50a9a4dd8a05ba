// PLANNER types both editions declare alike: the wind line, the engine-out
// list, the INIT A position group, the step list, the constant-Mach segment,
// the short-term vertical prediction points and the page values, procedures
// and procedure-page lists of the descriptor area. Each edition's headers
// (planner_a330.h, planner_a320.h) include this one; nothing here is
// declared again there.
#pragma once
#include <cstddef>
#include <cstdint>

#include "records/database_types.h"
#include "records/planner_traits.h"

struct EleFpln;  // planner_element_<edition>.h
struct FPLN;     // planner_fpln_<edition>.h

// One wind entry: direction (degrees), speed (kt), altitude (ft; the HISTORY
// WIND lines: flight level) and its state word (cruise levels: 0 none,
// 1 propagated from an earlier waypoint, 2 entered there, -1 an altitude
// entry pending). "No wind" is {-1, -1, -1, 0}.
struct WindLevel {
  int32_t lDir;
  int32_t lSpd;
  int32_t lAlt;
  int32_t lState;
};
static_assert(sizeof(WindLevel) == 16);

// An engine-out SID list.
struct EosList {
  int32_t lNbL;
  EleFpln* L[planner_traits::kEosSlots];
};

// A 16-byte INIT A position group (latitude, longitude and two more).
struct PosGroup {
  double dValue;
  int32_t lSet;
  int32_t lWord;
};
static_assert(sizeof(PosGroup) == 16);

// One step of the step list.
struct StepAlt {
  char szIdent[8];    // waypoint where the step starts
  double dTime;       // time to the step
  double dDist;       // distance to the step
  int32_t lAlt;       // ft
  int32_t lActive;    // state word
  int32_t lDir;       // 1 climb
  int32_t lSpare;     // not used
};
static_assert(sizeof(StepAlt) == 40);

// The plan's step list and the STEP ALTS page values.
struct StepList {
  StepAlt Step[4];
  int32_t lStepCount;
  int32_t lOptStepFirst;    // 1 when entry 0 is the automatic step "(OPT)"
  int32_t lOptStepPending;
  int32_t lOptStepRefId;    // element id of the reference, -3 top of climb, -1 none
  double dOptStepDist;      // NM beyond the reference
  // what the optimum step evaluation found: the fuel it saves at the
  // destination (t) and the time it adds there (minutes, negative: earlier)
  double dStepFuelSaving;
  double dStepTimeDiff;
};

// The constant-Mach segment (40 bytes in the state file).
struct MachSegment {
  int32_t lMachSegOn;       // 1 once an end waypoint is set
  int32_t lMachSegBegun;
  double dCstMach;
  char szStartWpt[8];
  int32_t lMachSegStartId;  // -1 none
  char szEndWpt[8];
  int32_t lMachSegEndId;    // -1 none
};
static_assert(sizeof(MachSegment) == 40);

// One symbol of the short-term vertical predictions (40 bytes), as ND reads
// it: position (minutes of arc), the target speed of kinds 14 and 15 (kt),
// its kind (0 an empty entry), the element it is measured from (0 the active
// leg, -1 the position alone counts) and the distance beyond that element.
struct VertPredRecord {
  double dLat, dLong;
  double dSpd;
  int32_t lKind;           // VertPointKind, cleared before each run
  int32_t lElt;
  double dDist;            // NM
};
static_assert(sizeof(VertPredRecord) == 40);

// SPlanner's lMcduSide while a module (not an MCDU) calls a service: no side
// shows a plan to it, and the services that act on the plan shown act on
// the active plan.
inline constexpr int32_t kPlannerNoMcduSide = -1;

// Kinds of VertPredRecord.
enum VertPointKind : int32_t {
  VP_NONE = 0,
  VP_CLB_CSTR_LEVEL = 1,     // climb level-off at the first limiting altitude constraint
  VP_DES_CSTR_LEVEL = 2,     // descent level-off at the descent constraint
  VP_CLB_FCU_LEVEL = 3,      // climb level-off at the FCU altitude, or on "(T/C)"
  VP_DES_FCU_LEVEL = 4,      // descent level-off at the FCU altitude
  VP_CLB_SEL_LEVEL = 5,      // climb level-off along the present track
  VP_DES_SEL_LEVEL = 6,      // descent level-off along the present track
  VP_STEP_CLIMB = 7,         // "(S/C)"
  VP_CLB_CSTR_ELT = 8,       // the constrained element of a climb level-off
  VP_DES_START = 9,          // "(S/D)", approach path start (push-button off), intercept copy
  VP_DES_CSTR_ELT = 10,      // the constrained element of a descent level-off; approach path start
  VP_DES_INTERCEPT = 11,     // descent-path intercept on the present path angle
  VP_DES_INTERCEPT_MAN = 12, // descent-path intercept with the managed recovery angle
  VP_SPD_LIMIT = 13,         // speed-limit altitude "(LIM)"
  VP_DECEL = 14,             // start of the deceleration to a hold or a speed-limited leg
  VP_HOLD_EXIT = 15          // the element after the hold on an immediate exit
};

// The six points of the short-term vertical predictions.
using VertPredTab = VertPredRecord[6];

// One entry of the destination-alternates table: DATABASE's alternate with
// the bearing and the fuel on arrival PLANNER works out. The last entry of
// the table is the pilot's own (OTHER ALTN).
struct AltnListEntry {
  BddAltn Db;                 // ident, ICAO, company route, distance (NM, -1 unknown)
  int32_t lBrg;               // degrees true
  double dEfob;               // t, or thousands of pounds
};

// One line of the ALTERNATE page.
struct AltnLineValues {
  char szCoRte[12];
  char szIdent[12];           // first character blank, or the prompt glyph 18
  double dEfob;
  int32_t lBrg;
  int32_t lDist;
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
  int32_t lVrSpdLim;          // kt
  char szVrSpdLimAlt[8];
  double dVrUtc;
  int32_t lVrSpd;             // kt
  char szVrAlt[8];
  double dVrQnh;
  int32_t lStepDist;
  int32_t lStepLine;          // STEP ALTS line being entered, 0..3, set by the MCDU
  // HOLD: the values shown (course with its true/magnetic word, turn 'L' or
  // 'R', minutes, NM), the reference values REVERT TO returns to, and which
  // of time and distance defines the leg (0 time, 1 distance, 2 computed)
  BddBearing HoldInbCrs;
  char szHoldTurn[4];
  double dHoldTime, dHoldDist;
  BddBearing HoldRefCrs;
  char szHoldRefTurn[4];
  double dHoldRefTime, dHoldRefDist;
  int32_t lHoldRefCalTimeDist;
  int32_t lHoldCalTimeDist;
  char szAltnIdent[5];
  int32_t lAltnDist;
  AltnLineValues AltnLines[4];  // the ALTERNATE page's four list lines
  int32_t lAltnFirst[2];        // the list index on each MCDU side's first list line
  char szAltnChosen[12];        // the alternate chosen on the page: ident
  char szAltnChosenRte[12];     // and company route
  char szRtaWpt[8];
  double dRtaTime;
  double dRtaTakeOffTime;
  double dPageDouble[2];      // -32000.0 after a reset of the plan
  double dDestEfob;
  // fuel planning: 0 none, 1 requested, 2 computed, 3 block confirmed
  int32_t lFuelPlanState;
  char szApprShown[14];       // PERF APPR's approach name as the MCDU composes it
  double dGaSpdShown[3];      // GO AROUND F, S and O speeds
  char szDh[4];               // PERF APPR DH as entered ("NO" or digits)
  // PERF pages: 1 once the take-off F, S, O speeds are computed; 1 once the
  // approach F, S, O speeds are (the landing configuration is the plan's)
  int32_t lToSpdValid;
  int32_t lApprSpdValid;
  double dDestEfobShown;      // F-PLN's destination EFOB in the pilot's unit (t or 1000 lb)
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
  char szFromIcao[3];         // the ICAO codes of szFrom and szTo (not terminated
  char szToIcao[3];           // when full)
};

// The CLOSEST AIRPORTS table (saved with the state).
struct ClosestAptTable {
  char szIdent[5][5];
  double dLat[5], dLong[5];
  double dBrg[5];             // true bearings, degrees
  double dDist[5];            // NM
  double dTime[5];
  double dFuel[5];
  double dWind[5];            // the wind entered on each line
  int32_t lWindWord[5];
  int32_t lFlag[2];
  int32_t lFrozen;            // 1 while the pilot froze the list: no search
  int32_t lNbLines;
  int32_t lValid;             // 1 when the last search found the list
  // The bearings as the page shows them (true or magnetic, by the north
  // reference), which the line descriptors point at; set by the page, not saved.
  BddBearing Brg[5];
};

// Where a FIX INFO radial (or the abeam line of the fix) meets the primary
// plan, written by the predictions.
struct FixInfoXing {
  int32_t lFound;             // 1 computed this run
  int32_t lValid;             // 1 the position holds (on the plan, or 400 NM out)
  double dLat, dLong;         // minutes of arc
  int32_t lLeg;               // 0 the active leg, i the leg from element i, -1 off the plan
  double dDist;               // NM from the aircraft, -1.0 none
  double dTime;               // minutes of the day (before take-off: of flight), -1.0 none
  int32_t lAlt;               // ft
};

struct FixInfoRef {
  char szFix[8];              // empty: not in use
  char szIcao[4];
  BddBearing Radial[3];       // dDeg below 0: not in use
  double dAbeamDist;
  double dLat, dLong;         // the fix
  int32_t lAbeam;             // 1 the abeam point is asked for
  BddBearing AbeamRadial;     // from the fix to the abeam point
  FixInfoXing Xing[4];        // radials 1 to 3, then the abeam point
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
  char szIdent[3][8];         // the two airports, the first waypoint after the point
  double dShown[13];
  int32_t lEtpValid;          // 1 once the equi-time point is computed
  char szAptIcao[2][4];
  double dAptLat[2], dAptLong[2];  // the two airports
  // the point: its position, distance (NM) and time (minutes) from the aircraft
  double dLat, dLong;
  double dDist, dTime;
  // per airport from the point: bearing, distance, minutes of flight; then
  // from the aircraft through the point: distance and time
  BddBearing AptBrg[2];
  double dAptDistFromEtp[2], dAptTimeFromEtp[2];
  double dAptDist[2], dAptTime[2];
  double dNextWptDist;        // minus the distance from the point to szIdent[2]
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

// The AIRWAYS page of a lateral revision of the primary plan. The MCDU's
// enter handler sets lLine 0 and lToLine -1 and empties the lines.
struct AirwaysPageValues {
  char szVia[5][8];           // the airway of each VIA line
  char szTo[5][8];            // the exit fix of each line, or the junction a later VIA computed
  int32_t lLine;              // VIA lines used, 0..4
  int32_t lToLine;            // the TO line in use, -1..4
  int32_t lTmpyIndex;         // where the page inserts in the temporary plan
  int32_t lXingLeg;           // the pending crossing's index in the current airway's fixes, -1 none
};

// DIR TO page values of one MCDU side: pending (1 after a radial entry),
// the fix, the end of the radial 380 NM out (minutes of arc), the RADIAL IN
// and RADIAL OUT values (lMagnetic 1: STEERER's dMagVar is added to get a
// true course).
struct DirToPageRec {
  int32_t lPending;
  char szIdent[8];
  double dEndLat, dEndLong;
  BddBearing RadialIn, RadialOut;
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
  int32_t lCstrSpdEntry;      // kt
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
  // the destination-alternates table (one for both plans' pages): heap
  // entries and their count, 0 after a release or a failed allocation
  AltnListEntry* pAltnTab;
  int32_t lAltnTabCount;
  LastWptValues LastWpt;
  double dProgLine[9];
  EtpValues Etp;
  ClosestAptTable Closest;
  FixInfoRef FixInfo[2];
  PredGpsValues PredGps;
  double dRtaShown[4];
  // words other modules set
  int32_t lSecFromActive, lClbDesChoice, bDbSwapped;
  int32_t lEngOut;            // engine-out mode of the predictions
  int32_t lClockIsTakeOff;    // 1 once the clock reached the take-off time
  int32_t lAltnNone[2];
  // DIR TO, per MCDU side: the preview, the radial flown, the RADIAL IN and
  // RADIAL OUT entries (degrees) and their words (1 entered)
  DirToPreviewRec DirToPreview[2];
  DirToRadialRec DirToRadial[2];
  // the DIR TO page values of each side: those the RADIAL fields enter and
  // those the last DIR TO used
  DirToPageRec DirToEntered[2], DirToCurrent[2];
  // PERF pages: "MANAGED" or "SELECTED", shared by their ACT MODE lines
  char szActMode[9];
  // What a revision leaves for INSERT of the temporary plan: NEW DEST asks
  // for the approach reset, ENABLE ALTN for the cruise-level check.
  int32_t lApprResetPending;
  int32_t lCrzFlCheckPending;
  AirwaysPageValues Airways;
  BupEntryValues BupEntry[2];  // per MCDU side
  // SEC AIRWAYS: the airway of each VIA line, the exit fix of each line (or
  // the junction a later VIA computed), the VIA lines used (0..4) and the TO
  // line in use (-1..4); the MCDU's enter handler sets 0 and -1.
  char szSecAwyVia[5][8];
  char szSecAwyTo[5][8];
  int32_t lSecAwyLine;
  int32_t lSecAwyToLine;
};

// Page procedures the MCDU calls directly, with an action code
// (planner_traits::ProcAction: build the list, take the chosen entry). The
// DEPARTURE and ARRIVAL procedures answer 0, or 1006 for an action they do
// not know or a chosen entry outside the list; the company-route and
// alternate list procedures answer a page number, -1 to stay or -2 for NOT
// ALLOWED.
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
  // the ALTERNATE lists: action (0 build, 1 show, 2 select, -1 reset the
  // OTHER ALTN current flag) and the list index of a selection
  void (*InitAltnList)(int32_t lAction, int32_t lIndex);
  void (*InitSecAltnList)(int32_t lAction, int32_t lIndex);
};

// A list of the DEPARTURE or ARRIVAL page, per MCDU side: the index of the
// item the plan holds and of the item the pilot chose (-1 none; the MCDU
// writes lChosen before it calls the procedure to take it), the count and
// the list, a heap block the page owns (null when empty).
struct ProcRwyList {
  int32_t lPlanItem[2];
  int32_t lChosen[2];
  int32_t lNbItems[2];
  BddRunway* pItems[2];
};
// Names in fixed-width slots (planner_traits::kSidSlot and the others).
struct ProcNameList {
  int32_t lPlanItem[2];
  int32_t lChosen[2];
  int32_t lNbItems[2];
  char* pItems[2];
};
// An APPR entry: the approach name (empty for a runway entry), the text the
// page shows ("ILS27R", or the runway number) and the index of its runway
// in the RWY list (-1 none).
struct ApprEntry {
  char szName[7];
  char szText[9];
  int32_t lRwy;
};
static_assert(sizeof(ApprEntry) == 20);
struct ProcApprList {
  int32_t lPlanItem[2];
  int32_t lChosen[2];
  int32_t lNbItems[2];
  ApprEntry* pItems[2];
};
// A VIA entry: its name and 1 when it may be flown with the chosen STAR.
struct ViaEntry {
  char szName[8];
  int32_t lAvail;
};
static_assert(sizeof(ViaEntry) == 12);
struct ProcViaList {
  int32_t lPlanItem[2];
  int32_t lChosen[2];
  int32_t lNbItems[2];
  int32_t lNbAvail[2];       // entries available
  ViaEntry* pItems[2];
};

// Lines of the two pages; each has a display state (FieldState: 2 nothing
// chosen, 8 chosen in the plan shown, 12 chosen in the temporary plan) per
// side. The MCDU itself writes 5 and 8 on the EOSID line.
enum DepLine : int32_t { DEP_RWY, DEP_SID, DEP_TRANS, DEP_EOSID, DEP_LINES };
enum ArrLine : int32_t { ARR_APPR, ARR_VIA, ARR_STAR, ARR_TRANS, ARR_LINES };

// The DEPARTURE and ARRIVAL pages' texts of one MCDU side: the route's
// airport, the chosen entries (what the page lines show) and copies of the
// plan's names taken when the lists are built.
struct DepPageTexts {
  char szApt[5], szIcao[3];
  char szRwy[4], szSid[7], szTrans[9], szEosid[7];
  char szPlanRwy[4], szPlanSid[7], szPlanTrans[7], szPlanEosid[7];
};
struct ArrPageTexts {
  char szApt[5], szIcao[3];
  char szApprName[7], szApprText[9];
  char szStar[8], szVia[7], szTrans[9];
  char szPlanAppr[7], szPlanVia[7], szPlanStar[7], szPlanTrans[7];
};

// The DEPARTURE page: runways (the ARRIVAL page reuses this list for the
// arrival airport's runways), SIDs, SID transitions.
struct DeparturePage {
  ProcRwyList Rwy;
  ProcNameList Sid;
  ProcNameList Trans;
  int32_t lState[DEP_LINES][2];
  DepPageTexts Text[2];
};
// The ARRIVAL page: approaches and runways, STARs, STAR transitions, VIAs.
struct ArrivalPage {
  ProcApprList Appr;
  ProcNameList Star;
  ProcNameList Trans;
  ProcViaList Via;
  int32_t lState[ARR_LINES][2];
  ArrPageTexts Text[2];
};
