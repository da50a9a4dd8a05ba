// The window driver shows its screen in a window on the display hub, one
// window per driver file (MCDU_SIDE 1 or 2).
#include <memory>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "front.h"
#include "mcduv/window.h"
#include "pxhub/hub.h"

namespace mcduv::front {
namespace {

// A window still here at the statics' end was never ended by the driver
// (Qt's exit over a lost display): it goes with the process, never deleted
// after Qt's own statics.
struct Kept : std::unique_ptr<mcduv::Window> {
  ~Kept() { (void)release(); }
};
Kept g_window;

// The key pad of the edition this driver file is built for.
#ifdef FMGS_EDITION_A320
constexpr mcduv::Pad kPad = mcduv::Pad::kA320;
#else
constexpr mcduv::Pad kPad = mcduv::Pad::kA330;
#endif

void Report(int32_t kind, const char* line) {
  if (kind == pxhub::kReportNews)
    Fmgs00NewsSend(fmgs::kModMcduV, 0, "%s", line);
  else
    Fmgs00DebugSend(fmgs::kModMcduV, "%s", line);
}

}  // namespace

int32_t Start(Screen& screen) {
  if (g_window) return 0;  // started already
  if (!pxhub::Start(Report)) return 1;
  g_window.reset(new mcduv::Window(screen, MCDU_SIDE, kPad));
  // Where the trainee left it, else beside the windows already open.
  pxhub::PlaceWindow(*g_window);
  g_window->show();
  Pump();
  return 0;
}

void End() {
  if (!g_window) return;
  pxhub::RememberWindow(*g_window);
  g_window.reset();
  pxhub::Stop();
}

// The screen's changes since the last pump first: a page cleared and
// drawn again in between is compared as it ends up.
void Pump() {
  if (g_window) g_window->Flush();
  pxhub::Pump();
}

void ShowScreen() {
  if (g_window) g_window->ShowScreen();
}

void ShowLamps() {
  if (g_window) g_window->ShowLamps();
}

void* Window() { return g_window.get(); }

}  // namespace mcduv::front
