// FastPlotPoint with the points of a row taken four at a time (a boundary row, or an inner row's
// surface points and its two ends): Z, its bound, the projection and both checks in lanes for a
// stretch of the row, then each point in traversal order through the horizon as FastPlotPoint
// draws it. A lane whose bound cannot settle its float or its pixel (or where a step fails) is
// left to FastPlotPoint at its turn, so every point gets exactly what PlotPoint gives it,
// failures included, and the Delete poll and the first failing point stay where they are.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plot/FastPlotPoint.h"
#include "plot/LaneStretch.h"

namespace vorta {

// How many surface points the lanes evaluated (ahead of a stop too), and how many of them they
// left to FastPlotPoint, for the tests that show the lanes' way is the one taken.
struct VectorPlotCounts {
  int64_t evaluated_points = 0;
  int64_t left_points = 0;
  int64_t rows_with_one_bound = 0;  // rows whose Z had one bound for all their points
};

class VectorPlotPoint {
 public:
  VectorPlotPoint(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
                  DrawingState& state);

  // Before a row (CurY already holds its Y): its points' kind (a boundary row, or the surface
  // points of an inner row, whose two ends the lanes then take too), the first point's X, the
  // step between them and the last X a point of the row may have.
  void BeginRow(RowKind kind, float first_x, float step, float last_x);

  // What FastPlotPoint::Plot does at the current point.
  [[gnu::always_inline]] void Plot(uint32_t colour, RowKind kind, uint32_t place);

  // The traversal may hand a screen row's points over whole, once BeginRow said so.
  static constexpr bool kTakesRows = true;
  bool TakesRow() const { return row_in_lanes_; }

  // The traversal's poll within a row: true when it ends the drawing.
  struct RowPoll {
    bool (*poll)(void* context);
    void* context;
  };

  // All surface points of the row begun, as the traversal's own loop plots them one by one with
  // CurX moving from point to point: after each, countdown goes down by one, and where it reaches
  // zero it starts again from period and the poll is asked; a true there ends the row with CurX
  // at the next X, as the loop leaves it. False when stopped.
  bool PlotSurfaceRow(uint32_t colour, int32_t& countdown, int32_t period, RowPoll poll);

  const FastPlotCounts& Counts() const { return fast_.Counts(); }
  const VectorPlotCounts& LaneCounts() const { return lane_counts_; }

 private:
  // Points evaluated together before the horizon pass takes them in order; a multiple of the
  // lanes, small enough that an interrupted row wastes little.
  static constexpr uint32_t kStretch = kStretchPlaces;

  // What every row of one kind shares: its X values and their parts, padded to whole lanes.
  struct KindColumns {
    bool built = false;
    bool usable = false;  // false: more places than are kept, or nothing to compute
    uint32_t count = 0;
    uint32_t padded = 0;
    std::vector<float> x;
    float beyond = 0.0f;  // the X after the last point, where the row's walk ends
    std::vector<double> sine, sine_error, cosine, cosine_error;  // built-ins
    ColumnReach reach;  // built-ins: the largest magnitudes and errors over the columns
    std::vector<double> across, across_error, lift, lift_error;
    // The largest of each over the columns.
    double across_reach = 0.0, across_error_reach = 0.0, lift_reach = 0.0, lift_error_reach = 0.0;
    std::vector<float> column_values;   // typed: step k of place p at k * padded + p
    std::vector<int32_t> column_fails;  // typed: all ones where a step of X alone fails
    StretchColumns view;                // the same as the lanes read them
  };

  // Lanes' results for places from start on.
  struct StretchResults {
    float* z;
    int32_t* column;
    int32_t* row;
    int32_t* settled;
  };

  void BuildColumns(KindColumns& columns, float first_x, float step, float last_x);
  // The current row's constants for the columns of a kind (StretchRow::row_constants).
  struct RowConstants {
    bool valid = false;
    double z_slack = 0.0;
    double column_bound = 0.0;
    double row_bound = 0.0;
  };
  RowConstants ConstantsOf(const KindColumns& columns) const;
  void Evaluate(const KindColumns& columns, uint32_t start, uint32_t end,
                const RowConstants& constants, const StretchResults& results);
  void EvaluateStretch(uint32_t start);

  FastPlotPoint fast_;
  DrawingState& state_;
  LaneFunctions lanes_;
  bool computes_ = false;  // a built-in of the catalogue, or a typed formula
  KindColumns columns_[kRowKinds];
  FormulaLanes formula_lanes_;
  std::vector<float> formula_results_;  // formula_lanes_.results

  // The current row, when its surface points take the lanes.
  bool row_in_lanes_ = false;
  RowConstants row_constants_;
  RowKind row_kind_ = RowKind::kDense;
  const KindColumns* row_columns_ = nullptr;
  uint32_t stretch_start_ = 0;
  uint32_t stretch_end_ = 0;
  std::array<float, kStretch> z_{};
  std::array<int32_t, kStretch> column_{};
  std::array<int32_t, kStretch> row_{};
  std::array<int32_t, kStretch> settled_{};
  // The row's two ends, X = -2 and X = 2, when the lanes took them.
  bool ends_in_lanes_ = false;
  std::array<float, kLanes> ends_z_{};
  std::array<int32_t, kLanes> ends_column_{};
  std::array<int32_t, kLanes> ends_row_{};
  std::array<int32_t, kLanes> ends_settled_{};

  VectorPlotCounts lane_counts_;
};

inline void VectorPlotPoint::Plot(uint32_t colour, RowKind kind, uint32_t place) {
  if (kind == RowKind::kEnds) {
    if (ends_in_lanes_ && ends_settled_[place] != 0) {
      state_.point.CurZ = ends_z_[place];
      if (fast_.program_) state_.formula.FormulaPos = fast_.program_->FinalPosition();
      fast_.DrawAt(colour, ends_column_[place], ends_row_[place]);
      return;
    }
  } else if (row_in_lanes_ && kind == row_kind_) {
    if (place >= stretch_end_ || place < stretch_start_) EvaluateStretch(place);
    const uint32_t i = place - stretch_start_;
    if (settled_[i] != 0) {
      state_.point.CurZ = z_[i];
      if (fast_.program_) state_.formula.FormulaPos = fast_.program_->FinalPosition();
      fast_.DrawAt(colour, column_[i], row_[i]);
      return;
    }
    ++lane_counts_.left_points;
  }
  fast_.Plot(colour, kind, place);
}

}  // namespace vorta
