// Records that DATABASE hands out and that other records embed (the flight
// plan keeps four runway records). Texts are zero-terminated byte strings;
// positions are minutes of arc, north and east positive.
#pragma once
#include <cstddef>
#include <cstdint>

// Bearing as the database stores it: degrees and the magnetic flag.
struct BddBearing {
  double dDeg;         // degrees
  int32_t lMagnetic;   // 1 magnetic, 0 true
};

struct BddRunway {
  char szRwy[4];       // runway number, e.g. "27L"
  char szIcao[4];
  double dLat, dLong;  // threshold
#ifdef FMGS_EDITION_A320
  int32_t lBearing;    // RW BEARING / 10, sign kept
#else
  BddBearing Bearing;
#endif
  int32_t lThreshElev; // ft
  int32_t lLength;     // metres
  int32_t lDispDist;
  char szLocIdent[5];
  double dLocLat, dLocLong, dLocFreq;
};
#ifdef FMGS_EDITION_A320
static_assert(sizeof(BddRunway) == 72, "A320 runway record is 72 bytes");
#else
static_assert(sizeof(BddRunway) == 88, "runway record is 88 bytes");
#endif

// One company-route leg (a COROUTE tuple).
struct BddCoRteLeg {
  int32_t lIndex;      // -1 none
  char szVia[4];
  char szAwy[7];
  char szTrans[6];
  char szFix[7];
  char szIcaoFix[3];
  char szSec[5];
  int32_t lCruise;     // ft, -1 none
};

struct BddAirport {
  char szName[8];      // ICAO code (SelAirport) or ident (GetAptNear)
  double dLat, dLong;
  int32_t lElev;       // ft, -100000 none
  int32_t lTransAlt;   // ft, -1 none
  int32_t lMagVar;     // as stored
  int32_t lSpdLimit;   // kt, -1 none
  int32_t lSpdLimitAlt;  // ft, -1 none
};

struct BddHold {
  char szIdent[6];
  char szIcao[3];
  char szCode[2];
  char szTurnDir[5];
  int32_t lInbound;    // degrees
  double dLegTime;     // minutes
  double dLegLength;   // NM
  double dAlt;         // ft, -1.0 none
};

#ifdef FMGS_EDITION_A320
// One airway leg as read, positions not resolved.
struct BddAirwayLeg {
  char szAirway[6];    // airway IDENT
  char szFix[6];
  char szIcao[4];
  int32_t lMagCourse;  // MAG COURSE / 10, whole degrees
  int32_t lRouteDist;  // ROUTE DIST / 10, NM
  char szWptCode[5];
};
static_assert(sizeof(BddAirwayLeg) == 32, "A320 airway leg is 32 bytes");
#else
struct BddAirwayLeg {
  char szFix[6];
  char szIcao[3];
  char szWptCode[5];
  double dLat, dLong;
  double dMagVar;
  int32_t lClass;      // -1 when the fix is not a navaid
};
#endif

struct BddAltn {
  char szIdent[5];
  char szIcao[3];
  char szCoRte[12];
  int32_t lDist;       // NM
};

// The point of the last waypoint entry of a side.
struct BddWptEntry {
  char szIdent[8];
  char szIcao[8];
  double dLat, dLong;
  double dMagVar;
  int32_t lClass;      // 101 pilot point, 108 none, else the element's class
#ifndef FMGS_EDITION_A320
  int32_t lEltId;      // element id of the plan element picked for a DIR TO, -1 none
  int32_t lPdEltIdx;   // plan index of a place/distance point, written at its commit
#endif
};
#ifdef FMGS_EDITION_A320
static_assert(sizeof(BddWptEntry) == 48, "A320 waypoint entry is 48 bytes");
#else
static_assert(sizeof(BddWptEntry) == 56, "waypoint entry is 56 bytes");
#endif

// Class codes that DATABASE hands out in lClass members.
enum BddClass : int32_t {
  BDD_CLASS_ILS = 1,
  BDD_CLASS_ILS_DME = 5,
  BDD_CLASS_VOR = 6,
  BDD_CLASS_VOR_DME = 7,
  BDD_CLASS_VORTAC = 8,
  BDD_CLASS_DME = 9,
  BDD_CLASS_NDB = 10,
  BDD_CLASS_LOC = 11,
  BDD_CLASS_TACAN = 15,
  BDD_CLASS_WAYPOINT = 101,
  BDD_CLASS_NAVAID = 102,
  BDD_CLASS_RUNWAY = 103,
  BDD_CLASS_AIRPORT = 105,
  BDD_CLASS_NONE = 108,
};

// A point of a map box or a nearest match.
struct BddMapPoint {
  char szIdent[8];
  double dLat, dLong;
};

// A VOR, ILS or DME as the ident queries hand it out.
struct BddNavaid {
  char szIdent[5];
  char szIcao[3];
  double dLat, dLong;
  double dFreq;        // MHz
  int32_t lMagVar;     // whole degrees, truncated
  int32_t lClass;      // BddClass
  int32_t lDmeElev;    // ft
  char szDmeIdent[5];
  double dDmeLat, dDmeLong;
};

// The NDB form of BddNavaid: it stops after lClass and carries the NDB's airport.
struct BddNdbNavaid {
  char szIdent[5];
  char szIcao[3];
  double dLat, dLong;
  double dFreq;        // kHz
  int32_t lMagVar;
  int32_t lClass;
  char szAirport[5];
};

// One PROC tuple.
struct BddProcLeg {
  char szIdent[7];
  char szAirport[5];
  char szIcao[3];
  char szTrans[6];
  int32_t lNo;
  char szFix[6];
  char szIcaoFix[3];
  char szDesc[7];      // "%-4s"
  int32_t lTurn;       // 0 no value, 1 TURN non-zero, 2 TURN zero
  char szPath[4];
  int32_t lTdv;        // 1 when TDV is non-zero
  char szVhf[5];
  char szIcaoVhf[3];
  double dTheta;       // degrees, -1.0 none
  double dRho;         // NM, -1.0 none
  double dCrs;         // degrees, -1.0 none
  double dDistTime;    // NM or minutes, 0.0 none
  int32_t lAltDesc;    // -1 none
  int32_t lAlt1, lAlt2, lTransAlt;  // ft, -1 none
  int32_t lSpeedLimit; // kt, -1 none
  double dAngle;       // degrees, 90.0 none
  int32_t lType;       // PROC TYPE (BddProcType)
};

// PROC TYPE: the procedure part a PROC tuple belongs to.
enum BddProcType : int32_t {
  BDD_PROC_ENGINE_OUT_SID = 1,   // engine-out departure of a runway
  BDD_PROC_ILS = 2,              // approaches: 2 to 5 and 12 to 14
  BDD_PROC_LOC = 3,
  BDD_PROC_NDB = 4,
  BDD_PROC_RNAV = 5,
  BDD_PROC_SID_RUNWAY = 6,       // SID, runway part (TRANS names the runway)
  BDD_PROC_SID_TRANS = 7,        // SID enroute transition
  BDD_PROC_SID = 8,              // SID, common part
  BDD_PROC_STAR_TRANS = 9,       // STAR enroute transition
  BDD_PROC_STAR = 10,            // TRANS a runway, "ALL" or nothing
  BDD_PROC_APPR_VIA = 11,        // IDENT the approach, TRANS the VIA
  BDD_PROC_VOR = 12,
  BDD_PROC_BACK_COURSE = 13,
  BDD_PROC_APPR_P = 14,
};

// An entry of a side's duplicate-names list.
struct BddDupName {
  int32_t lType;       // 101 waypoint, 6 VOR, 1 ILS, 10 NDB, 105 airport, 103 runway
  int32_t lRow;        // the tuple
  char szDist[7];      // "%4d" NM from the aircraft, "9999", or empty
  char szLine[10];     // "*" + ident
  char szPos[9];       // e.g. "45N/005E"
  char szFreq[14];
  double dLat, dLong;
#ifndef FMGS_EDITION_A320
  double dMagVar;
#endif
  char szIcao[4];
  int32_t lClass;      // BddClass
#ifndef FMGS_EDITION_A320
  double dDist;        // NM
#endif
};
#ifdef FMGS_EDITION_A320
static_assert(sizeof(BddDupName) == 72, "A320 duplicate-name entry is 72 bytes");
#else
static_assert(sizeof(BddDupName) == 88, "duplicate-name entry is 88 bytes");
#endif

// A navaid the pilot deselected, as DATABASE holds it.
struct BddDeselNavaid {
  char szIdent[5];
  char szIcao[3];
  double dLat, dLong;
  int32_t lClass;
  int32_t lField;      // line 0..5 where it was entered
};

// An ILS as the ident queries hand it out.
struct BddIlsNavaid {
  char szIdent[5];
  char szIcao[3];
  double dIlsDmeLat, dIlsDmeLong;  // DME position of the ILS n-uplet itself
  double dFreq;        // MHz
  int32_t lMagVar;     // whole degrees, truncated
  int32_t lClass;      // BddClass
#ifdef FMGS_EDITION_A320
  int32_t Course;      // whole degrees, no sign flag
#else
  BddBearing Course;   // localizer course
#endif
  int32_t lElev;       // DME ELEV of the ILS n-uplet, ft
  double dLat, dLong;
  char szDmeIdent[5];
  int32_t lDmeElev;    // of the companion DME n-uplet, the ILS's own when none
  double dDmeLat, dDmeLong;  // companion DME n-uplet, 0 when none
  char szRwyIdent[8];  // airport + designator, "%%%%%%%" when none
};
#ifdef FMGS_EDITION_A320
static_assert(sizeof(BddIlsNavaid) == 104, "A320 ILS record is 104 bytes");
#else
static_assert(sizeof(BddIlsNavaid) == 120, "ILS record is 120 bytes");
#endif

// The candidate nearest a reference position (GetNavaidNear).
struct BddNavaidPos {
  double dLat, dLong;
  double dMagVar;      // degrees
  int32_t lClass;      // BddClass
};
static_assert(sizeof(BddNavaidPos) == 32, "nearest-navaid record is 32 bytes");

// Entries of the map-box and frequency lists: the navaid record followed by
// its distance from the aircraft (NM; the box fetches leave it unwritten).
// DATABASE fills them and ND allocates them.
struct BddNavaidEntry {
  BddNavaid Navaid;
  double dDist;
};
static_assert(sizeof(BddNavaidEntry) == 80, "navaid list entry is 80 bytes");

struct BddNdbEntry {
  BddNdbNavaid Ndb;
  double dDist;
};
static_assert(sizeof(BddNdbEntry) == 56, "NDB list entry is 56 bytes");

struct BddIlsEntry {
  BddIlsNavaid Ils;
  double dDist;
};
#ifdef FMGS_EDITION_A320
static_assert(sizeof(BddIlsEntry) == 112, "A320 ILS list entry is 112 bytes");
#else
static_assert(sizeof(BddIlsEntry) == 128, "ILS list entry is 128 bytes");
#endif

// The company routes of a city pair as FormatCoRteLegs lists them: one entry
// per route and two texts per leg, shared by PLANNER and the route pages.
struct BddCoRteEntry {
  char szIdent[12];    // route name
  int32_t lNbTexts;    // two per leg
  int32_t lFirstText;  // index of the route's first text
};
static_assert(sizeof(BddCoRteEntry) == 20, "company-route entry is 20 bytes");

struct BddCoRteTexts {
  char szVia[7];
  char szTo[7];
};
static_assert(sizeof(BddCoRteTexts) == 14, "company-route text pair is 14 bytes");

// Records of the queries that later parts of DATABASE declare in full.
struct ClosestAptTable;
