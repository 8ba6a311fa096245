// The core's drawing against its floor: the same traversal and horizon with the row's surface
// points evaluated four at a time in plain double, SLEEF's sine, no bound and no exactness (its
// pixels may differ from the rules' in places; see FloorStretch.h). Every built-in and the typed
// formulas, on the default and the dense mesh, each as a ratio against the floor measured beside
// it, on the lanes the processor runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "FloorStretch.h"
#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/VectorSine.h"
#include "plot/Canvas.h"
#include "plot/DrawMesh.h"
#include "plot/HorizonRun.h"
#include "plot/LaneStretch.h"
#include "plot/PlotTarget.h"
#include "plot/TargetLayout.h"

namespace vorta::bench {
namespace {

enum class MeshShape { kDefault, kDense };
const char* ShapeName(MeshShape shape) { return shape == MeshShape::kDense ? "dense" : "default"; }

constexpr int32_t kWindowWidth = 553;
constexpr int32_t kWindowHeight = 393;
constexpr int32_t kCanvasWidth = 545;
constexpr int32_t kCanvasHeight = 320;

// Every point of the floor counts as settled.
constexpr std::array<int32_t, 256> AllSettled() {
  std::array<int32_t, 256> settled{};
  for (int32_t& place : settled) place = -1;
  return settled;
}
constexpr std::array<int32_t, 256> kSettledPlaces = AllSettled();
constexpr const int32_t* kSettled = kSettledPlaces.data();

// One screen drawing area, drawn by the core and by the floor in turn.
class Drawing {
 public:
  Drawing(MeshShape shape, FormulaSource source, uint8_t fun_mem, std::string formula,
          int floor_surface)
      : settings_(DefaultSettings()),
        source_(source),
        formula_(std::move(formula)),
        floor_(FloorFor(ActiveVectorPath())),
        pixels_(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight),
        canvas_(pixels_.data(), kCanvasWidth, kCanvasHeight, kCanvasWidth * 4, SystemColourTable{}),
        tables_(kScreenMaxColumns, kScreenMinColumns) {
    if (shape == MeshShape::kDense) settings_.SpazioY100 = 0.0f;
    settings_.FunMem = fun_mem;
    target_ = ScreenTarget(kWindowWidth, kWindowHeight, settings_, tables_, canvas_);
    stretch_.surface = floor_surface;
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
    // The columns afresh for every drawing, as the core computes them.
    dense_ = Columns();
    sparse_ = Columns();
    boundary_ = Columns();
    points_ = 0;
    const PlotSettings& s = settings_;
    scale_ = s.Grandezza;
    stretch_.scale = scale_;
    origin_column_ = static_cast<double>(kWindowWidth) / s.PosizioneX;
    origin_row_ = static_cast<double>(kWindowHeight) / s.PosizioneY;
    // The core's horizon code, on the tables just reset.
    const HorizonRun perimeter(tables_, canvas_, &canvas_, s.ColorePerimetro);
    const HorizonRun surface(tables_, canvas_, &canvas_, s.ColoreSuperficie);
    ends_[0] = {-2.0, std::sin(-2.0), std::cos(-2.0)};
    ends_[1] = {2.0, std::sin(2.0), std::cos(2.0)};
    BoundaryRow(-2.0f, perimeter);
    float y = -2.0f;
    uint16_t counter = 0;
    do {
      counter = static_cast<uint16_t>(counter + 1);
      if (static_cast<float>(counter) > s.SpazioY100) counter = 0;
      const bool dense = static_cast<float>(counter) == s.SpazioY100;
      y += s.DefinizioneY;
      StartRow(y);
      Point(-2.0f, ends_[0], perimeter);
      const float step = dense ? s.DefinizioneX : s.SpazioX;
      SurfaceRow(dense ? dense_ : sparse_, -2.0f + step, step, 1.97f, surface);
      Point(2.0f, ends_[1], perimeter);
    } while (y < 1.9f);
    BoundaryRow(y + s.DefinizioneY, perimeter);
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
    stretch_.y = y;
    stretch_.sine_y = std::sin(double{y});
    stretch_.cosine_y = std::cos(double{y});
    stretch_.row_column = origin_column_ + y / settings_.AspectDivisor * scale_;
    stretch_.row_row = origin_row_ - y / settings_.Prospettiva * scale_;
  }

  // An end point, X = -2 or 2 with its sine and cosine.
  void Point(float x, const FloorPoint& point, const HorizonRun& run) {
    const double z = floor_.z(stretch_, point);
    const double tilt = static_cast<float>(x * -0.2);
    const auto column = static_cast<int32_t>(std::lrint(stretch_.row_column + x * scale_));
    const auto row =
        static_cast<int32_t>(std::lrint(stretch_.row_row - tilt * scale_ - z * scale_));
    DrawSettled(run, kSettled, &column, &row, 0, 1);
    ++points_;
  }

  void BoundaryRow(float y, const HorizonRun& run) {
    StartRow(y);
    SurfaceRow(boundary_, -2.0f, settings_.DefinizioneY, 2.0f, run);
  }

  // The columns of a kind of row, their sines and cosines four at a time by SLEEF as the core's.
  void Build(Columns& columns, float first, float step, float last) {
    for (float x = first; x <= last; x += step) columns.x.push_back(x);
    if (columns.x.empty()) columns.x.push_back(first);
    while (columns.x.size() % kLanes != 0) columns.x.push_back(columns.x.back());
    const std::size_t count = columns.x.size();
    columns.sine.resize(count);
    columns.cosine.resize(count);
    errors_.resize(2 * count);
    sines_({columns.x.data(), static_cast<uint32_t>(count), columns.sine.data(), errors_.data(),
            columns.cosine.data(), errors_.data() + count});
    for (const float x : columns.x) {
      columns.across.push_back(x * scale_);
      columns.lift.push_back(static_cast<float>(x * -0.2) * scale_);
    }
  }

  void SurfaceRow(Columns& columns, float first, float step, float last, const HorizonRun& run) {
    if (columns.x.empty()) Build(columns, first, step, last);
    const std::size_t count = columns.x.size();
    constexpr std::size_t kStretch = 256;
    stretch_.x = columns.x.data();
    stretch_.sine = columns.sine.data();
    stretch_.cosine = columns.cosine.data();
    stretch_.across = columns.across.data();
    stretch_.lift = columns.lift.data();
    stretch_.column = columns_out_;
    stretch_.row = rows_out_;
    for (std::size_t start = 0; start < count; start += kStretch) {
      const std::size_t end = std::min(start + kStretch, count);
      stretch_.start = static_cast<uint32_t>(start);
      stretch_.end = static_cast<uint32_t>(end);
      floor_.stretch(stretch_);
      DrawSettled(run, kSettled, columns_out_, rows_out_, 0, static_cast<uint32_t>(end - start));
      points_ += static_cast<int32_t>(end - start);
    }
  }

  PlotSettings settings_;
  FormulaSource source_;
  std::string formula_;
  FloorFunctions floor_;
  FloorStretch stretch_;
  std::vector<uint32_t> pixels_;
  PixelBufferCanvas canvas_;
  HorizonTables tables_;
  PlotTarget target_;
  NeverAbort abort_;

  double scale_ = 0.0;
  double origin_column_ = 0.0;
  double origin_row_ = 0.0;
  Columns dense_;
  Columns sparse_;
  Columns boundary_;
  FloorPoint ends_[2] = {};
  std::vector<double> errors_;
  void (*sines_)(const ColumnSines& columns) = LaneFunctionsFor(ActiveVectorPath()).sines;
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
  const auto fun_mem = static_cast<uint8_t>(state.range(0));
  const auto shape = static_cast<MeshShape>(state.range(1));
  state.SetLabel(std::string(BuiltinTexts()[fun_mem]) + ", " + ShapeName(shape) + ", " +
                 VectorPathName(ActiveVectorPath()));
  Drawing drawing(shape, FormulaSource::Builtin, fun_mem, "", fun_mem);
  MeasureAgainstFloor(state, drawing);
}

BENCHMARK(BM_BuiltinAgainstFloor)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(kBuiltinCount) - 1, 1), {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

void BM_TypedAgainstFloor(benchmark::State& state) {
  const auto typed = static_cast<int>(state.range(0));
  const char* text = kFloorTypedTexts[typed];
  const auto shape = static_cast<MeshShape>(state.range(1));
  state.SetLabel(std::string(text) + ", " + ShapeName(shape) + ", " +
                 VectorPathName(ActiveVectorPath()));
  Drawing drawing(shape, FormulaSource::Typed, 0, text, static_cast<int>(kBuiltinCount) + typed);
  MeasureAgainstFloor(state, drawing);
}

BENCHMARK(BM_TypedAgainstFloor)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kFloorTypedCount - 1, 1), {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace
}  // namespace vorta::bench

BENCHMARK_MAIN();
