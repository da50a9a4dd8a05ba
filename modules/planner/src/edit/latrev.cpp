// The LAT REV fields of the primary plan (lateral offset, NEW DEST, the
// latitude / longitude crossings), built in the temporary plan, and the FIX
// INFO radial fields with the insertion of a radial's crossing into the
// primary plan.
//
// Indexes that come from the MCDU (lRevWpt) or from the predictions (the
// crossing table) are checked against the plan before anything changes.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/revisions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kMaxOffsetNm = 50.0;
constexpr double kTan45 = 1.0;            // the offset may not exceed tan 45 x distance to go
constexpr int32_t kMaxNewDestLen = 4;
[[maybe_unused]] constexpr int32_t kMaxLlIncr = 20, kMaxLlNo = 99;
constexpr double kDefaultSpdLimit = 250.0;
constexpr int32_t kDefaultSpdLimitAlt = 10000;
constexpr int32_t kElevMargin = 50;
// SelAirport's results as read here: 0 is one airport found, 10 is several of that ident, and any
// other value counts as unknown.
constexpr int32_t kSelFound = 0, kSelSeveral = 10;
// Crossing slots 0 to 2 belong to the three radials; slot 3 is the abeam point, which has no
// radial of its own.
[[maybe_unused]] constexpr int32_t kAbeamSlot = 3;

// The count is clamped to the list's size, so loops and index checks built on it stay inside L
// even when lNbL is negative or too large.
int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

[[maybe_unused]] EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

// Fills the whole field with zeros, then copies at most n - 1 bytes, so the text is always
// terminated and no old characters remain behind a shorter one. A null source empties the field; n
// must be at least 1.
void SetText(char* dst, size_t n, const char* src) {
  std::memset(dst, 0, n);
  if (src) std::memcpy(dst, src, strnlen(src, n - 1));
}

bool SideShowsTmpy() {
  const SMcdu* m = BoundMcdu(CallSide());
  return m && m->lCurFpln == 2;
}

// A side already showing the temporary plan keeps it, so a further revision adds to the earlier
// ones instead of starting again from a new copy.
void TmpyForSide() {
  if (!SideShowsTmpy()) CreateTmpyFpln();
}

// The revised element's index in the temporary plan (the primary's index
// before the temporary plan exists), -1 when lRevWpt names no element of the
// plan before its end marks.
int32_t RevisedIndex(const SPlanner& rec) {
  // lRevWpt counts in whichever plan the side shows, so callers need this index before
  // TmpyForSide. Asked afterwards, a primary index could be taken for a temporary one.
  const bool bTmpy = SideShowsTmpy();
  const FPLN& p = bTmpy ? rec.TmpyFPLN : rec.PrimaryFPLN;
  const int32_t i = rec.lRevWpt;
  if (i < 0 || i >= Count(p) || !p.L[i] || p.L[i]->lType >= pt::kEndFpln) return -1;
  return bTmpy ? i : TmpyIndexOfPrimary(p, i);
}

// Rounds halves away from zero, on the magnitude so both signs behave alike: 1284 gives 1280, 15
// gives 20 and -15 gives -20. The 64-bit argument leaves room for a margin added to any 32-bit
// elevation.
int32_t NearestTen(int64_t ft) {
  const int64_t a = ft < 0 ? -ft : ft;
  const int64_t r = (a + 5) / 10 * 10;
  return static_cast<int32_t>(ft < 0 ? -r : r);
}

// Two values stand for no elevation; -1 is also what NewDestRevision stores in lDestElev when
// there is none.
bool HasElev(int32_t lElev) { return lElev != -1 && lElev != -100000; }

// Stops at the destination or at the first empty slot, so nothing after either is touched.
void ClearRefFlags(FPLN& t) {
  for (int32_t i = 0; i < Count(t); ++i) {
    EleFpln* e = t.L[i];
    if (!e || e->lType == pt::kDest) break;
    if (e->lType < pt::kDest) e->lRefFlag = 0;
  }
}

// NEW DEST: everything after element i gives way to a discontinuity and the
// new destination. 0, or NOT ALLOWED with the 1037 line when a creation failed.
int32_t NewDestRevision(SPlanner& rec, int32_t i) {
  Context& c = Ctx();
  const NewDestState& nd = c.rev.newDest;
  PlannerPageValues& pg = rec.Fields.Pages;
  TmpyForSide();
  FPLN& t = rec.TmpyFPLN;
  // The index was worked out before the temporary plan was sure to exist, so it is checked again
  // against the plan that is about to be cut.
  if (i < 0 || i >= Count(t) || !t.L[i]) return FIELD_NOT_ALLOWED;
  CutAfterForNewDest(t, i);
  // Read after the cut and before the insertions, so the discontinuity takes over the course and
  // distance that the cut left on element i.
  EleFpln* ei = t.L[i];
  const double dCrs = ei->dLegCrs, dDist = ei->dLegDist;
  int32_t d = i + 1;
  // An element that is already a discontinuity gets no second one. With i = 4, a waypoint puts the
  // discontinuity at 5 and the destination at 6; a discontinuity at 4 puts the destination at 5.
  if (ei->lType != pt::kDisco) {
    if (InsEleFpln(&t.lNbL, t.L, pt::kDisco, d) != 0) {
      InsertFailed("OnLatRevNewDest");
      return FIELD_NOT_ALLOWED;
    }
    EleFpln* disco = t.L[d];
    // The discontinuity takes the position of the element before it, so it adds no distance of its
    // own.
    disco->dLat = ei->dLat;
    disco->dLong = ei->dLong;
    disco->dLegCrs = dCrs;
    disco->dLegDist = dDist;
    disco->lTypeRte = ei->lTypeRte;
    ++d;
  }

  // the airport's own record (its elevation and limits), else what was kept
  BddAirport a = nd.apt;
  // One byte longer than the record's name, which may fill its field without a terminator; the
  // lookup and strlen below need one.
  char icao[sizeof a.szName + 1] = {};
  std::memcpy(icao, nd.apt.szName, sizeof nd.apt.szName);
  if (c.pDatabase && c.pDatabase->SelAirport) {
    BddAirport full{};
    if (c.pDatabase->SelAirport(pg.szNewDest, icao, &full) == kSelFound) a = full;
  }
  if (InsEleFpln(&t.lNbL, t.L, pt::kDest, d) != 0) {
    InsertFailed("OnLatRevNewDest");
    return FIELD_NOT_ALLOWED;
  }
  EleFpln* dest = t.L[d];
  SetText(dest->szIdent, sizeof dest->szIdent, pg.szNewDest);
  SetText(dest->szIcao, sizeof dest->szIcao, icao);
  dest->dLat = a.dLat;
  dest->dLong = a.dLong;
  // The record holds the variation in tenths: 25 becomes 2.5.
  dest->dMagVar = a.lMagVar * 0.1;
  dest->lTypeRte = 6;
  dest->lLegWord = 3;

  // Both ident and ICAO name are compared, so an airport sharing the ident still counts as new.
  // Entering the same destination again keeps its alternate and arrival selections.
  const bool bNewTo = std::strncmp(t.szTo, pg.szNewDest, sizeof t.szTo) != 0 ||
                      std::strncmp(t.szToIcao, icao, sizeof t.szToIcao) != 0;
  if (bNewTo) {
    DelAltnFpln(&t);
    SetText(t.szTo, sizeof t.szTo, pg.szNewDest);
    std::memset(t.szToIcao, 0, sizeof t.szToIcao);
    // Unlike the SetText fields, this one may be filled to its last byte with no terminator, so
    // whoever reads it must stop at its size, as the strncmp above does.
    std::memcpy(t.szToIcao, icao, std::strlen(icao) < sizeof t.szToIcao ? std::strlen(icao) : sizeof t.szToIcao);
    // the A320 loads no default alternate: its alternate's name stays
    if (!pt::kA320 && LoadCoRte(&t) != 1) {
      // Any result but 1 from LoadCoRte leaves the plan without an alternate: its route and ICAO
      // name are emptied and its name reads NONE.
      std::memset(t.szAltnCoRte, 0, sizeof t.szAltnCoRte);
      std::memset(t.szAltnIcao, 0, sizeof t.szAltnIcao);
      SetText(t.szAltn, sizeof t.szAltn, "NONE");
    }
    // The via, STAR and transition led to the former destination, so their names and selection
    // marks go together.
    std::memset(t.szVia[0], 0, sizeof t.szVia[0]);
    std::memset(t.szStar[0], 0, sizeof t.szStar[0]);
    std::memset(t.szStarTrans[0], 0, sizeof t.szStarTrans[0]);
    t.lViaSel[0] = t.lStarSel[0] = t.lStarTransSel[0] = 0;
  }
  // From here on the work is done for an unchanged destination too, so entering it again still
  // resets its limits, runway and approach.
  t.dDestMagVar = dest->dMagVar;
  t.lDesSpdLimOn = 1;
  // Speed and altitude come as a pair: without a positive speed in the record, its altitude is
  // ignored as well and 250 below 10000 applies.
  t.dDesSpdLim = a.lSpdLimit > 0 ? a.lSpdLimit : kDefaultSpdLimit;
  t.lDesSpdLimAlt = a.lSpdLimit > 0 ? a.lSpdLimitAlt : kDefaultSpdLimitAlt;
  if (HasElev(a.lElev)) {
    // An elevation of 1234 gives 1230 for the plan and 1280 for the element on the A320; elsewhere
    // 1284 is rounded and both hold 1280.
    if constexpr (pt::kA320) {  // the elevation itself, the margin on the element only
      t.lDestElev = NearestTen(int64_t{a.lElev});
      dest->dPredAlt = t.lDestElev + static_cast<double>(kElevMargin);
    } else {
      t.lDestElev = NearestTen(int64_t{a.lElev} + kElevMargin);
      dest->dPredAlt = t.lDestElev;
    }
  } else {
    t.lDestElev = -1;
    dest->dPredAlt = 0.0;
  }
  t.dDestLat = a.dLat;
  t.dDestLong = a.dLong;
  // -1 means no transition altitude and has to bypass the rounding, which would turn it into 0.
  t.lApprTransAlt = t.lApprTransAltDb = a.lTransAlt == -1 ? -1 : NearestTen(a.lTransAlt);
  SetText(t.szDestText, sizeof t.szDestText, pg.szNewDest);
  planner::ClearRunwayRecord(t.ProcRwy[1]);
  std::memset(t.szAppr[0], 0, sizeof t.szAppr[0]);
  t.lApprSel[0] = 0;
  std::memset(t.szInsText, 0, sizeof t.szInsText);
  std::memset(pg.Plan[0].szApprShown, 0, sizeof pg.Plan[0].szApprShown);
  pg.lApprResetPending = 1;
  return FIELD_REDRAW;
}

// SelAirport of an ident (empty: the entry chosen on DUPLICATE NAMES).
int32_t Select(const char* szIdent, BddAirport& a) {
  // With no database the result is 1020, which the callers treat as an unknown ident. The record
  // is reset only after this check, so it may be read only when the result is kSelFound.
  const SDatabase* db = Ctx().pDatabase;
  if (!db || !db->SelAirport) return 1020;
  a = BddAirport{};
  return db->SelAirport(szIdent, "", &a);
}

#ifndef FMGS_EDITION_A320  // FIX INFO: an A330/A340 page
// Rows are the fixes and columns the radials, both from 0; callers check the two indexes before
// using the table.
const PlannerField kRadialFields[2][3] = {
    {PF_FixInfo1Radial1, PF_FixInfo1Radial2, PF_FixInfo1Radial3},
    {PF_FixInfo2Radial1, PF_FixInfo2Radial2, PF_FixInfo2Radial3},
};

// The leg is set to -1 because 0 is a valid element index; InsFixRadial refuses a negative leg.
void ClearXing(FixInfoXing& x) {
  x = FixInfoXing{};
  x.lLeg = -1;
}
#endif

}  // namespace

// Only keeps the start value and its latitude or longitude word. Nothing is built until the number
// of crossings is entered in OnLatRevNo, so this and the increment come first.
int32_t TakeLlXing(int32_t lOp, const void* pValue) {
  SPlanner* rec = Ctx().pRec;
  if (!rec || lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  PlannerPageValues& pg = rec->Fields.Pages;
  // a 12-byte value: the latitude or longitude and its word
  const auto* b = static_cast<const unsigned char*>(pValue);
  std::memcpy(&pg.dLlXingStart, b, sizeof pg.dLlXingStart);
  std::memcpy(&pg.lLlXingIsLat, b + sizeof(double), sizeof pg.lLlXingIsLat);
  return FIELD_REDRAW;
}

// Accepts 1 to 20. A negative value is a format error, while 0 or 21 is out of range.
int32_t TakeLlIncr(int32_t lOp, const void* pValue) {
  SPlanner* rec = Ctx().pRec;
  if (!rec || lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t n = ValueAt<int32_t>(pValue);
  if (n < 0) return FIELD_FORMAT_ERROR;
  if (n == 0 || n > kMaxLlIncr) return FIELD_OUT_OF_RANGE;
  rec->Fields.Pages.lLlXingIncr = n;
  return FIELD_REDRAW;
}

}  // namespace planner

using planner::Ctx;

namespace planner {
namespace {

// The offset entered: kept in the page data and, on the A320, in the
// field's own value cell, which is what that edition's field shows.
void KeepOffset(SPlanner& rec, bool bSec, double v) {
#ifdef FMGS_EDITION_A320
  DoubleCell12& cell = bSec ? rec.Fields.Values.SecLatRevOffset : rec.Fields.Values.LatRevOffset;
  std::memcpy(cell.cBytes, &v, sizeof v);
#endif
  // The page data holds the primary plan's offset only; the secondary's is kept in its value cell
  // and in the plan itself.
  if (!bSec) rec.Fields.Pages.dLatRevOffset = v;
}

// The lateral offset of the temporary plan (LAT REV) or, the secondary plan
// having no temporary copy, of the secondary plan itself (SEC LAT REV).
int32_t LatRevOffset(int32_t lOp, void* pValue, bool bSec, DataField& df) {
  Context& c = Ctx();
  SPlanner& rec = *c.pRec;
  // The plan is fetched only once the entry has been accepted, so a refused offset does not create
  // a temporary plan.
  auto plan = [&]() -> FPLN& {
    if (bSec) return rec.SecondaryFPLN;
    TmpyForSide();
    return rec.TmpyFPLN;
  };
  // A call without a value reads as 0 and so can never set an offset, only clear one or be
  // refused.
  const double v = pValue ? ValueAt<double>(pValue) : 0.0;
  if (lOp == FIELD_OP_ENTER && v != 0.0) {
    const double dToGo = c.pSteerer ? c.pSteerer->dDistToGo : 0.0;
    // The first test is written as a negation so that a NaN is refused too. With 20 NM to go an
    // offset of 30 is refused although it is below 50, and without a steerer the distance is 0,
    // which refuses every offset.
    if (!(std::fabs(v) <= kMaxOffsetNm) || std::fabs(v) > kTan45 * dToGo) return FIELD_OUT_OF_RANGE;
    KeepOffset(rec, bSec, v);
    df.lState = FIELD_VALUE;
    FPLN& p = plan();
    p.dOffsetNm = v;
    p.lOffsetActive = 1;
    return FIELD_REDRAW;
  }
  // an offset of 0 clears it as CLR does; the A320 takes it only as an entry
  const bool bZero = v == 0.0 && (pt::kA320 ? lOp == FIELD_OP_ENTER : lOp != FIELD_OP_CLEAR);
  // CLR works only on a field that holds a value; otherwise it falls through to NOT ALLOWED.
  if ((lOp == FIELD_OP_CLEAR && df.lState == FIELD_VALUE) || bZero) {
    KeepOffset(rec, bSec, 0.0);
    FPLN& p = plan();
    p.dOffsetNm = 0.0;
    p.lOffsetActive = 0;
    ClearRefFlags(p);
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}

}  // namespace
}  // namespace planner

int32_t OnLatRevOffset(int32_t lOp, void* pValue) {
  planner::Context& c = Ctx();
  if (!c.pRec) return FIELD_NOT_ALLOWED;
  return planner::LatRevOffset(lOp, pValue, false, c.pRec->Fields.df[PF_LatRevOffset]);
}

#ifdef FMGS_EDITION_A320
int32_t OnSecLatRevOffset(int32_t lOp, void* pValue) {
  planner::Context& c = Ctx();
  if (!c.pRec) return FIELD_NOT_ALLOWED;
  return planner::LatRevOffset(lOp, pValue, true, c.pRec->Fields.df[PF_SecLatRevOffset]);
}
#endif

// The airport in newDest links separate calls. ENTER builds the revision at once when the ident
// names one airport; otherwise it returns a hold code. SELECT or RESUME then keeps the airport
// found, and COMMIT builds with it, without searching by ident alone again.
int32_t OnLatRevNewDest(int32_t lOp, void* pValue) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return FIELD_NOT_ALLOWED;
  SPlanner& rec = *c.pRec;
  PlannerPageValues& pg = rec.Fields.Pages;
  NewDestState& nd = c.rev.newDest;
  const char* sz = static_cast<const char*>(pValue);
  switch (lOp) {
    case FIELD_OP_ENTER: {
      if (!sz) return FIELD_NOT_ALLOWED;
      // At most five bytes are read, enough to tell four characters from too many even if the text
      // has no terminator.
      if (strnlen(sz, kMaxNewDestLen + 1) > static_cast<size_t>(kMaxNewDestLen)) return FIELD_OUT_OF_RANGE;
      // The revised element is checked before the lookup, so a bad index is refused with the page
      // data and the kept airport unchanged.
      const int32_t i = RevisedIndex(rec);
      if (i < 0) return FIELD_NOT_ALLOWED;
      BddAirport a;
      const int32_t r = Select(sz, a);
      if (r == kSelSeveral) return FIELD_HOLD_DUPLICATE;
      if (r != kSelFound) return FIELD_HOLD_UNKNOWN;
      SetText(pg.szNewDest, sizeof pg.szNewDest, sz);
      nd.apt = a;
      nd.lAptKnown = 1;
      return NewDestRevision(rec, i);
    }
    case FIELD_OP_DUPLICATE:
      return FIELD_HOLD_DUPLICATE;
    case FIELD_OP_COMMIT: {
      if (!sz || strnlen(sz, kMaxNewDestLen + 1) > static_cast<size_t>(kMaxNewDestLen)) return FIELD_NOT_ALLOWED;
      const int32_t i = RevisedIndex(rec);
      // COMMIT relies on an airport kept by an earlier call, and it needs a name because
      // NewDestRevision searches with it.
      if (i < 0 || !nd.lAptKnown || nd.apt.szName[0] == '\0') return FIELD_NOT_ALLOWED;
      SetText(pg.szNewDest, sizeof pg.szNewDest, sz);
      return NewDestRevision(rec, i);
    }
    case FIELD_OP_SELECT: {
      BddAirport a;
      if (Select("", a) == kSelFound) {
        nd.apt = a;
        nd.lAptKnown = 1;
      }
      // The result is the same whether or not an airport was found; only a successful lookup
      // replaces the kept one.
      return FIELD_CHECK_PASSED;
    }
    case FIELD_OP_UNKNOWN:
      return 11;
    case FIELD_OP_RESUME: {
      BddAirport a;
      if (sz && Select(sz, a) == kSelFound) {
        nd.apt = a;
        nd.lAptKnown = 1;
      }
      return FIELD_CHECK_PASSED;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

#ifndef FMGS_EDITION_A320  // LL XING and FIX INFO: A330/A340 fields
int32_t OnLatRevLlXing(int32_t lOp, void* pValue) { return planner::TakeLlXing(lOp, pValue); }

int32_t OnLatRevIncr(int32_t lOp, void* pValue) { return planner::TakeLlIncr(lOp, pValue); }

// The last of the three crossing entries: it starts the computation from the start value and
// increment already kept in the page data.
int32_t OnLatRevNo(int32_t lOp, void* pValue) {
  using namespace planner;
  SPlanner* rec = Ctx().pRec;
  if (!rec || lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t n = planner::ValueAt<int32_t>(pValue);
  if (n < 0) return FIELD_FORMAT_ERROR;
  if (n == 0 || n > kMaxLlNo) return FIELD_OUT_OF_RANGE;
  rec->Fields.Pages.lLlXingNo = n;
  const int32_t i = RevisedIndex(*rec);
  if (i < 0) return FIELD_NOT_ALLOWED;
  TmpyForSide();
  // A result other than 0 means no crossing could be built, and all three fields return to
  // brackets for new entries.
  if (ComputeLLXing(i, &rec->TmpyFPLN) != 0) {
    InsTmpyFpln(0);
    for (PlannerField f : {PF_LatRevLlXing, PF_LatRevIncr, PF_LatRevNo}) rec->Fields.df[f].lState = FIELD_BRACKETS;
    return kFieldNoIntersection;
  }
  return FIELD_REDRAW_PAGE;
}

int32_t OnFixInfoRadial(int32_t lOp, void* pValue, int32_t lFix, int32_t lRadial) {
  using namespace planner;
  SPlanner* rec = Ctx().pRec;
  if (!rec || lFix < 0 || lFix > 1 || lRadial < 0 || lRadial > 2) return FIELD_NOT_ALLOWED;
  // CLR changes no radial here; it only asks for the page to be redrawn.
  if (lOp == FIELD_OP_CLEAR) return FIELD_REDRAW_PAGE;
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  BddBearing b = planner::ValueAt<BddBearing>(pValue);
  // Written as a negated range so that a NaN fails it as well.
  if (!(b.dDeg >= 0.0 && b.dDeg <= 360.0)) return FIELD_OUT_OF_RANGE;
  // North is kept as 0 only, so an ident built from it ends in 000 and not 360.
  if (b.dDeg == 360.0) b.dDeg = 0.0;
  FixInfoRef& f = rec->Fields.Pages.FixInfo[lFix];
  f.Radial[lRadial] = b;
  // The crossing belonged to the previous radial and no longer counts as found.
  f.Xing[lRadial].lFound = 0;
  DataField& df = rec->Fields.df[kRadialFields[lFix][lRadial]];
  df.lEntered = 1;
  df.lState = FIELD_VALUE;
  // The next field opens for entry only if it was blank, so a radial already there is not
  // disturbed.
  if (lRadial < 2) {
    DataField& next = rec->Fields.df[kRadialFields[lFix][lRadial + 1]];
    if (next.lState == FIELD_BLANK) next.lState = FIELD_BRACKETS;
  }
  return FIELD_REDRAW_PAGE;
}

// The wrappers turn the page's numbering from 1 into indexes from 0: fix 2, radial 3 becomes 1, 2.
int32_t OnFixInfo1Radial1(int32_t lOp, void* pValue) { return OnFixInfoRadial(lOp, pValue, 0, 0); }
int32_t OnFixInfo1Radial2(int32_t lOp, void* pValue) { return OnFixInfoRadial(lOp, pValue, 0, 1); }
int32_t OnFixInfo1Radial3(int32_t lOp, void* pValue) { return OnFixInfoRadial(lOp, pValue, 0, 2); }
int32_t OnFixInfo2Radial1(int32_t lOp, void* pValue) { return OnFixInfoRadial(lOp, pValue, 1, 0); }
int32_t OnFixInfo2Radial2(int32_t lOp, void* pValue) { return OnFixInfoRadial(lOp, pValue, 1, 1); }
int32_t OnFixInfo2Radial3(int32_t lOp, void* pValue) { return OnFixInfoRadial(lOp, pValue, 1, 2); }

void InsFixRadial(int32_t lFix, int32_t lSlot) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  static const char kRoutine[] = "InsFixRadial";
  // the fix, the slot and the crossing's element come from other pages and
  // the predictions: nothing is inserted unless all three name something
  if (lFix < 0 || lFix > 1 || lSlot < 0 || lSlot > kAbeamSlot) {
    InsertFailed(kRoutine);
    return;
  }
  FixInfoRef& f = rec.Fields.Pages.FixInfo[lFix];
  const FixInfoXing x = f.Xing[lSlot];
  const int32_t k = x.lLeg;
  // The crossing lies between elements k and k + 1, so k may not be the last: with 10 elements it
  // is at most 8. A negative radial marks an empty slot. The abeam slot skips that test because
  // Radial has no entry for it.
  if (k < 0 || k >= Count(p) - 1 || !p.L[k] || (lSlot < kAbeamSlot && f.Radial[lSlot].dDeg < 0.0)) {
    InsertFailed(kRoutine);
    return;
  }
  if (InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, k + 1) != 0) {
    InsertFailed(kRoutine);
    return;
  }
  // Both pointers are taken after the insertion, when k + 1 holds the new element and the former
  // one has moved to k + 2.
  EleFpln* before = p.L[k];
  EleFpln* e = p.L[k + 1];
  char szFix[sizeof f.szFix + 1] = {};
  std::memcpy(szFix, f.szFix, sizeof f.szFix);
  // Three letters of the fix and the rounded radial: LIMOG with 45 gives LIM045, and its abeam
  // point is ABLIMOG.
  if (lSlot < kAbeamSlot) std::snprintf(e->szIdent, sizeof e->szIdent, "%.3s%03.0f", szFix, f.Radial[lSlot].dDeg);
  else std::snprintf(e->szIdent, sizeof e->szIdent, "AB%.5s", szFix);
  e->lTypeRte = 2;
  e->dLat = x.dLat;
  e->dLong = x.dLong;
  e->dPredAlt = x.lAlt;
  e->dPredTime = x.dTime;
  if (c.pCompute && c.pCompute->CalcMagVar) e->dMagVar = c.pCompute->CalcMagVar(x.dLat, x.dLong);
  // The new point splits an existing leg, so both parts keep the same course.
  e->dLegCrs = before->dLegCrs;
  const Links& lk = c.links;
  if (lk.CalcDistance) {
    // An element's dLegDist runs to the element after it, so the split leg needs two new
    // distances: from the new point to the next and from the one before to the new point. A next
    // element of type kHold or above is not measured to.
    if (const EleFpln* next = At(p, k + 2); next && next->lType < pt::kHold)
      e->dLegDist = lk.CalcDistance(e->dLat, e->dLong, next->dLat, next->dLong);
    before->dLegDist = lk.CalcDistance(before->dLat, before->dLong, e->dLat, e->dLong);
  }
  ForceNouvellesPreds(0);

  // the fix's FIX INFO lines close up
  DataField* df = rec.Fields.df;
  // The abeam point has no neighbours to move up, so clearing its request and crossing is enough.
  if (lSlot == kAbeamSlot) {
    f.lAbeam = 0;
    ClearXing(f.Xing[kAbeamSlot]);
    return;
  }
  // Radials, crossings and field states move down together so that each field still matches its
  // radial. Inserting slot 0 of 030, 120 and 250 leaves 120, 250 and an empty third; for slot 2
  // the loop does nothing.
  for (int32_t r = lSlot; r < 2; ++r) {
    f.Radial[r] = f.Radial[r + 1];
    f.Xing[r] = f.Xing[r + 1];
    df[kRadialFields[lFix][r]].lEntered = df[kRadialFields[lFix][r + 1]].lEntered;
    df[kRadialFields[lFix][r]].lState = df[kRadialFields[lFix][r + 1]].lState;
  }
  f.Radial[2] = BddBearing{-1.0, 1};
  ClearXing(f.Xing[2]);
  df[kRadialFields[lFix][2]].lEntered = 0;
  df[kRadialFields[lFix][2]].lState = FIELD_BLANK;
  // Only the first empty field gets brackets, the same one-at-a-time opening as in
  // OnFixInfoRadial. With one radial left that is the second field; with two left it is the third,
  // just blanked above.
  for (int32_t r = 0; r < 3; ++r)
    if (f.Radial[r].dDeg < 0.0) {
      df[kRadialFields[lFix][r]].lState = FIELD_BRACKETS;
      break;
    }
}
#endif
