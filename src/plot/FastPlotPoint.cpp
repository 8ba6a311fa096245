#include "plot/FastPlotPoint.h"

#include <cstring>

#include "formula/Arithmetic.h"
#include "formula/EvalFormula.h"

namespace vorta {
namespace {

using fast_plot::kKeptPlaces;
using fast_plot::kProjectionRounding;

// The tilt's product in double differs from long double's by the constants' difference
// (|-0.2 - (-0.2L)| < 2^-56) and a rounding of each (0.2 * (2^-53 + 2^-64)): below 2^-54 of |X|.
constexpr double kTiltRounding = 0x1p-53;

}  // namespace

FastPlotPoint::FastPlotPoint(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
                             DrawingState& state)
    : settings_(settings),
      target_(target),
      source_(source),
      state_(state),
      screen_(target.kind == DrawTarget::Screen),
      page_factor_(screen_ ? 1.0L : 2.0L),
      scale_(target.scale),
      pixel_buffer_(dynamic_cast<PixelBufferCanvas*>(target.canvas)) {
  origins_ = Divides(target.reference_width, settings.PosizioneX, origin_column_) &&
             Divides(target.reference_height, settings.PosizioneY, origin_row_);
  if (origins_) {
    origin_column_d_ = static_cast<double>(origin_column_);
    origin_row_d_ = static_cast<double>(origin_row_);
  }
  if (pixel_buffer_ != nullptr) last_argb_ = pixel_buffer_->ArgbOf(last_colour_);
  scale_d_ = static_cast<double>(scale_ * page_factor_);
  error_per_unit_ = std::fabs(scale_d_) * kProjectionRounding;
  if (source == FormulaSource::Builtin) {
    surface_ = FastBuiltin(settings.FunMem);
  } else {
    program_.emplace(state.formula);
    column_value_count_ = program_->ColumnValueCount();
    spare_column_values_.resize(column_value_count_);
  }
}

void FastPlotPoint::StartRow(float y) {
  row_bits_ = BitsOf(y);
  row_projects_ = origins_ && Divides(y, target_.divisor, across_y_) &&
                  Divides(y, settings_.Prospettiva, up_y_);
  if (row_projects_) {
    const double across_y = static_cast<double>(across_y_);
    const double up_y = static_cast<double>(up_y_);
    row_column_ = origin_column_d_ + across_y * scale_d_;
    row_column_error_ =
        std::fabs(origin_column_d_) * kProjectionRounding + std::fabs(across_y) * error_per_unit_;
    row_row_ = origin_row_d_ - up_y * scale_d_;
    row_row_error_ =
        std::fabs(origin_row_d_) * kProjectionRounding + std::fabs(up_y) * error_per_unit_;
  }
  if (surface_ != nullptr) builtin_row_ = BuiltinRow(y);
  if (program_) program_->SetRow(y);
}

FastPlotPoint::ColumnMemo& FastPlotPoint::NewMemo(RowKind kind, uint32_t place, uint32_t bits) {
  ColumnMemo* memo = &spare_memo_;
  if (place < kKeptPlaces) {
    std::vector<ColumnMemo>& kept = memo_[static_cast<int>(kind)];
    if (place >= kept.size()) {
      kept.resize(place + 1);
      column_values_[static_cast<int>(kind)].resize(kept.size() * column_value_count_);
      memo_data_[static_cast<int>(kind)] = kept.data();
      memo_size_[static_cast<int>(kind)] = static_cast<uint32_t>(kept.size());
    }
    memo = &kept[place];
  }
  // The place only suggests where to look; what is kept counts only for the same X.
  memo->bits = bits;
  memo->builtin.Forget();
  float x;
  std::memcpy(&x, &bits, sizeof x);
  // Plot asks this X's Z next: the steps of X alone run here, once for the column.
  if (program_) memo->column_fails = !program_->EvaluateColumn(x, ColumnValues(kind, place));
  ProjectColumn(x, *memo);
  return *memo;
}

void FastPlotPoint::ProjectColumn(float x, ColumnMemo& parts) {
  ColumnMemo* memo = &parts;
  const double dx = x;
  memo->tilt = 0.0f;
  if (screen_) {
    const double product = dx * static_cast<double>(kScreenTilt);
    if (!RoundsToOneFloat(BoundedDouble(product, std::fabs(dx) * kTiltRounding), memo->tilt)) {
      ++counts_.reference_tilts;
      memo->tilt = static_cast<float>(static_cast<long double>(x) * kScreenTilt);  // fits a float
    }
  }
  memo->across = dx * scale_d_;
  memo->across_error = std::fabs(dx) * error_per_unit_;
  memo->lift = static_cast<double>(memo->tilt) * scale_d_;
  memo->lift_error = std::fabs(static_cast<double>(memo->tilt)) * error_per_unit_;
}

float FastPlotPoint::ReferenceZ() {
  ++counts_.reference_z;
  PointState& point = state_.point;
  // Where double cannot settle the float, or a step fails, the rules decide: EvalBuiltin, or the
  // text walk, which raises the failure with CurZ and FormulaPos as it leaves them.
  if (source_ == FormulaSource::Builtin) {
    EvalBuiltin(settings_.FunMem, point);
  } else {
    EvalFormula(state_.formula, point);
  }
  return point.CurZ;
}

bool FastPlotPoint::ProjectInLongDouble(float x, float tilt, float z, int32_t& column,
                                        int32_t& row) const {
  // PlotPoint's projection with its divisions taken once.
  return RoundsToInt32(ProjectedColumn(origin_column_, x, across_y_, scale_, page_factor_),
                       column) &&
         RoundsToInt32(ProjectedRow(origin_row_, z, tilt, up_y_, scale_, page_factor_), row);
}

void FastPlotPoint::ReferencePoint(uint32_t colour) {
  ++counts_.reference_points;
  PlotPoint(settings_, target_, source_, colour, state_);
}

}  // namespace vorta
