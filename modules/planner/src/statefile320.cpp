// The A320 state file (module 10, file 18), written at version 3.206 and
// read from 2.01 on:
//      8   version (double); none below 2.02 (the file is read as 2.01)
//   plan   PrimaryFPLN, SecondaryFPLN (plan block below)
//      4   lSecLinked, 4 lRevWpt
//   plan   TmpyFPLN
//      .   module part (TransferModule): the vertical prediction points,
//          the descriptor states by group, the page values and the working
//          values of the pages, each at its width, with the gates of older
//          versions; list blocks and working blocks as sized blocks;
//          from 3.206 the part may end with a tagged part of this program's
//          own values (OwnPart below)
// Plan block: the plan's leading word (and an ignored word below 3), its
// elements as 312-byte blocks with their size words (older forms below 2.1),
// the two engine-out lists, then the plan members of kPlanBlock320 one by
// one at their widths, with the gates of older versions.
// The restore reads into a stage (a copy of the record) and takes it only
// when the whole file was read and checked; otherwise PLANNER keeps its
// state. Compiled into the A320 edition only.
#include <array>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "fmgs/statecheck.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/inita.h"
#include "planner/predictions.h"
#include "planner/statefile.h"
#include "px/path.h"
#include "statefile_io.h"

namespace pt = planner_traits;

namespace planner {
namespace {

using stateio::Io;
using stateio::kMaxFileBytes;

constexpr double kV2_01 = 2.01, kV2_02 = 2.02, kV2_1 = 2.1, kV3 = 3.0, kV3_001 = 3.001;
constexpr double kV3_2 = 3.2, kV3_202 = 3.202, kV3_203 = 3.203, kV3_205 = 3.205, kV3_206 = 3.206;
// The tagged part at the end of the module part (3.206 files): its tag,
// its layout number, then its values in their order:
//      4   tag "PXMP" (50 58 4d 50)
//      4   layout number (kOwnLayout)
//      4   lSecFromActive: the secondary plan is the active one's copy
// A file without the tag (the layout written before the part, or any older
// version) restores the values as at start-up; another layout number or a
// part cut short refuses the file.
constexpr int32_t kOwnTag = 0x504d5850;  // "PXMP" in file order
constexpr int32_t kOwnLayout = 1;        // the only layout written and read
// The largest sized block in a file.
constexpr int32_t kMaxBlockBytes = 1 << 20;
constexpr int32_t kElementBytes = 312;
static_assert(sizeof(EleFpln) == kElementBytes);

bool TypeValid(int32_t lType) { return lType >= 1 && lType <= pt::kLastType; }

void FreeList(int32_t& lNb, EleFpln** L, int32_t lSlots) {
  const int32_t n = lNb < 0 ? 0 : (lNb > lSlots ? lSlots : lNb);
  for (int32_t i = 0; i < n; ++i) std::free(L[i]);
  for (int32_t i = 0; i < lSlots; ++i) L[i] = nullptr;
  lNb = 0;
}

void Terminate(char* t, size_t n) {
  if (!std::memchr(t, '\0', n)) t[n - 1] = '\0';
}

// The older element forms: EleFpln203 (288 bytes, files 2.02 to below
// 2.1) and EleFpln201 (232 bytes, below 2.02), converted range by range
// ({offset in the element, offset in the old form, bytes}); what no range
// names is zero, with the values set below. The ident at 108 moves whole
// (eight bytes) in both forms.
struct Range {
  uint16_t lDst, lSrc, lLen;
};
constexpr size_t kOld203 = 288, kOld201 = 232;
constexpr Range k203Plain[] = {{0, 0, 4},     {8, 8, 76},    {88, 88, 28},   {116, 116, 12},
                               {128, 128, 20}, {152, 152, 60}, {228, 212, 24}, {252, 236, 5},
                               {257, 241, 3},  {260, 244, 16}, {280, 264, 24}};
constexpr Range k203Hold[] = {{0, 0, 232}};
constexpr Range k203Marker[] = {{0, 0, 112}};
constexpr Range k201Plain[] = {{0, 0, 4},     {8, 8, 16},    {32, 24, 52},  {88, 80, 28},
                               {116, 108, 12}, {128, 120, 8}, {160, 128, 52}, {228, 180, 52}};
constexpr Range k201Marker[] = {{0, 0, 4}, {8, 8, 16}, {32, 32, 76}};
// the hold: as the plain types up to 159, then its own; the old record ends
// at 232, so the last range stops there
constexpr Range k201Hold[] = {{0, 0, 4},     {8, 8, 16},     {32, 24, 52},  {88, 80, 28},
                              {116, 108, 12}, {128, 120, 8},  {160, 128, 32}, {192, 164, 4},
                              {196, 176, 5},  {201, 181, 5},  {208, 184, 8},  {224, 192, 4},
                              {228, 208, 24}};
constexpr double kTwoPi = 6.283185307179586;

template <size_t N>
void Apply(const Range (&r)[N], uint8_t* e, const uint8_t* old, bool bToElement) {
  for (const Range& k : r) {
    if (bToElement) std::memcpy(e + k.lDst, old + k.lSrc, k.lLen);
    else std::memcpy(const_cast<uint8_t*>(old) + k.lSrc, e + k.lDst, k.lLen);
  }
}

void PutDouble(uint8_t* p, size_t at, double d) { std::memcpy(p + at, &d, sizeof d); }
double GetDouble(const uint8_t* p, size_t at) {
  double d;
  std::memcpy(&d, p + at, sizeof d);
  return d;
}

// Moves one element between its form and the old form of the version
// (bToElement: old -> element). The old type decides the ranges.
void Convert(bool b203, int32_t lType, uint8_t* e, uint8_t* old, bool bToElement) {
  const bool bHold = lType == pt::kHold;
  const bool bMarker = lType >= pt::kDisco && lType <= pt::kNoAltn;
  if (b203) {
    if (bHold) Apply(k203Hold, e, old, bToElement);
    else if (bMarker) Apply(k203Marker, e, old, bToElement);
    else Apply(k203Plain, e, old, bToElement);
    if (bToElement && !bHold && !bMarker) PutDouble(e, 216, -1.0);
    return;
  }
  if (bHold) Apply(k201Hold, e, old, bToElement);
  else if (bMarker) Apply(k201Marker, e, old, bToElement);
  else Apply(k201Plain, e, old, bToElement);
  if (bToElement && bHold) PutDouble(e, 216, GetDouble(old, 184) * kTwoPi + GetDouble(old, 40));
}

// An old element into the current form: false (after its debug line) for
// an old type outside 1..20, which is converted as a plain type and given
// type 2.
bool LoadOld(bool b203, const uint8_t* pOld, size_t lSize, EleFpln& out) {
  const size_t n = b203 ? kOld203 : kOld201;
  uint8_t old[kOld203] = {};
  std::memcpy(old, pOld, lSize < n ? lSize : n);
  int32_t lType;
  std::memcpy(&lType, old, sizeof lType);
  const bool bOk = TypeValid(lType);
  if (!bOk) {
    if (b203)
      Fmgs00DebugBreak(fmgs::kModPlanner, "LoadV2_03FPLN with EleFpln203.pW->lType = %d", lType);
    else
      Fmgs00DebugBreak(fmgs::kModPlanner, "LoadV2_01FPLN with EleFpln201.pW->lType = %d", lType);
    lType = pt::kWaypoint;
  }
  out = EleFpln{};
  Convert(b203, lType, reinterpret_cast<uint8_t*>(&out), old, true);
  out.lType = lType;
  return bOk;
}

// One element: the size word 312 and the element as in memory (an older
// version: its form). A type outside 1..20 is reported and written as 2.
void SaveElement(Io& io, double v, const EleFpln& e, bool bEos) {
  EleFpln w = e;
  if (!TypeValid(w.lType)) {
    if (bEos)
      Fmgs00DebugBreak(fmgs::kModPlanner, "MemoFPLN with pFP->EOS[ iK ].L[ iI ].pW->lType = %d", w.lType);
    else
      Fmgs00DebugBreak(fmgs::kModPlanner, "MemoFPLN with pFP->L[ iI ].pW->lType = %d", w.lType);
    w.lType = pt::kWaypoint;
  }
  if (v >= kV2_1) {
    int32_t lSize = kElementBytes;
    io.SizeWord(lSize);
    io.Raw(&w, sizeof w);
    return;
  }
  // the older form of the version (files for tests)
  const bool b203 = v >= kV2_02;
  uint8_t old[kOld203] = {};
  Convert(b203, w.lType, reinterpret_cast<uint8_t*>(&w), old, false);
  int32_t lSize = static_cast<int32_t>(b203 ? kOld203 : kOld201);
  io.SizeWord(lSize);
  io.Raw(old, static_cast<size_t>(lSize));
}

EleFpln* LoadElement(Io& io, double v) {
  int32_t lSize = 0;
  io.SizeWord(lSize);
  if (io.Failed()) return nullptr;
  const int32_t lWant = v >= kV2_1 ? kElementBytes : v >= kV2_02 ? static_cast<int32_t>(kOld203)
                                                                  : static_cast<int32_t>(kOld201);
  if (lSize != lWant) {
    io.Fail("element size word " + std::to_string(lSize));
    return nullptr;
  }
  EleFpln e{};
  if (v >= kV2_1) {
    io.Raw(&e, sizeof e);
    if (io.Failed()) return nullptr;
    if (!TypeValid(e.lType)) {
      io.Fail("element type " + std::to_string(e.lType));
      return nullptr;
    }
  } else {
    uint8_t old[kOld203];
    io.Raw(old, static_cast<size_t>(lSize));
    if (io.Failed()) return nullptr;
    LoadOld(v >= kV2_02, old, static_cast<size_t>(lSize), e);
  }
  // the numbers an element brings: its points on the globe, its leg and
  // prediction values finite
  fmgs::StateCheck check;
  check.Position(e.dLat, e.dLong, "element position");
  check.Position(e.dRefLat, e.dRefLong, "element reference point");
  for (double d : {e.dMagVar, e.dPredAlt, e.dLegCrs, e.dLegDist, e.dPathAngle, e.dPredSpd, e.dPredMach,
                   e.dPredGs, e.dEfob, e.dPredTime, e.dSpdCstr, e.dTimeCstr})
    check.Number(d, "element value");
  if (!check.Why().empty()) {
    io.Fail(check.Why());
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

// A count and its elements; a count above the list's capacity is refused
// before any element is read.
void TransferList(Io& io, double v, int32_t& lNb, EleFpln** L, int32_t lCapacity, bool bEos) {
  if (io.Saving()) {
    const int32_t n = lNb < 0 ? 0 : (lNb > lCapacity ? lCapacity : lNb);
    int32_t lWritten = 0;
    for (int32_t i = 0; i < n; ++i)
      if (L[i]) ++lWritten;
    io.Long(lWritten);
    for (int32_t i = 0; i < n; ++i)
      if (L[i]) SaveElement(io, v, *L[i], bEos);
    return;
  }
  int32_t n = 0;
  io.Long(n);
  if (io.Failed()) return;
  if (n < 0 || n > lCapacity) {
    io.Fail("count " + std::to_string(n) + (bEos ? " in an engine-out list" : " in a plan"));
    return;
  }
  for (int32_t i = 0; i < n && !io.Failed(); ++i)
    if (EleFpln* e = LoadElement(io, v)) L[lNb++] = e;
}

// One member of the plan block at the version's width.
void TransferItem(Io& io, double v, FPLN& p, const PlanItem320& it) {
  auto* m = reinterpret_cast<uint8_t*>(&p) + it.lOffset;
  const bool save = io.Saving();
  switch (it.gate) {
    case PG_ALL:
      io.Raw(m, it.lWidth);
      return;
    case PG_FROM_2_1_ONE:
      if (v >= kV2_1) io.Raw(m, it.lWidth);
      else if (!save) { const int32_t one = 1; std::memcpy(m, &one, sizeof one); }
      return;
    case PG_TEXT8_BELOW_2_1:
      if (v >= kV2_1) {
        io.Raw(m, it.lWidth);
      } else {
        if (!save) std::memset(m, 0, it.lSize);
        io.Raw(m, 8);
      }
      return;
    case PG_FROM_2_1_NONE:
      if (v >= kV2_1) {
        io.Raw(m, it.lWidth);
      } else if (!save) {
        if (it.lOffset == offsetof(FPLN, dPredPlanValue)) p.dPredPlanValue = -1.0;
        else std::memset(m, 0, it.lSize);
      }
      return;
    case PG_POS_BELOW_2_02:
      if (v >= kV2_02) io.Raw(m, it.lWidth);
      else io.Raw(m, sizeof(double));  // the value alone; its words keep theirs
      return;
    case PG_FROM_2_02:
      if (v >= kV2_02) io.Raw(m, it.lWidth);
      return;
    case PG_ZERO_2_02:
      if (v >= kV2_02) io.Raw(m, it.lWidth);
      else if (!save) std::memset(m, 0, it.lSize);
      return;
    case PG_NARROW_2_02:
      io.Raw(m, v >= kV2_02 ? it.lWidth : 4);
      return;
    case PG_SKIP4_2_02:
      if (!(v >= kV2_02)) io.Skip(4);
      io.Raw(m, it.lWidth);
      return;
    case PG_DIST_COPY_2_02:
      if (v >= kV2_02) io.Raw(m, it.lWidth);
      else if (!save) p.dDistDestRef = p.dDistDest;
      return;
    case PG_TYPE_2_02:
      io.Raw(m, it.lWidth);
      if (!save && !(v >= kV2_02))
        for (int32_t& t : p.lTypeAppr)
          if (t > 0) ++t;
      return;
    case PG_TEXT5_2_02:
      if (v >= kV2_02) {
        io.Raw(m, it.lWidth);
      } else {
        if (!save) std::memset(m, 0, it.lSize);
        io.Raw(m, 5);
        if (!save) m[5] = '\0';
      }
      return;
    case PG_EMPTY_2_02:
      if (v >= kV2_02) io.Raw(m, it.lWidth);
      else if (!save) std::memset(m, 0, it.lSize);
      return;
    case PG_STEP_CLIMB:
      if (v >= kV3_206) {
        io.Raw(m, it.lWidth);
      } else if (save) {
        // the older form: the step-descent group a second time
        const size_t lFrom = it.lOffset - offsetof(FPLN, lStepClbFlag) + offsetof(FPLN, lStepDesFlag);
        io.Raw(reinterpret_cast<uint8_t*>(&p) + lFrom, it.lWidth);
      } else {
        io.Skip(it.lWidth);  // read and dropped: the climb group keeps its value
      }
      return;
  }
}

// --- the module part -------------------------------------------------------

// Each field's value: its size and whether it is a text (the file's width
// may differ from the member's: the common bytes move, the rest of a text
// is zero).
struct ValueShape {
  uint16_t lSize;
  bool bText;
  bool bNumber;  // a double, which the pages and predictions compute with
};
#define P 'P'
#define S 'S'
#define N 'N'
const ValueShape* ValueShapes() {
  static ValueShape shapes[PF_COUNT];
  static bool bBuilt = false;
  if (bBuilt || !Ctx().pRec) return shapes;
  SPlanner& rec = *Ctx().pRec;
  [[maybe_unused]] PlannerPageValues& pg = rec.Fields.Pages;
  [[maybe_unused]] FPLN& pl = rec.PrimaryFPLN;
  [[maybe_unused]] PlanPageValues& pv = pg.Plan[0];
#define PX_SHAPE(id, plan, value, fmt, ent, st, h, twin, grp)                                 \
  {                                                                                          \
    using T = std::remove_reference_t<decltype(value)>;                                      \
    shapes[PF_##id] = {static_cast<uint16_t>(sizeof(T)),                                     \
                       std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>,  \
                       std::is_same_v<T, double>};                                           \
  }
  PLANNER_FIELDS(PX_SHAPE)
#undef PX_SHAPE
  bBuilt = true;
  return shapes;
}
#undef P
#undef S
#undef N

// The working values of the pages the file holds that no record member
// holds: kept as bytes, in the file's order, written back as read.
std::vector<uint8_t>& WorkingBytes() {
  static std::vector<uint8_t> b;
  return b;
}

// Everything the file replaces, staged: a copy of the record whose plans,
// list blocks and working values the file fills.
struct Stage {
  SPlanner* r = nullptr;           // heap copy of the record
  std::vector<uint8_t> working;    // the working values read (restore)
  size_t lWorkingAt = 0;           // the next working value written (save)
  double v = kStateVersion;
  ~Stage() { std::free(r); }
};

class ModulePart {
 public:
  ModulePart(Io& io, Stage& s) : io_(io), s_(s), r_(*s.r), live_(Ctx().pRec) {}

  void Run();

 private:
  bool At(double g) const { return s_.v >= g; }
  bool Saving() const { return io_.Saving(); }

  // n bytes of a member of the staged record.
  void Mem(void* p, size_t n) { io_.Raw(p, n); }
  // The second side of a list that the file's version has not: empty, no item chosen.
  template <class L>
  static void EmptySide(L& l) {
    l.lNbItems[1] = 0;
    l.lPlanItem[1] = l.lChosen[1] = -1;
  }
  // A field's value at the file's width.
  void Val(PlannerField id, size_t w) {
    const ValueShape& sh = ValueShapes()[id];
    const char* liveAt = static_cast<const char*>(live_->Fields.df[id].pValue);
    auto* at = reinterpret_cast<uint8_t*>(&r_) + (liveAt - reinterpret_cast<const char*>(live_));
    const size_t n = w < sh.lSize ? w : sh.lSize;
    if (!Saving() && sh.bText) std::memset(at, 0, sh.lSize);
    io_.Raw(at, n);
    if (w > n) io_.Skip(w - n);
    if (!Saving() && sh.bText && !io_.Failed()) Terminate(reinterpret_cast<char*>(at), sh.lSize);
    if (!Saving() && sh.bNumber && n == sizeof(double) && !io_.Failed()) {
      double d;
      std::memcpy(&d, at, sizeof d);
      if (!fmgs::StateNumberOk(d)) io_.Fail("field value not a finite number");
    }
  }
  // The lEntered of a field.
  void Entered(PlannerField id) { io_.Long(r_.Fields.df[id].lEntered); }
  // lEntered and lState of the fields of a group, from its k-th for n.
  void Pairs(PlannerFieldGroup g, int32_t k = 0, int32_t n = -1) {
    int32_t i = 0;
    for (int32_t f = 0; f < PF_COUNT; ++f) {
      if (FieldTable(static_cast<PlannerField>(f)).group != g) continue;
      // below 2.02 two ignored words stand before the third-line states of
      // the PERF CLB, CRZ and DES pages of both plans
      if (!At(kV2_02) && (f == PF_PerfClb3L || f == PF_SecPerfClb3L || f == PF_PerfCrz3L ||
                          f == PF_SecPerfCrz3L || f == PF_PerfDesMach || f == PF_SecPerfDesMach))
        io_.Skip(8);
      if (i >= k && (n < 0 || i < k + n)) {
        io_.Long(r_.Fields.df[f].lEntered);
        io_.Long(r_.Fields.df[f].lState);
      }
      ++i;
    }
  }
  // A working value of n bytes, stored on `stored` bytes (0: absent from
  // the version: the restore keeps the value held before).
  void Keep(size_t n, size_t stored) {
    std::vector<uint8_t>& w = WorkingBytes();
    uint8_t buf[512] = {};
    if (s_.lWorkingAt + n <= w.size()) std::memcpy(buf, w.data() + s_.lWorkingAt, n);
    s_.lWorkingAt += n;
    if (Saving()) {
      io_.Raw(buf, stored);
      return;
    }
    if (stored > 0) {
      std::memset(buf, 0, n);
      io_.Raw(buf, stored);
    }
    if (!io_.Failed()) s_.working.insert(s_.working.end(), buf, buf + n);
  }
  void Keep(size_t n) { Keep(n, n); }
  // A working element copy: 312 bytes; absent below 2.1 (the first copy),
  // the 232-byte older form below 2.02, its magnetic variation computed.
  void KeepElement(bool bFirst) {
    if (bFirst && !At(kV2_1)) {
      Keep(kElementBytes, 0);
      return;
    }
    if (At(kV2_02)) {
      Keep(kElementBytes);
      return;
    }
    std::vector<uint8_t>& w = WorkingBytes();
    EleFpln e{};
    if (s_.lWorkingAt + sizeof e <= w.size()) std::memcpy(&e, w.data() + s_.lWorkingAt, sizeof e);
    s_.lWorkingAt += sizeof e;
    uint8_t old[kOld201] = {};
    if (Saving()) {
      Convert(false, e.lType, reinterpret_cast<uint8_t*>(&e), old, false);
      io_.Raw(old, sizeof old);
      return;
    }
    io_.Raw(old, sizeof old);
    if (io_.Failed()) return;
    LoadOld(false, old, sizeof old, e);
    const SCompute* k = Ctx().pCompute;
    if (k && k->CalcMagVar) e.dMagVar = k->CalcMagVar(e.dLat, e.dLong);
    const auto* b = reinterpret_cast<const uint8_t*>(&e);
    s_.working.insert(s_.working.end(), b, b + sizeof e);
  }
  // A working block: its size word and bytes.
  void KeepBlock() {
    if (Saving()) {
      std::vector<uint8_t>& w = WorkingBytes();
      int32_t lSize = 0;
      if (s_.lWorkingAt + 4 <= w.size()) std::memcpy(&lSize, w.data() + s_.lWorkingAt, 4);
      if (lSize < 0 || s_.lWorkingAt + 4 + static_cast<size_t>(lSize) > w.size()) lSize = 0;
      io_.SizeWord(lSize);
      if (lSize > 0) io_.Raw(w.data() + s_.lWorkingAt + 4, static_cast<size_t>(lSize));
      s_.lWorkingAt += 4 + static_cast<size_t>(lSize);
      return;
    }
    int32_t lSize = 0;
    io_.SizeWord(lSize);
    if (io_.Failed()) return;
    if (lSize < 0 || lSize > kMaxBlockBytes || static_cast<size_t>(lSize) > io_.Left()) {
      io_.Fail("working block size word " + std::to_string(lSize));
      return;
    }
    s_.lWorkingAt += 4 + static_cast<size_t>(lSize);
    const size_t at = s_.working.size();
    s_.working.resize(at + 4 + static_cast<size_t>(lSize));
    std::memcpy(s_.working.data() + at, &lSize, 4);
    io_.Raw(s_.working.data() + at + 4, static_cast<size_t>(lSize));
  }
  // A list block of a procedure page: its size word and the side's items.
  template <class L>
  void List(L& l, int32_t side, size_t lItem) {
    using Item = std::remove_pointer_t<std::remove_reference_t<decltype(l.pItems[0])>>;
    int32_t n = l.pItems[side] && l.lNbItems[side] > 0 ? l.lNbItems[side] : 0;
    if (Saving()) {
      int32_t lSize = n * static_cast<int32_t>(lItem);
      io_.SizeWord(lSize);
      if (lSize > 0) io_.Raw(l.pItems[side], static_cast<size_t>(lSize));
      return;
    }
    int32_t lSize = 0;
    io_.SizeWord(lSize);
    if (io_.Failed()) return;
    n = l.lNbItems[side];
    if (lSize < 0 || lSize > kMaxBlockBytes || lSize % static_cast<int32_t>(lItem) != 0 ||
        (lSize > 0 && lSize / static_cast<int32_t>(lItem) != n) || (lSize == 0 && n > 0)) {
      io_.Fail("list block size word " + std::to_string(lSize));
      return;
    }
    if (lSize == 0) {
      // an empty list points at no item (0: as a record never used leaves it)
      l.lNbItems[side] = 0;
      if (l.lPlanItem[side] < -1 || l.lPlanItem[side] > 0 || l.lChosen[side] < -1 || l.lChosen[side] > 0)
        io_.Fail("list item index beyond its list");
      return;
    }
    if (static_cast<size_t>(lSize) > io_.Left()) {
      io_.Fail("file cut in the procedure lists");
      return;
    }
    auto* p = static_cast<Item*>(std::calloc(static_cast<size_t>(n), lItem));
    if (!p) {
      io_.Fail("no memory for a list");
      return;
    }
    l.pItems[side] = p;  // the stage owns it from here
    io_.Raw(p, static_cast<size_t>(lSize));
    if (l.lPlanItem[side] < -1 || l.lPlanItem[side] >= n || l.lChosen[side] < -1 || l.lChosen[side] >= n)
      io_.Fail("list item index beyond its list");
  }
  template <class L>
  void ListHead(L& l) {
    io_.Raw(&l, offsetof(L, pItems));
    if (!Saving() && !io_.Failed())
      for (int32_t k = 0; k < 2; ++k)
        if (l.lNbItems[k] < 0) io_.Fail("list count " + std::to_string(l.lNbItems[k]));
  }
  // The ALTERNATE page's values of one plan (0 primary, 1 secondary).
  void Alternate(int32_t k);
  // The tagged part after the items.
  void OwnPart();

  Io& io_;
  Stage& s_;
  SPlanner& r_;
  const SPlanner* live_;
};

#define F(name) PF_##name
#define FS(name) (k ? PF_Sec##name : PF_##name)

void ModulePart::Alternate(int32_t k) {
  const int32_t lLines = At(kV3_205) ? 8 : 4;
  static const PlannerField kIdent[2][8] = {
      {F(AltnLineIdent1), F(AltnLineIdent2), F(AltnLineIdent3), F(AltnLineIdent4), F(AltnLineIdent5),
       F(AltnLineIdent6), F(AltnLineIdent7), F(AltnLineIdent8)},
      {F(SecAltnLineIdent1), F(SecAltnLineIdent2), F(SecAltnLineIdent3), F(SecAltnLineIdent4),
       F(SecAltnLineIdent5), F(SecAltnLineIdent6), F(SecAltnLineIdent7), F(SecAltnLineIdent8)}};
  static const PlannerField kRte[2][8] = {
      {F(AltnLineRte1), F(AltnLineRte2), F(AltnLineRte3), F(AltnLineRte4), F(AltnLineRte5), F(AltnLineRte6),
       F(AltnLineRte7), F(AltnLineRte8)},
      {F(SecAltnLineRte1), F(SecAltnLineRte2), F(SecAltnLineRte3), F(SecAltnLineRte4), F(SecAltnLineRte5),
       F(SecAltnLineRte6), F(SecAltnLineRte7), F(SecAltnLineRte8)}};
  static const PlannerField kBrg[2][8] = {
      {F(AltnLineBrg1), F(AltnLineBrg2), F(AltnLineBrg3), F(AltnLineBrg4), F(AltnLineBrg5), F(AltnLineBrg6),
       F(AltnLineBrg7), F(AltnLineBrg8)},
      {F(SecAltnLineBrg1), F(SecAltnLineBrg2), F(SecAltnLineBrg3), F(SecAltnLineBrg4), F(SecAltnLineBrg5),
       F(SecAltnLineBrg6), F(SecAltnLineBrg7), F(SecAltnLineBrg8)}};
  static const PlannerField kDist[2][8] = {
      {F(AltnLineDist1), F(AltnLineDist2), F(AltnLineDist3), F(AltnLineDist4), F(AltnLineDist5),
       F(AltnLineDist6), F(AltnLineDist7), F(AltnLineDist8)},
      {F(SecAltnLineDist1), F(SecAltnLineDist2), F(SecAltnLineDist3), F(SecAltnLineDist4),
       F(SecAltnLineDist5), F(SecAltnLineDist6), F(SecAltnLineDist7), F(SecAltnLineDist8)}};
  static const PlannerField kEfob[2][8] = {
      {F(AltnLineEfob1), F(AltnLineEfob2), F(AltnLineEfob3), F(AltnLineEfob4), F(AltnLineEfob5),
       F(AltnLineEfob6), F(AltnLineEfob7), F(AltnLineEfob8)},
      {F(SecAltnLineEfob1), F(SecAltnLineEfob2), F(SecAltnLineEfob3), F(SecAltnLineEfob4),
       F(SecAltnLineEfob5), F(SecAltnLineEfob6), F(SecAltnLineEfob7), F(SecAltnLineEfob8)}};
  if (!At(kV2_1)) {
    // the older layout: no OTHER ALTN ident and distance, no list columns,
    // the 11-character texts on 8 bytes, the states of 1L and 1R alone
    Keep(3);
    Keep(11, 8);
    Keep(4);
    Val(FS(AltnChosen), 5);
    Val(FS(AltnChosenRte), 8);
    if (k == 0) io_.Skip(5 + 8 + 4 + 4 + 8 + 8);
    Pairs(k ? FG_SECALTN : FG_ALTN, 0, 2);
    return;
  }
  Val(FS(AltnIdent), 5);
  Keep(3);
  Keep(11);
  Keep(4);
  Val(FS(AltnDist), 4);
  Val(FS(AltnChosen), 5);
  Val(FS(AltnChosenRte), 11);
  // the list columns of the lines (lines 5 to 8 of an older file keep theirs)
  for (int32_t i = 0; i < lLines; ++i) Val(kIdent[k][i], 9);
  for (int32_t i = 0; i < lLines; ++i) Val(kRte[k][i], 11);
  for (int32_t i = 0; i < lLines; ++i) Val(kBrg[k][i], 4);
  for (int32_t i = 0; i < lLines; ++i) Val(kDist[k][i], 4);
  for (int32_t i = 0; i < lLines; ++i) Val(kEfob[k][i], 8);
  // the states: the chosen line, the lines' fields (five per line), the
  // hidden fields; an older file has no states of lines 5 to 8
  const PlannerFieldGroup g = k ? FG_SECALTN : FG_ALTN;
  Pairs(g, 0, 2 + 5 * lLines);
  Pairs(g, 42, 2);
}

void ModulePart::Run() {
  const bool save = Saving();
  io_.Where("the vertical predictions");
  if (At(kV2_02)) {
    Mem(r_.VertPred, sizeof r_.VertPred);
    io_.Double(r_.dVertPredDist);
  } else {
    // six points of eight words: word 7 dropped, -1 in word 7, 0 in 8 and 9
    for (VertPredRecord& e : r_.VertPred) {
      int32_t w[10];
      if (save) std::memcpy(w, &e, sizeof w);
      io_.Raw(w, 8 * sizeof(int32_t));
      if (!save) {
        w[7] = -1;
        w[8] = w[9] = 0;
        std::memcpy(&e, w, sizeof w);
      }
    }
    if (!save) r_.dVertPredDist = DBL_MAX;
  }
  io_.Where("the descriptor states");
  if (At(kV3)) Entered(F(AcStatusIdleFactor));
  // INIT A status words 1 (ALIGN IRS pending), 3 (company route, kept as
  // read), 2 (position valid) and 4 (airport found)
  PlannerPageValues& pg = r_.Fields.Pages;
  io_.Long(pg.lPosChanged);
  Keep(4);
  io_.Long(pg.lIrsAligned);
  io_.Long(pg.lAptChecked);
  Keep(4, At(kV3_001) ? 4 : 0);             // word 5
  Pairs(FG_INITA);
  Keep(4);
  Keep(4);
  Pairs(FG_SECINITA);
  A320PageWords& w = r_.Fields.Words;
  io_.Long(w.lInitBBlock);  // the INIT B block word
  Pairs(FG_INITB);
  Keep(4);                  // the SEC INIT B block word
  Pairs(FG_SECINITB);
  io_.Long(w.lHistShown);   // HISTORY WIND words 1 (HISTORY shown) and 2 (the CRZ FL line)
  io_.Long(w.lHistCurLine);
  if (!Saving() && !io_.Failed() && (w.lHistCurLine < -1 || w.lHistCurLine > 4))
    io_.Fail("HISTORY WIND line " + std::to_string(w.lHistCurLine));
  Pairs(FG_HISTWIND);
  CoRteList& cr = r_.Fields.Pages.CoRte;
  io_.Long(cr.lLineCount);
  io_.Long(cr.lFirstLine);
  io_.Long(cr.lNbRoutes);
  Pairs(FG_PAGES);
  Keep(4);
  Val(F(FplnSpdCstr), 4);
  Val(F(FplnAltCstr), 7);
  Keep(4);
  Keep(4);
  Val(F(FplnBWindDir), 4);
  Val(F(FplnBWindSpd), 4);
  Val(F(PerfClb1R), 8);
  Val(F(FuelPred2R), 8);
  Pairs(FG_SECFPLN);
  Keep(4);
  Pairs(FG_REV);

  io_.Where("the procedure lists");
  DeparturePage& d = r_.Fields.Dep;
  ListHead(d.Rwy);
  ListHead(d.Sid);
  ListHead(d.Trans);
  for (int32_t side = 0; side < 2; ++side) {
    if (side == 1 && !At(kV3)) {
      // no second side before 3.0: its lists empty, pointing at no item
      if (!save) {
        EmptySide(d.Rwy);
        EmptySide(d.Sid);
        EmptySide(d.Trans);
      }
      break;
    }
    List(d.Rwy, side, sizeof(BddRunway));
    List(d.Sid, side, pt::kSidSlot);
    List(d.Trans, side, pt::kSidTransSlot);
    Pairs(side ? FG_DEP2 : FG_DEP1);
  }
  ArrivalPage& a = r_.Fields.Arr;
  ListHead(a.Appr);
  ListHead(a.Star);
  ListHead(a.Trans);
  io_.Raw(&a.Via, offsetof(ProcViaList, pItems));
  for (int32_t side = 0; side < 2; ++side) {
    if (side == 1 && !At(kV3)) {
      if (!save) {
        EmptySide(a.Appr);
        EmptySide(a.Star);
        EmptySide(a.Trans);
        EmptySide(a.Via);
      }
      break;
    }
    List(a.Appr, side, sizeof(ApprEntry));
    List(a.Star, side, pt::kStarSlot);
    List(a.Trans, side, pt::kStarTransSlot);
    List(a.Via, side, sizeof(ViaEntry));
  }
  KeepElement(true);
  Pairs(FG_ARRHOLD, 0, At(kV3) ? 10 : 5);
  Pairs(FG_ARRHOLD, 10, 12);

  io_.Where("the page values");
  Val(F(InitATropo), 4);
  Val(F(SecInitATropo), 4);
  for (int32_t k = 0; k < 2; ++k) {
    for (PlannerField f : {FS(InitBTaxi), FS(InitBZfw), FS(InitBBlock), FS(InitBTow), FS(InitBLw), FS(InitB2L),
                           FS(InitBRteRsv), FS(InitB4L), FS(InitBFinal), FS(InitB6L)})
      Val(f, 8);
  }
  Val(F(CoRteName), At(kV2_1) ? 11 : 8);
  // each title airport followed by its ICAO code
  CoRteList& title = r_.Fields.Pages.CoRte;
  Val(F(CoRteFrom), 5);
  Mem(title.szFromIcao, sizeof title.szFromIcao);
  Val(F(CoRteTo), 5);
  Mem(title.szToIcao, sizeof title.szToIcao);
  for (int32_t i = 0; i < 36; ++i) Val(static_cast<PlannerField>(F(CoRteLine1) + i), 7);
  Val(F(CoRteNumber), 4);
  Val(F(PerfClb1L), 9);
  for (int32_t k = 0; k < 2; ++k) {
    Val(FS(PerfApproachQnh), 8);
    Val(FS(PerfApproachDh), 4);
    Keep(7);  // F= lives in the plan block
    Val(FS(PerfClb3L), 8);
    if (k == 0) Val(F(PerfClb3L_2), 8);
    else Keep(8);
    Val(FS(PerfCrzSelSpd), 8);
    Val(FS(PerfCrz3L), 8);
    Val(FS(PerfCrz3L_2), 8);
    Val(FS(PerfDesSpd), 8);
    Val(FS(PerfDesMach), 8);
    Val(FS(PerfDes4L), 8);
    Val(FS(PerfDes4L_2), 8);
    Val(FS(PerfCrzDesCabinRate), 4);
    Keep(4);
    Val(FS(PerfTakeOffToShift), 4);
  }
  Val(F(VerRevSpdLim), 4);
  Val(F(VerRevSpdLimAlt), 6);
  Val(F(VerRevSpdCstr), 4);
  Val(F(VerRevAltCstr), 6);
  Val(F(VerRevQnh), 8);
  Val(F(SecVerRevQnh), 8);
  Val(F(VerRevWindDir), 4);
  Val(F(VerRevWindSpd), 4);
  if (At(kV2_1)) Val(F(VerRevUtcCstr), 8);
  for (int32_t k = 0; k < 2; ++k) {
    Val(FS(StepPredStepAlt), 4);
    Val(FS(StepPredWindDir), 4);
    Val(FS(StepPredWindSpd), 4);
  }
  Val(F(LatRevOffset), 8);
  Val(F(LatRevVia), 8);
  Val(F(LatRevGoTo), 8);
  Val(F(LatRev3R), 8);
  Val(F(LatRevNewDest), 8);
  Keep(4);
  Keep(4);
  for (int32_t side = 0; side < (At(kV3) ? 2 : 1); ++side) {
    DepPageTexts& t = d.Text[side];
    Mem(t.szApt, 5);
    Mem(t.szRwy, 4);
    Mem(t.szSid, 7);
    Mem(t.szTrans, 9);
    Mem(t.szEosid, 7);
  }
  for (int32_t side = 0; side < (At(kV3) ? 2 : 1); ++side) {
    ArrPageTexts& t = a.Text[side];
    Mem(t.szApt, 5);
    Mem(t.szApprName, 7);
    Mem(t.szVia, 7);
    Mem(t.szStar, 8);
    Mem(t.szTrans, 9);
  }
  Val(F(HoldInbCrs), 4);
  Val(F(HoldTurn), 2);
  Val(F(HoldTime), 8);
  Val(F(HoldDist), 8);
  Val(F(Hold5L), 8);
  Val(F(Hold5R), 8);
  Keep(4);
  Keep(2);
  Keep(8);
  Keep(8);
  Keep(4);
  Keep(4);
  Keep(4);

  io_.Where("the PROG values");
  Keep(4);  // GPS-page words 1 and 2
  Keep(4);
  Val(F(Prog1L), 4);
  if (!At(kV3)) io_.Skip(At(kV2_02) ? 3 * 8 : 4 + 3 * 8);
  Pairs(FG_PROG);
  if (!At(kV3)) io_.Skip(6 * 4);
  if (!At(kV3_001)) io_.Skip(2 * 4);
  if (At(kV2_02)) Val(F(Prog1R), 4);  // the maximum flight level
  else io_.Skip(8 * 4);
  io_.Where("the FUEL PRED values");
  Val(F(FuelPred1L), 8);
  Val(F(FuelPred2L), 8);
  Val(F(FuelPredFob), 8);
  Val(F(FuelPredFobSource), 6);
  Val(F(FuelPredWindDir5R), 4);
  Val(F(FuelPredWindSpd5R), 4);
  Val(F(FuelPredWindDir6R), 4);
  Val(F(FuelPredWindSpd6R), 4);
  if (!At(kV2_02)) io_.Skip(8);
  Val(F(FuelPredGw), 8);
  Pairs(FG_FUELPRED);
  if (!At(kV2_1)) io_.Skip(5);
  KeepBlock();
  Keep(4);
  Keep(4);
  Keep(4);
  Keep(8);
  Keep(8);

  io_.Where("the ALTERNATE values");
  Alternate(0);
  Keep(8, At(kV3_202) ? 8 : 0);  // the ALTERNATE list double and word
  Keep(4, At(kV3_202) ? 4 : 0);
  Keep(4);
  Keep(8);
  Keep(8);
  Keep(3);
  Keep(5);
  Keep(4);
  Keep(11, At(kV2_1) ? 11 : 8);
  if (!At(kV2_1)) io_.Skip(5);
  Alternate(1);
  Keep(4, At(kV2_1) ? 4 : 0);    // SEC ALTERNATE list words 1 to 3
  Keep(4, At(kV3_202) ? 4 : 0);
  Keep(4, At(kV2_1) ? 4 : 0);

  io_.Where("the PREDICTIVE GPS values");
  Keep(4);  // GPS-page word 3
  if (At(kV3_2)) {
    Pairs(FG_PREDGPS);
    PredGpsValues& g = r_.Fields.Pages.PredGps;
    Val(F(PredGpsDestEta), 8);
    Mem(g.szWpt, 8);
    Val(F(PredGpsWptEta), 8);
    io_.Long(g.lWord);
    for (int32_t& x : g.lDeselSat) io_.Long(x);
    if (!save) Terminate(g.szWpt, sizeof g.szWpt);
  }
  io_.Where("the working values");
  Keep(4, At(kV2_02) ? 4 : 0);
  Keep(8);
  for (int32_t i = 0; i < 4; ++i) Keep(4);
  Keep(5, At(kV3_203) ? 5 : 0);
  Keep(8, At(kV3_203) ? 8 : 0);
  Keep(8, At(kV3_203) ? 8 : 0);
  Keep(4);
  KeepElement(false);
  static const uint8_t kTexts[18] = {7, 7, 7, 5, 7, 7, 7, 5, 7, 7, 7, 7, 5, 7, 7, 7, 7, 5};
  for (int32_t i = 0; i < 18; ++i) Keep(kTexts[i], At(kV3) || i < 9 ? kTexts[i] : 0);
  KeepBlock();
  KeepBlock();
  for (int32_t i = 0; i < 4; ++i) Keep(8);
  Keep(4);
  Keep(5);
  KeepElement(false);
  if (At(kV3)) Val(F(AcStatusIdleFactor), 25);
  Keep(8);
  Keep(8);
  Keep(4);
  Val(F(SecInitAWindDir), 4);
  Val(F(SecInitAWindSpd), 4);
  OwnPart();
}

void ModulePart::OwnPart() {
  if (!At(kV3_206)) {
    // no copy of the active plan that an older file could name: the
    // secondary plan the file brings is one of its own
    if (!Saving()) r_.Fields.Pages.lSecFromActive = 0;
    return;
  }
  int32_t lTag = kOwnTag, lLayout = kOwnLayout;
  if (!Saving()) {
    if (io_.Failed()) return;
    if (!io_.PeekLong(lTag) || lTag != kOwnTag) {
      r_.Fields.Pages.lSecFromActive = 0;  // the layout before the part
      return;
    }
  }
  io_.Where("the module part's tagged part");
  io_.Long(lTag);
  io_.Long(lLayout);
  if (!Saving() && !io_.Failed() && lLayout != kOwnLayout) {
    io_.Fail("module part's tagged part of layout " + std::to_string(lLayout) + " (this program reads layout " +
             std::to_string(kOwnLayout) + ")");
    return;
  }
  int32_t& lCopy = r_.Fields.Pages.lSecFromActive;
  io_.Long(lCopy);
  if (!Saving() && !io_.Failed() && lCopy != 0 && lCopy != 1)
    io_.Fail("secondary plan's copy word " + std::to_string(lCopy));
}

#undef F
#undef FS

// A plan as the restore starts it: reset with the defaults, no elements;
// the element counter and the HISTORY WIND lines the reset touches stay.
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
  FreeList(p.lNbL, p.L, pt::kListSlots);
  for (EosList& e : p.EOS) FreeList(e.lNbL, e.L, pt::kEosSlots);
  c.lEltCounter = lCounter;
  std::memcpy(c.pRec->Fields.Pages.HistoryWind, hist, sizeof hist);
}

template <class L>
void FreeLists(L& l) {
  for (int32_t k = 0; k < 2; ++k) {
    std::free(l.pItems[k]);
    l.pItems[k] = nullptr;
  }
}
void FreePageLists(SPlanner& r) {
  FreeLists(r.Fields.Dep.Rwy);
  FreeLists(r.Fields.Dep.Sid);
  FreeLists(r.Fields.Dep.Trans);
  FreeLists(r.Fields.Arr.Appr);
  FreeLists(r.Fields.Arr.Star);
  FreeLists(r.Fields.Arr.Trans);
  FreeLists(r.Fields.Arr.Via);
}
template <class L>
void NullLists(L& l) {
  l.pItems[0] = l.pItems[1] = nullptr;
}
void NullPageLists(SPlanner& r) {
  NullLists(r.Fields.Dep.Rwy);
  NullLists(r.Fields.Dep.Sid);
  NullLists(r.Fields.Dep.Trans);
  NullLists(r.Fields.Arr.Appr);
  NullLists(r.Fields.Arr.Star);
  NullLists(r.Fields.Arr.Trans);
  NullLists(r.Fields.Arr.Via);
}

void FreeStagedPlan(FPLN& p) {
  FreeList(p.lNbL, p.L, pt::kListSlots);
  for (EosList& e : p.EOS) FreeList(e.lNbL, e.L, pt::kEosSlots);
}

// What the plan store guarantees of a plan, which every cycle relies on: a
// plan with elements holds its end-of-plan marker once and ends on it or on
// the marker of its alternate part. Empty when good.
std::string PlanFault(const FPLN& p, const char* szPlan) {
  const std::string name(szPlan);
  const int32_t n = p.lNbL;
  if (n == 0) return {};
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

void Transfer(Io& io, Stage& s) {
  SPlanner& r = *s.r;
  MemoFPLN(io, s.v, r.PrimaryFPLN);
  MemoFPLN(io, s.v, r.SecondaryFPLN);
  io.Where("the plan words");
  io.Long(r.lSecLinked);
  io.Long(r.lRevWpt);
  if (!io.Saving() && !io.Failed() && (r.lRevWpt < -1 || r.lRevWpt >= pt::kListSlots))
    io.Fail("revised element " + std::to_string(r.lRevWpt));
  MemoFPLN(io, s.v, r.TmpyFPLN);
  ModulePart(io, s).Run();
}

// A stage made of the live record.
std::unique_ptr<Stage> NewStage() {
  auto s = std::make_unique<Stage>();
  s->r = static_cast<SPlanner*>(std::malloc(sizeof(SPlanner)));
  if (!s->r) return nullptr;
  std::memcpy(s->r, Ctx().pRec, sizeof(SPlanner));
  return s;
}

}  // namespace

void MemoFPLN(stateio::Io& io, double v, FPLN& p) {
  io.Where("a plan's elements");
  io.Long(p.lPlanWord);
  if (!(v >= kV3)) io.Skip(4);
  TransferList(io, v, p.lNbL, p.L, pt::kMaxElements, false);
  for (EosList& e : p.EOS) TransferList(io, v, e.lNbL, e.L, pt::kEosSlots, true);
  io.Where("a plan's values");
  for (const PlanItem320& it : kPlanBlock320) TransferItem(io, v, p, it);
  if (io.Saving() || io.Failed()) return;
  if (p.lLdgConf != 1) p.lLdgConf = 0;  // FULL, or CONF3 for any other word
  // the plan's numbers the predictions and the pages compute with
  fmgs::StateCheck check;
  for (double d : {p.dTaxi, p.dZfwCg, p.dZfw, p.dTripFuel, p.dTripTime, p.dBlock, p.dRteRsv, p.dRteRsvPct,
                   p.dAltnFuel, p.dAltnTime, p.dFinal, p.dFinalTime, p.dExtraFuel, p.dExtraTime, p.dTow, p.dLw,
                   p.dClbSelSpd, p.dClbManSpd, p.dCrzSelSpd, p.dCrzSelMach, p.dCrzManSpd, p.dVapp,
                   p.dClbWindDir, p.dClbWindSpd, p.dCrzWindDir, p.dCrzWindSpd, p.dStepDes[0], p.dStepDes[1],
                   p.dStepClb[0], p.dStepClb[1], p.dTakeOffTime, p.dRtaTime, p.dDistDest, p.dDestUtc,
                   p.dDistAltn, p.dAltnUtc, p.dAltnRes})
    check.Number(d, "plan value");
  // the cruise level the predictions turn into feet: three digits at most
  // (-1: none)
  check.Word(p.lCrzFl, -1, 999, "cruise level");
  // the origin's elevation the steering adds its margin to: none
  // (kElevNone) up to as many feet above
  check.Word(p.lFromElev, kElevNone, -kElevNone, "origin elevation");
  if (!check.Why().empty()) {
    io.Fail(check.Why());
    return;
  }
  for (char* t : {p.szFrom, p.szTo, p.szAltn}) Terminate(t, 5);
  for (char* t : {p.szCoRte, p.szAltnCoRte, p.szFltNbr}) Terminate(t, 11);
  Terminate(p.szDestText, sizeof p.szDestText);
  Terminate(p.szInsText, sizeof p.szInsText);
  for (auto& t : p.szResText) Terminate(t, sizeof t);
  for (int32_t k = 0; k < 2; ++k) {
    Terminate(p.szSid[k], 7); Terminate(p.szEosid[k], 7); Terminate(p.szSidTrans[k], 7);
    Terminate(p.szAppr[k], 7); Terminate(p.szVia[k], 7); Terminate(p.szStar[k], 7);
    Terminate(p.szStarTrans[k], 7); Terminate(p.szDepRwy[k], 4);
  }
}

bool LoadV2_03FPLN(const uint8_t* pOld, size_t lSize, EleFpln& out) {
  return LoadOld(true, pOld, lSize, out);
}
bool LoadV2_01FPLN(const uint8_t* pOld, size_t lSize, EleFpln& out) {
  return LoadOld(false, pOld, lSize, out);
}

std::vector<uint8_t> PlanBlockBytes(FPLN& plan, double dVersion) {
  std::vector<uint8_t> out;
  Io io(out);
  MemoFPLN(io, dVersion, plan);
  return out;
}

std::string PlanFromBytes(const uint8_t* pBytes, size_t lSize, double dVersion, FPLN& plan) {
  Io io(pBytes, lSize);
  auto* stage = static_cast<FPLN*>(std::malloc(sizeof(FPLN)));
  if (!stage) return "no memory for a plan";
  std::memcpy(stage, &plan, sizeof(FPLN));
  stage->lNbL = 0;
  for (EleFpln*& e : stage->L) e = nullptr;
  for (EosList& e : stage->EOS) {
    e.lNbL = 0;
    for (EleFpln*& x : e.L) x = nullptr;
  }
  MemoFPLN(io, dVersion, *stage);
  if (!io.Failed() && io.Left() != 0) io.Fail("bytes after a plan");
  if (io.Failed()) {
    FreeList(stage->lNbL, stage->L, pt::kListSlots);
    for (EosList& e : stage->EOS) FreeList(e.lNbL, e.L, pt::kEosSlots);
    std::free(stage);
    return io.Why();
  }
  FreeList(plan.lNbL, plan.L, pt::kListSlots);
  for (EosList& e : plan.EOS) FreeList(e.lNbL, e.L, pt::kEosSlots);
  std::memcpy(&plan, stage, sizeof(FPLN));
  std::free(stage);
  return "";
}

namespace {

// The stage becomes the live state; what the live state owned goes.
void Commit(Stage& s) {
  SPlanner& live = *Ctx().pRec;
  for (FPLN* p : {&live.PrimaryFPLN, &live.SecondaryFPLN, &live.TmpyFPLN}) FreeStagedPlan(*p);
  FreePageLists(live);
  std::memcpy(&live, s.r, sizeof(SPlanner));
  WorkingBytes().swap(s.working);
}

// The destination EFOB that F-PLN and FUEL PRED show is not in this file:
// with predictions valid it is the one the plan's destination element
// holds, as the next prediction run will find it again; without, the pages
// show dashes and the value waits for that run.
void DestEfobFromPlans(SPlanner& r) {
  const FPLN* plans[2] = {&r.PrimaryFPLN, &r.SecondaryFPLN};
  for (int32_t k = 0; k < 2; ++k) {
    const FPLN& p = *plans[k];
    double efob = 0.0;
    if (p.lPredValid == 1) {
      const int32_t n = p.lNbL < 0 ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
      for (int32_t i = 0; i < n && p.L[i]; ++i)
        if (p.L[i]->lType == pt::kDest) {
          efob = p.L[i]->dEfob;
          break;
        }
    }
    r.Fields.Pages.Plan[k].dDestEfob = std::isfinite(efob) ? efob : 0.0;
  }
}

// Frees what a stage owns after a refused restore.
void DropStage(Stage& s) {
  for (FPLN* p : {&s.r->PrimaryFPLN, &s.r->SecondaryFPLN, &s.r->TmpyFPLN}) FreeStagedPlan(*p);
  FreePageLists(*s.r);
}

}  // namespace

std::vector<uint8_t> StateBytes(double dVersion) {
  std::vector<uint8_t> out;
  if (!Ctx().pRec) return out;
  std::unique_ptr<Stage> s = NewStage();
  if (!s) return out;
  s->v = dVersion;
  out.reserve(64 * 1024);
  Io io(out);
  if (dVersion >= kV2_02) io.Double(s->v);
  Transfer(io, *s);
  return out;
}

std::string RestoreFromBytes(const uint8_t* pBytes, size_t lSize) {
  Context& c = Ctx();
  if (!c.pRec) return "no record";
  if (lSize < sizeof(double)) return "file cut in the version";
  std::unique_ptr<Stage> s = NewStage();
  if (!s) return "no memory for the restore";
  // what the file replaces starts empty in the stage; the plans as reset
  for (FPLN* p : {&s->r->PrimaryFPLN, &s->r->SecondaryFPLN, &s->r->TmpyFPLN}) ResetStagedPlan(*p);
  NullPageLists(*s->r);
  double v;
  std::memcpy(&v, pBytes, sizeof v);
  size_t lSkip = sizeof v;
  if (!(v >= kV2_02)) {
    // no version: the file begins with a plan block and is read as 2.01
    // (a version above the newest known is read as the newest)
    v = kV2_01;
    lSkip = 0;
  } else if (v > kStateVersion) {
    v = kStateVersion;
  }
  s->v = v;
  Io io(pBytes + lSkip, lSize - lSkip);
  Transfer(io, *s);
  if (!io.Failed() && io.Left() != 0) io.Fail(std::to_string(io.Left()) + " bytes after the module part");
  if (!io.Failed()) {
    const char* names[3] = {"primary plan", "secondary plan", "temporary plan"};
    const FPLN* plans[3] = {&s->r->PrimaryFPLN, &s->r->SecondaryFPLN, &s->r->TmpyFPLN};
    for (int32_t k = 0; k < 3 && !io.Failed(); ++k) {
      const std::string why = PlanFault(*plans[k], names[k]);
      if (!why.empty()) io.Fail(why);
    }
  }
  if (io.Failed()) {
    DropStage(*s);
    return io.Why();
  }
  DestEfobFromPlans(*s->r);
  Commit(*s);
  // PERF's economy speeds and Machs are not in this file: worked out again
  // from the restored weights, cost index and cruise level as the next
  // prediction run would, so that the managed targets flown from PERF are
  // there from the first cycle (a managed climb above its crossover read a
  // Mach of 0 until that run).
  FillModelSpeeds(c.pRec->PrimaryFPLN);
  FillModelSpeeds(c.pRec->SecondaryFPLN);
  c.seq.lRestored = 1;
  c.pred.lRestored = 1;
  return {};
}

int32_t MemoVar320(int32_t lCode) {
  constexpr int32_t kMod = fmgs::kModPlanner;
  if (!Ctx().pRec) return 0;
  if (lCode == INIT_SAVE) {
    if (int32_t r = Fmgs00SaveLoad(SL_OPEN_WRITE, kMod, nullptr, 0)) return r;
    std::vector<uint8_t> bytes = StateBytes(kStateVersion);
    // one block: a failed write leaves nothing half-written behind it
    const int32_t lWrite = Fmgs00SaveLoad(SL_WRITE, kMod, bytes.data(), static_cast<int32_t>(bytes.size()));
    const int32_t lClose = Fmgs00SaveLoad(SL_CLOSE_WRITE, kMod, nullptr, 0);
    return (lWrite != 0 || lClose != 0) ? ERR_STATE_FILE : 0;
  }
  if (lCode != INIT_RESTORE) return 0;
  if (int32_t r = Fmgs00SaveLoad(SL_OPEN_READ, kMod, nullptr, 0)) return r;
  std::string why;
  std::vector<uint8_t> bytes;
  const bool bHostSaid = stateio::ReadOpenFile(kMod, bytes, why);
  if (bHostSaid) return ERR_STATE_FILE;  // refused, and reported, by the host services
  if (why.empty()) why = RestoreFromBytes(bytes.data(), bytes.size());
  if (why.empty()) {
    // the airport data and speed limits the file does not hold, for the
    // flight that goes on (the lesson-plan checker's restore has no use for
    // them)
    SPlanner& r = *Ctx().pRec;
    for (FPLN* p : {&r.PrimaryFPLN, &r.SecondaryFPLN, &r.TmpyFPLN}) {
      RestoreAirportData(*p);
      RestoreSpdLimits(*p);
    }
    return 0;
  }
  Fmgs00NewsSend(kMod, ERR_STATE_FILE, "PLANNER state file refused: %s.\n", why.c_str());
  return ERR_STATE_FILE;
}

int32_t RestoreStateFile(const char* szPath) {
  Context& c = Ctx();
  if (!szPath) return ERR_STATE_FILE;
  FILE* f = std::fopen(px::NativePath(szPath).c_str(), "rb");
  if (!f) return ERR_STATE_FILE;
  std::vector<uint8_t> bytes;
  uint8_t buf[16384];
  size_t got;
  bool bBad = false;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (bytes.size() + got > static_cast<size_t>(kMaxFileBytes)) {
      bBad = true;
      break;
    }
    bytes.insert(bytes.end(), buf, buf + got);
  }
  bBad = bBad || std::ferror(f) != 0;
  std::fclose(f);
  if (bBad) return ERR_STATE_FILE;
  // a library the checker did not start: its record as a start leaves it
  if (!c.pRec) InitPlannerRecord320(Record());
  return RestoreFromBytes(bytes.data(), bytes.size()).empty() ? 0 : ERR_STATE_FILE;
}

void ResetStateFileValues() {
  std::vector<uint8_t>().swap(WorkingBytes());
}

int32_t MemoVar(int32_t lCode) {
  MemoVar320(lCode);
  return 0;  // the shell answers 0 whatever the file held
}

}  // namespace planner
