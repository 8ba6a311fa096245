#include "formula/BuiltinCatalogue.h"

#include <cmath>
#include <iterator>
#include <type_traits>
#include <utility>

#include "formula/Arithmetic.h"
#include "formula/BuiltinForms.h"
#include "formula/BuiltinFormulas.h"

namespace vorta {

namespace {

// Z of an entry at (x, y), all in extended precision; EvalBuiltin rounds once when it stores.
using Surface = long double (*)(const long double& x, const long double& y);

using ReachSurface = BoundedMagnitude (*)(const BuiltinColumnReach& x, const BuiltinRowReach& y);

// One entry: its text, and its computation for the long double rules, for the bounded double of
// the fast drawing and for a row's bound (plot/LaneStretch compiles it for its lanes).
struct CatalogueEntry {
  template <typename Computation>
  constexpr CatalogueEntry(std::string_view list_text, Computation computation)
      : text(list_text), surface(computation), fast(computation), reach(computation) {}

  std::string_view text;  // as the Functions dialog lists it
  Surface surface;
  FastSurface fast;
  ReachSurface reach;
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

RowBound BuiltinRowBound(uint8_t FunMem, const ColumnReach& columns, const BuiltinRow& row) {
  if (FunMem >= kBuiltinCount) return {kUnknown, kUnknown};
  const BuiltinColumnReach x{
      {columns.x, 0.0}, {columns.sine, columns.sine_error}, {columns.cosine, columns.cosine_error}};
  const BuiltinRowReach y{{std::fabs(row.value.value), row.value.error},
                          {std::fabs(row.sine.value), row.sine.error},
                          {std::fabs(row.cosine.value), row.cosine.error}};
  const BoundedMagnitude z = kCatalogue[FunMem].reach(x, y);
  // NaN is unknown too.
  if (!(z.error.bound >= 0.0) || !(z.value.bound >= 0.0)) return {kUnknown, kUnknown};
  return {z.value.bound, z.error.bound};
}

void EvalBuiltin(uint8_t FunMem, PointState& point) {
  // An index past the catalogue selects nothing: the drawing repeats whatever CurZ holds.
  if (FunMem >= kBuiltinCount) return;
  // Computed before the store, so a failing entry leaves CurZ as it was.
  const float z = StoreFloat(kCatalogue[FunMem].surface(point.CurX, point.CurY));
  point.CurZ = z;
}

}  // namespace vorta
