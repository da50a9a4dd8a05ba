// SNdDisplay, A330/A340 layout: the one record through which ND hands each
// side's frame to that side's display driver. ND zeroes and presets it at
// start and rewrites it for each side just before that side's Nd00Exec; the
// driver writes only the window position (at Nd00Init) and lWinState.
#pragma once
#include <cstddef>
#include <cstdint>

#include "records/nd_display_common.h"

// NAV back-up in PLAN (lDispState).
inline constexpr NdDispState NDD_BACKUP_PLAN = NdDispState{nd_traits::kDispBackUp};

struct NdDirToItem {
  int32_t lShown;
  NdPoint A, B;
  int32_t lColour;
  double dRadiusPx;                         // 0.0 = no arc
  double dArcFrom, dArcTo;
  int32_t lRightTurn;
  int32_t lLabelShown;
  NdPoint Label;
  NdText txtLabel;                          // byte = colour, not set by ND
  uint8_t cUnused[8];
};

struct SNdDisplay {
  ND_DISPLAY_HEAD
  int32_t lMora;                            // -1 none
  float fHdgBug;
  double dEnergyPx;                         // 0.0 = no arc
  ND_DISPLAY_ROUTE
  int32_t lFixShown[2];
  NdNavItem FixItems[2];
  NdPoint FixPt[2][4];
  NdDirToItem DirToRadial;
  NdDirToItem DirToTarget;
  ND_DISPLAY_DEVTEXTS
  int32_t lIlsCrsNeg;
  ND_DISPLAY_RADIO
  int32_t lNdTrueRef;
  int32_t lTrueColour;
  int32_t lHighLat;
  NdText txtGridHdg;                        // byte = colour
  ND_DISPLAY_TAIL
};
