// The fields of EQUI-TIME POINT (TRU WIND of each airport) and CLOSEST
// AIRPORTS (the wind of each entry, the pilot's fifth airport), both of the
// primary plan's pages, and InitWindTables, which keeps the EQUI-TIME POINT airport
// pair in step with the plan.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/inita.h"

namespace planner {
namespace {

constexpr int32_t kDirMax = 360;            // degrees; 360 is stored as 0
constexpr int32_t kSpdMax = 200;            // kt
constexpr double kCompMax = 500.0;          // kt, a head or tail component
constexpr int32_t kAptIdentLen = 4;
constexpr int32_t kClosestLines = 5;
constexpr int32_t kFifth = 4;               // the pilot's own entry of the list

// The pair is indexed 0 and 1 throughout, and these three tables must list their fields in that
// same order, since one n picks the direction, speed and ident of one airport.
constexpr PlannerField kEtpDir[2] = {PF_EquiTimeWindDir1, PF_EquiTimeWindDir2};
constexpr PlannerField kEtpSpd[2] = {PF_EquiTimeWindSpd1, PF_EquiTimeWindSpd2};
constexpr PlannerField kEtpIdent[2] = {PF_EquiTimeIdent1, PF_EquiTimeIdent2};
constexpr PlannerField kClosestWind[kClosestLines] = {PF_ClosestAptWind1, PF_ClosestAptWind2,
                                                      PF_ClosestAptWind3, PF_ClosestAptWind4,
                                                      PF_ClosestAptWind5};

// The context's record wins when one is set; otherwise the handlers work on the module's own
// Record().
SPlanner& Rec() { return Ctx().pRec ? *Ctx().pRec : Record(); }
DataField& Df(PlannerField f) { return Rec().Fields.df[f]; }

// ---- EQUI-TIME POINT ----

int32_t OnEquiTimeWindDir(int32_t lOp, void* pValue, int32_t n) {
  // n indexes the field tables and the page arrays below, so anything but 0 or 1 is refused before
  // the first access.
  if (n < 0 || n > 1) return FIELD_NOT_ALLOWED;
  DataField& f = Df(kEtpDir[n]);
  int32_t v = 0;
  // Int leaves v at 0 when there is no entry or the field's format is not an integer, and 0 is a
  // valid direction. The result bInt therefore has to be tested along with the range.
  const bool bInt = EntryValue(pValue, f.lFormat).Int(v);
  switch (lOp) {
    case FIELD_OP_CHECK:
      return bInt && v >= 0 && v <= kDirMax ? FIELD_CHECK_PASSED : FIELD_OUT_OF_RANGE;
    case FIELD_OP_COMMIT:
      // The range is tested again here so that a commit arriving without its check cannot store a
      // bad value.
      if (!bInt || v < 0 || v > kDirMax) return FIELD_OUT_OF_RANGE;
      // Stored directions stay within 0 to 359: an entry of 360 becomes 0, while 359 is kept as it
      // is.
      Rec().Fields.Pages.Etp.lWindDir[n] = v == kDirMax ? 0 : v;
      f.lState = FIELD_VALUE;
      f.lEntered = 1;
      return FIELD_REDRAW;
    default:
      return FIELD_NOT_ALLOWED;  // a TRU WIND is only ever replaced
  }
}

// Works as OnEquiTimeWindDir does, check first and then commit, but with a limit of 200 kt and no
// wrapping of the top value.
int32_t OnEquiTimeWindSpd(int32_t lOp, void* pValue, int32_t n) {
  if (n < 0 || n > 1) return FIELD_NOT_ALLOWED;
  DataField& f = Df(kEtpSpd[n]);
  int32_t v = 0;
  const bool bInt = EntryValue(pValue, f.lFormat).Int(v);
  switch (lOp) {
    case FIELD_OP_CHECK:
      return bInt && v >= 0 && v <= kSpdMax ? FIELD_CHECK_PASSED : FIELD_OUT_OF_RANGE;
    case FIELD_OP_COMMIT:
      if (!bInt || v < 0 || v > kSpdMax) return FIELD_OUT_OF_RANGE;
      Rec().Fields.Pages.Etp.lWindSpd[n] = v;
      f.lState = FIELD_VALUE;
      f.lEntered = 1;
      return FIELD_REDRAW_PAGE;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// Airport n of the pair from a plan's airport (ident, ICAO code), unless
// the pilot entered it. An airport DATABASE does not give (or none) leaves
// the pair's airport unset: brackets, no wind fields, nothing computed
// toward a place the look-up did not confirm.
void EtpAirport(int32_t n, const char* szIdent, const char* szIcao, size_t lIcao) {
  DataField& f = Df(kEtpIdent[n]);
  if (f.lState != FIELD_BRACKETS && f.lEntered == 1) return;
  EtpValues& v = Rec().Fields.Pages.Etp;
  // Both buffers start zeroed. ident has one byte more than the four copied, so it is terminated
  // even for a full four-letter ident; lIcao must not exceed the four bytes of icao.
  char ident[5] = {}, icao[4] = {};
  std::memcpy(ident, szIdent, strnlen(szIdent, 4));
  std::memcpy(icao, szIcao, strnlen(szIcao, lIcao));
  BddAirport apt{};
  // Only states and the entered flag change here; the ident and position already in v are left
  // alone. Readers must go by the field state to know whether the pair has this airport.
  auto unset = [&] {
    f.lState = FIELD_BRACKETS;
    f.lEntered = 0;
    Df(kEtpDir[n]).lState = Df(kEtpSpd[n]).lState = FIELD_BLANK;
  };
  // A plan from LFPG to LFPG gives the first airport LFPG and leaves the second in brackets.
  if (n == 1 && FieldIs(v.szIdent[0], ident)) {
    unset();  // the same airport twice: the page shows the second empty
    return;
  }
  // An empty ident never reaches the look-up. An ident with several matches is treated like an
  // unknown one, because no choice can be offered while the pair is filled from a plan.
  if (ident[0] == '\0' || LookUpAirport(ident, icao, apt) != kAptOne) {
    unset();
    return;
  }
  // The values are written only after the look-up gave exactly one airport, so ident, ICAO code
  // and position always change together.
  CopyField(v.szIdent[n], ident);
  CopyField(v.szAptIcao[n], icao);
  v.dAptLat[n] = apt.dLat;
  v.dAptLong[n] = apt.dLong;
  f.lState = FIELD_VALUE;
  // A confirmed airport opens its two wind fields for entry, where unset() leaves them blank.
  Df(kEtpDir[n]).lState = Df(kEtpSpd[n]).lState = FIELD_BRACKETS;
}

// ---- CLOSEST AIRPORTS ----

int32_t OnClosestAptWind(int32_t lOp, void* pValue, int32_t n) {
  if (n < 0 || n >= kClosestLines) return FIELD_NOT_ALLOWED;
  DataField& f = Df(kClosestWind[n]);
  ClosestAptTable& t = Rec().Fields.Pages.Closest;
  switch (lOp) {
    case FIELD_OP_ENTER: {
      double v = 0.0;
      // The range test is written as a negated "inside", so a NaN, which fails both comparisons,
      // is refused too.
      if (!EntryValue(pValue, f.lFormat).Double(v) || !(v >= -kCompMax && v <= kCompMax))
        return FIELD_OUT_OF_RANGE;
      t.dWind[n] = v;
      f.lEntered = 1;
      f.lState = FIELD_VALUE;
      return FIELD_REDRAW_PAGE;
    }
    // Clearing puts the component back to 0.0 as well as the brackets, so the table does not keep
    // the removed wind.
    case FIELD_OP_CLEAR:
      f.lEntered = 0;
      f.lState = FIELD_BRACKETS;
      t.dWind[n] = 0.0;
      return FIELD_REDRAW_PAGE;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// ---- PREDICTIVE GPS ----

}  // namespace
}  // namespace planner

using planner::Df;
using planner::Rec;

// The field handlers take only an operation and a value; these wrappers add the airport's index,
// which is the number in the name less one.
int32_t OnEquiTimeWindDir1(int32_t lOp, void* v) { return planner::OnEquiTimeWindDir(lOp, v, 0); }
int32_t OnEquiTimeWindDir2(int32_t lOp, void* v) { return planner::OnEquiTimeWindDir(lOp, v, 1); }
int32_t OnEquiTimeWindSpd1(int32_t lOp, void* v) { return planner::OnEquiTimeWindSpd(lOp, v, 0); }
int32_t OnEquiTimeWindSpd2(int32_t lOp, void* v) { return planner::OnEquiTimeWindSpd(lOp, v, 1); }

int32_t OnClosestAptWind1(int32_t lOp, void* v) { return planner::OnClosestAptWind(lOp, v, 0); }
int32_t OnClosestAptWind2(int32_t lOp, void* v) { return planner::OnClosestAptWind(lOp, v, 1); }
int32_t OnClosestAptWind3(int32_t lOp, void* v) { return planner::OnClosestAptWind(lOp, v, 2); }
int32_t OnClosestAptWind4(int32_t lOp, void* v) { return planner::OnClosestAptWind(lOp, v, 3); }
int32_t OnClosestAptWind5(int32_t lOp, void* v) { return planner::OnClosestAptWind(lOp, v, 4); }

// Handles the fifth line, the one entry of the list the pilot chooses. ENTER checks the length,
// looks the airport up, counts the line, stores it and computes distance and bearing. Each refusal
// comes before the first write, so a bad entry leaves the former airport in place.
int32_t OnClosestAptIdent5(int32_t lOp, void* pValue) {
  using namespace planner;
  DataField& f = Df(PF_ClosestAptIdent5);
  ClosestAptTable& t = Rec().Fields.Pages.Closest;
  const int32_t n = kFifth;
  switch (lOp) {
    case FIELD_OP_ENTER: {
      char sz[kEntryTextMax + 1];
      // Text empties sz even when it fails, so a missing or non-text entry has length 0 and is
      // refused by the length test.
      EntryValue(pValue, f.lFormat).Text(sz);
      if (std::strlen(sz) != static_cast<size_t>(kAptIdentLen)) return FIELD_OUT_OF_RANGE;
      BddAirport apt{};
      const int32_t r = LookUpAirport(sz, apt);
      if (r == kAptSeveral) return FIELD_HOLD_DUPLICATE;
      if (r != kAptOne) return FIELD_NOT_IN_DATABASE;
      // the pilot's airport is counted once, however often it is replaced
      if (f.lState != FIELD_VALUE && t.lNbLines < kClosestLines) t.lNbLines = t.lNbLines < 0 ? 1 : t.lNbLines + 1;
      CopyField(t.szIdent[n], sz);
      t.dLat[n] = apt.dLat;
      t.dLong[n] = apt.dLong;
      const Context& c = Ctx();
      // Distance and bearing run from the aircraft's position, so they need the model data and
      // both linked functions; each is tested before use.
      if (c.pModelAv && c.links.CalcDistance && c.links.CalcBearing) {
        const SModelAv& a = *c.pModelAv;
        t.dDist[n] = c.links.CalcDistance(a.dLatitude, a.dLongitude, apt.dLat, apt.dLong);
        t.dBrg[n] = c.links.CalcBearing(a.dLatitude, a.dLongitude, apt.dLat, apt.dLong);
      }
      f.lState = FIELD_VALUE;
      Df(PF_ClosestAptBrg5).lState = FIELD_VALUE;
      Df(PF_ClosestAptDist5).lState = FIELD_VALUE;
      return FIELD_REDRAW;
    }
    case FIELD_OP_DUPLICATE:
      return FIELD_HOLD_DUPLICATE;
    case FIELD_OP_SELECT:
      return FIELD_CHECK_PASSED;
    case FIELD_OP_CLEAR:
      // Only a line that was counted can be cleared, which keeps lNbLines right: with four lines
      // an entry makes five, a replacement leaves five, and a clear returns to four.
      if (f.lState != FIELD_VALUE) return FIELD_NOT_ALLOWED;
      std::memset(t.szIdent[n], 0, sizeof t.szIdent[n]);
      f.lState = FIELD_BRACKETS;
      if (t.lNbLines > 0) --t.lNbLines;
      for (PlannerField r : {PF_ClosestAptBrg5, PF_ClosestAptDist5, PF_ClosestAptTime5}) Df(r).lState = FIELD_BLANK;
      return FIELD_REDRAW_PAGE;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// Mode 0 empties the page, mode 1 takes both airports from the primary plan, and mode 2 takes only
// the destination from the temporary plan. Other modes change nothing.
void InitWindTables(int32_t lMode) {
  using namespace planner;
  SPlanner& rec = Rec();
  EtpValues& v = rec.Fields.Pages.Etp;
  switch (lMode) {
    case 0: {
      const EtpValues cleared{};
      v = cleared;
      for (int32_t n = 0; n < 2; ++n) {
        Df(kEtpIdent[n]).lState = FIELD_BRACKETS;
        Df(kEtpIdent[n]).lEntered = 0;
        for (PlannerField w : {kEtpDir[n], kEtpSpd[n]}) {
          // With no airport there is nothing for a wind to belong to, so the wind fields go blank
          // instead of to brackets.
          Df(w).lState = FIELD_BLANK;
          Df(w).lEntered = 0;
        }
      }
      break;
    }
    case 1: {
      const FPLN& p = rec.PrimaryFPLN;
      // The first airport must be settled before the second, because EtpAirport compares the
      // second with the ident stored for the first.
      EtpAirport(0, p.szFrom, p.szFromIcao, sizeof p.szFromIcao);
      EtpAirport(1, p.szTo, p.szToIcao, sizeof p.szToIcao);
      break;
    }
    case 2: {
      const FPLN& p = rec.TmpyFPLN;
      EtpAirport(1, p.szTo, p.szToIcao, sizeof p.szToIcao);
      break;
    }
    default:
      break;
  }
}
