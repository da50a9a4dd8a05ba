// DATABASE (module 7): module state, the table-library functions bound by
// name, the current-element records and the record layer over the navigation
// relations. The module library's exports sit in src/module.cpp.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "fmgs/host_record.h"
#include "records/compute.h"
#include "records/database.h"
#include "records/database_traits.h"
#include "records/mcdu_formats.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"
#include "tabulon/bdd.h"

namespace database {

// Results.
inline constexpr int32_t DB_OK = 0;
inline constexpr int32_t DB_SEVERAL_AIRPORTS = 10;
inline constexpr int32_t DB_NOT_FOUND = 1020;
inline constexpr int32_t DB_LIST_FULL = 1021;
inline constexpr int32_t DB_NOTHING_STORED = 1022;
inline constexpr int32_t DB_IN_USE_KEPT = 1023;
inline constexpr int32_t DB_SEVERAL = 1025;
inline constexpr int32_t DB_UNKNOWN_CMD = 1006;
// Error number of the open-failure line for a database of the wrong shape
// (no table-library result uses it).
inline constexpr int32_t DB_BAD_SHAPE = 100;

inline constexpr int32_t kDupMax = 50;       // entries of a side's duplicate-names list
inline constexpr int32_t kDupLines = 5;      // lines of the DUPLICATE NAMES page
inline constexpr int32_t kDupTextSize = 10;  // texts of its fields

// The table-library functions DATABASE binds by name, in binding order.
struct BddProcs {
  PFN_BDD_OpenFileBDD OpenFileBDD;
  PFN_BDD_NewRelation NewRelation;
  PFN_BDD_CreateAttribut CreateAttribut;
  PFN_BDD_CreateNUplet CreateNUplet;
  PFN_BDD_ModifyNUplet ModifyNUplet;
  PFN_BDD_GetNUplet GetNUplet;
  PFN_BDD_SelectSingle SelectSingle;
  PFN_BDD_CountSelect CountSelect;
  PFN_BDD_GetFirstSelect GetFirstSelect;
  PFN_BDD_GetNextSelect GetNextSelect;
  PFN_BDD_GetDataSelect GetDataSelect;
  PFN_BDD_CountNUplet CountNUplet;
#ifndef FMGS_EDITION_A320
  PFN_BDD_GetFirstNUplet GetFirstNUplet;
  PFN_BDD_GetNextNUplet GetNextNUplet;
#endif
  PFN_BDD_ApplySelect ApplySelect;
  PFN_BDD_GetNumLineSelect GetNumLineSelect;
  PFN_BDD_BuildTreeSelect BuildTreeSelect;
  PFN_BDD_BuildTreeCond BuildTreeCond;
  PFN_BDD_DeleteTree DeleteTree;
  PFN_BDD_SelectMultiple SelectMultiple;
  // Read at open to check the shape of the database.
  PFN_BDD_GetAttribut GetAttribut;
};

// Export names in the order of BddProcs.
extern const char* const kBddProcNames[];
extern const int32_t kBddProcCount;

// Module-private state.
struct Context {
  HostRecord* host = nullptr;
  void* tabulon = nullptr;  // library handle, null when not loaded
  BddProcs bdd{};
  SCompute* compute = nullptr;
  SPlanner* planner = nullptr;
  SModelAv* modelav = nullptr;
#ifndef FMGS_EDITION_A320
  SSteerer* steerer = nullptr;
#endif
  SRadioNav* radionav = nullptr;
  SMcdu* mcdu[2] = {nullptr, nullptr};
  int32_t lSecondMcdu = 0;
  // The navaid rows of the open database already reported as undecodable
  // (relation kind in the high word, row in the low): a bad row is said
  // once, not at every map reload that reads it again.
  std::unordered_set<int64_t> badRowsSaid;
};

Context& Ctx();
SDatabase& Rec();

// ---- current-element records ----

struct CurWptRec {
  char szIdent[6];
  char szIcao[3];
  double dLat, dLong;
  char szRegion[5];
  int32_t lTuple;
};

struct CurNavaidRec {
  char szIdent[5];
  char szIcao[3];
  char szDmeIdent[5];
  char szNdbAirport[5];
  double dLat, dLong;
  double dIlsDmeLat, dIlsDmeLong;
  double dDmeLat, dDmeLong;
  char szClass[7];
  char szIlsAirport[8];  // "%%%%%%%" when none
  BddBearing Bearing;
  int32_t lIlsCat;
  double dMagVar;        // degrees
  double dFreq;
  int32_t lDmeElev;
  int32_t lCompDmeElev;  // elevation of a companion DME tuple, the ILS's own when none
  int32_t lRangeCode;    // 0 40 NM, 1 70 NM, 2 130 NM
  int32_t lRange;        // NM
  int32_t lClass;        // BddClass
  // The A320 reader's co-location flag of an ILS with DME: 0 its DME stands
  // at the ILS, 1 a DME of its own; -1 for any other n-uplet.
  int32_t lDmeOwn = -1;
};

struct CurAptRec {
  char szIdent[5];
  char szIcao[3];
  double dLat, dLong;
  int32_t lElev;         // ft, -100000 none
  int32_t lTransAlt;     // ft, -1 none
  int32_t lMagVar;       // tenths of a degree
  int32_t lSpdLimit;     // kt, -1 none
  int32_t lSpdLimitAlt;  // ft, -1 none
};

struct CurRwyRec {
  char szIdent[8];
  char szIcao[3];
  double dLat, dLong;
  char szLocIdent[5];
  BddBearing Bearing;
  int32_t lThreshElev;   // ft
  int32_t lLength;       // m
  int32_t lDispDist;
  double dLocLat, dLocLong, dLocFreq;
};

struct CurAwyLegRec {
  char szFix[6];
  char szIcao[3];
  char szWptCode[5];
  double dMagCourse;     // degrees, -1.0 none
  double dRouteDist;     // NM, -1.0 none
};

struct CurMoraRec {
  double dLat, dLong;
  int32_t lFl;
};

// FROM, ICAO FROM, TO and ICAO TO of a company route.
struct CoRteEndsRec {
  char szFrom[5];
  char szFromIcao[3];
  char szTo[5];
  char szToIcao[3];
};

// One COROUTE tuple as the company-route services read it.
struct CoRteTuple {
  char szIdent[12];
  CoRteEndsRec Ends;
  bool bEnds;        // all four ends have a value
  BddCoRteLeg Leg;
};

struct CurRecords {
  CurWptRec Wpt[2];
  CurNavaidRec Navaid;
  CurAptRec Apt;
  CurRwyRec Rwy;
  BddProcLeg ProcLeg;
  BddHold Hold;
  CurAwyLegRec AwyLeg;
  BddAltn Altn;
  CurMoraRec Mora;
};
CurRecords& Cur();

// ---- the navigation schema as DATABASE reads it ----

// Relation names.
extern const char* const kRelWaypoint;
extern const char* const kRelVor;
extern const char* const kRelIls;
extern const char* const kRelNdb;
extern const char* const kRelAirport;
extern const char* const kRelRunway;
extern const char* const kRelCoRoute;
extern const char* const kRelProc;
extern const char* const kRelHoldPatt;
extern const char* const kRelAirways;
extern const char* const kRelAltDest;
extern const char* const kRelMora;

struct SchemaAttr {
  const char* name;  // DATABASE's own attribute name (empty schema)
  uint8_t type;
  bool tested = false;  // a condition of DATABASE's selections tests it
};
struct SchemaRelation {
  const char* name;
  const SchemaAttr* attrs;
  int16_t count;
};
// The relations of the empty schema, in creation order.
extern const SchemaRelation kSchema[];
extern const int32_t kSchemaCount;

// Creates the empty relations: 0, or 1020 at the first refused call.
int32_t CreateEmptySchema();
// One selection on each tested attribute of the schema, and one box on each
// pair of positions the map boxes and the MORA band test, so that the table
// library builds its indexes of the fields and pairs while the database
// opens, not in the first cycle that asks (a few milliseconds each on a
// world-size database). Changes no n-uplet and leaves no selection DATABASE
// reads.
void BuildFieldIndexes();
// Checks that every relation exists with the attribute types DATABASE reads
// at their positions: 0, or the DB_BAD_SHAPE error number.
int32_t CheckSchema();

// ---- helpers ----

// The side of the next side-dependent call: lSide when it is 0 or 1, else a
// debug line and 0.
int32_t Side();
// Copies a text into a field of `size` bytes, cut and always terminated.
void CopyText(char* dst, size_t size, const char* src);
// Joins two condition trees with BDD_AND or BDD_OR; null when either is
// null or the join fails, and then both are freed.
ConditionNode* JoinTrees(ConditionNode* a, uint8_t op, ConditionNode* b);

// ---- record layer ----

// Navaid CLASS decoding.
struct NavaidClass {
  int32_t lClass;      // BddClass
  const char* text;    // class text
  int32_t lIlsCat;     // ILS category, 0 for the others
  int32_t lRangeCode;
  int32_t lRange;      // NM
};
// False for a CLASS that does not decode.
bool DecodeNavaidClass(int32_t c, NavaidClass* out);
// CLASS of a pilot navaid from its BddClass, ILS category and range code.
int16_t EncodeNavaidClass(int32_t lClass, int32_t lIlsCat, int32_t lRangeCode);
// MAG or MAG VAR tenths of a degree as degrees; the true and grid codes are 0.
double MagVarDegrees(int32_t tenths);

int32_t ReadBddWpt(int32_t row);
int32_t ReadBddNavaid(int32_t kind, int32_t row);  // kind 6 VOR, 1 ILS, 10 NDB
int32_t ReadBddAirport(int32_t row);
int32_t ReadBddAptAtCursor();
// Ident and position only, of n-uplet `row` (or BDD_CURRENT).
int32_t ReadBddAptPos(int32_t row);
int32_t ReadBddRwy(int32_t row);
int32_t ReadBddProcLeg(int32_t row);
int32_t ReadBddHold(int32_t row);
int32_t ReadBddAirwayLeg(int32_t row);
int32_t ReadBddAltn(int32_t row);
int32_t ReadBddMora(int32_t row);
// A COROUTE tuple: 0, or 1020 when its IDENT cannot be read.
int32_t ReadBddCoRte(int32_t row, CoRteTuple* out);

// Record copies of the current elements.
void AirportFromCur(BddAirport* out);
void RunwayFromCur(BddRunway* out);
void NavaidFromCur(BddNavaid* out);
void NdbFromCur(BddNdbNavaid* out);

// Writers of pilot-stored items. Each answers 0 or 1020; rows out.
struct PilotNavaidTuple {
  int32_t lKind;        // 6 VOR, 1 ILS, 10 NDB
  char szIdent[5];
  char szIcao[3];
  double dLat, dLong, dFreq, dMagVar;
  int32_t lClass, lIlsCat, lRangeCode;
  int32_t lDmeElev;
  char szRwy[8];        // NDB airport, ILS airport ident
  double dBearing;      // ILS course, degrees
  int32_t lMagnetic;
};
struct PilotRwyTuple {
  char szIdent[8];      // airport ident (4) + designator
  char szIcao[3];
  double dLat, dLong;
  int32_t lLengthFt;
  double dBearing;
  int32_t lMagnetic;
  int32_t lThreshElev;
  double dMagVar;       // degrees
  int32_t lIlsRow;      // -1 no localizer
};
int32_t AddPilotWptTuple(const char* szIdent, const char* szIcao, double dLat, double dLong,
                         int32_t* plRow);
int32_t BlankWptTuple(int32_t row);
int32_t AddPilotNavaidTuple(const PilotNavaidTuple& n, int32_t* plRow);
int32_t BlankNavaidTuple(int32_t lKind, int32_t row);
int32_t AddPilotRwyTuples(const PilotRwyTuple& r, int32_t* plRwyRow, int32_t* plAptRow);
int32_t BlankRwyTuples(int32_t rwyRow, int32_t aptRow);
int32_t SetRwyLocLink(int32_t row, int32_t ilsRow);
int32_t BlankCoRteTuples(const char* szName);
int32_t AddRteTuples(const char* szName, const char* szFrom, const char* szFromIcao,
                     const char* szTo, const char* szToIcao, const BddCoRteLeg* legs,
                     int32_t count);

// ---- runways and closest airports ----

// Runways of an airport: the count (0 when the selection cannot be built),
// then the fetch into that many entries (0, or 1020).
int32_t CountRwys(const char* szApt, const char* szIcao);
int32_t GetRwyList(BddRunway* pList);
#ifndef FMGS_EDITION_A320
// Lines of a closest-airports table from the AIRPORT relation: 0, or 1020
// when the relation holds fewer airports than lines to fill.
int32_t GetClosestApts(double dLat, double dLong, ClosestAptTable* pList);
#endif

// ---- procedures ----

// Each count builds selection "Sel1" of PROC and answers how many names or
// legs it holds (0 for none or a refused query); the fetch of the same pair,
// called next, writes that many entries (0, or 1020). Name slots: SIDs 7,
// STARs 9, approaches 20, VIAs 12, transitions 10 bytes.
int32_t CountSids(const char* szApt, const char* szIcao);
int32_t GetSidList(char* pSlots);
int32_t CountRwySids(const char* szApt, const char* szIcao, const char* szRwy);
int32_t GetRwySidList(char* pSlots);
int32_t CountSidTrans(const char* szApt, const char* szIcao, const char* szSid);
int32_t GetSidTransList(char* pSlots);
int32_t CountSidLegs(const char* szApt, const char* szIcao, const char* szSid, const char* szRwy);
int32_t GetSidLegs(BddProcLeg* pLegs);
int32_t CountEosidLegs(const char* szApt, const char* szIcao, const char* szRwy);
int32_t GetEosidLegs(BddProcLeg* pLegs);
int32_t CountSidTransLegs(const char* szApt, const char* szIcao, const char* szSid,
                          const char* szTrans);
int32_t GetSidTransLegs(BddProcLeg* pLegs);
int32_t CountApprs(const char* szApt, const char* szIcao);
int32_t GetApprList(char* pSlots);
int32_t CountRwyStars(const char* szApt, const char* szIcao, const char* szAppr);
int32_t GetRwyStarList(char* pSlots);
int32_t CountStars(const char* szApt, const char* szIcao);
int32_t GetStarList(char* pSlots);
int32_t CountApprVias(const char* szApt, const char* szIcao, const char* szAppr);
int32_t GetApprViaList(char* pSlots);
int32_t CountStarTrans(const char* szApt, const char* szIcao, const char* szStar);
int32_t GetStarTransList(char* pSlots);
int32_t CountApprLegs(const char* szApt, const char* szIcao, const char* szAppr);
int32_t GetApprLegs(BddProcLeg* pLegs);
int32_t CountViaLegs(const char* szApt, const char* szIcao, const char* szAppr, const char* szVia);
int32_t GetViaLegs(BddProcLeg* pLegs);
int32_t CountStarLegs(const char* szApt, const char* szIcao, const char* szStar);
int32_t GetStarLegs(BddProcLeg* pLegs);
int32_t CountStarTransLegs(const char* szApt, const char* szIcao, const char* szStar,
                           const char* szTrans);
int32_t GetStarTransLegs(BddProcLeg* pLegs);
// Order code of an approach by the first letter of its name (the approach
// list is sorted by it).
int32_t ApprLetterCode(char c);

// ---- pilot-stored waypoints and waypoint entries ----

inline constexpr int32_t kPilotWptMax = 20;   // entries of PilotWpts
inline constexpr int32_t kWptFields = database_traits::kWptFields;      // dfWpt fields per side
inline constexpr int32_t kEntryFields = database_traits::kEntryFields;  // dfWptEntry fields per side
inline constexpr double kPlaceUnknown = -100000.0;

// How a pilot waypoint was defined (lKind, lWptClass): PilotWptKind of
// the record.

// One pilot-stored waypoint. The state file saves the table as the images
// of its entries, so this layout is the file's:
//   offset size member
//        0    4 lKind          PilotWptKind
//        4    8 szIdent        at most 7 characters
//       12    4 szCode         "%02d" sequence text, the tuple's ICAO CODE
//       16    8 dLat           minutes of arc
//       24    8 dLong
//       32    8 szPbdPlace     place/bearing/distance
//       40   16 PbdBrg
//       56    8 dPbdDist       NM
//       64    8 szPbxPlace1    intersection (5 characters used)
//       72   16 PbxBrg1
//       88    8 szPbxPlace2
//       96   16 PbxBrg2
//      112    4 lTuple         its WAYPOINT tuple
//      116    8 szPdPlace      place/distance
//      124    4 lReserved      not written
//      128    8 dPdDist        NM, negative before the place
struct PilotWpt {
  int32_t lKind;
  char szIdent[8];
  char szCode[4];
  double dLat, dLong;
  char szPbdPlace[8];
  BddBearing PbdBrg;
  double dPbdDist;
  char szPbxPlace1[8];
  BddBearing PbxBrg1;
  char szPbxPlace2[8];
  BddBearing PbxBrg2;
  int32_t lTuple;
  char szPdPlace[8];
  int32_t lReserved;
  double dPdDist;
};
static_assert(sizeof(BddBearing) == 16, "a format-23 value: degrees, flag and one more word");
static_assert(sizeof(PilotWpt) == 136, "pilot waypoint is 136 bytes");
static_assert(offsetof(PilotWpt, szIdent) == 4 && offsetof(PilotWpt, szCode) == 12);
static_assert(offsetof(PilotWpt, dLat) == 16 && offsetof(PilotWpt, szPbdPlace) == 32);
static_assert(offsetof(PilotWpt, PbdBrg) == 40 && offsetof(PilotWpt, dPbdDist) == 56);
static_assert(offsetof(PilotWpt, szPbxPlace1) == 64 && offsetof(PilotWpt, PbxBrg1) == 72);
static_assert(offsetof(PilotWpt, szPbxPlace2) == 88 && offsetof(PilotWpt, PbxBrg2) == 96);
static_assert(offsetof(PilotWpt, lTuple) == 112 && offsetof(PilotWpt, szPdPlace) == 116);
static_assert(offsetof(PilotWpt, dPdDist) == 128);

// Values behind the WAYPOINT pages' fields of one side; the waypoint-entry
// fields share the ident, the position and the place values.
struct WptPageValues {
  char szWptIdent[8];
  double dWptLat, dWptLong;
  char szPbdPlace[8];
  BddBearing PbdBrg;
  double dPbdDist;
  char szPbxPlace1[6];
  char szPbxPlace2[6];
  BddBearing PbxBrg1, PbxBrg2;
  char szPdPlace[8];
  double dPdDist;
  char szWptCode[3];      // the last sequence text made for this side
};

// Values behind the waypoint-entry fields of one side, in the order the
// state file saves them.
struct WptEntryValues {
  char szEntryIdent[8];
  char szEntryPbdPlace[8];
  BddBearing EntryPbdBrg;
  double dEntryPbdDist;
  char szEntryPbxPlace1[6];
  BddBearing EntryPbxBrg1;
  char szEntryPbxPlace2[6];
  BddBearing EntryPbxBrg2;
  char szEntryPdPlace[8];
  int32_t lEntryPdDist;   // whole NM
};

struct PlacePos {
  double dLat, dLong;     // kPlaceUnknown in both: not known
};

// The waypoint module data.
struct WptData {
  PilotWpt Pilot[kPilotWptMax];
  WptPageValues Page[2];
  WptEntryValues Entry[2];
  PlacePos Place1Pos, Place2Pos;
  int32_t lWptCodeSeq;       // -1 at start; gives szCode
  int32_t lPilotWptNameSeq;  // numbers the names of points made by entries
  int32_t lPdEltIdx;         // plan index of the place of a place/distance entry
};
WptData& Wpts();

// Start values of the waypoint data and of the dfWpt fields, then of the
// dfWptEntry fields (each pointed at its value, with its handler).
void BuildWptPageFields();
void BuildWptEntryFields();

// The parsed entry in the MCDU's 24-byte value area, read by its layout:
// a text (cut at the area's end), an int, a double, a double and flag word.
inline constexpr size_t kValueArea = 24;
struct EntryText {
  char sz[kValueArea + 1];
  size_t len;
};
EntryText ValueText(const void* pValue);
int32_t ValueInt(const void* pValue);
double ValueDouble(const void* pValue);
BddBearing ValueBearing(const void* pValue);

// Steps of an ident look-up.
enum IdentStep : int32_t { STEP_WPT, STEP_NAVAID, STEP_APT, STEP_RWY, STEP_CF };
// The values of a single match.
struct IdentMatch {
  double dLat, dLong;
  char szIcao[4];
  int32_t lClass;    // BddClass
  double dMagVar;    // degrees
};
// Adds the matches of an ident to lNbDup of the side, step by step while
// fewer than two are counted ("CF" only for that text); *m takes the values
// of each step's single match. The count.
int32_t CountIdent(const char* szIdent, const IdentStep* steps, size_t n, IdentMatch* m);
inline int32_t CountIdent(const char* szIdent, std::initializer_list<IdentStep> steps,
                          IdentMatch* m) {
  return CountIdent(szIdent, steps.begin(), steps.size(), m);
}
// Fills the side's duplicate-names list from an empty one with the steps
// ("CF" points for that text), sets lDupClass (102 when a navaid is listed)
// and sorts it: 10.
int32_t ListIdentDups(const char* szIdent, const IdentStep* steps, size_t n);
inline int32_t ListIdentDups(const char* szIdent, std::initializer_list<IdentStep> steps) {
  return ListIdentDups(szIdent, steps.begin(), steps.size());
}
// The steps of a place look-up (a place/bearing/distance place also looks
// runways up).
struct PlaceSteps {
  const IdentStep* steps;
  size_t n;
};
PlaceSteps PlaceLookUp(bool pbd);
#ifdef FMGS_EDITION_A320
// 1 when the second MCDU is bound and the other side's duplicate-names list
// (kept until that side fills another one) holds this ident and ICAO code,
// else 0: a pilot item it offers is not deleted.
int32_t IsIdentOnOtherDupList(const char* pszIdent, const char* pszIcao);
#endif
// Entry lDupFirst of the side's list, or null outside the list.
const BddDupName* ChosenDup();

// Slot 69: stores the point of the side's page values: 0, or 1021 (table
// full or tuple refused; nothing changed).
int32_t AddPilotWpt();
// Slot 68: STORED WAYPOINT page commands.
int32_t CmdStoredWpt(int32_t lCmd);
// The list commands the stored waypoint, navaid and runway pages share: 2
// next, 3 previous, 4 first, 5 shown, 6 delete all but those in use, 8 to
// the end, 9 to the start, on side s's shown entry idxOfSide[s] (1-based)
// of a list of `n`; `show` draws an entry of a side.
int32_t StoredListCmd(int32_t lCmd, int32_t s, int32_t n, int32_t* idxOfSide,
                      int32_t (*delStored)(int32_t), void (*show)(int32_t, int32_t));
// Deletes the stored waypoints (lAll 1) or those not in use (0): 0 none
// left, 1023 some kept.
int32_t DelStoredWpts(int32_t lAll);
// Slot 67: the place/distance point of a PLANNER revision: 0, or 16.
int32_t NewPdWpt(const char* szPlace, int32_t lDist, double dLat, double dLong);
// Magnetic variation at a point (degrees), 0 without COMPUTE.
double MagVarAt(double dLat, double dLong);
// A bearing made true at its place: the variation there added to a magnetic one.
double TrueBearingAt(const BddBearing& b, const PlacePos& at);
// A320: a waypoint's place/bearing/distance bearing is magnetic, its
// intersection bearings are taken as entered; nothing in the A330/A340.
void WaypointBearingKind(BddBearing& b, bool pbd);
// A bearing entry: 0 to 360 with 360 kept as 0; false out of range.
bool BearingEntry(const void* pValue, BddBearing* out);

// ---- duplicate-names list ----

BddDupName* DupList(int32_t side);  // kDupMax entries
// Select-by-ident: 0 one match, 1025 several, 1020 none.
int32_t SelWptIdent(const char* szIdent, const char* szRegion, int32_t first);
int32_t SelNavaidIdent(const char* szIdent, int32_t first);
// With an ICAO code, only the airports of that ident and code are listed.
int32_t SelAptIdent(const char* szIdent, int32_t first, const char* szIcao = nullptr);
int32_t SelRwyIdent(const char* szIdent, int32_t first);
int32_t CountRwyIdent(const char* szIdent);

double DistFromAc(char* pszText, double dLat, double dLong);  // pszText: 7 bytes
void LatLongText(char* pszText, double dLat, double dLong);   // pszText: 9 bytes
void SortDupNames();
int32_t FindCfWpt(double* pdLat, double* pdLong);
void AddCfDupNames();
int32_t CmdDupNames(int32_t lCmd);
// Clears both lists and sets the page's fields to their start state.
void ResetDupPage();
// Text of column `col` of line `line` of a side's DUPLICATE NAMES page.
const char* DupText(int32_t side, int32_t line, int32_t col);

// Lists the n matches of selection `sel` of `rel` from the side's first
// entry (at most kDupMax; lNbDup is the number listed), fill(entry, row)
// filling each; a fill that answers false ends the walk: 0, or 1020 then.
int32_t FillDupSelection(const char* rel, const char* sel,
                         const std::function<bool(BddDupName&, int32_t)>& fill);
// The common texts of an entry: cleared, then type, row, "*" + ident, ICAO
// code, position and its text, distance from the aircraft, class.
void FillDupEntry(BddDupName& e, int32_t type, int32_t row, const char* ident, const char* icao,
                  double lat, double lng, int32_t cls);

// ---- selections ----

// Condition trees; a leaf the library refused is null, and a join with a null
// side deletes the other side and gives null.
ConditionNode* LeafText(const char* rel, int16_t attr, uint8_t op, const char* value);
ConditionNode* LeafFloat(const char* rel, int16_t attr, uint8_t op, double value);
ConditionNode* LeafNoValue(const char* rel, int16_t attr);
ConditionNode* TreeJoin(ConditionNode* left, uint8_t op, ConditionNode* right);
// lat >= latMin AND (lat <= latMax AND (long >= longMin AND long <= longMax)),
// on single-precision attributes `lat` and `lng`.
ConditionNode* LatLongBox(const char* rel, int16_t lat, int16_t lng, double latMin, double latMax,
                          double longMin, double longMax);
// IDENT = ident AND ICAO = code (attributes 0 and 1), the ident leaf left.
ConditionNode* IdentAndIcao(const char* rel, const char* ident, const char* icao);
// Selects `tree` into `sel` of `rel` (the library frees the tree): the count,
// -1 when the selection failed (the library refuses one on a relation
// without n-uplets).
int32_t SelectTree(const char* rel, const char* sel, ConditionNode* tree);
// Calls f(row) for each n-uplet of a selection in selection order until f
// answers false: false when a row could not be taken or f stopped the walk.
bool WalkSelection(const char* rel, const char* sel, const std::function<bool(int32_t)>& f);
// The first n-uplet of a selection, -1 when the cursor cannot be placed.
int32_t FirstSelected(const char* rel, const char* sel);

// ---- NAVAID page ----

// Values of a side's NAVAID pages, behind its dfNavaid fields.
struct NavaidPageValues {
  char szNavaidIdent[5];
  double dNavaidLat, dNavaidLong;
  char szNavaidClass[7];
  BddBearing NavaidBrg;
  int32_t lNavaidCat;
  char szNavaidRwy[8];
  double dNavaidMagVar;  // degrees
  double dNavaidFreq;
  int32_t lNavaidElev;   // ft
  int32_t lNavaidRangeCode;
  int32_t lNavaidRange;  // NM
  char szNavaidCode[3];  // last sequence text of the side
};
NavaidPageValues& NavaidPage(int32_t side);
// Clears the page values and points the side's dfNavaid fields at them.
void InitNavaidPage();
// Tuple of the pilot-stored navaid the side shows, -1 when none.
int32_t ShownPilotNavaidTuple(int32_t side);

// Handler of dfNavaid field i (null for the count, the index and the range).
FieldHandler NavaidFieldHandler(int32_t field);

// ---- pilot-stored navaids and runways ----

inline constexpr int32_t kPilotNavaidMax = 20;  // entries of PilotNavaids
inline constexpr int32_t kPilotRwyMax = 10;     // entries of PilotRwys
inline constexpr int32_t kNavaidFields = 16;    // dfNavaid fields per side
inline constexpr int32_t kRwyFields = 11;       // dfRwy fields per side
inline constexpr int32_t kDeselFields = 6;      // deselected-navaid fields

// One pilot-stored navaid. The state file saves the table as the images of
// its entries, so this layout is the file's:
//   offset size member
//        0    4 lClass       BddClass (1 ILS, 6 to 10, 11 LOC, 15)
//        4    5 szIdent
//        9    3 szCode       "%02d" sequence text, the tuple's ICAO CODE
//       12    4 lReserved1   not written
//       16    8 dLat         minutes of arc
//       24    8 dLong
//       32    8 szClass      class text as entered
//       40   16 Brg          course of an ILS or LOC
//       56    4 lCat         0..9
//       60    8 szRwy        runway ident of an ILS or LOC
//       68    4 lReserved2
//       72    8 dFreq        MHz, kHz for an NDB
//       80    4 lElev        ft
//       84    4 lReserved3
//       88    8 dMagVar
//       96    4 lRangeCode   0..3
//      100    4 lRange       NM
//      104    4 lRwyLink     1-based pilot runway of an ILS or LOC, 0 none
//      108    4 lTuple       its VOR, ILS or NDB n-uplet
struct PilotNavaid {
  int32_t lClass;
  char szIdent[5];
  char szCode[3];
  int32_t lReserved1;
  double dLat, dLong;
  char szClass[8];
  BddBearing Brg;
  int32_t lCat;
  char szRwy[8];
  int32_t lReserved2;
  double dFreq;
  int32_t lElev;
  int32_t lReserved3;
  double dMagVar;
  int32_t lRangeCode, lRange;
  int32_t lRwyLink;
  int32_t lTuple;
};
static_assert(sizeof(PilotNavaid) == 112, "pilot navaid is 112 bytes");
static_assert(offsetof(PilotNavaid, szIdent) == 4 && offsetof(PilotNavaid, szCode) == 9);
static_assert(offsetof(PilotNavaid, dLat) == 16 && offsetof(PilotNavaid, szClass) == 32);
static_assert(offsetof(PilotNavaid, Brg) == 40 && offsetof(PilotNavaid, lCat) == 56);
static_assert(offsetof(PilotNavaid, szRwy) == 60 && offsetof(PilotNavaid, dFreq) == 72);
static_assert(offsetof(PilotNavaid, lElev) == 80 && offsetof(PilotNavaid, dMagVar) == 88);
static_assert(offsetof(PilotNavaid, lRangeCode) == 96 && offsetof(PilotNavaid, lRange) == 100);
static_assert(offsetof(PilotNavaid, lRwyLink) == 104 && offsetof(PilotNavaid, lTuple) == 108);

// One pilot-stored runway, also the state file's layout:
//   offset size member
//        0    8 szIdent       airport ident (4) + designator
//        8    8 szCode        "%02d" sequence text (3 bytes used)
//       16    8 dLat          threshold, minutes of arc
//       24    8 dLong
//       32   16 Brg           course
//       48    4 lElev         threshold elevation, ft
//       52    4 lLength       m
//       56    8 szLocIdent    localizer ident, empty when none
//       64    4 lNavaidLink   1-based pilot ILS or LOC, 0 none
//       68    4 lTuple        its RUNWAY n-uplet
//       72    4 lNavaidTuple  the localizer's ILS n-uplet, -1 none
//       76    4 lAptTuple     the AIRPORT n-uplet made with it
struct PilotRwy {
  char szIdent[8];
  char szCode[8];
  double dLat, dLong;
  BddBearing Brg;
  int32_t lElev;
  int32_t lLength;
  char szLocIdent[8];
  int32_t lNavaidLink;
  int32_t lTuple;
  int32_t lNavaidTuple;
  int32_t lAptTuple;
};
static_assert(sizeof(PilotRwy) == 80, "pilot runway is 80 bytes");
static_assert(offsetof(PilotRwy, szCode) == 8 && offsetof(PilotRwy, dLat) == 16);
static_assert(offsetof(PilotRwy, Brg) == 32 && offsetof(PilotRwy, lElev) == 48);
static_assert(offsetof(PilotRwy, lLength) == 52 && offsetof(PilotRwy, szLocIdent) == 56);
static_assert(offsetof(PilotRwy, lNavaidLink) == 64 && offsetof(PilotRwy, lTuple) == 68);
static_assert(offsetof(PilotRwy, lNavaidTuple) == 72 && offsetof(PilotRwy, lAptTuple) == 76);

#ifdef FMGS_EDITION_A320
// The A320 state file's images of the pilot tables: the members above in
// their order, bearings whole degrees in one long, natural alignment, no
// place/distance members. The lesson-plan checker reads the places of a
// waypoint at 32, 56 and 68.
struct PilotWptImage320 {
  int32_t lKind;          // 0 latitude/longitude, 1 place/bearing/distance, 2 intersection
  char szIdent[8];
  char szCode[4];
  double dLat, dLong;
  char szPbdPlace[8];
  int32_t lPbdBrg;
  double dPbdDist;
  char szPbxPlace1[8];
  int32_t lPbxBrg1;
  char szPbxPlace2[8];
  int32_t lPbxBrg2;
  int32_t lTuple;
};
static_assert(sizeof(PilotWptImage320) == 88);
static_assert(offsetof(PilotWptImage320, szIdent) == 4 && offsetof(PilotWptImage320, szCode) == 12);
static_assert(offsetof(PilotWptImage320, dLat) == 16 && offsetof(PilotWptImage320, dLong) == 24);
static_assert(offsetof(PilotWptImage320, szPbdPlace) == 32 && offsetof(PilotWptImage320, lPbdBrg) == 40);
static_assert(offsetof(PilotWptImage320, dPbdDist) == 48 && offsetof(PilotWptImage320, szPbxPlace1) == 56);
static_assert(offsetof(PilotWptImage320, lPbxBrg1) == 64 && offsetof(PilotWptImage320, szPbxPlace2) == 68);
static_assert(offsetof(PilotWptImage320, lPbxBrg2) == 76 && offsetof(PilotWptImage320, lTuple) == 80);
struct PilotNavaidImage320 {
  int32_t lClass;
  char szIdent[5];
  char szCode[3];
  double dLat, dLong;
  char szClass[8];
  int32_t lBrg;
  int32_t lCat;
  char szRwy[8];
  double dFreq;
  int32_t lElev;
  double dMagVar;
  int32_t lRangeCode, lRange;
  int32_t lRwyLink;
  int32_t lTuple;
};
static_assert(sizeof(PilotNavaidImage320) == 96);
static_assert(offsetof(PilotNavaidImage320, lBrg) == 40 && offsetof(PilotNavaidImage320, szRwy) == 48);
static_assert(offsetof(PilotNavaidImage320, dFreq) == 56 && offsetof(PilotNavaidImage320, lElev) == 64);
static_assert(offsetof(PilotNavaidImage320, dMagVar) == 72 && offsetof(PilotNavaidImage320, lRwyLink) == 88);
static_assert(offsetof(PilotNavaidImage320, lTuple) == 92);
struct PilotRwyImage320 {
  char szIdent[8];
  char szCode[8];
  double dLat, dLong;
  int32_t lBrg;
  int32_t lElev;
  int32_t lLength;
  char szLocIdent[8];
  int32_t lNavaidLink;
  int32_t lTuple;
  int32_t lNavaidTuple;
  int32_t lAptTuple;
};
static_assert(sizeof(PilotRwyImage320) == 72);
static_assert(offsetof(PilotRwyImage320, lBrg) == 32 && offsetof(PilotRwyImage320, lElev) == 36);
static_assert(offsetof(PilotRwyImage320, szLocIdent) == 44 && offsetof(PilotRwyImage320, lNavaidLink) == 52);
static_assert(offsetof(PilotRwyImage320, lAptTuple) == 64);
// The pilot waypoint table as the A320 state file holds it.
void PilotWptImages320(PilotWptImage320 (&out)[kPilotWptMax]);
#endif

// Values of a side's RUNWAY pages, behind its dfRwy fields.
struct RwyPageValues {
  char szRwyIdent[8];
  double dRwyLat, dRwyLong;
  BddBearing RwyBrg;
  char szRwyLocIdent[5];
  int32_t lRwyElev;      // ft
  int32_t lRwyLength;    // ft when the host's lUnitLb is set, else m
  char szRwyCode[3];     // last sequence text of the side
};

// The pilot navaid and runway tables and what goes with them.
struct PilotNavRwyData {
  PilotNavaid Navaid[kPilotNavaidMax];
  PilotRwy Rwy[kPilotRwyMax];
  RwyPageValues RwyPage[2];
  int32_t lNavaidCodeSeq;   // -1 at start
  int32_t lRwyCodeSeq;      // -1 at start
  char szDesel[kDeselFields][5];  // texts of the deselected-navaid fields
};
PilotNavRwyData& PilotNavRwys();
// Empty tables, the dfRwy and dfDeselNavaid fields at their start.
void BuildPilotNavRwyFields();
void BuildRwyPageFields();

// Slot 71: 1 room only, 0 store, 2 as the ILS of pilot runway lIlsRwyIdx,
// -r linked to pilot runway r (stored next): 0, or 1021.
int32_t AddPilotNavaid(int32_t lMode);
// Slot 70: STORED NAVAID page commands.
int32_t CmdStoredNavaid(int32_t lCmd);
int32_t RestoreNavaidIdent();  // slot 72
int32_t KeepNavaidIdent();     // slot 75
// Deletes the stored navaids (lAll 1) or those not in use (0): 0 none left,
// 1023 some kept.
int32_t DelStoredNavaids(int32_t lAll);
// 1 when RADIONAV tunes or deselects the navaid, else 0.
int32_t IsNavaidTuned(const char* pszIdent, const char* pszIcao);
// Slot 74: 1 room only, 0 store, -n linked to pilot navaid n: 0, or 1021.
int32_t AddPilotRwy(int32_t lMode);
// Slot 73: STORED RUNWAY page commands.
int32_t CmdStoredRwy(int32_t lCmd);
int32_t DelStoredRwys(int32_t lAll);
// Pilot navaid k (1-based): in use by a plan, a stored route or RADIONAV.
bool PilotNavaidInUse(int32_t k);
// Removes pilot navaid k (1-based): its runway loses the localizer, its
// n-uplet is blanked, the entries after it move down.
void RemovePilotNavaid(int32_t k);

// ---- pilot-stored routes ----

inline constexpr int32_t kStoredRteMax = database_traits::kStoredRteMax;  // routes stored at most
inline constexpr int32_t kRteLegMax = database_traits::kRteLegMax;  // legs of one route at most
inline constexpr int32_t kRteIncomplete = 1036;  // stored without all the plan held
inline constexpr int32_t kRteNewNameField = 2;   // dfRte field of the NEW ROUTE name

// One pilot-stored route. The state file saves it in 40 bytes: the texts
// (11 + 5 + 3 + 5 + 3, one byte of padding), lNbLegs, a 4-byte zero word for
// pLegs and lLegBytes; the legs follow.
struct StoredRte {
  char szName[11];
  char szFrom[5];
  char szFromIcao[3];
  char szTo[5];
  char szToIcao[3];
  int32_t lNbLegs;
  BddCoRteLeg* pLegs;   // owned: lNbLegs legs
  int32_t lLegBytes;
};
struct StoredRteData {
  StoredRte Rte[kStoredRteMax];
};
StoredRteData& StoredRtes();
// The procedure choices of a plan's main route as a stored route keeps them.
struct RteProcNames {
  char szSid[7] = "";
  char szStar[7] = "";
  char szStarTrans[7] = "";
  char szAppr[7] = "";
  char szVia[7] = "";
  bool bModified = false;  // an element of the SID or of the arrival was cleared
};
// The legs of a plan (kRteLegMax entries in `legs`): their count;
// *incomplete tells that the plan held what the legs do not keep.
int32_t EncodePlan(const FPLN& plan, const RteProcNames& proc, BddCoRteLeg* legs,
                   bool* incomplete);
// Frees every route's legs and empties the table.
void ClearStoredRtes();
// Slot 82: stores plan 1 (active) or 2 (secondary): 0, 1036 stored without
// all the plan held, 1021 not stored (nothing changed).
int32_t StoreRte(int32_t lPlan);
// CLR of stored route k: 0, 7 when a plan uses it, 4 when there is no such route.
int32_t RemoveStoredRte(int32_t k);
// Removes the routes no plan uses: 0 none left, 1023 some kept.
int32_t DelStoredRtes();
// ROUTE, STORED ROUTES and NEW ROUTE pages: the side's values and the
// company-route list.
inline constexpr int32_t kRteFields = 7;      // dfRte fields per side
inline constexpr int32_t kRteLines = 10;      // lines of the route pages
inline constexpr int32_t kRteTextSize = 7;
struct RtePageValues {
  char szRteName[11];
  char szFrom[5];
  char szTo[5];
  int32_t lRteNum;      // route shown, 1-based within the current list
  int32_t lRteCount;    // routes of the current list, 0 none loaded
  char szLine[kRteLines][4][kRteTextSize];
};
RtePageValues& RtePage(int32_t side);
// Fields at their start, the company-route list freed.
void BuildRtePageFields();
void FreeCoRteList();
// The texts of a side's last route line after a restore (the state file
// does not hold them): those of the company route the side shows, taken
// from the list restored, else empty.
void RestoreLastRteLine(int32_t side);
int32_t CmdCoRteList(int32_t lCmd);  // slot 80
int32_t CmdStoredRte(int32_t lCmd);  // slot 81
// Pilot-stored routes using a point or an airport: 1, else 0.
int32_t IsWptInStoredRte(const char* szIdent, const char* szIcao);
int32_t IsAptInStoredRte(const char* szIdent, const char* szIcao);
// True when no pilot item of any kind is stored.
bool NoPilotData();

// ---- navaid queries by ident and nearest matches ----

int32_t SelNavIcao(int32_t lType, const char* szIdent, const char* szIcao);
int32_t SelIlsIdent(const char* szIdent, const char* szRwy, BddIlsNavaid* pIls);
int32_t SelVorIdent(const char* szIdent, const char* szIcao, BddNavaid* pVor, int32_t* plTuple);
int32_t SelNdbIdent(const char* szIdent, const char* szIcao, BddNdbNavaid* pNdb);
int32_t ChkVorIdent(int32_t lOp, const char* szIdent, BddNavaid* pVor, int32_t* plTuple);
int32_t ChkIlsIdent(int32_t lOp, const char* szIdent, BddIlsNavaid* pIls, int32_t* plTuple);
int32_t ChkNdbIdent(int32_t lOp, const char* szIdent, BddNdbNavaid* pNdb, int32_t* plTuple);
void IlsFromCur(BddIlsNavaid* out);
int32_t GetNavaidNear(const char* szIdent, const char* szIcao, double dLat, double dLong,
                      BddNavaidPos* pPos);
int32_t GetWptNear(const char* szIdent, const char* szIcao, const char* szRegion, double dLat,
                   double dLong, BddMapPoint* pPoint);
int32_t GetAptNear(const char* szIdent, const char* szIcao, double dLat, double dLong,
                   BddAirport* pApt);
int32_t GetRwy(const char* szApt, const char* szIcao, const char* szRwy, BddRunway* pRwy);

// ---- map-box and frequency lists ----

// Each fetch or list writes at most what its pair's count last answered.
void ResetBoxCounts();
int32_t CountVorInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
int32_t GetVorInBox(BddNavaidEntry* pList);
int32_t CountVorIlsInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
int32_t GetVorIlsInBox(BddNavaidEntry* pList);
int32_t CountNdbInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
int32_t GetNdbInBox(BddNdbEntry* pList);
int32_t CountAptInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
int32_t GetAptInBox(BddMapPoint* pList);
int32_t CountWptInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
int32_t GetWptInBox(BddMapPoint* pList);
// Entries lFirst to lFirst + lCount - 1 of the list the matching Get fills,
// written from pList[0], the rows before them not read: the number written.
int32_t GetVorIlsInBoxPart(BddNavaidEntry* pList, int32_t lFirst, int32_t lCount);
int32_t GetNdbInBoxPart(BddNdbEntry* pList, int32_t lFirst, int32_t lCount);
int32_t GetAptInBoxPart(BddMapPoint* pList, int32_t lFirst, int32_t lCount);
int32_t GetWptInBoxPart(BddMapPoint* pList, int32_t lFirst, int32_t lCount);

void ResetFreqCounts();
int32_t CountVorFreq(double dFreq);
int32_t GetVorFreqList(BddNavaidEntry* pList);
#ifdef FMGS_EDITION_A320
// VOR and ILS-DME n-uplets of a frequency within 450 NM of the aircraft: the
// count, then the list of that many entries merged nearest first (0, 1020).
int32_t CountVorIlsFreq(double dFreq);
int32_t GetVorIlsFreqList(BddNavaidEntry* pList);
#endif
int32_t CountIlsFreq(double dFreq);
int32_t GetIlsFreqList(BddIlsEntry* pList);
int32_t CountNdbFreq(double dFreq);
int32_t GetNdbFreqList(BddNdbEntry* pList);

// ---- company routes and airport selection ----

// The ends of the route that SelCoRteLegs selected, from its first tuple.
CoRteEndsRec& CoRteEnds();
// Clears the ends and what the route selections counted.
void ResetCoRteCounts();
// Ident of the pilot-stored runway that made the airport of this ICAO code,
// null when none.
const char* PilotRwyOfAirport(const char* szIcao);
int32_t SelCoRteLegs(const char* szRoute);
int32_t SelCoRteFromTo(const char* szFrom, const char* szFromIcao, const char* szTo,
                       const char* szToIcao, BddAirport* pOrigin);
int32_t SelAirport(const char* szIdent, const char* szIcao, BddAirport* pApt);
int32_t GetCoRteEnds(char* szFrom, char* szTo, char* szToIcao);
int32_t FormatCoRteLegs(BddCoRteEntry* pRoutes, BddCoRteTexts* pLines);
// Selects and counts the company routes of a city pair as SelCoRteFromTo
// does, without reading the origin airport: 0, or 1020.
int32_t SelCoRtePair(const char* szFrom, const char* szFromIcao, const char* szTo,
                     const char* szToIcao);
// The via and to texts of a route leg as the route lines show them.
void CoRteLegTexts(const BddCoRteLeg& l, BddCoRteTexts* t);
int32_t GetCoRteLegs(BddCoRteLeg* pLegs);
// Loads the route that SelCoRteLegs selected into a plan through PLANNER:
// 0, 1020, or 3004 when the origin airport is not unique.
int32_t BuildCoRteFpln(const char* szRoute, FPLN* pPlan);

// ---- holds, airways, alternates and MORA ----

// The airway and alternate fetches write at most what their count answered.
void ResetRouteCounts();
int32_t GetHold(const char* szIdent, const char* szIcao, BddHold* pHold);
int32_t SelAirway(const char* szIdent);
int32_t GetAirwayLegs(BddAirwayLeg* pLegs);
int32_t CountAltns(const char* szIdent, const char* szIcao);
int32_t GetAltnList(BddAltn* pList);
int32_t GetMora(double dLat, double dLong);

// ---- state file and database swap ----

#ifdef FMGS_EDITION_A320
inline constexpr double kStateVersion = 3.205;
#else
inline constexpr double kStateVersion = 5.0;
#endif
// The state as the state file holds it (kStateVersion, two sides).
std::vector<uint8_t> StateBytes();
#ifdef FMGS_EDITION_A320
// The A320 state at an older version (2.01: no version word), as that
// version's file held it.
std::vector<uint8_t> StateBytesAt(double version);
// The lesson-plan checker's restore-only form, on this library's context
// (the host and COMPUTE records the caller bound): the file read and
// checked as the restore does it, with the gates up to 3.2, and taken
// without deleting the pilot items before nor adding them to the relations
// after. Empty when taken, else why it was refused (nothing changed then).
std::string RestoreOnlyFromBytes(const uint8_t* bytes, size_t size);
// The same from a file: 0 taken, 1 unreadable or refused.
int32_t RestoreOnlyFile(const char* path);
#endif
// Reads a whole state file into a staging copy and takes it only when every
// item is there and every count, index and block fits: empty when taken,
// else why it was refused (nothing changed then).
std::string RestoreFromBytes(const uint8_t* bytes, size_t size);
// Init 1003 and 1004 through the host's state-file service: both answer 0; a
// refused file is reported by an events-board line (2004).
int32_t SaveState();
int32_t RestoreState();
// Each appends the n-uplets of the stored items of its kind at the ends of
// their relations and keeps the new numbers: 0, or 1021 when the append of
// item k failed (items k and after dropped, k - 1 kept).
int32_t ReAddStoredWpts();
int32_t ReAddStoredNavaids();
int32_t ReAddStoredRwys();
int32_t ReAddStoredRtes();
// DelStoredRtes without blanking the routes' n-uplets.
int32_t DelStoredRtesKeepRows();
// Forgets the n-uplet numbers of the stored items, so that a delete of
// them blanks nothing (the numbers name rows of another database).
void ForgetPilotRows();
// Slot 0: switches to the other database: 0, or 1020 when its folder holds
// no usable "FMGS" (the switch stays, no item deleted).
int32_t SwapBdd();
// Opens "FMGS" in `folder` (current folder set to it for the open, back to
// the root after) and checks its shape: the table-library result, 0 good,
// or kDbHalfUpdated. What a conversion killed while putting its files in
// place left in the folder is finished first (px::FileSet::Recover).
int32_t OpenDbFolder(const HostRecord& host, const char* folder);
// OpenDbFolder's answer for a folder that an interrupted conversion left
// half updated and that cannot be finished, or one that cannot be opened at
// all (a link that loops): refused, with a news line naming the folder and
// what is wrong.
constexpr int32_t kDbHalfUpdated = 1000;
// The company-route list blocks of the ROUTE page as bytes, and the list
// replaced by such blocks (false when memory is short; nothing changed).
void CoRteListBytes(std::vector<uint8_t>* routes, std::vector<uint8_t>* pairs);
bool TakeCoRteList(const std::vector<uint8_t>& routes, const std::vector<uint8_t>& pairs);
// The DUPLICATE NAMES page texts of a side, as the page shows them.
char (*DupPageTexts(int32_t side))[4][kDupTextSize];

// ---- shared record ----

// Builds SDatabase: every member to its start value and every service set.
void BuildRecord(HostRecord* host);

}  // namespace database
