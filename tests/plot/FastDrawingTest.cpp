// The fast drawing against the straightforward one: for every built-in surface and a few hundred
// typed formulas, on meshes of several shapes, the same pixels in the same order, the same horizon
// tables, PointCount, point and failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "PlotFakes.h"
#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "plot/Canvas.h"
#include "plot/DrawMesh.h"
#include "plot/FastPlotPoint.h"
#include "plot/PlotTarget.h"

namespace vorta {
namespace {

using test::FileDefaults;
using test::Pixel;
using test::RecordingCanvas;
using test::ScriptedAbort;

struct Mesh {
  const char* name;
  DrawTarget kind;
  int32_t reference_width;
  int32_t reference_height;
  int32_t canvas_width;
  int32_t canvas_height;
  float spazio_x;
  float spazio_y100;
  float definizione_x;
  float definizione_y;
  float grandezza;
  float posizione_x;
  float posizione_y;
  float prospettiva;
};

// The main window at its design size with the file's defaults, every inner row dense, an
// irregular one (odd steps, the largest Grandezza, a wide window), rows that meet Y = 0 exactly
// (where entries 04, 10, 11 and many typed formulas fail), and a landscape page.
const Mesh kMeshes[] = {
    {"Default", DrawTarget::Screen, 553, 393, 545, 320, 0.1f, 50.0f, 0.01f, 0.01f, 50.0f, 1.9f,
     1.8f, 2.0f},
    {"Dense", DrawTarget::Screen, 553, 393, 545, 320, 0.1f, 0.0f, 0.01f, 0.01f, 50.0f, 1.9f, 1.8f,
     2.0f},
    {"Irregular", DrawTarget::Screen, 1600, 900, 1592, 827, 0.0937f, 7.0f, 0.00731f, 0.0173f,
     100.0f, 2.3f, 1.7f, 3.1f},
    {"RowsAtZero", DrawTarget::Screen, 553, 393, 545, 320, 0.25f, 1.0f, 0.0625f, 0.25f, 50.0f, 1.9f,
     1.8f, 2.0f},
    {"Page", DrawTarget::Page, 3300, 2550, 3300, 2550, 0.1f, 50.0f, 0.01f, 0.01f, 50.0f, 1.9f, 1.8f,
     2.0f},
};

// Everything a drawing leaves behind.
struct Drawing {
  std::vector<Pixel> pixels;
  std::vector<int32_t> max_rows;
  std::vector<int32_t> min_rows;
  int32_t point_count;
  bool interrupted;
  uint32_t x_bits;
  uint32_t y_bits;
  uint32_t z_bits;
  uint8_t formula_pos;
  std::optional<ArithmeticFault> fault;
  // Where the polls inside rows came: PointCount, CurX and CurY's bits.
  std::vector<std::array<uint32_t, 3>> within_row_polls;
};

Drawing Draw(const Mesh& mesh, FormulaSource source, uint8_t fun_mem, const std::string& formula,
             MeshEvaluation evaluation, int stop_within_row = 0) {
  PlotSettings settings = FileDefaults();
  settings.SpazioX = mesh.spazio_x;
  settings.SpazioY100 = mesh.spazio_y100;
  settings.DefinizioneX = mesh.definizione_x;
  settings.DefinizioneY = mesh.definizione_y;
  settings.Grandezza = mesh.grandezza;
  settings.PosizioneX = mesh.posizione_x;
  settings.PosizioneY = mesh.posizione_y;
  settings.Prospettiva = mesh.prospettiva;
  settings.FunMem = fun_mem;
  const bool page = mesh.kind == DrawTarget::Page;
  HorizonTables tables = page ? HorizonTables(kPageMaxColumns, kPageMinColumns)
                              : HorizonTables(kScreenMaxColumns, kScreenMinColumns);
  RecordingCanvas canvas(mesh.canvas_width, mesh.canvas_height);
  const float divisor =
      page ? StoreFloat(static_cast<long double>(mesh.reference_width) / mesh.reference_height)
           : settings.AspectDivisor;
  PlotTarget target{mesh.kind, mesh.reference_width, mesh.reference_height,
                    divisor,   settings.Grandezza,   &tables,
                    &canvas};
  DrawingState state;
  state.point.CurZ = -0.75f;  // what an earlier drawing left: entries past 42 draw it
  ScriptedAbort abort(state, 0, stop_within_row);
  Drawing result;
  try {
    DrawMesh(settings, target, source, formula, state, abort, nullptr, evaluation);
  } catch (const ArithmeticError& error) {
    result.fault = error.fault();
  }
  for (const ScriptedAbort::Poll& poll : abort.within_row_polls) {
    result.within_row_polls.push_back(
        {static_cast<uint32_t>(poll.point_count), BitsOf(poll.x), BitsOf(poll.y)});
  }
  result.pixels = std::move(canvas.pixels);
  for (int32_t c = 0; c < tables.MaxColumns(); ++c) result.max_rows.push_back(tables.MaxRow(c));
  for (int32_t c = 0; c < tables.MinColumns(); ++c) result.min_rows.push_back(tables.MinRow(c));
  result.point_count = state.PointCount;
  result.interrupted = state.Interrupted;
  result.x_bits = BitsOf(state.point.CurX);
  result.y_bits = BitsOf(state.point.CurY);
  result.z_bits = BitsOf(state.point.CurZ);
  result.formula_pos = state.formula.FormulaPos;
  return result;
}

// Both fast ways against the reference; the lanes run the processor's vector path, or the
// generic one when the suite runs again with VORTA_VECTOR_ISA=generic.
void ExpectSameDrawing(const Mesh& mesh, FormulaSource source, uint8_t fun_mem,
                       const std::string& formula, int stop_within_row = 0) {
  const Drawing reference =
      Draw(mesh, source, fun_mem, formula, MeshEvaluation::kReference, stop_within_row);
  for (const MeshEvaluation evaluation : {MeshEvaluation::kLanes, MeshEvaluation::kFast}) {
    const Drawing fast = Draw(mesh, source, fun_mem, formula, evaluation, stop_within_row);
    const std::string what =
        (source == FormulaSource::Builtin ? "FunMem " + std::to_string(fun_mem)
                                          : "'" + formula + "'") +
        (evaluation == MeshEvaluation::kLanes ? " in lanes" : " one at a time");
    ASSERT_EQ(fast.pixels.size(), reference.pixels.size()) << what;
    for (std::size_t i = 0; i < fast.pixels.size(); ++i) {
      const Pixel& f = fast.pixels[i];
      const Pixel& r = reference.pixels[i];
      ASSERT_TRUE(f == r) << what << ": pixel " << i << " is (" << f.column << ", " << f.row
                          << "), not (" << r.column << ", " << r.row << ")";
    }
    EXPECT_EQ(fast.max_rows, reference.max_rows) << what;
    EXPECT_EQ(fast.min_rows, reference.min_rows) << what;
    EXPECT_EQ(fast.point_count, reference.point_count) << what;
    EXPECT_EQ(fast.interrupted, reference.interrupted) << what;
    EXPECT_EQ(fast.x_bits, reference.x_bits) << what;
    EXPECT_EQ(fast.y_bits, reference.y_bits) << what;
    EXPECT_EQ(fast.z_bits, reference.z_bits) << what;
    EXPECT_EQ(fast.formula_pos, reference.formula_pos) << what;
    EXPECT_EQ(fast.fault, reference.fault) << what;
    EXPECT_EQ(fast.within_row_polls, reference.within_row_polls) << what;
  }
}

std::string MeshName(const ::testing::TestParamInfo<int>& info) { return kMeshes[info.param].name; }

class BuiltinDrawing : public ::testing::TestWithParam<int> {};

TEST_P(BuiltinDrawing, EveryEntryDrawsAsTheReference) {
  // Entry 43 computes nothing and draws the Z an earlier drawing left.
  for (int fun_mem = 0; fun_mem <= static_cast<int>(kBuiltinCount); ++fun_mem) {
    ExpectSameDrawing(kMeshes[GetParam()], FormulaSource::Builtin, static_cast<uint8_t>(fun_mem),
                      "");
  }
}

INSTANTIATE_TEST_SUITE_P(Meshes, BuiltinDrawing,
                         ::testing::Range(0, static_cast<int>(std::size(kMeshes))), MeshName);

// The worked examples and the texts the evaluator's rules single out, the catalogue's texts in
// capitals, texts that fail somewhere in the square, and generated ones.
std::vector<std::string> TypedFormulas() {
  std::vector<std::string> texts = {
      "X*Y+X/2", "(X*Y)+(X/2)", "2*SIN(X)+SIN(Y)", "COS(X*Y)*(X)", "X*2+1", "X*Y-2", "X-Y-1",
      "X/Y/2", "-X", "X*-Y", "XY", "X2", "2X", "(X)(Y)", "()", "SIN()", "123", "X*12", "X*1",
      "SQRT(X*X+Y*Y)", "(X*COS(Y))+(Y*SIN(X))", "SIN(X", "(X+Y", "X*2X/Y", ")X(", "X+sin(Y)",
      // Failing at some point: square roots of negatives, divisions by an exact zero, overflow.
      "SQRT(Y)", "SQRT(X)*Y", "X/Y", "Y/X", "1/(X-Y)", "(X*Y)/(X+Y)", "99*99*99*99*99*99*99*99*X",
      "SQRT(1-X*X-Y*Y)", "COS(X)/SIN(Y)", "X/(Y*Y*Y*Y*Y*Y*Y*Y)"};
  for (const std::string_view text : BuiltinTexts()) {
    std::string formula(text.substr(text.find('=') + 2));
    for (char& c : formula) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    texts.push_back(formula);
  }
  static const char* const kTokens[] = {"X",  "Y", "1", "2",    "7",    "42",
                                        "99", "(", ")", "SIN(", "COS(", "SQRT(",
                                        "+",  "-", "*", "/",    "X*Y",  "(X-Y)"};
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> token(0, static_cast<int>(std::size(kTokens)) - 1);
  std::uniform_int_distribution<int> length(2, 24);
  while (texts.size() < 320) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += kTokens[token(random)];
    texts.push_back(text);
  }
  return texts;
}

// The typed formulas in groups of 20, so that the groups run side by side.
constexpr int kGroupSize = 20;

class TypedDrawing : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(TypedDrawing, EachFormulaDrawsAsTheReference) {
  const auto [mesh, group] = GetParam();
  const std::vector<std::string> texts = TypedFormulas();
  for (std::size_t i = group * kGroupSize; i < texts.size() && i < (group + 1u) * kGroupSize; ++i) {
    // The dense mesh, eight times the points, takes every fourth formula.
    if (kMeshes[mesh].spazio_y100 == 0.0f && i % 4 != 0) continue;
    ExpectSameDrawing(kMeshes[mesh], FormulaSource::Typed, 0, texts[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(MeshesAndGroups, TypedDrawing,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(std::size(kMeshes))),
                                            ::testing::Range(0, 320 / kGroupSize)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kMeshes[std::get<0>(info.param)].name) + "Group" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The polls inside rows come after the same points, and a stop there leaves the same drawing
// and state, for built-ins and typed formulas (one failing on the row at Y = 0), on the screen
// (whose rows the lanes take whole) and on the page.
TEST(FastDrawing, StopsWithinARowAsTheReference) {
  for (const int mesh : {0, 1, 3, 4}) {
    for (const int stop : {1, 2, 7, 30, 1000}) {
      SCOPED_TRACE(std::string(kMeshes[mesh].name) + ", stop at poll " + std::to_string(stop));
      ExpectSameDrawing(kMeshes[mesh], FormulaSource::Builtin, 1, "", stop);
      ExpectSameDrawing(kMeshes[mesh], FormulaSource::Builtin, 38, "", stop);
      ExpectSameDrawing(kMeshes[mesh], FormulaSource::Typed, 0, "X*Y+X/2", stop);
      ExpectSameDrawing(kMeshes[mesh], FormulaSource::Typed, 0, "X/Y", stop);
    }
  }
}

// A zero PosizioneX, PosizioneY or Prospettiva fails the projection of every point: the fast
// drawing stops where the reference does, with the same failure.
TEST(FastDrawing, ZeroDivisorFailsAsTheReference) {
  for (float Mesh::*setting : {&Mesh::posizione_x, &Mesh::posizione_y, &Mesh::prospettiva}) {
    Mesh mesh = kMeshes[0];
    mesh.*setting = 0.0f;
    SCOPED_TRACE(setting == &Mesh::prospettiva   ? "Prospettiva"
                 : setting == &Mesh::posizione_x ? "PosizioneX"
                                                 : "PosizioneY");
    ExpectSameDrawing(mesh, FormulaSource::Builtin, 1, "");
    ExpectSameDrawing(mesh, FormulaSource::Typed, 0, "X*Y");
  }
}

// A pixel buffer, which the fast drawing writes directly, gets the reference's image, system
// colours and black included.
TEST(FastDrawing, PixelBufferGetsTheReferencesImage) {
  SystemColourTable system_colours{};
  for (std::size_t i = 0; i < system_colours.size(); ++i) {
    system_colours[i] = 0x00102030u * static_cast<uint32_t>(i + 1);
  }
  const auto draw = [&](uint32_t surface, uint32_t perimeter, MeshEvaluation evaluation) {
    PlotSettings settings = FileDefaults();
    settings.FunMem = 34;
    settings.ColoreSuperficie = surface;
    settings.ColorePerimetro = perimeter;
    std::vector<uint32_t> pixels(545 * 320, 0x12345678u);
    PixelBufferCanvas canvas(pixels.data(), 545, 320, 545 * 4, system_colours);
    HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
    PlotTarget target{DrawTarget::Screen, 553,     393,    settings.AspectDivisor,
                      settings.Grandezza, &tables, &canvas};
    DrawingState state;
    ScriptedAbort abort(state);
    DrawMesh(settings, target, FormulaSource::Builtin, "", state, abort, nullptr, evaluation);
    return pixels;
  };
  for (const auto& [surface, perimeter] : {std::pair<uint32_t, uint32_t>{0, 255},
                                           {255, 0},
                                           {kButtonFaceColour, 0x00FF00u},
                                           {0x8000001Fu, 0x80000020u}}) {
    const std::vector<uint32_t> fast = draw(surface, perimeter, MeshEvaluation::kLanes);
    EXPECT_EQ(fast, draw(surface, perimeter, MeshEvaluation::kReference))
        << "colours " << surface << " and " << perimeter;
    EXPECT_NE(std::count(fast.begin(), fast.end(), 0x12345678u), static_cast<long>(fast.size()));
  }
}

// The fast way is the one taken: the long double rules decide only a handful of points.
TEST(FastPlotPoint, SettlesNearlyEveryPointInDouble) {
  for (const uint8_t fun_mem : {uint8_t{1}, uint8_t{34}, uint8_t{41}}) {
    PlotSettings settings = FileDefaults();
    settings.FunMem = fun_mem;
    HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
    RecordingCanvas canvas(545, 320);
    PlotTarget target{DrawTarget::Screen, 553,     393,    settings.AspectDivisor,
                      settings.Grandezza, &tables, &canvas};
    DrawingState state;
    FastPlotPoint plot(settings, target, FormulaSource::Builtin, state);
    for (int i = 0; i < 401; ++i) {
      const int row = i / 20;  // twenty points a row
      state.point.CurY = -2.0f + 0.01f * static_cast<float>(row);
      state.point.CurX = -2.0f + 0.01f * static_cast<float>(i);
      plot.Plot(0, RowKind::kDense, static_cast<uint32_t>(i));
    }
    const FastPlotCounts& counts = plot.Counts();
    EXPECT_LE(counts.reference_z + counts.reference_tilts + counts.reference_projections, 4)
        << "FunMem " << int{fun_mem};
    EXPECT_EQ(counts.reference_points, 0);
  }
}

}  // namespace
}  // namespace vorta
