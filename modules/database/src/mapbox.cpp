// Map-box queries of the navigation display: each pair counts the items of
// a latitude / longitude box into a selection, then fetches that selection
// into the caller's array of the counted size, or a part of it (entries
// first to first + count - 1, read alone). A fetch never writes more
// entries than its count last answered, whatever query replaced the
// selection in between.
#include <algorithm>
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

// The entries of a list wanted by a fetch: [first, end), entry `first`
// written at the start of the caller's array.
struct Window {
  int32_t first, end;
};

// The entries of one selection, in selection order, while the window leaves
// room: write(position in the caller's array, row) for those in the window,
// the rows before it passed over unread. *k counts the list's entries.
bool FetchSelection(const char* rel, const char* sel, const Window& w, int32_t* k,
                    const std::function<void(int32_t, int32_t)>& write) {
  return WalkSelection(rel, sel, [&](int32_t row) {
    if (*k >= w.end) return false;
    if (*k >= w.first) write(*k - w.first, row);
    ++*k;
    return true;
  });
}

// The window of a part: the pair's list cut to its count; empty past it.
Window PartOf(int32_t lCount, int32_t first, int32_t count) {
  if (first < 0 || count <= 0 || first >= lCount) return Window{0, 0};
  return Window{first, first + std::min(count, lCount - first)};
}

// What a whole fetch answers, from the entries written (-1: none counted).
int32_t WholeAnswer(int32_t written) { return written >= 0 ? DB_OK : DB_NOT_FOUND; }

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

// The fetches of the pairs' entries in window `w`: the entries written,
// -1 when the pair's count made no selection or it holds nothing now.
// An airport or waypoint entry: the pair's relation and its reader.
template <class Read>
int32_t FetchPoints(Pair pair, const char* rel, BddMapPoint* pList, const Window& w, Read read) {
  const Counted& c = g_counted[pair];
  if (!pList || Selected(rel, "Sel1", c.vor) == 0 || c.lCount == 0) return -1;
  int32_t k = 0;
  FetchSelection(rel, "Sel1", w, &k, [&](int32_t i, int32_t row) {
    if (!read(row, &pList[i])) EmptyPoint(&pList[i]);
  });
  return std::max(0, std::min(k, w.end) - w.first);
}

int32_t FetchVor(BddNavaidEntry* pList, const Window& w) {
  const Counted& c = g_counted[kVorPair];
  if (!pList || Selected(kRelVor, "Sel1", c.vor) == 0 || c.lCount == 0) return -1;
  int32_t k = 0;
  FetchSelection(kRelVor, "Sel1", w, &k, [&](int32_t i, int32_t row) {
    if (ReadBddNavaid(BDD_CLASS_VOR, row) == DB_OK) NavaidFromCur(&pList[i].Navaid);
    else EmptyNavaid(&pList[i].Navaid);
  });
  return std::max(0, std::min(k, w.end) - w.first);
}

int32_t FetchVorIls(BddNavaidEntry* pList, const Window& w) {
  const Counted& c = g_counted[kVorIlsPair];
  if (!pList || c.lCount == 0 ||
      Selected(kRelVor, "Sel1", c.vor) + Selected(kRelIls, "Sel2", c.ils) +
              Selected(kRelIls, "Sel3", c.coloc) ==
          0)
    return -1;
  int32_t k = 0;
  if (c.vor) {
    FetchSelection(kRelVor, "Sel1", w, &k, [&](int32_t i, int32_t row) {
      if (ReadBddNavaid(BDD_CLASS_VOR, row) == DB_OK) NavaidFromCur(&pList[i].Navaid);
      else EmptyNavaid(&pList[i].Navaid);
    });
  }
  if (c.ils) {
    FetchSelection(kRelIls, "Sel2", w, &k, [&](int32_t i, int32_t row) {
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
    // One DME entry per ILS with a co-located DME, by the ILS ident; the
    // ILS before the window are read to count theirs.
    WalkSelection(kRelIls, "Sel3", [&](int32_t row) {
      if (k >= w.end) return false;
      if (ReadBddNavaid(BDD_CLASS_ILS, row) != DB_OK) {
        if (k >= w.first) EmptyNavaid(&pList[k - w.first].Navaid);
        ++k;
        return true;
      }
      const CurNavaidRec& n = Cur().Navaid;
      if (n.lDmeOwn != 0) return true;
      if (k >= w.first) {
        BddNavaid& e = pList[k - w.first].Navaid;
        NavaidFromCur(&e);
        e.lClass = BDD_CLASS_DME;
      }
      ++k;
      return true;
    });
  }
  return std::max(0, std::min(k, w.end) - w.first);
}

int32_t FetchNdb(BddNdbEntry* pList, const Window& w) {
  const Counted& c = g_counted[kNdbPair];
  if (!pList || Selected(kRelNdb, "Sel1", c.vor) == 0 || c.lCount == 0) return -1;
  int32_t k = 0;
  FetchSelection(kRelNdb, "Sel1", w, &k, [&](int32_t i, int32_t row) {
    BddNdbNavaid& e = pList[i].Ndb;
    if (ReadBddNavaid(BDD_CLASS_NDB, row) == DB_OK) {
      NdbFromCur(&e);
    } else {
      e = BddNdbNavaid{};
      e.dLat = e.dLong = kNoPos;
    }
  });
  return std::max(0, std::min(k, w.end) - w.first);
}

bool ReadApt(int32_t row, BddMapPoint* p) {
  if (ReadBddAirport(row) != DB_OK) return false;
  const CurAptRec& a = Cur().Apt;
  *p = BddMapPoint{};
  CopyText(p->szIdent, sizeof p->szIdent, a.szIdent);
  p->dLat = a.dLat;
  p->dLong = a.dLong;
  return true;
}

bool ReadWpt(int32_t row, BddMapPoint* p) {
  if (ReadBddWpt(row) != DB_OK) return false;
  const CurWptRec& w = Cur().Wpt[Side()];
  *p = BddMapPoint{};
  CopyText(p->szIdent, sizeof p->szIdent, w.szIdent);
  p->dLat = w.dLat;
  p->dLong = w.dLong;
  return true;
}

// The whole list of a pair, as its count gave it.
Window Whole(Pair pair) { return Window{0, g_counted[pair].lCount}; }

}  // namespace

void ResetBoxCounts() {
  for (Counted& c : g_counted) c = Counted{};
}

int32_t CountVorInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  return CountBox(kVorPair, kRelVor, MakeBox(dLatMin, dLatMax, dLongMin, dLongMax));
}

int32_t GetVorInBox(BddNavaidEntry* pList) { return WholeAnswer(FetchVor(pList, Whole(kVorPair))); }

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

int32_t GetVorIlsInBox(BddNavaidEntry* pList) { return WholeAnswer(FetchVorIls(pList, Whole(kVorIlsPair))); }

int32_t GetVorIlsInBoxPart(BddNavaidEntry* pList, int32_t lFirst, int32_t lCount) {
  const Window w = PartOf(g_counted[kVorIlsPair].lCount, lFirst, lCount);
  return w.end > w.first ? std::max(0, FetchVorIls(pList, w)) : 0;
}

int32_t CountNdbInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  return CountBox(kNdbPair, kRelNdb, MakeBox(dLatMin, dLatMax, dLongMin, dLongMax));
}

int32_t GetNdbInBox(BddNdbEntry* pList) { return WholeAnswer(FetchNdb(pList, Whole(kNdbPair))); }

int32_t GetNdbInBoxPart(BddNdbEntry* pList, int32_t lFirst, int32_t lCount) {
  const Window w = PartOf(g_counted[kNdbPair].lCount, lFirst, lCount);
  return w.end > w.first ? std::max(0, FetchNdb(pList, w)) : 0;
}

int32_t CountAptInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  return CountBox(kAptPair, kRelAirport, MakeBox(dLatMin, dLatMax, dLongMin, dLongMax));
}

int32_t GetAptInBox(BddMapPoint* pList) {
  return WholeAnswer(FetchPoints(kAptPair, kRelAirport, pList, Whole(kAptPair), ReadApt));
}

int32_t GetAptInBoxPart(BddMapPoint* pList, int32_t lFirst, int32_t lCount) {
  const Window w = PartOf(g_counted[kAptPair].lCount, lFirst, lCount);
  return w.end > w.first ? std::max(0, FetchPoints(kAptPair, kRelAirport, pList, w, ReadApt)) : 0;
}

int32_t CountWptInBox(double dLatMin, double dLatMax, double dLongMin, double dLongMax) {
  return CountBox(kWptPair, kRelWaypoint, MakeBox(dLatMin, dLatMax, dLongMin, dLongMax));
}

int32_t GetWptInBox(BddMapPoint* pList) {
  return WholeAnswer(FetchPoints(kWptPair, kRelWaypoint, pList, Whole(kWptPair), ReadWpt));
}

int32_t GetWptInBoxPart(BddMapPoint* pList, int32_t lFirst, int32_t lCount) {
  const Window w = PartOf(g_counted[kWptPair].lCount, lFirst, lCount);
  return w.end > w.first ? std::max(0, FetchPoints(kWptPair, kRelWaypoint, pList, w, ReadWpt)) : 0;
}

}  // namespace database
