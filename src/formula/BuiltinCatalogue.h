// The 42 built-in surfaces: their list texts and their computation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formula/BoundedDouble.h"
#include "formula/PointState.h"

namespace vorta {

constexpr std::size_t kBuiltinCount = 42;

// The list texts in index order, exactly as the Functions dialog shows them.
const std::array<std::string_view, kBuiltinCount>& BuiltinTexts();

// Sets point.CurZ to built-in surface FunMem at (CurX, CurY). Indexes 42..255 leave CurZ as it is.
// Throws ArithmeticError (CurZ untouched) where entries 04, 10 and 11 divide by zero.
void EvalBuiltin(uint8_t FunMem, PointState& point);

// Y of one drawing row with its sine and cosine, each computed once for the row.
struct BuiltinRow {
  explicit BuiltinRow(float y);
  operator const BoundedDouble&() const { return value; }  // NOLINT: Y as a number
  BoundedDouble value;
  BoundedDouble sine;
  BoundedDouble cosine;
};

// The sine and cosine of one X, kept across rows: every row of a kind walks the same X values.
// Each is computed when first asked for.
class BuiltinColumnCache {
 public:
  void Forget() { known_ = 0; }
  BoundedDouble Sine(double x) {
    if ((known_ & kKnowsSine) == 0) Learn(x, kKnowsSine);
    return sine_;
  }
  BoundedDouble Cosine(double x) {
    if ((known_ & kKnowsCosine) == 0) Learn(x, kKnowsCosine);
    return cosine_;
  }

 private:
  static constexpr uint8_t kKnowsSine = 1;
  static constexpr uint8_t kKnowsCosine = 2;
  void Learn(double x, uint8_t which);

  BoundedDouble sine_;
  BoundedDouble cosine_;
  uint8_t known_ = 0;
};

// X of one point, with the cache of its column.
struct BuiltinColumn {
  operator const BoundedDouble&() const { return value; }  // NOLINT: X as a number
  BoundedDouble value;
  BuiltinColumnCache* cache;
};

// The same computation as EvalBuiltin's, in double with its error bound: Z at x on row. Whether
// it settles the float that EvalBuiltin stores is RoundsToOneFloat's to say; where it does not
// (or the bound is unknown because the entry might divide by zero) EvalBuiltin decides.
using FastSurface = BoundedDouble (*)(const BuiltinColumn& x, const BuiltinRow& row);

// The fast form of entry FunMem, or nullptr for 42..255, which compute nothing.
FastSurface FastBuiltin(uint8_t FunMem);

// The largest magnitudes, and errors, over the columns of a row kind: of X, of its sine and of
// its cosine (their fast forms' values and errors).
struct ColumnReach {
  double x = 0.0;
  double sine = 0.0;
  double sine_error = 0.0;
  double cosine = 0.0;
  double cosine_error = 0.0;
};

// Bounds on the fast form's Z at every point of row whose X lies within columns: its magnitude,
// and its error, at least the error FastSurface gives at each of them (its error bound is
// monotonic in the magnitudes and errors it starts from). An infinite error where no such bound
// is known: the entry divides or takes a root, whose bounds need more than magnitudes, or it lies
// past the catalogue.
struct RowBound {
  double magnitude;
  double error;
};
RowBound BuiltinRowBound(uint8_t FunMem, const ColumnReach& columns, const BuiltinRow& row);

}  // namespace vorta
