// In-process fakes of the modules the MCDU binds, over their real records:
// each publishes its record at Init 1001 (cleared, then filled by the same
// start state as the stand-in libraries), its members are settable after the
// start, and every service call lands in pxkit::CallLog::Get().
//
//   pxkit::RegisterMcduNeighbours(host);          // FCU ... IHM, PLANNER, DATABASE
//   host.Start();  pxkit::FakeSteerer::Record().lPhase = 4;
//   pxkit::CallLog::Get().Count("ClearSpdMsgState")
#pragma once
#include "pxkit/fake.h"
#include "pxkit/inproc.h"
#include "standins/fill.h"
#include "standins/fill_modules.h"

namespace pxkit {

using FakeFcu = Fake<SFcu, fmgs::kModFcu, standins::FillFcu>;
using FakeManettes = Fake<SManettes, fmgs::kModManettes, standins::FillManettes>;
using FakeNd = Fake<SNd, fmgs::kModNd, standins::FillNd>;
using FakeSteerer = Fake<SSteerer, fmgs::kModSteerer, standins::FillSteerer>;
using FakeRadioNav = Fake<SRadioNav, fmgs::kModRadioNav, standins::FillRadioNav>;
using FakeIhm = Fake<SIhm, fmgs::kModIhm, standins::FillIhm>;
using FakePlanner = Fake<SPlanner, fmgs::kModPlanner, standins::FillPlanner>;
using FakeDatabase = Fake<SDatabase, fmgs::kModDatabase, standins::FillDatabase>;

// Registers the fakes of the modules the MCDU binds, and COMPUTE and MODELAV
// in process, but `leaveOut` (a module number, -1 none).
inline void RegisterMcduNeighbours(pxtest::TestHost& host, int32_t leaveOut = -1) {
  auto add = [&](int32_t n, auto reg) {
    if (n != leaveOut) reg(host);
  };
  add(fmgs::kModFcu, FakeFcu::Register);
  add(fmgs::kModManettes, FakeManettes::Register);
  add(fmgs::kModNd, FakeNd::Register);
  add(fmgs::kModModelAv, AddModelAv);
  add(fmgs::kModDatabase, FakeDatabase::Register);
  add(fmgs::kModSteerer, FakeSteerer::Register);
  add(fmgs::kModRadioNav, FakeRadioNav::Register);
  add(fmgs::kModPlanner, FakePlanner::Register);
  add(fmgs::kModCompute, AddCompute);
  add(fmgs::kModIhm, FakeIhm::Register);
}

}  // namespace pxkit
