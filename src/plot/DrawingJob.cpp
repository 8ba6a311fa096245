/*
 * Takes one drawing through its medium and times it. Two nested handlers keep failures apart: one
 * of the drawing still leads to Finish, one of the medium leads to Abandon and is rethrown.
 */
#include "plot/DrawingJob.h"

#include <chrono>

#include "formula/Arithmetic.h"

namespace vorta {

DrawingOutcome RunDrawing(const DrawingRequest& request, DrawingMedium& medium,
                          DrawingState& state) {
  DrawingOutcome outcome;
  const auto start = std::chrono::steady_clock::now();
  try {
    if (std::optional<PlotTarget> target = medium.Prepare()) {
      outcome.drawn = true;
      try {
        DrawMesh(request.settings, *target, request.source, request.formula_text, state,
                 medium.Abort(), medium.Gauges());
      } catch (const ArithmeticError& error) {
        // The traversal leaves CurX and CurY where the throw found them.
        outcome.failure = DrawingFailure{state.point.CurX, state.point.CurY, error.fault()};
      } catch (...) {
        // Any other failure of the drawing ends it there too.
      }
    }
    medium.Finish();
  } catch (...) {
    medium.Abandon();
    throw;
  }
  outcome.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
  // Read even when nothing was drawn; RunDrawing itself does not clear them beforehand.
  outcome.point_count = state.PointCount;
  outcome.interrupted = state.Interrupted;
  return outcome;
}

}  // namespace vorta
