// Navaid queries by frequency: each pair counts the navaids of a relation on
// a frequency within range of the aircraft, then lists them nearest first
// into the caller's array of the counted size. A list never holds more
// entries than its count last answered (the nearest ones), even when the
// aircraft moved or another query replaced the selection in between.
#include <cstring>

#include "database/core.h"
#include "records/database_traits.h"

namespace database {

namespace {

constexpr int16_t kFreq = 4;
constexpr double kRangeNm = 350.0;  // inclusive
// The VOR pair's range (0: none, the A320 lists every VOR on the frequency).
constexpr double kVorRangeNm = database_traits::kVorFreqRangeNm;
#ifdef FMGS_EDITION_A320
constexpr int16_t kIdent = 0;
constexpr double kVorIlsRangeNm = 450.0;  // the A320 combined pair, inclusive
#endif

enum Pair { kVorPair, kIlsPair, kNdbPair, kVorIlsPair, kPairCount };
int32_t g_counted[kPairCount];
bool g_ilsDmeSelected = false;  // the combined count made "Sel2" of ILS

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

double RangeOf(int32_t kind) { return kind == BDD_CLASS_VOR ? kVorRangeNm : kRangeNm; }

// Walks "Sel1" of the relation, reading each n-uplet: take(d) for those on
// the list (an ILS's DME n-uplets, without ident, never are), d their
// distance. False at the first read failure.
bool WalkInRange(int32_t kind, const std::function<void(double)>& take) {
  const char* rel = Relation(kind);
  const double range = RangeOf(kind);
  return WalkSelection(rel, "Sel1", [&](int32_t row) {
    if (ReadBddNavaid(kind, row) != DB_OK) return false;
    if (kind == BDD_CLASS_ILS && Cur().Navaid.szIdent[0] == 0) return true;
    const double d = FromAircraft();
    if (range <= 0.0 || d <= range) take(d);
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

#ifdef FMGS_EDITION_A320
// The ILS-DME n-uplets (no IDENT) of the frequency into "Sel2" of ILS: their
// count, 0 when the selection was refused.
int32_t SelectIlsDme(double dFreq) {
  const int32_t n = SelectTree(kRelIls, "Sel2",
                               TreeJoin(LeafNoValue(kRelIls, kIdent), BDD_AND,
                                        LeafFloat(kRelIls, kFreq, BDD_EQ, dFreq)));
  return n > 0 ? n : 0;
}

// Walks "Sel2" of ILS: take(d) for each n-uplet read within the combined
// range. `strict`: false at the first read failure (else it is passed over).
bool WalkIlsDme(bool strict, const std::function<void(double)>& take) {
  return WalkSelection(kRelIls, "Sel2", [&](int32_t row) {
    if (ReadBddNavaid(BDD_CLASS_ILS, row) != DB_OK) return !strict;
    const double d = FromAircraft();
    if (d <= kVorIlsRangeNm) take(d);
    return true;
  });
}

// A VOR (the current navaid) within the combined range: take(d).
bool WalkVorCombined(const std::function<void(double)>& take) {
  return WalkSelection(kRelVor, "Sel1", [&](int32_t row) {
    if (ReadBddNavaid(BDD_CLASS_VOR, row) != DB_OK) return false;
    const double d = FromAircraft();
    if (d <= kVorIlsRangeNm) take(d);
    return true;
  });
}

// An ILS-DME entry: the DME ident as ident and DME ident, the reader's
// position as position and DME position.
void IlsDmeFromCur(BddNavaidEntry* e) {
  const CurNavaidRec& n = Cur().Navaid;
  NavaidFromCur(&e->Navaid);
  BddNavaid& v = e->Navaid;
  CopyText(v.szIdent, sizeof v.szIdent, n.szDmeIdent);
  CopyText(v.szDmeIdent, sizeof v.szDmeIdent, n.szDmeIdent);
  v.lDmeElev = n.lDmeElev;
  v.dDmeLat = n.dLat;
  v.dDmeLong = n.dLong;
}
#endif

}  // namespace

void ResetFreqCounts() {
  std::memset(g_counted, 0, sizeof g_counted);
  g_ilsDmeSelected = false;
}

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

#ifdef FMGS_EDITION_A320
int32_t CountVorIlsFreq(double dFreq) {
  int32_t& counted = g_counted[kVorIlsPair];
  counted = 0;
  g_ilsDmeSelected = false;
  const BddProcs& b = Ctx().bdd;
  if (!AircraftKnown() || !b.SelectSingle || !b.CountSelect) return 0;
  if (bdd::SelectFloat(kRelVor, nullptr, "Sel1", kFreq, BDD_EQ, dFreq, b.SelectSingle) != BDD_OK)
    return 0;
  if (b.CountSelect(kRelVor, "Sel1") <= 0) return 0;  // the ILS part is not looked at
  int32_t n = 0;
  if (!WalkVorCombined([&](double) { ++n; })) return 0;
  g_ilsDmeSelected = SelectIlsDme(dFreq) > 0;
  if (g_ilsDmeSelected) WalkIlsDme(false, [&](double) { ++n; });
  counted = n;
  return n;
}

// VOR and ILS-DME entries merged nearest first, never more than counted.
int32_t GetVorIlsFreqList(BddNavaidEntry* pList) {
  const int32_t limit = g_counted[kVorIlsPair];
  const BddProcs& b = Ctx().bdd;
  if (!pList || !AircraftKnown() || !b.CountSelect) return DB_NOT_FOUND;
  if (b.CountSelect(kRelVor, "Sel1") <= 0 || limit <= 0) return DB_NOT_FOUND;
  int32_t k = 0;
  if (!WalkVorCombined([&](double d) {
        Insert(pList, &k, limit, d, [](BddNavaidEntry* e) { NavaidFromCur(&e->Navaid); });
      }))
    return DB_NOT_FOUND;
  if (g_ilsDmeSelected && b.CountSelect(kRelIls, "Sel2") > 0 &&
      !WalkIlsDme(true, [&](double d) { Insert(pList, &k, limit, d, IlsDmeFromCur); }))
    return DB_NOT_FOUND;
  return DB_OK;
}
#endif

}  // namespace database
