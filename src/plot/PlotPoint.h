#pragma once

#include <cstdint>

#include "plot/DrawingState.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta {

// The screen's X axis slopes down by 0.2 units per unit of X; the factor is an extended constant
// and the product is stored as a float before it enters the projection.
constexpr long double kScreenTilt = -0.2L;

// The projection's two sums, in extended precision on float operands, one term after the other as
// they are written: where a result lands between two pixels depends on it. across_y is Y over the
// target's divisor, up_y Y over Prospettiva; the page's factor 2 on the scale is exact.
inline long double ProjectedColumn(long double origin_column, float x, long double across_y,
                                   long double scale, long double page_factor) {
  const long double across = x + across_y;
  return origin_column + across * scale * page_factor;
}
inline long double ProjectedRow(long double origin_row, float z, float tilt, long double up_y,
                                long double scale, long double page_factor) {
  const long double lift = static_cast<long double>(z) + tilt;
  const long double up = lift + up_y;
  return origin_row - up * scale * page_factor;
}

// Evaluates Z at (CurX, CurY) with the built-in formula FunMem or the loaded typed formula,
// projects the point onto target and, when it lies outside its column's horizon, sets its pixel
// in colour and widens the horizon. On the screen it counts the point, hidden or not. A point
// whose column the tables do not cover is outside the canvas: it sets nothing. An ArithmeticError
// from the evaluation or the projection leaves canvas, tables and PointCount untouched and
// propagates.
void PlotPoint(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
               uint32_t colour, DrawingState& state);

}  // namespace vorta
