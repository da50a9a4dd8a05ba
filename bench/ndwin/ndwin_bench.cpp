// ARC frames built into primitives and painted into a 768 x 768 image, two
// records:
// - spread: as many symbols with five texts and nav items with one as the
//   label placement keeps every text of, laid where their labels find room:
//   the text-heavy frame;
// - crowded: the full record (300 route points, 300 symbols with five
//   texts, 100 nav items) on top of each other, where the placement drops
//   nearly every label.
// Each case counts the texts the frame draws ("texts"): a spread frame
// falling to a handful of texts means the bench no longer measures text.
// Then two lines on the ND window with the spread record, as the driver
// runs it, after three frames that fill the glyph caches: a frame from
// hand-over to shown (median and worst of 60), and the host cycle's cost
// of both windows (median and worst of 40 cycles, wall time and the host
// thread's own CPU time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "ndwin/render.h"
#include "ndwin/window.h"
#include "pxhub/hub.h"

namespace {

std::unique_ptr<SNdDisplay> Frame() {
  auto d = std::make_unique<SNdDisplay>();
  std::memset(d.get(), 0, sizeof *d);
  d->lDispState = NDD_NORMAL;
  d->lMapKind = NDK_ARC;
  d->fWindAngle = 30.0f;
  d->lMora = 45;
  d->fCompassHdg = 97.0f;
  d->nRoutePt = nd_traits::kRoutePts;
  for (int i = 0; i < nd_traits::kRoutePts; ++i) {
    d->RoutePt[i] = {798.0f + 300.0f * std::sin(i * 0.1f), 391.0f + i * 1.2f};
    d->lRouteStyle[i] = i % 7;
  }
  return d;
}

void Label(NdSymbol& s, int i) {
  s.lSymbol = 2 + i % 7;
  for (int k = 0; k < nd_traits::kSymbolTexts; ++k) {
    s.Text[k].cByte = static_cast<uint8_t>(217 + k);
    std::snprintf(s.Text[k].szText, sizeof s.Text[k].szText, "W%03d/%d", i, k);
  }
}

void Label(NdNavItem& n, int i) {
  n.lSymbol = 2 + i % 7;
  n.Text.cByte = 218;
  std::snprintf(n.Text.szText, sizeof n.Text.szText, "N%02d", i);
}

int Texts(const ndwin::Picture& pic) {
  int n = 0;
  for (const ndwin::Prim& p : pic.prims) n += p.kind == ndwin::PrimKind::kText;
  return n;
}

std::unique_ptr<SNdDisplay> Crowded() {
  auto d = Frame();
  for (int i = 0; i < nd_traits::kSymbols; ++i) {
    NdSymbol& s = d->NdSymbols[i];
    Label(s, i);
    s.x = -300.0f + 2.0f * i, s.y = 20.0f + i;
  }
  for (int i = 0; i < nd_traits::kNavItems; ++i) {
    NdNavItem& n = d->NavItems[i];
    Label(n, i);
    n.x = 250.0f - 5.0f * i, n.y = 40.0f + 2.5f * i;
  }
  return d;
}

// Items tried on a grid over the drawing square, row by row; one stays where
// the frame then draws all of its texts (its label found a free side inside
// the range), the symbols first, then the nav items in what room is left.
std::unique_ptr<SNdDisplay> Spread() {
  auto d = Frame();
  const ndwin::Picture bare = ndwin::Build(*d);
  int texts = Texts(bare);
  constexpr float kStep = 12.0f;  // square pixels
  auto fill = [&](auto* items, int count, int linesEach) {
    int n = 0;
    for (float sy = kStep / 2; sy < ndwin::kSquare && n < count; sy += kStep)
      for (float sx = kStep / 2; sx < ndwin::kSquare && n < count; sx += kStep) {
        auto& item = items[n];
        Label(item, n);
        item.x = (sx - bare.originX) / bare.scale;
        item.y = (bare.originY - sy) / bare.scale;
        const int now = Texts(ndwin::Build(*d));
        if (now == texts + linesEach) {
          texts = now;
          ++n;
        } else {
          std::memset(&item, 0, sizeof item);
        }
      }
  };
  fill(d->NdSymbols, nd_traits::kSymbols, nd_traits::kSymbolTexts);
  fill(d->NavItems, nd_traits::kNavItems, 1);
  return d;
}

// Made once: the benchmark library runs each case several times.
const SNdDisplay& SpreadRecord() {
  static const auto d = Spread();
  return *d;
}
const SNdDisplay& CrowdedRecord() {
  static const auto d = Crowded();
  return *d;
}

using Record = const SNdDisplay& (*)();

void Primitives(benchmark::State& state, Record record) {
  const SNdDisplay& d = record();
  for (auto _ : state) benchmark::DoNotOptimize(ndwin::Build(d));
  state.counters["texts"] = Texts(ndwin::Build(d));
}
BENCHMARK_CAPTURE(Primitives, spread, SpreadRecord);
BENCHMARK_CAPTURE(Primitives, crowded, CrowdedRecord);

void Image(benchmark::State& state, Record record) {
  const SNdDisplay& d = record();
  for (auto _ : state) {
    QImage img = ndwin::Render(ndwin::Build(d), 768, 768);
    benchmark::DoNotOptimize(img.constBits());
  }
  state.counters["texts"] = Texts(ndwin::Build(d));
}
BENCHMARK_CAPTURE(Image, spread, SpreadRecord)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Image, crowded, CrowdedRecord)->Unit(benchmark::kMillisecond);

// The window as the driver runs it, on the hub's platform (offscreen
// without a display): the spread record handed over with its wind arrow
// turned a little each time, so that every frame is painted.
struct Times {
  double median, worst;
};
Times TimesOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}
double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The calling thread's CPU time: what the host's thread itself spends,
// without the time other processes take the core from it.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void WindowLines() {
  using Clock = std::chrono::steady_clock;
  auto frame = std::make_unique<SNdDisplay>();
  std::memcpy(frame.get(), &SpreadRecord(), sizeof *frame);
  const int texts = Texts(ndwin::Build(*frame));
  ndwin::Window one(0, 768), two(1, 768);
  one.show();
  two.show();
  // Three frames first: each window's thread fills its glyph caches.
  for (int i = 0; i < 3; ++i) {
    frame->fWindAngle = 30.0f + static_cast<float>(i % 2);
    one.Show(*frame);
    two.Show(*frame);
    one.Settle();
    two.Settle();
    pxhub::Pump();
  }
  // A frame from hand-over to its image drawn in the window: the window's
  // thread builds and paints it, the host's pump draws the image.
  std::vector<double> frames;
  for (int i = 0; i < 60; ++i) {
    frame->fWindAngle = 30.0f + static_cast<float>(i % 2);
    const Clock::time_point t0 = Clock::now();
    one.Show(*frame);
    one.Settle();
    pxhub::Pump();
    frames.push_back(Ms(t0, Clock::now()));
  }
  const Times f = TimesOf(frames);
  std::printf("ND window frame %d texts: median %.2f ms, worst %.2f ms\n", texts, f.median,
              f.worst);
  // What the host's cycle pays for both windows, a cycle every 100 ms as
  // the sample runs: each side's frame handed over and the events pumped.
  std::vector<double> cycles, cpu;
  for (int i = 0; i < 40; ++i) {
    frame->fWindAngle = 30.0f + static_cast<float>(i % 2);
    const Clock::time_point t0 = Clock::now();
    const double c0 = ThreadCpuMs();
    one.Show(*frame);
    pxhub::Pump();
    two.Show(*frame);
    pxhub::Pump();
    cpu.push_back(ThreadCpuMs() - c0);
    cycles.push_back(Ms(t0, Clock::now()));
    std::this_thread::sleep_until(t0 + std::chrono::milliseconds(100));
  }
  const Times c = TimesOf(cycles), u = TimesOf(cpu);
  std::printf(
      "ND windows host cycle, two windows of %d texts: median %.2f ms, worst %.2f ms "
      "(host thread's CPU: median %.2f ms, worst %.2f ms)\n",
      texts, c.median, c.worst, u.median, u.worst);
  one.Settle();
  two.Settle();
}

}  // namespace

int main(int argc, char** argv) {
  if (!pxhub::Start(nullptr)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  WindowLines();
  pxhub::Stop();
  return 0;
}
