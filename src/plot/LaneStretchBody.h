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

// A function word on four floats, FastWordAt lane by lane: the lanes it settles. The square
// root is correctly rounded in float, as the table says (a test holds the two together), so the
// float root is the rule's; sine and cosine settle where their double's bound allows. A word with
// no lane form here settles nothing, and FastWordAt decides its points. The table itself is not
// read here: its functions would be compiled into this build too, and the program could end up
// calling those copies.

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

// FormulaProgram::Evaluate over a stretch, one step at a time over all its places: each place's
// float in job.z, and in job.settled all ones where it is Evaluate's own (zero where a step
// fails there, or a word's double cannot settle its float). The float operators are the same
// IEEE operations lane by lane.
static inline void EvaluateProgram(const StretchJob& job) {
  using Step = FormulaProgram::Step;
  const FormulaProgram& program = *job.program;
  const StretchColumns& columns = *job.columns;
  const uint32_t count = job.end - job.start;
  int32_t* const known = job.settled;
  for (uint32_t i = 0; i < count; ++i) known[i] = ~columns.column_fails[job.start + i];
  if (program.RowFails()) {
    for (uint32_t i = 0; i < count; ++i) known[i] = 0;
    return;
  }
  // Where each slot's values stand: X, the steps of X alone and the point's steps over the
  // stretch; the others hold one value for the whole row.
  const float* const values = program.Values();
  const float* places[256] = {};
  places[FormulaProgram::kSlotX] = columns.x + job.start;
  const float* column_results = columns.column_values + job.start;
  for (const Step& step : program.ColumnSteps()) {
    places[step.result] = column_results;
    column_results += columns.padded;
  }
  const auto lanes_of = [&](uint8_t slot, uint32_t i) {
    return places[slot] != nullptr ? LoadLanes(places[slot] + i) : BroadcastFloat(values[slot]);
  };
  float* results = job.formula_lanes->results;
  for (const Step& step : program.PointSteps()) {
    for (uint32_t i = 0; i < count; i += kLanes) {
      const LaneFloats a = lanes_of(step.left, i);
      const LaneFloats b = lanes_of(step.right, i);
      LaneFloats r;
      LaneFloatMask settled = ~LaneFloatMask{};
      switch (step.operation) {
        case FormulaProgram::OperationOf(OperatorKind::kTimes):
          r = a * b;
          break;
        case FormulaProgram::OperationOf(OperatorKind::kOver):
          settled = b != 0.0f;
          r = a / Select(settled, b, BroadcastFloat(1.0f));
          break;
        case FormulaProgram::OperationOf(OperatorKind::kPlus):
          r = a + b;
          break;
        case FormulaProgram::OperationOf(OperatorKind::kMinus):
          r = a - b;
          break;
        default:
          settled = WordLanes(static_cast<FunctionKind>(step.operation), a, r);
      }
      LaneFloatMask so_far;
      std::memcpy(&so_far, known + i, sizeof so_far);
      so_far &= settled & FiniteLanes(r);
      std::memcpy(known + i, &so_far, sizeof so_far);
      StoreLanes(r, results + i);
    }
    places[step.result] = results;
    results += kStretchPlaces;
  }
  for (uint32_t i = 0; i < count; i += kLanes) {
    StoreLanes(lanes_of(program.ResultSlot(), i), job.z + i);
  }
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

// The stretch four places at a time: Z and whether it is settled from z_lanes(place, z), then
// FastPlotPoint::ProjectInDouble, lane by lane.
// The same where the row's constants hold: one bound for every point, and no lane out of range.
static inline LaneMask SettleIntegersWithin(const LaneDoubles& value, const LaneDoubles& bound,
                                            LaneInts& rounded) {
  const LaneDoubles nearest = NearestIntegers(value);
  rounded = IntsOf(nearest);
  return Abs(value - nearest) + bound < 0.5;
}

template <bool kRowConstants, typename ZLanes>
static inline void StretchLoop(const StretchJob& job, ZLanes&& z_lanes) {
  // Locals, so that the stores below need not be feared to change them.
  const double* const across = job.columns->across;
  const double* const across_error = job.columns->across_error;
  const double* const lift = job.columns->lift;
  const double* const lift_error = job.columns->lift_error;
  const LaneDoubles row_column = Broadcast(job.row.column);
  const LaneDoubles row_column_error = Broadcast(job.row.column_error);
  const LaneDoubles row_row = Broadcast(job.row.row);
  const LaneDoubles row_row_error = Broadcast(job.row.row_error);
  const LaneDoubles scale = Broadcast(job.row.scale);
  const LaneDoubles error_per_unit = Broadcast(job.row.error_per_unit);
  const LaneDoubles column_bound = Broadcast(job.row.column_bound);
  const LaneDoubles row_bound = Broadcast(job.row.row_bound);
  float* const z_out = job.z;
  int32_t* const column_out = job.column;
  int32_t* const row_out = job.row_out;
  int32_t* const settled_out = job.settled;
  const uint32_t start = job.start;
  const uint32_t end = job.end;
  for (uint32_t p = start; p < end; p += kLanes) {
    const uint32_t i = p - start;
    LaneFloats z;
    const LaneFloatMask known = z_lanes(p, z);
    LaneInts column;
    LaneInts row;
    LaneMask column_known;
    LaneMask row_known;
    const LaneDoubles dz = ToDoubles(z);
    const LaneDoubles column_value = row_column + LoadLanes(across + p);
    const LaneDoubles row_value = (row_row - LoadLanes(lift + p)) - dz * scale;
    if constexpr (kRowConstants) {
      column_known = SettleIntegersWithin(column_value, column_bound, column);
      row_known = SettleIntegersWithin(row_value, row_bound, row);
    } else {
      column_known =
          SettleIntegers(column_value, row_column_error + LoadLanes(across_error + p), column);
      row_known = SettleIntegers(
          row_value, row_row_error + LoadLanes(lift_error + p) + Abs(dz) * error_per_unit, row);
    }
    const LaneFloatMask settled = known & Narrow(column_known & row_known);
    StoreLanes(z, z_out + i);
    std::memcpy(column_out + i, &column, sizeof column);
    std::memcpy(row_out + i, &row, sizeof row);
    std::memcpy(settled_out + i, &settled, sizeof settled);
  }
}

// A stretch of one built-in: the catalogue's computation for lanes, lane by lane the bounds
// FastSurface gives but for the sines and cosines, which SLEEF computes.
template <std::size_t kIndex>
void BuiltinStretch(const StretchJob& job) {
  constexpr auto compute = std::get<kIndex>(kBuiltinFormulas).compute;
  const float* const xs = job.columns->x;
  const double* const sine = job.columns->sine;
  const double* const sine_error = job.columns->sine_error;
  const double* const cosine = job.columns->cosine;
  const double* const cosine_error = job.columns->cosine_error;
  const BuiltinRowLanes row = LanesOf(job.row.builtin);
  const auto column = [&](uint32_t p) {
    return BuiltinColumnLanes{BoundedLanes(ToDoubles(LoadLanes(xs + p)), Broadcast(0.0)),
                              BoundedLanes(LoadLanes(sine + p), LoadLanes(sine_error + p)),
                              BoundedLanes(LoadLanes(cosine + p), LoadLanes(cosine_error + p))};
  };
  if (job.row.row_constants) {
    // One bound for the row: only the values are computed (the errors' steps are dead code),
    // the same values lane by lane that the bounded computation gives.
    const LaneDoubles slack = Broadcast(job.row.z_slack);
    StretchLoop<true>(job, [&](uint32_t p, LaneFloats& z) {
      return RoundsToOneFloatWithin(compute(column(p), row).value, slack, z);
    });
  } else {
    StretchLoop<false>(job, [&](uint32_t p, LaneFloats& z) {
      return RoundsToOneFloat(compute(column(p), row), z);
    });
  }
}

template <std::size_t... kIndex>
constexpr std::array<void (*)(const StretchJob&), sizeof...(kIndex)> MakeBuiltinStretches(
    std::index_sequence<kIndex...>) {
  return {{&BuiltinStretch<kIndex>...}};
}
inline constexpr auto kBuiltinStretches =
    MakeBuiltinStretches(std::make_index_sequence<std::tuple_size_v<decltype(kBuiltinFormulas)>>());

void EvaluateStretch(const StretchJob& job) {
  if (job.program == nullptr) {
    kBuiltinStretches[job.fun_mem](job);
    return;
  }
  EvaluateProgram(job);
  StretchLoop<false>(job, [&](uint32_t p, LaneFloats& z) {
    const uint32_t i = p - job.start;
    z = LoadLanes(job.z + i);
    LaneFloatMask known;
    std::memcpy(&known, job.settled + i, sizeof known);
    return known;
  });
}

void EvaluateSines(const ColumnSines& columns) {
  for (uint32_t p = 0; p < columns.count; p += kLanes) {
    const BoundedLanes x(ToDoubles(LoadLanes(columns.x + p)), Broadcast(0.0));
    const BoundedLanes sine = Sine(x);
    const BoundedLanes cosine = Cosine(x);
    StoreLanes(sine.value, columns.sine + p);
    StoreLanes(sine.error, columns.sine_error + p);
    StoreLanes(cosine.value, columns.cosine + p);
    StoreLanes(cosine.error, columns.cosine_error + p);
  }
}

}  // namespace VORTA_LANES_NAMESPACE
}  // namespace vorta
