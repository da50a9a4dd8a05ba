// Navaid queries by frequency: each pair counts the navaids of a relation on
// a frequency within range of the aircraft, then lists them nearest first
// into the caller's array of the counted size. A list never holds more
// entries than its count last answered (the nearest ones), even when the
// aircraft moved or another query replaced the selection in between.
#include <cstring>

#include "database/core.h"

namespace database {

namespace {

constexpr int16_t kFreq = 4;
constexpr double kRangeNm = 350.0;  // inclusive

enum Pair { kVorPair, kIlsPair, kNdbPair, kPairCount };
int32_t g_counted[kPairCount];

const char* Relation(int32_t kind) {
  switch (kind) {
    case BDD_CLASS_VOR: return kRelVor;
    case BDD_CLASS_ILS: return kRelIls;
    default: return kRelNdb;
  }
}

bool AircraftKnown() {
  const Context& c = Ctx();
  return c.compute && c.compute->CalcDistance && c.modelav;
}

// Distance of the current navaid from the aircraft, navaid first.
double FromAircraft() {
  const Context& c = Ctx();
  const CurNavaidRec& n = Cur().Navaid;
  return c.compute->CalcDistance(n.dLat, n.dLong, c.modelav->dLatitude, c.modelav->dLongitude);
}

// Walks "Sel1" of the relation, reading each n-uplet: take(d) for those on
// the list (an ILS's DME n-uplets, without ident, never are), d their
// distance. False at the first read failure.
bool WalkInRange(int32_t kind, const std::function<void(double)>& take) {
  const char* rel = Relation(kind);
  return WalkSelection(rel, "Sel1", [&](int32_t row) {
    if (ReadBddNavaid(kind, row) != DB_OK) return false;
    if (kind == BDD_CLASS_ILS && Cur().Navaid.szIdent[0] == 0) return true;
    const double d = FromAircraft();
    if (d <= kRangeNm) take(d);
    return true;
  });
}

int32_t Count(Pair pair, int32_t kind, double dFreq) {
  int32_t& counted = g_counted[pair];
  counted = 0;
  const BddProcs& b = Ctx().bdd;
  if (!AircraftKnown() || !b.SelectSingle || !b.CountSelect) return 0;
  const char* rel = Relation(kind);
  if (bdd::SelectFloat(rel, nullptr, "Sel1", kFreq, BDD_EQ, dFreq, b.SelectSingle) != BDD_OK)
    return 0;
  if (b.CountSelect(rel, "Sel1") <= 0) return 0;
  int32_t n = 0;
  if (!WalkInRange(kind, [&](double) { ++n; })) return 0;
  counted = n;
  return n;
}

// Inserts the current navaid at its distance into a list of *k entries kept
// in increasing distance (equal distances in selection order), holding at
// most `limit`: the farthest falls off a full list.
template <class Entry, class Fill>
void Insert(Entry* list, int32_t* k, int32_t limit, double d, Fill fill) {
  int32_t p = 0;
  while (p < *k && list[p].dDist <= d) ++p;
  if (p >= limit) return;
  const int32_t last = *k < limit ? *k : limit - 1;
  for (int32_t i = last; i > p; --i) list[i] = list[i - 1];
  fill(&list[p]);
  list[p].dDist = d;
  if (*k < limit) ++*k;
}

template <class Entry, class Fill>
int32_t List(Pair pair, int32_t kind, Entry* pList, Fill fill) {
  const int32_t limit = g_counted[pair];
  const BddProcs& b = Ctx().bdd;
  if (!pList || !AircraftKnown() || !b.CountSelect) return DB_NOT_FOUND;
  if (b.CountSelect(Relation(kind), "Sel1") <= 0 || limit <= 0) return DB_NOT_FOUND;
  int32_t k = 0;
  const bool ok = WalkInRange(kind, [&](double d) { Insert(pList, &k, limit, d, fill); });
  return ok ? DB_OK : DB_NOT_FOUND;
}

}  // namespace

void ResetFreqCounts() { std::memset(g_counted, 0, sizeof g_counted); }

int32_t CountVorFreq(double dFreq) { return Count(kVorPair, BDD_CLASS_VOR, dFreq); }
int32_t CountIlsFreq(double dFreq) { return Count(kIlsPair, BDD_CLASS_ILS, dFreq); }
int32_t CountNdbFreq(double dFreq) { return Count(kNdbPair, BDD_CLASS_NDB, dFreq); }

int32_t GetVorFreqList(BddNavaidEntry* pList) {
  return List(kVorPair, BDD_CLASS_VOR, pList, [](BddNavaidEntry* e) { NavaidFromCur(&e->Navaid); });
}

int32_t GetIlsFreqList(BddIlsEntry* pList) {
  return List(kIlsPair, BDD_CLASS_ILS, pList, [](BddIlsEntry* e) { IlsFromCur(&e->Ils); });
}

int32_t GetNdbFreqList(BddNdbEntry* pList) {
  return List(kNdbPair, BDD_CLASS_NDB, pList, [](BddNdbEntry* e) { NdbFromCur(&e->Ndb); });
}

}  // namespace database
