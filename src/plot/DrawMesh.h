#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plot/PlotTarget.h"
#include "shell/AbortPoll.h"
#include "shell/PlotSettings.h"

namespace vorta {

// The print dialog's two gauges, moved by the page traversal.
class MeshGauges {
 public:
  virtual ~MeshGauges() = default;
  virtual void SetGauge1(int32_t position) = 0;  // Y of the rows times 10, -20..20
  virtual void SetGauge2(int32_t position) = 0;  // X of the surface points, -2..2
};

// Draws the whole wire mesh on target. formula_field is read (first 100 characters) only for the
// typed source. Returns when complete or stopped by the abort key; ArithmeticError propagates.
void DrawMesh(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
              std::string_view formula_field, DrawingState& state, AbortPoll& abort,
              MeshGauges* gauges);

// Empty when the steps can move X and Y across the square; otherwise the Italian sentence that
// names the setting that cannot (shown after "ATTENZIONE!" and a carriage return).
std::string MeshStepProblem(const PlotSettings& settings);

}  // namespace vorta
