#include "formula/BuiltinCatalogue.h"

#include <cmath>
#include <iterator>
#include <type_traits>
#include <utility>

#include "formula/Arithmetic.h"
#include "formula/BuiltinFormulas.h"

namespace vorta {

// The fast forms' own functions stand beside their number kinds, in vorta itself rather than in
// an unnamed namespace, because the formulas find them there by argument-dependent lookup; each is
// static to this file.

// In the fast form Y's sine and cosine are the row's, X's those its column keeps.
static BoundedDouble Sine(const BuiltinRow& y) { return y.sine; }
static BoundedDouble Cosine(const BuiltinRow& y) { return y.cosine; }
static BoundedDouble Sine(const BuiltinColumn& x) { return x.cache->Sine(x.value.value); }
static BoundedDouble Cosine(const BuiltinColumn& x) { return x.cache->Cosine(x.value.value); }
static const BoundedLanes& Sine(const BuiltinRowLanes& y) { return y.sine; }
static const BoundedLanes& Cosine(const BuiltinRowLanes& y) { return y.cosine; }
static const BoundedLanes& Sine(const BuiltinColumnLanes& x) { return x.sine; }
static const BoundedLanes& Cosine(const BuiltinColumnLanes& x) { return x.cosine; }

// The number kind of a fast form's row: one value or four lanes.
template <typename Row>
using ValueOf = std::conditional_t<std::is_same_v<Row, BuiltinRow>, double, LaneDoubles>;

// An identity of sines and cosines: value from factors of magnitude 1 at most. Its distance from
// the exact function is at most the factors' errors (each multiplied by a factor within 1, plus
// their products) and 2^-50 for its few roundings; the long double function stays within 2^-62
// of the exact one, and the reference first rounds a sum of two values to long double, which
// moves the argument, and so the result, by at most 2^-64 of the argument's magnitude.
template <typename V>
static Bounded<V> Identity(const V& value, const V& factor_errors, const V& argument_magnitude) {
  const V error =
      factor_errors * (1.0 + 0x1p-20) + 0x1p-50 + 0x1p-61 + argument_magnitude * 0x1p-63;
  if constexpr (std::is_same_v<V, double>) {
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

static CatalogueAngleSum<BuiltinRow, BuiltinColumn> operator+(const BuiltinRow& y, const BuiltinColumn& x) {
  return {y, x, CatalogueAngleSum<BuiltinRow, BuiltinColumn>::kYPlusX};
}
static CatalogueAngleSum<BuiltinRow, BuiltinColumn> operator-(const BuiltinRow& y, const BuiltinColumn& x) {
  return {y, x, CatalogueAngleSum<BuiltinRow, BuiltinColumn>::kYMinusX};
}
static CatalogueAngleSum<BuiltinRow, BuiltinColumn> operator-(const BuiltinColumn& x, const BuiltinRow& y) {
  return {y, x, CatalogueAngleSum<BuiltinRow, BuiltinColumn>::kXMinusY};
}
static CatalogueAngleSum<BuiltinRowLanes, BuiltinColumnLanes> operator+(const BuiltinRowLanes& y,
                                                          const BuiltinColumnLanes& x) {
  return {y, x, CatalogueAngleSum<BuiltinRowLanes, BuiltinColumnLanes>::kYPlusX};
}
static CatalogueAngleSum<BuiltinRowLanes, BuiltinColumnLanes> operator-(const BuiltinRowLanes& y,
                                                          const BuiltinColumnLanes& x) {
  return {y, x, CatalogueAngleSum<BuiltinRowLanes, BuiltinColumnLanes>::kYMinusX};
}
static CatalogueAngleSum<BuiltinRowLanes, BuiltinColumnLanes> operator-(const BuiltinColumnLanes& x,
                                                          const BuiltinRowLanes& y) {
  return {y, x, CatalogueAngleSum<BuiltinRowLanes, BuiltinColumnLanes>::kXMinusY};
}

template <typename Row, typename Column>
static ValueOf<Row> Magnitudes(const CatalogueAngleSum<Row, Column>& s) {
  return Abs(s.y.value.value) + Abs(s.x.value.value);
}

// cos(y + x) = cos y cos x - sin y sin x; cos(y - x) = cos(x - y) = cos y cos x + sin y sin x.
template <typename Row, typename Column>
static Bounded<ValueOf<Row>> Cosine(const CatalogueAngleSum<Row, Column>& s) {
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
static Bounded<ValueOf<Row>> Sine(const CatalogueAngleSum<Row, Column>& s) {
  using V = ValueOf<Row>;
  const auto &sy = Sine(s.y), &cy = Cosine(s.y);
  const auto sx = Sine(s.x), cx = Cosine(s.x);
  const V first = sy.value * cx.value;
  const V second = cy.value * sx.value;
  V value = s.form == CatalogueAngleSum<Row, Column>::kYPlusX ? V(first + second) : V(first - second);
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

static CatalogueScaledColumn<BuiltinColumn> operator*(long double factor, const BuiltinColumn& x) {
  return {factor, x};
}
static CatalogueScaledColumn<BuiltinColumnLanes> operator*(long double factor, const BuiltinColumnLanes& x) {
  return {factor, x};
}

template <typename Column>
static auto Sine(const CatalogueScaledColumn<Column>& s) {
  using Number = typename CatalogueScaledColumn<Column>::Number;
  if (s.factor != 2.0L) return Sine(Number(s));
  const auto sx = Sine(s.x), cx = Cosine(s.x);
  using V = decltype(Number::value);
  return Identity<V>(2.0 * sx.value * cx.value, 2.0 * (sx.error + cx.error), Spread<V>(0.0));
}

// 1 in the kind of number the computation uses.
static BoundedDouble OneLike(const BuiltinColumn&) { return 1.0L; }
static BoundedLanes OneLike(const BuiltinColumnLanes&) { return 1.0L; }

namespace {

// Z of an entry at (x, y), all in extended precision; EvalBuiltin rounds once when it stores.
using Surface = long double (*)(const long double& x, const long double& y);

// One entry: its text, and its computation written once and compiled three times, for the long
// double rules, for the bounded double of the fast drawing and for its lanes.
struct CatalogueEntry {
  template <typename Computation>
  constexpr CatalogueEntry(std::string_view list_text, Computation computation)
      : text(list_text), surface(computation), fast(computation), lanes(computation) {}

  std::string_view text;  // as the Functions dialog lists it
  Surface surface;
  FastSurface fast;
  LanesSurface lanes;
};

// The catalogue in index order, from the formulas.
template <std::size_t... kIndex>
constexpr std::array<CatalogueEntry, sizeof...(kIndex)> MakeCatalogue(
    std::index_sequence<kIndex...>) {
  return {{CatalogueEntry(std::get<kIndex>(kBuiltinFormulas).text,
                          std::get<kIndex>(kBuiltinFormulas).compute)...}};
}

constexpr auto kCatalogue =
    MakeCatalogue(std::make_index_sequence<std::tuple_size_v<decltype(kBuiltinFormulas)>>());
static_assert(std::size(kCatalogue) == kBuiltinCount);

constexpr std::array<std::string_view, kBuiltinCount> CatalogueTexts() {
  std::array<std::string_view, kBuiltinCount> texts{};
  for (std::size_t i = 0; i < kBuiltinCount; ++i) texts[i] = kCatalogue[i].text;
  return texts;
}

constexpr std::array<std::string_view, kBuiltinCount> kBuiltinTexts = CatalogueTexts();

}  // namespace

void BuiltinColumnCache::Learn(double x, uint8_t which) {
  if (which == kKnowsSine) {
    sine_ = vorta::Sine(BoundedDouble(x, 0.0));
  } else {
    cosine_ = vorta::Cosine(BoundedDouble(x, 0.0));
  }
  known_ |= which;
}

BuiltinRow::BuiltinRow(float y)
    : value(y), sine(Sine(BoundedDouble(y))), cosine(Cosine(BoundedDouble(y))) {}

const std::array<std::string_view, kBuiltinCount>& BuiltinTexts() { return kBuiltinTexts; }

FastSurface FastBuiltin(uint8_t FunMem) {
  return FunMem < kBuiltinCount ? kCatalogue[FunMem].fast : nullptr;
}

LanesSurface LanesBuiltin(uint8_t FunMem) {
  return FunMem < kBuiltinCount ? kCatalogue[FunMem].lanes : nullptr;
}

void EvalBuiltin(uint8_t FunMem, PointState& point) {
  // An index past the catalogue selects nothing: the drawing repeats whatever CurZ holds.
  if (FunMem >= kBuiltinCount) return;
  // Computed before the store, so a failing entry leaves CurZ as it was.
  const float z = StoreFloat(kCatalogue[FunMem].surface(point.CurX, point.CurY));
  point.CurZ = z;
}

}  // namespace vorta
