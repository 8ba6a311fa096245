#include "formula/BuiltinCatalogue.h"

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

// In the fast form Y's sine and cosine are the row's, X's those its column keeps.
BoundedDouble Sine(const BuiltinRow& y) { return y.sine; }
BoundedDouble Cosine(const BuiltinRow& y) { return y.cosine; }
BoundedDouble Sine(const BuiltinColumn& x) { return x.cache->Sine(x.value.value); }
BoundedDouble Cosine(const BuiltinColumn& x) { return x.cache->Cosine(x.value.value); }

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

namespace {
constexpr uint8_t kKnowsSine = 1;
constexpr uint8_t kKnowsCosine = 2;
}  // namespace

BoundedDouble BuiltinColumnCache::Sine(double x) {
  if ((known_ & kKnowsSine) == 0) {
    const BoundedDouble fresh = vorta::Sine(BoundedDouble(x, 0.0));
    if (fresh.error == kUnknown) return fresh;
    sine_ = fresh.value;
    known_ |= kKnowsSine;
  }
  return {sine_, std::fabs(sine_) * kTrigRounding};
}

BoundedDouble BuiltinColumnCache::Cosine(double x) {
  if ((known_ & kKnowsCosine) == 0) {
    const BoundedDouble fresh = vorta::Cosine(BoundedDouble(x, 0.0));
    if (fresh.error == kUnknown) return fresh;
    cosine_ = fresh.value;
    known_ |= kKnowsCosine;
  }
  return {cosine_, std::fabs(cosine_) * kTrigRounding};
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
