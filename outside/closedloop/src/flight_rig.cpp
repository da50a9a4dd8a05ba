/*
 * Builds a complete flight system in a temporary folder and flies it with a scripted pilot. The
 * FlightRig constructor lays out the files, registers the modules, then starts and binds them; a
 * step that fails returns early and leaves Ready() other than 0, so callers check it before using
 * anything else. The pilot then goes through Preflight, HoldAtXwa03 if wanted, LineUp, and one
 * Step a cycle. Pilot and modules meet in the host's shared records: the pilot writes levers,
 * knobs and buttons there and reads back what the last cycle left.
 */
#include "closedloop/flight_rig.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "fmgs/codes.h"
#include "fmgs/module.h"
#include "planner/module.h"
#include "planner/planner_bed.h"
#include "planner/proc_pages.h"
#include "pxkit/inproc.h"
#include "records/planner_traits.h"
#include "steerer/module.h"

namespace closedloop {
namespace {
constexpr double kCycleS = 0.1;
constexpr int32_t kA330 = 1002;   // the host's aircraft type the MCDU draws for
constexpr int32_t kFmgsLoad = 2;
constexpr int32_t kWptEntryIdent = 0;  // the ident field of DATABASE's waypoint entry
constexpr int32_t kBothSides = 2;      // lPilotSide: the captain's and the first officer's MCDU and ND
// The host keeps each record as an untyped pointer, so nothing checks that R belongs to the block:
// the accessors below must pair them rightly. The pointer must be set before the call, as it is
// dereferenced at once.
template <class R, class B>
R& Rec(HostRecord& h, B HostRecord::*block) {
  return *static_cast<R*>((h.*block).pRecord);
}
}  // namespace

FlightRig::FlightRig(const px::ManualClock* resume) {
  // PLANNER is linked into this process, so its state outlives a rig; without the reset a second
  // rig would start from the first one's flight.
  planner::ResetModuleForTests();
  pxtest::PlannerBed::ResetFakes();
  pxtest::TestHost::Options ho;
  ho.debugOutput = "file";  // debug lines land in FMGS.ERR, which the test reads
  host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), ho);
  host_->UseScriptedClock(kCycleS, true);
  // A fixed start makes each flight repeatable. A resumed one overwrites both the tick and the UTC
  // time, as taking only one would put them out of step.
  host_->ScriptedClock()->utc = px::SystemTime{2026, 6, 1, 1, 12, 0, 0, 0};
  if (resume) {
    host_->ScriptedClock()->tick = resume->tick;
    host_->ScriptedClock()->utc = resume->utc;
  }
  ::mkdir((dir_ / "MEMO").c_str(), 0755);
  // These settings go into the record before Start(), so the modules find them there from their
  // first call.
  HostRecord& h = host_->Record();
  h.lAircraftType = kA330;
  h.lFmgsLoad = kFmgsLoad;
  h.Mcdu.lMcduMode = 1;
  h.lPilotSide = kBothSides;
  std::snprintf(h.szAircraftVersion, sizeof h.szAircraftVersion, "A330-300");
  // the two MCDUs on their headless drivers (MCDU/MCDU_V/), their pages in MCDU/A330A340/
  ::mkdir((dir_ / "MCDU").c_str(), 0755);
  ::mkdir((dir_ / "MCDU/MCDU_V").c_str(), 0755);
  // The MCDU converts its page files in place: each rig takes a copy.
  if (!pxtest::CopyFolder(PXF_MCDU_PAGES, dir_ / "MCDU/A330A340")) return;
  const char* drivers[2] = {PXF_MCDU_V, PXF_MCDU_V2};
  const std::string links[2] = {dir_ / "MCDU/MCDU_V/MCDU_V.so", dir_ / "MCDU/MCDU_V/MCDU_V2.so"};
  for (int i = 0; i < 2; ++i) {
    // The link has to exist before Control opens the library through it. A failure here, as in the
    // other setup steps, returns with ready_ still at -1.
    if (::symlink(drivers[i], links[i].c_str()) != 0) return;
    screen_[i] = std::make_unique<mcduv::Control>(links[i]);
    if (!screen_[i]->Ok()) return;
    screen_[i]->Reset();
  }
  // ND's two capturing display drivers (ND/ND_WIN/), bound to read the frames they were handed
  ::mkdir((dir_ / "ND").c_str(), 0755);
  ::mkdir((dir_ / "ND/ND_WIN").c_str(), 0755);
  const char* ndDrivers[2] = {PXF_ND_WIN, PXF_ND_WIN2};
  const std::string ndLinks[2] = {dir_ / "ND/ND_WIN/ND_WIN.so", dir_ / "ND/ND_WIN/ND_WIN2.so"};
  for (int i = 0; i < 2; ++i) {
    if (::symlink(ndDrivers[i], ndLinks[i].c_str()) != 0) return;
    ndCapture_[i] = std::make_unique<ndcap::Capture>(ndLinks[i]);
    if (!ndCapture_[i]->Ok()) return;
    ndCapture_[i]->Reset();
  }
  ::mkdir((dir_ / "DATABASE").c_str(), 0755);
  ::mkdir((dir_ / "DATABASE/Tabulon").c_str(), 0755);
  if (::symlink(PXF_TABULON, (dir_ / "DATABASE/Tabulon/Tabulon.so").c_str()) != 0) return;
  const std::string folder = dir_ / "NAVDB";
  ::mkdir(folder.c_str(), 0755);
  if (navdb::WriteNavDb(navdb::SampleNavDb(), folder) != 0) return;
  // DATABASE learns its folder from the host record, so the path is written before Start(), once
  // the sample files are in place.
  std::snprintf(host_->Record().Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());

  // PLANNER and STEERER are added as functions of this process, the modules in the list below as
  // shared libraries loaded by path.
  host_->AddFunctions(fmgs::kModPlanner, Fmgs10Init, Fmgs10Exec, Fmgs10Test);
  host_->AddFunctions(fmgs::kModSteerer, Fmgs08Init, Fmgs08Exec, Fmgs08Test);
  pxkit::AddModelAv(*host_);
  pxkit::AddCompute(*host_);
  // The first pair spells out its type so that the compiler can deduce the list; the others are
  // converted to it.
  for (auto [n, path] : {std::pair<int32_t, const char*>{fmgs::kModDatabase, PXF_DATABASE},
                         {fmgs::kModFcu, PXF_FCU}, {fmgs::kModManettes, PXF_MANETTES},
                         {fmgs::kModPfd, PXF_PFD}, {fmgs::kModRadioNav, PXF_RADIONAV},
                         {fmgs::kModIhm, PXF_IHM}, {fmgs::kModNd, PXF_ND},
                         {fmgs::kModMcdu, PXF_MCDU}, {fmgs::kModMcdu2, PXF_MCDU2}})
    if (!host_->AddLibrary(n, path)) return;
  // The result is kept as well as tested, so Ready() gives the code of the call that failed, and 0
  // only when both Start() and Bind() succeeded.
  if ((ready_ = host_->Start()) != 0) return;
  ModelAv().dLatitude = navdb::kRefLat;
  ModelAv().dLongitude = navdb::kRefLong;
  if ((ready_ = host_->Bind()) != 0) return;
  // Made last, from records that exist by now. On any earlier return drv_ is still null, so Drv(),
  // Enter and Choose need Ready() to be 0.
  drv_ = std::make_unique<mcdudrv::Driver>(Database(), &Planner());
  drv_->SetSide(0);
}

// The host ends and goes first, then the screens and captures its modules draw on. Left to
// themselves the members would be destroyed in reverse order of declaration, the screens before
// the host.
FlightRig::~FlightRig() {
  host_->End();
  host_.reset();
  screen_[0].reset();
  screen_[1].reset();
  ndCapture_[0].reset();
  ndCapture_[1].reset();
}

SPlanner& FlightRig::Planner() { return Rec<SPlanner>(host_->Record(), &HostRecord::Planner); }
SDatabase& FlightRig::Database() { return Rec<SDatabase>(host_->Record(), &HostRecord::Database); }
SSteerer& FlightRig::Steerer() { return Rec<SSteerer>(host_->Record(), &HostRecord::Steerer); }
SModelAv& FlightRig::ModelAv() { return Rec<SModelAv>(host_->Record(), &HostRecord::ModelAv); }
SFcu& FlightRig::Fcu() { return Rec<SFcu>(host_->Record(), &HostRecord::Fcu); }
SManettes& FlightRig::Manettes() { return Rec<SManettes>(host_->Record(), &HostRecord::Manettes); }
// Side 1 is the second MCDU; any other value gives the first, so the index never leaves the array.
SMcdu& FlightRig::Mcdu(int32_t side) {
  return *static_cast<SMcdu*>(host_->Record().Mcdu.pRecord[side == 1 ? 1 : 0]);
}
const SNdDisplay& FlightRig::NdFrame(int32_t side) { return ndCapture_[side == 1 ? 1 : 0]->State().Last; }
int32_t FlightRig::NdFrames(int32_t side) { return ndCapture_[side == 1 ? 1 : 0]->State().lExecs; }
SRadioNav& FlightRig::RadioNav() { return Rec<SRadioNav>(host_->Record(), &HostRecord::RadioNav); }

// The side is held in three places, PLANNER, DATABASE and the driver. All are set to 0 before each
// entry, since an earlier page may have left one of them on the other side. A result of 0 means
// accepted.
int32_t FlightRig::Enter(int32_t lField, const mcdudrv::Value& v) {
  Planner().lMcduSide = 0;
  Database().lSide = 0;
  drv_->SetSide(0);
  return drv_->Enter(drv_->Planner(), lField, v);
}

bool FlightRig::Choose(const char* szIdent) {
  Planner().lMcduSide = 0;
  Database().lSide = 0;
  drv_->SetSide(0);
  Database().lWptEntryMode[0] = 0;
  return drv_->Enter(drv_->WptEntry(), kWptEntryIdent, mcdudrv::Value::Text(szIdent)) == 0;
}

// The order matters: the origin and destination come before their procedures, and the procedures
// before the discontinuities they leave. A procedure that fails ends the preflight at once, while
// refused fields are gathered so that the message names them all.
std::string Pilot::Preflight(FlightRig& rig) {
  SPlanner& pl = rig.Planner();
  // the pilot's first MCDU key starts the preflight, as the MCDU does
  rig.Steerer().Services.StartPreflight();
  FPLN& p = pl.PrimaryFPLN;
  std::snprintf(p.szFrom, sizeof p.szFrom, "XAOR");
  std::snprintf(p.szFromIcao, sizeof p.szFromIcao, "XA");
  std::snprintf(p.szTo, sizeof p.szTo, "XADS");
  std::snprintf(p.szToIcao, sizeof p.szToIcao, "XA");
  p.InitPos[0].dValue = navdb::kRefLat;
  p.InitPos[1].dValue = navdb::kRefLong;
  pl.lMcduSide = 0;
  pl.Services.InitFplnFromTo(&p);
  // The pages get the plan and the side through these two functions; the second moves all three
  // copies of the side together. Both hold rig by reference, which is fine as pages ends with this
  // call.
  pxtest::ProcPages pages([&rig]() -> SPlanner& { return rig.Planner(); },
                          [&rig](int32_t s) {
                            rig.Planner().lMcduSide = s;
                            rig.Database().lSide = s;
                            rig.Drv().SetSide(s);
                          });
  pages.OpenDeparture(0);
  if (pages.Rwy("09L") != 0) return "runway 09L";
  if (pages.Sid("XSID1") != 0) return "SID XSID1";
  pages.Insert();
  pages.OpenArrival(0);
  if (pages.Appr("ILS36") != 0) return "approach ILS36";
  if (pages.Star("XSTR1") != 0) return "STAR XSTR1";
  pages.Insert();
  // the discontinuities between the STAR and the approach, then after the SID
  for (const char* id : {"XTM01", "XWA03"}) {
    // Looks for a discontinuity whose next leg is the wanted fix. Stopping at k < lNbL keeps the
    // read of L[k + 1] at lNbL or below. The search starts again from 1 for each fix, because
    // clearing a leg moves those behind it.
    int32_t k = 1;
    while (k < p.lNbL && !(p.L[k]->lType == planner_traits::kDisco && std::strcmp(p.L[k + 1]->szIdent, id) == 0))
      ++k;
    if (k >= p.lNbL) return std::string("no discontinuity before ") + id;
    pl.Services.ClrFplnWpt(k);
    pl.Fields.Procs.InsTmpyFpln(1);
  }
  // ALIGN IRS on INIT A: the position is the origin's
  pl.Fields.Procs.AlignIrs();
  std::string failed;
  const struct {
    int32_t lField;
    mcdudrv::Value v;
  } entries[] = {{PF_InitACrzFl, mcdudrv::Value::Int(kCrzFl)},  {PF_InitBZfw, mcdudrv::Value::Dbl(180.0)},
                 {PF_InitBBlock, mcdudrv::Value::Dbl(20.0)},     {PF_PerfTakeOffV1, mcdudrv::Value::Int(150)},
                 {PF_PerfTakeOffVr, mcdudrv::Value::Int(155)},   {PF_PerfTakeOffV2, mcdudrv::Value::Int(162)},
                 {PF_PerfTakeOffFlaps, mcdudrv::Value::Int(1)}};
  for (const auto& e : entries)
    if (const int32_t r = rig.Enter(e.lField, e.v); r != 0)
      failed += "field " + std::to_string(e.lField) + " refused (" + std::to_string(r) + ") ";
  // The managed speeds and Machs of the PERF pages: nothing computes them
  // here, so the pilot sets them as the performance data would.
  PlanPageValues& pv = pl.Fields.Pages.Plan[0];
  p.dClbManSpd = 250.0;
  p.dCrzManSpd = 260.0;
  pv.dPerfShown[1] = 250.0;                                       // descent
  pv.dPerfShown[3] = pv.dPerfShown[5] = pv.dPerfShown[0] = 0.78;  // climb, cruise, descent Mach
  p.dApprSpd[0] = 150.0;                                          // F
  p.dApprSpd[1] = 180.0;                                          // S
  p.dApprSpd[2] = 210.0;                                          // green dot
  return failed;
}

std::string Pilot::HoldAtXwa03(FlightRig& rig) {
  FPLN& p = rig.Planner().PrimaryFPLN;
  int32_t k = 0;
  while (k < p.lNbL && std::strncmp(p.L[k]->szIdent, "XWA03", 5) != 0) ++k;
  if (k >= p.lNbL) return "no XWA03 in the plan";
  // The revised waypoint tells the HOLD page where the hold goes, so it is set before InitHold. A
  // negative result is a refusal, and then nothing is inserted.
  rig.Planner().lRevWpt = k;
  rig.Planner().lMcduSide = 0;
  if (rig.Drv().Service(rig.Planner().Fields.Procs.InitHold) < 0) return "the HOLD page refused XWA03";
  rig.Planner().Fields.Procs.InsTmpyFpln(1);
  return "";
}

// Comes after the preflight: it moves the aircraft from the constructor's reference position to
// the threshold and leaves the thrust to Act. The FCU altitude is 120 x 100 = 12000 ft, the cruise
// level itself.
void Pilot::LineUp(FlightRig& rig) {
  SManettes& man = rig.Manettes();
  SModelAv& av = rig.ModelAv();
  HostRecord& h = rig.Host().Record();
  h.Steerer.lApEngAlt = kApEngAltFt;
  rig.Fcu().dSelAlt = kCrzFl * 100.0;
  man.lEngineRunning[0] = man.lEngineRunning[1] = 1;
  man.lFlapsLever = 1;
  av.dLatitude = 2700.0;
  av.dLongitude = 299.5;
  av.dAltitude = av.dPressAlt = 400.0;
  av.dHeading = av.dTrack = 90.0;
  // Both ends are included, so slots 2 to 14 are switched on.
  for (int32_t c = kCallout2000; c <= kCallout5; ++c) h.lCallout[c] = 1;
}

// Called before the cycle, so it acts on what the previous one left. Most actions test that they
// are still to be done, which keeps the pilot from repeating them each 0.1 s.
void Pilot::Act(FlightRig& rig) {
  SFcu& fcu = rig.Fcu();
  SManettes& man = rig.Manettes();
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  if (st.lPhase == PHASE_PREFLIGHT && man.lLeverPos[0] != LEVER_TOGA)
    man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  // AP 1 once airborne above VminAP, before the AP engagement height
  if (av.lAcState == MODELAV_STATE_AIRBORNE && av.dRadioAlt > 30.0 && av.dRadioAlt < kApEngAltFt &&
      av.dCas > av.dVminAp && st.cApEngaged == 0)
    fcu.lPbState[FCU_PB_AP1] = 1;
  // THR RED: levers to the climb detent
  if (st.cFmaMsg == 1 && man.lLeverPos[0] > LEVER_CLB && st.lPhase <= PHASE_CLIMB)
    man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
  // near the top of descent (the hold left): the approach altitude set and pushed
  if (descend) {
    // Clears the last cycle's push, so that the event lasts one cycle. Without descend the pilot
    // leaves the event alone.
    fcu.lLastEvent = 0;
    // The altitude test makes this happen once: 12000 ft is above 3000 and is pushed, then 3000 is
    // no longer above 3000. exitAsked is needed too, as the holding phase is also 0 before the
    // hold.
    if (exitAsked && st.lHoldingPhase == 0 && fcu.dSelAlt > kApprAltFt) {
      fcu.dSelAlt = kApprAltFt;
      fcu.lLastEvent = FCU_EVT_ALT_PUSH;
    }
  }
  if (approach) {
    // std::remainder brings the difference to within 180 degrees either way: heading 350 gives
    // -10, so 10 off the runway's 0, where a plain subtraction would give 350 and never pass the
    // 30 degree test.
    const double off = std::fabs(std::remainder(av.dHeading - 0.0, 360.0));
    if (st.lPhase >= PHASE_DESCENT && rig.Planner().PrimaryFPLN.dDistDest < 30.0 && off < 30.0 &&
        fcu.lPbState[FCU_PB_APPR] == 0)
      fcu.lPbState[FCU_PB_APPR] = 1;
    if (st.lPhase == PHASE_APPROACH) {
      const double cas = av.dCas;
      // Tested from the slowest up, so the first match is the largest setting: 190 kt gives 2, 170
      // kt gives 3. At 215 kt or more the lever stays where it is.
      const int32_t want = cas < 160 ? 4 : cas < 175 ? 3 : cas < 195 ? 2 : cas < 215 ? 1 : man.lFlapsLever;
      // Flaps only go further out here: back at 200 kt after 190, the wanted 1 is less than the 2
      // already set and is ignored.
      if (want > man.lFlapsLever) man.lFlapsLever = want;
    }
  }
  // flaps up past 200 kt
  if (st.lPhase >= PHASE_TAKE_OFF && st.lPhase <= PHASE_CRUISE && av.dCas > 200 && man.lFlapsLever)
    man.lFlapsLever = 0;
}

// The hold as the pilot counts it: passages over the fix (the entry's
// arrival, then one a lap), and the immediate exit asked after two laps.
bool Pilot::CountHold(FlightRig& rig) {
  // A passage is counted when the phase leaves 5, so this has to run after every cycle or a change
  // could be missed.
  const int ph = rig.Steerer().lHoldingPhase;
  if (prevHoldPhase == 5 && ph != 5) ++fixPassages;
  prevHoldPhase = ph;
  // 1 + 2 = 3 passages: the arrival at the fix, then one for each lap. exitAsked keeps the request
  // to a single one, and its result is stored for the caller to judge.
  if (!exitAsked && fixPassages == 1 + kLapsBeforeExit) {
    exitResult = rig.Planner().Fields.Procs.ImmExitHold(1);
    exitAsked = true;
    return true;
  }
  return false;
}

}  // namespace closedloop
