// FCU_V.so: the FCU stand-in's window driver, the FCU and both EFIS control
// panels in one window ("FCU").
#include "front.h"
#include "fmgs/modules.h"
#include "panels/windows.h"

namespace {
panels::Front<panels::FcuWindow, fmgs::kModFcuV> g;
const SFcu* g_fcu = nullptr;
const FcuLights* g_lights = nullptr;
}  // namespace

PANEL_API int32_t FcuV00Init(int32_t lCode, HostRecord*, const void* pRecord, const void* pExtra) {
  if (lCode == INIT_END) {
    g.End();
    g_fcu = nullptr;
    g_lights = nullptr;
    return 0;
  }
  if (lCode != INIT_START || !pRecord || !pExtra) return lCode == INIT_START ? 1 : 0;
  g_fcu = static_cast<const SFcu*>(pRecord);
  g_lights = static_cast<const FcuLights*>(pExtra);
  const int32_t r = g.Start([](std::vector<PanelInput> in) { g.Add(std::move(in)); });
  if (r == 0) g.window->Show(*g_fcu, *g_lights);
  return r;
}

PANEL_API int32_t FcuV00Exec(const void*, PanelInput* pOut, int32_t lMax) {
  if (!g.window) return 0;
  const int32_t n = g.Take(pOut, lMax);
  // What the stand-in holds, with the entries it is about to take.
  g.window->Show(*g_fcu, *g_lights);
  g.window->Expect(pOut, n);
  return n;
}

// The window (a QWidget), null without one: for tests.
PANEL_API void* FcuVWindow() { return g.window.get(); }
