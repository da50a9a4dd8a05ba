// MANET_V.so: the MANETTES stand-in's window driver, the thrust levers with
// the engine masters, the flaps, speedbrake and gear levers ("THR LEVERS").
#include "front.h"
#include "fmgs/modules.h"
#include "panels/windows.h"

namespace {
panels::Front<panels::LeverWindow, fmgs::kModManetV> g;
const SManettes* g_man = nullptr;
}  // namespace

PANEL_API int32_t ManetV00Init(int32_t lCode, HostRecord*, const void* pRecord, const void*) {
  if (lCode == INIT_END) {
    g.End();
    g_man = nullptr;
    return 0;
  }
  if (lCode != INIT_START || !pRecord) return lCode == INIT_START ? 1 : 0;
  g_man = static_cast<const SManettes*>(pRecord);
  const int32_t r = g.Start([](std::vector<PanelInput> in) { g.Add(std::move(in)); });
  if (r == 0) g.window->Show(*g_man);
  return r;
}

PANEL_API int32_t ManetV00Exec(const void*, PanelInput* pOut, int32_t lMax) {
  if (!g.window) return 0;
  const int32_t n = g.Take(pOut, lMax);
  g.window->Show(*g_man);
  g.window->Expect(pOut, n);
  return n;
}

PANEL_API void* ManetVWindow() { return g.window.get(); }
