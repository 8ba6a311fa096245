#pragma once

#include <cstdint>

#include "plot/PlotTarget.h"
#include "shell/PlotSettings.h"

namespace vorta {

// Evaluates Z at (CurX, CurY), projects the point and sets its pixel when it lies outside the
// column's horizon; on the screen counts it. A failure leaves canvas, tables and count untouched
// and propagates.
void PlotPoint(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
               uint32_t colour, DrawingState& state);

}  // namespace vorta
