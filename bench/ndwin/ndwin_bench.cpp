// A full ARC frame: 300 route points, 300 symbols with five texts, 100 nav
// items; built into primitives, painted into a 768 x 768 image.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ndwin/render.h"
#include "pxhub/hub.h"

namespace {

std::unique_ptr<SNdDisplay> FullRecord() {
  auto d = std::make_unique<SNdDisplay>();
  std::memset(d.get(), 0, sizeof *d);
  d->lDispState = NDD_NORMAL;
  d->fWindAngle = 30.0f;
  d->lMora = 45;
  d->fCompassHdg = 97.0f;
  d->nRoutePt = nd_traits::kRoutePts;
  for (int i = 0; i < nd_traits::kRoutePts; ++i) {
    d->RoutePt[i] = {798.0f + 300.0f * std::sin(i * 0.1f), 391.0f + i * 1.2f};
    d->lRouteStyle[i] = i % 7;
  }
  for (int i = 0; i < nd_traits::kSymbols; ++i) {
    NdSymbol& s = d->NdSymbols[i];
    s.lSymbol = 2 + i % 7;
    s.x = -300.0f + 2.0f * i, s.y = 20.0f + i;
    for (int k = 0; k < nd_traits::kSymbolTexts; ++k) {
      s.Text[k].cByte = static_cast<uint8_t>(217 + k);
      std::snprintf(s.Text[k].szText, sizeof s.Text[k].szText, "W%03d/%d", i, k);
    }
  }
  for (int i = 0; i < nd_traits::kNavItems; ++i) {
    NdNavItem& n = d->NavItems[i];
    n.lSymbol = 2 + i % 7;
    n.x = 250.0f - 5.0f * i, n.y = 40.0f + 2.5f * i;
    n.Text.cByte = 218;
    std::snprintf(n.Text.szText, sizeof n.Text.szText, "N%02d", i);
  }
  return d;
}

void Primitives(benchmark::State& state) {
  auto d = FullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(ndwin::Build(*d));
}
BENCHMARK(Primitives);

void Image(benchmark::State& state) {
  auto d = FullRecord();
  for (auto _ : state) {
    QImage img = ndwin::Render(ndwin::Build(*d), 768, 768);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(Image)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!pxhub::Start(nullptr)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  pxhub::Stop();
  return 0;
}
