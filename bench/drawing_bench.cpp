// The core drawing of whole meshes, fast against the straightforward reference (every point by
// PlotPoint: long double with sinl and cosl, a typed formula's text read afresh at every point),
// on the screen of the main window's design size and on a landscape page. core_bench sets the
// core against its floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "plot/Canvas.h"
#include "plot/DrawMesh.h"
#include "plot/PlotTarget.h"
#include "plot/TargetLayout.h"

namespace vorta::bench {
namespace {

enum class MeshShape { kDefault, kDense };

// The main window's outer size at its design size, where the screen's origin lies.
constexpr int32_t kWindowWidth = 553;
constexpr int32_t kWindowHeight = 393;

// The page's gauges do nothing here, as on a printer they only show.
class QuietGauges final : public MeshGauges {
 public:
  void SetGauge1(int32_t position) override { benchmark::DoNotOptimize(position); }
  void SetGauge2(int32_t position) override { benchmark::DoNotOptimize(position); }
};

// One target with its canvas and tables, drawn again and again.
class Drawing {
 public:
  Drawing(DrawTarget kind, MeshShape shape, FormulaSource source, uint8_t fun_mem,
          std::string formula)
      : settings_(DefaultSettings()),
        source_(source),
        formula_(std::move(formula)),
        page_(kind == DrawTarget::Page),
        width_(page_ ? 3300 : 545),
        height_(page_ ? 2550 : 320),
        pixels_(static_cast<std::size_t>(width_) * height_),
        canvas_(pixels_.data(), width_, height_, width_ * 4, SystemColourTable{}),
        tables_(page_ ? kPageMaxColumns : kScreenMaxColumns,
                page_ ? kPageMinColumns : kScreenMinColumns) {
    if (shape == MeshShape::kDense) settings_.SpazioY100 = 0.0f;
    settings_.FunMem = fun_mem;
    target_ = page_ ? PageTarget(width_, height_, PageAspectOf(width_, height_),
                                 settings_.Grandezza, tables_, canvas_)
                    : ScreenTarget(kWindowWidth, kWindowHeight, settings_, tables_, canvas_);
  }
  // The target points into the drawing itself.
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  void SetFunMem(uint8_t fun_mem) { settings_.FunMem = fun_mem; }

  int32_t Draw(MeshEvaluation evaluation) {
    DrawingState state;
    try {
      DrawMesh(settings_, target_, source_, formula_, state, abort_, page_ ? &gauges_ : nullptr,
               evaluation);
    } catch (const ArithmeticError&) {
      // A failing point ends a drawing as it ends the window's.
    }
    benchmark::DoNotOptimize(pixels_.data());
    return state.PointCount;
  }

  // Both ways against each other; the points are the screen's count (the page counts none).
  void Measure(benchmark::State& state) {
    Draw(MeshEvaluation::kLanes);
    const double points = CountPoints();
    Interleaved(
        state, points, [this] { Draw(MeshEvaluation::kLanes); },
        [this] { Draw(MeshEvaluation::kReference); });
    state.counters["points"] = points;
  }

 private:
  double CountPoints() {
    if (!page_) return Draw(MeshEvaluation::kLanes);
    Drawing screen(DrawTarget::Screen,
                   settings_.SpazioY100 == 0.0f ? MeshShape::kDense : MeshShape::kDefault, source_,
                   settings_.FunMem, formula_);
    return screen.Draw(MeshEvaluation::kLanes);
  }

  PlotSettings settings_;
  FormulaSource source_;
  std::string formula_;
  bool page_;
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
  PixelBufferCanvas canvas_;
  HorizonTables tables_;
  PlotTarget target_;
  NeverAbort abort_;
  QuietGauges gauges_;
};

const char* ShapeName(MeshShape shape) { return shape == MeshShape::kDense ? "dense" : "default"; }

void BM_Builtin(benchmark::State& state) {
  const auto fun_mem = static_cast<uint8_t>(state.range(0));
  const auto shape = static_cast<MeshShape>(state.range(1));
  state.SetLabel(std::string(BuiltinTexts()[fun_mem]) + ", " + ShapeName(shape));
  Drawing(DrawTarget::Screen, shape, FormulaSource::Builtin, fun_mem, "").Measure(state);
}

// Built-ins 02, 05, 35 and 42 on the default and the dense mesh.
BENCHMARK(BM_Builtin)
    ->ArgsProduct({{1, 4, 34, 41}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

struct TypedCase {
  const char* text;
  int same_shape_builtin;  // -1: none
};

// Without precedence 'SQRT(X*X+Y*Y)' is the root of X * (X + Y*Y), negative at the very first
// point: that drawing ends there. The parenthesised form draws the whole mesh.
constexpr TypedCase kTyped[] = {{"2*SIN(X)+SIN(Y)", 1},
                                {"(X*COS(Y))+(Y*SIN(X))", 34},
                                {"SQRT(X*X+Y*Y)", -1},
                                {"SQRT((X*X)+(Y*Y))", -1}};

// Typed formulas; where a built-in has the same operations, its fast drawing too, as typed /
// built-in.
void BM_Typed(benchmark::State& state) {
  const TypedCase& typed = kTyped[state.range(0)];
  const auto shape = static_cast<MeshShape>(state.range(1));
  state.SetLabel(std::string(typed.text) + ", " + ShapeName(shape));
  Drawing drawing(DrawTarget::Screen, shape, FormulaSource::Typed, 0, typed.text);
  drawing.Measure(state);
  if (typed.same_shape_builtin >= 0) {
    Drawing builtin(DrawTarget::Screen, shape, FormulaSource::Builtin,
                    static_cast<uint8_t>(typed.same_shape_builtin), "");
    std::vector<double> typed_times;
    std::vector<double> builtin_times;
    for (int i = 0; i < 15; ++i) {
      typed_times.push_back(SecondsOf([&] { drawing.Draw(MeshEvaluation::kLanes); }));
      builtin_times.push_back(SecondsOf([&] { builtin.Draw(MeshEvaluation::kLanes); }));
    }
    state.counters["typed/builtin"] = Median(typed_times) / Median(builtin_times);
  }
}

BENCHMARK(BM_Typed)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// The print dialog's drawing of the default mesh on a 3300 x 2550 page, with its gauges and its
// poll after every boundary-row point.
void BM_Page(benchmark::State& state) {
  state.SetLabel(std::string(BuiltinTexts()[1]) + ", default, page");
  Drawing(DrawTarget::Page, MeshShape::kDefault, FormulaSource::Builtin, 1, "").Measure(state);
}

BENCHMARK(BM_Page)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// Every built-in on the default mesh: the slowest fast drawing, and the median of the 42.
void BM_EveryBuiltin(benchmark::State& state) {
  // One window's drawing area, as the program reuses it.
  Drawing drawing(DrawTarget::Screen, MeshShape::kDefault, FormulaSource::Builtin, 0, "");
  const auto draw = [&](std::size_t entry, MeshEvaluation evaluation) {
    drawing.SetFunMem(static_cast<uint8_t>(entry));
    return drawing.Draw(evaluation);
  };
  std::vector<std::vector<double>> fast(kBuiltinCount);
  std::vector<std::vector<double>> reference(kBuiltinCount);
  for (auto _ : state) {
    double total = 0.0;
    for (std::size_t i = 0; i < kBuiltinCount; ++i) {
      const double seconds = SecondsOf([&] { draw(i, MeshEvaluation::kLanes); });
      fast[i].push_back(seconds);
      total += seconds;
    }
    for (std::size_t i = 0; i < kBuiltinCount; ++i) {
      reference[i].push_back(SecondsOf([&] { draw(i, MeshEvaluation::kReference); }));
    }
    state.SetIterationTime(total);
  }
  std::vector<double> medians;
  std::size_t slowest = 0;
  double worst_ratio = 1e300;
  for (std::size_t i = 0; i < kBuiltinCount; ++i) {
    medians.push_back(Median(fast[i]));
    if (medians[i] > medians[slowest]) slowest = i;
    worst_ratio = std::min(worst_ratio, Median(reference[i]) / medians[i]);
  }
  state.SetLabel("slowest " + std::string(BuiltinTexts()[slowest]));
  state.counters["slowest_ms"] = medians[slowest] * 1e3;
  state.counters["median_ms"] = Median(medians) * 1e3;
  state.counters["least ref/fast"] = worst_ratio;
  state.counters["points/s"] = draw(slowest, MeshEvaluation::kLanes) / medians[slowest];
}

BENCHMARK(BM_EveryBuiltin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vorta::bench

BENCHMARK_MAIN();
