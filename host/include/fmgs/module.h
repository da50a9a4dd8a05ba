// The module side of the protocol, shared by every module library: keeping
// the host record, publishing the shared record, the module's own Test entry,
// binding the modules it needs at Init 1005 and the Exec gate.
//
//   static SPlanner g_rec;
//   static fmgs::ModuleSide g_side(fmgs::kModPlanner);
//   extern "C" int32_t Fmgs10Test(int32_t c, void* f, void* l) { return g_side.Test(c, f, l); }
//   Init 1001: ...reset...; return g_side.Start(host, &g_rec);
//   Init 1005: if (int32_t r = g_side.Bind(fmgs::kModDatabase, &g_db)) return r; ...
//   Exec:      if (!g_side.Runs(code)) return 0; ...
//
// A module library links the host-services library of its edition (ED:fmgsrun).
#pragma once
#include <cstddef>
#include <cstdint>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/host_record.h"
#include "fmgs/modules.h"
#include "fmgs/shared_record.h"

namespace fmgs {

class ModuleSide {
 public:
  explicit ModuleSide(int32_t number) : number_(number) {}

  int32_t Number() const { return number_; }
  // The MCDU library learns at Init 1001 whether it is MCDU (1) or MCDU2 (15).
  void SetNumber(int32_t number) { number_ = number; }
  const char* Name() const { return ModuleLogName(number_); }
  HostRecord* Host() const { return host_; }
  BlockRef OwnBlock() const { return host_ ? Block(*host_, number_) : BlockRef{}; }

  // Common part of Init 1001 after the module reset its own state: keeps the
  // host record, writes the record's header, publishes the record in the
  // block's pRecord and asks Fmgs00Test. 0, or 1010 when the test refuses or
  // the module number has no block.
  int32_t Start(HostRecord* host, void* record, size_t firstOffset, size_t lastOffset) {
    host_ = host;
    record_ = record;
    BlockRef b = OwnBlock();
    if (!b || !record) return ERR_INCOMPATIBLE;
    auto* hdr = static_cast<SharedRecordHeader*>(record);
    hdr->pFirst = static_cast<char*>(record) + firstOffset;
    hdr->pLast = static_cast<char*>(record) + lastOffset;
    *b.pRecord = record;
    return Fmgs00Test(number_, b.cSuspend, b.pEnd) == 0 ? 0 : ERR_INCOMPATIBLE;
  }
  template <class R>
  int32_t Start(HostRecord* host, R* record) {
    return Start(host, record, RecordBounds<R>::kFirst, RecordBounds<R>::kLast);
  }

  // Body of the module's FmgsNNTest: 0 when both addresses equal the header
  // words of its own record and its cSuspend is not 1; else the
  // "not compatible" line under the caller's number and 1010.
  int32_t Test(int32_t caller, void* first, void* last) const {
    BlockRef b = OwnBlock();
    const auto* hdr = static_cast<const SharedRecordHeader*>(record_);
    if (b && hdr && first == hdr->pFirst && last == hdr->pLast && *b.cSuspend != 1) return 0;
    Fmgs00NewsSend(caller, ERR_INCOMPATIBLE, "This module is not compatible with %s.\n", Name());
    return ERR_INCOMPATIBLE;
  }

  // The Exec gate: work only when code plus cSuspend equals 1002.
  bool Runs(int32_t code) const {
    BlockRef b = OwnBlock();
    return b && code + *b.cSuspend == EXEC_CYCLE;
  }

  // Binds one needed module: checks its present flag, asks its Test with the
  // addresses of the record's first and last member as this build declares
  // them, and keeps the record. 0, or 1010 (after the "not found" line when
  // the module is missing; the refusing module writes its own line).
  int32_t Bind(int32_t needed, size_t firstOffset, size_t lastOffset, void** out) const {
    BlockRef b = host_ ? Block(*host_, needed) : BlockRef{};
    if (!b || *b.lPresent != 1 || !*b.pRecord || !*b.pfnTest) {
      Fmgs00NewsSend(number_, ERR_MODULE_MISSING, "Module %s not found.\n", ModuleLogName(needed));
      return ERR_INCOMPATIBLE;
    }
    char* rec = static_cast<char*>(*b.pRecord);
    if ((*b.pfnTest)(number_, rec + firstOffset, rec + lastOffset) != 0) return ERR_INCOMPATIBLE;
    if (out) *out = rec;
    return 0;
  }
  template <class R>
  int32_t Bind(int32_t needed, R** out) const {
    void* rec = nullptr;
    int32_t r = Bind(needed, RecordBounds<R>::kFirst, RecordBounds<R>::kLast, &rec);
    if (r == 0 && out) *out = static_cast<R*>(rec);
    return r;
  }

  // Binds MCDU, then MCDU2 when its record is published; `second` stays null
  // when only one MCDU runs.
  template <class R>
  int32_t BindMcdu(R** first, R** second) const {
    if (second) *second = nullptr;
    if (int32_t r = Bind(kModMcdu, first)) return r;
    if (host_ && host_->Mcdu.pRecord[1]) return Bind(kModMcdu2, second);
    return 0;
  }

 private:
  int32_t number_;
  HostRecord* host_ = nullptr;
  void* record_ = nullptr;
};

// Which MCDU instance a library is: element 0 of the MCDU block's pfnInit is
// MCDU 1's Init; any other Init is the second copy's.
inline int32_t McduInstance(const HostRecord* host, FmgsInitFn ownInit) {
  return host && host->Mcdu.pfnInit[0] == ownInit ? kModMcdu : kModMcdu2;
}

}  // namespace fmgs
