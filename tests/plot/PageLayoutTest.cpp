// The page target as the print dialog builds it: aspect, origin, scale, no tilt, title place.
#include <gtest/gtest.h>

#include "PlotFakes.h"
#include "formula/Arithmetic.h"
#include "plot/PageLayout.h"
#include "plot/PlotPoint.h"

namespace vorta {
namespace {

using test::FileDefaults;
using test::Pixel;
using test::RecordingCanvas;

TEST(PageLayoutTest, AspectOfALetterPageInLandscape) {
  EXPECT_NEAR(PageAspectOf(3300, 2550), 1.2941, 0.0001);
  // Rounded once to float from the exact quotient.
  EXPECT_EQ(PageAspectOf(3300, 2550), static_cast<float>(3300.0L / 2550.0L));
}

TEST(PageLayoutTest, PageWithoutHeightFailsLikeAnyZeroDivisor) {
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

// The worked page points, each with the mesh point and Z that the surface Z = Y gives there,
// through the target the print dialog builds.
TEST(PageLayoutTest, PageTargetPutsTheWorkedPointsInPlace) {
  struct Case {
    float x, y;
    int32_t column, row;
  };
  const Case cases[] = {{0, 0, 1737, 1417}, {1, 0, 1837, 1417}, {0, 1, 1814, 1267}};
  const PlotSettings settings = FileDefaults();
  for (const Case& c : cases) {
    HorizonTables tables(kPageMaxColumns, kPageMinColumns);
    RecordingCanvas canvas(3300, 2550);
    PlotTarget target =
        PageTarget(3300, 2550, PageAspectOf(3300, 2550), settings.Grandezza, tables, canvas);
    DrawingState state;
    state.formula.Load("Y");
    state.point.CurX = c.x;
    state.point.CurY = c.y;
    PlotPoint(settings, target, FormulaSource::Typed, 7, state);
    ASSERT_EQ(canvas.pixels.size(), 1u);
    EXPECT_EQ(canvas.pixels[0], (Pixel{c.column, c.row, 7})) << c.x << "," << c.y;
    EXPECT_EQ(state.PointCount, 0);  // the page does not count
  }
}

TEST(PageLayoutTest, TitleIsCentredWithTheHalfTruncatedTowardsZero) {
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
