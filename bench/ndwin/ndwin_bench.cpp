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
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ndwin/render.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (!pxhub::Start(nullptr)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  pxhub::Stop();
  return 0;
}
