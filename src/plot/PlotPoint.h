#pragma once

#include <cstdint>

#include "plot/DrawingState.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta {

// The screen's X axis slopes down by 0.2 units per unit of X; the factor is an extended constant
// and the product is stored as a float before it enters the projection.
constexpr long double kScreenTilt = -0.2L;

// Evaluates Z at (CurX, CurY) with the built-in formula FunMem or the loaded typed formula,
// projects the point onto target and, when it lies outside its column's horizon, sets its pixel
// in colour and widens the horizon. On the screen it counts the point, hidden or not. A point
// whose column the tables do not cover is outside the canvas: it sets nothing. An ArithmeticError
// from the evaluation or the projection leaves canvas, tables and PointCount untouched and
// propagates.
void PlotPoint(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
               uint32_t colour, DrawingState& state);

}  // namespace vorta
