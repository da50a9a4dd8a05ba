// In-process fakes of PLANNER's neighbours for the test host: each fake
// module publishes a static record of the real declaration at Init 1001 and
// answers its layout test as the real module does, so PLANNER binds it with
// the addresses of its own build. Tests fill the records and services.
// Built once per edition (planner_fakes, planner_fakes_a320): the records are
// the edition's, COMPUTE's services those of its record.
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
using FakeModelAv = BoundsFake<fmgs::kModModelAv, SModelAv>;
using FakeCompute = BoundsFake<fmgs::kModCompute, SCompute>;

// COMPUTE's services as the tests fill them: COMPUTE's own mathematics,
// each call counted; a performance, speed or atmosphere service answers a
// constant or a closed form of the test instead when one is set.
enum ComputeService : int32_t {
  CS_Bearing, CS_Distance, CS_WindFlightTime, CS_CompFlightTime, CS_PointAtBrgDist,
  CS_BrgBrgXing, CS_DecelDist, CS_LegLegXing, CS_PathXing, CS_PredIntersect,
  CS_InterceptPoint, CS_Atmosphere, CS_KtPerMach, CS_CrossoverAlt, CS_TurnRadius,
  CS_AngleDiff, CS_AngleInSector, CS_BrgDistRec, CS_WindDir, CS_TasFromCas,
  CS_MachFromTas, CS_RecMaxAlt, CS_MagVar,
  // the A320 record's level tables (the A330/A340 record has none)
  CS_LevelTabA, CS_LevelTabB,
  CS_Count
};
struct ComputeBed {
  int32_t lCalls[CS_Count] = {};
  // a constant answer of a double service (atmosphere: degrees C), when set
  bool bConstant[CS_Count] = {};
  double dConstant[CS_Count] = {};
  // closed forms (null: COMPUTE's)
  double (*WindFlightTime)(double, double, double, double, double, double, double) = nullptr;
  double (*CompFlightTime)(double, double, double, double, double, double) = nullptr;
  double (*DecelDist)(double target, double initial, double rate) = nullptr;
  double (*KtPerMach)(double alt) = nullptr;
  double (*CrossoverAlt)(double cas) = nullptr;
  double (*TurnRadius)(double tas, double bank) = nullptr;
  double (*TasFromCas)(double cas, double alt) = nullptr;
  double (*MachFromTas)(double tas, double alt) = nullptr;
  double (*RecMaxAlt)(double cas, double mach) = nullptr;
  // the A320 record's atmosphere has no tropopause argument: 36090 ft here
  int32_t (*AtmosphereC)(int32_t level, int32_t tropo) = nullptr;

  void SetConstant(ComputeService s, double d) {
    bConstant[s] = true;
    dConstant[s] = d;
  }
  int32_t Calls(ComputeService s) const { return lCalls[s]; }
};
// The one bed of the test program; FillComputeServices resets it.
ComputeBed& Compute();

// Fills every service of SCompute the store and the predictions call (the
// A320 record: with its level tables, without the services it lacks).
void FillComputeServices(SCompute& c);

}  // namespace pxtest
