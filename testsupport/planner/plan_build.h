// Builds the flight plans of tests and benchmarks element by element, and
// the plan "EQ-600" of the prediction tests.
#pragma once
#include <cstdio>

#include "planner/core.h"

namespace pxtest {

// Appends an element of a type at the end of the plan's list, with its ident
// and position; returns it, or null when the list refused it.
inline EleFpln* Add(FPLN& p, int32_t lType, const char* szIdent, double dLat, double dLong) {
  if (InsEleFpln(&p.lNbL, p.L, lType, p.lNbL) != 0) return nullptr;
  EleFpln* e = p.L[p.lNbL - 1];
  std::snprintf(e->szIdent, sizeof e->szIdent, "%s", szIdent);
  e->dLat = dLat;
  e->dLong = dLong;
  return e;
}

// EQ-600: the origin at 0/0, a waypoint every 60 minutes of arc east along
// the equator, the destination at 0/600, END OF F-PLN and NO ALTN F-PLN;
// every altitude 0, cruise level 350, legs linked. Complete data for the
// predictions: block set, ZFW and CRZ FL entered (in the record's fields
// when the plan is one of the record's). Returns false when a list refused.
bool BuildEq600(FPLN& p);

// Both plans' managed speeds, their VAPP (entered) and V2 at dCas kt CAS
// and dMach, and the FCU's selection the same.
void SetPlanSpeeds(SPlanner& rec, double dCas, double dMach);

// The speeds of the prediction tests: COMPUTE's TAS equal to CAS, 400 kt
// per unit Mach, crossover at 30000 ft; MODELAV burning 75 kg/min and
// holding at 220 kt; no wind. Both plans are flown at 300 kt (Mach 0.75
// above the crossover, VAPP entered 300 kt), and so is the FCU's selection.
void FlyAt300Kt(SPlanner& rec);

}  // namespace pxtest

using pxtest::Add;
