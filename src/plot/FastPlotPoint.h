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
  [[gnu::always_inline]] void Plot(uint32_t colour, RowKind kind, uint32_t place);

  // The traversal says where the points of a row start; only the lanes use it.
  void BeginRow(RowKind, float, float, float) {}
  static constexpr bool kTakesRows = false;

  const FastPlotCounts& Counts() const { return counts_; }

 private:
  friend class VectorPlotPoint;

  // Wider than a float's bits, so no point's X or Y has them: what starts with them has seen no
  // point yet.
  static constexpr uint64_t kNoPointBits = uint64_t{1} << 32;

  // What is kept for one column: its X's bits, its parts of the projection, the built-ins' X
  // values and whether the typed formula's steps of X alone fail (their results are kept beside,
  // in column_values_).
  struct ColumnMemo {
    uint64_t bits = kNoPointBits;
    bool column_fails = false;  // a step of X alone fails at this X
    float tilt = 0.0f;          // the screen's tilt of X, as StoreFloat(X * -0.2L) gives it
    double across = 0.0;        // X times the scale, and its error allowance
    double across_error = 0.0;
    double lift = 0.0;  // the tilt times the scale, and its error allowance
    double lift_error = 0.0;
    BuiltinColumnCache builtin;
  };

  void StartRow(float y);
  void EnterRow(float y) {
    if (BitsOf(y) != row_bits_) StartRow(y);
  }
  ColumnMemo& NewMemo(RowKind kind, uint32_t place, uint32_t bits);
  // The column's parts of the projection at x: its tilt, across and lift with their allowances.
  void ProjectColumn(float x, ColumnMemo& memo);
  // A point whose pixel is known: the horizon decides, and the screen counts it.
  [[gnu::always_inline]] void DrawAt(uint32_t colour, int32_t column, int32_t row);
  float Z(float x, ColumnMemo& memo, float* column_values);
  float* ColumnValues(RowKind kind, uint32_t place);
  float ReferenceZ();
  bool ProjectInDouble(const ColumnMemo& memo, float z, int32_t& column, int32_t& row) const;
  bool ProjectInLongDouble(float x, float tilt, float z, int32_t& column, int32_t& row) const;
  void ReferencePoint(uint32_t colour);

  const PlotSettings& settings_;
  PlotTarget& target_;
  FormulaSource source_;
  DrawingState& state_;
  bool screen_;
  long double page_factor_;
  long double scale_;
  // Both origins; false when their division fails (then every point fails in PlotPoint).
  bool origins_ = false;
  long double origin_column_ = 0.0L;
  long double origin_row_ = 0.0L;
  // The same in double, the scale (page factor included), and the projection's error allowance
  // per unit of X, Y or Z.
  double origin_column_d_ = 0.0;
  double origin_row_d_ = 0.0;
  double scale_d_ = 0.0;
  double error_per_unit_ = 0.0;

  FastSurface surface_ = nullptr;
  std::optional<FormulaProgram> program_;

  // The current row: its Y's bits, its sums' Y parts, and the built-in's Y values.
  uint64_t row_bits_ = kNoPointBits;
  bool row_projects_ = false;  // false: a division fails on this row, or both origins do
  long double across_y_ = 0.0L;
  long double up_y_ = 0.0L;
  // The row's parts of the column and the row in double, with their error allowances.
  double row_column_ = 0.0;
  double row_column_error_ = 0.0;
  double row_row_ = 0.0;
  double row_row_error_ = 0.0;
  BuiltinRow builtin_row_{0.0f};

  std::vector<ColumnMemo> memo_[kRowKinds];  // by RowKind, then by the place in the row
  // The same as they stand, for Plot: size() would divide by the memo's size at every point.
  ColumnMemo* memo_data_[kRowKinds] = {};
  uint32_t memo_size_[kRowKinds] = {};
  ColumnMemo spare_memo_;  // for places beyond the kept ones
  // The typed formula's results of X alone, ColumnValueCount of them per place.
  std::size_t column_value_count_ = 0;
  std::vector<float> column_values_[kRowKinds];
  std::vector<float> spare_column_values_;

  // A pixel buffer is written directly, each colour converted once.
  PixelBufferCanvas* pixel_buffer_;
  uint32_t last_colour_ = 0;
  uint32_t last_argb_ = 0;

  FastPlotCounts counts_;
};

namespace fast_plot {

// Relative allowance of the projection in double against long double. Each coordinate is at
// most three roundings of each kind away (a sum, a product, a sum) plus the constants' own
// rounding to double; together they stay below 2^-50 of the magnitudes involved.
constexpr double kProjectionRounding = 0x1p-48;
// Columns kept per kind of row; the places beyond share one spare.
constexpr uint32_t kKeptPlaces = 1u << 16;

// The nearest integer in the current (nearest-even) mode.
inline int32_t NearestInt(double value) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(value));
#else
  return static_cast<int32_t>(std::lrint(value));
#endif
}

// The integer every value within bound of value rounds to, when there is one: the value lies
// more than bound away from the halves on either side. value - nearest is exact. Outside int32
// (and for NaN) the conversion gives INT32_MIN, which lies far from value unless value rounds to
// INT32_MIN itself.
inline bool SettlesInteger(double value, double bound, int32_t& rounded) {
  const int32_t nearest = NearestInt(value);
  if (!(std::fabs(value - nearest) + bound < 0.5)) return false;
  rounded = nearest;
  return true;
}

}  // namespace fast_plot

inline float* FastPlotPoint::ColumnValues(RowKind kind, uint32_t place) {
  if (place >= fast_plot::kKeptPlaces) return spare_column_values_.data();
  return column_values_[static_cast<int>(kind)].data() + place * column_value_count_;
}

inline float FastPlotPoint::Z(float x, ColumnMemo& memo, float* column_values) {
  float z;
  if (source_ == FormulaSource::Builtin) {
    // Past the catalogue CurZ stays as it is.
    if (surface_ == nullptr) return state_.point.CurZ;
    const BuiltinColumn column{BoundedDouble(x), &memo.builtin};
    if (!RoundsToOneFloat(surface_(column, builtin_row_), z)) return ReferenceZ();
  } else {
    if (memo.column_fails || !program_->Evaluate(x, column_values, z)) return ReferenceZ();
    state_.formula.FormulaPos = program_->FinalPosition();
  }
  state_.point.CurZ = z;
  return z;
}

// The projection regrouped into a row's part, a column's part and Z's: column = (origin + Y/D * S)
// + X * S and row = (origin - Y/P * S) - tilt * S - Z * S, where S is the scale. Each part is a
// few roundings of double from the exact value, the long double result a few roundings of long
// double: both stay within 2^-50 of the sum of the magnitudes, the allowance is 2^-48 of it.
inline bool FastPlotPoint::ProjectInDouble(const ColumnMemo& memo, float z, int32_t& column,
                                           int32_t& row) const {
  if (!fast_plot::SettlesInteger(row_column_ + memo.across, row_column_error_ + memo.across_error,
                                 column)) {
    return false;
  }
  const double dz = z;
  const double row_value = (row_row_ - memo.lift) - dz * scale_d_;
  const double row_bound = row_row_error_ + memo.lift_error + std::fabs(dz) * error_per_unit_;
  return fast_plot::SettlesInteger(row_value, row_bound, row);
}

inline void FastPlotPoint::Plot(uint32_t colour, RowKind kind, uint32_t place) {
  const float x = state_.point.CurX;
  if (BitsOf(state_.point.CurY) != row_bits_) StartRow(state_.point.CurY);
  if (!row_projects_) {
    ReferencePoint(colour);
    return;
  }
  const uint32_t bits = BitsOf(x);
  const int k = static_cast<int>(kind);
  ColumnMemo& memo = place < memo_size_[k] && memo_data_[k][place].bits == bits
                         ? memo_data_[k][place]
                         : NewMemo(kind, place, bits);
  const float z = Z(x, memo, program_ ? ColumnValues(kind, place) : nullptr);
  int32_t column;
  int32_t row;
  if (!ProjectInDouble(memo, z, column, row)) {
    ++counts_.reference_projections;
    if (!ProjectInLongDouble(x, memo.tilt, z, column, row)) {
      // The projection fails at this point: PlotPoint raises it, after the same Z.
      ReferencePoint(colour);
      return;
    }
  }
  DrawAt(colour, column, row);
}

inline void FastPlotPoint::DrawAt(uint32_t colour, int32_t column, int32_t row) {
  HorizonTables& tables = *target_.tables;
  if (tables.Covers(column) && tables.IsVisible(column, row)) {
    if (pixel_buffer_ != nullptr) {
      if (colour != last_colour_) {
        last_colour_ = colour;
        last_argb_ = pixel_buffer_->ArgbOf(colour);
      }
      pixel_buffer_->StoreArgb(column, row, last_argb_);
    } else {
      target_.canvas->SetPixel(column, row, colour);
    }
    tables.Record(column, row);
  }
  if (screen_) {
    state_.PointCount = static_cast<int32_t>(static_cast<uint32_t>(state_.PointCount) + 1u);
  }
}

}  // namespace vorta
