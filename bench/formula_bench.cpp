// Cost of one drawing's worth of formula evaluations: a typed formula is interpreted afresh from
// its text at every point, a built-in one is computed directly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaState.h"
#include "formula/PointState.h"

namespace vorta {
namespace {

// About the point count of a drawing with the default mesh.
constexpr int kGridSide = 139;
constexpr float kStep = 4.0f / kGridSide;

template <typename Evaluate>
void OverGrid(benchmark::State& state, Evaluate evaluate) {
  PointState point;
  int64_t failures = 0;
  for (auto _ : state) {
    for (int i = 0; i < kGridSide; ++i) {
      point.CurY = -2.0f + kStep * (static_cast<float>(i) + 0.5f);
      for (int j = 0; j < kGridSide; ++j) {
        point.CurX = -2.0f + kStep * (static_cast<float>(j) + 0.5f);
        try {
          evaluate(point);
        } catch (const ArithmeticError&) {
          ++failures;
        }
        benchmark::DoNotOptimize(point.CurZ);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kGridSide * kGridSide);
  state.counters["failures"] = static_cast<double>(failures);
}

constexpr std::string_view kTexts[] = {
    "X*Y",
    "(X*COS(Y))+(Y*SIN(X))",
    "((Y-X)*(SIN(Y)-SIN(X)))/2",
    "SQRT((X*X)+(Y*Y))*COS((X*X)+(Y*Y))",
};

void BM_EvalFormula(benchmark::State& state) {
  const std::string_view text = kTexts[state.range(0)];
  state.SetLabel(std::string(text));
  FormulaState formula;
  formula.Load(text);
  OverGrid(state, [&](PointState& point) { EvalFormula(formula, point); });
}
BENCHMARK(BM_EvalFormula)->DenseRange(0, std::size(kTexts) - 1);

void BM_EvalBuiltin(benchmark::State& state) {
  const auto fun_mem = static_cast<uint8_t>(state.range(0));
  state.SetLabel(std::string(BuiltinTexts()[fun_mem]));
  OverGrid(state, [&](PointState& point) { EvalBuiltin(fun_mem, point); });
}
BENCHMARK(BM_EvalBuiltin)->Arg(0)->Arg(4)->Arg(10)->Arg(19)->Arg(41);

}  // namespace
}  // namespace vorta

BENCHMARK_MAIN();
