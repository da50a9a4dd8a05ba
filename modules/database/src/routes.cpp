// Company routes (the legs of one route, the routes of a city pair and their
// texts, the load of a route into a flight plan) and the selection of an
// airport by ident, through the DUPLICATE NAMES page when several match.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "database/core.h"

namespace database {

namespace {

// COROUTE attribute positions of the selections.
enum : int16_t { kRteIdent = 0, kRteFrom, kRteIcaoFrom, kRteTo, kRteIcaoTo };

CoRteEndsRec g_ends;
// What SelCoRteLegs and SelCoRteFromTo last counted: the fetches of their
// selections write no more.
int32_t g_legCount = 0;
int32_t g_pairRows = 0;
int32_t g_pairRoutes = 0;

int32_t Selected(const char* sel, int32_t counted) {
  const int32_t n = Ctx().bdd.CountSelect ? Ctx().bdd.CountSelect(kRelCoRoute, sel) : 0;
  return n > 0 && counted > 0 ? (n < counted ? n : counted) : 0;
}

// Up to three characters of `s` from position `from`, no further than its end.
void AppendChars(char* dst, size_t size, const char* s, size_t from) {
  const size_t len = std::strlen(s);
  size_t n = std::strlen(dst);
  for (size_t i = from; i < from + 3 && i < len && n + 1 < size; ++i) dst[n++] = s[i];
  dst[n] = 0;
}

// The via and to texts of a leg, by the first letter of its VIA.
}  // namespace

void CoRteLegTexts(const BddCoRteLeg& l, BddCoRteTexts* t) {
  char via[16] = {};
  char to[16] = {};
  CopyText(via, sizeof via, l.szVia);
  CopyText(to, sizeof to, l.szFix);
  switch (l.szVia[0]) {
    case 'A':
      if (l.szVia[1] == 'W') {
        CopyText(via, sizeof via, l.szAwy);
        if (std::strcmp(l.szIcaoFix, "xx") == 0) to[0] = 0;
      } else if (l.szVia[1] && l.szVia[2] == 'T') {
        CopyText(via, sizeof via, l.szTrans);
      } else {
        // An approach: its kind and runway from the approach name.
        const char* kind = nullptr;
        switch (l.szAwy[0]) {
          case 'I': kind = "ILS"; break;
          case 'L': kind = "LOC"; break;
          case 'N': kind = "NDB"; break;
          case 'R': kind = "RNV"; break;
          case 'V': kind = "VOR"; break;
          default: break;
        }
        if (kind) {
          CopyText(via, sizeof via, kind);
          AppendChars(via, sizeof via, l.szAwy, 1);
        } else {
          CopyText(via, sizeof via, "RWY");
          to[0] = 0;
          AppendChars(to, sizeof to, l.szAwy, 1);
        }
      }
      break;
    case 'D':
      CopyText(via, sizeof via, "DIR");
      break;
    case 'I':
      via[0] = 0;
      if (l.szSec[0] == 'R') {
        CopyText(via, sizeof via, "RWY");
        to[0] = 0;
        AppendChars(to, sizeof to, l.szFix, 2);
      }
      break;
    case 'S':
      if (l.szVia[1] && l.szVia[2] == 'T') CopyText(via, sizeof via, l.szTrans);
      else CopyText(via, sizeof via, l.szAwy);
      break;
    default:
      break;
  }
  CopyText(t->szVia, sizeof t->szVia, via);
  CopyText(t->szTo, sizeof t->szTo, to);
}

namespace {

// Feet to the nearest 10, half away from zero; a missing value stays.
int32_t NearestTen(int32_t ft, int32_t none) {
  if (ft == none) return ft;
  const int32_t a = ft < 0 ? -ft : ft;
  const int32_t r = (a + 5) / 10 * 10;
  return ft < 0 ? -r : r;
}

// Results of BuildCoRteFpln.
constexpr int32_t kOriginNotUnique = 3004;
// A leg of this INDEX does not give the cruise level.
constexpr int32_t kNoCruiseIndex = -10;
constexpr double kDefaultSpdLimit = 250.0;   // kt
constexpr int32_t kDefaultSpdLimitAlt = 10000;  // ft

}  // namespace

CoRteEndsRec& CoRteEnds() { return g_ends; }

void ResetCoRteCounts() {
  g_ends = CoRteEndsRec{};
  g_legCount = g_pairRows = g_pairRoutes = 0;
}

int32_t SelCoRteLegs(const char* szRoute) {
  SDatabase& db = Rec();
  g_legCount = 0;
  if (!szRoute) return DB_NOT_FOUND;
  const char* rel = kRelCoRoute;
  const int32_t n = SelectTree(rel, "Sel1", LeafText(rel, kRteIdent, BDD_EQ, szRoute));
  g_legCount = n > 0 ? n : 0;
  db.lNbCoRteLegs = g_legCount;
  return g_legCount > 0 ? DB_OK : DB_NOT_FOUND;
}

int32_t GetCoRteLegs(BddCoRteLeg* pLegs) {
  if (!pLegs) return DB_NOT_FOUND;
  const int32_t limit = Selected("Sel1", g_legCount);
  int32_t k = 0;
  bool ok = true;
  if (limit > 0) {
    WalkSelection(kRelCoRoute, "Sel1", [&](int32_t row) {
      if (k >= limit) return false;
      CoRteTuple t;
      if (ReadBddCoRte(row, &t) != DB_OK || (k == 0 && !t.bEnds)) {
        ok = false;
        return false;
      }
      if (k == 0) g_ends = t.Ends;
      pLegs[k++] = t.Leg;
      return true;
    });
  }
  return ok ? DB_OK : DB_NOT_FOUND;
}

int32_t GetCoRteEnds(char* szFrom, char* szTo, char* szToIcao) {
  if (!szFrom || !szTo || !szToIcao) return DB_NOT_FOUND;
  if (Selected("Sel1", g_legCount) == 0) return DB_OK;  // outputs untouched
  const int32_t row = FirstSelected(kRelCoRoute, "Sel1");
  if (row < 0) return DB_OK;
  CoRteTuple t;
  if (ReadBddCoRte(row, &t) != DB_OK || !t.bEnds) return DB_NOT_FOUND;
  g_ends = t.Ends;
  CopyText(szFrom, sizeof t.Ends.szFrom, t.Ends.szFrom);
  CopyText(szTo, sizeof t.Ends.szTo, t.Ends.szTo);
  CopyText(szToIcao, sizeof t.Ends.szToIcao, t.Ends.szToIcao);
  return DB_OK;
}

int32_t SelCoRteFromTo(const char* szFrom, const char* szFromIcao, const char* szTo,
                       const char* szToIcao, BddAirport* pOrigin) {
  if (!szFrom || !szFromIcao || !szTo || !szToIcao || !pOrigin) return DB_NOT_FOUND;
  SDatabase& db = Rec();
  // Until this pair's routes are known, no other pair's are offered.
  db.lNbCoRteRows = db.lNbCoRtes = 0;
  g_pairRows = g_pairRoutes = 0;
  const char* apt = kRelAirport;
  int32_t row = -1;
  if (SelectTree(apt, "Sel1", IdentAndIcao(apt, szFrom, szFromIcao)) > 0)
    row = FirstSelected(apt, "Sel1");
  if (row < 0 || ReadBddAirport(row) != DB_OK) return DB_NOT_FOUND;
  AirportFromCur(pOrigin);
  return SelCoRtePair(szFrom, szFromIcao, szTo, szToIcao);
}

int32_t SelCoRtePair(const char* szFrom, const char* szFromIcao, const char* szTo,
                     const char* szToIcao) {
  if (!szFrom || !szFromIcao || !szTo || !szToIcao) return DB_NOT_FOUND;
  SDatabase& db = Rec();
  db.lNbCoRteRows = db.lNbCoRtes = 0;
  g_pairRows = g_pairRoutes = 0;
  const char* rel = kRelCoRoute;
  ConditionNode* tree = TreeJoin(
      LeafText(rel, kRteFrom, BDD_EQ, szFrom), BDD_AND,
      TreeJoin(LeafText(rel, kRteIcaoFrom, BDD_EQ, szFromIcao), BDD_AND,
               TreeJoin(LeafText(rel, kRteTo, BDD_EQ, szTo), BDD_AND,
                        LeafText(rel, kRteIcaoTo, BDD_EQ, szToIcao))));
  // A refused selection (no COROUTE n-uplet at all) is no route.
  const int32_t n = SelectTree(rel, "Sel2", tree);
  if (n <= 0) return DB_NOT_FOUND;
  // The tuples of one route follow each other: a new IDENT is a new route.
  int32_t routes = 0;
  char prev[sizeof(CoRteTuple::szIdent)] = {};
  const bool ok = WalkSelection(rel, "Sel2", [&](int32_t r) {
    CoRteTuple t;
    if (ReadBddCoRte(r, &t) != DB_OK) return false;
    if (routes == 0 || std::strcmp(t.szIdent, prev) != 0) ++routes;
    CopyText(prev, sizeof prev, t.szIdent);
    return true;
  });
  if (!ok) return DB_NOT_FOUND;
  g_pairRows = db.lNbCoRteRows = n;
  g_pairRoutes = db.lNbCoRtes = routes;
  return DB_OK;
}

int32_t FormatCoRteLegs(BddCoRteEntry* pRoutes, BddCoRteTexts* pLines) {
  if (!pRoutes || !pLines) return DB_NOT_FOUND;
  const int32_t rows = Selected("Sel2", g_pairRows);
  if (rows == 0) return DB_OK;
  int32_t texts = 0;     // texts written
  int32_t route = -1;    // entry being filled
  int32_t written = 0;   // pairs written
  char prev[sizeof(CoRteTuple::szIdent)] = {};
  WalkSelection(kRelCoRoute, "Sel2", [&](int32_t row) {
    if (written >= rows) return false;
    CoRteTuple t;
    if (ReadBddCoRte(row, &t) != DB_OK) return true;
    if (route < 0 || std::strcmp(t.szIdent, prev) != 0) {
      if (route + 1 >= g_pairRoutes) return false;  // more routes than counted
      BddCoRteEntry& e = pRoutes[++route];
      e = BddCoRteEntry{};
      CopyText(e.szIdent, sizeof e.szIdent, t.szIdent);
      e.lFirstText = texts;
      CopyText(prev, sizeof prev, t.szIdent);
    }
    CoRteLegTexts(t.Leg, &pLines[written++]);
    texts += 2;
    pRoutes[route].lNbTexts += 2;
    return true;
  });
  return DB_OK;
}

int32_t SelAirport(const char* szIdent, const char* szIcao, BddAirport* pApt) {
  if (!pApt) return DB_NOT_FOUND;
  const int32_t side = Side();
  SDatabase& db = Rec();
  if (!szIdent || !*szIdent) {
    // The entry the pilot chose on DUPLICATE NAMES.
    const int32_t k = db.lDupFirst[side];
    if (k < 1 || k > db.lNbDup[side] || k > kDupMax) return DB_NOT_FOUND;
    const BddDupName& e = DupList(side)[k - 1];
    if (e.lType != BDD_CLASS_AIRPORT) return DB_NOT_FOUND;
    CopyText(pApt->szName, sizeof pApt->szName, e.szIcao);
    pApt->dLat = e.dLat;
    pApt->dLong = e.dLong;
    return DB_OK;
  }
  const char* rel = kRelAirport;
  ConditionNode* tree = (szIcao && *szIcao) ? IdentAndIcao(rel, szIdent, szIcao)
                                            : LeafText(rel, 0, BDD_EQ, szIdent);
  const int32_t n = SelectTree(rel, "Sel1", tree);
  if (n <= 0) return DB_NOT_FOUND;
  if (n == 1) {
    const int32_t row = FirstSelected(rel, "Sel1");
    if (row < 0 || ReadBddAirport(row) != DB_OK) return DB_NOT_FOUND;
    *pApt = BddAirport{};
    CopyText(pApt->szName, sizeof pApt->szName, Cur().Apt.szIcao);
    AirportFromCur(pApt);
    return DB_OK;
  }
  db.lNbDup[side] = 0;
  // The list holds the matches of the ident and, when given, the ICAO code.
  if (SelAptIdent(szIdent, 0, szIcao) == DB_NOT_FOUND) return DB_NOT_FOUND;
  // An airport that a pilot-stored runway made shows that runway.
  BddDupName* list = DupList(side);
  for (int32_t i = 0; i < db.lNbDup[side] && i < kDupMax; ++i) {
    if (const char* rwy = PilotRwyOfAirport(list[i].szIcao)) {
      char line[sizeof list[i].szLine + 1];
      std::snprintf(line, sizeof line, "*%s", rwy);
      CopyText(list[i].szLine, sizeof list[i].szLine, line);
    }
  }
  SortDupNames();
  db.lDupClass[side] = BDD_CLASS_AIRPORT;
  return DB_SEVERAL_AIRPORTS;
}

int32_t BuildCoRteFpln(const char* szRoute, FPLN* pPlan) {
  const SPlanner* planner = Ctx().planner;
  if (!szRoute || !pPlan || !planner || !planner->Services.InitFplnFromTo ||
      !planner->Services.DecodeRteFpln)
    return DB_NOT_FOUND;
  const int32_t n = Selected("Sel1", g_legCount);
  if (n == 0) return DB_NOT_FOUND;
  // The legs are freed on every way out.
  std::unique_ptr<BddCoRteLeg[]> legs(new (std::nothrow) BddCoRteLeg[n]());
  if (!legs || GetCoRteLegs(legs.get()) != DB_OK) return DB_NOT_FOUND;

  // The origin airport must be unique.
  const char* apt = kRelAirport;
  const int32_t found = SelectTree(apt, "Sel1", IdentAndIcao(apt, g_ends.szFrom, g_ends.szFromIcao));
  if (found <= 0) return DB_NOT_FOUND;
  if (found > 1) return kOriginNotUnique;
  const int32_t row = FirstSelected(apt, "Sel1");
  if (row < 0 || ReadBddAirport(row) != DB_OK) return DB_NOT_FOUND;
  const CurAptRec& a = Cur().Apt;

  FPLN& p = *pPlan;
  CopyText(p.szFrom, sizeof p.szFrom, g_ends.szFrom);
  CopyText(p.szFromIcao, sizeof p.szFromIcao, g_ends.szFromIcao);
  CopyText(p.szTo, sizeof p.szTo, g_ends.szTo);
  CopyText(p.szToIcao, sizeof p.szToIcao, g_ends.szToIcao);
  CopyText(p.szCoRte, sizeof p.szCoRte, szRoute);
  std::memset(p.szFltNbr, 0, sizeof p.szFltNbr);
  p.lCostIndex = -1;
  p.lCrzFl = -1;
  for (int32_t i = 0; i < n; ++i) {
    const BddCoRteLeg& l = legs[i];
    if (l.lIndex >= 0) p.lCostIndex = l.lIndex;
    if (l.lCruise != -1 && l.lIndex != kNoCruiseIndex) p.lCrzFl = l.lCruise / 100;
  }
  p.InitPos[0].dValue = a.dLat;
  p.InitPos[1].dValue = a.dLong;
  p.lFromSpdLimitWord = 1;
  if (a.lSpdLimit == -1) {
    p.dFromSpdLimit = kDefaultSpdLimit;
    p.lFromSpdLimitAlt = kDefaultSpdLimitAlt;
  } else {
    p.dFromSpdLimit = a.lSpdLimit;
    p.lFromSpdLimitAlt = a.lSpdLimitAlt;
  }
  // the main route's climb speed-limit slot, which VERT REV shows and the
  // predictions and guidance fly
  p.lClbSpdLimOn = 1;
  p.dClbSpdLim = p.dFromSpdLimit;
  p.lClbSpdLimAlt = p.lFromSpdLimitAlt;
  p.lSpdLimPilotSpd[0][0] = p.lSpdLimPilotAlt[0][0] = 0;
  p.dFromMagVar = a.lMagVar * 0.1;
  p.lFromElev = NearestTen(a.lElev, -100000);
  p.lTransAlt = p.lTransAltDb = NearestTen(a.lTransAlt, -1);

  planner->Services.InitFplnFromTo(pPlan);
  planner->Services.DecodeRteFpln(pPlan, 1, legs.get(), n);
  return DB_OK;
}

}  // namespace database
