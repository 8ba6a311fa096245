// The current point shared by the formula evaluation and the plotter.
#pragma once

namespace vorta {

// CurX and CurY are set by the traversal; the evaluation writes CurZ (which also holds the running
// value while a typed formula is evaluated).
struct PointState {
  float CurX = 0.0f;
  float CurY = 0.0f;
  float CurZ = 0.0f;
};

}  // namespace vorta
