// PFD_WIN.so: the PFD stand-in's window driver, the flight-mode strip and
// the aircraft's values ("PFD"); it sends nothing.
#include "front.h"
#include "fmgs/modules.h"
#include "panels/windows.h"

namespace {
panels::Front<panels::PfdWindow, fmgs::kModPfdWin> g;
}  // namespace

PANEL_API int32_t PfdWin00Init(int32_t lCode, HostRecord*, const void*, const void*) {
  if (lCode == INIT_END) {
    g.End();
    return 0;
  }
  if (lCode != INIT_START) return 0;
  return g.Start();
}

PANEL_API int32_t PfdWin00Exec(const void* pView, PanelInput* pOut, int32_t lMax) {
  if (!g.window) return 0;
  g.Take(pOut, lMax);
  if (pView) g.window->Show(*static_cast<const PfdView*>(pView));
  return 0;
}

PANEL_API void* PfdWinWindow() { return g.window.get(); }
