// STEERER's module shell: start (reset, publish SSteerer, play the empty
// sound), binding of its ten neighbours, the cycle gate with its six steps,
// save and restore, and the layout test. The one STEERER lives here.
#include "steerer/module.h"

#include "fmgs/codes.h"
#include "fmgs/module.h"

namespace steerer {
namespace {

// Turns the host's numbered calls into work on a single shared state object. Fmgs08Init has to run
// the start code first and the bind code next, because a start clears the links and bBound, and
// Fmgs08Exec does nothing until a binding has completed. From then on control arrives two ways:
// the host's cycle runs the steps in a fixed order, and neighbours call the function table inside
// the record at moments of their own. Both write the same state with no lock here.
Steerer g_st;
fmgs::ModuleSide g_side(fmgs::kModSteerer);
// Counts only the cycles that passed the gate in Fmgs08Exec since the last start: three calls, the
// first of them before binding, give 2.
int32_t g_lCycles = 0;

// ---- the service table: each slot runs on the one STEERER ----
void SvcActivateApprPhase() { ActivateApprPhase(g_st); }
// Returns the phase found, not the one set: called in PHASE_DONE it moves the record to
// PHASE_PREFLIGHT and still answers PHASE_DONE.
int32_t SvcStartPreflight() { return StartPreflight(g_st); }
int32_t SvcNewCrzFlPhase() { return NewCrzFlPhase(g_st); }
// Also answers 1 with engines running once lAcState reaches MODELAV_STATE_AIRBORNE, and before
// binding, when the missing pManettes link counts as no engine running.
int32_t SvcEnginesOffQuery() { return EnginesOffQuery(g_st); }
int32_t SvcApprModeAvailable() { return ApprModeAvailable(g_st); }
[[maybe_unused]] int32_t SvcAirborneQuery() { return AirborneQuery(g_st); }
int32_t SvcAfterLiftOffQuery() { return AfterLiftOffQuery(g_st); }
int32_t SvcNotLandModeQuery() { return NotLandModeQuery(g_st); }
int32_t SvcEnginesOffInPreflight() { return EnginesOffInPreflight(g_st); }
[[maybe_unused]] int32_t SvcEnginesCheckInPreflight(int32_t k) { return EnginesCheckInPreflight(g_st, k); }
void SvcSelectHdgTrk() { SelectHdgTrk(g_st); }
void SvcClearSpdMsgState(int32_t n) { ClearSpdMsgState(g_st, n); }
void SvcSetSpdMsgState(int32_t n) { SetSpdMsgState(g_st, n); }
// Not a table slot: Fmgs08Exec hands it to SpeedTargets as the callback for the end of a speed
// setting. The argument is there for the callback's signature and is ignored.
int32_t SvcEndSettingSpdMsg(int32_t) { return SettingSpdTimerEnded(g_st); }
void SvcArmNavIfPosValid() { ArmNavIfPosValid(g_st); }
void SvcArmNav() { ArmNav(g_st); }
int32_t SvcApprGuidanceQuery() { return ApprGuidanceQuery(g_st); }
void SvcNoteActiveLeg() { NoteActiveLeg(g_st); }
void SvcSetManagedSpeed() { SetManagedSpeed(g_st); }
void SvcSetSelectedSpeed() { SetSelectedSpeed(g_st); }
void SvcSecDestPhase() { SecDestPhase(g_st); }
int32_t SvcNewDestPhase() { return NewDestPhase(g_st); }
void SvcFMADirToAction(int32_t t) { FMADirToAction(g_st, t); }
void SvcHoldEntryType(int32_t i) { HoldEntryType(g_st, i); }
void SvcResetHoldGuidance() { ResetHoldGuidance(g_st); }
#ifdef FMGS_EDITION_A320
void SvcDirToCourseDist(int32_t i) { DirToCourseDist(g_st, i); }
#endif

// The slots one edition's table has and the other's lacks (A330/A340 7 and
// 12, A320 21).
template <class S>
void FillEditionSlots(S& s) {
  // The test for the member works only because S is a template parameter; in a plain function a
  // missing slot would not compile.
  if constexpr (requires { s.AirborneQuery; }) s.AirborneQuery = SvcAirborneQuery;
  if constexpr (requires { s.EnginesCheckInPreflight; }) s.EnginesCheckInPreflight = SvcEnginesCheckInPreflight;
#ifdef FMGS_EDITION_A320
  s.DirToCourseDist = SvcDirToCourseDist;
#endif
}

void FillServices(SteerServices& s) {
  // SteerReset carries the old table over, so it is emptied here and a slot not assigned below
  // holds no earlier pointer.
  s = SteerServices{};
  s.ActivateApprPhase = SvcActivateApprPhase;
  s.StartPreflight = SvcStartPreflight;
  s.NewCrzFlPhase = SvcNewCrzFlPhase;
  s.SecDestPhase = SvcSecDestPhase;
  s.NewDestPhase = SvcNewDestPhase;
  s.EnginesOffQuery = SvcEnginesOffQuery;
  s.ApprModeAvailable = SvcApprModeAvailable;
  s.AfterLiftOffQuery = SvcAfterLiftOffQuery;
  s.NotLandModeQuery = SvcNotLandModeQuery;
  s.NotLandModeQuery2 = SvcNotLandModeQuery;
  s.EnginesOffInPreflight = SvcEnginesOffInPreflight;
  s.SelectHdgTrk = SvcSelectHdgTrk;
  s.ClearSpdMsgState = SvcClearSpdMsgState;
  s.SetSpdMsgState = SvcSetSpdMsgState;
  s.ArmNavIfPosValid = SvcArmNavIfPosValid;
  s.ArmNav = SvcArmNav;
  s.ApprGuidanceQuery = SvcApprGuidanceQuery;
  s.NoteActiveLeg = SvcNoteActiveLeg;
  s.SetManagedSpeed = SvcSetManagedSpeed;
  s.SetSelectedSpeed = SvcSetSelectedSpeed;
  s.FMADirToAction = SvcFMADirToAction;
  s.HoldEntryType = SvcHoldEntryType;
  s.ResetHoldGuidance = SvcResetHoldGuidance;
  FillEditionSlots(s);
}

int32_t Start(HostRecord* host) {
  SteerReset(g_st);
  g_lCycles = 0;
  g_st.pHost = host;
  FillServices(g_st.rec.Services);
  // The table is already filled at this point, but without a host the record is not handed to
  // g_side.
  if (!host) return ERR_INCOMPATIBLE;
  if (int32_t r = g_side.Start(host, &g_st.rec)) return r;
  Fmgs00PlayMessage("empty.wav");
  return 0;
}

// Binding in the order the neighbours are listed; a failed binding leaves
// every record null and the cycle idle.
int32_t Bind() {
  g_st.bBound = false;
  g_st.links = Links{};
  g_st.lMcdu2Present = 0;
  // Collected in a local first, so if ND fails after FCU, MANETTES and PFD succeeded, g_st.links
  // stays empty instead of partly set.
  Links l;
  int32_t r = g_side.BindMcdu(&l.pMcdu[0], &l.pMcdu[1]);
  if (!r) r = g_side.Bind(fmgs::kModFcu, &l.pFcu);
  if (!r) r = g_side.Bind(fmgs::kModManettes, &l.pManettes);
  if (!r) r = g_side.Bind(fmgs::kModPfd, &l.pPfd);
  if (!r) r = g_side.Bind(fmgs::kModNd, &l.pNd);
  if (!r) r = g_side.Bind(fmgs::kModModelAv, &l.pModelAv);
  if (!r) r = g_side.Bind(fmgs::kModRadioNav, &l.pRadioNav);
  if (!r) r = g_side.Bind(fmgs::kModPlanner, &l.pPlanner);
  if (!r) r = g_side.Bind(fmgs::kModCompute, &l.pCompute);
  if (!r) r = g_side.Bind(fmgs::kModIhm, &l.pIhm);
  if (r) return r;
  g_st.links = l;
  // The second MCDU may be null in a successful binding, so its presence is kept apart from
  // bBound.
  g_st.lMcdu2Present = l.pMcdu[1] ? 1 : 0;
  g_st.bBound = true;
  return 0;
}

}  // namespace

Steerer& Instance() { return g_st; }
int32_t WorkingCycles() { return g_lCycles; }

}  // namespace steerer

extern "C" {

STEERER_API int32_t Fmgs08Init(int32_t lCode, HostRecord* pHost) {
  using steerer::g_st;
  switch (lCode) {
    case INIT_START:
      return steerer::Start(pHost);
    case INIT_BIND:
      return steerer::Bind();
    case INIT_SAVE:
      return steerer::SaveState(g_st);
    case INIT_RESTORE:
      steerer::RestoreState(g_st);
      // Before a completed binding there is no FCU to set.
      if (g_st.bBound) steerer::FcuLightsRefresh(g_st);
      return 0;
    default:
      return 0;
  }
}

STEERER_API int32_t Fmgs08Exec(int32_t lCode) {
  using steerer::g_st;
  // The speed and phase steps use the FCU, planner and aircraft records without a null test of
  // their own, so bBound must be checked before any of them.
  if (!steerer::g_side.Runs(lCode) || !g_st.bBound) return 0;
  ++steerer::g_lCycles;
  steerer::ModeLogic(g_st);
  steerer::SpeedTargets(g_st, steerer::SvcEndSettingSpdMsg);
  steerer::LateralGuidance(g_st);
  steerer::VerticalTargets(g_st);
  // Runs after SpeedTargets, so a phase entered here gets its managed speed in the next cycle. It
  // must run once a cycle: it stores the lever positions as it ends, and a second call would miss
  // a lever just moved into TOGA.
  steerer::FlightPhase(g_st);
  steerer::Callouts(g_st);
  return 0;
}

STEERER_API int32_t Fmgs08Test(int32_t lCaller, void* pFirst, void* pLast) {
  return steerer::g_side.Test(lCaller, pFirst, pLast);
}

}  // extern "C"
