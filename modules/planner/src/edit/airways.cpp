// The AIRWAYS page of a lateral revision of the primary plan: airways (VIA)
// and their exit fixes (TO) entered line by line, their fixes inserted into
// the temporary plan after the revised element, consecutive airways joined at
// a common fix or at their computed crossing ("X" + the later airway).
//
// The MCDU's enter handler empties the lines, opens VIA line 1 and sets the
// line count 0 and the TO line -1; each accepted VIA opens the next VIA and
// TO lines. A refused entry changes nothing; what earlier entries inserted
// stays in the temporary plan.
#include <cstring>
#include <memory>
#include <new>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/revisions.h"
#include "planner/route.h"

namespace pt = planner_traits;

namespace planner {
namespace {

static_assert(PF_AirwaysTo1 == PF_AirwaysVia1 + 1 && PF_AirwaysVia2 == PF_AirwaysVia1 + 2 &&
                  PF_AirwaysTo5 == PF_AirwaysVia1 + 9,
              "the AIRWAYS lines alternate VIA and TO");

constexpr size_t kMaxIdent = 5;      // airway and fix idents the page takes
constexpr size_t kEntryArea = 24;    // the MCDU's value area
constexpr int32_t kLastLine = 4;
constexpr char kXingIcao[] = "xx";
constexpr int32_t kNoJoin = -1;

AirwaysPageValues& Page(SPlanner& rec) { return rec.Fields.Pages.Airways; }
DataField& ViaField(SPlanner& rec, int32_t k) { return rec.Fields.df[PF_AirwaysVia1 + 2 * k]; }
DataField& ToField(SPlanner& rec, int32_t k) { return rec.Fields.df[PF_AirwaysTo1 + 2 * k]; }

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

bool Same(const char* a, size_t na, const char* b, size_t nb) {
  const size_t la = strnlen(a, na), lb = strnlen(b, nb);
  return la == lb && std::memcmp(a, b, la) == 0;
}

void CopyText(char* dst, size_t n, const char* src) {
  std::memset(dst, 0, n);
  if (src) std::memcpy(dst, src, strnlen(src, n - 1));
}

// An airway's fixes with one slot more for a crossing; n 0 when the airway
// is not in the database or cannot be fetched.
using AwyLegs = AirwayLegs;

bool OnList(const char* szIdent, const AwyLegs& l) { return FindIdentInList(szIdent, l.a.get(), l.n) == 1; }

// The revised element, or null when lRevWpt (written by the MCDU) is
// outside the primary plan's points.
const EleFpln* Revised(SPlanner& rec) {
  const FPLN& p = rec.PrimaryFPLN;
  const int32_t r = rec.lRevWpt;
  if (r < 0 || r >= Count(p) || !p.L[r] || p.L[r]->lType >= pt::kEndFpln) return nullptr;
  return p.L[r];
}

// A discontinuity after element k unless the route joins there or one follows.
bool CloseAfter(FPLN& t, int32_t k, int32_t lDisc, const char* szRoutine) {
  if (!lDisc || k < 0 || k >= Count(t)) return true;
  if (k + 1 < Count(t) && t.L[k + 1]->lType == pt::kDisco) return true;
  if (InsEleFpln(&t.lNbL, t.L, pt::kDisco, k + 1) != 0) {
    InsertFailed(szRoutine);
    return false;
  }
  const EleFpln& e = *t.L[k];
  EleFpln& d = *t.L[k + 1];
  d.dLat = e.dLat;
  d.dLong = e.dLong;
  d.dLegDist = e.dLegDist;
  d.lTypeRte = e.lTypeRte;
  return true;
}

// Joins airway v-1 to the new airway at TO line t: at their first common
// fix, else at their crossing. 0, kNoJoin when the previous airway cannot
// be fetched, 25 when they neither share a fix nor cross, 4 when the
// temporary plan is full.
int32_t Join(SPlanner& rec, int32_t v, int32_t t, const char* szEntry, const AwyLegs& l2) {
  static const char kRoutine[] = "OnAirwaysVia";
  AirwaysPageValues& pg = Page(rec);
  const char* szPrev = pg.szVia[v - 1];
  AwyLegs l1 = FetchAirwayLegs(szPrev);
  if (!l1.n) return kNoJoin;
  if (pg.lXingLeg >= 0 && t >= 1) AddAirwayXing(l1, pg.lXingLeg, pg.szTo[t - 1], kXingIcao);
  FPLN& tp = rec.TmpyFPLN;
  // a refused join leaves the TO line as it was
  char szOld[sizeof pg.szTo[t]];
  std::memcpy(szOld, pg.szTo[t], sizeof szOld);
  auto refuse = [&]() {
    std::memcpy(pg.szTo[t], szOld, sizeof szOld);
    return FIELD_NOT_ALLOWED;
  };

  for (int32_t k = 0; k < l1.n; ++k) {
    const char* szFix = l1.a[k].szFix;
    if (!OnList(szFix, l2)) continue;
    CopyText(pg.szTo[t], sizeof pg.szTo[t], szFix);
    int32_t lDisc = 1;
    const int32_t i = AirwaysTmpyIndex(&lDisc);
    if (i < 0) return refuse();
    char szExit[sizeof l1.a[k].szFix + 1] = {};
    std::memcpy(szExit, szFix, sizeof l1.a[k].szFix);
    const int32_t last = InsAirwayLegs(szPrev, szExit, &tp, i, l1.a.get(), l1.n);
    if (last == kRoutePlanFull || !CloseAfter(tp, last, lDisc, kRoutine)) return refuse();
    pg.lXingLeg = -1;
    pg.lTmpyIndex = last;
    return 0;
  }

  int32_t kx = -1, jx = -1;
  double dLat = 0.0, dLong = 0.0;
  if (!FindAirwayXing(l1.a.get(), l1.n, l2.a.get(), l2.n, &kx, &jx, &dLat, &dLong)) return FIELD_NO_INTERSECTION;
  pg.szTo[t][0] = 'X';
  CopyText(pg.szTo[t] + 1, sizeof pg.szTo[t] - 1, szEntry);
  int32_t lDisc = 1;
  const int32_t i = AirwaysTmpyIndex(&lDisc);
  if (i < 0) return refuse();
  // the previous airway up to its last fix before the crossing, as flown
  const char* szFrom = t > 0 ? pg.szTo[t - 1] : Revised(rec)->szIdent;
  char szExit[sizeof l1.a[0].szFix + 1] = {};
  int32_t m = -1;
  for (int32_t k = 0; k < l1.n && m < 0; ++k)
    if (Same(l1.a[k].szFix, sizeof l1.a[k].szFix, szFrom, sizeof pg.szTo[0])) m = k;
  if (m < 0)
    CopyText(szExit, sizeof szExit, szFrom);
  else
    std::memcpy(szExit, l1.a[m < kx ? kx - 1 : kx].szFix, sizeof l1.a[0].szFix);
  const int32_t last = InsAirwayLegs(szPrev, szExit, &tp, i, l1.a.get(), l1.n);
  if (last == kRoutePlanFull) return refuse();
  if (InsEleFpln(&tp.lNbL, tp.L, pt::kWaypoint, last + 1) != 0) {
    InsertFailed(kRoutine);
    return refuse();
  }
  EleFpln& x = *tp.L[last + 1];
  CopyText(x.szIdent, sizeof x.szIdent, pg.szTo[t]);
  CopyText(x.szIcao, sizeof x.szIcao, kXingIcao);
  x.dLat = dLat;
  x.dLong = dLong;
  const SCompute* c = Ctx().pCompute;
  x.dMagVar = c && c->CalcMagVar ? c->CalcMagVar(dLat, dLong) : 0.0;
  x.lTypeRte = tp.L[i]->lTypeRte > 8 ? 11 : 2;
  LinkEleFpln(&tp.lNbL, tp.L, pt::kLegDF, last + 1, szPrev);
  if (!CloseAfter(tp, last + 1, lDisc, kRoutine)) return refuse();
  pg.lXingLeg = jx;
  pg.lTmpyIndex = last + 1;
  return 0;
}

// The entry text of a line: null when it is longer than an ident.
const char* EntryText(void* pValue) {
  const char* s = static_cast<const char*>(pValue);
  return s && strnlen(s, kEntryArea) <= kMaxIdent ? s : nullptr;
}

}  // namespace

int32_t AirwaysTmpyIndex(int32_t* plDisc) {
  Context& c = Ctx();
  if (!c.pRec) return -1;
  SPlanner& rec = *c.pRec;
  AirwaysPageValues& pg = Page(rec);
  FPLN& t = rec.TmpyFPLN;
  const SMcdu* m = BoundMcdu(CallSide());
  if (!m || m->lCurFpln != 2) {
    CreateTmpyFpln();
    pg.lTmpyIndex = TmpyIndexOfPrimary(rec.PrimaryFPLN, rec.lRevWpt);
  } else if (pg.lTmpyIndex < 0 || pg.lTmpyIndex >= Count(t)) {
    pg.lTmpyIndex = TmpyIndexOfPrimary(rec.PrimaryFPLN, rec.lRevWpt);
  }
  const int32_t i = pg.lTmpyIndex;
  if (i < 0 || i >= Count(t) || !t.L[i]) return -1;  // the copy failed
  const int32_t lTo = pg.lToLine;
  const char* szTo = lTo >= 0 && lTo <= kLastLine ? pg.szTo[lTo] : "";
  if (!szTo[0]) return i;
  for (int32_t k = i + 1; k < Count(t); ++k) {
    const EleFpln* e = t.L[k];
    if (!e || e->lType == pt::kDest || e->lType >= pt::kEndFpln) break;
    if (!Same(e->szIdent, sizeof e->szIdent, szTo, sizeof pg.szTo[0])) continue;
    for (int32_t n = k - i; n > 0; --n) DelEleFpln(&t.lNbL, t.L, i + 1);
    if (plDisc) *plDisc = 0;
    break;
  }
  return i;
}

}  // namespace planner

using planner::Ctx;

int32_t OnAirwaysVia(int32_t lOp, void* pValue) {
  using namespace planner;
  if (lOp != FIELD_OP_ENTER || !Ctx().pRec) return FIELD_NOT_ALLOWED;
  const char* szEntry = EntryText(pValue);
  if (!szEntry) return FIELD_OUT_OF_RANGE;
  SPlanner& rec = *Ctx().pRec;
  CallSide();
  const EleFpln* rev = Revised(rec);
  AirwaysPageValues& pg = Page(rec);
  int32_t v = pg.lLine, t = pg.lToLine;
  if (!rev || v < 0 || v > kLastLine || t < -1 || t > kLastLine || (v > 0 && t < 0)) return FIELD_NOT_ALLOWED;
  const AwyLegs l2 = FetchAirwayLegs(szEntry);
  if (!l2.n) return FIELD_NOT_IN_DATABASE;
  if (v == 0) {
    if (!OnList(rev->szIdent, l2)) return FIELD_AWY_WPT_MISMATCH;
  } else if (ToField(rec, t).lState == FIELD_VALUE && !OnList(pg.szTo[t], l2)) {
    return FIELD_AWY_WPT_MISMATCH;
  }
  if (v == 0) {
    pg.lXingLeg = -1;
    pg.lTmpyIndex = -1;  // a new revision starts at the revised element
  } else {
    const int32_t r = Join(rec, v, t, szEntry, l2);
    if (r != 0 && r != kNoJoin) return r;
    if (r == 0) {  // the junction shows on the TO line, in the small font
      ToField(rec, t).lState = FIELD_VALUE;
      ToField(rec, t).lEntered = 0;
      std::memset(rec.TmpyFPLN.szCoRte, 0, sizeof rec.TmpyFPLN.szCoRte);
    }
  }
  CopyText(pg.szVia[v], sizeof pg.szVia[v], szEntry);
  ViaField(rec, v).lState = FIELD_VALUE;
  ViaField(rec, v).lEntered = 1;
  if (v < kLastLine) {
    ++v;
    ViaField(rec, v).lState = FIELD_BRACKETS;
    ++t;
    ToField(rec, t).lState = FIELD_BRACKETS;
  } else if (t < kLastLine) {
    ++t;
    ToField(rec, t).lState = FIELD_BRACKETS;
  }
  pg.lLine = v;
  pg.lToLine = t;
  return 0;
}

int32_t OnAirwaysTo(int32_t lOp, void* pValue) {
  using namespace planner;
  if (lOp != FIELD_OP_ENTER || !Ctx().pRec) return FIELD_NOT_ALLOWED;
  const char* szEntry = EntryText(pValue);
  if (!szEntry) return FIELD_OUT_OF_RANGE;
  SPlanner& rec = *Ctx().pRec;
  CallSide();
  AirwaysPageValues& pg = Page(rec);
  const int32_t v = pg.lLine, t = pg.lToLine;
  if (!Revised(rec) || v < 1 || v > kLastLine || t < 0 || t > kLastLine) return FIELD_NOT_ALLOWED;
  const char* szAwy = pg.szVia[v - 1];
  AwyLegs l = FetchAirwayLegs(szAwy);
  if (l.n) {
    if (pg.lXingLeg >= 0 && t >= 1) AddAirwayXing(l, pg.lXingLeg, pg.szTo[t - 1], "");
    if (!OnList(szEntry, l)) return FIELD_AWY_WPT_MISMATCH;
    // the line names its fix first: where the route already holds it, it joins
    char szOld[sizeof pg.szTo[t]];
    std::memcpy(szOld, pg.szTo[t], sizeof szOld);
    CopyText(pg.szTo[t], sizeof pg.szTo[t], szEntry);
    int32_t lDisc = 1;
    const int32_t i = AirwaysTmpyIndex(&lDisc);
    FPLN& tp = rec.TmpyFPLN;
    const int32_t lBefore = Count(tp);
    const int32_t last = i < 0 ? kRoutePlanFull : InsAirwayLegs(szAwy, szEntry, &tp, i, l.a.get(), l.n);
    // The airway walked from its fix to that same fix adds no leg: the route
    // is left as it was, not broken after the fix.
    if (last != kRoutePlanFull && Count(tp) == lBefore) lDisc = 0;
    if (last == kRoutePlanFull || !CloseAfter(tp, last, lDisc, "OnAirwaysTo")) {
      std::memcpy(pg.szTo[t], szOld, sizeof szOld);
      return FIELD_NOT_ALLOWED;
    }
  }
  pg.lXingLeg = -1;
  CopyText(pg.szTo[t], sizeof pg.szTo[t], szEntry);
  ToField(rec, t).lState = FIELD_VALUE;
  ToField(rec, t).lEntered = 1;
  return 0;
}
