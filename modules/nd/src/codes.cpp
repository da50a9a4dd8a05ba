// Code tables turning flight-plan and navaid codes into display codes.
#include "nd/core.h"

namespace nd {

char CstrSignChar(int32_t lCstrType) {
  switch (lCstrType) {
    case 1: case 4: return '+';  // at or above
    case 2: case 5: return '-';  // at or below
    default: return ' ';
  }
}

int32_t EltSymbolCode(int32_t lType) {
  if (nd_traits::kA320) {
    switch (lType) {
      case 1: case 10: case 11: return NDS_AIRPORT;        // airport, origin, destination
      case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
        return NDS_WAYPOINT;                               // waypoints, intercept, navaids
      case 13: case 14: case 16: case 17: case 18: case 19: case 20:
        return NDS_NONE;                                   // pseudo, disco, (S/C), (S/D), end markers
      default: return NDS_VORDME;                          // hold and the rest
    }
  }
  switch (lType) {
    case 1: case 11: case 12: return NDS_AIRPORT;          // airport, origin, destination
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
      return NDS_WAYPOINT;                                 // waypoints, abeam, intercept, navaids
    case 14: case 15: case 17: case 18: case 19: return NDS_NONE;  // pseudo, disco, end markers
    default: return NDS_VORDME;                            // hold and the rest
  }
}

int32_t NavClassToEltType(int32_t lClass) {
  if (nd_traits::kA320) {
    // The A320 element types lie one below the A330/A340 ones.
    switch (lClass) {
      case 6: return 4;
      case 7: return 5;
      case 8: return 6;
      case 10: return 9;
      case 15: return 8;
      case 1: case 2: case 3: case 4: case 5: case 9: case 11: case 12: case 13: case 14: return 7;
      default: return 2;
    }
  }
  switch (lClass) {
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    case 10: return 10;
    case 15: return 9;
    case 1: case 2: case 3: case 4: case 5: case 9: case 11: case 12: case 13: case 14: return 8;
    default: return 2;
  }
}

}  // namespace nd
