// The screen drawing of a whole mesh into a pixel buffer, as the main window runs it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "formula/Arithmetic.h"
#include "plot/Canvas.h"
#include "plot/DrawMesh.h"
#include "plot/PlotTarget.h"
#include "plot/AbortPoll.h"
#include "settings/PlotSettings.h"

namespace vorta {
namespace {

class NeverAbort final : public AbortPoll {
 public:
  bool AbortRequested() override { return false; }
};

PlotSettings DefaultSettings() {
  PlotSettings settings;
  settings.ColorePerimetro = 255;
  settings.SpazioX = StoreFloat(0.1L);
  settings.SpazioY100 = StoreFloat(0.5L * 100);
  settings.DefinizioneX = StoreFloat(0.01L);
  settings.DefinizioneY = StoreFloat(0.01L);
  settings.Prospettiva = 2.0f;
  settings.Grandezza = 50.0f;
  settings.PosizioneX = StoreFloat(1.9L);
  settings.PosizioneY = StoreFloat(1.8L);
  settings.AspectDivisor = StoreFloat(1.33L);
  settings.FunMem = 1;  // 2*Sin(X)+Sin(Y)
  settings.Memoria = true;
  return settings;
}

void DrawScreenMesh(benchmark::State& bench_state, float spazio_y100) {
  PlotSettings settings = DefaultSettings();
  settings.SpazioY100 = spazio_y100;
  // The main window at its design size, its drawing area below the tool bar.
  constexpr int32_t kWidth = 545;
  constexpr int32_t kHeight = 320;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  PixelBufferCanvas canvas(pixels.data(), kWidth, kHeight, kWidth * 4, SystemColourTable{});
  HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
  PlotTarget target{DrawTarget::Screen, 553,     393,    settings.AspectDivisor,
                    settings.Grandezza, &tables, &canvas};
  DrawingState state;
  NeverAbort abort;
  for (auto _ : bench_state) {
    state.PointCount = 0;
    DrawMesh(settings, target, FormulaSource::Builtin, "", state, abort, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
  bench_state.counters["points"] = state.PointCount;
  bench_state.SetItemsProcessed(bench_state.iterations() * state.PointCount);
}

void BM_DrawMeshDefault(benchmark::State& bench_state) { DrawScreenMesh(bench_state, 50.0f); }
void BM_DrawMeshEveryRowDense(benchmark::State& bench_state) { DrawScreenMesh(bench_state, 0.0f); }

BENCHMARK(BM_DrawMeshDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMeshEveryRowDense)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorta

BENCHMARK_MAIN();
