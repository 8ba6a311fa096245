#include "plot/VectorPlotPoint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "plot/HorizonRun.h"

namespace vorta {

VectorPlotPoint::VectorPlotPoint(const PlotSettings& settings, PlotTarget& target,
                                 FormulaSource source, DrawingState& state)
    : fast_(settings, target, source, state),
      state_(state),
      lanes_(LaneFunctionsFor(ActiveVectorPath())) {
  computes_ = source == FormulaSource::Typed || FastBuiltin(settings.FunMem) != nullptr;
  if (fast_.program_) {
    formula_results_.resize(fast_.program_->PointSteps().size() * kStretchPlaces);
    formula_lanes_.results = formula_results_.data();
  }
}

void VectorPlotPoint::BeginRow(RowKind kind, float first_x, float step, float last_x) {
  fast_.EnterRow(state_.point.CurY);
  KindColumns& columns = columns_[static_cast<int>(kind)];
  if (!columns.built) BuildColumns(columns, first_x, step, last_x);
  row_kind_ = kind;
  row_columns_ = &columns;
  row_in_lanes_ = columns.usable && fast_.row_projects_;
  row_constants_ = row_in_lanes_ ? ConstantsOf(columns) : RowConstants();
  if (row_constants_.valid) ++lane_counts_.rows_with_one_bound;
  stretch_start_ = 0;
  stretch_end_ = 0;
  ends_in_lanes_ = false;
  if (kind == RowKind::kBoundary || !row_in_lanes_) return;
  // The two ends: X = -2, then X = 2 after the surface points.
  KindColumns& ends = columns_[static_cast<int>(RowKind::kEnds)];
  if (!ends.built) BuildColumns(ends, -2.0f, 4.0f, 2.0f);
  if (!ends.usable) return;
  Evaluate(ends, 0, ends.padded, ConstantsOf(ends),
           {ends_z_.data(), ends_column_.data(), ends_row_.data(), ends_settled_.data()});
  ends_in_lanes_ = true;
}

VectorPlotPoint::RowConstants VectorPlotPoint::ConstantsOf(const KindColumns& columns) const {
  if (fast_.program_) return {};
  const RowBound z = BuiltinRowBound(fast_.settings_.FunMem, columns.reach, fast_.builtin_row_);
  if (!(z.error < kUnknown)) return {};
  const FastPlotPoint& fast = fast_;
  RowConstants constants;
  constants.z_slack = FloatSlack(z.magnitude, z.error);
  // The float a point settles lies within the slack of its value, rounded: this far out at most.
  const double z_reach = (z.magnitude + constants.z_slack) * (1.0 + 0x1p-20) + 0x1p-126;
  constants.column_bound = fast.row_column_error_ + columns.across_error_reach;
  constants.row_bound =
      fast.row_row_error_ + columns.lift_error_reach + z_reach * fast.error_per_unit_;
  // Every point's coordinates well inside int32, and so inside the nearest integers' range.
  const double column_reach =
      std::fabs(fast.row_column_) + columns.across_reach + constants.column_bound;
  const double row_reach = std::fabs(fast.row_row_) + columns.lift_reach +
                           z_reach * std::fabs(fast.scale_d_) + constants.row_bound;
  constants.valid = column_reach < 0x1p29 && row_reach < 0x1p29;
  return constants;
}

void VectorPlotPoint::BuildColumns(KindColumns& columns, float first_x, float step, float last_x) {
  columns.built = true;
  // What computes nothing (entries past the catalogue) keeps FastPlotPoint's way, and so does a
  // row whose first X already overflows.
  if (!computes_ || !std::isfinite(first_x)) return;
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
    columns.across_reach = std::max(columns.across_reach, std::fabs(parts.across));
    columns.across_error_reach = std::max(columns.across_error_reach, parts.across_error);
    columns.lift_reach = std::max(columns.lift_reach, std::fabs(parts.lift));
    columns.lift_error_reach = std::max(columns.lift_error_reach, parts.lift_error);
  }
  if (!fast_.program_) {
    columns.sine.resize(padded);
    columns.sine_error.resize(padded);
    columns.cosine.resize(padded);
    columns.cosine_error.resize(padded);
    lanes_.sines({columns.x.data(), padded, columns.sine.data(), columns.sine_error.data(),
                  columns.cosine.data(), columns.cosine_error.data()});
    ColumnReach& reach = columns.reach;
    for (uint32_t p = 0; p < padded; ++p) {
      reach.x = std::max(reach.x, std::fabs(double{columns.x[p]}));
      reach.sine = std::max(reach.sine, std::fabs(columns.sine[p]));
      reach.sine_error = std::max(reach.sine_error, columns.sine_error[p]);
      reach.cosine = std::max(reach.cosine, std::fabs(columns.cosine[p]));
      reach.cosine_error = std::max(reach.cosine_error, columns.cosine_error[p]);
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
  StretchColumns& view = columns.view;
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

void VectorPlotPoint::Evaluate(const KindColumns& columns, uint32_t start, uint32_t end,
                               const RowConstants& constants, const StretchResults& results) {
  const FastPlotPoint& fast = fast_;
  StretchJob job;
  job.columns = &columns.view;
  job.row.column = fast.row_column_;
  job.row.column_error = fast.row_column_error_;
  job.row.row = fast.row_row_;
  job.row.row_error = fast.row_row_error_;
  job.row.scale = fast.scale_d_;
  job.row.error_per_unit = fast.error_per_unit_;
  job.row.builtin = fast.builtin_row_;
  job.row.row_constants = constants.valid;
  job.row.z_slack = constants.z_slack;
  job.row.column_bound = constants.column_bound;
  job.row.row_bound = constants.row_bound;
  job.fun_mem = fast.settings_.FunMem;
  job.program = fast.program_ ? &*fast.program_ : nullptr;
  job.formula_lanes = &formula_lanes_;
  job.start = start;
  job.end = end;
  job.z = results.z;
  job.column = results.column;
  job.row_out = results.row;
  job.settled = results.settled;
  lanes_.stretch(job);
}

void VectorPlotPoint::EvaluateStretch(uint32_t start) {
  const KindColumns& columns = *row_columns_;
  stretch_start_ = start;
  stretch_end_ = std::min(start + kStretch, columns.count);
  // Whole lanes: the padding repeats the last X, and its results are never read.
  Evaluate(columns, start, std::min(start + kStretch, columns.padded), row_constants_,
           {z_.data(), column_.data(), row_.data(), settled_.data()});
  lane_counts_.evaluated_points += stretch_end_ - start;
}

bool VectorPlotPoint::PlotSurfaceRow(uint32_t colour, int32_t& countdown, int32_t period,
                                     RowPoll poll) {
  const KindColumns& columns = *row_columns_;
  PointState& point = state_.point;
  const HorizonRun run(*fast_.target_.tables, *fast_.target_.canvas, fast_.pixel_buffer_, colour);
  // The points from first on were all drawn from the lanes; their count, the last one's Z and
  // the formula's end reach the state only when someone may read it: a point left to
  // FastPlotPoint, a poll, the end of a stretch.
  uint32_t first = 0;
  const auto settle_state = [&](uint32_t end) {
    if (end == first) return;
    state_.PointCount =
        static_cast<int32_t>(static_cast<uint32_t>(state_.PointCount) + (end - first));
    point.CurZ = z_[end - 1 - stretch_start_];
    if (fast_.program_) state_.formula.FormulaPos = fast_.program_->FinalPosition();
    first = end;
  };
  int32_t points_to_poll = countdown;
  for (uint32_t start = 0; start < columns.count; start += kStretch) {
    EvaluateStretch(start);
    first = start;
    uint32_t place = start;
    while (place < stretch_end_) {
      // The settled points up to the next poll, then the one the lanes left, if any.
      const uint32_t poll_at = place + static_cast<uint32_t>(points_to_poll) - 1;
      const uint32_t end = std::min(stretch_end_, poll_at + 1);
      const uint32_t stop = start + DrawSettled(run, settled_.data(), column_.data(), row_.data(),
                                                place - start, end - start);
      points_to_poll -= static_cast<int32_t>(stop - place);
      place = stop;
      if (place < end) {
        settle_state(place);
        point.CurX = columns.x[place];
        ++lane_counts_.left_points;
        fast_.Plot(colour, row_kind_, place);
        first = ++place;
        --points_to_poll;
      }
      if (points_to_poll > 0) continue;
      points_to_poll = period;
      // The poll may look at the state (the window's observer does): it sees the traversal's.
      settle_state(place);
      point.CurX = place < columns.count ? columns.x[place] : columns.beyond;
      if (poll.poll(poll.context)) {
        countdown = points_to_poll;
        return false;
      }
    }
    settle_state(stretch_end_);
  }
  countdown = points_to_poll;
  point.CurX = columns.beyond;
  return true;
}

}  // namespace vorta
