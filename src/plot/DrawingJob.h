// One drawing job for every medium (the window's drawing area, a printed page, a file of the
// command line): the medium prepares its target, the mesh is drawn on it, the medium finishes, and
// the job reports what came of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plot/AbortPoll.h"
#include "plot/DrawMesh.h"
#include "plot/DrawingFailure.h"
#include "plot/DrawingState.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta {

// Where a drawing goes, and what belongs to that place: how its target is made ready, what stops
// the drawing, what follows it, and what is done with the result.
class DrawingMedium {
 public:
  virtual ~DrawingMedium() = default;

  // Makes the medium ready and gives its target, tables and canvas set (a picture to draw into, a
  // begun page). Nothing when the medium is ready but the surface is not to be drawn: a page
  // whose typed formula was refused carries its title alone.
  virtual std::optional<PlotTarget> Prepare() = 0;
  // What the drawing polls, once Prepare has given a target; by default nothing stops it (a
  // file's drawing).
  virtual AbortPoll& Abort() { return never_; }
  // What the page's traversal moves as it goes; none elsewhere.
  virtual MeshGauges* Gauges() { return nullptr; }
  // After the drawing, however it ended: keeps the picture, or titles and ends the page.
  virtual void Finish() = 0;
  // After Prepare or Finish failed: withdraws what was begun. The failure then goes on.
  virtual void Abandon() {}

 private:
  class Never final : public AbortPoll {
   public:
    bool AbortRequested() override { return false; }
  };
  Never never_;
};

// What to draw.
struct DrawingRequest {
  const PlotSettings& settings;
  FormulaSource source = FormulaSource::Builtin;
  std::string formula_text;  // the formula field's text, read by a typed source
};

// What came of a drawing.
struct DrawingOutcome {
  bool drawn = false;  // false when the medium had nothing to draw
  // The point whose arithmetic failure ended the drawing early; what was drawn before it stays.
  std::optional<DrawingFailure> failure;
  int64_t milliseconds = 0;  // from preparing the medium to finishing it
  int32_t point_count = 0;   // state.PointCount and state.Interrupted at the end
  bool interrupted = false;
};

// Prepares medium, draws request's mesh on its target with DrawMesh into state, and finishes
// medium. Any failure of the drawing ends it silently and what was drawn stays (an arithmetic one
// is reported with its point); a failure of the medium abandons it and goes on to the caller.
DrawingOutcome RunDrawing(const DrawingRequest& request, DrawingMedium& medium,
                          DrawingState& state);

}  // namespace vorta
