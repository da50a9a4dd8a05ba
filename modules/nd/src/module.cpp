// ND's module shell: start (publish SNd, load and start the display
// drivers), binding of the nine neighbours, the cycle that builds and hands
// over each side's frame, state save and restore, and the end.
#include <cstdio>
#include <string>

#include "fmgs/codes.h"
#include "fmgs/module.h"
#include "nd/core.h"
#include "nd/module.h"
#include "px/loader.h"

namespace nd {
namespace {

constexpr int32_t ERR_DRIVER = 1001;  // a display driver refused to start
constexpr int32_t kBothSides = 2;     // lPilotSide: both ND sides configured
constexpr float kWinShiftY = 151.0f;  // side 0's window moves down when PFD or MANETTES asks
constexpr const char* kDriverPath[2] = {"\\ND\\ND_WIN\\ND_WIN.DLL", "\\ND\\ND_WIN\\ND_WIN2.DLL"};

struct Driver {
  void* pLib = nullptr;
  Nd00InitFn Init = nullptr;
  Nd00ExecFn Exec = nullptr;
};

fmgs::ModuleSide g_side(fmgs::kModNd);
Nd g_nd;
SNd g_rec;
Driver g_drv[2];

// The published record holds plain function pointers without a context argument, so these wrappers
// supply the module's single Nd object.
void SvcClrNdMsgs() { ClrNdMsgs(g_nd); }
void SvcNdMsgRemoved(int32_t n) { NdMsgRemoved(g_nd, n); }
void SvcNdMsgPosted(int32_t n) { NdMsgPosted(g_nd, n); }
void SvcTakeNdNextLeg() { TakeNdNextLeg(g_nd); }
void SvcClrNdActiveLeg() { ClrNdActiveLeg(g_nd); }
#ifdef FMGS_EDITION_A320
void SvcSetNdActiveLeg8() { SetNdActiveLeg8(g_nd); }
void SvcClrNdFlags() { ClrNdFlags(g_nd); }
#endif

// Resetting each entry after the unload makes a second call harmless and clears the Init and Exec
// pointers, which End and BuildAndHand test before calling.
void FreeDrivers() {
  for (Driver& d : g_drv) {
    if (d.pLib) px::FreeLibrary(d.pLib);
    d = Driver{};
  }
}

int32_t LoadDriver(HostRecord* host, int32_t side) {
  const std::string path = std::string(host->szRootDir) + kDriverPath[side];
  // Here 0 from the loader means failure, the reverse of the 0 for success that this function
  // returns.
  return Fmgs00LoadDLL(fmgs::kModNd, path.c_str(), &g_drv[side].pLib) == 0 ? ERR_DLL : 0;
}

int32_t BindDriver(int32_t side) {
  Driver& d = g_drv[side];
  void* init = nullptr;
  void* exec = nullptr;
  // Both entry points are looked up before either is stored, so a failure leaves the driver's Init
  // and Exec as they were.
  if (Fmgs00GetProc(fmgs::kModNd, d.pLib, "Nd00Init", &init) == 0 ||
      Fmgs00GetProc(fmgs::kModNd, d.pLib, "Nd00Exec", &exec) == 0)
    return ERR_PROC;
  d.Init = reinterpret_cast<Nd00InitFn>(init);
  d.Exec = reinterpret_cast<Nd00ExecFn>(exec);
  return 0;
}

// Starts one driver and takes the window position it wrote.
int32_t StartDriver(HostRecord* host, int32_t side) {
  if (g_drv[side].Init(INIT_START, host, &g_nd.disp) != 0) return ERR_DRIVER;
  // Both drivers write their position into the same two fields, so it must be saved before the
  // next driver starts and overwrites it.
  g_nd.disp.SidePos[side] = {g_nd.disp.fWinX, g_nd.disp.fWinY};
  return 0;
}

// Resets the module, publishes its record, then loads and starts the drivers. An early error
// return leaves loaded libraries in g_drv, and the next Start or End frees them. Frames do not run
// until Bind has succeeded.
int32_t Start(HostRecord* host) {
  FreeDrivers();
  g_nd.bBound = false;
  g_nd.links = Links{};
  g_nd.links.pHost = host;
  g_nd.bSide0Shared = false;
  ResetState(g_nd.st);
  PresetDisplay(g_nd.disp);
  g_rec = SNd{};
  // The services must be filled in before g_side.Start receives the record.
  g_rec.ClrNdMsgs = SvcClrNdMsgs;
  g_rec.NdMsgRemoved = SvcNdMsgRemoved;
  g_rec.NdMsgPosted = SvcNdMsgPosted;
  g_rec.TakeNdNextLeg = SvcTakeNdNextLeg;
  g_rec.ClrNdActiveLeg = SvcClrNdActiveLeg;
#ifdef FMGS_EDITION_A320
  g_rec.SetNdActiveLeg8 = SvcSetNdActiveLeg8;
  g_rec.ClrNdFlags = SvcClrNdFlags;
#endif
  if (int32_t r = g_side.Start(host, &g_rec)) return r;
  const bool both = host->lPilotSide == kBothSides;
  // Libraries are loaded and entry points bound for the configured sides before a driver starts,
  // so a missing one is reported before Init has run.
  if (int32_t r = LoadDriver(host, 0)) return r;
  if (both)
    if (int32_t r = LoadDriver(host, 1)) return r;
  if (int32_t r = BindDriver(0)) return r;
  if (both)
    if (int32_t r = BindDriver(1)) return r;
  if (!both) return StartDriver(host, 0);
  // Driver 1 starts as if only one side were configured.
  host->lPilotSide = 0;
  const int32_t r = StartDriver(host, 0);
  // Restored before r is tested, so that a failed start does not leave the host with the wrong
  // side setting.
  host->lPilotSide = kBothSides;
  if (r) return r;
  return StartDriver(host, 1);
}

int32_t Bind() {
  Links& l = g_nd.links;
  // Stays false until the last neighbour is bound. Fmgs05Exec tests it, so a partial binding
  // cannot lead to a cycle that uses null records.
  g_nd.bBound = false;
  HostRecord* host = l.pHost;
  l = Links{};
  l.pHost = host;
  // A failed binding leaves the records not yet bound null.
  if (int32_t r = g_side.BindMcdu(&l.pMcdu[0], &l.pMcdu[1])) return r;
  // The second MCDU may be absent without failing the binding.
  l.lSecondMcdu = l.pMcdu[1] ? 1 : 0;
  if (int32_t r = g_side.Bind(fmgs::kModFcu, &l.pFcu)) return r;
  // The A320 ND binds no MANETTES.
  if constexpr (!nd_traits::kA320)
    if (int32_t r = g_side.Bind(fmgs::kModManettes, &l.pManettes)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModModelAv, &l.pModelAv)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModDatabase, &l.pDatabase)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModSteerer, &l.pSteerer)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModRadioNav, &l.pRadioNav)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModPlanner, &l.pPlanner)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModCompute, &l.pCompute)) return r;
  g_nd.bBound = true;
  Traite_FcuEvent(g_nd);
  return 0;
}

void End(HostRecord* host) {
  for (Driver& d : g_drv)
    if (d.Init) d.Init(INIT_END, host, &g_nd.disp);
  FreeDrivers();
}

void BuildAndHand(int32_t side) {
  if (NdMapStale(g_nd, side)) Traite_AffND(g_nd, side);
  // Both sides share one display record, so the side's window position is copied in before its
  // frame is built; marker positions are computed relative to it.
  g_nd.disp.fWinX = g_nd.disp.SidePos[side].x;
  g_nd.disp.fWinY = g_nd.disp.SidePos[side].y;
  BuildSideFrame(g_nd, side);
  if (g_drv[side].Exec) g_drv[side].Exec(0);
}

void Cycle() {
  HostRecord& h = *g_nd.links.pHost;
  SNdDisplay& d = g_nd.disp;
  // Moving lWinState from 2 to -2 makes the shift happen once, not on each cycle while the flag
  // stays set.
  if ((h.Pfd.lWinFlag == 1 || h.Manettes.lWinFlag == 1) && d.lWinState == 2) {
    d.SidePos[0].y += kWinShiftY;
    d.lWinState = -2;
  }
  h.Nd.lWinFlag = 0;
  Traite_FcuEvent(g_nd);
  BuildAndHand(0);
  // Tested after side 0 has been built and handed over, so a state change made during that work is
  // answered in the same cycle.
  if (d.lWinState == -1) {
    h.Manettes.lWinFlag = 0;
    h.Nd.lWinFlag = 1;
    h.Pfd.lWinFlag = 0;
  }
  if (h.lPilotSide == kBothSides) BuildAndHand(1);
}

}  // namespace

Nd& Module() { return g_nd; }

// Unloads the drivers without sending them INIT_END, and leaves the leg state and display record
// untouched.
void ResetModuleForTests() {
  FreeDrivers();
  g_nd.bBound = false;
  g_nd.bSide0Shared = false;
  g_nd.links = Links{};
}

}  // namespace nd

extern "C" {

ND_API int32_t Fmgs05Init(int32_t lCode, HostRecord* pHost) {
  switch (lCode) {
    case INIT_START:
      return pHost ? nd::Start(pHost) : ERR_INCOMPATIBLE;
    case INIT_BIND:
      return nd::Bind();
    case INIT_SAVE:
      return nd::SaveNdState(nd::g_nd);
    case INIT_RESTORE: {
      const int32_t r = nd::RestoreNdState(nd::g_nd);
      // The A320 ND only restores.
      if (!nd_traits::kA320 && nd::g_nd.bBound) nd::Traite_FcuEvent(nd::g_nd);
      return r;
    }
    case INIT_END:
      // Without a host pointer, the end falls back on the one stored by Start.
      nd::End(pHost ? pHost : nd::g_nd.links.pHost);
      return 0;
    default:
      return 0;
  }
}

ND_API int32_t Fmgs05Exec(int32_t lCode) {
  if (!nd::g_side.Runs(lCode) || !nd::g_nd.bBound) return 0;
  nd::Cycle();
  return 0;
}

ND_API int32_t Fmgs05Test(int32_t lCaller, void* pFirst, void* pLast) {
  return nd::g_side.Test(lCaller, pFirst, pLast);
}

}  // extern "C"
