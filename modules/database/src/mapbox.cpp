// Map-box queries of the navigation display: each pair counts the items of
// a latitude / longitude box into a selection, then fetches that selection
// into the caller's array of the counted size. A fetch never writes more
// entries than its count last answered, whatever query replaced the
// selection in between.
#include <cstring>

#include "database/core.h"
#include "records/database_traits.h"

namespace database {

namespace {

// Attribute positions of the box conditions.
constexpr int16_t kLat = 2, kLong = 3, kDmeLat = 9, kDmeLong = 10, kIdent = 0;
// Position of an entry whose n-uplet could not be read.
constexpr double kNoPos = -100000.0;

enum Pair { kVorPair, kVorIlsPair, kNdbPair, kAptPair, kWptPair, kPairCount };

// What each pair's count last answered, and which of its selections it made.
struct Counted {
  int32_t lCount;
  bool vor;  // "Sel1" of the pair's relation
  bool ils;  // "Sel2" of ILS (VOR-and-ILS pair)
  bool coloc = false;  // A320 "Sel3" of ILS (VOR-and-ILS pair)
};
Counted g_counted[kPairCount];

struct Box {
  float latMin, latMax, longMin, longMax;  // the attributes are single precision
};

ConditionNode* InBox(const char* rel, int16_t lat, int16_t lng, const Box& b) {
  return LatLongBox(rel, lat, lng, b.latMin, b.latMax, b.longMin, b.longMax);
}

Box MakeBox(double latMin, double latMax, double longMin, double longMax) {
  return Box{static_cast<float>(latMin), static_cast<float>(latMax), static_cast<float>(longMin),
             static_cast<float>(longMax)};
}

// Counts one relation's box into "Sel1" for a pair.
int32_t CountBox(Pair pair, const char* rel, const Box& b) {
  Counted& c = g_counted[pair];
  const int32_t n = SelectTree(rel, "Sel1", InBox(rel, kLat, kLong, b));
  c = Counted{n > 0 ? n : 0, n > 0, false};
  return c.lCount;
}

// The entries of one selection, in selection order, while the pair's count
// leaves room: write(entry index, row). *k counts the entries written.
bool FetchSelection(const char* rel, const char* sel, int32_t limit, int32_t* k,
                    const std::function<void(int32_t, int32_t)>& write) {
  return WalkSelection(rel, sel, [&](int32_t row) {
    if (*k >= limit) return false;
    write((*k)++, row);
    return true;
  });
}

// Entries in use of a pair: 0 when its count made no selection or the
// selections hold nothing now.
int32_t Selected(const char* rel, const char* sel, bool made) {
  if (!made || !Ctx().bdd.CountSelect) return 0;
  const int32_t n = Ctx().bdd.CountSelect(rel, sel);
  return n > 0 ? n : 0;
}

void EmptyNavaid(BddNavaid* p) {
  *p = BddNavaid{};
  p->dLat = p->dLong = p->dDmeLat = p->dDmeLong = kNoPos;
}

void EmptyPoint(BddMapPoint* p) {
  *p = BddMapPoint{};
  p->dLat = p->dLong = kNoPos;
}

// An airport or waypoint entry: the pair's relation and its reader.
template <class Read>
int32_t FetchPoints(Pair pair, const char* rel, BddMapPoint* pList, Read read) {
  const Counted& c = g_counted[pair];
  if (!pList || Selected(rel, "Sel1", c.vor) == 0 || c.lCount == 0) return DB_NOT_FOUND;
  int32_t k = 0;
  FetchSelection(rel, "Sel1", c.lCount, &k, [&](int32_t i, int32_t row) {
    if (!read(row, &pList[i])) EmptyPoint(&pList[i]);
  });
  return DB_OK;
}

}  // namespace

void ResetBoxCounts() {
  for (Counted& c : g_counted) c = Counted{};
}

int32_t CountVorInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  return CountBox(kVorPair, kRelVor, MakeBox(dLatMin, dLatMax, dLongMin, dLongMax));
}

int32_t GetVorInBox(BddNavaidEntry* pList) {
  const Counted& c = g_counted[kVorPair];
  if (!pList || Selected(kRelVor, "Sel1", c.vor) == 0 || c.lCount == 0) return DB_NOT_FOUND;
  int32_t k = 0;
  FetchSelection(kRelVor, "Sel1", c.lCount, &k, [&](int32_t i, int32_t row) {
    if (ReadBddNavaid(BDD_CLASS_VOR, row) == DB_OK) NavaidFromCur(&pList[i].Navaid);
    else EmptyNavaid(&pList[i].Navaid);
  });
  return DB_OK;
}

int32_t CountVorIlsInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  const Box b = MakeBox(dLatMin, dLatMax, dLongMin, dLongMax);
  // VOR by its own position or its DME's; ILS DME n-uplets (no IDENT) by
  // theirs. A part the library refuses (a relation without n-uplets) counts
  // 0 and is not fetched.
  const int32_t v = SelectTree(kRelVor, "Sel1",
                               TreeJoin(InBox(kRelVor, kLat, kLong, b), BDD_OR,
                                        InBox(kRelVor, kDmeLat, kDmeLong, b)));
  const int32_t i = SelectTree(kRelIls, "Sel2",
                               TreeJoin(LeafNoValue(kRelIls, kIdent), BDD_AND,
                                        InBox(kRelIls, kDmeLat, kDmeLong, b)));
  Counted& c = g_counted[kVorIlsPair];
  c = Counted{(v > 0 ? v : 0) + (i > 0 ? i : 0), v > 0, i > 0};
  if (database_traits::kIlsDmeColocFlag) {
    // A320: ILS whose DME stands at the ILS, by their DME position ("Sel3").
    // Only n-uplets read as ILS with a co-located DME count, so that the
    // fetch gives exactly as many entries; a read failure counts nothing.
    const int32_t s3 = SelectTree(kRelIls, "Sel3", InBox(kRelIls, kDmeLat, kDmeLong, b));
    if (s3 > 0) {
      int32_t coloc = 0;
      const bool read = WalkSelection(kRelIls, "Sel3", [&](int32_t row) {
        if (ReadBddNavaid(BDD_CLASS_ILS, row) != DB_OK) return false;
        if (Cur().Navaid.lDmeOwn == 0) ++coloc;
        return true;
      });
      if (!read) {
        c = Counted{};
        return 0;
      }
      c.coloc = coloc > 0;
      c.lCount += coloc;
    }
  }
  return c.lCount;
}

int32_t GetVorIlsInBox(BddNavaidEntry* pList) {
  const Counted& c = g_counted[kVorIlsPair];
  if (!pList || c.lCount == 0 ||
      Selected(kRelVor, "Sel1", c.vor) + Selected(kRelIls, "Sel2", c.ils) +
              Selected(kRelIls, "Sel3", c.coloc) ==
          0)
    return DB_NOT_FOUND;
  int32_t k = 0;
  if (c.vor) {
    FetchSelection(kRelVor, "Sel1", c.lCount, &k, [&](int32_t i, int32_t row) {
      if (ReadBddNavaid(BDD_CLASS_VOR, row) == DB_OK) NavaidFromCur(&pList[i].Navaid);
      else EmptyNavaid(&pList[i].Navaid);
    });
  }
  if (c.ils) {
    FetchSelection(kRelIls, "Sel2", c.lCount, &k, [&](int32_t i, int32_t row) {
      BddNavaid& e = pList[i].Navaid;
      if (ReadBddNavaid(BDD_CLASS_ILS, row) != DB_OK) {
        EmptyNavaid(&e);
        return;
      }
      // A DME of its own: named by its DME ident and standing at its position.
      const CurNavaidRec& n = Cur().Navaid;
      NavaidFromCur(&e);
      CopyText(e.szIdent, sizeof e.szIdent, n.szDmeIdent);
      CopyText(e.szDmeIdent, sizeof e.szDmeIdent, n.szDmeIdent);
      e.dLat = e.dDmeLat = n.dIlsDmeLat;
      e.dLong = e.dDmeLong = n.dIlsDmeLong;
      e.lClass = BDD_CLASS_DME;
    });
  }
  if (c.coloc) {
    // One DME entry per ILS with a co-located DME, by the ILS ident.
    WalkSelection(kRelIls, "Sel3", [&](int32_t row) {
      if (k >= c.lCount) return false;
      if (ReadBddNavaid(BDD_CLASS_ILS, row) != DB_OK) {
        EmptyNavaid(&pList[k++].Navaid);
        return true;
      }
      const CurNavaidRec& n = Cur().Navaid;
      if (n.lDmeOwn != 0) return true;
      BddNavaid& e = pList[k++].Navaid;
      NavaidFromCur(&e);
      e.lClass = BDD_CLASS_DME;
      return true;
    });
  }
  return DB_OK;
}

int32_t CountNdbInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  return CountBox(kNdbPair, kRelNdb, MakeBox(dLatMin, dLatMax, dLongMin, dLongMax));
}

int32_t GetNdbInBox(BddNdbEntry* pList) {
  const Counted& c = g_counted[kNdbPair];
  if (!pList || Selected(kRelNdb, "Sel1", c.vor) == 0 || c.lCount == 0) return DB_NOT_FOUND;
  int32_t k = 0;
  FetchSelection(kRelNdb, "Sel1", c.lCount, &k, [&](int32_t i, int32_t row) {
    BddNdbNavaid& e = pList[i].Ndb;
    if (ReadBddNavaid(BDD_CLASS_NDB, row) == DB_OK) {
      NdbFromCur(&e);
    } else {
      e = BddNdbNavaid{};
      e.dLat = e.dLong = kNoPos;
    }
  });
  return DB_OK;
}

int32_t CountAptInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  return CountBox(kAptPair, kRelAirport, MakeBox(dLatMin, dLatMax, dLongMin, dLongMax));
}

int32_t GetAptInBox(BddMapPoint* pList) {
  return FetchPoints(kAptPair, kRelAirport, pList, [](int32_t row, BddMapPoint* p) {
    if (ReadBddAirport(row) != DB_OK) return false;
    const CurAptRec& a = Cur().Apt;
    *p = BddMapPoint{};
    CopyText(p->szIdent, sizeof p->szIdent, a.szIdent);
    p->dLat = a.dLat;
    p->dLong = a.dLong;
    return true;
  });
}

int32_t CountWptInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  return CountBox(kWptPair, kRelWaypoint, MakeBox(dLatMin, dLatMax, dLongMin, dLongMax));
}

int32_t GetWptInBox(BddMapPoint* pList) {
  return FetchPoints(kWptPair, kRelWaypoint, pList, [](int32_t row, BddMapPoint* p) {
    if (ReadBddWpt(row) != DB_OK) return false;
    const CurWptRec& w = Cur().Wpt[Side()];
    *p = BddMapPoint{};
    CopyText(p->szIdent, sizeof p->szIdent, w.szIdent);
    p->dLat = w.dLat;
    p->dLong = w.dLong;
    return true;
  });
}

}  // namespace database
