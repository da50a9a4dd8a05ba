// Holds, airways, alternates and MORA: the published hold of a fix, the
// legs of an airway with each fix resolved to a position, the alternates of
// an airport and the minimum off-route altitude around a position.
#include <cmath>
#include <cstring>

#include "database/core.h"
#include "records/database_traits.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

// News codes of an airway fix that could not be resolved.
enum AirwayNews : int32_t {
  kNewsFixNotFound = 3001,
  kNewsRunwayInAirway = 3003,
  kNewsAirportNotFound = 3004,
  kNewsNavaidNotFound = 3005,
};

constexpr double kMoraRangeNm = 40.0;
constexpr double kPoleLat = 5400.0;         // minutes of arc
constexpr double kAntimeridian = 10800.0;   // minutes of arc

// What SelAirway and CountAltns last counted: their fetches write no more.
int32_t g_airwayCount = 0;
int32_t g_altnCount = 0;
const char* const kAirwaySel = database_traits::kAirwaySel;
char g_airwayIdent[6] = {};  // the airway SelAirway selected (A320 legs carry it)

int32_t Counted(const char* rel, const char* sel, int32_t counted) {
  const int32_t n = Ctx().bdd.CountSelect ? Ctx().bdd.CountSelect(rel, sel) : 0;
  return n > 0 && counted > 0 ? (n < counted ? n : counted) : 0;
}

#ifndef FMGS_EDITION_A320
// A leg's fix resolved nearest to the reference position already in the leg
// (its class and variation when a navaid): false when it was not found.
bool ResolveNavaid(const CurAwyLegRec& l, bool ndb, BddAirwayLeg* leg) {
  if (ndb) {
    BddNdbNavaid n{};
    if (SelNdbIdent(l.szFix, l.szIcao, &n) == DB_OK) {
      leg->dLat = n.dLat;
      leg->dLong = n.dLong;
      leg->dMagVar = n.lMagVar;
      leg->lClass = n.lClass;
      return true;
    }
  } else {
    BddNavaid v{};
    int32_t tuple = -1;
    if (SelVorIdent(l.szFix, l.szIcao, &v, &tuple) == DB_OK) {
      leg->dLat = v.dLat;
      leg->dLong = v.dLong;
      leg->dMagVar = v.lMagVar;
      leg->lClass = v.lClass;
      return true;
    }
  }
  return false;
}

bool NavaidNear(const CurAwyLegRec& l, BddAirwayLeg* leg) {
  BddNavaidPos p{};
  if (GetNavaidNear(l.szFix, l.szIcao, leg->dLat, leg->dLong, &p) != DB_OK) return false;
  leg->dLat = p.dLat;
  leg->dLong = p.dLong;
  leg->dMagVar = p.dMagVar;
  leg->lClass = p.lClass;
  return true;
}

void ResolveFix(const CurAwyLegRec& l, BddAirwayLeg* leg) {
  constexpr int32_t m = fmgs::kModDatabase;
  switch (l.szWptCode[0]) {
    case 'A': {
      BddAirport a{};
      if (GetAptNear(l.szFix, l.szIcao, leg->dLat, leg->dLong, &a) == DB_OK) {
        leg->dLat = a.dLat;
        leg->dLong = a.dLong;
      } else {
        Fmgs00NewsSend(m, kNewsAirportNotFound, "(uBddProc#1) Airport <%s> not found.\n", l.szFix);
      }
      return;
    }
    case 'G':
      Fmgs00NewsSend(m, kNewsRunwayInAirway, "(uBddProc#1) Runway '%s' used in Airway!.\n",
                     l.szFix);
      return;
    case 'N':
    case 'V':
      if (!ResolveNavaid(l, l.szWptCode[0] == 'N', leg) && !NavaidNear(l, leg))
        Fmgs00NewsSend(m, kNewsNavaidNotFound, "(uBddProc#1) Navaid <%s> not found.\n", l.szFix);
      return;
    default: {
      BddMapPoint p{};
      if (GetWptNear(l.szFix, l.szIcao, "", leg->dLat, leg->dLong, &p) == DB_OK) {
        leg->dLat = p.dLat;
        leg->dLong = p.dLong;
        return;
      }
      Fmgs00NewsSend(m, kNewsFixNotFound,
                     "(uBddProc#1) Fix <%s> not found. Searching it as NavAid...\n", l.szFix);
      if (!NavaidNear(l, leg))
        Fmgs00NewsSend(m, kNewsNavaidNotFound, "(uBbbProc#2) Navaid <%s> not found.\n", l.szFix);
      return;
    }
  }
}
#endif

}  // namespace

void ResetRouteCounts() { g_airwayCount = g_altnCount = 0; }

int32_t GetHold(const char* szIdent, const char* szIcao, BddHold* pHold) {
  if (!szIdent || !szIcao || !pHold) return DB_NOT_FOUND;
  const char* rel = kRelHoldPatt;
  int32_t row = -1;
  if (SelectTree(rel, "Sel1", IdentAndIcao(rel, szIdent, szIcao)) > 0) row = FirstSelected(rel, "Sel1");
  // Further holds of the fix are not looked at.
  if (row < 0 || ReadBddHold(row) != DB_OK) {
    *pHold = BddHold{};
    return DB_NOT_FOUND;
  }
  *pHold = Cur().Hold;
  return DB_OK;
}

int32_t SelAirway(const char* szIdent) {
  g_airwayCount = 0;
  if (!szIdent) return 0;
  const char* rel = kRelAirways;
  const int32_t n = SelectTree(rel, kAirwaySel, LeafText(rel, 0, BDD_EQ, szIdent));
  g_airwayCount = n > 0 ? n : 0;
  CopyText(g_airwayIdent, sizeof g_airwayIdent, szIdent);
  return g_airwayCount;
}

namespace {
// Reads the selected legs in order, at most limit, each into the next slot of
// pLegs (cleared, its fix, ICAO code and waypoint code copied), and hands the
// leg as read and the slot to fill. DB_NOT_FOUND at the first leg unread.
template <class Fill>
int32_t ReadAirwayLegs(BddAirwayLeg* pLegs, int32_t limit, Fill fill) {
  int32_t k = 0;
  bool ok = true;
  WalkSelection(kRelAirways, kAirwaySel, [&](int32_t row) {
    if (k >= limit) return false;
    if (ReadBddAirwayLeg(row) != DB_OK) {
      ok = false;
      return false;
    }
    const CurAwyLegRec& l = Cur().AwyLeg;
    BddAirwayLeg& leg = pLegs[k++];
    leg = BddAirwayLeg{};
    CopyText(leg.szFix, sizeof leg.szFix, l.szFix);
    CopyText(leg.szIcao, sizeof leg.szIcao, l.szIcao);
    CopyText(leg.szWptCode, sizeof leg.szWptCode, l.szWptCode);
    fill(l, leg);
    return true;
  });
  return ok ? DB_OK : DB_NOT_FOUND;
}

#ifdef FMGS_EDITION_A320
// Tenths as read, divided by 10 with integer division; -1 for no value.
int32_t WholeOfTenths(double d) {
  return d < 0.0 ? -1 : static_cast<int32_t>(std::lround(d * 10.0)) / 10;
}
#endif
}  // namespace

#ifdef FMGS_EDITION_A320
// The legs as read, in selection order: no position is resolved, so no
// news line is sent.
int32_t GetAirwayLegs(BddAirwayLeg* pLegs) {
  const int32_t limit = Counted(kRelAirways, kAirwaySel, g_airwayCount);
  if (!pLegs || limit == 0) return DB_NOT_FOUND;
  return ReadAirwayLegs(pLegs, limit, [](const CurAwyLegRec& l, BddAirwayLeg& leg) {
    CopyText(leg.szAirway, sizeof leg.szAirway, g_airwayIdent);
    leg.lMagCourse = WholeOfTenths(l.dMagCourse);
    leg.lRouteDist = WholeOfTenths(l.dRouteDist);
  });
}
#else
int32_t GetAirwayLegs(BddAirwayLeg* pLegs) {
  const int32_t limit = Counted(kRelAirways, kAirwaySel, g_airwayCount);
  const Context& c = Ctx();
  if (!pLegs || limit == 0 || !c.compute || !c.compute->CalcPointAtBrgDist) return DB_NOT_FOUND;
  // The first fix is taken nearest 0, 0; each next one nearest the point the
  // previous leg's course and distance reach.
  double refLat = 0.0, refLong = 0.0;
  return ReadAirwayLegs(pLegs, limit, [&](const CurAwyLegRec& l, BddAirwayLeg& leg) {
    leg.dLat = refLat;
    leg.dLong = refLong;
    leg.dMagVar = 0.0;
    leg.lClass = -1;
    const CurAwyLegRec fix = l;  // the resolution reads other relations
    ResolveFix(fix, &leg);
    refLat = leg.dLat;
    refLong = leg.dLong;
    // A leg without course or distance leaves the reference at its fix.
    if (fix.dMagCourse >= 0.0 && fix.dRouteDist >= 0.0)
      c.compute->CalcPointAtBrgDist(leg.dLat, leg.dLong, fix.dMagCourse, fix.dRouteDist, &refLat,
                                    &refLong);
  });
}
#endif

int32_t CountAltns(const char* szIdent, const char* szIcao) {
  g_altnCount = 0;
  if (!szIdent || !szIcao) return 0;
  const char* rel = kRelAltDest;
  const int32_t n = SelectTree(rel, "Sel1", IdentAndIcao(rel, szIdent, szIcao));
  g_altnCount = n > 0 ? n : 0;
  return g_altnCount;
}

int32_t GetAltnList(BddAltn* pList) {
  const char* rel = kRelAltDest;
  const int32_t limit = Counted(rel, "Sel1", g_altnCount);
  if (!pList || limit == 0 || FirstSelected(rel, "Sel1") < 0) return DB_NOT_FOUND;
  int32_t k = 0;
  bool ok = true;
  WalkSelection(rel, "Sel1", [&](int32_t row) {
    if (k >= limit) return false;
    if (ReadBddAltn(row) != DB_OK) {
      ok = false;
      return false;
    }
    pList[k++] = Cur().Altn;
    return true;
  });
  return ok ? DB_OK : DB_NOT_FOUND;
}

int32_t GetMora(double dLat, double dLong) {
  const Context& c = Ctx();
  if (!c.compute || !c.compute->CalcDistance) return -1;
  const char* rel = kRelMora;
  // Latitude band, clamped at the poles; a band that reaches a pole, or whose
  // longitude half-width reaches half the earth, takes every longitude.
  float latMin = static_cast<float>(dLat - kMoraRangeNm);
  float latMax = static_cast<float>(dLat + kMoraRangeNm);
  bool everyLong = false;
  if (latMin < -kPoleLat) {
    latMin = static_cast<float>(-kPoleLat);
    everyLong = true;
  }
  if (latMax > kPoleLat) {
    latMax = static_cast<float>(kPoleLat);
    everyLong = true;
  }
  const double cosLat = std::cos(dLat * M_PI / kAntimeridian);
  if (cosLat == 0.0 || kMoraRangeNm / std::fabs(cosLat) >= kAntimeridian) everyLong = true;
  float longMin = static_cast<float>(-kAntimeridian), longMax = static_cast<float>(kAntimeridian);
  bool wrapped = false;
  if (!everyLong) {
    const double half = kMoraRangeNm / std::fabs(cosLat);
    longMin = static_cast<float>(dLong - half);
    longMax = static_cast<float>(dLong + half);
    if (longMin < -kAntimeridian) {
      longMin = static_cast<float>(longMin + 2.0 * kAntimeridian);
      wrapped = true;
    }
    if (longMax > kAntimeridian) {
      longMax = static_cast<float>(longMax - 2.0 * kAntimeridian);
      wrapped = true;
    }
  }
  // A wrapped band is the two intervals on either side of the antimeridian.
  ConditionNode* longs = TreeJoin(LeafFloat(rel, 1, BDD_GE, longMin), wrapped ? BDD_OR : BDD_AND,
                                  LeafFloat(rel, 1, BDD_LE, longMax));
  ConditionNode* tree = TreeJoin(
      LeafFloat(rel, 0, BDD_GE, latMin), BDD_AND,
      TreeJoin(LeafFloat(rel, 0, BDD_LE, latMax), BDD_AND, longs));
  if (SelectTree(rel, "Sel1", tree) < 0) return -1;
  int32_t best = -1;
  WalkSelection(rel, "Sel1", [&](int32_t row) {
    if (ReadBddMora(row) != DB_OK) return true;
    const CurMoraRec& m = Cur().Mora;
    if (c.compute->CalcDistance(m.dLat, m.dLong, dLat, dLong) <= kMoraRangeNm && m.lFl > best)
      best = m.lFl;
    return true;
  });
  return best;
}

}  // namespace database
