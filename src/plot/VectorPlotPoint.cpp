#include "plot/VectorPlotPoint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorta {

VectorPlotPoint::VectorPlotPoint(const PlotSettings& settings, PlotTarget& target,
                                 FormulaSource source, DrawingState& state)
    : fast_(settings, target, source, state),
      state_(state),
      lane_stretch_(LaneStretchFor(ActiveVectorPath())) {
  computes_ = source == FormulaSource::Typed || FastBuiltin(settings.FunMem) != nullptr;
}

void VectorPlotPoint::BeginSurfaceRow(RowKind kind, float first_x, float step, float last_x) {
  fast_.EnterRow(state_.point.CurY);
  KindColumns& columns = columns_[static_cast<int>(kind)];
  if (!columns.built) BuildColumns(columns, first_x, step, last_x);
  row_kind_ = kind;
  row_columns_ = &columns;
  row_in_lanes_ = columns.usable && fast_.row_projects_;
  formula_lanes_.spread = false;  // the row's values are new
  stretch_start_ = 0;
  stretch_end_ = 0;
}

void VectorPlotPoint::BuildColumns(KindColumns& columns, float first_x, float step, float last_x) {
  columns.built = true;
  // What computes nothing (entries past the catalogue) keeps FastPlotPoint's way.
  if (!computes_) return;
  // The traversal's own walk of X: float additions from the first X while X stays at most
  // last_x. A row longer than the places FastPlotPoint keeps goes its way too.
  std::vector<float> x;
  float position = first_x;
  for (;;) {
    if (x.size() >= fast_plot::kKeptPlaces) return;
    x.push_back(position);
    position += step;
    if (!(position <= last_x)) break;
  }
  // Where the walk's last step overflows, the traversal raises it at its own time.
  if (std::isinf(position)) return;
  columns.beyond = position;
  columns.count = static_cast<uint32_t>(x.size());
  columns.padded = (columns.count + kLanes - 1) / kLanes * kLanes;
  x.resize(columns.padded, x.back());
  columns.x = std::move(x);
  const uint32_t padded = columns.padded;
  columns.across.resize(padded);
  columns.across_error.resize(padded);
  columns.lift.resize(padded);
  columns.lift_error.resize(padded);
  FastPlotPoint::ColumnMemo parts;
  for (uint32_t p = 0; p < padded; ++p) {
    fast_.ProjectColumn(columns.x[p], parts);
    columns.across[p] = parts.across;
    columns.across_error[p] = parts.across_error;
    columns.lift[p] = parts.lift;
    columns.lift_error[p] = parts.lift_error;
  }
  if (!fast_.program_) {
    columns.sine.resize(padded);
    columns.sine_error.resize(padded);
    columns.cosine.resize(padded);
    columns.cosine_error.resize(padded);
    for (uint32_t p = 0; p < padded; ++p) {
      const BoundedDouble x_value(columns.x[p]);
      const BoundedDouble sine = Sine(x_value);
      const BoundedDouble cosine = Cosine(x_value);
      columns.sine[p] = sine.value;
      columns.sine_error[p] = sine.error;
      columns.cosine[p] = cosine.value;
      columns.cosine_error[p] = cosine.error;
    }
  } else {
    const std::size_t steps = fast_.program_->ColumnValueCount();
    columns.column_values.resize(steps * padded);
    columns.column_fails.resize(padded);
    std::vector<float> values(steps);
    for (uint32_t p = 0; p < padded; ++p) {
      columns.column_fails[p] =
          fast_.program_->EvaluateColumn(columns.x[p], values.data()) ? 0 : -1;
      for (std::size_t k = 0; k < steps; ++k) columns.column_values[k * padded + p] = values[k];
    }
  }
  StretchColumns& view = stretch_columns_[&columns - columns_];
  view.padded = padded;
  view.x = columns.x.data();
  view.sine = columns.sine.data();
  view.sine_error = columns.sine_error.data();
  view.cosine = columns.cosine.data();
  view.cosine_error = columns.cosine_error.data();
  view.across = columns.across.data();
  view.across_error = columns.across_error.data();
  view.lift = columns.lift.data();
  view.lift_error = columns.lift_error.data();
  view.column_values = columns.column_values.data();
  view.column_fails = columns.column_fails.data();
  columns.usable = true;
}

void VectorPlotPoint::EvaluateStretch(uint32_t start) {
  const KindColumns& columns = *row_columns_;
  stretch_start_ = start;
  stretch_end_ = std::min(start + kStretch, columns.count);
  const FastPlotPoint& fast = fast_;
  StretchJob job;
  job.columns = &stretch_columns_[row_columns_ - columns_];
  job.row.column = fast.row_column_;
  job.row.column_error = fast.row_column_error_;
  job.row.row = fast.row_row_;
  job.row.row_error = fast.row_row_error_;
  job.row.scale = fast.scale_d_;
  job.row.error_per_unit = fast.error_per_unit_;
  job.row.builtin = fast.builtin_row_;
  job.fun_mem = fast.settings_.FunMem;
  job.program = fast.program_ ? &*fast.program_ : nullptr;
  job.formula_lanes = &formula_lanes_;
  job.start = start;
  // Whole lanes: the padding repeats the last X, and its results are never read.
  job.end = std::min(start + kStretch, columns.padded);
  job.z = z_.data();
  job.column = column_.data();
  job.row_out = row_.data();
  job.settled = settled_.data();
  lane_stretch_(job);
  lane_counts_.evaluated_points += stretch_end_ - start;
}

}  // namespace vorta
