/*
 * Plots one point at a time through PlotPoint and compares exact pixels, both horizon tables, the
 * point count and the arithmetic failure. Two fixtures each own the settings, state, tables,
 * canvas and target of a drawing: one uses the default projection, the other a projection
 * simplified to one pixel per unit. A test adjusts a fixture's members, calls Plot, which puts X
 * and Y into the state before PlotPoint runs, and then inspects what was left behind. The tables,
 * canvas and count carry over from call to call within a fixture, so a sequence of points depends
 * on its order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PlotFakes.h"
#include "formula/Arithmetic.h"
#include "plot/PlotPoint.h"
#include "plot/PlotTarget.h"
#include "support/CaseName.h"
#include "support/FaultOf.h"

namespace vorta {

// Test names show a target by its name (found by lookup in the enum's own namespace).
void PrintTo(DrawTarget kind, std::ostream* os) {
  *os << (kind == DrawTarget::Screen ? "Screen" : "Page");
}

namespace {

using test::FileDefaults;
using test::Pixel;
using test::RecordingCanvas;

// Every point is plotted in this one colour, so comparing whole Pixel values also checks that the
// colour reaches the canvas unchanged.
constexpr uint32_t kColour = 0x00ABCDEFu;

// Copies both tables row by row, so that a snapshot taken before a point can be compared with ==
// afterwards. Each table is read to its own width, which may differ, and a change of width would
// make the snapshots unequal too.
std::pair<std::vector<int32_t>, std::vector<int32_t>> Contents(const HorizonTables& tables) {
  std::pair<std::vector<int32_t>, std::vector<int32_t>> contents;
  for (int32_t c = 0; c < tables.MaxColumns(); ++c) contents.first.push_back(tables.MaxRow(c));
  for (int32_t c = 0; c < tables.MinColumns(); ++c) contents.second.push_back(tables.MinRow(c));
  return contents;
}

// The screen and the page of the worked examples, with the settings of a fresh settings file.
class ProjectionFixture {
 public:
  // The target points at this object's own tables and canvas, so a copied or moved fixture would
  // still draw into the old one. It also holds its own divisor and scale: changing settings_ after
  // construction does not alter those two, which is why the failure test writes them to target_.
  explicit ProjectionFixture(DrawTarget kind)
      : tables_(kind == DrawTarget::Screen ? HorizonTables(kScreenMaxColumns, kScreenMinColumns)
                                           : HorizonTables(kPageMaxColumns, kPageMinColumns)),
        canvas_(kind == DrawTarget::Screen ? 553 : 3300, kind == DrawTarget::Screen ? 393 : 2550) {
    if (kind == DrawTarget::Screen) {
      target_ = {kind, 553, 393, settings_.AspectDivisor, settings_.Grandezza, &tables_, &canvas_};
    } else {
      // The page takes its divisor from its own shape, 3300 / 2550 = 1.2941, rounded to float,
      // where the screen takes AspectDivisor from the settings.
      const float page_aspect = StoreFloat(Divide(3300, 2550));
      target_ = {kind, 3300, 2550, page_aspect, settings_.Grandezza, &tables_, &canvas_};
    }
  }

  // Returns every pixel recorded since construction, not just the new one. Comparing the result
  // with a one-element vector therefore also proves that a single point set exactly one pixel.
  std::vector<Pixel> Plot(FormulaSource source, float x, float y) {
    state_.point.CurX = x;
    state_.point.CurY = y;
    PlotPoint(settings_, target_, source, kColour, state_);
    return canvas_.pixels;
  }

  PlotSettings settings_ = FileDefaults();
  DrawingState state_;
  HorizonTables tables_;
  RecordingCanvas canvas_;
  PlotTarget target_;
};

struct ProjectionCase {
  const char* name;
  DrawTarget kind;
  float x;
  float y;  // Z = |Y| built in (entry 16), and Z = Y typed
  int32_t column;
  int32_t row;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class ProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTest, BuiltinSourceLandsOnThePixel) {
  const ProjectionCase& c = GetParam();
  ProjectionFixture fixture(c.kind);
  // FunMem counts from 0, so 15 selects entry 16. Its |Y| equals the typed Y for the cases' y of 0
  // and 1, which lets both tests share one set of expected pixels; a negative y would separate
  // them.
  fixture.settings_.FunMem = 15;
  EXPECT_EQ(fixture.Plot(FormulaSource::Builtin, c.x, c.y),
            (std::vector<Pixel>{{c.column, c.row, kColour}}));
}

TEST_P(ProjectionTest, TypedSourceLandsOnThePixel) {
  const ProjectionCase& c = GetParam();
  ProjectionFixture fixture(c.kind);
  fixture.state_.formula.Load("Y");
  EXPECT_EQ(fixture.Plot(FormulaSource::Typed, c.x, c.y),
            (std::vector<Pixel>{{c.column, c.row, kColour}}));
  // A first point in a column is at once its lowest and its highest, so both tables must hold the
  // same row.
  EXPECT_EQ(fixture.tables_.MaxRow(c.column), c.row);
  EXPECT_EQ(fixture.tables_.MinRow(c.column), c.row);
}

// Origins are the reference size over PosizioneX and PosizioneY, rounded to nearest: 553 / 1.9 =
// 291.05 gives 291, and 2550 / 1.8 = 1416.67 gives 1417. At Y = Z = 1 on the screen the column
// gains 50 / 1.33 = 37.6, giving 329, and the row loses 50 for Z and 50 / 2 for Y, giving 143. The
// page uses twice the scale, so X = 1 moves the column by 100, and its row stays put for want of a
// tilt.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ProjectionTest,
    ::testing::Values(ProjectionCase{"ScreenOrigin", DrawTarget::Screen, 0, 0, 291, 218},
                      ProjectionCase{"ScreenXTilted", DrawTarget::Screen, 1, 0, 341, 228},
                      ProjectionCase{"ScreenYAndZ", DrawTarget::Screen, 0, 1, 329, 143},
                      ProjectionCase{"PageOrigin", DrawTarget::Page, 0, 0, 1737, 1417},
                      ProjectionCase{"PageXUntilted", DrawTarget::Page, 1, 0, 1837, 1417},
                      ProjectionCase{"PageYAndZ", DrawTarget::Page, 0, 1, 1814, 1267}),
    test::CaseName());

// A target on which column = 100 + X and row = 100 - Z for the typed formula Z = Y, on the
// screen as on the page (Y's own shift is negligible; the screen's tilt shifts only X != 0).
class HorizonFixture {
 public:
  HorizonFixture(DrawTarget kind, int32_t canvas_width, int32_t reference_height = 200)
      : tables_(kind == DrawTarget::Screen ? HorizonTables(kScreenMaxColumns, kScreenMinColumns)
                                           : HorizonTables(kPageMaxColumns, kPageMinColumns)),
        canvas_(canvas_width, 200) {
    // The width of 200 over 2 puts the origin at column 100, and the default height does the same
    // for the row. The huge Prospettiva and divisor reduce Y's own shifts to nothing, so that Y
    // acts only through Z.
    settings_.PosizioneX = 2;
    settings_.PosizioneY = 2;
    settings_.Prospettiva = 1e30f;
    // The page doubles the scale, so 0.5 there and 1 on the screen both give one pixel per unit.
    const float scale = kind == DrawTarget::Screen ? 1.0f : 0.5f;
    target_ = {kind, 200, reference_height, 1e30f, scale, &tables_, &canvas_};
    state_.formula.Load("Y");
    tables_.Reset(canvas_width);
  }

  // True when the point set a pixel.
  bool Plot(float x, float y) {
    // The recording canvas keeps pixels outside its bounds too, so a growing count means that
    // PlotPoint passed the point, whether or not it would be visible.
    const std::size_t before = canvas_.pixels.size();
    state_.point.CurX = x;
    state_.point.CurY = y;
    PlotPoint(settings_, target_, FormulaSource::Typed, kColour, state_);
    return canvas_.pixels.size() > before;
  }

  PlotSettings settings_ = FileDefaults();
  DrawingState state_;
  HorizonTables tables_;
  RecordingCanvas canvas_;
  PlotTarget target_;
};

// One point and the state expected after it. The steps build on each other: each expects the
// horizon that the earlier ones left, so they cannot be reordered or removed singly.
struct HorizonStep {
  const char* what;
  float x;
  float y;
  bool drawn;
  int32_t max_row_100;  // column 100 afterwards
  int32_t min_row_100;
};

// Rows grow downwards and Y = Z, so y = -1 is row 101. The first point, row 100, lies beyond both
// start values and sets max and min together; later points are drawn only strictly outside that
// span and then widen one side. Row 103 moves the max from 101 past 102, which is why y = -2 is
// hidden afterwards although nothing was drawn there.
const HorizonStep kHorizonSteps[] = {
    {"first point of a column", 0, 0, true, 100, 100},
    {"same row again", 0, 0, false, 100, 100},
    {"one row below", 0, -1, true, 101, 100},
    {"one row above", 0, 1, true, 101, 99},
    {"exactly on the max", 0, -1, false, 101, 99},
    {"exactly on the min", 0, 1, false, 101, 99},
    {"between max and min", 0, 0, false, 101, 99},
    {"two rows below", 0, -3, true, 103, 99},
    {"inside the widened horizon", 0, -2, false, 103, 99},
    {"same row, fresh column 101", 1, -2, true, 103, 99},
};

class HorizonTest : public ::testing::TestWithParam<DrawTarget> {};

TEST_P(HorizonTest, HidesPointsInsideTheColumnsHorizon) {
  HorizonFixture fixture(GetParam(), 200);
  int32_t steps = 0;
  for (const HorizonStep& step : kHorizonSteps) {
    SCOPED_TRACE(step.what);
    const std::vector<Pixel> before = fixture.canvas_.pixels;
    EXPECT_EQ(fixture.Plot(step.x, step.y), step.drawn);
    if (step.drawn) {
      ASSERT_EQ(fixture.canvas_.pixels.size(), before.size() + 1);
      const int32_t column = 100 + static_cast<int32_t>(step.x);
      EXPECT_EQ(fixture.canvas_.pixels.back(),
                (Pixel{column, 100 - static_cast<int32_t>(step.y), kColour}));
    } else {
      EXPECT_EQ(fixture.canvas_.pixels, before);
    }
    EXPECT_EQ(fixture.tables_.MaxRow(100), step.max_row_100);
    EXPECT_EQ(fixture.tables_.MinRow(100), step.min_row_100);
    ++steps;
    // Hidden points count as well; the page keeps no count.
    EXPECT_EQ(fixture.state_.PointCount, GetParam() == DrawTarget::Screen ? steps : 0);
  }
  // Column 101 received only the last step, row 100 + 2 = 102, and column 99 none. The horizon of
  // one column must not leak into its neighbours.
  EXPECT_EQ(fixture.tables_.MaxRow(101), 102);
  EXPECT_EQ(fixture.tables_.MinRow(101), 102);
  EXPECT_EQ(fixture.tables_.MaxRow(99), kMaxRowStart);
  EXPECT_EQ(fixture.tables_.MinRow(99), kMinRowStart);
}

TEST_P(HorizonTest, ColumnsOutsideTheTablesSetNothing) {
  HorizonFixture fixture(GetParam(), 200);
  const auto before = Contents(fixture.tables_);
  EXPECT_FALSE(fixture.Plot(-150, 0));  // column -50
  EXPECT_FALSE(fixture.Plot(-101, 0));  // column -1
  // Columns covered by the max table alone are past the min table and the canvas.
  const float past_min_table = static_cast<float>(fixture.tables_.MinColumns() - 100);
  // This X lands on column MinColumns(), the first one past the min table. Like the two negative
  // columns it leaves no trace except in the screen's count, which reaches 3.
  EXPECT_FALSE(fixture.Plot(past_min_table, 0));
  EXPECT_TRUE(fixture.canvas_.pixels.empty());
  EXPECT_EQ(Contents(fixture.tables_), before);
  EXPECT_EQ(fixture.state_.PointCount, GetParam() == DrawTarget::Screen ? 3 : 0);
  EXPECT_TRUE(fixture.Plot(past_min_table - 1, 0));  // the last covered column
}

TEST_P(HorizonTest, TablesGrowToAWideCanvas) {
  // Both widths must exceed the tables' least widths, or the tables would not grow to exactly the
  // canvas width.
  const int32_t width = GetParam() == DrawTarget::Screen ? 2000 : 16000;
  HorizonFixture fixture(GetParam(), width);
  EXPECT_EQ(fixture.tables_.MaxColumns(), width);
  EXPECT_EQ(fixture.tables_.MinColumns(), width);
  const float last_column_x = static_cast<float>(width - 1 - 100);
  // On the screen this is X = 1899, column 1999. The repeat is hidden by the row just recorded,
  // while the next column, 2000, is refused because no table covers it.
  EXPECT_TRUE(fixture.Plot(last_column_x, 0));
  EXPECT_FALSE(fixture.Plot(last_column_x, 0));
  EXPECT_FALSE(fixture.Plot(last_column_x + 1, 0));
  // A narrower canvas afterwards still has the tables' least widths, freshly reset.
  fixture.tables_.Reset(10);
  const bool screen = GetParam() == DrawTarget::Screen;
  EXPECT_EQ(fixture.tables_.MaxColumns(), screen ? kScreenMaxColumns : kPageMaxColumns);
  EXPECT_EQ(fixture.tables_.MinColumns(), screen ? kScreenMinColumns : kPageMinColumns);
  for (int32_t c = 0; c < fixture.tables_.MinColumns(); ++c) {
    ASSERT_EQ(fixture.tables_.MaxRow(c), kMaxRowStart);
    ASSERT_EQ(fixture.tables_.MinRow(c), kMinRowStart);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, HorizonTest,
                         ::testing::Values(DrawTarget::Screen, DrawTarget::Page),
                         [](const auto& info) {
                           return info.param == DrawTarget::Screen ? "Screen" : "Page";
                         });

// A first row of 10005 exceeds the fresh max but is not above the fresh min of 10000, so only the
// max moves. The untouched min then still acts as a boundary, which is what hides row 10002 though
// nothing was drawn above it.
TEST(HorizonPageTest, RowsFromTenThousandShowOnlyBelowEverythingDrawn) {
  // Origin row 10000 on a page 20000 pixels tall.
  HorizonFixture fixture(DrawTarget::Page, 200, 20000);
  EXPECT_TRUE(fixture.Plot(0, -5));   // row 10005, below the fresh max 0
  EXPECT_FALSE(fixture.Plot(0, -2));  // row 10002: between 10000 (the fresh min) and 10005
  EXPECT_TRUE(fixture.Plot(0, 1));    // row 9999, above the min
  EXPECT_TRUE(fixture.Plot(0, -6));   // row 10006, below the max
  EXPECT_EQ(fixture.tables_.MaxRow(100), 10006);
  EXPECT_EQ(fixture.tables_.MinRow(100), 9999);
}

struct FailureCase {
  const char* name;
  FormulaSource source;
  uint8_t fun_mem;
  const char* formula;
  float x;
  float y;
  float posizione_x;
  float prospettiva;
  float divisor;
  float scale;
  ArithmeticFault fault;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailingPointTest : public ::testing::TestWithParam<FailureCase> {};

// PlotPoint has to finish every calculation that can fail before it records, draws or counts. Only
// the screen is used, since the page keeps no count to compare.
TEST_P(FailingPointTest, LeavesCanvasTablesAndCountUntouched) {
  const FailureCase& c = GetParam();
  ProjectionFixture fixture(DrawTarget::Screen);
  // One point drawn before, so that the tables and the count are not fresh.
  fixture.Plot(FormulaSource::Builtin, 0, 0);
  const std::vector<Pixel> pixels = fixture.canvas_.pixels;
  const auto tables = Contents(fixture.tables_);
  ASSERT_EQ(fixture.state_.PointCount, 1);

  // The failing values go in only now because the first point needs the working defaults to
  // succeed.
  fixture.settings_.FunMem = c.fun_mem;
  fixture.settings_.PosizioneX = c.posizione_x;
  fixture.settings_.Prospettiva = c.prospettiva;
  fixture.target_.divisor = c.divisor;
  fixture.target_.scale = c.scale;
  fixture.state_.formula.Load(c.formula);
  EXPECT_EQ(test::FaultOf([&] { fixture.Plot(c.source, c.x, c.y); }), c.fault);
  EXPECT_EQ(fixture.canvas_.pixels, pixels);
  EXPECT_EQ(Contents(fixture.tables_), tables);
  EXPECT_EQ(fixture.state_.PointCount, 1);
}

// Values with which the projection works. The first three cases keep all four and fail in the
// formula; each later case replaces exactly one, so the failure can be traced to it.
constexpr float kPx = 1.9f, kPr = 2.0f, kAd = 1.33f, kGr = 50.0f;
constexpr auto kDivZero = ArithmeticFault::kDivisionByZero;
constexpr auto kInvalid = ArithmeticFault::kInvalidOperation;
constexpr auto kBuiltin = FormulaSource::Builtin;
constexpr auto kTyped = FormulaSource::Typed;

// A nonzero value over zero is a division by zero, but 0 / 0 is an invalid operation, hence the
// different fault for Prospettiva at y = 0. Rounding past the int32 limit of 2147483647 is invalid
// as well: X = 2 at scale 2e9 gives a column near 4e9. With X = Y = 0 the column stays at 291, and
// Z = 1 at 3e9 takes the row out of range instead.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailingPointTest,
    ::testing::Values(
        FailureCase{"Entry04AtYZero", kBuiltin, 3, "", 1, 0, kPx, kPr, kAd, kGr, kDivZero},
        FailureCase{"Entry10AtOrigin", kBuiltin, 9, "", 0, 0, kPx, kPr, kAd, kGr, kInvalid},
        FailureCase{"TypedSqrtOfNegative", kTyped, 0, "SQRT(X)", -1, 0, kPx, kPr, kAd, kGr,
                    kInvalid},
        FailureCase{"PosizioneXZero", kBuiltin, 0, "", -2, -2, 0, kPr, kAd, kGr, kDivZero},
        FailureCase{"ProspettivaZeroAtYZero", kBuiltin, 0, "", 1, 0, kPx, 0, kAd, kGr, kInvalid},
        FailureCase{"AspectDivisorZero", kBuiltin, 0, "", 1, 1, kPx, kPr, 0, kGr, kDivZero},
        FailureCase{"ColumnBeyondInt32", kBuiltin, 0, "", 2, 0, kPx, kPr, kAd, 2e9f, kInvalid},
        FailureCase{"RowBeyondInt32", kBuiltin, 0, "", 0, 0, kPx, kPr, kAd, 3e9f, kInvalid}),
    test::CaseName());

}  // namespace
}  // namespace vorta
