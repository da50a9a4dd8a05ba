// What both editions' display records declare alike: the text item, the
// symbol and navaid items, the leg and hold blocks, the codes the driver
// reads, and the runs of SNdDisplay members that are the same in both.
// Each edition's nd_display_<edition>.h expands the runs in its own order.
//   Relative coordinates: float pixels, x right, y up, origin at the aircraft
//   (ARC) or 150 px below the map centre (other kinds). Absolute ones add the
//   window position and (798.0, 391.0). Angles: degrees clockwise.
#pragma once
#include <cstddef>
#include <cstdint>

#include "records/nd_traits.h"

// A text item: a byte (field width, colour or side flag, by member) and up
// to 14 characters with their zero byte.
struct NdText {
  uint8_t cByte;
  char szText[nd_traits::kTextChars];
};
static_assert(sizeof(NdText) == 16);

struct NdPoint {
  float x, y;
};

// A waypoint or marker symbol; lSymbol 0 = unused.
struct NdSymbol {
  float x, y;                               // relative
  NdText Text[nd_traits::kSymbolTexts];     // byte = colour; 0 ident, then annotations
  int32_t lSymbol;
  int32_t lCstrColour;                      // 0 none
  float fAngle;
};

// A navaid, map item or reference fix; lSymbol 0 = unused.
enum NdNavSymbol : int32_t {
  NDS_NONE = 0, NDS_AIRPORT = 2, NDS_VORDME = 3, NDS_VOR = 4, NDS_DME = 5, NDS_NDB = 6,
  NDS_TACAN = 7, NDS_WAYPOINT = 8
};
struct NdNavItem {
  float x, y;                               // relative
  NdText Text;                              // byte = colour
  int32_t lSymbol;                          // NdNavSymbol
};
static_assert(sizeof(NdNavItem) == 28);

// Turn and leg geometry of one leg (80 bytes, as the state file holds it).
//   off size  meaning
//     0   4   lKind: 0 none, 1 fly-by, 2 fly-over, 3 course intercept, 6 turn to a fix,
//             7 reversal, 8 lateral offset leg (A320)
//     4   8   fCx, fCy arc centre (absolute)
//    12   4   not written
//    16  24   dRadiusPx, dArcFrom, dArcTo
//    40   4   lRightTurn
//    44  32   ArcEnd, StraightIn, ArcStart, StraightOut (float pairs)
//    76   4   lTrkLine
// An offset leg (kind 8) holds 0.0 in dArcFrom, the signed offset distance
// (NM) in dArcTo and 1 in lRightTurn when the offset is to the left.
struct NdActiveLeg {
  int32_t lKind;
  float fCx, fCy;
  int32_t lUnused;
  double dRadiusPx;
  double dArcFrom, dArcTo;
  int32_t lRightTurn;
  NdPoint ArcEnd;
  NdPoint StraightIn;
  NdPoint ArcStart;
  NdPoint StraightOut;
  int32_t lTrkLine;
};
static_assert(sizeof(NdActiveLeg) == 80);
static_assert(offsetof(NdActiveLeg, dRadiusPx) == 16 && offsetof(NdActiveLeg, lRightTurn) == 40 &&
              offsetof(NdActiveLeg, lTrkLine) == 76);

struct NdHold {
  int32_t lKind;                            // 0 none
  float x, y;                               // absolute
  float fLegPx, fRadiusPx, fInboundAngle;
  int32_t lEntryKind;
  float fEntryAngle;
  int32_t lRightTurn;
};
static_assert(sizeof(NdHold) == 36);

// Display states of a side (lDispState); the edition numbers them.
enum NdDispState : int32_t {
  NDD_NO_POSITION = nd_traits::kDispNoPosition, NDD_NORMAL = nd_traits::kDispNormal,
  NDD_MODE_CHANGE = nd_traits::kDispModeChange, NDD_RANGE_CHANGE = nd_traits::kDispRangeChange
};
// Drawing kinds (lMapKind) and ROSE sub-kinds (lSubKind).
enum NdMapKind : int32_t { NDK_ARC = 0, NDK_ROSE = 2, NDK_PLAN = 3, NDK_SIXTH = 4 };
enum NdSubKind : int32_t { NDR_NAV = 0, NDR_ILS = 1, NDR_VOR = 2 };
// Colour codes the driver turns into colours.
enum NdColour : uint8_t {
  NDC_DIRTO = 167, NDC_217 = 217, NDC_218 = 218, NDC_219 = 219, NDC_220 = 220, NDC_222 = 222,
  NDC_TRUE_HIGHLIGHT = 243, NDC_ILS_HIGHLIGHT = 244
};

// Members 1 to 24: window, runway markers, aircraft, header texts, offset
// and message word.
#define ND_DISPLAY_HEAD                                                                   \
  float fWinX, fWinY;                       /* window of the side being built */          \
  NdPoint SidePos[2];                       /* window of side 0 and of side 1 */          \
  int32_t lWinState;                                                                      \
  NdPoint RwyMark[nd_traits::kRwyMarks];    /* y -1000.0 = not drawn */                   \
  float fRwyCourse[nd_traits::kRwyMarks];                                                 \
  float fRwyLen[nd_traits::kRwyMarks];                                                    \
  float fAcX, fAcY;                                                                       \
  float fWindAngle;                         /* -1.0 = no arrow */                         \
  NdText txtGs;                             /* byte = length of the text */               \
  NdText txtTas, txtWindDir, txtWindSpd, txtToEta, txtToIdent, txtToBrg, txtToDist,       \
      txtToUnit, txtAppr, txtRangeOuter, txtRangeInner; /* byte = field width */          \
  int32_t lOffsetNm;                                                                      \
  int32_t lMsgCode;                         /* NdMsgCode */

// Members 28 to 39: compass phase, drift, holds, route polyline, track line,
// the two leg blocks, cross-track, symbols, navaids and route styles.
#define ND_DISPLAY_ROUTE                                                                  \
  float fCompassPhase;                                                                    \
  float fDriftAngle;                                                                      \
  NdHold Hold[2];                           /* the hold flown, the hold of the plan */    \
  NdPoint RoutePt[nd_traits::kRoutePts];    /* absolute */                                \
  float fTrkLine[4];                                                                      \
  NdActiveLeg CurLeg;                                                                     \
  NdActiveLeg NextLeg;                                                                    \
  NdText txtXtk;                            /* byte = 1 left (or zero), 0 right */        \
  NdSymbol NdSymbols[nd_traits::kSymbols];                                                \
  NdNavItem NavItems[nd_traits::kNavItems];                                               \
  int32_t nRoutePt;                                                                       \
  int32_t lRouteStyle[nd_traits::kRoutePts]; /* -1 = no segment leaves the point */

// Members 45 to 48: VOR course pointer and the deviation navaid's texts.
#define ND_DISPLAY_DEVTEXTS                                                               \
  float fVorCrsPtr;                                                                       \
  NdText txtDevFreq, txtDevCrs, txtDevIdent; /* byte = colour */

// Members 50 to 57: needles, receiver texts, selected heading, compass.
#define ND_DISPLAY_RADIO                                                                  \
  float fNeedle[2];                                                                       \
  NdText RadioText[nd_traits::kRadioTexts]; /* byte = colour */                           \
  int32_t lNeedleKind[2];                                                                 \
  int32_t lIdentFlag[3];                                                                  \
  NdText txtSelHdg;                         /* byte = field width */                      \
  float fSelHdgOffset;                                                                    \
  float fUnused56;                                                                        \
  float fCompassHdg;

// Members 62 to 74: deviations, drawing kind, colour words, display state.
#define ND_DISPLAY_TAIL                                                                   \
  float fLatDev;                            /* -1000.0 = none */                          \
  float fToFrom;                                                                          \
  int32_t lUnused64;                                                                      \
  float fGsDev;                             /* -120.0 = none */                           \
  float fGsScale[2];                                                                      \
  float fCrsPtr;                                                                          \
  int32_t lDevBits;                                                                       \
  int32_t lMapKind;                         /* NdMapKind */                               \
  int32_t lSubKind;                         /* NdSubKind */                               \
  int32_t lNavColour[2];                                                                  \
  int32_t lRadioColour[2];                                                                \
  int32_t lScaleColour[7];                                                                \
  int32_t lDispState;                       /* NdDispState */
