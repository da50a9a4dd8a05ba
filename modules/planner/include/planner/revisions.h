// The revisions of the primary plan that start at an aircraft position or a
// revised element: DIR TO with its turning point "T-P" and abeam points, the
// hold of the HOLD page, and the LAT REV and FIX INFO services. The data
// fields' handlers are declared from the field table (planner/handlers.h).
//
//   rec.Fields.Pages.DirToEntered[side].RadialIn = {90.0, 1};
//   DirToWpt(2);                      // RADIAL IN after "T-P"
//   rec.lRevWpt = 3;  InitHold();     // the HOLD page of element 3
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "records/database.h"
#include "records/planner.h"

namespace planner {

// What NEW DEST keeps between its operations: the airport the pilot entered
// or chose on DUPLICATE NAMES.
struct NewDestState {
  BddAirport apt{};
  int32_t lAptKnown = 0;   // 1 once apt holds the airport (its ICAO code known)
};

struct RevisionState {
  NewDestState newDest;
  NewDestState secNewDest;   // the SEC LAT REV page's own look-up
  // SEC AIRWAYS: -1, or j when the last VIA joined its airway to the
  // previous one at a crossing between legs j - 1 and j of its leg list
  int32_t lSecAwyXingLeg = -1;
};

// The parsed entry a handler is given: the MCDU's value area need not be
// aligned for the value's type, so it is copied out.
template <class T>
T ValueAt(const void* pValue) {
  T v;
  std::memcpy(&v, pValue, sizeof v);
  return v;
}

// The inbound course of a HOLD page entry: a bearing, or in the A320 a whole
// number of degrees (always magnetic) in an int32_t. Degrees outside 0..360
// are left for the caller's range test.
inline BddBearing HoldCourseAt(const void* pValue) {
#ifdef FMGS_EDITION_A320
  BddBearing b{};
  b.dDeg = ValueAt<int32_t>(pValue);
  b.lMagnetic = 1;
  return b;
#else
  return ValueAt<BddBearing>(pValue);
#endif
}

// The whole degrees (0..359) a hold course is shown as, rounded as the page
// prints it. The pilot types whole degrees: an entry that shows as the
// course already there is that course, not a change of it.
inline int32_t HoldCourseShown(double dDeg) {
  if (!std::isfinite(dDeg)) return 0;
  int32_t d = static_cast<int32_t>(std::nearbyint(std::fmod(dDeg, 360.0)));
  if (d < 0) d += 360;
  if (d >= 360) d -= 360;
  return d;
}
inline bool HoldCourseShowsAs(const BddBearing& a, const BddBearing& b) {
  return a.lMagnetic == b.lMagnetic && HoldCourseShown(a.dDeg) == HoldCourseShown(b.dDeg);
}

// A hold's leg text of its inbound course: "C" and the degrees, with the
// degree sign (and "T" when true); the A320 whole degrees (360 as 0) alone.
inline void HoldCourseText(char* dst, size_t n, double dDeg, bool bMagnetic, char cDegree) {
  char sz[16];
#ifdef FMGS_EDITION_A320
  (void)bMagnetic;
  (void)cDegree;
  int32_t d = std::isfinite(dDeg) ? static_cast<int32_t>(std::lround(std::fmod(dDeg, 360.0))) : 0;
  if (d < 0) d += 360;
  if (d >= 360) d -= 360;
  std::snprintf(sz, sizeof sz, "C%03d", static_cast<int>(d));
#else
  if (bMagnetic) std::snprintf(sz, sizeof sz, "C%03.0f%c", dDeg, cDegree);
  else std::snprintf(sz, sizeof sz, "C%03.0f%cT", dDeg, cDegree);
#endif
  std::memset(dst, 0, n);
  std::memcpy(dst, sz, strnlen(sz, n - 1));
}

// Index in the temporary plan of primary element i: the pseudo waypoints and
// the intercept that CreateTmpyFpln drops come out before it.
int32_t TmpyIndexOfPrimary(const FPLN& p, int32_t i);

// The LL XING start and increment of LAT REV and SEC LAT REV (one set of page
// values): FIELD_REDRAW when taken, else the field code of the refusal. The
// start is a 12-byte value, the latitude or longitude and its word; the
// increment 1 to 20.
int32_t TakeLlXing(int32_t lOp, const void* pValue);
int32_t TakeLlIncr(int32_t lOp, const void* pValue);

// Once the plan has its cruise level: the aircraft's speed, Mach, altitude,
// wind and the time now into the element (a FROM element DIR TO or a hold
// puts at the aircraft).
void PutAcStateIfCrz(const FPLN& p, EleFpln* e);

}  // namespace planner

// DIR TO and the turning point (InsTPFpln: both editions).
void InsTPFpln(FPLN* pPlan);
void ChangeWpt2Abeam(int32_t lIndex);
void Dir2NewWptWithAbeam(int32_t lType);
void DirToFplnWpt(int32_t lIndex, int32_t lType);
// FIX INFO: the common routine of the six radial fields (fix 0..1, radial 0..2).
int32_t OnFixInfoRadial(int32_t lOp, void* pValue, int32_t lFix, int32_t lRadial);

// Results of the revision handlers beyond the shared ones.
inline constexpr int32_t kFieldNoIntersection = 25;  // "NO INTERSECTION FOUND"
