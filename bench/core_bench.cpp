// The core's drawing against its floor: the same traversal and horizon with the row's surface
// points evaluated four at a time in plain double, SLEEF's sine, no bound and no exactness (its
// pixels may differ from the rules' in places). Every built-in and the typed formulas below, on
// the default and the dense mesh, each as a ratio against the floor measured beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/BuiltinFormulas.h"
#include "formula/Lanes.h"
#include "formula/VectorSine.h"
#include "plot/Canvas.h"
#include "plot/DrawMesh.h"
#include "plot/PlotTarget.h"
#include "plot/TargetLayout.h"

namespace vorta::bench {
namespace {

// Four plain doubles; constants of the formulas spread over the lanes.
struct Plain {
  Plain(LaneDoubles lanes) : v(lanes) {}                          // NOLINT: a number
  Plain(long double c) : v(Broadcast(static_cast<double>(c))) {}  // NOLINT: a number
  LaneDoubles v;
};
Plain operator+(const Plain& a, const Plain& b) { return a.v + b.v; }
Plain operator-(const Plain& a, const Plain& b) { return a.v - b.v; }
Plain operator*(const Plain& a, const Plain& b) { return a.v * b.v; }
Plain Divide(const Plain& a, const Plain& b) { return a.v / b.v; }
Plain SquareRoot(const Plain& a) { return Sqrt(a.v); }
Plain Sine(const Plain& a) { return VectorSine(a.v); }
Plain Cosine(const Plain& a) { return VectorCosine(a.v); }

// X and Y with their sines and cosines, kept for the column and the row as the core keeps them.
struct PlainColumn {
  operator const Plain&() const { return value; }  // NOLINT: X as a number
  Plain value, sine, cosine;
};
struct PlainRow {
  operator const Plain&() const { return value; }  // NOLINT: Y as a number
  Plain value, sine, cosine;
};
const Plain& Sine(const PlainColumn& x) { return x.sine; }
const Plain& Cosine(const PlainColumn& x) { return x.cosine; }
const Plain& Sine(const PlainRow& y) { return y.sine; }
const Plain& Cosine(const PlainRow& y) { return y.cosine; }
Plain OneLike(const PlainColumn&) { return 1.0L; }

// Y + X, Y - X and X - Y, whose sine and cosine the angle-sum identities give, as in the core.
struct PlainAngle {
  const PlainRow& y;
  const PlainColumn& x;
  double sign_x;            // +1 for Y + X, -1 for Y - X
  bool negated;             // X - Y
  operator Plain() const {  // NOLINT: the sum as a number
    const LaneDoubles sum = y.value.v + x.value.v * sign_x;
    return negated ? Plain(-sum) : Plain(sum);
  }
};
PlainAngle operator+(const PlainRow& y, const PlainColumn& x) { return {y, x, 1.0, false}; }
PlainAngle operator-(const PlainRow& y, const PlainColumn& x) { return {y, x, -1.0, false}; }
PlainAngle operator-(const PlainColumn& x, const PlainRow& y) { return {y, x, -1.0, true}; }
Plain Cosine(const PlainAngle& s) {
  return s.y.cosine.v * s.x.cosine.v - s.y.sine.v * s.x.sine.v * s.sign_x;
}
Plain Sine(const PlainAngle& s) {
  const LaneDoubles v = s.y.sine.v * s.x.cosine.v + s.y.cosine.v * s.x.sine.v * s.sign_x;
  return s.negated ? Plain(-v) : Plain(v);
}
struct PlainScaled {
  long double factor;
  const PlainColumn& x;
  operator Plain() const { return Plain(factor) * x.value; }  // NOLINT: the product
};
PlainScaled operator*(long double factor, const PlainColumn& x) { return {factor, x}; }
Plain Sine(const PlainScaled& s) {
  if (s.factor != 2.0L) return Sine(Plain(s));
  return 2.0 * s.x.sine.v * s.x.cosine.v;
}

using PlainSurface = Plain (*)(const PlainColumn& x, const PlainRow& y);

template <std::size_t... kIndex>
std::vector<PlainSurface> PlainBuiltins(std::index_sequence<kIndex...>) {
  return {static_cast<PlainSurface>(std::get<kIndex>(kBuiltinFormulas).compute)...};
}

// The typed formulas of the table, each with its plain form.
struct TypedCase {
  const char* text;
  PlainSurface plain;
};
const TypedCase kTyped[] = {
    {"2*SIN(X)+SIN(Y)",
     [](const PlainColumn& x, const PlainRow& y) { return 2.0L * Sine(x) + Sine(y); }},
    {"(X*COS(Y))+(Y*SIN(X))",
     [](const PlainColumn& x, const PlainRow& y) { return x * Cosine(y) + y * Sine(x); }},
    {"SQRT((X*X)+(Y*Y))",
     [](const PlainColumn& x, const PlainRow& y) { return SquareRoot(x * x + y * y); }},
    {"COS(X*Y)*(X)", [](const PlainColumn& x, const PlainRow& y) { return Cosine(x * y) * x; }},
};

enum class MeshShape { kDefault, kDense };
const char* ShapeName(MeshShape shape) { return shape == MeshShape::kDense ? "dense" : "default"; }

constexpr int32_t kWindowWidth = 553;
constexpr int32_t kWindowHeight = 393;
constexpr int32_t kCanvasWidth = 545;
constexpr int32_t kCanvasHeight = 320;

// One screen drawing area, drawn by the core and by the floor in turn.
class Drawing {
 public:
  Drawing(MeshShape shape, FormulaSource source, uint8_t fun_mem, std::string formula,
          PlainSurface plain)
      : settings_(DefaultSettings()),
        source_(source),
        formula_(std::move(formula)),
        plain_(plain),
        pixels_(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight),
        canvas_(pixels_.data(), kCanvasWidth, kCanvasHeight, kCanvasWidth * 4, SystemColourTable{}),
        tables_(kScreenMaxColumns, kScreenMinColumns) {
    if (shape == MeshShape::kDense) settings_.SpazioY100 = 0.0f;
    settings_.FunMem = fun_mem;
    target_ = ScreenTarget(kWindowWidth, kWindowHeight, settings_, tables_, canvas_);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  int32_t Core(MeshEvaluation evaluation) {
    DrawingState state;
    try {
      DrawMesh(settings_, target_, source_, formula_, state, abort_, nullptr, evaluation);
    } catch (const ArithmeticError&) {
      // A failing point ends a drawing as it ends the window's.
    }
    benchmark::DoNotOptimize(pixels_.data());
    return state.PointCount;
  }

  int32_t Floor() {
    tables_.Reset(kCanvasWidth);
    points_ = 0;
    const PlotSettings& s = settings_;
    scale_ = s.Grandezza;
    origin_column_ = static_cast<double>(kWindowWidth) / s.PosizioneX;
    origin_row_ = static_cast<double>(kWindowHeight) / s.PosizioneY;
    BoundaryRow(-2.0f);
    float y = -2.0f;
    uint16_t counter = 0;
    do {
      counter = static_cast<uint16_t>(counter + 1);
      if (static_cast<float>(counter) > s.SpazioY100) counter = 0;
      const bool dense = static_cast<float>(counter) == s.SpazioY100;
      y += s.DefinizioneY;
      StartRow(y);
      Point(-2.0f, s.ColorePerimetro);
      SurfaceRow(dense ? dense_ : sparse_, dense ? s.DefinizioneX : s.SpazioX);
      Point(2.0f, s.ColorePerimetro);
    } while (y < 1.9f);
    BoundaryRow(y + s.DefinizioneY);
    benchmark::DoNotOptimize(pixels_.data());
    return points_;
  }

 private:
  // What the rows of one kind share, as the core keeps it.
  struct Columns {
    std::vector<float> x;
    std::vector<double> sine, cosine, across, lift;
  };

  void StartRow(float y) {
    row_ = PlainRow{Plain(Broadcast(y)), Plain(Broadcast(std::sin(double{y}))),
                    Plain(Broadcast(std::cos(double{y})))};
    row_column_ = origin_column_ + y / settings_.AspectDivisor * scale_;
    row_row_ = origin_row_ - y / settings_.Prospettiva * scale_;
  }

  void Draw(int32_t column, int32_t row, uint32_t colour) {
    if (tables_.Covers(column) && tables_.IsVisible(column, row)) {
      canvas_.SetPixel(column, row, colour);
      tables_.Record(column, row);
    }
    ++points_;
  }

  // A boundary or end point, one at a time.
  void Point(float x, uint32_t colour) {
    const PlainColumn column{Plain(Broadcast(x)), Plain(Broadcast(std::sin(double{x}))),
                             Plain(Broadcast(std::cos(double{x})))};
    const double z = LaneOf(plain_(column, row_).v, 0);
    const double tilt = static_cast<float>(x * -0.2);
    Draw(static_cast<int32_t>(std::lrint(row_column_ + x * scale_)),
         static_cast<int32_t>(std::lrint(row_row_ - tilt * scale_ - z * scale_)), colour);
  }

  void BoundaryRow(float y) {
    StartRow(y);
    for (float x = -2.0f; x <= 2.0f; x += settings_.DefinizioneY) {
      Point(x, settings_.ColorePerimetro);
    }
  }

  void Build(Columns& columns, float step) {
    for (float x = -2.0f + step; x <= 1.97f; x += step) columns.x.push_back(x);
    if (columns.x.empty()) columns.x.push_back(-2.0f + step);
    while (columns.x.size() % kLanes != 0) columns.x.push_back(columns.x.back());
    for (const float x : columns.x) {
      columns.sine.push_back(std::sin(double{x}));
      columns.cosine.push_back(std::cos(double{x}));
      columns.across.push_back(x * scale_);
      columns.lift.push_back(static_cast<float>(x * -0.2) * scale_);
    }
  }

  void SurfaceRow(Columns& columns, float step) {
    if (columns.x.empty()) Build(columns, step);
    const uint32_t colour = settings_.ColoreSuperficie;
    const std::size_t count = columns.x.size();
    constexpr std::size_t kStretch = 256;
    for (std::size_t start = 0; start < count; start += kStretch) {
      const std::size_t end = std::min(start + kStretch, count);
      for (std::size_t p = start; p < end; p += kLanes) {
        const PlainColumn x{Plain(ToDoubles(LoadLanes(&columns.x[p]))),
                            Plain(LoadLanes(&columns.sine[p])),
                            Plain(LoadLanes(&columns.cosine[p]))};
        const LaneDoubles z = plain_(x, row_).v;
        const LaneInts c = IntsOf(NearestIntegers(row_column_ + LoadLanes(&columns.across[p])));
        const LaneInts r =
            IntsOf(NearestIntegers((row_row_ - LoadLanes(&columns.lift[p])) - z * scale_));
        std::memcpy(&columns_out_[p - start], &c, sizeof c);
        std::memcpy(&rows_out_[p - start], &r, sizeof r);
      }
      for (std::size_t p = start; p < end; ++p) {
        Draw(columns_out_[p - start], rows_out_[p - start], colour);
      }
    }
  }

  PlotSettings settings_;
  FormulaSource source_;
  std::string formula_;
  PlainSurface plain_;
  std::vector<uint32_t> pixels_;
  PixelBufferCanvas canvas_;
  HorizonTables tables_;
  PlotTarget target_;
  NeverAbort abort_;

  double scale_ = 0.0;
  double origin_column_ = 0.0;
  double origin_row_ = 0.0;
  double row_column_ = 0.0;
  double row_row_ = 0.0;
  PlainRow row_{Plain(0.0L), Plain(0.0L), Plain(0.0L)};
  Columns dense_;
  Columns sparse_;
  int32_t points_ = 0;
  int32_t columns_out_[256] = {};
  int32_t rows_out_[256] = {};
};

// The core, four at a time and one at a time, and the floor, in turn.
void MeasureAgainstFloor(benchmark::State& state, Drawing& drawing) {
  std::vector<double> lanes, single, floor;
  for (auto _ : state) {
    const double seconds = SecondsOf([&] { drawing.Core(MeshEvaluation::kLanes); });
    single.push_back(SecondsOf([&] { drawing.Core(MeshEvaluation::kFast); }));
    floor.push_back(SecondsOf([&] { drawing.Floor(); }));
    lanes.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  const double points = drawing.Core(MeshEvaluation::kLanes);
  state.counters["points"] = points;
  state.counters["floor_ns"] = Median(floor) / points * 1e9;
  state.counters["vorta_ns"] = Median(lanes) / points * 1e9;
  state.counters["vorta/floor"] = Median(lanes) / Median(floor);
  state.counters["one_at_a_time/floor"] = Median(single) / Median(floor);
}

void BM_BuiltinAgainstFloor(benchmark::State& state) {
  static const std::vector<PlainSurface> plain =
      PlainBuiltins(std::make_index_sequence<std::tuple_size_v<decltype(kBuiltinFormulas)>>());
  const auto fun_mem = static_cast<uint8_t>(state.range(0));
  const auto shape = static_cast<MeshShape>(state.range(1));
  state.SetLabel(std::string(BuiltinTexts()[fun_mem]) + ", " + ShapeName(shape) + ", " +
                 VectorPathName(ActiveVectorPath()));
  Drawing drawing(shape, FormulaSource::Builtin, fun_mem, "", plain[fun_mem]);
  MeasureAgainstFloor(state, drawing);
}

BENCHMARK(BM_BuiltinAgainstFloor)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(kBuiltinCount) - 1, 1), {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

void BM_TypedAgainstFloor(benchmark::State& state) {
  const TypedCase& typed = kTyped[state.range(0)];
  const auto shape = static_cast<MeshShape>(state.range(1));
  state.SetLabel(std::string(typed.text) + ", " + ShapeName(shape) + ", " +
                 VectorPathName(ActiveVectorPath()));
  Drawing drawing(shape, FormulaSource::Typed, 0, typed.text, typed.plain);
  MeasureAgainstFloor(state, drawing);
}

BENCHMARK(BM_TypedAgainstFloor)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kTyped)) - 1, 1),
                   {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace
}  // namespace vorta::bench

BENCHMARK_MAIN();
