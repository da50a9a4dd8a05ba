// The SEC AIRWAYS page: airways (VIA) and their exit fixes (TO) entered line
// by line, their fixes inserted into the secondary plan itself after the
// revised element, consecutive airways joined at a common fix or at their
// computed crossing ("X" + the later airway). No prediction request, no
// event: the secondary plan is not flown.
//
// The MCDU's enter handler empties the lines, opens VIA line 1 and sets
// lSecAwyLine 0 and lSecAwyToLine -1. The line words and lRevWpt come from
// the MCDU: values outside the page or the plan are refused (4) before
// anything changes, and so is an entry the plan has no room for.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/revisions.h"
#include "planner/route.h"

namespace pt = planner_traits;

namespace planner {
namespace {

static_assert(PF_SecAirwaysTo1 == PF_SecAirwaysVia1 + 1 && PF_SecAirwaysVia2 == PF_SecAirwaysVia1 + 2 &&
                  PF_SecAirwaysTo5 == PF_SecAirwaysVia1 + 9,
              "the SEC AIRWAYS lines alternate VIA and TO");

constexpr size_t kMaxIdent = 5;
constexpr int32_t kLastLine = 4;
constexpr char kXingIcao[] = "xx";
constexpr int32_t kNoXing = -1;
constexpr int32_t kAltnRoute = 9;   // lTypeRte from which an element belongs to the alternate
constexpr int32_t kRteXingAltn = 11, kRteXingMain = 2;

DataField& ViaField(SPlanner& rec, int32_t k) { return rec.Fields.df[PF_SecAirwaysVia1 + 2 * k]; }
DataField& ToField(SPlanner& rec, int32_t k) { return rec.Fields.df[PF_SecAirwaysTo1 + 2 * k]; }

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}
EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

bool Same(const char* a, size_t na, const char* b, size_t nb) {
  const size_t la = strnlen(a, na), lb = strnlen(b, nb);
  return la == lb && std::memcmp(a, b, la) == 0;
}

using AwyLegs = AirwayLegs;

bool OnList(const char* szIdent, const AwyLegs& l) { return l.n > 0 && FindIdentInList(szIdent, l.a.get(), l.n) == 1; }

// The revised element of the secondary plan, -1 when lRevWpt names none
// before its end marks.
int32_t Revised(SPlanner& rec) {
  const EleFpln* e = At(rec.SecondaryFPLN, rec.lRevWpt);
  return e && e->lType < pt::kEndFpln ? rec.lRevWpt : -1;
}

// Room for an airway of n legs after the revised element, a crossing point
// and a discontinuity.
bool Room(const FPLN& p, int32_t n) { return Count(p) + n + 2 <= pt::kMaxElements; }

// A discontinuity after element k unless the cut joined the route or one
// follows.
void CloseAfter(FPLN& p, int32_t k, int32_t lOut) {
  if (lOut != 1 || !At(p, k)) return;
  if (const EleFpln* n = At(p, k + 1); n && n->lType == pt::kDisco) return;
  if (InsEleFpln(&p.lNbL, p.L, pt::kDisco, k + 1) != 0) {
    InsertFailed("OnSecAirways");
    return;
  }
  const EleFpln& e = *p.L[k];
  EleFpln& d = *p.L[k + 1];
  d.dLat = e.dLat;
  d.dLong = e.dLong;
  d.dLegDist = e.dLegDist;
  d.lTypeRte = e.lTypeRte;
}

const char* TextOf(void* pValue, char (&sz)[kEntryTextMax + 1]) {
  EntryValue(pValue, 3).Text(sz);
  return sz;
}

}  // namespace
}  // namespace planner

using planner::Ctx;

int32_t DelSecAirwayLegs(int32_t* plOut) {
  using namespace planner;
  if (!Ctx().pRec) return -1;
  SPlanner& rec = *Ctx().pRec;
  PlannerPageValues& pg = rec.Fields.Pages;
  FPLN& p = rec.SecondaryFPLN;
  const int32_t r = rec.lRevWpt;
  const int32_t t = pg.lSecAwyToLine;
  if (r < 0 || r >= Count(p) || t < 0 || t > kLastLine || !pg.szSecAwyTo[t][0]) return r;
  for (int32_t n = r + 1; n < Count(p); ++n) {
    const EleFpln* e = p.L[n];
    if (!e || e->lType == pt::kDest || e->lType >= pt::kEndFpln) break;
    if (!Same(e->szIdent, sizeof e->szIdent, pg.szSecAwyTo[t], sizeof pg.szSecAwyTo[t])) continue;
    for (int32_t k = n - r; k > 0; --k)
      if (DelEleFpln(&p.lNbL, p.L, r + 1) != 0) break;
    if (plOut) *plOut = 0;
    break;
  }
  return r;
}

int32_t OnSecAirwaysVia(int32_t lOp, void* pValue) {
  using namespace planner;
  if (lOp != FIELD_OP_ENTER || !Ctx().pRec) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1] = {};
  const char* szEntry = TextOf(pValue, sz);
  if (std::strlen(szEntry) > kMaxIdent) return FIELD_OUT_OF_RANGE;
  SPlanner& rec = *Ctx().pRec;
  PlannerPageValues& pg = rec.Fields.Pages;
  FPLN& p = rec.SecondaryFPLN;
  int32_t& lXing = Ctx().rev.lSecAwyXingLeg;
  int32_t v = pg.lSecAwyLine, t = pg.lSecAwyToLine;
  const int32_t r = Revised(rec);
  if (r < 0 || v < 0 || v > kLastLine || t < -1 || t > kLastLine || (v > 0 && t < 0)) return FIELD_NOT_ALLOWED;
  const AwyLegs l2 = FetchAirwayLegs(szEntry);
  if (!l2.n) return l2.lResult;
  if (v == 0) {
    if (!OnList(p.L[r]->szIdent, l2)) return FIELD_AWY_WPT_MISMATCH;
  } else if (ToField(rec, t).lState == FIELD_VALUE && !OnList(pg.szSecAwyTo[t], l2)) {
    return FIELD_AWY_WPT_MISMATCH;
  }

  if (v == 0) {
    lXing = kNoXing;
  } else {
    const char* szPrev = pg.szSecAwyVia[v - 1];
    AwyLegs l1 = FetchAirwayLegs(szPrev);
    if (l1.n) {  // a previous airway that cannot be read joins nothing
      if (!Room(p, l1.n)) return FIELD_NOT_ALLOWED;
      if (lXing != kNoXing && t >= 1) AddAirwayXing(l1, lXing, pg.szSecAwyTo[t - 1], kXingIcao);
      char szAwy[sizeof pg.szSecAwyVia[0] + 1] = {};
      std::memcpy(szAwy, szPrev, sizeof pg.szSecAwyVia[0]);
      int32_t common = -1;
      for (int32_t k = 0; k < l1.n && common < 0; ++k)
        if (OnList(l1.a[k].szFix, l2)) common = k;
      int32_t kx = -1, jx = -1;
      double dLat = 0.0, dLong = 0.0;
      if (common < 0 && !FindAirwayXing(l1.a.get(), l1.n, l2.a.get(), l2.n, &kx, &jx, &dLat, &dLong))
        return FIELD_NO_INTERSECTION;
      int32_t lOut = 1;
      if (common >= 0) {
        char szFix[sizeof l1.a[0].szFix + 1] = {};
        std::memcpy(szFix, l1.a[common].szFix, sizeof l1.a[0].szFix);
        CopyField(pg.szSecAwyTo[t], szFix);
        DelSecAirwayLegs(&lOut);
        const int32_t k = InsAirwayLegs(szAwy, szFix, &p, r, l1.a.get(), l1.n);
        if (k >= 0) {
          rec.lRevWpt = k;
          CloseAfter(p, k, lOut);
        }
        lXing = kNoXing;
      } else {
        char szX[sizeof pg.szSecAwyTo[0]] = {'X'};
        CopyField(szX + 1, sizeof szX - 1, szEntry);
        CopyField(pg.szSecAwyTo[t], szX);
        DelSecAirwayLegs(&lOut);
        // the previous airway up to its last fix before the crossing, as flown
        const char* szFrom = t > 0 ? pg.szSecAwyTo[t - 1] : p.L[r]->szIdent;
        const size_t nFrom = t > 0 ? sizeof pg.szSecAwyTo[0] : sizeof p.L[r]->szIdent;
        char szExit[sizeof l1.a[0].szFix + 1] = {};
        int32_t m = -1;
        for (int32_t k = 0; k < l1.n && m < 0; ++k)
          if (Same(l1.a[k].szFix, sizeof l1.a[k].szFix, szFrom, nFrom)) m = k;
        if (m < 0)
          std::memcpy(szExit, szFrom, strnlen(szFrom, std::min(nFrom, sizeof szExit - 1)));
        else
          std::memcpy(szExit, l1.a[m < kx ? kx - 1 : kx].szFix, sizeof l1.a[0].szFix);
        const int32_t k = InsAirwayLegs(szAwy, szExit, &p, r, l1.a.get(), l1.n);
        if (k >= 0 && InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, k + 1) == 0) {
          EleFpln& x = *p.L[k + 1];
          CopyField(x.szIdent, pg.szSecAwyTo[t]);
          CopyField(x.szIcao, kXingIcao);
          x.dLat = dLat;
          x.dLong = dLong;
          const SCompute* c = Ctx().pCompute;
          x.dMagVar = c && c->CalcMagVar ? c->CalcMagVar(dLat, dLong) : 0.0;
          x.lTypeRte = p.L[r]->lTypeRte >= kAltnRoute ? kRteXingAltn : kRteXingMain;
          LinkEleFpln(&p.lNbL, p.L, pt::kLegDF, k + 1, szAwy);
          CloseAfter(p, k + 1, lOut);
          rec.lRevWpt = k + 1;
        } else {
          InsertFailed("OnSecAirwaysVia");
        }
        lXing = jx;
      }
      // the junction shows on the TO line, in the small font
      ToField(rec, t).lState = FIELD_VALUE;
      ToField(rec, t).lEntered = 0;
      CopyField(p.szCoRte, "");
    }
  }
  CopyField(pg.szSecAwyVia[v], szEntry);
  ViaField(rec, v).lState = FIELD_VALUE;
  if (v < kLastLine) {
    ++v;
    ViaField(rec, v).lState = FIELD_BRACKETS;
    ++t;
    ToField(rec, t).lState = FIELD_BRACKETS;
  } else if (t < kLastLine) {
    ++t;
    ToField(rec, t).lState = FIELD_BRACKETS;
  }
  pg.lSecAwyLine = v;
  pg.lSecAwyToLine = t;
  return FIELD_REDRAW;
}

int32_t OnSecAirwaysTo(int32_t lOp, void* pValue) {
  using namespace planner;
  if (lOp != FIELD_OP_ENTER || !Ctx().pRec) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1] = {};
  const char* szEntry = TextOf(pValue, sz);
  if (std::strlen(szEntry) > kMaxIdent) return FIELD_OUT_OF_RANGE;
  SPlanner& rec = *Ctx().pRec;
  PlannerPageValues& pg = rec.Fields.Pages;
  FPLN& p = rec.SecondaryFPLN;
  int32_t& lXing = Ctx().rev.lSecAwyXingLeg;
  const int32_t v = pg.lSecAwyLine, t = pg.lSecAwyToLine;
  const int32_t r = Revised(rec);
  // a TO before any VIA has no airway
  if (r < 0 || v < 1 || v > kLastLine || t < 0 || t > kLastLine) return FIELD_NOT_ALLOWED;
  char szAwy[sizeof pg.szSecAwyVia[0] + 1] = {};
  std::memcpy(szAwy, pg.szSecAwyVia[v - 1], sizeof pg.szSecAwyVia[0]);
  AwyLegs l = FetchAirwayLegs(szAwy);
  if (l.n) {
    if (lXing != kNoXing && t >= 1) AddAirwayXing(l, lXing, pg.szSecAwyTo[t - 1], "");
    if (!OnList(szEntry, l)) return FIELD_AWY_WPT_MISMATCH;
    if (!Room(p, l.n)) return FIELD_NOT_ALLOWED;
    int32_t lOut = 1;
    DelSecAirwayLegs(&lOut);  // the route up to the line's former fix
    const int32_t k = InsAirwayLegs(szAwy, szEntry, &p, r, l.a.get(), l.n);
    if (k >= 0) CloseAfter(p, k, lOut);
  }
  lXing = kNoXing;
  CopyField(pg.szSecAwyTo[t], szEntry);
  ToField(rec, t).lState = FIELD_VALUE;
  ToField(rec, t).lEntered = 1;
  return FIELD_REDRAW;
}
