// The body of plot/LaneStretch, included once by each of its builds: everything here lives in the
// build's own namespace (formula/Lanes.h) or is static, so the AVX2 build shares no code with the
// rest of the program.
#pragma once

#include <array>
#include <cstring>
#include <tuple>
#include <utility>

#include "formula/BoundedDouble.h"
#include "formula/BuiltinForms.h"
#include "formula/BuiltinFormulas.h"
#include "formula/FunctionWords.h"
#include "plot/LaneStretch.h"

namespace vorta {
inline namespace VORTA_LANES_NAMESPACE {

// Z of a stretch's points for one built-in, four at a time: the catalogue's computation for
// lanes, lane by lane the bounds FastSurface gives but for the sines and cosines, which SLEEF
// computes. Writes each place's float to job.z and all ones to job.settled where it is settled.
template <std::size_t kIndex>
void BuiltinStretch(const StretchJob& job, const BuiltinRowLanes& row) {
  constexpr auto compute = std::get<kIndex>(kBuiltinFormulas).compute;
  const StretchColumns& columns = *job.columns;
  for (uint32_t p = job.start; p < job.end; p += kLanes) {
    const uint32_t i = p - job.start;
    const BuiltinColumnLanes x{
        BoundedLanes(ToDoubles(LoadLanes(columns.x + p)), Broadcast(0.0)),
        BoundedLanes(LoadLanes(columns.sine + p), LoadLanes(columns.sine_error + p)),
        BoundedLanes(LoadLanes(columns.cosine + p), LoadLanes(columns.cosine_error + p))};
    LaneFloats z;
    const LaneFloatMask settled = RoundsToOneFloat(compute(x, row), z);
    StoreLanes(z, job.z + i);
    std::memcpy(job.settled + i, &settled, sizeof settled);
  }
}

using SurfaceStretch = void (*)(const StretchJob& job, const BuiltinRowLanes& row);

template <std::size_t... kIndex>
constexpr std::array<SurfaceStretch, sizeof...(kIndex)> MakeSurfaceStretches(
    std::index_sequence<kIndex...>) {
  return {{&BuiltinStretch<kIndex>...}};
}
inline constexpr auto kSurfaceStretches = MakeSurfaceStretches(
    std::make_index_sequence<std::tuple_size_v<decltype(kBuiltinFormulas)>>());

// A function word on four floats, FastWordAt lane by lane: the lanes it settles. The square
// root is correctly rounded in float, as the table says, so the float root is the rule's; sine
// and cosine settle where their double's bound allows. A word with no lane form here settles
// nothing, and FastWordAt decides its points. The table itself is not read here: its functions
// would be compiled into this build too, and the program could end up calling those copies.
static_assert(WordOf(FunctionKind::kSquareRoot).rounded != nullptr);
static_assert(WordOf(FunctionKind::kSine).rounded == nullptr);
static_assert(WordOf(FunctionKind::kCosine).rounded == nullptr);

static inline LaneFloatMask WordLanes(FunctionKind kind, const LaneFloats& arguments,
                                      LaneFloats& results) {
  switch (kind) {
    case FunctionKind::kSquareRoot:
      results = Reinterpret<LaneFloats>(_mm_sqrt_ps(Reinterpret<__m128>(arguments)));
      return FiniteLanes(results);
    case FunctionKind::kSine:
      return RoundsToOneFloat(Sine(BoundedLanes(ToDoubles(arguments), Broadcast(0.0))), results);
    case FunctionKind::kCosine:
      return RoundsToOneFloat(Cosine(BoundedLanes(ToDoubles(arguments), Broadcast(0.0))), results);
  }
  return LaneFloatMask{};
}

// FormulaProgram::Evaluate for four points of the current row: the lanes whose float it gives.
// The float operators are the same IEEE operations lane by lane.
static inline LaneFloatMask EvaluateProgram(const FormulaProgram& program, FormulaLanes& lanes,
                                            const LaneFloats& x, const float* column_values,
                                            std::size_t stride, LaneFloats& z) {
  using Step = FormulaProgram::Step;
  if (program.RowFails()) return LaneFloatMask{};
  float* const slots = lanes.values;
  const auto load = [slots](uint8_t slot) { return LoadLanes(slots + slot * kLanes); };
  const auto store = [slots](uint8_t slot, const LaneFloats& value) {
    StoreLanes(value, slots + slot * kLanes);
  };
  if (!lanes.spread) {
    const float* values = program.Values();
    for (std::size_t slot = 0; slot < program.SlotCount(); ++slot) {
      StoreLanes(BroadcastFloat(values[slot]), slots + slot * kLanes);
    }
    lanes.spread = true;
  }
  store(FormulaProgram::kSlotX, x);
  for (const Step& step : program.ColumnSteps()) {
    store(step.result, LoadLanes(column_values));
    column_values += stride;
  }
  LaneFloatMask known = ~LaneFloatMask{};
  for (const Step& step : program.PointSteps()) {
    const LaneFloats a = load(step.left);
    const LaneFloats b = load(step.right);
    LaneFloats r;
    switch (step.operation) {
      case FormulaProgram::OperationOf(OperatorKind::kTimes):
        r = a * b;
        break;
      case FormulaProgram::OperationOf(OperatorKind::kOver): {
        const LaneFloatMask divides = b != 0.0f;
        known &= divides;
        r = a / Select(divides, b, BroadcastFloat(1.0f));
        break;
      }
      case FormulaProgram::OperationOf(OperatorKind::kPlus):
        r = a + b;
        break;
      case FormulaProgram::OperationOf(OperatorKind::kMinus):
        r = a - b;
        break;
      default:
        known &= WordLanes(static_cast<FunctionKind>(step.operation), a, r);
    }
    known &= FiniteLanes(r);
    store(step.result, r);
  }
  z = load(program.ResultSlot());
  return known;
}

// The nearest integers, when every value within bound of each lane rounds to the same one, as
// fast_plot::SettlesInteger decides for one value; lanes beyond 2^30 are left to the one-value
// way.
static inline LaneMask SettleIntegers(const LaneDoubles& value, const LaneDoubles& bound,
                                      LaneInts& rounded) {
  const LaneDoubles nearest = NearestIntegers(value);
  const LaneMask settled = (Abs(value - nearest) + bound < 0.5) & (Abs(value) < 0x1p30);
  rounded = IntsOf(Select(settled, nearest, Broadcast(0.0)));
  return settled;
}

void EvaluateStretch(const StretchJob& job) {
  const StretchColumns& columns = *job.columns;
  const StretchRow& row_parts = job.row;
  // Z first, for the whole stretch.
  if (job.program == nullptr) {
    kSurfaceStretches[job.fun_mem](job, BuiltinRowLanes(row_parts.builtin));
  } else {
    for (uint32_t p = job.start; p < job.end; p += kLanes) {
      const uint32_t i = p - job.start;
      LaneFloats z;
      LaneFloatMask known =
          EvaluateProgram(*job.program, *job.formula_lanes, LoadLanes(columns.x + p),
                          columns.column_values + p, columns.padded, z);
      LaneFloatMask fails;
      std::memcpy(&fails, columns.column_fails + p, sizeof fails);
      known &= ~fails;
      StoreLanes(z, job.z + i);
      std::memcpy(job.settled + i, &known, sizeof known);
    }
  }
  // Then FastPlotPoint::ProjectInDouble, lane by lane.
  for (uint32_t p = job.start; p < job.end; p += kLanes) {
    const uint32_t i = p - job.start;
    LaneInts column;
    const LaneMask column_known =
        SettleIntegers(row_parts.column + LoadLanes(columns.across + p),
                       row_parts.column_error + LoadLanes(columns.across_error + p), column);
    const LaneDoubles dz = ToDoubles(LoadLanes(job.z + i));
    LaneInts row;
    const LaneMask row_known = SettleIntegers(
        (row_parts.row - LoadLanes(columns.lift + p)) - dz * row_parts.scale,
        row_parts.row_error + LoadLanes(columns.lift_error + p) + Abs(dz) * row_parts.error_per_unit,
        row);
    LaneFloatMask settled;
    std::memcpy(&settled, job.settled + i, sizeof settled);
    settled &= Narrow(column_known & row_known);
    std::memcpy(job.column + i, &column, sizeof column);
    std::memcpy(job.row_out + i, &row, sizeof row);
    std::memcpy(job.settled + i, &settled, sizeof settled);
  }
}

}  // namespace VORTA_LANES_NAMESPACE
}  // namespace vorta
