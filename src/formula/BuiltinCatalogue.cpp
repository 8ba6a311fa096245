#include "formula/BuiltinCatalogue.h"

#include <cmath>
#include <iterator>

#include "formula/Arithmetic.h"

namespace vorta {
namespace {

// The list texts show divisions by 80, 20 and 2; the computations multiply by these extended
// constants instead.
constexpr long double kOneEightieth = 0.0125L;
constexpr long double kOneTwentieth = 0.05L;
constexpr long double kHalf = 0.5L;

using ::vorta::Cosine;
using ::vorta::Divide;
using ::vorta::Sine;
using ::vorta::SquareRoot;
using ::vorta::operator+;
using ::vorta::operator-;
using ::vorta::operator*;

// In the fast form Y's sine and cosine are the row's, X's those its column keeps.
BoundedDouble Sine(const BuiltinRow& y) { return y.sine; }
BoundedDouble Cosine(const BuiltinRow& y) { return y.cosine; }
BoundedDouble Sine(const BuiltinColumn& x) { return x.cache->Sine(x.value.value); }
BoundedDouble Cosine(const BuiltinColumn& x) { return x.cache->Cosine(x.value.value); }

// An identity of sines and cosines: value from factors of magnitude 1 at most. Its distance from
// the exact function is at most the factors' errors (each multiplied by a factor within 1, plus
// their products) and 2^-50 for its few roundings; the long double function stays within 2^-62
// of the exact one, and the reference first rounds a sum of two values to long double, which
// moves the argument, and so the result, by at most 2^-64 of the argument's magnitude.
BoundedDouble Identity(double value, double factor_errors, double argument_magnitude) {
  if (!(argument_magnitude < kTrigArgumentLimit)) return {0.0, kUnknown};
  return {value,
          factor_errors * (1.0 + 0x1p-20) + 0x1p-50 + 0x1p-61 + argument_magnitude * 0x1p-63};
}

// Y + X, Y - X or X - Y in the fast form: a number, whose sine and cosine come from those of Y
// and X by the angle-sum identities instead of from another call.
struct AngleSum {
  enum Form { kYPlusX, kYMinusX, kXMinusY };
  const BuiltinRow& y;
  const BuiltinColumn& x;
  Form form;
  operator BoundedDouble() const {  // NOLINT: the sum as a number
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

AngleSum operator+(const BuiltinRow& y, const BuiltinColumn& x) {
  return {y, x, AngleSum::kYPlusX};
}
AngleSum operator-(const BuiltinRow& y, const BuiltinColumn& x) {
  return {y, x, AngleSum::kYMinusX};
}
AngleSum operator-(const BuiltinColumn& x, const BuiltinRow& y) {
  return {y, x, AngleSum::kXMinusY};
}

double Magnitudes(const AngleSum& s) {
  return std::fabs(s.y.value.value) + std::fabs(s.x.value.value);
}

// cos(y + x) = cos y cos x - sin y sin x; cos(y - x) = cos(x - y) = cos y cos x + sin y sin x.
BoundedDouble Cosine(const AngleSum& s) {
  const BoundedDouble sy = Sine(s.y), cy = Cosine(s.y), sx = Sine(s.x), cx = Cosine(s.x);
  const double cosines = cy.value * cx.value;
  const double sines = sy.value * sx.value;
  const double value = s.form == AngleSum::kYPlusX ? cosines - sines : cosines + sines;
  return Identity(value, sy.error + cy.error + sx.error + cx.error, Magnitudes(s));
}

// sin(y + x) = sin y cos x + cos y sin x; sin(y - x) = sin y cos x - cos y sin x = -sin(x - y).
BoundedDouble Sine(const AngleSum& s) {
  const BoundedDouble sy = Sine(s.y), cy = Cosine(s.y), sx = Sine(s.x), cx = Cosine(s.x);
  const double first = sy.value * cx.value;
  const double second = cy.value * sx.value;
  double value = s.form == AngleSum::kYPlusX ? first + second : first - second;
  if (s.form == AngleSum::kXMinusY) value = -value;
  return Identity(value, sy.error + cy.error + sx.error + cx.error, Magnitudes(s));
}

// A constant times X in the fast form; sin(2 X) = 2 sin X cos X (2 X is exact in long double).
struct ScaledColumn {
  long double factor;
  const BuiltinColumn& x;
  operator BoundedDouble() const { return BoundedDouble(factor) * x.value; }  // NOLINT
};

ScaledColumn operator*(long double factor, const BuiltinColumn& x) { return {factor, x}; }

BoundedDouble Sine(const ScaledColumn& s) {
  if (s.factor != 2.0L) return Sine(BoundedDouble(s));
  const BoundedDouble sx = Sine(s.x), cx = Cosine(s.x);
  return Identity(2.0 * sx.value * cx.value, 2.0 * (sx.error + cx.error), 0.0);
}

// 1 in the kind of number the computation uses.
long double OneLike(const long double&) { return 1.0L; }
BoundedDouble OneLike(const BuiltinColumn&) { return 1.0L; }

// Z of an entry at (x, y), all in extended precision; EvalBuiltin rounds once when it stores.
using Surface = long double (*)(const long double& x, const long double& y);

// One entry: its text, and its computation written once and compiled twice, for the long double
// rules and for the bounded double of the fast drawing.
struct CatalogueEntry {
  template <typename Computation>
  constexpr CatalogueEntry(std::string_view list_text, Computation computation)
      : text(list_text), surface(computation), fast(computation) {}

  std::string_view text;  // as the Functions dialog lists it
  Surface surface;
  FastSurface fast;
};

// The catalogue in index order: FunMem selects an entry by its position.
constexpr CatalogueEntry kCatalogue[] = {
    {"[01] Z = 1", [](const auto& x, const auto&) { return OneLike(x); }},
    {"[02] Z = 2*Sin(X)+Sin(Y)",
     [](const auto& x, const auto& y) { return 2.0L * Sine(x) + Sine(y); }},
    {"[03] Z = 2*Sin(X)*Sin(Y)",
     [](const auto& x, const auto& y) { return 2.0L * Sine(x) * Sine(y); }},
    {"[04] Z = (Sin(X)/80)/Sin(Y)",
     [](const auto& x, const auto& y) { return Divide(Sine(x) * kOneEightieth, Sine(y)); }},
    {"[05] Z = X*Y", [](const auto& x, const auto& y) { return x * y; }},
    {"[06] Z = (X*Y)*Sin(y)", [](const auto& x, const auto& y) { return x * y * Sine(y); }},
    {"[07] Z = (X*Y)*Cos(y)", [](const auto& x, const auto& y) { return x * y * Cosine(y); }},
    {"[08] Z = (Cos(X*Y))*(X)", [](const auto& x, const auto& y) { return Cosine(x * y) * x; }},
    {"[09] Z = Cos(X*Y)", [](const auto& x, const auto& y) { return Cosine(x * y); }},
    {"[10] Z = ((X/Y)-2*X)/20",
     [](const auto& x, const auto& y) { return (Divide(x, y) - 2.0L * x) * kOneTwentieth; }},
    {"[11] Z = ((X*Y)/(X+Y+1))/20",
     [](const auto& x, const auto& y) { return Divide(x * y, x + y + 1.0L) * kOneTwentieth; }},
    {"[12] Z = Sin(Y)*Cos(X)", [](const auto& x, const auto& y) { return Sine(y) * Cosine(x); }},
    {"[13] Z = (Y+X)*(Y-X)", [](const auto& x, const auto& y) { return (y + x) * (y - x); }},
    {"[14] Z = (Y+X)*Cos(Y+X)",
     [](const auto& x, const auto& y) { return (y + x) * Cosine(y + x); }},
    {"[15] Z = (Y+X)*Cos(Y-X)",
     [](const auto& x, const auto& y) { return (y + x) * Cosine(y - x); }},
    {"[16] Z = Sqrt(Y*Y)", [](const auto&, const auto& y) { return SquareRoot(y * y); }},
    {"[17] Z = Sin(X*2)+Sin(Y)",
     [](const auto& x, const auto& y) { return Sine(2.0L * x) + Sine(y); }},
    {"[18] Z = Sin(X*2)-Sin(Y)",
     [](const auto& x, const auto& y) { return Sine(2.0L * x) - Sine(y); }},
    {"[19] Z = (X+Y)*(X-Y)", [](const auto& x, const auto& y) { return (x + y) * (x - y); }},
    {"[20] Z = ((X+Y)*(X-Y))*Cos(X)",
     [](const auto& x, const auto& y) { return (x + y) * (x - y) * Cosine(x); }},
    {"[21] Z = ((X+Y)*(X-Y))*Sin(X)",
     [](const auto& x, const auto& y) { return (x + y) * (x - y) * Sine(x); }},
    {"[22] Z = ((X+Y)*(X-Y))*Sin(Y)",
     [](const auto& x, const auto& y) { return (x + y) * (x - y) * Sine(y); }},
    {"[23] Z = (X+Y)*(X-Y)*Cos(Y)",
     [](const auto& x, const auto& y) { return (x + y) * (x - y) * Cosine(y); }},
    {"[24] Z = (Y-X)*(Cos(Y)-Cos(X))",
     [](const auto& x, const auto& y) { return (y - x) * (Cosine(y) - Cosine(x)); }},
    {"[25] Z = ((Y-X)*(Sin(Y)-Sin(X)))/2",
     [](const auto& x, const auto& y) { return (y - x) * (Sine(y) - Sine(x)) * kHalf; }},
    {"[26] Z = ((Y-X)*(Sin(Y)-Cos(X)))/2",
     [](const auto& x, const auto& y) { return (y - x) * (Sine(y) - Cosine(x)) * kHalf; }},
    {"[27] Z = ((Y-X)*(Cos(Y)-Sin(X)))/2",
     [](const auto& x, const auto& y) { return (y - x) * (Cosine(y) - Sine(x)) * kHalf; }},
    {"[28] Z = (Y*Y)+(X*X)", [](const auto& x, const auto& y) { return y * y + x * x; }},
    {"[29] Z = Cos(X)", [](const auto& x, const auto&) { return Cosine(x); }},
    {"[30] Z = ((X-Y)*(Sin(Y)-Sin(X)))/2",
     [](const auto& x, const auto& y) { return (x - y) * (Sine(y) - Sine(x)) * kHalf; }},
    {"[31] Z = (Y-X)*(Cos(Y)-Sin(X))",
     [](const auto& x, const auto& y) { return (y - x) * (Cosine(y) - Sine(x)); }},
    {"[32] Z = (Y-X)*(Sin(Y)-Cos(X))",
     [](const auto& x, const auto& y) { return (y - x) * (Sine(y) - Cosine(x)); }},
    {"[33] Z = (Y-X)*(Cos(Y)-Sin(X))",
     [](const auto& x, const auto& y) { return (y - x) * (Cosine(y) - Sine(x)); }},
    {"[34] Z = Sin((X*2)+Sin(Y))",
     [](const auto& x, const auto& y) { return Sine(2.0L * x + Sine(y)); }},
    {"[35] Z = (X*COS(Y))+(Y*SIN(X))",
     [](const auto& x, const auto& y) { return x * Cosine(y) + y * Sine(x); }},
    {"[36] Z = (X*SIN(Y))+(Y*COS(X))",
     [](const auto& x, const auto& y) { return x * Sine(y) + y * Cosine(x); }},
    {"[37] Z = (COS(X*Y))*(Y)", [](const auto& x, const auto& y) { return Cosine(x * y) * y; }},
    {"[38] Z = (COS(X*Y))*(Y-X)",
     [](const auto& x, const auto& y) { return Cosine(x * y) * (y - x); }},
    {"[39] Z = (X*Y)*COS(X-Y)", [](const auto& x, const auto& y) { return x * y * Cosine(x - y); }},
    {"[40] Z = SIN(X-Y)*(X-Y)", [](const auto& x, const auto& y) { return Sine(x - y) * (x - y); }},
    {"[41] Z = (COS(Y)+SIN(X))*X",
     [](const auto& x, const auto& y) { return (Cosine(y) + Sine(x)) * x; }},
    {"[42] Z = (COS(Y)+SIN(X))*COS(Y)",
     [](const auto& x, const auto& y) { return (Cosine(y) + Sine(x)) * Cosine(y); }},
};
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

void EvalBuiltin(uint8_t FunMem, PointState& point) {
  // An index past the catalogue selects nothing: the drawing repeats whatever CurZ holds.
  if (FunMem >= kBuiltinCount) return;
  // Computed before the store, so a failing entry leaves CurZ as it was.
  const float z = StoreFloat(kCatalogue[FunMem].surface(point.CurX, point.CurY));
  point.CurZ = z;
}

}  // namespace vorta
