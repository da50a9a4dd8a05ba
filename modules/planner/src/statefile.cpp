// PLANNER's state file: one transfer routine serves the save and the
// restore. The restore reads into a staging state and takes it over only when
// the whole file was read and checked; otherwise the staged elements are
// freed and PLANNER keeps what it held.
//
// Layout (little-endian, no padding; v the file's version, written 5.0):
//   size   item
//      8   version (double)
//   plan   PrimaryFPLN            (plan record below)
//   plan   SecondaryFPLN
//      4   lSecLinked
//      4   lRevWpt
//   plan   TmpyFPLN
//   bup    back-up plans: two from 3, one from 2, none below
//    240   VertPred (six 40-byte records)   from 1.03; below 192 read, discarded
//      8   dVertPredDist                    from 1.01; below DBL_MAX
//   page   page-state block                 (TransferPages below)
//      4   host lQfe at save time           from 4.103
//
// Page-state block of a 5.0 file: this program's own values (the airport
// data kept beside each plan) follow the items of the block, behind a layout
// number of their own:
//      4   layout tag "PXPB" (50 58 50 42)
//      4   layout number (kPageLayout)
//      .   the block's items, in their order
//      .   own part of the layout: TransferAirportData of the three plans,
//          then (from layout 2) the DIR TO values (TransferDirTo)
// A layout-1 file (no DIR TO values) restores the DIR TO values as at the
// start: no radial flown, none entered.
// 5.0 files written before the layout number (no tag) carried the airport
// data among the items, after the F-PLN page values; the last such layout
// is read when it takes the whole file. Earlier ones (the data narrower or
// absent, other page values of other sizes) are refused with a line that
// names the unnumbered layout.
//
// Plan record: plan word, (a word below 3), lNbL and its element records,
// the two engine-out lists (count, records), then the plan's values in the
// order of TransferPlan. An element record is a size word and the record:
// 368 for the long form (abeam, hold, discontinuity .. no-alternate), 360
// for the others; files below 4.101 hold older forms (LoadV4_01FPLN, below 2
// LoadV1_03FPLN).
//
// Back-up record: (a word below 3), count, element records, 5-byte ident,
// 3-byte ICAO code, four doubles.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "fmgs/statecheck.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/inita.h"
#include "planner/predictions.h"
#include "planner/statefile.h"
#include "statefile_io.h"

namespace pt = planner_traits;
namespace pl = planner_layout;

namespace planner {
namespace {

// Version gates of the file.
constexpr double kV1_01 = 1.01, kV1_02 = 1.02, kV1_03 = 1.03, kV1_04 = 1.04;
constexpr double kV2 = 2.0, kV3 = 3.0, kV4 = 4.0, kV4_001 = 4.001, kV4_1 = 4.1;
constexpr double kV4_101 = 4.101, kV4_102 = 4.102, kV4_103 = 4.103, kV4_104 = 4.104;


// Old element forms: EleFpln103 lacks the time-constraint flag, so its
// members after dTimeCstr sit four bytes earlier; EleFpln401 is the current
// record with the second prediction word unused.
constexpr size_t kOldShift = 4;
constexpr size_t kOldGapAt = offsetof(EleFpln, lTimeCstrKind);  // 224
constexpr size_t kThirdEndWord = offsetof(EleFpln, dAltPosLat);  // 352

// The departure selections (90 bytes from lSidModified) and the arrival
// selections (96 bytes from lArrModified): 186 bytes in the file.
constexpr size_t kDepSelBytes = 90, kArrSelBytes = 96;
static_assert(offsetof(FPLN, szSidTrans) + sizeof(FPLN::szSidTrans) -
                  offsetof(FPLN, lSidModified) == kDepSelBytes);
static_assert(offsetof(FPLN, szStarTrans) + sizeof(FPLN::szStarTrans) -
                  offsetof(FPLN, lArrModified) == kArrSelBytes);
static_assert(sizeof(BddRunway) * 4 == 352);
static_assert(sizeof(PosGroup) == 16 && sizeof(WindLevel) * 5 == 80);
static_assert(sizeof(VertPredRecord) * 6 == 240);
static_assert(sizeof(MachSegment) == 40);
static_assert(sizeof(FPLN::IdentsTable) == 544);
constexpr size_t kStepListBytes = 208;  // the step list's share of the file

// Layouts of the page-state block's own part (5.0 files).
constexpr int32_t kPageLayoutTag = 0x42505850;  // "PXPB" in file order
constexpr int32_t kPageLayout = 2;              // the layout this program writes
constexpr int32_t kPageLayoutNoDirTo = 1;       // read too: the own part without the DIR TO values
enum class PageLayout {
  kNumbered,  // tag and number first, own part last
  kNumberedNoDirTo,  // as kNumbered, the own part without the DIR TO values
  kMidWide,   // unnumbered: airport data among the items, with the climb Mach and limits
  kNone,      // no airport data: every file below 5.0
};

using stateio::Io;

// Everything the file holds, staged: copies of the live values, elements
// owned by the stage while it restores.
struct Stage {
  FPLN Plan[3];                 // primary, secondary, temporary
  int32_t lSecLinked = 0, lRevWpt = -1;
  int32_t lProcAltn = 0;        // the route the revision pages work on
  BackUpFpln Bup[2];
  bool bBupRead[2] = {false, false};  // the file held this back-up plan
  VertPredRecord VertPred[6];
  double dVertPredDist = DBL_MAX;
  int32_t lEntered[PF_COUNT], lState[PF_COUNT];
  PlannerPageValues Pg;         // pAltnTab: the stage's table while restoring
  int32_t lEltCounter = 0;
  GaDestRecord GaDest{};
  LastDepElt LastDep, LastArr;
  int32_t lDepState[DEP_LINES][2], lArrState[ARR_LINES][2];
  HandlerVars Vars[2];
  int32_t lTimeErrAck = 0;
  StateFileStore Store{};
  int32_t lQfe = 0;
  // Reading: the unnumbered layout a 5.0 file without the tag is tried as.
  PageLayout Unnumbered = PageLayout::kMidWide;
  bool bUnnumbered = false;  // the file had no layout tag
};

bool TypeValid(int32_t lType) { return lType >= 1 && lType <= pt::kLastType; }

// Frees the elements a list counts and clears every slot.
void FreeList(int32_t& lNb, EleFpln** L, int32_t lSlots) {
  const int32_t n = lNb < 0 ? 0 : (lNb > lSlots ? lSlots : lNb);
  for (int32_t i = 0; i < n; ++i) std::free(L[i]);
  for (int32_t i = 0; i < lSlots; ++i) L[i] = nullptr;
  lNb = 0;
}

void FreeStagedPlan(FPLN& p) {
  FreeList(p.lNbL, p.L, pt::kListSlots);
  for (EosList& e : p.EOS) FreeList(e.lNbL, e.L, pt::kEosSlots);
}

void Terminate(char* t, size_t n) {
  if (!std::memchr(t, '\0', n)) t[n - 1] = '\0';
}

// --- elements -------------------------------------------------------------

// Writes one element record in the version's form. A type outside 1..19 is
// reported and written as a waypoint in the long form (its 360 bytes and 8
// zero bytes).
// Which list an element record belongs to (its debug line).
enum class ListKind { kPlan, kEos, kBackUp };

void ReportBadType(ListKind k, int32_t lType) {
  constexpr int32_t kMod = fmgs::kModPlanner;
  switch (k) {
    case ListKind::kPlan:
      Fmgs00DebugBreak(kMod, "MemoFPLN with pFP->L[ iI ].pW->lType = %d", lType);
      break;
    case ListKind::kEos:
      Fmgs00DebugBreak(kMod, "MemoFPLN with pFP->EOS[ iK ].L[ iI ].pW->lType = %d", lType);
      break;
    case ListKind::kBackUp:
      Fmgs00DebugBreak(kMod, "MemoVar with SPlanner.BackUpFPLN[ iK ].L[ iI ].pW->lType = %d",
                       lType);
      break;
  }
}

const char* ListName(ListKind k) {
  return k == ListKind::kPlan ? "a plan" : k == ListKind::kEos ? "an engine-out list" : "a back-up plan";
}

void SaveElement(Io& io, double v, const EleFpln& e, ListKind kind) {
  EleFpln w{};
  size_t n;
  if (TypeValid(e.lType)) {
    n = ElementFormSize(e.lType);
    std::memcpy(&w, &e, n);
  } else {
    ReportBadType(kind, e.lType);
    std::memcpy(&w, &e, pl::kShortForm);
    w.lType = pt::kWaypoint;
    n = pl::kLongForm;
  }
  const auto* b = reinterpret_cast<uint8_t*>(&w);
  uint8_t old[pl::kLongForm] = {};
  size_t m = n;
  if (v < kV2) {
    // EleFpln103: no time-constraint flag; an abeam point keeps its bytes
    if (w.lType == pt::kAbeam) {
      std::memcpy(old, b, n);
    } else {
      std::memcpy(old, b, kOldGapAt);
      std::memcpy(old + kOldGapAt, b + kOldGapAt + kOldShift, n - kOldGapAt - kOldShift);
      m = n - kOldShift;
    }
  } else if (v < kV4_101) {
    // EleFpln401: 368 bytes for every type, no second prediction word
    w.lInMachSeg = 0;
    std::memcpy(old, b, n);
    m = pl::kLongForm;
  } else {
    std::memcpy(old, b, n);
  }
  int32_t lSize = static_cast<int32_t>(m);
  io.SizeWord(lSize);
  io.Raw(old, m);
}

// The numbers an element brings: its point and reference point on the
// globe, its leg and prediction values finite. Empty when good.
std::string ElementFault(const EleFpln& e) {
  fmgs::StateCheck c;
  c.Position(e.dLat, e.dLong, "element position");
  c.Position(e.dRefLat, e.dRefLong, "element reference point");
  for (double d : {e.dMagVar, e.dPredAlt, e.dLegCrs, e.dLegDist, e.dPathAngle, e.dPredSpd, e.dPredMach,
                   e.dPredGs, e.dEfob, e.dPredTime, e.dSpdCstr, e.dTimeCstr})
    c.Number(d, "element value");
  return c.Why();
}

// Reads one element record into a new allocation (null: skipped or failed;
// io says which).
EleFpln* LoadElement(Io& io, double v) {
  int32_t lSize = 0;
  io.SizeWord(lSize);
  if (io.Failed()) return nullptr;
  const bool bOld103 = v < kV2;
  const size_t lMin = bOld103 ? pl::kShortForm - kOldShift : pl::kShortForm;
  if (lSize < static_cast<int32_t>(lMin) || lSize > static_cast<int32_t>(pl::kLongForm)) {
    io.Fail("element size word " + std::to_string(lSize));
    return nullptr;
  }
  uint8_t buf[pl::kLongForm] = {};
  io.Raw(buf, static_cast<size_t>(lSize));
  if (io.Failed()) return nullptr;
  EleFpln e{};
  bool bOk;
  if (bOld103)
    bOk = LoadV1_03FPLN(buf, static_cast<size_t>(lSize), e);
  else if (v < kV4_101)
    bOk = LoadV4_01FPLN(buf, static_cast<size_t>(lSize), e);
  else {
    std::memcpy(&e, buf, static_cast<size_t>(lSize));
    bOk = TypeValid(e.lType);
    if (!bOk) io.Fail("element type " + std::to_string(e.lType));
  }
  if (!bOk) return nullptr;  // an old element that cannot be converted is skipped
  const std::string fault = ElementFault(e);
  if (!fault.empty()) {
    io.Fail(fault);
    return nullptr;
  }
  Terminate(e.szIdent, sizeof e.szIdent);
  Terminate(e.szAirway, sizeof e.szAirway);
  auto* p = static_cast<EleFpln*>(std::malloc(sizeof(EleFpln)));
  if (!p) {
    io.Fail("no memory for an element");
    return nullptr;
  }
  *p = e;
  return p;
}

// A count and its element records. A count above the list's capacity is
// refused before any element is read.
void TransferList(Io& io, double v, int32_t& lNb, EleFpln** L, int32_t lCapacity,
                  ListKind kind) {
  if (io.Saving()) {
    int32_t n = lNb < 0 ? 0 : (lNb > lCapacity ? lCapacity : lNb);
    int32_t lWritten = 0;
    for (int32_t i = 0; i < n; ++i)
      if (L[i]) ++lWritten;
    io.Long(lWritten);
    for (int32_t i = 0; i < n; ++i)
      if (L[i]) SaveElement(io, v, *L[i], kind);
    return;
  }
  int32_t n = 0;
  io.Long(n);
  if (io.Failed()) return;
  if (n < 0 || n > lCapacity) {
    io.Fail("count " + std::to_string(n) + " in " + ListName(kind));
    return;
  }
  for (int32_t i = 0; i < n && !io.Failed(); ++i)
    if (EleFpln* e = LoadElement(io, v)) L[lNb++] = e;
}

// --- plans -----------------------------------------------------------------

// A plan as InitFpln with defaults leaves it, without elements; the element
// counter and the HISTORY WIND lines the reset touches stay as they were.
void ResetStagedPlan(FPLN& p) {
  Context& c = Ctx();
  const int32_t lCounter = c.lEltCounter;
  WindLevel hist[5];
  std::memcpy(hist, c.pRec->Fields.Pages.HistoryWind, sizeof hist);
  p.lNbL = 0;
  for (EleFpln*& e : p.L) e = nullptr;
  for (EosList& e : p.EOS) {
    e.lNbL = 0;
    for (EleFpln*& x : e.L) x = nullptr;
  }
  InitFpln(&p, 1, 1);
  FreeStagedPlan(p);
  c.lEltCounter = lCounter;
  std::memcpy(c.pRec->Fields.Pages.HistoryWind, hist, sizeof hist);
}

void TransferPlan(Io& io, double v, FPLN& p) {
  auto at = [&](double g) { return v >= g; };
  const bool save = io.Saving();
  auto gatedLong = [&](double g, int32_t& x) {
    if (at(g)) io.Long(x); else if (!save) x = 0;
  };
  io.Where("a plan's elements");
  io.Long(p.lPlanWord);
  if (!at(kV3)) io.Skip(4);
  TransferList(io, v, p.lNbL, p.L, pt::kMaxElements, ListKind::kPlan);
  for (EosList& e : p.EOS) TransferList(io, v, e.lNbL, e.L, pt::kEosSlots, ListKind::kEos);
  io.Where("a plan's values");
  io.Raw(p.ProcRwy, sizeof p.ProcRwy);
  io.Text(p.szFrom); io.Text(p.szFromIcao); io.Long(p.lFromWord);
  io.Text(p.szTo); io.Text(p.szToIcao);
  io.Long(p.lAltnWord1); io.Long(p.lToWord);
  io.Text(p.szAltn); io.Text(p.szAltnIcao); io.Long(p.lAltnIsOther);
  io.Text(p.szCoRte); io.Text(p.szAltnCoRte); io.Text(p.szFltNbr);
  io.Long(p.lCrzFl); io.Long(p.lCrzTemp); io.Long(p.lCostIndex); io.Long(p.lTropo);
  for (PosGroup& g : p.InitPos) { io.Double(g.dValue); io.Long(g.lSet); io.Long(g.lWord); }
  io.Double(p.dFromMagVar); io.Long(p.lFromElev); io.Long(p.lFromGroupWord);
  io.Double(p.dFromSpdLimit); io.Long(p.lFromSpdLimitAlt); io.Long(p.lFromSpdLimitWord);
  io.Double(p.dTaxi); io.Double(p.dZfwCg); io.Double(p.dZfw); io.Double(p.dTripFuel);
  io.Double(p.dTripTime); io.Double(p.dBlock);
  io.Long(p.lBlockSet);
  for (double* d : {&p.dRteRsv, &p.dRteRsvPct, &p.dAltnFuel, &p.dAltnTime, &p.dFinal,
                    &p.dFinalTime, &p.dExtraFuel, &p.dExtraTime, &p.dFuelPredWeight, &p.dTow,
                    &p.dLw, &p.dTripWind})
    io.Double(*d);
  io.Long(p.lV1); io.Long(p.lVr); io.Long(p.lV2); io.Long(p.lFlexTemp);
  gatedLong(kV4_1, p.lToShift); gatedLong(kV4_1, p.lDeratedTo);
  io.Long(p.lTransAlt); io.Long(p.lTransAltDb);
  io.Long(p.lAcc); io.Long(p.lThrRed); io.Long(p.lEngOutAcc); io.Long(p.lToWord1);
  io.Doubles(p.dToSpd);
  for (double& d : p.dToComp) io.DoubleOrUnset(d);
  io.Long(p.lToShiftM); io.Long(p.lFlaps);
  io.Double(p.dThs); io.Doubles(p.dToComp2); io.Long(p.lThsWord);
  io.Double(p.dClbSelSpd); io.Double(p.dClbManSpd); io.Long(p.lClbPredTo);
  io.Doubles(p.dClbPred);
  gatedLong(kV4_1, p.lDrtClb);
  io.Double(p.dCrzSelSpd); io.Double(p.dCrzSelMach); io.Long(p.lCrzWord1);
  io.Double(p.dCrzManSpd); io.Long(p.lCabinRate);
  io.Double(p.dCrzTime); io.Double(p.dCrzDist); io.Double(p.dCrzDouble);
  if (at(kV4)) {
    io.Long(p.lCrzWord3); io.Doubles(p.dCrzV4);
  } else if (!save) {
    p.lCrzWord3 = 0; p.dCrzV4[0] = p.dCrzV4[1] = 0.0;
  }
  io.Double(p.dDesMach);
  io.Double(p.dDesSpd); io.Long(p.lDesWord1);
  io.Double(p.dDesDouble2); io.Long(p.lDesWord2);
  io.Double(p.dDesDouble3); io.Long(p.lDesPredTo);
  io.Doubles(p.dDesPred);
  for (int32_t* w : {&p.lQnhWord, &p.lApprTemp, &p.lApprWindDir, &p.lApprWindSpd,
                     &p.lApprTransAlt, &p.lApprWord1, &p.lApprWord2})
    io.Long(*w);
  io.Double(p.dVapp); io.Double(p.dApprDouble);
  io.Long(p.lLdgConf); io.Doubles(p.dApprSpd);
  if (!io.Saving() && p.lLdgConf != 1) p.lLdgConf = 0;  // FULL, or CONF3 for any other word
  io.Longs(p.lApprWord4); io.Long(p.lMda); io.Long(p.lMdaWord); io.Long(p.lGaAcc);
  io.DoubleOrUnset(p.dGaDouble); io.Long(p.lGaThrRed); io.Long(p.lGaEngOutAcc);
  io.Raw(&p.lSidModified, kDepSelBytes);
  io.Raw(&p.lArrModified, kArrSelBytes);
  io.Double(p.dDesProf1); io.Raw(p.DesProfGroup1, 16); io.Doubles(p.dDesProf2);
  io.Raw(p.DesProfGroup2, 16); io.Doubles(p.dDesProf3);
  io.Longs(p.lDesProfWord); io.Long(p.lDesAltnLine); io.Long(p.lCrzEditOldAlt);
  io.Raw(p.ClbWind, sizeof p.ClbWind);
  io.Long(p.lHistWindInserted); io.Raw(p.DesWind, sizeof p.DesWind);
  io.Long(p.lTripWindMode); io.Long(p.lLastCrzWindSpd); io.Long(p.lLastCrzWindDir);
  // the step list: four steps, the count and the STEP ALTS values, 208 bytes
  StepList& s = p.Steps;
  for (StepAlt& a : s.Step) {
    io.Text(a.szIdent); io.Double(a.dTime); io.Double(a.dDist);
    io.Long(a.lAlt); io.Long(a.lActive); io.Long(a.lDir); io.Long(a.lSpare);
  }
  io.Long(s.lStepCount); io.Long(s.lOptStepFirst); io.Long(s.lOptStepPending);
  io.Long(s.lOptStepRefId); io.Double(s.dOptStepDist); io.Double(s.dStepFuelSaving);
  io.Double(s.dStepTimeDiff);
  io.Skip(kStepListBytes - 4 * sizeof(StepAlt) - 4 * 4 - 3 * 8);
  io.Long(p.lOffsetActive); io.Double(p.dOffsetNm);
  io.Raw(p.IdentsTable, sizeof p.IdentsTable);
  if (at(kV4_102)) {
    MachSegment& m = p.MachSeg;
    io.Long(m.lMachSegOn); io.Long(m.lMachSegBegun); io.Double(m.dCstMach);
    io.Text(m.szStartWpt); io.Long(m.lMachSegStartId); io.Text(m.szEndWpt);
    io.Long(m.lMachSegEndId);
  }
  io.Long(p.lPredValid); io.Double(p.dTakeOffTime); io.Double(p.dRtaTime);
  io.Long(p.lTimeCstrSet); io.Long(p.lRtaActive);
  if (at(kV4_101)) io.Longs(p.lRtaPair);
  else if (!save) p.lRtaPair[0] = p.lRtaPair[1] = 0;
  if (at(kV2)) {
    io.Long(p.lTimeMarkerCount); io.Doubles(p.dTimeMarker);
  } else {
    io.Double(p.dTimeMarker[0]);
    if (!save) {
      for (int32_t i = 1; i < 4; ++i) p.dTimeMarker[i] = -1.0;
      p.lTimeMarkerCount = p.dTimeMarker[0] != -1.0 ? 1 : 0;
    }
  }
  io.Long(p.lClbSpdCstr); io.Double(p.dClbSpdCstr); io.Double(p.dClbSpdCstrAlt);
  io.Long(p.lDesSpdCstr); io.Double(p.dDesSpdCstr); io.Double(p.dDesSpdCstrAlt);
  if (!at(kV2)) io.Skip(4);
  io.Double(p.dClbAltCstr);
  if (!at(kV2)) io.Skip(4);
  io.Double(p.dDesAltCstr);
  if (at(kV1_01)) {
    io.Long(p.lClbAltCstr); io.Long(p.lDesAltCstr); io.Long(p.lDesCstrMissed);
  } else if (!save) {
    p.lClbAltCstr = p.lDesAltCstr = p.lDesCstrMissed = 0;
  }
  io.Double(p.dDistDest); io.Double(p.dDistDestDouble); io.Double(p.dDestUtc);
  io.Text(p.szDestText); io.Double(p.dDistAltn); io.Double(p.dAltnUtc); io.Double(p.dAltnRes);
  io.Longs(p.lTypeAppr); io.Double(p.dApprRes);
  io.Text(p.szInsText);
  if (at(kV2)) {
    for (auto& t : p.szResText) io.Text(t);
  } else {
    io.Raw(p.szResText[0], 5); io.Raw(p.szResText[1], 5);
    if (!save) {
      std::memset(p.szResText[0] + 5, 0, 5);
      std::memset(p.szResText[1] + 5, 0, 5);
      std::memset(p.szResText[2], 0, 10);
    }
  }
  io.Raw(p.ResGroup, sizeof p.ResGroup);
  if (save || io.Failed()) return;
  // what the plan's readers index with
  if (p.lTimeMarkerCount < 0 || p.lTimeMarkerCount > 4)
    io.Fail("time-marker count " + std::to_string(p.lTimeMarkerCount));
  if (p.Steps.lStepCount < 0 || p.Steps.lStepCount > 4)
    io.Fail("step count " + std::to_string(p.Steps.lStepCount));
  for (char* t : {p.szFrom, p.szTo, p.szAltn}) Terminate(t, 5);
  for (char* t : {p.szCoRte, p.szAltnCoRte, p.szFltNbr}) Terminate(t, 11);
  Terminate(p.szDestText, sizeof p.szDestText);
  Terminate(p.szInsText, sizeof p.szInsText);
  for (auto& t : p.szResText) Terminate(t, sizeof t);
  Terminate(p.MachSeg.szStartWpt, 8);
  Terminate(p.MachSeg.szEndWpt, 8);
  for (int32_t k = 0; k < 2; ++k) {
    Terminate(p.szSid[k], 7); Terminate(p.szEosid[k], 7); Terminate(p.szSidTrans[k], 7);
    Terminate(p.szAppr[k], 7); Terminate(p.szVia[k], 7); Terminate(p.szStar[k], 7);
    Terminate(p.szStarTrans[k], 7); Terminate(p.szDepRwy[k], 4);
  }
}

void TransferBackUp(Io& io, double v, BackUpFpln& b) {
  io.Where("a back-up plan");
  if (!(v >= kV3)) io.Skip(4);
  TransferList(io, v, b.lNbL, b.L, pt::kMaxElements, ListKind::kBackUp);
  io.Text(b.szIdent); io.Text(b.szIcao); io.Doubles(b.dValue);
  if (!io.Saving()) Terminate(b.szIdent, sizeof b.szIdent);
}

// --- page-state block ------------------------------------------------------

// The fields of each group in table order, found once.
const std::vector<PlannerField>& GroupFields(PlannerFieldGroup g) {
  static const std::vector<std::vector<PlannerField>> byGroup = [] {
    std::vector<std::vector<PlannerField>> b(FG_COUNT);
    for (int32_t i = 0; i < PF_COUNT; ++i) {
      const auto id = static_cast<PlannerField>(i);
      const int32_t group = FieldTable(id).group;
      if (group >= 0 && group < FG_COUNT) b[group].push_back(id);
    }
    return b;
  }();
  return byGroup[g];
}

// The descriptor pairs of a group, in table order; a field the version
// lacks keeps its start state.
void Pairs(Io& io, Stage& s, PlannerFieldGroup g, double v) {
  for (const PlannerField id : GroupFields(g)) {
    const int32_t i = id;
    bool bIn = true;
    if (id == PF_PerfClbDrtClb || id == PF_SecPerfClbDrtClb) bIn = v >= kV4_1;
    if (id == PF_VerRevMach || id == PF_SecVerRevMach || id == PF_VerRevStartWpt ||
        id == PF_SecVerRevStartWpt || id == PF_VerRevEndWpt || id == PF_SecVerRevEndWpt)
      bIn = v >= kV4_102;
    if (bIn) {
      io.Long(s.lEntered[i]); io.Long(s.lState[i]);
    } else if (!io.Saving()) {
      FieldStartState(id, Ctx().host, s.lEntered[i], s.lState[i]);
    }
  }
}

// The start states of a group an older file does not hold.
void StartPairs(Stage& s, PlannerFieldGroup g) {
  for (const PlannerField id : GroupFields(g)) FieldStartState(id, Ctx().host, s.lEntered[id], s.lState[id]);
}

void TransferBearing(Io& io, BddBearing& b) { io.Double(b.dDeg); io.Long(b.lMagnetic); }

// The go-around destination as a 360-byte element form: its members at
// their element offsets, zeros elsewhere.
void TransferGaDest(Io& io, GaDestRecord& g, double v) {
  EleFpln e{};
  if (io.Saving()) {
    e.lType = g.szIdent[0] ? pt::kDest : 0;
    e.dLat = g.dLat; e.dLong = g.dLong; e.dMagVar = g.dMagVar; e.dPredAlt = g.dAlt;
    e.lTypeRte = g.lTypeRte; e.lAngleValid = g.lWord[0]; e.lRefFlag = g.lWord[1];
    std::memcpy(e.szIdent, g.szIdent, sizeof e.szIdent);
    std::memcpy(e.szIcao, g.szIcao, sizeof e.szIcao);
  }
  // below 1.02 the form was 352 bytes: the members all lie in them
  io.Raw(&e, v >= kV1_02 ? pl::kShortForm : pl::kShortForm - 8);
  if (io.Saving() || io.Failed()) return;
  g.dLat = e.dLat; g.dLong = e.dLong; g.dMagVar = e.dMagVar; g.dAlt = e.dPredAlt;
  g.lTypeRte = e.lTypeRte; g.lWord[0] = e.lAngleValid; g.lWord[1] = e.lRefFlag;
  std::memcpy(g.szIdent, e.szIdent, sizeof g.szIdent);
  Terminate(g.szIdent, sizeof g.szIdent);
  std::memset(g.szIcao, 0, sizeof g.szIcao);
  std::memcpy(g.szIcao, e.szIcao, sizeof e.szIcao);
}

void TransferLastElt(Io& io, LastDepElt& d, double v) {
  io.Long(d.lType);
  if (v >= kV2) io.Raw(&d.e, pl::kShortForm);
  else if (!io.Saving()) d = LastDepElt{};
}

// The airport and approach values the flight-plan services keep in a plan
// beside its record's fields (destination, alternate route and alternate
// airport data, the approach texts and localizers), the selected climb Mach
// and the pilot's speed-limit flags: the plan record has no place for them,
// so the page-state block carries them, from 5.0.
void TransferAirportData(Io& io, FPLN& p) {
  io.Double(p.dDestMagVar); io.Long(p.lDestElev); io.Double(p.dDestLat); io.Double(p.dDestLong);
  io.Long(p.lApprTransAltDb);
  io.Double(p.dAltnOrigMagVar); io.Long(p.lAltnOrigElev);
  io.Double(p.dAltnOrigLat); io.Double(p.dAltnOrigLong);
  io.Double(p.dAltnOrigSpdLimit); io.Long(p.lAltnOrigSpdLimitAlt);
  io.Double(p.dAltnMagVar); io.Long(p.lAltnElev); io.Double(p.dAltnLat); io.Double(p.dAltnLong);
  io.Double(p.dAltnSpdLimit); io.Long(p.lAltnSpdLimitAlt); io.Long(p.lAltnSpdLimitWord);
  for (auto& t : p.szApprText) io.Text(t);
  io.Longs(p.lApprLowAlt);
  for (auto& t : p.szApprNdb) io.Text(t);
  for (auto& t : p.szApprVor) io.Text(t);
  io.Text(p.szAltnLocIdent); io.Text(p.szDepLocIdent);
  io.Double(p.dClbSelMach); io.Long(p.lAltnOrigSpdLimitWord);
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t k = 0; k < 2; ++k) {
      io.Long(p.lSpdLimPilotSpd[r][k]);
      io.Long(p.lSpdLimPilotAlt[r][k]);
    }
  if (io.Saving() || io.Failed()) return;
  for (auto& t : p.szApprText) Terminate(t, sizeof t);
  for (auto& t : p.szApprNdb) Terminate(t, sizeof t);
  for (auto& t : p.szApprVor) Terminate(t, sizeof t);
  Terminate(p.szAltnLocIdent, sizeof p.szAltnLocIdent);
  Terminate(p.szDepLocIdent, sizeof p.szDepLocIdent);
}

// The DIR TO values of both sides: the radial STEERER flies and the ND
// draws, the RADIAL IN and OUT entries and those the last DIR TO used (a
// RADIAL IN or OUT flown on after a restore as before the save).
void TransferDirTo(Io& io, PlannerPageValues& pg) {
  for (DirToRadialRec& r : pg.DirToRadial) {
    io.Text(r.szIdent);
    io.Double(r.dLat1); io.Double(r.dLong1); io.Double(r.dLat2); io.Double(r.dLong2);
    TransferBearing(io, r.Course);
  }
  for (DirToPageRec* set : {pg.DirToEntered, pg.DirToCurrent})
    for (int32_t k = 0; k < 2; ++k) {
      DirToPageRec& d = set[k];
      io.Long(d.lPending); io.Text(d.szIdent);
      io.Double(d.dEndLat); io.Double(d.dEndLong);
      TransferBearing(io, d.RadialIn); TransferBearing(io, d.RadialOut);
    }
  if (io.Saving() || io.Failed()) return;
  fmgs::StateCheck c;
  for (DirToRadialRec& r : pg.DirToRadial) {
    Terminate(r.szIdent, sizeof r.szIdent);
    c.Position(r.dLat1, r.dLong1, "DIR TO radial");
    c.Position(r.dLat2, r.dLong2, "DIR TO radial");
    c.Number(r.Course.dDeg, "DIR TO radial course");
  }
  for (DirToPageRec* set : {pg.DirToEntered, pg.DirToCurrent})
    for (int32_t k = 0; k < 2; ++k) {
      DirToPageRec& d = set[k];
      Terminate(d.szIdent, sizeof d.szIdent);
      c.Position(d.dEndLat, d.dEndLong, "DIR TO radial end");
      c.Number(d.RadialIn.dDeg, "DIR TO RADIAL IN");
      c.Number(d.RadialOut.dDeg, "DIR TO RADIAL OUT");
    }
  if (!c.Why().empty()) io.Fail(c.Why());
}

void TransferPages(Io& io, double v, Stage& s) {
  auto at = [&](double g) { return v >= g; };
  const bool save = io.Saving();
  PlannerPageValues& pg = s.Pg;
  io.Where("the page-state block");

  if (!save && io.Failed()) return;
  // the layout of the block's own part (5.0 files)
  PageLayout layout = PageLayout::kNone;
  if (at(kStateVersion)) {
    int32_t lTag = kPageLayoutTag, lLayout = kPageLayout;
    if (save || (io.PeekLong(lTag) && lTag == kPageLayoutTag)) {
      io.Long(lTag);
      io.Long(lLayout);
      if (!save && !io.Failed() && lLayout != kPageLayout && lLayout != kPageLayoutNoDirTo) {
        io.Fail("page-state block of layout " + std::to_string(lLayout) + " (this program reads layouts " +
                std::to_string(kPageLayoutNoDirTo) + " and " + std::to_string(kPageLayout) + ")");
        return;
      }
      layout = lLayout == kPageLayoutNoDirTo ? PageLayout::kNumberedNoDirTo : PageLayout::kNumbered;
    } else {
      s.bUnnumbered = true;
      layout = s.Unnumbered;
    }
  }

  // A/C STATUS: what an older file lacks takes its start state
  if (!save) {
    for (PlannerField f : {PF_AcStatusChgCode, PF_AcStatusIdleFactor, PF_AcStatusPerfFactor})
      FieldStartState(f, Ctx().host, s.lEntered[f], s.lState[f]);
  }
  if (at(kV4)) {
    for (PlannerField f : {PF_AcStatusChgCode, PF_AcStatusIdleFactor}) {
      io.Long(s.lEntered[f]); io.Long(s.lState[f]);
    }
    io.Long(s.lState[PF_AcStatusPerfFactor]);
  }
  if (at(kV3)) io.Long(s.lEntered[PF_AcStatusPerfFactor]);
  for (int32_t i = 0; i < 4; ++i) io.Long(pg.lAcStatusWord[i]);
  if (at(kV3)) io.Long(pg.lAcStatusWord[4]);
  io.Text(pg.szChgCode);

  // INIT A, INIT B
  Pairs(io, s, FG_INITA, v);
  io.Long(pg.lIrsAligned); io.Long(pg.lPosChanged); io.Long(pg.lAptChecked);
  io.Longs(pg.lAptFound); io.Long(pg.lInitASlew);
  Pairs(io, s, FG_INITB, v);
  for (PlanPageValues& p : pg.Plan)
    for (double* d : {&p.dTaxiShown, &p.dZfwShown, &p.dBlockShown, &p.dRteRsvShown,
                      &p.dFinalShown, &p.dTripShown, &p.dAltnShown, &p.dExtraShown,
                      &p.dTowShown, &p.dLwShown, &p.dFuelPred3RShown})
      io.Double(*d);

  // winds
  io.Raw(pg.HistoryWind, sizeof pg.HistoryWind);
  io.Long(pg.lHistoryWindWord);
  Pairs(io, s, FG_WIND, v);
  for (PlanPageValues& p : pg.Plan) {
    io.Raw(p.CrzWindShown, sizeof p.CrzWindShown);
    io.Long(p.lSatShown); io.Long(p.lSatAltShown);
  }

  // company-route list
  Pairs(io, s, FG_CORTE, v);
  CoRteList& r = pg.CoRte;
  io.Long(r.lLineCount); io.Long(r.lFirstLine); io.Long(r.lNbRoutes); io.Long(r.lRouteShown);
  io.Text(r.szName); io.Text(r.szFrom); io.Text(r.szTo); io.Raw(r.Cells, sizeof r.Cells);

  // PERF
  Pairs(io, s, FG_PERF, v);
  for (PlanPageValues& p : pg.Plan) {
    io.Doubles(p.dPerfShown); io.Double(p.dQnhShown); io.Long(p.lDh);
    io.Text(p.szApprShown); io.Doubles(p.dGaSpdShown);
  }
  io.Text(pg.szActMode);

  // the element counter and the F-PLN page values
  io.Long(s.lEltCounter);
  io.KnotsAsDouble(pg.lCstrSpdEntry); io.Text(pg.szCstrAltEntry);
  io.Long(pg.lSecFromActive); io.Long(s.lProcAltn); io.Long(pg.lClbDesChoice);
  io.Long(pg.lEngOut); io.Long(pg.lClockIsTakeOff); io.Longs(pg.lAltnNone);
  if (layout == PageLayout::kMidWide)
    for (FPLN& p : s.Plan) TransferAirportData(io, p);
  Pairs(io, s, FG_FPLN, v);

  // VERT REV
  Pairs(io, s, FG_VERTREV, v);
  io.Double(pg.dVrEfob); io.Double(pg.dVrExtra);
  for (PlanPageValues& p : pg.Plan) {
    io.KnotsAsDouble(p.lVrSpdLim); io.Text(p.szVrSpdLimAlt); io.Double(p.dVrUtc);
    io.KnotsAsDouble(p.lVrSpd); io.Text(p.szVrAlt); io.Double(p.dVrQnh);
  }

  // LAT REV and FIX INFO
  Pairs(io, s, FG_LATREV, v);
  io.Double(pg.dLatRevOffset); io.Text(pg.szNewDest); io.Double(pg.dLlXingStart);
  io.Long(pg.lLlXingIsLat); io.Long(pg.lLlXingIncr); io.Long(pg.lLlXingNo);
  io.Text(pg.szLatRevFrom);
  Pairs(io, s, FG_FIXINFO, v);
  for (FixInfoRef& f : pg.FixInfo) {
    io.Text(f.szFix); io.Text(f.szIcao);
    for (BddBearing& b : f.Radial) TransferBearing(io, b);
    io.Double(f.dAbeamDist); io.Double(f.dLat); io.Double(f.dLong); io.Long(f.lAbeam);
    TransferBearing(io, f.AbeamRadial);
    for (FixInfoXing& x : f.Xing) {
      io.Long(x.lFound); io.Long(x.lValid); io.Double(x.dLat); io.Double(x.dLong);
      io.Long(x.lLeg); io.Double(x.dDist); io.Double(x.dTime); io.Long(x.lAlt);
    }
  }

  // STEP ALTS
  Pairs(io, s, FG_STEP, v);
  io.Text(pg.szStepWpt); io.Long(pg.lStepAlt); io.Doubles(pg.dStepShown);
  for (PlanPageValues& p : pg.Plan) io.Long(p.lStepDist);

  // HOLD
  Pairs(io, s, FG_HOLD, v);
  io.Doubles(pg.dHoldShown);
  for (PlanPageValues& p : pg.Plan) {
    TransferBearing(io, p.HoldInbCrs); io.Text(p.szHoldTurn);
    io.Double(p.dHoldTime); io.Double(p.dHoldDist);
    TransferBearing(io, p.HoldRefCrs); io.Text(p.szHoldRefTurn);
    io.Double(p.dHoldRefTime); io.Double(p.dHoldRefDist);
    io.Long(p.lHoldRefCalTimeDist); io.Long(p.lHoldCalTimeDist);
  }

  // departure and arrival selection values
  io.Raw(s.lDepState, sizeof s.lDepState);
  io.Raw(s.lArrState, sizeof s.lArrState);
  TransferLastElt(io, s.LastDep, v);
  TransferLastElt(io, s.LastArr, v);

  // page doubles: the last one from 1.04, 360 bytes in its place before
  io.Double(pg.Plan[0].dPageDouble[0]); io.Double(pg.Plan[0].dPageDouble[1]);
  io.Double(pg.Plan[1].dPageDouble[0]);
  if (at(kV1_04)) io.Double(pg.Plan[1].dPageDouble[1]);
  else io.Skip(pl::kShortForm);

  // FLEX TO TEMP texts
  for (int32_t k = 0; k < 2; ++k) {
    if (at(kV4_101)) {
      io.Text(pg.Plan[k].szFlexTemp);
    } else if (!save) {
      std::snprintf(pg.Plan[k].szFlexTemp, sizeof pg.Plan[k].szFlexTemp, "%d",
                    static_cast<int>(s.Plan[k].lFlexTemp));
    }
  }

  // PROG
  Pairs(io, s, FG_PROG, v);
  if (at(kV2)) io.Long(pg.lProgCrzFl);
  io.Long(pg.lProgOptFl); io.Long(pg.lRecMaxFl); io.Doubles(pg.dProgShown);
  if (!at(kV3)) io.Skip(35 + 4 * 8);
  Pairs(io, s, FG_PROGVAL, v);
  io.Doubles(pg.dProgLine);

  // FUEL PRED, with the destination-alternates table as one sized record
  Pairs(io, s, FG_FUELPRED, v);
  io.Double(pg.dFuelPredGw); io.Double(pg.dFuelPredCg); io.Double(pg.dMinDestFob);
  io.Doubles(pg.dFuelPredShown);
  for (PlanPageValues& p : pg.Plan) { io.Double(p.dDestEfob); io.Long(p.lFuelPlanState); }
  {
    int32_t lBytes = save ? pg.lAltnTabCount * static_cast<int32_t>(sizeof(AltnListEntry)) : 0;
    if (save && !pg.pAltnTab) lBytes = 0;
    io.SizeWord(lBytes);
    if (save) {
      if (lBytes > 0) io.Raw(pg.pAltnTab, static_cast<size_t>(lBytes));
    } else if (!io.Failed()) {
      pg.pAltnTab = nullptr;
      pg.lAltnTabCount = 0;
      constexpr int32_t kMaxAltns = 1000;
      if (lBytes < 0 || lBytes % static_cast<int32_t>(sizeof(AltnListEntry)) != 0 ||
          lBytes / static_cast<int32_t>(sizeof(AltnListEntry)) > kMaxAltns) {
        io.Fail("alternates table of " + std::to_string(lBytes) + " bytes");
      } else if (lBytes > 0) {
        const int32_t n = lBytes / static_cast<int32_t>(sizeof(AltnListEntry));
        auto* tab = new (std::nothrow) AltnListEntry[n]();
        if (!tab) {
          io.Fail("no memory for the alternates table");
        } else {
          pg.pAltnTab = tab;
          pg.lAltnTabCount = n;
          io.Raw(tab, static_cast<size_t>(lBytes));
          for (int32_t i = 0; i < n; ++i) {
            Terminate(tab[i].Db.szIdent, sizeof tab[i].Db.szIdent);
            Terminate(tab[i].Db.szCoRte, sizeof tab[i].Db.szCoRte);
          }
        }
      }
    }
  }

  // ALTERNATE lists of both plans, OTHER ALTN among them
  Pairs(io, s, FG_ALTN, v);
  io.Text(pg.szAltnHead);
  for (int32_t k = 0; k < 2; ++k) {
    PlanPageValues& p = pg.Plan[k];
    io.Text(p.szAltnIdent); io.Long(p.lAltnDist);
    for (AltnLineValues& a : p.AltnLines) {
      io.Text(a.szCoRte); io.Text(a.szIdent); io.Double(a.dEfob); io.Long(a.lBrg);
      io.Long(a.lDist);
    }
    io.Text(p.szAltnChosen); io.Text(p.szAltnChosenRte);
    HandlerVars& hv = s.Vars[k];
    io.Text(hv.other.szIcao); io.Text(hv.other.szCoRte); io.Long(hv.other.lBrg);
    io.Double(hv.other.dDestLat); io.Double(hv.other.dDestLong);
    io.Double(hv.other.dLat); io.Double(hv.other.dLong);
    io.Long(hv.lAltnCount); io.Long(hv.lAltnCurrent); io.Long(hv.lAltnOtherCurrent);
    io.Longs(p.lAltnFirst);
    if (at(kV4_001)) {
      io.Double(s.Store.dAltnDouble[k]); io.Long(s.Store.lAltnWord[k]);
    } else if (!save) {
      s.Store.dAltnDouble[k] = 0.0; s.Store.lAltnWord[k] = 0;
    }
  }

  // the time-error flag and its neighbour
  if (at(kV4_104)) io.Long(s.lTimeErrAck); else if (!save) s.lTimeErrAck = 0;
  if (at(kV4)) io.Long(s.Store.lTimeErrWord); else if (!save) s.Store.lTimeErrWord = 0;

  // the last-passed waypoint
  io.Text(pg.LastWpt.szIdent); io.Double(pg.LastWpt.dUtc);
  io.Long(pg.LastWpt.lAlt); io.Long(pg.LastWpt.lSat); io.Long(pg.LastWpt.lWindDir);
  io.Long(pg.LastWpt.lWindSpd); io.Double(pg.LastWpt.dFob);

  // EQUI-TIME POINT: the members, from 2; before, 240 bytes of an older form
  Pairs(io, s, FG_ETP, v);
  if (at(kV2)) {
    EtpValues& e = pg.Etp;
    io.Longs(e.lWindDir); io.Longs(e.lWindSpd);
    for (auto& t : e.szIdent) io.Text(t);
    io.Doubles(e.dShown); io.Long(e.lEtpValid);
    for (auto& t : e.szAptIcao) io.Text(t);
    io.Doubles(e.dAptLat); io.Doubles(e.dAptLong);
    io.Double(e.dLat); io.Double(e.dLong); io.Double(e.dDist); io.Double(e.dTime);
    for (BddBearing& b : e.AptBrg) TransferBearing(io, b);
    io.Doubles(e.dAptDistFromEtp); io.Doubles(e.dAptTimeFromEtp);
    io.Doubles(e.dAptDist); io.Doubles(e.dAptTime); io.Double(e.dNextWptDist);
  } else {
    io.Skip(240);
    if (!save) pg.Etp = EtpValues{};
  }

  // CLOSEST AIRPORTS, from 2; before, 328 bytes passed over and the page at its start
  Pairs(io, s, FG_CLOSEST, v);
  if (at(kV2)) {
    ClosestAptTable& c = pg.Closest;
    for (auto& t : c.szIdent) io.Text(t);
    io.Doubles(c.dLat); io.Doubles(c.dLong); io.Doubles(c.dBrg); io.Doubles(c.dDist);
    io.Doubles(c.dTime); io.Doubles(c.dFuel); io.Doubles(c.dWind); io.Longs(c.lWindWord);
    io.Longs(c.lFlag); io.Long(c.lFrozen); io.Long(c.lNbLines); io.Long(c.lValid);
  } else {
    io.Skip(328);
    if (!save) {
      pg.Closest = ClosestAptTable{};
      pg.Closest.lFlag[0] = pg.Closest.lFlag[1] = 1;
      for (double& d : pg.Closest.dDist) d = DBL_MAX;
    }
  }

  // PREDICTIVE GPS, from 2 (before, the page at its start)
  if (!save && !at(kV2)) {
    pg.PredGps = PredGpsValues{};
    pg.PredGps.dDestEta = pg.PredGps.dWptEta = pg.PredGps.dTime = -1.0;
    for (int32_t& d : pg.PredGps.lDeselSat) d = -1;
    StartPairs(s, FG_PREDGPS);
  }
  if (at(kV2)) {
    Pairs(io, s, FG_PREDGPS, v);
    PredGpsValues& g = pg.PredGps;
    io.Double(g.dDestEta); io.Text(g.szWpt); io.Double(g.dWptEta); io.Long(g.lWord);
    io.Longs(g.lDeselSat); io.Long(g.lCount); io.Double(g.dTime);
  }

  // RTA of both plans, from 4.101 (before, none)
  if (!save && !at(kV4_101)) {
    for (PlanPageValues& p : pg.Plan) {
      std::memset(p.szRtaWpt, 0, sizeof p.szRtaWpt);
      p.dRtaTime = p.dRtaTakeOffTime = -1.0;
    }
    for (double& d : pg.dRtaShown) d = -1.0;
    StartPairs(s, FG_RTA);
  }
  if (at(kV4_101)) {
    Pairs(io, s, FG_RTA, v);
    for (PlanPageValues& p : pg.Plan) {
      io.Text(p.szRtaWpt); io.Double(p.dRtaTime); io.Double(p.dRtaTakeOffTime);
    }
    io.Doubles(pg.dRtaShown);
  }

  // the go-around destination: its text, its record and the destination copy
  if (at(kV4_001)) io.Text(s.GaDest.szTo);
  else if (!save) std::memcpy(s.GaDest.szTo, s.Plan[0].szTo, sizeof s.GaDest.szTo);
  TransferGaDest(io, s.GaDest, v);
  io.Raw(s.Store.DestCopy, at(kV1_02) ? pl::kShortForm : pl::kShortForm - 8);
  if (!save && !at(kV1_02)) std::memset(s.Store.DestCopy + pl::kShortForm - 8, 0, 8);

  // A/C STATUS factor values and the IDLE factor text
  if (at(kV4)) {
    io.Double(s.Store.dAcStatusValue); io.Double(pg.dPerfFactor); io.Double(pg.dIdleFactorValue);
  } else if (!save) {
    s.Store.dAcStatusValue = 0.0; pg.dPerfFactor = 1.0; pg.dIdleFactorValue = 1.0;
  }
  if (at(kV3)) io.Text(pg.szIdleFactor);
  else if (!save) std::snprintf(pg.szIdleFactor, sizeof pg.szIdleFactor, "+1.0");

  // the last page values
  io.Raw(s.Store.LastValues, sizeof s.Store.LastValues);

  // the own part of the numbered layouts
  if (layout == PageLayout::kNumbered || layout == PageLayout::kNumberedNoDirTo) {
    io.Where("the page-state block's own part");
    for (FPLN& p : s.Plan) TransferAirportData(io, p);
    if (layout == PageLayout::kNumbered) TransferDirTo(io, pg);
    io.Where("the page-state block");
  }
  // a file without them: no radial flown, none entered, as at the start
  if (!save && layout != PageLayout::kNumbered) {
    for (DirToRadialRec& r : pg.DirToRadial) r = DirToRadialRec{};
    for (DirToPageRec& d : pg.DirToEntered) d = DirToPageRec{};
    for (DirToPageRec& d : pg.DirToCurrent) d = DirToPageRec{};
  }

  if (save || io.Failed()) return;
  Terminate(pg.szChgCode, sizeof pg.szChgCode);
  Terminate(pg.szIdleFactor, sizeof pg.szIdleFactor);
  Terminate(pg.LastWpt.szIdent, sizeof pg.LastWpt.szIdent);
  for (auto& t : pg.Closest.szIdent) Terminate(t, sizeof t);
  for (FixInfoRef& f : pg.FixInfo) Terminate(f.szFix, sizeof f.szFix);
  // the source of every new element's id: it goes on counting
  if (s.lEltCounter < 0 || s.lEltCounter > fmgs::kStateMaxCounter)
    io.Fail("element counter " + std::to_string(s.lEltCounter));
  for (const FixInfoRef& f : pg.FixInfo)
    for (const FixInfoXing& x : f.Xing)
      if (x.lLeg < -1 || x.lLeg >= pt::kListSlots)
        io.Fail("FIX INFO crossing leg " + std::to_string(x.lLeg));
  if (pg.Closest.lNbLines < 0 || pg.Closest.lNbLines > 5)
    io.Fail("closest-airports line count " + std::to_string(pg.Closest.lNbLines));
  for (int32_t k = 0; k < 2; ++k) {
    HandlerVars& hv = s.Vars[k];
    // a list count beyond the table would index past it
    if (hv.lAltnCount < 0 || hv.lAltnCount > pg.lAltnTabCount) hv.lAltnCount = pg.lAltnTabCount;
    if (hv.lAltnCurrent < -1 || hv.lAltnCurrent >= hv.lAltnCount) hv.lAltnCurrent = -1;
  }
}

// --- the whole file ----------------------------------------------------------

void Transfer(Io& io, double& v, Stage& s) {
  const bool save = io.Saving();
  io.Where("the version");
  io.Double(v);
  if (io.Failed()) return;
  if (!save && v > kStateVersion) v = kStateVersion;  // a newer file is read as the newest known
  TransferPlan(io, v, s.Plan[0]);
  TransferPlan(io, v, s.Plan[1]);
  io.Where("the plan words");
  io.Long(s.lSecLinked);
  io.Long(s.lRevWpt);
  TransferPlan(io, v, s.Plan[2]);
  if (v >= kV2) {
    s.bBupRead[0] = true;
    TransferBackUp(io, v, s.Bup[0]);
    if (v >= kV3) {
      s.bBupRead[1] = true;
      TransferBackUp(io, v, s.Bup[1]);
    }
  }
  if (!save && (s.lRevWpt < -1 || s.lRevWpt >= pt::kListSlots))
    io.Fail("revised element " + std::to_string(s.lRevWpt));
  io.Where("the vertical predictions");
  if (v >= kV1_03) {
    io.Raw(s.VertPred, sizeof s.VertPred);
  } else {
    io.Skip(192);
    if (!save)
      for (VertPredRecord& r : s.VertPred) std::memset(&r, 0, sizeof(int32_t));
  }
  if (v >= kV1_01) io.Double(s.dVertPredDist);
  else if (!save) s.dVertPredDist = DBL_MAX;
  TransferPages(io, v, s);
  io.Where("the QFE word");
  if (v >= kV4_103) io.Long(s.lQfe);
}

// What the plan store guarantees of a plan, which every cycle relies on: a
// primary or secondary plan without elements names no destination and asks
// for no fuel planning (the temporary plan keeps its names when its elements
// go); a plan with elements holds a first element and its end-of-plan marker
// once, and ends on it or on the marker of its alternate part. Empty when
// good.
std::string PlanFault(const FPLN& p, const char* szPlan, const PlanPageValues* pv) {
  const std::string name(szPlan);
  // the cruise level the predictions and pages turn into feet: three digits
  // at most (-1: none)
  if (p.lCrzFl < -1 || p.lCrzFl > 999) return name + " cruise level " + std::to_string(p.lCrzFl);
  // the airports' elevations the steering adds its margins to: none
  // (kElevNone) up to as many feet above
  for (int32_t e : {p.lFromElev, p.lDestElev, p.lAltnElev})
    if (e < kElevNone || e > -kElevNone) return name + " elevation " + std::to_string(e);
  if (pv && (pv->lFuelPlanState < 0 || pv->lFuelPlanState > 3))
    return name + " fuel-planning state " + std::to_string(pv->lFuelPlanState);
  const int32_t n = p.lNbL;
  if (n == 0) {
    if (pv && p.szTo[0]) return name + " without elements names a destination";
    if (pv && pv->lFuelPlanState == 1) return name + " without elements asks for fuel planning";
    return {};
  }
  int32_t lEnd = -1, lEnds = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (!p.L[i]) return name + " with a missing element";
    if (p.L[i]->lType == pt::kEndFpln) {
      lEnd = i;
      ++lEnds;
    }
  }
  if (lEnds != 1 || lEnd < 1) return name + " without its end-of-plan marker";
  const int32_t lLast = p.L[n - 1]->lType;
  if (lEnd < n - 1 && lLast != pt::kNoAltn && lLast != pt::kEndAltn)
    return name + " without its alternate-part marker";
  return {};
}

std::string StageFault(const Stage& s) {
  const char* names[3] = {"primary plan", "secondary plan", "temporary plan"};
  for (int32_t k = 0; k < 3; ++k) {
    const std::string why = PlanFault(s.Plan[k], names[k], k < 2 ? &s.Pg.Plan[k] : nullptr);
    if (!why.empty()) return why;
  }
  fmgs::StateCheck c;
  c.Position(s.GaDest.dLat, s.GaDest.dLong, "go-around destination");
  c.Number(s.GaDest.dMagVar, "go-around destination");
  c.Number(s.GaDest.dAlt, "go-around destination");
  // the maximum level a cruise level entered or loaded is cut to
  c.Word(s.Pg.lRecMaxFl, 0, 999, "REC MAX FL");
  return c.Why();
}

// The live state as a stage (elements shared, not owned).
void TakeLive(Stage& s) {
  Context& c = Ctx();
  SPlanner& r = *c.pRec;
  s.Plan[0] = r.PrimaryFPLN;
  s.Plan[1] = r.SecondaryFPLN;
  s.Plan[2] = r.TmpyFPLN;
  s.lSecLinked = r.lSecLinked;
  s.lRevWpt = r.lRevWpt;
  s.lProcAltn = r.lProcAltn;
  s.Bup[0] = r.BackUpFPLN[0];
  s.Bup[1] = r.BackUpFPLN[1];
  std::memcpy(s.VertPred, r.VertPred, sizeof s.VertPred);
  s.dVertPredDist = r.dVertPredDist;
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    s.lEntered[i] = r.Fields.df[i].lEntered;
    s.lState[i] = r.Fields.df[i].lState;
  }
  s.Pg = r.Fields.Pages;
  s.lEltCounter = c.lEltCounter;
  s.GaDest = c.seq.GaDest;
  s.LastDep = c.lastDep;
  s.LastArr = c.lastArr;
  std::memcpy(s.lDepState, r.Fields.Dep.lState, sizeof s.lDepState);
  std::memcpy(s.lArrState, r.Fields.Arr.lState, sizeof s.lArrState);
  s.Vars[0] = c.fieldVars[0];
  s.Vars[1] = c.fieldVars[1];
  s.lTimeErrAck = r.lTimeErrAck;
  s.Store = c.stateStore;
  s.lQfe = c.pHost ? c.pHost->lQfe : 0;
}

// Frees what a stage owns after a refused restore.
void DropStage(Stage& s) {
  for (FPLN& p : s.Plan) FreeStagedPlan(p);
  for (int32_t k = 0; k < 2; ++k)
    if (s.bBupRead[k]) FreeList(s.Bup[k].lNbL, s.Bup[k].L, pt::kBackUpSlots);
  delete[] s.Pg.pAltnTab;
  s.Pg.pAltnTab = nullptr;
}

// The stage becomes the live state; what the live state owned goes.
void Commit(Stage& s) {
  Context& c = Ctx();
  SPlanner& r = *c.pRec;
  for (FPLN* p : {&r.PrimaryFPLN, &r.SecondaryFPLN, &r.TmpyFPLN}) FreeStagedPlan(*p);
  for (int32_t k = 0; k < 2; ++k)
    if (s.bBupRead[k]) FreeList(r.BackUpFPLN[k].lNbL, r.BackUpFPLN[k].L, pt::kBackUpSlots);
  delete[] r.Fields.Pages.pAltnTab;
  r.PrimaryFPLN = s.Plan[0];
  r.SecondaryFPLN = s.Plan[1];
  r.TmpyFPLN = s.Plan[2];
  r.lSecLinked = s.lSecLinked;
  r.lRevWpt = s.lRevWpt;
  r.lProcAltn = s.lProcAltn;
  for (int32_t k = 0; k < 2; ++k)
    if (s.bBupRead[k]) r.BackUpFPLN[k] = s.Bup[k];
  std::memcpy(r.VertPred, s.VertPred, sizeof s.VertPred);
  r.dVertPredDist = s.dVertPredDist;
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    r.Fields.df[i].lEntered = s.lEntered[i];
    r.Fields.df[i].lState = s.lState[i];
  }
  r.Fields.Pages = s.Pg;
  c.lEltCounter = s.lEltCounter;
  c.seq.GaDest = s.GaDest;
  c.lastDep = s.LastDep;
  c.lastArr = s.LastArr;
  std::memcpy(r.Fields.Dep.lState, s.lDepState, sizeof s.lDepState);
  std::memcpy(r.Fields.Arr.lState, s.lArrState, sizeof s.lArrState);
  c.fieldVars[0] = s.Vars[0];
  c.fieldVars[1] = s.Vars[1];
  r.lTimeErrAck = s.lTimeErrAck;
  c.stateStore = s.Store;
  // the company-route tables are not in the file: the restored list words
  // must not index the tables of the state before
  ReleaseRouteTables();
  c.routes = RouteTables{};
}

// The QFE rule: a minimum entered as an altitude is not taken as a height,
// nor the reverse.
void ApplyQfe(int32_t lFileQfe) {
  Context& c = Ctx();
  if (!c.pHost || lFileQfe == c.pHost->lQfe) return;
  SPlanner& r = *c.pRec;
  for (FPLN* p : {&r.PrimaryFPLN, &r.SecondaryFPLN}) {
    p->lMda = 0;
    p->lApprWord4[2] = 0;
  }
  for (PlannerField f : {PF_PerfApproachMda, PF_SecPerfApproachMda}) {
    r.Fields.df[f].lEntered = 0;
    r.Fields.df[f].lState = FIELD_BRACKETS;
  }
}

}  // namespace

bool LoadV1_03FPLN(const uint8_t* pOld, size_t lSize, EleFpln& out) {
  int32_t lType;
  std::memcpy(&lType, pOld, sizeof lType);
  if (!TypeValid(lType)) {
    Fmgs00DebugBreak(fmgs::kModPlanner, "LoadV1_03FPLN with EleFpln103.pW->lType = %d", lType);
    return false;
  }
  out = EleFpln{};
  auto* b = reinterpret_cast<uint8_t*>(&out);
  if (lType == pt::kAbeam) {
    std::memcpy(b, pOld, lSize > pl::kLongForm ? pl::kLongForm : lSize);
    return true;
  }
  const size_t n = lSize > pl::kLongForm - kOldShift ? pl::kLongForm - kOldShift : lSize;
  std::memcpy(b, pOld, kOldGapAt);
  if (n > kOldGapAt) std::memcpy(b + kOldGapAt + kOldShift, pOld + kOldGapAt, n - kOldGapAt);
  out.lTimeCstrKind = 0;
  out.lInMachSeg = 0;
  std::memset(b + kThirdEndWord, 0, sizeof(int32_t));
  if (lType == pt::kHold) std::memset(b + pl::kHoldPart, 0, pl::kLongForm - pl::kHoldPart);
  else if (lType >= pt::kDisco)
    std::memset(b + pl::kMarkerPart, 0, pl::kLongForm - pl::kMarkerPart);
  return true;
}

bool LoadV4_01FPLN(const uint8_t* pOld, size_t lSize, EleFpln& out) {
  int32_t lType;
  std::memcpy(&lType, pOld, sizeof lType);
  if (!TypeValid(lType)) {
    Fmgs00DebugBreak(fmgs::kModPlanner, "LoadV4_01FPLN with EleFpln401.pW->lType = %d", lType);
    return false;
  }
  out = EleFpln{};
  auto* b = reinterpret_cast<uint8_t*>(&out);
  std::memcpy(b, pOld, lSize > pl::kLongForm ? pl::kLongForm : lSize);
  out.lInMachSeg = 0;
  out.lTimeCstrKind = out.dTimeCstr >= 0.0 ? 1 : 0;
  if (lType == pt::kHold) std::memset(b + pl::kHoldPart, 0, pl::kLongForm - pl::kHoldPart);
  else if (lType >= pt::kDisco)
    std::memset(b + pl::kMarkerPart, 0, pl::kLongForm - pl::kMarkerPart);
  return true;
}

std::vector<uint8_t> StateBytes(double dVersion) {
  std::vector<uint8_t> out;
  if (!Ctx().pRec) return out;
  auto s = std::make_unique<Stage>();
  TakeLive(*s);
  out.reserve(256 * 1024);
  Io io(out);
  double v = dVersion;
  Transfer(io, v, *s);
  return out;
}

std::string RestoreFromBytes(const uint8_t* pBytes, size_t lSize) {
  Context& c = Ctx();
  if (!c.pRec) return "no record";
  if (lSize < sizeof(double)) return "file cut in the version";
  double v;
  std::memcpy(&v, pBytes, sizeof v);
  if (!std::isfinite(v) || v <= 0.0) return "version not a positive number";
  // a newer version is read as the newest this program knows
  if (v > kStateVersion) v = kStateVersion;

  // One reading of the whole file into a stage, a tagless 5.0 page-state
  // block taken as `unnumbered`: "" and the stage, or why it was refused.
  bool bUnnumbered = false;
  auto read = [&](PageLayout unnumbered, std::unique_ptr<Stage>& out) -> std::string {
    auto s = std::make_unique<Stage>();
    TakeLive(*s);
    // what the file replaces starts empty in the stage; the plans as reset
    for (FPLN& p : s->Plan) ResetStagedPlan(p);
    // the back-up plans the file holds (the first from 2, both from 3)
    if (v >= kV2) s->Bup[0] = BackUpFpln{};
    if (v >= kV3) s->Bup[1] = BackUpFpln{};
    s->Pg.pAltnTab = nullptr;
    s->Pg.lAltnTabCount = 0;
    s->Unnumbered = unnumbered;
    Io io(pBytes, lSize);
    double dRead = v;
    Transfer(io, dRead, *s);
    bUnnumbered = s->bUnnumbered;
    // an unnumbered layout is known only by reading the whole file; any
    // file is taken only as it was written, nothing after its last item
    if (!io.Failed() && io.Left() != 0)
      io.Fail(std::to_string(io.Left()) + (bUnnumbered ? " bytes after the QFE word" : " bytes after the last item"));
    if (!io.Failed()) io.Fail(StageFault(*s));
    if (io.Failed()) {
      DropStage(*s);
      return io.Why();
    }
    out = std::move(s);
    return {};
  };
  std::unique_ptr<Stage> s;
  std::string why = read(PageLayout::kMidWide, s);
  // a 5.0 file saved before the layout number is read by the last layout
  // written then, or refused under its name
  if (bUnnumbered && !why.empty())
    return "page-state block of the unnumbered 5.0 layout (saved before layout " + std::to_string(kPageLayout) +
           ") not read: " + why;
  if (!why.empty()) return why;
  const int32_t lFileQfe = v >= kV4_103 ? s->lQfe : (c.pHost ? c.pHost->lQfe : 0);
  Commit(*s);
  ApplyQfe(lFileQfe);
  SPlanner& r = *c.pRec;
  for (FPLN* p : {&r.PrimaryFPLN, &r.SecondaryFPLN, &r.TmpyFPLN}) RestoreSpdLimits(*p);
  // PERF's model speeds (economy speeds, F=, S=, O=, VLS and VAPP) are not
  // in this file: worked out again from the restored weights as the next
  // prediction run would, so that PERF APPR shows them from the first cycle
  FillModelSpeeds(r.PrimaryFPLN);
  FillModelSpeeds(r.SecondaryFPLN);
  // DECELERATE and ENTER DEST DATA already shown stay shown, not posted again
  c.seq.lRestored = 1;
  c.pred.lRestored = 1;
  return {};
}

int32_t MemoVar(int32_t lCode) {
  constexpr int32_t kMod = fmgs::kModPlanner;
  if (!Ctx().pRec) return 0;
  if (lCode == INIT_SAVE) {
    if (Fmgs00SaveLoad(SL_OPEN_WRITE, kMod, nullptr, 0) != 0) return 0;
    std::vector<uint8_t> bytes = StateBytes(kStateVersion);
    // one block: a failed write leaves nothing more to write
    Fmgs00SaveLoad(SL_WRITE, kMod, bytes.data(), static_cast<int32_t>(bytes.size()));
    Fmgs00SaveLoad(SL_CLOSE_WRITE, kMod, nullptr, 0);
    return 0;
  }
  if (lCode != INIT_RESTORE) return 0;
  if (Fmgs00SaveLoad(SL_OPEN_READ, kMod, nullptr, 0) != 0) return 0;
  std::string why;
  std::vector<uint8_t> bytes;
  const bool bHostSaid = stateio::ReadOpenFile(kMod, bytes, why);
  if (bHostSaid) return 0;  // refused, and reported, by the host services
  if (why.empty()) why = RestoreFromBytes(bytes.data(), bytes.size());
  if (!why.empty())
    Fmgs00NewsSend(kMod, ERR_STATE_FILE, "PLANNER state file refused: %s.\n", why.c_str());
  return 0;
}

}  // namespace planner
