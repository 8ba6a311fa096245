#include "plot/FastPlotPoint.h"

#include <cstring>
#include <limits>

#include "formula/Arithmetic.h"
#include "formula/EvalFormula.h"

namespace vorta {
namespace {

using fast_plot::kKeptPlaces;
using fast_plot::kProjectionRounding;

// The quotient, or nothing where Divide fails.
std::optional<long double> Quotient(long double dividend, long double divisor) {
  if (divisor == 0.0L) return std::nullopt;
  return dividend / divisor;
}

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
      origin_column_(Quotient(target.reference_width, settings.PosizioneX)),
      origin_row_(Quotient(target.reference_height, settings.PosizioneY)),
      pixel_buffer_(dynamic_cast<PixelBufferCanvas*>(target.canvas)) {
  if (origin_column_ && origin_row_) {
    origin_column_d_ = static_cast<double>(*origin_column_);
    origin_row_d_ = static_cast<double>(*origin_row_);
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
  // No float has these bits, NaN's sign aside: the first point starts a row.
  row_bits_ = BitsOf(std::numeric_limits<float>::quiet_NaN()) | 1u;
}

void FastPlotPoint::StartRow(float y) {
  row_bits_ = BitsOf(y);
  const std::optional<long double> across = Quotient(y, target_.divisor);
  const std::optional<long double> up = Quotient(y, settings_.Prospettiva);
  row_projects_ = across && up && origin_column_ && origin_row_;
  if (row_projects_) {
    across_y_ = *across;
    up_y_ = *up;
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
  memo->known = true;
  memo->has_column_values = false;
  memo->builtin.Forget();
  float x;
  std::memcpy(&x, &bits, sizeof x);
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
  return *memo;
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

bool FastPlotPoint::ProjectInLongDouble(float x, float z, int32_t& column, int32_t& row) const {
  // PlotPoint's projection term for term, with its divisions taken once.
  const long double lx = x;
  const float tilt = screen_ ? static_cast<float>(lx * kScreenTilt) : 0.0f;  // |X/5| fits a float
  const long double across = lx + across_y_;
  if (!RoundsToInt32(*origin_column_ + across * scale_ * page_factor_, column)) return false;
  const long double lift = static_cast<long double>(z) + tilt;
  const long double up = lift + up_y_;
  return RoundsToInt32(*origin_row_ - up * scale_ * page_factor_, row);
}

void FastPlotPoint::ReferencePoint(uint32_t colour) {
  ++counts_.reference_points;
  PlotPoint(settings_, target_, source_, colour, state_);
}

}  // namespace vorta
