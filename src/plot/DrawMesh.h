#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plot/AbortPoll.h"
#include "plot/DrawingState.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta {

// The print dialog's two gauges, moved by the page traversal.
class MeshGauges {
 public:
  virtual ~MeshGauges() = default;
  virtual void SetGauge1(int32_t position) = 0;  // Y of the rows times 10, -20..20
  virtual void SetGauge2(int32_t position) = 0;  // X of the surface points, -2..2
};

// How a drawing computes its points. kLanes and kFast give exactly what kReference gives, point
// for point and failure for failure, computing in double only where an error bound proves the
// float: kLanes four surface points at a time (VectorPlotPoint), kFast one at a time
// (FastPlotPoint). kReference calls PlotPoint for every point, the rules as they are written.
enum class MeshEvaluation { kLanes, kFast, kReference };

// Draws the whole wire mesh on target (whose tables and canvas must be set): resets the tables,
// loads state.formula with the first 100 characters of formula_field for the typed source, walks
// the near boundary row, the inner rows and the far boundary row, and calls PlotPoint for every
// point. Polls abort after every inner row (the screen then sets state.Interrupted) and, on the
// page, after every boundary-row point; the page also moves gauges when they are given. Inside
// inner rows it asks abort.AbortWithinRow every thousand or so points, and a true there ends the
// drawing in the same way. Returns when the mesh is complete or the abort key was seen.
// ArithmeticError from a point propagates.
// Settings that MeshStepProblem refuses throw std::invalid_argument before anything is drawn.
void DrawMesh(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
              std::string_view formula_field, DrawingState& state, AbortPoll& abort,
              MeshGauges* gauges, MeshEvaluation evaluation = MeshEvaluation::kLanes);

// Empty when the steps can move X and Y across the square; otherwise the Italian sentence that
// names the first setting (SpazioX, DefinizioneX, DefinizioneY) that cannot, to be shown after
// "ATTENZIONE!" and a carriage return.
std::string MeshStepProblem(const PlotSettings& settings);

}  // namespace vorta
