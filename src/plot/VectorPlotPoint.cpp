#include "plot/VectorPlotPoint.h"

#include <algorithm>
#include <cmath>

namespace vorta {
namespace {

// The nearest integers, when every value within bound of each lane rounds to the same one, as
// fast_plot::SettlesInteger decides for one value; lanes beyond 2^30 are left to the one-value
// way.
[[gnu::always_inline]] inline LaneMask SettleIntegers(const LaneDoubles& value, const LaneDoubles& bound, LaneInts& rounded) {
  const LaneDoubles nearest = NearestIntegers(value);
  const LaneMask settled = (Abs(value - nearest) + bound < 0.5) & (Abs(value) < 0x1p30);
  rounded = IntsOf(Select(settled, nearest, Broadcast(0.0)));
  return settled;
}

}  // namespace

VectorPlotPoint::VectorPlotPoint(const PlotSettings& settings, PlotTarget& target,
                                 FormulaSource source, DrawingState& state)
    : fast_(settings, target, source, state), state_(state) {
  if (source == FormulaSource::Builtin) surface_ = LanesBuiltin(settings.FunMem);
}

void VectorPlotPoint::BeginSurfaceRow(RowKind kind, float first_x, float step, float last_x) {
  fast_.EnterRow(state_.point.CurY);
  KindColumns& columns = columns_[static_cast<int>(kind)];
  if (!columns.built) BuildColumns(columns, first_x, step, last_x);
  row_kind_ = kind;
  row_columns_ = &columns;
  row_in_lanes_ = columns.usable && fast_.row_projects_;
  stretch_start_ = 0;
  stretch_end_ = 0;
}

void VectorPlotPoint::BuildColumns(KindColumns& columns, float first_x, float step,
                                   float last_x) {
  columns.built = true;
  // What computes nothing (entries past the catalogue) keeps FastPlotPoint's way.
  if (surface_ == nullptr && !fast_.program_) return;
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
  if (surface_ != nullptr) {
    columns.sine.resize(padded);
    columns.sine_error.resize(padded);
    columns.cosine.resize(padded);
    columns.cosine_error.resize(padded);
    for (uint32_t p = 0; p < padded; p += kLanes) {
      const BoundedLanes x_lanes(ToDoubles(LoadLanes(&columns.x[p])), Broadcast(0.0));
      const BoundedLanes sine = Sine(x_lanes);
      const BoundedLanes cosine = Cosine(x_lanes);
      StoreLanes(sine.value, &columns.sine[p]);
      StoreLanes(sine.error, &columns.sine_error[p]);
      StoreLanes(cosine.value, &columns.cosine[p]);
      StoreLanes(cosine.error, &columns.cosine_error[p]);
    }
  } else {
    const std::size_t steps = fast_.program_->ColumnValueCount();
    columns.column_values.resize(steps * padded);
    columns.column_fails.resize(padded);
    std::vector<float> values(steps);
    for (uint32_t p = 0; p < padded; ++p) {
      columns.column_fails[p] = fast_.program_->EvaluateColumn(columns.x[p], values.data()) ? 0 : -1;
      for (std::size_t k = 0; k < steps; ++k) columns.column_values[k * padded + p] = values[k];
    }
  }
  columns.usable = true;
}

void VectorPlotPoint::EvaluateStretch(uint32_t start) {
  const KindColumns& columns = *row_columns_;
  stretch_start_ = start;
  stretch_end_ = std::min(start + kStretch, columns.count);
  // Whole lanes: the padding repeats the last X, and its results are never read.
  const uint32_t lanes_end = std::min(start + kStretch, columns.padded);
  const FastPlotPoint& fast = fast_;
  const BuiltinRowLanes row_lanes(fast.builtin_row_);
  for (uint32_t p = start; p < lanes_end; p += kLanes) {
    const uint32_t i = p - start;
    const LaneFloats x = LoadLanes(&columns.x[p]);
    LaneFloats z;
    LaneFloatMask known;
    if (surface_ != nullptr) {
      const BuiltinColumnLanes column{
          BoundedLanes(ToDoubles(x), Broadcast(0.0)),
          BoundedLanes(LoadLanes(&columns.sine[p]), LoadLanes(&columns.sine_error[p])),
          BoundedLanes(LoadLanes(&columns.cosine[p]), LoadLanes(&columns.cosine_error[p]))};
      known = RoundsToOneFloat(surface_(column, row_lanes), z);
    } else {
      known = fast_.program_->EvaluateLanes(x, &columns.column_values[p], columns.padded, z);
      LaneFloatMask fails;
      std::memcpy(&fails, &columns.column_fails[p], sizeof fails);
      known &= ~fails;
    }
    // FastPlotPoint::ProjectInDouble, lane by lane.
    LaneInts column;
    const LaneMask column_known =
        SettleIntegers(fast.row_column_ + LoadLanes(&columns.across[p]),
                       fast.row_column_error_ + LoadLanes(&columns.across_error[p]), column);
    const LaneDoubles dz = ToDoubles(z);
    LaneInts row;
    const LaneMask row_known =
        SettleIntegers((fast.row_row_ - LoadLanes(&columns.lift[p])) - dz * fast.scale_d_,
                       fast.row_row_error_ + LoadLanes(&columns.lift_error[p]) +
                           Abs(dz) * fast.error_per_unit_,
                       row);
    const LaneFloatMask settled = known & Narrow(column_known & row_known);
    StoreLanes(z, &z_[i]);
    std::memcpy(&column_[i], &column, sizeof column);
    std::memcpy(&row_[i], &row, sizeof row);
    std::memcpy(&settled_[i], &settled, sizeof settled);
  }
}

}  // namespace vorta
