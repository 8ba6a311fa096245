// The floor's evaluation of a stretch of a row's surface points, four at a time in plain double:
// Z by the catalogue's computation (or a typed formula's plain form), the cached sines and the
// identities the core uses, SLEEF's sine, and the projection rounded to the nearest integers; no
// bound and no check. Built like the core's lanes, for AVX2 and for SSE2, and chosen the same way.
#pragma once

#include <cstdint>

#include "formula/Lanes.h"
#include "formula/VectorSine.h"

namespace vorta::bench {

// The typed formulas of the table; FloorStretchBody.h holds their plain forms in this order.
constexpr const char* kFloorTypedTexts[] = {"2*SIN(X)+SIN(Y)", "(X*COS(Y))+(Y*SIN(X))",
                                            "SQRT((X*X)+(Y*Y))", "COS(X*Y)*(X)"};
constexpr int kFloorTypedCount = 4;

struct FloorStretch {
  int surface = 0;  // a built-in's index, or kBuiltinCount + the typed formula's
  // The row: its Y with sine and cosine, its parts of the projection, the scale.
  double y = 0.0;
  double sine_y = 0.0;
  double cosine_y = 0.0;
  double row_column = 0.0;
  double row_row = 0.0;
  double scale = 0.0;
  // The columns, padded to whole lanes, and places [start, end).
  const float* x = nullptr;
  const double* sine = nullptr;
  const double* cosine = nullptr;
  const double* across = nullptr;
  const double* lift = nullptr;
  uint32_t start = 0;
  uint32_t end = 0;
  int32_t* column = nullptr;  // from start on
  int32_t* row = nullptr;
};

// Z of one point, x with its sine and cosine, on the stretch's row.
struct FloorPoint {
  double x;
  double sine;
  double cosine;
};

// This build's namespace is inline, as the lanes' own (formula/Lanes.h).
inline namespace VORTA_LANES_NAMESPACE {}

namespace lanes_sse2 {
void EvaluateFloorStretch(const FloorStretch& stretch);
double FloorZ(const FloorStretch& row, const FloorPoint& point);
}  // namespace lanes_sse2
namespace lanes_avx2 {
void EvaluateFloorStretch(const FloorStretch& stretch);
double FloorZ(const FloorStretch& row, const FloorPoint& point);
}  // namespace lanes_avx2

struct FloorFunctions {
  void (*stretch)(const FloorStretch& stretch);
  double (*z)(const FloorStretch& row, const FloorPoint& point);
};

inline FloorFunctions FloorFor(VectorPath path) {
  if (path == VectorPath::kAvx2) return {lanes_avx2::EvaluateFloorStretch, lanes_avx2::FloorZ};
  return {lanes_sse2::EvaluateFloorStretch, lanes_sse2::FloorZ};
}

}  // namespace vorta::bench
