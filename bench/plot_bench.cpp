// The screen drawing of a whole mesh into a pixel buffer, as the main window runs it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "plot/AbortPoll.h"
#include "plot/Canvas.h"
#include "plot/DrawMesh.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta {
namespace {

class NeverAbort final : public AbortPoll {
 public:
  // Answering false at each poll lets a drawing run to its end, so the timings cover the whole
  // mesh.
  bool AbortRequested() override { return false; }
};

PlotSettings DefaultSettings() {
  PlotSettings settings = DefaultPlotSettings();
  settings.AspectDivisor = kAspectDivisor;
  settings.FunMem = 1;  // 2*Sin(X)+Sin(Y)
  return settings;
}

// The two benchmarks below share this body and differ only in spazio_y100, so the gap between
// their times comes from that setting.
void DrawScreenMesh(benchmark::State& bench_state, float spazio_y100) {
  PlotSettings settings = DefaultSettings();
  settings.SpazioY100 = spazio_y100;
  // The main window at its design size, its drawing area below the tool bar.
  constexpr int32_t kWidth = 545;
  constexpr int32_t kHeight = 320;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  // The fourth argument is the row stride in bytes: 545 pixels of 4 bytes make 2180. It must match
  // the width used to size the buffer.
  PixelBufferCanvas canvas(pixels.data(), kWidth, kHeight, kWidth * 4, SystemColourTable{});
  HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
  // The target holds pointers to the tables and canvas, which must outlive it; all are built once,
  // outside the timed loop.
  PlotTarget target{DrawTarget::Screen, 553,     393,    settings.AspectDivisor,
                    settings.Grandezza, &tables, &canvas};
  DrawingState state;
  NeverAbort abort;
  for (auto _ : bench_state) {
    // Starting from 0 keeps the count to one drawing, which the items figure below multiplies by
    // the iterations.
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
