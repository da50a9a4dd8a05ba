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
