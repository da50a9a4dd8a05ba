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

struct BddAirwayLeg {
  char szFix[6];
  char szIcao[3];
  char szWptCode[5];
  double dLat, dLong;
  double dMagVar;
  int32_t lClass;      // -1 when the fix is not a navaid
};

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
  int32_t lSpare;
#endif
};
