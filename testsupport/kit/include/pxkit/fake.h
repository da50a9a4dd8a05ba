// In-process fakes of the outside modules, made with the kit from a record
// declaration: a fake publishes its record like the module library would,
// and every service call lands in pxkit::CallLog::Get() of the test.
//
//   void FillFcu(SFcu& r) { PXKIT_STUB(r, SFcu, FcuSetLamp); }
//   using FakeFcu = pxkit::Fake<SFcu, fmgs::kModFcu, FillFcu>;
//   FakeFcu::Register(host);  ...  pxkit::CallLog::Get().Count("FcuSetLamp")
#pragma once
#include "pxkit/module.h"
#include "pxtest/test_host.h"

namespace pxkit {

template <class R, int32_t No, void (*Fill)(R&)>
struct Fake : OutsideModule<R, No, Fill> {
  using Base = OutsideModule<R, No, Fill>;
  // Enters the fake into the test host as module No.
  static void Register(pxtest::TestHost& host) {
    host.AddFunctions(No, &Base::Init, &Base::Exec, &Base::Test);
  }
  static R& Record() { return Base::record; }
  static int32_t Cycles() { return Base::cycles; }
};

}  // namespace pxkit
