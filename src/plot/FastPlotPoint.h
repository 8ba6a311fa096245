// PlotPoint for the points of one drawing, with the same results and failures, faster: what is
// constant for the drawing or a row is computed once, what depends on X alone is kept for the
// rows that walk the same X values, a typed formula is read once into steps, and double takes the
// place of long double wherever an error bound proves it gives the same float or integer.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "formula/BoundedDouble.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/FormulaProgram.h"
#include "plot/DrawingState.h"
#include "plot/PlotPoint.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorta {

// Where a point stands among the points of the drawing that share its X: rows of one kind walk
// the same X values, so the kind and the point's place in its row name its column.
enum class RowKind : uint8_t { kBoundary, kDense, kSparse, kEnds };
constexpr int kRowKinds = 4;

// How often the long double rules had to decide, for the tests that show the fast way is the one
// taken.
struct FastPlotCounts {
  int64_t points = 0;                 // every call
  int64_t reference_z = 0;            // EvalBuiltin or EvalFormula decided Z
  int64_t reference_tilts = 0;        // the tilt was computed in long double
  int64_t reference_projections = 0;  // the column and row were computed in long double
  int64_t reference_points = 0;       // the whole point went to PlotPoint (it fails there)
};

class FastPlotPoint {
 public:
  // For a drawing on target with source; state.formula must already hold the typed formula.
  FastPlotPoint(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
                DrawingState& state);

  // Exactly what PlotPoint(settings, target, source, colour, state) does at the current point:
  // the same CurZ, pixel, horizon entries, PointCount and FormulaPos, the same ArithmeticError.
  // kind and place only say where values of X may be kept; any give the same result.
  void Plot(uint32_t colour, RowKind kind, uint32_t place);

  const FastPlotCounts& Counts() const { return counts_; }

 private:
  // What is kept for one column: its X's bits, the screen's tilt and the built-ins' X values.
  struct ColumnMemo {
    uint32_t bits = 0;
    bool known = false;     // bits belong to a point seen before
    bool has_tilt = false;  // tilt holds the screen's tilt of that X
    float tilt = 0.0f;
    BuiltinColumnCache builtin;
  };

  void StartRow(float y);
  ColumnMemo& NewMemo(RowKind kind, uint32_t place, uint32_t bits);
  float Z(float x, ColumnMemo& memo);
  float ReferenceZ();
  bool TiltInDouble(float x, ColumnMemo& memo);
  bool ProjectInDouble(float x, float z, float tilt, int32_t& column, int32_t& row) const;
  bool ProjectInLongDouble(float x, float z, int32_t& column, int32_t& row) const;
  void ReferencePoint(uint32_t colour);

  const PlotSettings& settings_;
  PlotTarget& target_;
  FormulaSource source_;
  DrawingState& state_;
  bool screen_;
  long double page_factor_;
  long double scale_;
  // Both origins, or nothing when their division fails (then every point fails in PlotPoint).
  std::optional<long double> origin_column_;
  std::optional<long double> origin_row_;
  // The same in double, and the projection's error allowance per unit of X and of Z.
  double origin_column_d_ = 0.0;
  double origin_row_d_ = 0.0;
  double scale_d_ = 0.0;
  double error_per_unit_ = 0.0;

  FastSurface surface_ = nullptr;
  std::optional<FormulaProgram> program_;

  // The current row: its Y's bits, its sums' Y parts, and the built-in's Y values.
  uint32_t row_bits_;
  bool row_projects_ = false;  // false: a division fails on this row, or both origins do
  long double across_y_ = 0.0L;
  long double up_y_ = 0.0L;
  double across_y_d_ = 0.0;
  double up_y_d_ = 0.0;
  double column_error_ = 0.0;  // the row's part of the column's error bound
  double row_error_ = 0.0;
  BuiltinRow builtin_row_{0.0f};

  std::vector<ColumnMemo> memo_[kRowKinds];  // by RowKind, then by the place in the row
  ColumnMemo spare_memo_;                    // for places beyond the kept ones

  FastPlotCounts counts_;
};

namespace fast_plot {

// Relative allowance of the projection in double against long double. Each coordinate is at
// most three roundings of each kind away (a sum, a product, a sum) plus the constants' own
// rounding to double; together they stay below 2^-50 of the magnitudes involved.
constexpr double kProjectionRounding = 0x1p-48;
// Where double still converts without overflow and far from int32's ends.
constexpr double kSafeCoordinate = 2147483000.0;

// The nearest integer in the current (nearest-even) mode.
inline int32_t NearestInt(double value) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(value));
#else
  return static_cast<int32_t>(std::lrint(value));
#endif
}

// The integer every value within bound of value rounds to, when there is one: the value lies
// more than bound away from the halves on either side. value - nearest is exact.
inline bool SettlesInteger(double value, double bound, int32_t& rounded) {
  if (!(std::fabs(value) < kSafeCoordinate)) return false;
  const int32_t nearest = NearestInt(value);
  if (!(std::fabs(value - nearest) + bound < 0.5)) return false;
  rounded = nearest;
  return true;
}

}  // namespace fast_plot

inline float FastPlotPoint::Z(float x, ColumnMemo& memo) {
  float z;
  if (source_ == FormulaSource::Builtin) {
    // Past the catalogue CurZ stays as it is.
    if (surface_ == nullptr) return state_.point.CurZ;
    const BuiltinColumn column{BoundedDouble(x), &memo.builtin};
    if (!RoundsToOneFloat(surface_(column, builtin_row_), z)) return ReferenceZ();
  } else {
    if (!program_->Evaluate(x, z)) return ReferenceZ();
    state_.formula.FormulaPos = program_->FinalPosition();
  }
  state_.point.CurZ = z;
  return z;
}

inline bool FastPlotPoint::ProjectInDouble(float x, float z, float tilt, int32_t& column,
                                           int32_t& row) const {
  const double dx = x;
  const double column_value = origin_column_d_ + (dx + across_y_d_) * scale_d_;
  if (!fast_plot::SettlesInteger(column_value, column_error_ + std::fabs(dx) * error_per_unit_,
                                 column)) {
    return false;
  }
  const double dz = z;
  const double dtilt = tilt;
  const double row_value = origin_row_d_ - ((dz + dtilt) + up_y_d_) * scale_d_;
  const double row_bound = row_error_ + (std::fabs(dz) + std::fabs(dtilt)) * error_per_unit_;
  return fast_plot::SettlesInteger(row_value, row_bound, row);
}

inline void FastPlotPoint::Plot(uint32_t colour, RowKind kind, uint32_t place) {
  ++counts_.points;
  const float x = state_.point.CurX;
  if (BitsOf(state_.point.CurY) != row_bits_) StartRow(state_.point.CurY);
  if (!row_projects_) {
    ReferencePoint(colour);
    return;
  }
  const uint32_t bits = BitsOf(x);
  std::vector<ColumnMemo>& kept = memo_[static_cast<int>(kind)];
  ColumnMemo& memo = place < kept.size() && kept[place].known && kept[place].bits == bits
                         ? kept[place]
                         : NewMemo(kind, place, bits);
  const float z = Z(x, memo);
  if (screen_ && !memo.has_tilt && !TiltInDouble(x, memo)) {
    memo.tilt = static_cast<float>(static_cast<long double>(x) * kScreenTilt);
    memo.has_tilt = true;
    ++counts_.reference_tilts;
  }
  int32_t column;
  int32_t row;
  if (!ProjectInDouble(x, z, screen_ ? memo.tilt : 0.0f, column, row)) {
    ++counts_.reference_projections;
    if (!ProjectInLongDouble(x, z, column, row)) {
      // The projection fails at this point: PlotPoint raises it, after the same Z.
      ReferencePoint(colour);
      return;
    }
  }
  HorizonTables& tables = *target_.tables;
  if (tables.Covers(column) && tables.IsVisible(column, row)) {
    target_.canvas->SetPixel(column, row, colour);
    tables.Record(column, row);
  }
  if (screen_) {
    state_.PointCount = static_cast<int32_t>(static_cast<uint32_t>(state_.PointCount) + 1u);
  }
}

}  // namespace vorta
