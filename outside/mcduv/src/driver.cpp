// The MCDU driver libraries (MCDU_V.so for MCDU 1, MCDU_V2.so for MCDU 2,
// built from this file, headless or with a window): the driver procedures
// the MCDU binds and the control API of include/mcduv/control.h, over one
// screen per file. The front (front.h) shows the screen: every procedure but
// Mcdu00AffTexte, which a redraw calls many times before Mcdu00AffPage,
// lets the window handle its pending input and painting.
#include <algorithm>
#include <cstring>
#include <string>

#include "fmgs/codes.h"
#include "fmgs/host_record.h"
#include "front.h"
#include "mcduv/control.h"

#define MCDUV_API extern "C" __attribute__((visibility("default")))

namespace {
mcduv::Screen g_screen;
}

MCDUV_API int32_t Mcdu00Init(int32_t lCode, HostRecord* pHost) {
  if (lCode == INIT_END) {
    g_screen.End();
    mcduv::front::End();
    return 0;
  }
  if (lCode != INIT_START) return 0;
  if (!pHost) return 1;
  const int32_t r = g_screen.Start(pHost->Mcdu.lMcduDrv[0], pHost->Mcdu.lMcduDrv[1]);
  return r != 0 ? r : mcduv::front::Start(g_screen);
}

MCDUV_API void Mcdu00AffVoyant(int32_t lLamp, int32_t lState) {
  g_screen.Lamp(lLamp, lState);
  mcduv::front::ShowLamps();
  mcduv::front::Pump();
}

// Input that came in since the last call is queued first.
MCDUV_API void Mcdu00GetKey(int32_t* plKey, int32_t* plFlag) {
  mcduv::front::Pump();
  g_screen.GetKey(plKey, plFlag);
}

// Pumped before the clearing: the blank screen is painted with what the
// redraw that follows draws, at Mcdu00AffPage, not on its own (no flicker).
MCDUV_API void Mcdu00EffPage(int32_t) {
  mcduv::front::Pump();
  g_screen.Clear();
  mcduv::front::ShowScreen();
}

MCDUV_API void Mcdu00AffPage(int32_t lCode) {
  g_screen.Show(lCode);
  mcduv::front::ShowScreen();
  mcduv::front::Pump();
}

MCDUV_API void Mcdu00AffTexte(int32_t, int32_t, int32_t lColour, int32_t lCol, int32_t lLine,
                              const char* szText) {
  g_screen.Text(lColour, lCol, lLine, szText);
}

#ifdef FMGS_EDITION_A320
MCDUV_API int32_t Mcdu00GetType(int32_t) { return g_screen.Type(); }
#endif

// ---- control ----

MCDUV_API int32_t McduVPushKeys(const char* szScript, char* szError, int32_t lSize) {
  std::string error;
  if (g_screen.PushScript(szScript ? szScript : "", &error)) return 0;
  if (szError && lSize > 0) {
    const size_t n = std::min(error.size(), static_cast<size_t>(lSize - 1));
    std::memcpy(szError, error.data(), n);
    szError[n] = '\0';
  }
  return 1;
}

MCDUV_API void McduVRaiseFlag() { g_screen.RaiseFlag(); }

MCDUV_API void McduVFailNextInit(int32_t lResult) { g_screen.FailNextStart(lResult); }

MCDUV_API int32_t McduVInitWords(int32_t* plWord0, int32_t* plWord1) {
  return g_screen.WordsSeen(plWord0, plWord1) ? 1 : 0;
}

MCDUV_API int32_t McduVDump(char* szOut, int32_t lSize) {
  const std::string d = g_screen.Dump();
  if (szOut && lSize > 0) {
    const size_t n = std::min(d.size(), static_cast<size_t>(lSize - 1));
    std::memcpy(szOut, d.data(), n);
    szOut[n] = '\0';
  }
  return static_cast<int32_t>(d.size());
}

MCDUV_API void McduVCounts(mcduv::Counts* pCounts) {
  if (pCounts) *pCounts = g_screen.GetCounts();
}

MCDUV_API int32_t McduVLamp(int32_t lLamp) { return g_screen.LampState(mcduv::LampIndex(lLamp)); }

MCDUV_API int32_t McduVPending() { return static_cast<int32_t>(g_screen.PendingKeys()); }

MCDUV_API void McduVSetType(int32_t lType) { g_screen.SetType(lType); }

MCDUV_API void McduVReset() {
  g_screen.Reset();
  mcduv::front::ShowScreen();
  mcduv::front::ShowLamps();
}

// The window driver's window (a QWidget), null for the headless driver.
MCDUV_API void* McduVWindow() { return mcduv::front::Window(); }
