// Where a drawing reached: the rectangle that the horizon tables give holds every pixel the
// plotter set on the canvas, so a window that clears and copies only that rectangle loses none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "PlotFakes.h"
#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "plot/DrawMesh.h"
#include "plot/PlotTarget.h"
#include "support/CaseName.h"

namespace vorta {
namespace {

using test::FileDefaults;
using test::Pixel;
using test::RecordingCanvas;
using test::ScriptedAbort;

struct ReachCase {
  const char* name;
  float grandezza;
  float posizione_x;
  float posizione_y;
  int stop_at;  // the abort poll that stops the drawing; 0: none
  bool on_canvas;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

const ReachCase kCases[] = {
    {"Defaults", 50.0f, 1.9f, 1.8f, 0, true},
    // Far larger than the canvas: points left, right, above and below it.
    {"SpillsOverEveryEdge", 400.0f, 1.9f, 1.8f, 0, true},
    // The origin near the canvas's corner.
    {"CutByTheTopLeftCorner", 120.0f, 12.0f, 9.0f, 0, true},
    {"StoppedAfterThreeRows", 50.0f, 1.9f, 1.8f, 3, true},
    // The origin at five widths to the right: nothing falls on the canvas.
    {"BesideTheCanvas", 50.0f, 0.2f, 1.8f, 0, false},
};

class HorizonReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(HorizonReach, HoldsEveryPixelSetOnTheCanvas) {
  const ReachCase& c = GetParam();
  constexpr int32_t kWidth = 545;
  constexpr int32_t kHeight = 320;
  for (const MeshEvaluation evaluation :
       {MeshEvaluation::kLanes, MeshEvaluation::kFast, MeshEvaluation::kReference}) {
    for (int fun_mem = 0; fun_mem < static_cast<int>(kBuiltinCount); ++fun_mem) {
      SCOPED_TRACE(::testing::Message()
                   << "FunMem " << fun_mem << ", evaluation " << static_cast<int>(evaluation));
      PlotSettings settings = FileDefaults();
      settings.FunMem = static_cast<uint8_t>(fun_mem);
      settings.Grandezza = c.grandezza;
      settings.PosizioneX = c.posizione_x;
      settings.PosizioneY = c.posizione_y;
      HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
      RecordingCanvas canvas(kWidth, kHeight);
      PlotTarget target{DrawTarget::Screen, 553,     393,    settings.AspectDivisor,
                        settings.Grandezza, &tables, &canvas};
      DrawingState state;
      ScriptedAbort abort(state, c.stop_at);
      try {
        DrawMesh(settings, target, FormulaSource::Builtin, "", state, abort, nullptr, evaluation);
      } catch (const ArithmeticError&) {
        // What was drawn before the failing point counts as well.
      }
      const PixelRect reached = tables.Reached(kWidth, kHeight);
      PixelRect drawn{kWidth, kHeight, 0, 0};
      for (const Pixel& pixel : canvas.pixels) {
        if (pixel.column < 0 || pixel.row < 0 || pixel.column >= kWidth || pixel.row >= kHeight) {
          continue;
        }
        drawn.left = std::min(drawn.left, pixel.column);
        drawn.top = std::min(drawn.top, pixel.row);
        drawn.right = std::max(drawn.right, pixel.column + 1);
        drawn.bottom = std::max(drawn.bottom, pixel.row + 1);
      }
      if (drawn.Empty()) {
        EXPECT_TRUE(reached.Empty());
        EXPECT_FALSE(c.on_canvas && fun_mem == 0) << "nothing of Z = 1 was drawn";
        continue;
      }
      EXPECT_TRUE(c.on_canvas);
      EXPECT_LE(reached.left, drawn.left);
      EXPECT_LE(reached.top, drawn.top);
      EXPECT_GE(reached.right, drawn.right);
      EXPECT_GE(reached.bottom, drawn.bottom);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HorizonReach, ::testing::ValuesIn(kCases), test::CaseName());

TEST(HorizonReach, FreshTablesReachNothing) {
  HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
  EXPECT_TRUE(tables.Reached(545, 320).Empty());
  tables.Record(7, 0);
  tables.Record(9, 319);
  const PixelRect reached = tables.Reached(545, 320);
  EXPECT_EQ(reached.left, 7);
  EXPECT_EQ(reached.top, 0);
  EXPECT_EQ(reached.right, 10);
  EXPECT_EQ(reached.bottom, 320);
  // A canvas narrower than the columns recorded, and one of no height.
  EXPECT_TRUE(tables.Reached(7, 320).Empty());
  EXPECT_TRUE(tables.Reached(545, 0).Empty());
  tables.Reset(545);
  EXPECT_TRUE(tables.Reached(545, 320).Empty());
}

}  // namespace
}  // namespace vorta
