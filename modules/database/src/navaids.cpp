// Navaid queries by ident (a tuned navaid shown on the NAVAID page, the ILS
// of a runway, the ident checks of navaid fields) and the nearest-match
// queries through which PLANNER turns route, airway and procedure names
// into points.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "database/core.h"
#include "records/database_traits.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

// A nearest search starts farther than any point of the earth.
constexpr double kFarNm = 1.0e7;
// Length of the airport ident at the head of a RUNWAY or ILS runway ident.
constexpr size_t kAptIdentLen = 4;
// Fields of a side's NAVAID page that a found navaid fills: the ident, then
// latitude to range.
constexpr int32_t kNavaidIdentField = 2;
constexpr int32_t kNavaidFirstValueField = 5;
constexpr int32_t kNavaidLastValueField = 15;

const char* Relation(int32_t kind) {
  switch (kind) {
    case BDD_CLASS_VOR: return kRelVor;
    case BDD_CLASS_ILS: return kRelIls;
    default: return kRelNdb;
  }
}

bool Distances() { return Ctx().compute && Ctx().compute->CalcDistance; }

double Distance(double lat, double lng, double refLat, double refLong) {
  return Ctx().compute->CalcDistance(lat, lng, refLat, refLong);
}

// First n-uplet of IDENT = ident AND ICAO = code in "Sel1" of the relation,
// read into the current navaid: its number, -1 when none or unreadable.
int32_t FindNavaidIcao(int32_t kind, const char* ident, const char* icao) {
  const char* rel = Relation(kind);
  if (SelectTree(rel, "Sel1", IdentAndIcao(rel, ident, icao)) <= 0) return -1;
  int32_t row = FirstSelected(rel, "Sel1");
  if (row < 0 || ReadBddNavaid(kind, row) != DB_OK) return -1;
  return row;
}

// Of the navaids with the ident and code, the one nearest the aircraft, read
// into the current navaid: its n-uplet number, -1 when none or unreadable.
// One ident may name several navaids of an area; a tuned or deselected one
// is within reach of the aircraft, not wherever the relation put it first.
// Without the aircraft's position, the first as FindNavaidIcao.
int32_t FindNavaidNearAircraft(int32_t kind, const char* ident, const char* icao) {
  const char* rel = Relation(kind);
  const int32_t n = SelectTree(rel, "Sel1", IdentAndIcao(rel, ident, icao));
  if (n <= 0) return -1;
  const Context& c = Ctx();
  int32_t row = FirstSelected(rel, "Sel1");
  if (n > 1 && c.modelav && Distances()) {
    double best = kFarNm;
    int32_t nearest = -1;
    const bool ok = WalkSelection(rel, "Sel1", [&](int32_t r) {
      if (ReadBddNavaid(kind, r) != DB_OK) return false;
      const CurNavaidRec& nav = Cur().Navaid;
      const double d = Distance(nav.dLat, nav.dLong, c.modelav->dLatitude, c.modelav->dLongitude);
      if (d < best) {
        best = d;
        nearest = r;
      }
      return true;
    });
    if (ok && nearest >= 0) row = nearest;
  }
  if (row < 0 || ReadBddNavaid(kind, row) != DB_OK) return -1;
  return row;
}

// Whether an ILS runway ident (airport + designator) belongs to the runway
// argument: the argument's designator (after "RW") begins the ILS's.
bool IlsServesRunway(const char* ilsRwy, const char* rwy) {
  if (std::strlen(ilsRwy) <= kAptIdentLen) return false;
  const char* want = std::strncmp(rwy, "RW", 2) == 0 ? rwy + 2 : rwy;
  const size_t n = std::strlen(want);
  return n > 0 && std::strncmp(ilsRwy + kAptIdentLen, want, n) == 0;
}

void ClearIls(BddIlsNavaid* p) {
  *p = BddIlsNavaid{};
#ifndef FMGS_EDITION_A320
  p->Course.lMagnetic = 1;
#endif
}

// The DME part of a record emptied: the resume of a check after NEW NAVAID.
void WithoutDme(BddNavaid* p) {
  p->szDmeIdent[0] = 0;
  p->dDmeLat = p->dDmeLong = 0.0;
}
void WithoutDme(BddIlsNavaid* p) {
  p->szDmeIdent[0] = 0;
  p->dDmeLat = p->dDmeLong = 0.0;
  p->dLat = p->dLong = 0.0;
  p->lDmeElev = 0;
}
void WithoutDme(BddNdbNavaid* p) { p->szAirport[0] = 0; }

void FromCur(BddNavaid* p) { NavaidFromCur(p); }
void FromCur(BddIlsNavaid* p) { IlsFromCur(p); }
void FromCur(BddNdbNavaid* p) { NdbFromCur(p); }

void Clear(BddNavaid* p) { *p = BddNavaid{}; }
void Clear(BddIlsNavaid* p) { ClearIls(p); }
void Clear(BddNdbNavaid* p) { *p = BddNdbNavaid{}; }

// The ident check of one relation (kind 6 VOR, 1 ILS, 10 NDB): operation 7
// looks the ident up, 13 takes the duplicate chosen, 15 resumes after a NEW
// NAVAID page. Every operation reports the n-uplet it settled on.
template <class Out>
int32_t CheckIdent(int32_t kind, int32_t op, const char* ident, Out* out, int32_t* plTuple) {
  if (!ident || !out || !plTuple) return DB_NOT_FOUND;
  const char* rel = Relation(kind);
  const int32_t side = Side();
  SDatabase& db = Rec();
  switch (op) {
    case FIELD_OP_CHECK: {
      const int32_t n = SelectTree(rel, "Sel1", LeafText(rel, 0, BDD_EQ, ident));
      if (n <= 0) break;
      db.lNbDup[side] = n > kDupMax ? kDupMax : n;
      if (n == 1) {
        const int32_t row = FirstSelected(rel, "Sel1");
        if (row < 0 || ReadBddNavaid(kind, row) != DB_OK) break;
        *plTuple = row;
        FromCur(out);
        return DB_OK;
      }
      const int32_t filled = FillDupSelection(rel, "Sel1", [&](BddDupName& e, int32_t row) {
        if (ReadBddNavaid(kind, row) != DB_OK) return false;
        const CurNavaidRec& nav = Cur().Navaid;
        // The class and variation of a navaid entry stay as they were.
#ifndef FMGS_EDITION_A320
        const double magVar = e.dMagVar;
#endif
        const int32_t cls = e.lClass;
        FillDupEntry(e, kind, row, ident, nav.szIcao, nav.dLat, nav.dLong, cls);
#ifndef FMGS_EDITION_A320
        e.dMagVar = magVar;
#endif
        std::snprintf(e.szFreq, sizeof e.szFreq, "%3.2f", std::fmin(std::fabs(nav.dFreq), 99999.0));
        return true;
      });
      if (filled != DB_OK) break;
      SortDupNames();
      db.lDupClass[side] = BDD_CLASS_NAVAID;
      return DB_SEVERAL;
    }
    case FIELD_OP_SELECT: {
      const int32_t k = db.lDupFirst[side];
      if (k < 1 || k > db.lNbDup[side] || k > kDupMax) break;
      const BddDupName& e = DupList(side)[k - 1];
      if (e.lType != kind || ReadBddNavaid(kind, e.lRow) != DB_OK) break;
      *plTuple = e.lRow;
      FromCur(out);
      return DB_OK;
    }
    case FIELD_OP_RESUME:
      FromCur(out);
      WithoutDme(out);
      if (kind != BDD_CLASS_VOR) *plTuple = ShownPilotNavaidTuple(side);
      return DB_OK;
    default:
      return FIELD_NOT_ALLOWED;
  }
  Clear(out);
  return DB_NOT_FOUND;
}

// The nearest of the selection's navaids to (lat, lng), strictly nearer than
// *best, into pos: false when a read fails.
bool NearestNavaid(int32_t kind, const char* sel, double lat, double lng, double* best,
                   BddNavaidPos* pos) {
  const char* rel = Relation(kind);
  return WalkSelection(rel, sel, [&](int32_t row) {
    if (ReadBddNavaid(kind, row) != DB_OK) return false;
    const CurNavaidRec& n = Cur().Navaid;
    const double d = Distance(n.dLat, n.dLong, lat, lng);
    if (d < *best) {
      pos->dLat = n.dLat;
      pos->dLong = n.dLong;
      pos->dMagVar = n.dMagVar;
      pos->lClass = n.lClass;
      *best = d;
    }
    return true;
  });
}

}  // namespace

void IlsFromCur(BddIlsNavaid* out) {
  const CurNavaidRec& n = Cur().Navaid;
  *out = BddIlsNavaid{};
  CopyText(out->szIdent, sizeof out->szIdent, n.szIdent);
  CopyText(out->szIcao, sizeof out->szIcao, n.szIcao);
  out->dIlsDmeLat = n.dIlsDmeLat;
  out->dIlsDmeLong = n.dIlsDmeLong;
  out->dFreq = n.dFreq;
  out->lMagVar = static_cast<int32_t>(n.dMagVar);
  out->lClass = n.lClass;
#ifdef FMGS_EDITION_A320
  // Whole degrees of the stored tenths.
  out->Course = static_cast<int32_t>(std::lround(n.Bearing.dDeg * 10.0)) / 10;
#else
  out->Course = n.Bearing;
#endif
  out->lElev = n.lDmeElev;
  out->dLat = n.dLat;
  out->dLong = n.dLong;
  CopyText(out->szDmeIdent, sizeof out->szDmeIdent, n.szDmeIdent);
  out->lDmeElev = n.lCompDmeElev;
  out->dDmeLat = n.dDmeLat;
  out->dDmeLong = n.dDmeLong;
  CopyText(out->szRwyIdent, sizeof out->szRwyIdent, n.szIlsAirport);
}

int32_t SelNavIcao(int32_t lType, const char* szIdent, const char* szIcao) {
  if (!szIdent || !szIcao) return DB_NOT_FOUND;
  int32_t kind = 0;
  switch (lType) {
    case BDD_CLASS_ILS:
    case BDD_CLASS_ILS_DME:
    case BDD_CLASS_DME:
    case BDD_CLASS_LOC: kind = BDD_CLASS_ILS; break;
    case BDD_CLASS_VOR:
    case BDD_CLASS_VOR_DME:
    case BDD_CLASS_VORTAC:
    case BDD_CLASS_TACAN: kind = BDD_CLASS_VOR; break;
    case BDD_CLASS_NDB: kind = BDD_CLASS_NDB; break;
    default:
      Fmgs00DebugBreak(fmgs::kModDatabase,
                       "SelNavIcao( iTypNav = %d, pszIdent = '%s', pszIcao = '%s' )", lType,
                       szIdent, szIcao);
      return DB_NOT_FOUND;
  }
  bool found = FindNavaidNearAircraft(kind, szIdent, szIcao) >= 0;
  // A DME standing alone lies in the VOR relation (only the DME n-uplets of
  // an ILS, which have no ident, are DME in the ILS relation): tuned or
  // deselected, its page is found there when no ILS has the ident and code.
  if (!found && lType == BDD_CLASS_DME)
    found = FindNavaidNearAircraft(BDD_CLASS_VOR, szIdent, szIcao) >= 0 &&
            Cur().Navaid.lClass == BDD_CLASS_DME;
  if (!found) return DB_NOT_FOUND;
  const int32_t side = Side();
  const CurNavaidRec& n = Cur().Navaid;
  NavaidPageValues& v = NavaidPage(side);
  CopyText(v.szNavaidIdent, sizeof v.szNavaidIdent, n.szIdent);
  v.dNavaidLat = n.dLat;
  v.dNavaidLong = n.dLong;
  CopyText(v.szNavaidClass, sizeof v.szNavaidClass, n.szClass);
  CopyText(v.szNavaidRwy, sizeof v.szNavaidRwy, n.szIlsAirport);
  v.NavaidBrg = n.Bearing;
  v.dNavaidMagVar = n.dMagVar;
  v.lNavaidCat = n.lIlsCat;
  v.dNavaidFreq = n.dFreq;
  v.lNavaidElev = n.lDmeElev;
  v.lNavaidRangeCode = n.lRangeCode;
  v.lNavaidRange = n.lRange;
  SDatabase& db = Rec();
  db.lNavaidClass[side] = n.lClass;
  db.lIdentFound[side] = 1;
  db.lNavaidHasDme[side] = n.szDmeIdent[0] ? 1 : 0;
  db.dfNavaid[2 * kNavaidIdentField + side].lState = FIELD_VALUE;
  for (int32_t f = kNavaidFirstValueField; f <= kNavaidLastValueField; ++f)
    db.dfNavaid[2 * f + side].lState = FIELD_VALUE;
  return DB_OK;
}

int32_t SelIlsIdent(const char* szIdent, const char* szRwy, BddIlsNavaid* pIls) {
  if (!szIdent || !szRwy || !pIls) return DB_NOT_FOUND;
  const char* rel = kRelIls;
  bool found = false;
  if (SelectTree(rel, "Sel1", LeafText(rel, 0, BDD_EQ, szIdent)) > 0) {
    WalkSelection(rel, "Sel1", [&](int32_t row) {
      if (ReadBddNavaid(BDD_CLASS_ILS, row) != DB_OK) return false;
      found = IlsServesRunway(Cur().Navaid.szIlsAirport, szRwy);
      return !found;
    });
  }
  if (!found) {
    ClearIls(pIls);
    return DB_NOT_FOUND;
  }
  IlsFromCur(pIls);
  return DB_OK;
}

int32_t SelVorIdent(const char* szIdent, const char* szIcao, BddNavaid* pVor, int32_t* plTuple) {
  if (!szIdent || !szIcao || !pVor || !plTuple) return DB_NOT_FOUND;
  *plTuple = FindNavaidIcao(BDD_CLASS_VOR, szIdent, szIcao);
  if (*plTuple < 0) {
    *pVor = BddNavaid{};
    return DB_NOT_FOUND;
  }
  NavaidFromCur(pVor);
  return DB_OK;
}

int32_t SelNdbIdent(const char* szIdent, const char* szIcao, BddNdbNavaid* pNdb) {
  if (!szIdent || !szIcao || !pNdb) return DB_NOT_FOUND;
  if (FindNavaidIcao(BDD_CLASS_NDB, szIdent, szIcao) < 0) {
    *pNdb = BddNdbNavaid{};
    return DB_NOT_FOUND;
  }
  NdbFromCur(pNdb);
  return DB_OK;
}

int32_t ChkVorIdent(int32_t lOp, const char* szIdent, BddNavaid* pVor, int32_t* plTuple) {
  return CheckIdent(BDD_CLASS_VOR, lOp, szIdent, pVor, plTuple);
}

int32_t ChkIlsIdent(int32_t lOp, const char* szIdent, BddIlsNavaid* pIls, int32_t* plTuple) {
  return CheckIdent(BDD_CLASS_ILS, lOp, szIdent, pIls, plTuple);
}

int32_t ChkNdbIdent(int32_t lOp, const char* szIdent, BddNdbNavaid* pNdb, int32_t* plTuple) {
  return CheckIdent(BDD_CLASS_NDB, lOp, szIdent, pNdb, plTuple);
}

int32_t GetNavaidNear(const char* szIdent, const char* szIcao, double dLat, double dLong,
                      BddNavaidPos* pPos) {
  // The A320 callers may pass no ICAO code (the ident alone selects) and no
  // record (only whether the navaid exists).
  constexpr bool kNullArgs = database_traits::kNavaidNearNullArgs;
  if (!szIdent || (!kNullArgs && (!szIcao || !pPos))) return DB_NOT_FOUND;
  // A refused selection (a relation without n-uplets) selects nothing.
  auto select = [&](const char* rel, const char* sel) {
    ConditionNode* t = szIcao ? IdentAndIcao(rel, szIdent, szIcao) : LeafText(rel, 0, BDD_EQ, szIdent);
    const int32_t n = SelectTree(rel, sel, t);
    return n > 0 ? n : 0;
  };
  const int32_t v = select(kRelVor, "Sel1");
  const int32_t i = select(kRelIls, "Sel2");
  const int32_t n = select(kRelNdb, "Sel3");
  if (v + i + n == 0) return DB_NOT_FOUND;
  if (!pPos) return DB_OK;
  if (!Distances()) return DB_NOT_FOUND;
  double best = kFarNm;
  if (v > 0 && !NearestNavaid(BDD_CLASS_VOR, "Sel1", dLat, dLong, &best, pPos))
    return DB_NOT_FOUND;
  // An ILS is a candidate only when no VOR and no NDB has the ident and code.
  if (i > 0 && v + n == 0 && !NearestNavaid(BDD_CLASS_ILS, "Sel2", dLat, dLong, &best, pPos))
    return DB_NOT_FOUND;
  if (n > 0 && !NearestNavaid(BDD_CLASS_NDB, "Sel3", dLat, dLong, &best, pPos))
    return DB_NOT_FOUND;
  return DB_OK;
}

int32_t GetWptNear(const char* szIdent, const char* szIcao, const char* szRegion, double dLat,
                   double dLong, BddMapPoint* pPoint) {
  if (!szIdent) return DB_NOT_FOUND;
  const char* rel = kRelWaypoint;
  constexpr int16_t kRegion = 4;
  ConditionNode* tree = nullptr;
  if (!szIcao) {
    tree = LeafText(rel, 0, BDD_EQ, szIdent);
  } else if (!szRegion || !*szRegion) {
    tree = IdentAndIcao(rel, szIdent, szIcao);
  } else {
    ConditionNode* region = TreeJoin(LeafText(rel, kRegion, BDD_EQ, szRegion), BDD_OR,
                                     LeafText(rel, kRegion, BDD_EQ, "ENRT"));
    tree = TreeJoin(LeafText(rel, 0, BDD_EQ, szIdent), BDD_AND,
                    TreeJoin(LeafText(rel, 1, BDD_EQ, szIcao), BDD_AND, region));
  }
  if (SelectTree(rel, "Sel1", tree) <= 0) return DB_NOT_FOUND;
  if (!pPoint) return DB_OK;  // only whether the waypoint exists
  if (!Distances()) return DB_NOT_FOUND;
  const int32_t side = Side();
  double best = kFarNm;
  const bool ok = WalkSelection(rel, "Sel1", [&](int32_t row) {
    if (ReadBddWpt(row) != DB_OK) return false;
    const CurWptRec& w = Cur().Wpt[side];
    const double d = Distance(w.dLat, w.dLong, dLat, dLong);
    if (d < best) {
      CopyText(pPoint->szIdent, sizeof pPoint->szIdent, szIdent);
      pPoint->dLat = w.dLat;
      pPoint->dLong = w.dLong;
      best = d;
    }
    return true;
  });
  return ok ? DB_OK : DB_NOT_FOUND;
}

int32_t GetAptNear(const char* szIdent, const char* szIcao, double dLat, double dLong,
                   BddAirport* pApt) {
  if (!szIdent || !szIcao || !pApt || !Distances()) return DB_NOT_FOUND;
  const char* rel = kRelAirport;
  if (SelectTree(rel, "Sel1", IdentAndIcao(rel, szIdent, szIcao)) <= 0) return DB_NOT_FOUND;
  double best = kFarNm;
  const bool ok = WalkSelection(rel, "Sel1", [&](int32_t row) {
    if (ReadBddAirport(row) != DB_OK) return false;
    const CurAptRec& a = Cur().Apt;
    const double d = Distance(a.dLat, a.dLong, dLat, dLong);
    if (d < best) {
      CopyText(pApt->szName, sizeof pApt->szName, szIdent);
      pApt->dLat = a.dLat;
      pApt->dLong = a.dLong;
      best = d;
    }
    return true;
  });
  return ok ? DB_OK : DB_NOT_FOUND;
}

int32_t GetRwy(const char* szApt, const char* szIcao, const char* szRwy, BddRunway* pRwy) {
  if (!szApt || !szIcao || !szRwy || !pRwy) return DB_NOT_FOUND;
  // Airport ident (4 characters) and the runway's number and letter: an
  // airport of fewer characters ends the key there.
  char key[kAptIdentLen + 4] = {};
  const size_t apt = strnlen(szApt, kAptIdentLen);
  std::memcpy(key, szApt, apt);
  if (apt == kAptIdentLen && strnlen(szRwy, 2) == 2)
    std::memcpy(key + apt, szRwy + 2, strnlen(szRwy + 2, 3));
  const char* rel = kRelRunway;
  int32_t row = -1;
  if (SelectTree(rel, "Sel1", IdentAndIcao(rel, key, szIcao)) > 0) row = FirstSelected(rel, "Sel1");
  // A selection whose cursor cannot be placed on its first n-uplet found no
  // runway that can be read: it answers 1020 like an empty one, never 0, for
  // 0 would hand PLANNER a runway it never read (whatever the record held
  // before) as found. The record is cleared so that no earlier runway is
  // taken for this one.
  if (row < 0 || ReadBddRwy(row) != DB_OK) {
    *pRwy = BddRunway{};
    return DB_NOT_FOUND;
  }
  RunwayFromCur(pRwy);
  return DB_OK;
}

}  // namespace database
