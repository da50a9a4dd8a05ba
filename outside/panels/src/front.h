// What the three window drivers share: the window on the display hub, placed
// beside the others and remembered at the end, and the queue of the entries
// the trainee's controls gave, handed to the stand-in a batch a cycle.
#pragma once
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "fmgs/fmgsrun.h"
#include "pxhub/hub.h"
#include "records/panel_driver.h"

#define PANEL_API extern "C" __attribute__((visibility("default")))

namespace panels {

template <class W, int32_t Module>
struct Front {
  std::unique_ptr<W> window;
  std::deque<PanelInput> queue;

  // A window still here was never ended by its driver: the program is
  // ending without its own shutdown (Qt's exit over a lost display). It goes
  // with the process, never deleted among the statics after Qt's own.
  ~Front() { (void)window.release(); }

  static void Report(int32_t kind, const char* line) {
    if (kind == pxhub::kReportNews)
      Fmgs00NewsSend(Module, 0, "%s", line);
    else
      Fmgs00DebugSend(Module, "%s", line);
  }

  // 0, or 1 when Qt does not run.
  template <class... A>
  int32_t Start(A&&... args) {
    if (window) return 0;
    if (!pxhub::Start(Report)) return 1;
    window = std::make_unique<W>(std::forward<A>(args)...);
    pxhub::PlaceWindow(*window);
    window->show();
    pxhub::Pump();
    return 0;
  }
  void End() {
    if (!window) return;
    pxhub::RememberWindow(*window);
    window.reset();
    queue.clear();
    pxhub::Stop();
  }
  void Add(std::vector<PanelInput> in) { queue.insert(queue.end(), in.begin(), in.end()); }
  // Pending input handled first, then at most `max` entries handed out.
  int32_t Take(PanelInput* out, int32_t max) {
    pxhub::Pump();
    int32_t n = 0;
    while (out && n < max && !queue.empty()) {
      out[n++] = queue.front();
      queue.pop_front();
    }
    return n;
  }
};

}  // namespace panels
