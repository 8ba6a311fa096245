// The fast forms of the built-in surfaces, for one value (the catalogue's fast drawing), for four
// at once (plot/LaneStretch) and for a bound over a row (BuiltinRowBound): the kinds of X and Y
// each form takes, with the functions the formulas find beside them by argument-dependent
// lookup, and the identities that spare a sine of a sum.
#pragma once

#include <type_traits>
#include <utility>

#include "formula/BoundedDouble.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/Lanes.h"

namespace vorta {
// In the lanes' namespace (formula/Lanes.h): what refers to the lanes differs with the build.
inline namespace VORTA_LANES_NAMESPACE {

// In the fast form Y's sine and cosine are the row's, X's those its column keeps.
static inline BoundedDouble Sine(const BuiltinRow& y) { return y.sine; }
static inline BoundedDouble Cosine(const BuiltinRow& y) { return y.cosine; }
static inline BoundedDouble Sine(const BuiltinColumn& x) { return x.cache->Sine(x.value.value); }
static inline BoundedDouble Cosine(const BuiltinColumn& x) {
  return x.cache->Cosine(x.value.value);
}
// 1 in the kind of number the computation uses.
static inline BoundedDouble OneLike(const BuiltinColumn&) { return 1.0L; }

// Y of a row (kRow) or X of a column with their sines and cosines, each already computed: in
// lanes for four points at once, or as magnitudes (the largest magnitude and error over the
// row's points) for a bound on Z's error that holds at every point of the row.
template <typename Number, bool kRow>
struct BuiltinForm {
  operator const Number&() const { return value; }  // NOLINT: X or Y as a number
  Number value;
  Number sine;
  Number cosine;
};
using BuiltinRowLanes = BuiltinForm<BoundedLanes, true>;
using BuiltinColumnLanes = BuiltinForm<BoundedLanes, false>;
using BuiltinRowReach = BuiltinForm<BoundedMagnitude, true>;
using BuiltinColumnReach = BuiltinForm<BoundedMagnitude, false>;

template <typename Number, bool kRow>
static inline const Number& Sine(const BuiltinForm<Number, kRow>& form) {
  return form.sine;
}
template <typename Number, bool kRow>
static inline const Number& Cosine(const BuiltinForm<Number, kRow>& form) {
  return form.cosine;
}
template <typename Number>
static inline Number OneLike(const BuiltinForm<Number, false>&) {
  return 1.0L;
}

// The row's Y for four points of it.
static inline BuiltinRowLanes LanesOf(const BuiltinRow& row) {
  const auto spread = [](const BoundedDouble& number) {
    return BoundedLanes(Spread<LaneDoubles>(number.value), Spread<LaneDoubles>(number.error));
  };
  return {spread(row.value), spread(row.sine), spread(row.cosine)};
}

// Which X goes with which Y: undefined for anything else, so the operators below leave other
// kinds alone.
template <typename Row>
struct ColumnOf;
template <>
struct ColumnOf<BuiltinRow> {
  using Type = BuiltinColumn;
};
template <typename Number>
struct ColumnOf<BuiltinForm<Number, true>> {
  using Type = BuiltinForm<Number, false>;
};
template <typename Column>
struct RowOf;
template <>
struct RowOf<BuiltinColumn> {
  using Type = BuiltinRow;
};
template <typename Number>
struct RowOf<BuiltinForm<Number, false>> {
  using Type = BuiltinForm<Number, true>;
};

// The number kind of a fast form's row: one value, four lanes, or a magnitude.
template <typename Row>
using ValueOf = std::decay_t<decltype(std::declval<Row>().value.value)>;

// An identity of sines and cosines: value from factors of magnitude 1 at most. Its distance from
// the exact function is at most the factors' errors (each multiplied by a factor within 1, plus
// their products) and 2^-50 for its few roundings; the long double function stays within 2^-62
// of the exact one, and the reference first rounds a sum of two values to long double, which
// moves the argument, and so the result, by at most 2^-64 of the argument's magnitude.
template <typename V>
static inline Bounded<V> Identity(const V& value, const V& factor_errors,
                                  const V& argument_magnitude) {
  const V error =
      factor_errors * (1.0 + 0x1p-20) + 0x1p-50 + 0x1p-61 + argument_magnitude * 0x1p-63;
  if constexpr (kOneValue<V>) {
    if (!(argument_magnitude < kTrigArgumentLimit)) return {0.0, kUnknown};
    return {value, error};
  } else {
    return {value, Select(argument_magnitude < kTrigArgumentLimit, error, Spread<V>(kUnknown))};
  }
}

// Y + X, Y - X or X - Y in the fast form: a number, whose sine and cosine come from those of Y
// and X by the angle-sum identities instead of from another call.
template <typename Row, typename Column>
struct CatalogueAngleSum {
  enum Form { kYPlusX, kYMinusX, kXMinusY };
  using Number = Bounded<ValueOf<Row>>;
  const Row& y;
  const Column& x;
  Form form;
  operator Number() const {  // NOLINT: the sum as a number
    switch (form) {
      case kYPlusX:
        return y.value + x.value;
      case kYMinusX:
        return y.value - x.value;
      case kXMinusY:
        break;
    }
    return x.value - y.value;
  }
};

template <typename Row, typename Column = typename ColumnOf<Row>::Type,
          std::enable_if_t<std::is_same_v<Column, typename ColumnOf<Row>::Type>, int> = 0>
static inline CatalogueAngleSum<Row, Column> operator+(const Row& y, const Column& x) {
  return {y, x, CatalogueAngleSum<Row, Column>::kYPlusX};
}
template <typename Row, typename Column = typename ColumnOf<Row>::Type,
          std::enable_if_t<std::is_same_v<Column, typename ColumnOf<Row>::Type>, int> = 0>
static inline CatalogueAngleSum<Row, Column> operator-(const Row& y, const Column& x) {
  return {y, x, CatalogueAngleSum<Row, Column>::kYMinusX};
}
template <typename Column, typename Row = typename RowOf<Column>::Type,
          std::enable_if_t<std::is_same_v<Row, typename RowOf<Column>::Type>, int> = 0>
static inline CatalogueAngleSum<Row, Column> operator-(const Column& x, const Row& y) {
  return {y, x, CatalogueAngleSum<Row, Column>::kXMinusY};
}

template <typename Row, typename Column>
static inline ValueOf<Row> Magnitudes(const CatalogueAngleSum<Row, Column>& s) {
  return Abs(s.y.value.value) + Abs(s.x.value.value);
}

// cos(y + x) = cos y cos x - sin y sin x; cos(y - x) = cos(x - y) = cos y cos x + sin y sin x.
template <typename Row, typename Column>
static inline Bounded<ValueOf<Row>> Cosine(const CatalogueAngleSum<Row, Column>& s) {
  using V = ValueOf<Row>;
  const auto &sy = Sine(s.y), &cy = Cosine(s.y);
  const auto sx = Sine(s.x), cx = Cosine(s.x);
  const V cosines = cy.value * cx.value;
  const V sines = sy.value * sx.value;
  const V value =
      s.form == CatalogueAngleSum<Row, Column>::kYPlusX ? V(cosines - sines) : V(cosines + sines);
  return Identity<V>(value, sy.error + cy.error + sx.error + cx.error, Magnitudes(s));
}

// sin(y + x) = sin y cos x + cos y sin x; sin(y - x) = sin y cos x - cos y sin x = -sin(x - y).
template <typename Row, typename Column>
static inline Bounded<ValueOf<Row>> Sine(const CatalogueAngleSum<Row, Column>& s) {
  using V = ValueOf<Row>;
  const auto &sy = Sine(s.y), &cy = Cosine(s.y);
  const auto sx = Sine(s.x), cx = Cosine(s.x);
  const V first = sy.value * cx.value;
  const V second = cy.value * sx.value;
  V value =
      s.form == CatalogueAngleSum<Row, Column>::kYPlusX ? V(first + second) : V(first - second);
  if (s.form == CatalogueAngleSum<Row, Column>::kXMinusY) value = -value;
  return Identity<V>(value, sy.error + cy.error + sx.error + cx.error, Magnitudes(s));
}

// A constant times X in the fast form; sin(2 X) = 2 sin X cos X (2 X is exact in long double).
template <typename Column>
struct CatalogueScaledColumn {
  using Number = std::decay_t<decltype(std::declval<Column>().value)>;
  long double factor;
  const Column& x;
  operator Number() const { return Number(factor) * x.value; }  // NOLINT: the product
};

template <typename Column, typename = typename RowOf<Column>::Type>
static inline CatalogueScaledColumn<Column> operator*(long double factor, const Column& x) {
  return {factor, x};
}

template <typename Column>
static inline auto Sine(const CatalogueScaledColumn<Column>& s) {
  using Number = typename CatalogueScaledColumn<Column>::Number;
  if (s.factor != 2.0L) return Sine(Number(s));
  const auto sx = Sine(s.x), cx = Cosine(s.x);
  using V = decltype(Number::value);
  return Identity<V>(2.0 * sx.value * cx.value, 2.0 * (sx.error + cx.error), Spread<V>(0.0));
}

}  // namespace VORTA_LANES_NAMESPACE
}  // namespace vorta
