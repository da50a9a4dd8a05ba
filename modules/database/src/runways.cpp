// The runways of an airport (DEPARTURE and ARRIVAL pages, a plan's runway
// elements) and the airports closest to a position (CLOSEST AIRPORTS page).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "database/core.h"

namespace database {

namespace {

const BddProcs& B() { return Ctx().bdd; }

constexpr const char* kSel = "Sel1";

enum : int16_t { RWY_IDENT = 0, RWY_ICAO = 1 };

}  // namespace

int32_t CountRwys(const char* szApt, const char* szIcao) {
  const BddProcs& b = B();
  if (!szApt || !szIcao || !b.BuildTreeSelect || !b.BuildTreeCond || !b.SelectMultiple ||
      !b.CountSelect)
    return 0;
  // The runways' IDENTs run from the airport ident itself to the ident
  // followed by "99": a text range, so 09R lies inside it.
  char last[BDD_LINK_SIZE];
  std::snprintf(last, sizeof last, "%.200s99", szApt);
  const char* rel = kRelRunway;
  auto leaf = [&](int16_t a, uint8_t op, const char* v) {
    return bdd::TreeString(rel, a, op, v, b.BuildTreeSelect);
  };
  ConditionNode* t = JoinTrees(
      JoinTrees(leaf(RWY_IDENT, BDD_GE, szApt), BDD_AND, leaf(RWY_IDENT, BDD_LE, last)), BDD_AND,
      leaf(RWY_ICAO, BDD_EQ, szIcao));
  if (!t) return 0;
  if (b.SelectMultiple(rel, nullptr, kSel, t, 1) != BDD_OK) return 0;
  const int32_t n = b.CountSelect(rel, kSel);
  return n > 0 ? n : 0;
}

int32_t GetRwyList(BddRunway* pList) {
  const BddProcs& b = B();
  if (!pList || !b.CountSelect || !b.GetFirstSelect || !b.GetNextSelect || !b.GetNumLineSelect)
    return DB_NOT_FOUND;
  const char* rel = kRelRunway;
  const int32_t n = b.CountSelect(rel, kSel);
  if (n <= 0) return DB_NOT_FOUND;
  int32_t i = 0;
  for (uint8_t r = b.GetFirstSelect(rel, kSel); r == BDD_OK && i < n;
       r = b.GetNextSelect(rel, kSel)) {
    if (ReadBddRwy(b.GetNumLineSelect(rel, kSel)) != DB_OK) return DB_NOT_FOUND;
    RunwayFromCur(&pList[i++]);  // szRwy: the designator after the 4-letter airport ident
  }
  return DB_OK;
}

#ifndef FMGS_EDITION_A320

namespace {

constexpr int32_t kClosestLines = 5;

void CopyLine(ClosestAptTable& t, int32_t to, int32_t from) {
  std::memcpy(t.szIdent[to], t.szIdent[from], sizeof t.szIdent[to]);
  t.dLat[to] = t.dLat[from];
  t.dLong[to] = t.dLong[from];
  t.dDist[to] = t.dDist[from];
}

void SetLine(ClosestAptTable& t, int32_t i, const CurAptRec& a, double dist) {
  CopyText(t.szIdent[i], sizeof t.szIdent[i], a.szIdent);
  t.dLat[i] = a.dLat;
  t.dLong[i] = a.dLong;
  t.dDist[i] = dist;
}

// The first `n` lines of the table, filled from airports met in relation
// order: the closest first, ties in relation order.
struct Nearest {
  ClosestAptTable& t;
  int32_t n;
  int32_t last = -1;  // last filled line

  void Add(const CurAptRec& a, double d) {
    if (last < 0) {
      SetLine(t, 0, a, d);
      last = 0;
      return;
    }
    if (d >= t.dDist[last]) {
      if (last < n - 1) SetLine(t, ++last, a, d);
      return;
    }
    // Before the first line strictly farther: ties keep the relation's order.
    int32_t at = 0;
    while (at < last && t.dDist[at] <= d) ++at;
    const int32_t end = last < n - 1 ? last + 1 : n - 1;
    for (int32_t i = end; i > at; --i) CopyLine(t, i, i - 1);
    SetLine(t, at, a, d);
    last = end;
  }
};

constexpr double kMinutesPerRad = 10800.0 / 3.14159265358979323846;
constexpr const char* kClosestSel = "Closest";

// A latitude / longitude box holding every point within `r` NM of a
// position (a minute of arc is a nautical mile): false when the box would be
// the whole globe.
bool BoxAround(double lat, double lng, double r, double box[4]) {
  box[0] = lat - r;
  box[1] = lat + r;
  if (box[0] <= -5400.0 && box[1] >= 5400.0) return false;
  box[2] = -21600.0;
  box[3] = 21600.0;
  // Not past a pole: the longitudes the distance reaches at that latitude.
  if (box[0] > -5400.0 && box[1] < 5400.0 && r < 5400.0) {
    const double s = std::sin(r / kMinutesPerRad) / std::cos(lat / kMinutesPerRad);
    const double w = s < 1.0 ? std::asin(s) * kMinutesPerRad : 10800.0;
    if (lng - w > -10800.0 && lng + w < 10800.0) {
      box[2] = lng - w;
      box[3] = lng + w;
    }
  }
  return true;
}

}  // namespace

int32_t GetClosestApts(double dLat, double dLong, ClosestAptTable* pList) {
  const BddProcs& b = B();
  const Context& c = Ctx();
  if (!pList || !b.CountNUplet || !b.GetFirstNUplet || !b.GetNextNUplet || !c.compute ||
      !c.compute->CalcDistance)
    return DB_NOT_FOUND;
  ClosestAptTable& t = *pList;
  // From software level 2 the fifth line is the pilot's: the search fills
  // four and keeps that line counted.
  int32_t n = kClosestLines;
  if (c.host && c.host->lFmgsLoad >= 2) {
    n = kClosestLines - 1;
    t.lNbLines = t.lNbLines > 4 ? t.lNbLines - 4 : 0;
  } else {
    t.lNbLines = 0;
  }
  const char* rel = kRelAirport;
  if (b.CountNUplet(rel) < n) return DB_NOT_FOUND;

  // Deleted pilot airports stay as n-uplets without ident at a nonsense
  // position; an unreadable one is passed over, the search goes on.
  auto consider = [&](Nearest& near) {
    const CurAptRec& a = Cur().Apt;
    if (a.szIdent[0] != 0) near.Add(a, c.compute->CalcDistance(dLat, dLong, a.dLat, a.dLong));
  };
  // The airports in a box around the position, widened until the lines
  // filled are all nearer than any airport outside it: the same lines as a
  // walk through the whole relation, for the cost of the airports around.
  Nearest near{t, n};
  bool found = false;
  const bool onGlobe = std::isfinite(dLat) && std::isfinite(dLong) && std::fabs(dLat) <= 5400.0 &&
                       std::fabs(dLong) <= 10800.0;
  for (double r = 200.0; onGlobe && !found; r *= 4.0) {
    double box[4];
    // Room for another distance formula than the sphere's.
    if (!BoxAround(dLat, dLong, r * 1.02 + 1.0, box)) break;
    if (SelectTree(rel, kClosestSel, LatLongBox(rel, 2, 3, box[0], box[1], box[2], box[3])) < 0) break;
    near.last = -1;
    WalkSelection(rel, kClosestSel, [&](int32_t row) {
      if (ReadBddAptPos(row) == DB_OK) consider(near);
      return true;
    });
    found = near.last == n - 1 && t.dDist[near.last] < r;
  }
  if (!found) {
    near.last = -1;
    for (uint8_t r = b.GetFirstNUplet(rel); r == BDD_OK; r = b.GetNextNUplet(rel))
      if (ReadBddAptPos(BDD_CURRENT) == DB_OK) consider(near);
  }
  if (near.last >= 0) t.lNbLines += near.last + 1;
  return DB_OK;
}

#endif

}  // namespace database
