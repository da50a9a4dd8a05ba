// In-process fakes of PLANNER's neighbours for the test host: each fake
// module publishes a static record of the real declaration at Init 1001 and
// answers its layout test as the real module does, so PLANNER binds it with
// the addresses of its own build. Tests fill the records and services.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/host_record.h"
#include "fmgs/shared_record.h"
#include "pxtest/test_host.h"
#include "records/compute.h"
#include "records/database.h"
#include "records/fcu.h"
#include "records/manettes.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/nd.h"
#include "records/radionav.h"
#include "records/steerer.h"

namespace pxtest {

template <int32_t N, class R, size_t First, size_t Last>
struct FakeModule {
  static R& Rec() {
    static R r;
    return r;
  }
  static HostRecord*& Host() {
    static HostRecord* h = nullptr;
    return h;
  }
  static int32_t& Binds() {
    static int32_t n = 0;
    return n;
  }
  static void* First_() { return reinterpret_cast<char*>(&Rec()) + First; }
  static void* Last_() { return reinterpret_cast<char*>(&Rec()) + Last; }
  static int32_t Init(int32_t code, HostRecord* host) {
    if (code == INIT_START) {
      Host() = host;
      auto* head = reinterpret_cast<SharedRecordHeader*>(&Rec());
      head->pFirst = First_();
      head->pLast = Last_();
      *fmgs::Block(*host, N).pRecord = &Rec();
    }
    return 0;
  }
  static int32_t Exec(int32_t) { return 0; }
  static int32_t Test(int32_t caller, void* first, void* last) {
    ++Binds();
    fmgs::BlockRef b = Host() ? fmgs::Block(*Host(), N) : fmgs::BlockRef{};
    if (b && first == First_() && last == Last_() && *b.cSuspend != 1) return 0;
    Fmgs00NewsSend(caller, ERR_INCOMPATIBLE, "This module is not compatible with %s.\n",
                   fmgs::ModuleLogName(N));
    return ERR_INCOMPATIBLE;
  }
  static void Register(TestHost& host) { host.AddFunctions(N, Init, Exec, Test); }
};

template <int32_t N, class R>
using BoundsFake = FakeModule<N, R, fmgs::RecordBounds<R>::kFirst, fmgs::RecordBounds<R>::kLast>;

using FakeMcdu = BoundsFake<fmgs::kModMcdu, SMcdu>;
using FakeMcdu2 = BoundsFake<fmgs::kModMcdu2, SMcdu>;
using FakeFcu = BoundsFake<fmgs::kModFcu, SFcu>;
using FakeManettes = BoundsFake<fmgs::kModManettes, SManettes>;
using FakeNd = BoundsFake<fmgs::kModNd, SNd>;
using FakeDatabase = BoundsFake<fmgs::kModDatabase, SDatabase>;
using FakeSteerer = BoundsFake<fmgs::kModSteerer, SSteerer>;
using FakeRadioNav = BoundsFake<fmgs::kModRadioNav, SRadioNav>;
using FakeModelAv = FakeModule<fmgs::kModModelAv, SModelAv, offsetof(SModelAv, dLatitude),
                               offsetof(SModelAv, ModelAvPhaseReset)>;
using FakeCompute = FakeModule<fmgs::kModCompute, SCompute, offsetof(SCompute, pReserved1),
                               offsetof(SCompute, CalcMagVar)>;

// Fills SCompute's services that the flight-plan store uses from COMPUTE's
// own mathematics.
void FillComputeServices(SCompute& c);

}  // namespace pxtest
