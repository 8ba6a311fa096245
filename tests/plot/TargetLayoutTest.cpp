// The targets as the window and the print dialog build them: aspect, origin, scale, tilt, and
// the title's place.
#include <gtest/gtest.h>

#include "PlotFakes.h"
#include "formula/Arithmetic.h"
#include "plot/PlotPoint.h"
#include "plot/TargetLayout.h"

namespace vorta {
namespace {

using test::FileDefaults;
using test::Pixel;
using test::RecordingCanvas;

TEST(TargetLayoutTest, AspectOfALetterPageInLandscape) {
  EXPECT_NEAR(PageAspectOf(3300, 2550), 1.2941, 0.0001);
  // Rounded once to float from the exact quotient.
  EXPECT_EQ(PageAspectOf(3300, 2550), static_cast<float>(3300.0L / 2550.0L));
}

TEST(TargetLayoutTest, PageWithoutHeightFailsLikeAnyZeroDivisor) {
  try {
    PageAspectOf(3300, 0);
    FAIL() << "no failure";
  } catch (const ArithmeticError& error) {
    EXPECT_EQ(error.fault(), ArithmeticFault::kDivisionByZero);
  }
  try {
    PageAspectOf(0, 0);
    FAIL() << "no failure";
  } catch (const ArithmeticError& error) {
    EXPECT_EQ(error.fault(), ArithmeticFault::kInvalidOperation);
  }
}

// The worked points of both targets, each with the mesh point and Z that the surface Z = Y gives
// there, through the targets the window and the print dialog build.
TEST(TargetLayoutTest, TargetsPutTheWorkedPointsInPlace) {
  struct Case {
    DrawTarget kind;
    float x, y;
    int32_t column, row;
  };
  const Case cases[] = {
      {DrawTarget::Screen, 0, 0, 291, 218}, {DrawTarget::Screen, 1, 0, 341, 228},
      {DrawTarget::Screen, 0, 1, 329, 143}, {DrawTarget::Page, 0, 0, 1737, 1417},
      {DrawTarget::Page, 1, 0, 1837, 1417}, {DrawTarget::Page, 0, 1, 1814, 1267},
  };
  const PlotSettings settings = FileDefaults();
  for (const Case& c : cases) {
    const bool screen = c.kind == DrawTarget::Screen;
    HorizonTables tables = screen ? HorizonTables(kScreenMaxColumns, kScreenMinColumns)
                                  : HorizonTables(kPageMaxColumns, kPageMinColumns);
    RecordingCanvas canvas(screen ? 553 : 3300, screen ? 393 : 2550);
    PlotTarget target = screen ? ScreenTarget(553, 393, settings, tables, canvas)
                               : PageTarget(3300, 2550, PageAspectOf(3300, 2550),
                                            settings.Grandezza, tables, canvas);
    DrawingState state;
    state.formula.Load("Y");
    state.point.CurX = c.x;
    state.point.CurY = c.y;
    PlotPoint(settings, target, FormulaSource::Typed, 7, state);
    ASSERT_EQ(canvas.pixels.size(), 1u);
    EXPECT_EQ(canvas.pixels[0], (Pixel{c.column, c.row, 7})) << c.x << "," << c.y;
    // Only the screen counts its points.
    EXPECT_EQ(state.PointCount, screen ? 1 : 0);
  }
}

TEST(TargetLayoutTest, TitleIsCentredWithTheHalfTruncatedTowardsZero) {
  struct Case {
    int32_t page_width, text_width, left;
  };
  const Case cases[] = {
      {3300, 120, 1590},
      {3300, 121, 1589},
      {3300, 0, 1650},
      // Wider than the page: -0.5 goes to 0 and -1.5 to -1, not down to -1 and -2.
      {3300, 3301, 0},
      {3300, 3303, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleLeft(c.page_width, c.text_width), c.left) << c.text_width;
  }
}

}  // namespace
}  // namespace vorta
