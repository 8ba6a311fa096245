// One drawing's worth of formula evaluations over a grid of the square, the fast forms against
// the rules: a built-in in bounded double (Y's values once per row, nothing kept across rows)
// against EvalBuiltin in long double, and a typed formula's steps against the text walk of
// EvalFormula, which reads the text afresh at every point.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "formula/Arithmetic.h"
#include "formula/BoundedDouble.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaProgram.h"
#include "formula/FormulaState.h"
#include "formula/PointState.h"

namespace vorta::bench {
namespace {

// About the point count of a drawing with the default mesh.
constexpr int kGridSide = 139;
constexpr float kStep = 4.0f / kGridSide;
constexpr double kPoints = static_cast<double>(kGridSide) * kGridSide;

float GridValue(int i) { return -2.0f + kStep * (static_cast<float>(i) + 0.5f); }

// Calls evaluate(x, y) over the grid, row by row, and row(y) before each row.
template <typename Row, typename Evaluate>
void OverGrid(Row&& row, Evaluate&& evaluate) {
  for (int i = 0; i < kGridSide; ++i) {
    const float y = GridValue(i);
    row(y);
    for (int j = 0; j < kGridSide; ++j) evaluate(GridValue(j), y);
  }
}

// The rules at every point of the grid, each from CurZ 0; a point where they fail counts as any
// other.
template <typename Rules>
void RulesOverGrid(Rules&& rules) {
  OverGrid([](float) {},
           [&](float x, float y) {
             PointState point{x, y, 0.0f};
             try {
               rules(point);
             } catch (const ArithmeticError&) {
             }
             benchmark::DoNotOptimize(point.CurZ);
           });
}

void BM_Builtin(benchmark::State& state) {
  const auto fun_mem = static_cast<uint8_t>(state.range(0));
  state.SetLabel(std::string(BuiltinTexts()[fun_mem]));
  const FastSurface surface = FastBuiltin(fun_mem);
  Interleaved(
      state, kPoints,
      [&] {
        BuiltinRow row(0.0f);
        OverGrid([&](float y) { row = BuiltinRow(y); },
                 [&](float x, float) {
                   BuiltinColumnCache cache;
                   float z = 0.0f;
                   if (!RoundsToOneFloat(surface({BoundedDouble(x), &cache}, row), z)) z = -1.0f;
                   benchmark::DoNotOptimize(z);
                 });
      },
      [&] { RulesOverGrid([&](PointState& point) { EvalBuiltin(fun_mem, point); }); });
}
BENCHMARK(BM_Builtin)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(34)
    ->Arg(41)
    ->UseManualTime()
    ->Iterations(30);

constexpr std::string_view kTexts[] = {
    "X*Y",
    "2*SIN(X)+SIN(Y)",
    "(X*COS(Y))+(Y*SIN(X))",
    "SQRT((X*X)+(Y*Y))*COS((X*X)+(Y*Y))",
};

void BM_Typed(benchmark::State& state) {
  const std::string_view text = kTexts[state.range(0)];
  state.SetLabel(std::string(text));
  FormulaState formula;
  formula.Load(text);
  FormulaProgram program(formula);
  std::vector<float> column(program.ColumnValueCount());
  Interleaved(
      state, kPoints,
      [&] {
        OverGrid([&](float y) { program.SetRow(y); },
                 [&](float x, float) {
                   float z = 0.0f;
                   if (!program.EvaluateColumn(x, column.data()) ||
                       !program.Evaluate(x, column.data(), z)) {
                     z = -1.0f;
                   }
                   benchmark::DoNotOptimize(z);
                 });
      },
      [&] { RulesOverGrid([&](PointState& point) { EvalFormula(formula, point); }); });
}
BENCHMARK(BM_Typed)->DenseRange(0, std::size(kTexts) - 1)->UseManualTime()->Iterations(30);

}  // namespace
}  // namespace vorta::bench

BENCHMARK_MAIN();
