/*
 * Sets up STEERER in an in-process host among fakes whose stubbed services write to one shared
 * call log, with the real PLANNER or MODELAV in place of their fakes on request. The Fill
 * functions prepare each fake's record, and the Fake aliases tie a record type, module number and
 * fill function together. The constructor clears the log, sets the clock and registers the
 * modules; StartAndBind must follow before cycles are run. Accessors return the record of
 * whichever variant was registered. Fakes and log are shared by the whole process, so rigs should
 * not overlap.
 */
#include "pxtest/steerer_rig.h"

#include <sys/stat.h>

#include "planner/core.h"
#include "planner/module.h"
#include "pxkit/fake.h"
#include "pxkit/inproc.h"
#include "records/database.h"
#include "standins/fill.h"
#include "steerer/module.h"

namespace pxtest {
namespace {

void FillMcdu(SMcdu& r) {
  PXKIT_STUB(r, SMcdu, MajPerf);
  PXKIT_STUB(r, SMcdu, MajCurPage);
  PXKIT_STUB(r, SMcdu, AffMessageTexte);
  PXKIT_STUB(r, SMcdu, EffMessage);
  PXKIT_STUB(r, SMcdu, EffAllMessages);
#ifndef FMGS_EDITION_A320
  // Set only outside the A320 edition.
  r.lKeyState = 1;
#endif
}
// The second MCDU logs under its own names, so a test tells the sides apart.
int32_t Aff2(int32_t mode, int32_t colour, int32_t n, const char* text, int32_t redraw) {
  // Arguments are logged as text in the order they were passed, so a test can compare them by
  // position. The caller gets 0.
  pxkit::CallLog::Get().Add(pxkit::Call{
      "Mcdu2AffMessageTexte",
      {pxkit::ArgText(mode), pxkit::ArgText(colour), pxkit::ArgText(n), pxkit::ArgText(text),
       pxkit::ArgText(redraw)}});
  return 0;
}
int32_t Eff2(int32_t n, const char* text, int32_t redraw) {
  pxkit::CallLog::Get().Add(pxkit::Call{
      "Mcdu2EffMessage", {pxkit::ArgText(n), pxkit::ArgText(text), pxkit::ArgText(redraw)}});
  return 0;
}
void FillMcdu2(SMcdu& r) {
  // The shared fill comes first and two services are then replaced; the reverse order would put
  // the common stubs back. The remaining services log under the same names for both MCDUs.
  FillMcdu(r);
  r.AffMessageTexte = Aff2;
  r.EffMessage = Eff2;
}

void FillNd(SNd& r) {
  PXKIT_STUB(r, SNd, ClrNdMsgs);
  PXKIT_STUB(r, SNd, NdMsgRemoved);
  PXKIT_STUB(r, SNd, NdMsgPosted);
  PXKIT_STUB(r, SNd, TakeNdNextLeg);
  PXKIT_STUB(r, SNd, ClrNdActiveLeg);
#ifdef FMGS_EDITION_A320
  PXKIT_STUB(r, SNd, SetNdActiveLeg8);
  PXKIT_STUB(r, SNd, ClrNdFlags);
#endif
}

void FillModelAv(SModelAv& r) {
  PXKIT_STUB(r, SModelAv, ModelAvNotifyTakeOff);
  PXKIT_STUB(r, SModelAv, ModelAvPhaseReset);
  PXKIT_STUB(r, SModelAv, GetClbGradient);
  PXKIT_STUB(r, SModelAv, GetHoldSpd);
}

// A real SPlanner of the edition: the plans as InitFpln leaves them, every
// service logged.
void FillPlanner(SPlanner& r) {
  // These plans own elements that the rig's destructor frees.
  InitFpln(&r.PrimaryFPLN, 1, 1);
  InitFpln(&r.SecondaryFPLN, 1, 1);
  InitFpln(&r.TmpyFPLN, 1, 1);
  FlightServices& s = r.Services;
// Expects a local named s. Each name must be a member of FlightServices, which is why the lists
// differ by edition: a service added to the record needs its line in the matching branch.
#define PX_SVC(name) PXKIT_STUB(s, FlightServices, name)
#ifdef FMGS_EDITION_A320
  PX_SVC(SeqFromWpt); PX_SVC(InsertStep); PX_SVC(ComputeTOW); PX_SVC(InsIntcptWpt);
  PX_SVC(DelIntcptWpt); PX_SVC(ForceNouvellesPreds); PX_SVC(CheckStep); PX_SVC(ComputeRtaSpd);
#else
  PX_SVC(SeqFromWpt); PX_SVC(ComputeTOW); PX_SVC(ForceNouvellesPreds); PX_SVC(InsIntcptWpt);
  PX_SVC(DelIntcptWpt); PX_SVC(ReqDistToLand); PX_SVC(ComputeFplnPreds);
  PX_SVC(ComputeRtaSpd); PX_SVC(PurgeStepAlts); PX_SVC(SetEngOut); PX_SVC(ClearMachSeg);
#endif
  // Services present in both editions.
  PX_SVC(ResetFpln); PX_SVC(ClearEOS); PX_SVC(InitFplnFromTo); PX_SVC(InsDbWptFpln);
  PX_SVC(DirToWpt); PX_SVC(ClrFplnWpt); PX_SVC(ClrFplnCstr); PX_SVC(IsWptInFpln);
  PX_SVC(IsRwyInFpln); PX_SVC(InsDbWptTmpy); PX_SVC(InsDbWptSec); PX_SVC(DecodeRteFpln);
  PX_SVC(GoAroundFpln); PX_SVC(CopyActiveToSec); PX_SVC(DeleteSec); PX_SVC(ActivateSec);
#ifdef FMGS_EDITION_A320
  PX_SVC(EnableAltn); PX_SVC(IsLegInActive);
#else
  PX_SVC(EnableAltn); PX_SVC(InsFixRadial); PX_SVC(MemoFromWpt); PX_SVC(IsLegInActive);
  PX_SVC(InitBUpFpln); PX_SVC(ClearBUpFpln); PX_SVC(ClrBUpWpt); PX_SVC(InsBUpWpt);
  PX_SVC(DirToWptBUp);
#endif
#undef PX_SVC
}

using FakeMcdu = pxkit::Fake<SMcdu, fmgs::kModMcdu, FillMcdu>;
using FakeMcdu2 = pxkit::Fake<SMcdu, fmgs::kModMcdu2, FillMcdu2>;
using FakeFcu = pxkit::Fake<SFcu, fmgs::kModFcu, standins::FillFcu>;
using FakeManettes = pxkit::Fake<SManettes, fmgs::kModManettes, standins::FillManettes>;
using FakePfd = pxkit::Fake<SPfd, fmgs::kModPfd, standins::FillPfd>;
using FakeNd = pxkit::Fake<SNd, fmgs::kModNd, FillNd>;
using FakeModelAv = pxkit::Fake<SModelAv, fmgs::kModModelAv, FillModelAv>;
using FakeRadioNav = pxkit::Fake<SRadioNav, fmgs::kModRadioNav, standins::FillRadioNav>;
using FakePlanner = pxkit::Fake<SPlanner, fmgs::kModPlanner, FillPlanner>;
using FakeIhm = pxkit::Fake<SIhm, fmgs::kModIhm, standins::FillIhm>;
// DATABASE beside the real PLANNER: its record only.
void FillDatabase(SDatabase&) {}
using FakeDatabase = pxkit::Fake<SDatabase, fmgs::kModDatabase, FillDatabase>;

}  // namespace

SteererRig::SteererRig() : SteererRig(Options{}) {}

SteererRig::SteererRig(const Options& o)
    : realPlanner_(o.realPlanner), realModelAv_(o.realModelAv) {
  // The log outlives a rig, so calls, prepared answers and the debug module left by an earlier
  // test are cleared before anything can log.
  pxkit::CallLog::Get().Clear();
  pxkit::CallLog::Get().ClearAnswers();
  pxkit::CallLog::Get().SetDebugModule(-1);
  TestHost::Options ho;
  ho.debugOutput = o.debugOutput;
  host_ = std::make_unique<TestHost>(dir_.Path(), ho);
  // The scripted clock has to be set up before its UTC can be written on the next line. With the
  // default options the first cycle starts from 12:00:00 and each one adds a second.
  host_->UseScriptedClock(o.dtSeconds, true);
  host_->ScriptedClock()->utc = o.utc;
  ::mkdir((dir_ / "MEMO").c_str(), 0755);
  // Takes a module's registration function and skips it when its number is the one left out; the
  // default of -1 leaves none out.
  auto add = [&](int32_t n, auto reg) {
    if (n != o.leaveOut) reg(*host_);
  };
  add(fmgs::kModMcdu, FakeMcdu::Register);
  // The second MCDU needs secondMcdu to be set and can still be dropped through leaveOut.
  if (o.secondMcdu) add(fmgs::kModMcdu2, FakeMcdu2::Register);
  add(fmgs::kModFcu, FakeFcu::Register);
  add(fmgs::kModManettes, FakeManettes::Register);
  add(fmgs::kModPfd, FakePfd::Register);
  add(fmgs::kModNd, FakeNd::Register);
  if (realModelAv_) {
    // Either variant is registered under the same module number, so leaveOut works for both.
    add(fmgs::kModModelAv, pxkit::AddModelAv);
  } else {
    add(fmgs::kModModelAv, FakeModelAv::Register);
  }
  // Registered directly, so leaveOut cannot remove the module under test.
  host_->AddFunctions(fmgs::kModSteerer, Fmgs08Init, Fmgs08Exec, Fmgs08Test);
  add(fmgs::kModRadioNav, FakeRadioNav::Register);
  if (realPlanner_) {
    // The real PLANNER keeps its state in the process, so it is reset before it is registered
    // again.
    planner::ResetModuleForTests();
    // The check is repeated by hand because three functions are registered here, which the add
    // helper does not take.
    if (o.leaveOut != fmgs::kModPlanner) host_->AddFunctions(fmgs::kModPlanner, Fmgs10Init, Fmgs10Exec, Fmgs10Test);
    // DATABASE is registered just for the real PLANNER; with the fake one it is absent.
    add(fmgs::kModDatabase, FakeDatabase::Register);
  } else {
    add(fmgs::kModPlanner, FakePlanner::Register);
  }
  add(fmgs::kModCompute, pxkit::AddCompute);
  add(fmgs::kModIhm, FakeIhm::Register);
}

SteererRig::~SteererRig() {
  // The host is destroyed before the elements are freed, so no module is left that could still use
  // the plans.
  host_.reset();
  // The plans' elements belong to the fake PLANNER's record.
  planner::FreePlannerElements(FakePlanner::Record());
}

int32_t SteererRig::StartAndBind() {
  // The first non-zero result is returned and Bind is skipped when the start fails.
  if (int32_t r = host_->Start()) return r;
  return host_->Bind();
}

// STEERER has one instance per process, so this refers to the same object whichever rig asks.
steerer::Steerer& SteererRig::St() { return steerer::Instance(); }
SFcu& SteererRig::Fcu() { return FakeFcu::Record(); }
SManettes& SteererRig::Manettes() { return FakeManettes::Record(); }
SModelAv& SteererRig::ModelAv() {
  // The real module's record is reached through the host record on each call, so it can be used
  // only once the modules have started. The fake's record exists from the beginning and can be set
  // up earlier.
  return realModelAv_ ? *static_cast<SModelAv*>(host_->Record().ModelAv.pRecord)
                      : FakeModelAv::Record();
}
SRadioNav& SteererRig::RadioNav() { return FakeRadioNav::Record(); }
// The real PLANNER runs in this process, so its record comes from the module itself and not
// through the host.
SPlanner& SteererRig::Planner() { return realPlanner_ ? planner::Record() : FakePlanner::Record(); }
SIhm& SteererRig::Ihm() { return FakeIhm::Record(); }

}  // namespace pxtest
