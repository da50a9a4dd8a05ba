// The A320 state file's plan block: a plan's leading word, its elements as
// 312-byte blocks with their size words, the two engine-out lists, then the
// plan members of kPlanBlock320 one by one at their widths, with the gates
// of older versions. The restore reads into a staged plan, taken only when
// the whole block was read and checked. Compiled into the A320 edition only.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fmgs/modules.h"
#include "fmgs/fmgsrun.h"
#include "planner/core.h"
#include "planner/statefile.h"
#include "statefile_io.h"

namespace pt = planner_traits;

namespace planner {
namespace {

using stateio::Io;

constexpr double kV2_02 = 2.02, kV2_1 = 2.1, kV3 = 3.0, kV3_206 = 3.206;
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

// One element: the size word 312 and the element as in memory. A type
// outside 1..20 is reported and written as 2.
void SaveElement(Io& io, const EleFpln& e, bool bEos) {
  EleFpln w = e;
  if (!TypeValid(w.lType)) {
    if (bEos)
      Fmgs00DebugBreak(fmgs::kModPlanner, "MemoFPLN with pFP->EOS[ iK ].L[ iI ].pW->lType = %d", w.lType);
    else
      Fmgs00DebugBreak(fmgs::kModPlanner, "MemoFPLN with pFP->L[ iI ].pW->lType = %d", w.lType);
    w.lType = pt::kWaypoint;
  }
  int32_t lSize = kElementBytes;
  io.SizeWord(lSize);
  io.Raw(&w, sizeof w);
}

EleFpln* LoadElement(Io& io) {
  int32_t lSize = 0;
  io.SizeWord(lSize);
  if (io.Failed()) return nullptr;
  if (lSize != kElementBytes) {
    io.Fail("element size word " + std::to_string(lSize));
    return nullptr;
  }
  EleFpln e{};
  io.Raw(&e, sizeof e);
  if (io.Failed()) return nullptr;
  if (!TypeValid(e.lType)) {
    io.Fail("element type " + std::to_string(e.lType));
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
void TransferList(Io& io, int32_t& lNb, EleFpln** L, int32_t lCapacity, bool bEos) {
  if (io.Saving()) {
    const int32_t n = lNb < 0 ? 0 : (lNb > lCapacity ? lCapacity : lNb);
    int32_t lWritten = 0;
    for (int32_t i = 0; i < n; ++i)
      if (L[i]) ++lWritten;
    io.Long(lWritten);
    for (int32_t i = 0; i < n; ++i)
      if (L[i]) SaveElement(io, *L[i], bEos);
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
    if (EleFpln* e = LoadElement(io)) L[lNb++] = e;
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

}  // namespace

void MemoFPLN(stateio::Io& io, double v, FPLN& p) {
  io.Where("a plan's elements");
  io.Long(p.lPlanWord);
  if (!(v >= kV3)) io.Skip(4);
  TransferList(io, p.lNbL, p.L, pt::kMaxElements, false);
  for (EosList& e : p.EOS) TransferList(io, e.lNbL, e.L, pt::kEosSlots, true);
  io.Where("a plan's values");
  for (const PlanItem320& it : kPlanBlock320) TransferItem(io, v, p, it);
  if (io.Saving() || io.Failed()) return;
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

}  // namespace planner
