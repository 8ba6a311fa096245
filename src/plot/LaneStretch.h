// A stretch of a row's surface points evaluated four at a time: Z with its bound, the projection
// and both checks, as FastPlotPoint settles one point. The work is built twice, for AVX2 and for
// the SSE2 every x86-64 processor has (formula/Lanes.h); LaneFunctionsFor picks one at run time.
// What passes between them is plain numbers and pointers, the same in both builds.
#pragma once

#include <cstdint>

#include "formula/BuiltinCatalogue.h"
#include "formula/FormulaProgram.h"
#include "formula/Lanes.h"
#include "formula/VectorSine.h"

namespace vorta {

// What the rows of one kind share, padded to whole lanes (the padding repeats the last X).
struct StretchColumns {
  uint32_t padded = 0;
  const float* x = nullptr;
  // Built-ins: the sine and cosine of each X, with their bounds.
  const double* sine = nullptr;
  const double* sine_error = nullptr;
  const double* cosine = nullptr;
  const double* cosine_error = nullptr;
  // The column's parts of the projection (FastPlotPoint::ProjectColumn).
  const double* across = nullptr;
  const double* across_error = nullptr;
  const double* lift = nullptr;
  const double* lift_error = nullptr;
  // Typed: step k of X alone at place p in column_values[k * padded + p]; all ones in
  // column_fails where a step of X alone fails.
  const float* column_values = nullptr;
  const int32_t* column_fails = nullptr;
};

// The row's parts of the projection and its Y, as FastPlotPoint keeps them for the row.
struct StretchRow {
  double column = 0.0;
  double column_error = 0.0;
  double row = 0.0;
  double row_error = 0.0;
  double scale = 0.0;
  double error_per_unit = 0.0;
  BuiltinRow builtin{0.0f};
  // Where one bound holds for the whole row (a built-in whose BuiltinRowBound is known, with
  // every point's coordinates well inside int32): Z's slack and the bounds of the projection's
  // column and row, each at least what any point of the row computes for itself.
  bool row_constants = false;
  double z_slack = 0.0;
  double column_bound = 0.0;
  double row_bound = 0.0;
};

// Room for the typed formula's point steps over a stretch: kStretchPlaces results per step.
constexpr uint32_t kStretchPlaces = 256;
struct FormulaLanes {
  float* results = nullptr;  // PointSteps().size() * kStretchPlaces of them
};

// One stretch: places [start, end) of the row, end a whole number of lanes from start. For each
// place, settled is all ones where z, column and row are what FastPlotPoint would settle there;
// elsewhere FastPlotPoint decides the point itself.
struct StretchJob {
  const StretchColumns* columns = nullptr;
  StretchRow row;
  uint8_t fun_mem = 0;                      // the built-in, when program is null
  const FormulaProgram* program = nullptr;  // the typed formula
  FormulaLanes* formula_lanes = nullptr;
  uint32_t start = 0;
  uint32_t end = 0;
  float* z = nullptr;
  int32_t* column = nullptr;
  int32_t* row_out = nullptr;
  int32_t* settled = nullptr;
};

// The sines and cosines of count X values (a whole number of lanes), with their bounds, as
// Sine and Cosine of a BoundedDouble give them but by SLEEF.
struct ColumnSines {
  const float* x = nullptr;
  uint32_t count = 0;
  double* sine = nullptr;
  double* sine_error = nullptr;
  double* cosine = nullptr;
  double* cosine_error = nullptr;
};

struct LaneFunctions {
  void (*stretch)(const StretchJob& job);
  void (*sines)(const ColumnSines& columns);
};

namespace lanes_sse2 {
void EvaluateStretch(const StretchJob& job);
void EvaluateSines(const ColumnSines& columns);
}  // namespace lanes_sse2
namespace lanes_avx2 {
void EvaluateStretch(const StretchJob& job);
void EvaluateSines(const ColumnSines& columns);
}  // namespace lanes_avx2

inline LaneFunctions LaneFunctionsFor(VectorPath path) {
  if (path == VectorPath::kAvx2) return {lanes_avx2::EvaluateStretch, lanes_avx2::EvaluateSines};
  return {lanes_sse2::EvaluateStretch, lanes_sse2::EvaluateSines};
}

}  // namespace vorta
