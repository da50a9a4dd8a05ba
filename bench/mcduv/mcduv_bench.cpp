// The MCDU window's screen view on the hub's platform (offscreen without a
// display): two full pages of 24 x 14 cells, every cell different between
// them, shown in turn, each page asked for and painted at once (`page`);
// and one cell changed a time (`cell`). Each run's CPU time is the host
// thread's: the view paints on it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "mcduv/screen.h"
#include "mcduv/window.h"
#include "pxhub/hub.h"

namespace {

// A page of every colour and both sizes: letters from `first` on.
void Fill(mcduv::Screen& s, char first) {
  for (int32_t line = 1; line <= MCDU_LINES; ++line) {
    char text[MCDU_COLUMNS + 1] = {};
    for (int32_t col = 0; col < MCDU_COLUMNS; ++col) {
      const char c = static_cast<char>('A' + (first - 'A' + line + col) % 26);
      text[col] = static_cast<char>(line % 2 ? c : (c | MCDU_LARGE_FONT));
    }
    s.Text(MCDU_GREEN + line % (MCDU_AMBER - MCDU_GREEN + 1), 1, line, text);
  }
}

void Page(benchmark::State& state) {
  mcduv::Screen screen;
  mcduv::Window window(screen, 1);
  window.show();
  pxhub::Pump();
  int32_t n = 0;
  for (auto _ : state) {
    Fill(screen, static_cast<char>('A' + (n++ % 2)));
    window.ShowScreen();
    window.Flush();
    window.View()->repaint(window.View()->LastChange());
  }
  state.counters["paints"] = window.View()->Paints();
}
BENCHMARK(Page)->Unit(benchmark::kMillisecond);

void Cell(benchmark::State& state) {
  mcduv::Screen screen;
  mcduv::Window window(screen, 1);
  window.show();
  pxhub::Pump();
  Fill(screen, 'A');
  int32_t n = 0;
  for (auto _ : state) {
    const char text[2] = {static_cast<char>('A' + n++ % 2), 0};
    screen.Text(MCDU_CYAN, 12, 7, text);
    window.ShowScreen();
    window.Flush();
    window.View()->repaint(window.View()->LastChange());
  }
}
BENCHMARK(Cell)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!pxhub::Start(nullptr)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  pxhub::Stop();
  return 0;
}
