/*
 * Drives DrawMesh over the square from -2 to 2 and checks which points it visits, in which order
 * and colour, and how it stops. ScreenDrawing covers counts, failures and a drawing with hidden
 * points; TransparentPage makes each point visible, so the recorded pixels can be turned back into
 * mesh rows and X values. Both share one DrawingState between the traversal and a scripted poll,
 * which notes the state at each call and can stop the drawing. The last part checks the step
 * settings that DrawMesh refuses before it draws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlotFakes.h"
#include "formula/Arithmetic.h"
#include "plot/DrawMesh.h"
#include "plot/PlotTarget.h"
#include "support/CaseName.h"
#include "support/FaultOf.h"

namespace vorta {
namespace {

using test::CaseName;
using test::FaultOf;
using test::FileDefaults;
using test::Pixel;
using test::RecordingCanvas;
using test::RecordingGauges;
using test::ScriptedAbort;

// Colours expected with the default settings: the first for the boundary rows and the two end
// points of each inner row, the second for the points between them.
constexpr uint32_t kPerimetro = 255;
constexpr uint32_t kSuperficie = 0;

// The main window at its design size drawing the built-in Z = 1.
struct ScreenDrawing {
  PlotSettings settings = FileDefaults();
  DrawingState state;
  HorizonTables tables{kScreenMaxColumns, kScreenMinColumns};
  RecordingCanvas canvas{545, 320};
  PlotTarget target{DrawTarget::Screen, 553,     393,    settings.AspectDivisor,
                    settings.Grandezza, &tables, &canvas};
  // Keeps hold of state, so state has to be declared before it. A stop_at of 0 lets the drawing
  // run to its end; n stops it at the nth poll.
  ScriptedAbort abort;

  explicit ScreenDrawing(int stop_at = 0) : abort(state, stop_at) {}
  void Draw(FormulaSource source = FormulaSource::Builtin, std::string_view formula = "") {
    // Divisor and scale were copied into the target at construction, so they are copied again here
    // to let a test change the settings first.
    target.divisor = settings.AspectDivisor;
    target.scale = settings.Grandezza;
    DrawMesh(settings, target, source, formula, state, abort, nullptr);
  }
};

// A page on which no point hides another: Y pushes every row 2000 pixels below the one before,
// all of them below the fresh max, and does not move columns; a unit of X is 200 columns. Every
// point of the mesh is therefore recorded, and each mesh row lies on a canvas row of its own.
struct TransparentPage {
  // The column of X = 0. With 200 columns to a unit, X from -2 to 2 covers 400 columns on either
  // side of about 1052.6, well within the page.
  static constexpr long double kOriginColumn = 2000.0L / 1.9L;
  static constexpr long double kScale = 200.0L;

  PlotSettings settings = FileDefaults();
  DrawingState state;
  HorizonTables tables{kPageMaxColumns, kPageMinColumns};
  RecordingCanvas canvas{2000, 2000};
  PlotTarget target{DrawTarget::Page, 2000, 1000000, 1e30f, 100.0f, &tables, &canvas};
  ScriptedAbort abort;
  RecordingGauges gauges;

  explicit TransparentPage(int stop_at = 0) : abort(state, stop_at) {
    // One unit of Y becomes 200 / 0.001 = 200000 canvas rows, so the default step of 0.01 moves
    // 2000 rows down.
    settings.Prospettiva = -0.001f;
  }
  void Draw() { DrawMesh(settings, target, FormulaSource::Builtin, "", state, abort, &gauges); }

  // The X a recorded column stands for, to within half a column.
  static double XOf(const Pixel& pixel) {
    // Recorded columns are whole numbers, so the result can be off by 0.5 / 200 = 0.0025; the
    // tests allow 0.003.
    return static_cast<double>((pixel.column - kOriginColumn) / kScale);
  }

  // The recorded points grouped by mesh row, in drawing order.
  std::vector<std::vector<Pixel>> Rows() const {
    std::vector<std::vector<Pixel>> rows;
    for (const Pixel& pixel : canvas.pixels) {
      // A change of canvas row starts a new group. This works because neighbouring mesh rows never
      // share a canvas row here. Each new group gets its first pixel at once, so front() has an
      // element.
      if (rows.empty() || rows.back().front().row != pixel.row) rows.emplace_back();
      rows.back().push_back(pixel);
    }
    return rows;
  }
};

// The points follow from the dense rows: two boundary rows of 401, dense rows of 399 and sparse
// rows of 41. For seven dense rows that is 802 + 7 * 399 + 384 * 41 = 19339.
struct CountCase {
  const char* name;
  float spazio_y100;
  int32_t points;
  int32_t dense_rows;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class MeshCountTest : public ::testing::TestWithParam<CountCase> {};

// PointCount includes points hidden behind others, which is why the screen reaches the same totals
// as the transparent page, while the canvas is only checked for not being empty.
TEST_P(MeshCountTest, ScreenCountsEveryPoint) {
  ScreenDrawing drawing;
  drawing.settings.SpazioY100 = GetParam().spazio_y100;
  drawing.Draw();
  EXPECT_EQ(drawing.state.PointCount, GetParam().points);
  EXPECT_EQ(drawing.abort.polls.size(), 391u);  // once per inner row
  EXPECT_FALSE(drawing.state.Interrupted);
  EXPECT_FALSE(drawing.canvas.pixels.empty());
}

TEST_P(MeshCountTest, RowsHaveTheirKindsAndColours) {
  TransparentPage page;
  page.settings.SpazioY100 = GetParam().spazio_y100;
  page.Draw();
  EXPECT_EQ(static_cast<int32_t>(page.canvas.pixels.size()), GetParam().points);
  const std::vector<std::vector<Pixel>> rows = page.Rows();
  ASSERT_EQ(rows.size(), 1u + 391u + 1u);
  for (const std::vector<Pixel>* boundary : {&rows.front(), &rows.back()}) {
    // The boundary rows step X by DefinizioneY, not DefinizioneX: 4 / 0.01 = 400 steps, so 401
    // points.
    ASSERT_EQ(boundary->size(), 401u);
    for (const Pixel& pixel : *boundary) ASSERT_EQ(pixel.colour, kPerimetro);
    EXPECT_NEAR(TransparentPage::XOf(boundary->front()), -2.0, 0.003);
    EXPECT_NEAR(TransparentPage::XOf(boundary->back()), 2.0, 0.003);
  }
  int32_t dense_rows = 0;
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    const std::vector<Pixel>& row = rows[i];
    // A sparse row has 39 surface points from -1.9 to 1.9 in steps of 0.1, a dense one 397 from
    // -1.99 to 1.97 in steps of 0.01; the two edge points make 41 and 399.
    ASSERT_TRUE(row.size() == 41u || row.size() == 399u) << "inner row " << i;
    EXPECT_EQ(row.front().colour, kPerimetro);
    EXPECT_EQ(row.back().colour, kPerimetro);
    for (std::size_t p = 1; p + 1 < row.size(); ++p) ASSERT_EQ(row[p].colour, kSuperficie);
    EXPECT_NEAR(TransparentPage::XOf(row.front()), -2.0, 0.003);
    EXPECT_NEAR(TransparentPage::XOf(row.back()), 2.0, 0.003);
    const double first_surface = row.size() == 399u ? -1.99 : -1.9;
    // Surface points stop at a limit of 1.97. A sparse row already ends at 1.9, because its next
    // step would reach 2.0.
    const double last_surface = row.size() == 399u ? 1.97 : 1.9;
    EXPECT_NEAR(TransparentPage::XOf(row[1]), first_surface, 0.003);
    EXPECT_NEAR(TransparentPage::XOf(row[row.size() - 2]), last_surface, 0.003);
    if (row.size() == 399u) ++dense_rows;
  }
  EXPECT_EQ(dense_rows, GetParam().dense_rows);
}

// The row counter must equal SpazioY100 exactly for a dense row, so 25.5 and -3 give none. With 0
// each inner row is dense; with 1 every other one is, 196 of 391.
INSTANTIATE_TEST_SUITE_P(SpazioY100, MeshCountTest,
                         ::testing::Values(CountCase{"Default50", 50.0f, 19339, 7},
                                           CountCase{"Zero", 0.0f, 156811, 391},
                                           CountCase{"One", 1.0f, 87001, 196},
                                           CountCase{"NotWhole", 25.5f, 16833, 0},
                                           CountCase{"Negative", -3.0f, 16833, 0}),
                         CaseName());

TEST(MeshRowsTest, DenseRowsComeAtTheirPlaces) {
  TransparentPage page;
  page.Draw();
  const std::vector<std::vector<Pixel>> rows = page.Rows();
  std::vector<std::size_t> dense;
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    if (rows[i].size() == 399u) dense.push_back(i);
  }
  // The first dense row is number SpazioY100, and the counter then needs 51 rows to match again:
  // 50, 101, 152 and so on. With seven matches the last is 50 + 6 * 51 = 356.
  EXPECT_EQ(dense, (std::vector<std::size_t>{50, 101, 152, 203, 254, 305, 356}));
}

TEST(MeshRowsTest, SpazioY100OneAlternatesBeginningDense) {
  TransparentPage page;
  page.settings.SpazioY100 = 1.0f;
  page.Draw();
  const std::vector<std::vector<Pixel>> rows = page.Rows();
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), i % 2 == 1 ? 399u : 41u) << "inner row " << i;
  }
}

TEST(MeshRowsTest, RowsRunFromNearToFarWithAccumulatedY) {
  TransparentPage page;
  page.Draw();
  const std::vector<std::vector<Pixel>> rows = page.Rows();
  // The canvas row of a mesh row gives its Y back: row = 1000000/1.8 - (1 - Y/0.001) * 200.
  const auto y_of = [](const std::vector<Pixel>& row) {
    // Solves that formula for Y. For Y = -2 the row is about 555555.6 - 200 - 400000 = 155355.6,
    // and one canvas row stands for 0.000005 of Y.
    return static_cast<double>((row.front().row - 1000000.0L / 1.8L + 200.0L) / 200000.0L);
  };
  EXPECT_NEAR(y_of(rows.front()), -2.0, 1e-5);
  EXPECT_NEAR(y_of(rows[1]), -1.99, 1e-5);
  // The tolerance widens from here on, because Y is a float summed step by step and its rounding
  // error grows with the rows.
  EXPECT_NEAR(y_of(rows[50]), -1.5, 1e-4);
  EXPECT_NEAR(y_of(rows[391]), 1.91, 2e-3);  // the last inner row
  EXPECT_NEAR(y_of(rows.back()), 1.92, 2e-3);
  // This row is nominally at 1.9, but the accumulated sum falls just short of the limit, so one
  // more inner row follows. That is why there are 391 inner rows and not 390.
  EXPECT_LT(y_of(rows[390]), 1.9);
  EXPECT_GE(y_of(rows[391]), 1.9 - 1e-5);
}

TEST(MeshRowsTest, WideSpazioXDrawsOneSurfacePointBeyondTheSquare) {
  TransparentPage page;
  // The first surface point is at -2 + 5 = 3 and is drawn before the row end is tested, so a
  // sparse row has one surface point however wide the step. Dense rows step by DefinizioneX and do
  // not change.
  page.settings.SpazioX = 5.0f;
  page.Draw();
  const std::vector<std::vector<Pixel>> rows = page.Rows();
  ASSERT_EQ(rows.size(), 393u);
  int32_t sparse_rows = 0;
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    if (rows[i].size() == 399u) continue;
    ASSERT_EQ(rows[i].size(), 3u) << "inner row " << i;
    EXPECT_NEAR(TransparentPage::XOf(rows[i][0]), -2.0, 0.003);
    EXPECT_NEAR(TransparentPage::XOf(rows[i][1]), 3.0, 0.003);
    EXPECT_EQ(rows[i][1].colour, kSuperficie);
    EXPECT_NEAR(TransparentPage::XOf(rows[i][2]), 2.0, 0.003);
    ++sparse_rows;
  }
  EXPECT_EQ(sparse_rows, 391 - 7);
  // The second gauge gets the surface point's X, so the value 3 appears once for each sparse row.
  EXPECT_EQ(std::count(page.gauges.gauge2.begin(), page.gauges.gauge2.end(), 3), sparse_rows);
}

// The two limits are extended constants: the float nearest 1.97 lies above 1.97, the float
// nearest 1.9 below 1.9.
TEST(MeshLimitsTest, SurfacePointOnTheFloatNearest197IsPastTheRowEnd) {
  TransparentPage page;
  // The first surface point, at -0.015, is drawn. The second lands on 1.97f, which is just above
  // the extended limit, and is not. Comparing with a float limit could let it through and give
  // four points.
  page.settings.SpazioX = 1.985f;  // -2 + 1.985 + 1.985 gives exactly 1.97f
  page.Draw();
  const std::vector<std::vector<Pixel>> rows = page.Rows();
  ASSERT_EQ(rows.size(), 393u);
  ASSERT_EQ(rows[1].size(), 3u);
  EXPECT_NEAR(TransparentPage::XOf(rows[1][1]), -0.015, 0.003);
}

TEST(MeshLimitsTest, InnerRowOnTheFloatNearest19IsFollowedByOneMore) {
  ScreenDrawing drawing;
  // Ten steps from -2 end on 1.9f, which is still below the extended limit, so an eleventh row is
  // drawn at 2.29. The screen polls once per inner row, hence eleven polls.
  drawing.settings.DefinizioneY = 0.39000001f;  // the tenth step lands on exactly 1.9f
  drawing.Draw();
  ASSERT_EQ(drawing.abort.polls.size(), 11u);
  EXPECT_EQ(drawing.abort.polls[9].y, 1.9f);
  EXPECT_NEAR(drawing.abort.polls[10].y, 2.29f, 1e-5f);
}

// The row counter is 16 bits wide: it wraps before it can reach a SpazioY100 above 65535.
TEST(MeshLimitsTest, RowCounterWrapsAt16Bits) {
  const auto count = [](float spazio_y100) {
    ScreenDrawing drawing;
    drawing.settings.DefinizioneY = 5e-5f;  // about 78 000 inner rows
    drawing.settings.SpazioY100 = spazio_y100;
    drawing.Draw();
    return drawing.state.PointCount;
  };
  // A negative SpazioY100 never matches the counter, so this is the count with sparse inner rows
  // alone.
  const int32_t no_dense_row = count(-1.0f);
  // The counter reaches 60000 once within the 78 000 rows, and too few are left for a second
  // match. One row therefore turns from 41 points to 399, adding 358.
  EXPECT_EQ(count(60000.0f), no_dense_row + (399 - 41));
  // A wider counter would reach 70000 before the rows run out and add a dense row here as well.
  EXPECT_EQ(count(70000.0f), no_dense_row);
}

TEST(MeshAbortTest, ScreenStopsAfterTheThirdInnerRow) {
  ScreenDrawing drawing(3);
  drawing.Draw();
  EXPECT_TRUE(drawing.state.Interrupted);
  ASSERT_EQ(drawing.abort.polls.size(), 3u);
  // The near boundary row and three sparse inner rows, nothing of the far row.
  EXPECT_EQ(drawing.state.PointCount, 401 + 3 * 41);
  EXPECT_EQ(drawing.abort.polls[2].point_count, drawing.state.PointCount);
  // The state keeps the last point drawn: the third inner row, at -2 + 3 * 0.01, and its right
  // edge, X = 2.
  EXPECT_NEAR(drawing.state.point.CurY, -1.97f, 1e-5f);
  EXPECT_EQ(drawing.state.point.CurX, 2.0f);
}

// Unlike the screen, the page also polls within the boundary rows, so it can stop in the middle of
// one. The stop leaves Interrupted false; the screen sets it.
TEST(MeshAbortTest, PageStopsRightAfterABoundaryPoint) {
  TransparentPage page(5);
  page.Draw();
  ASSERT_EQ(page.canvas.pixels.size(), 5u);
  EXPECT_EQ(page.Rows().size(), 1u);
  EXPECT_TRUE(page.gauges.gauge1.empty());
  EXPECT_TRUE(page.gauges.gauge2.empty());
  EXPECT_FALSE(page.state.Interrupted);
  // The poll comes after the step to the next point.
  EXPECT_NEAR(page.abort.polls.back().x, -1.95f, 1e-5f);
}

TEST(MeshAbortTest, PageStopsAfterAnInnerRowWithoutInterrupted) {
  // The near row uses up 401 polls, one per point, so poll 403 is the one after the second inner
  // row.
  TransparentPage page(401 + 2);
  page.Draw();
  EXPECT_EQ(page.canvas.pixels.size(), 401u + 2 * 41);
  EXPECT_EQ(page.gauges.gauge1.size(), 2u);
  EXPECT_FALSE(page.state.Interrupted);
}

TEST(MeshAbortTest, PagePollsAfterEveryBoundaryPointAndEveryInnerRow) {
  TransparentPage page;
  page.Draw();
  EXPECT_EQ(page.abort.polls.size(), 401u + 391u + 401u);
  EXPECT_FALSE(page.state.Interrupted);
}

TEST(MeshGaugesTest, PageShowsRowsAndSurfacePoints) {
  TransparentPage page;
  page.Draw();
  const std::vector<int32_t>& gauge1 = page.gauges.gauge1;
  ASSERT_EQ(gauge1.size(), 391u);
  // The first gauge shows ten times Y, rounded, and is moved before Y steps on. Each entry
  // therefore belongs to the row before: -2.0 gives -20, then -1.99 gives -19.9 and again -20.
  EXPECT_EQ(gauge1[0], -20);  // still the near row's Y
  EXPECT_EQ(gauge1[1], -20);  // -19.9
  EXPECT_EQ(gauge1.back(), 19);
  for (std::size_t i = 1; i < gauge1.size(); ++i) ASSERT_LE(gauge1[i - 1], gauge1[i]);
  const std::vector<int32_t>& gauge2 = page.gauges.gauge2;
  // The boundary rows and the two edge points of each inner row do not move this gauge: 19339 -
  // 802 - 782 = 17755.
  EXPECT_EQ(gauge2.size(), 19339u - 2 * 401 - 2 * 391);  // one per surface point
  // X is rounded, not cut off: the first surface point, at -1.9, shows as -2.
  EXPECT_EQ(gauge2.front(), -2);
  for (const int32_t position : gauge2) {
    ASSERT_GE(position, -2);
    ASSERT_LE(position, 2);
  }
}

// The gauges are passed in here, so it is the screen target that keeps them still, not a missing
// pointer.
TEST(MeshGaugesTest, ScreenMovesNoGauges) {
  ScreenDrawing drawing;
  RecordingGauges gauges;
  DrawMesh(drawing.settings, drawing.target, FormulaSource::Builtin, "", drawing.state,
           drawing.abort, &gauges);
  EXPECT_TRUE(gauges.gauge1.empty());
  EXPECT_TRUE(gauges.gauge2.empty());
}

TEST(MeshFailureTest, FailingPointEndsTheDrawingUncounted) {
  ScreenDrawing drawing;
  // Fails at the first point of the first row beyond Y = 1.
  EXPECT_EQ(FaultOf([&] { drawing.Draw(FormulaSource::Typed, "SQRT(1-Y)"); }),
            ArithmeticFault::kInvalidOperation);
  // The state is left at the point that failed, so the caller can tell where the formula broke
  // down.
  EXPECT_EQ(drawing.state.point.CurX, -2.0f);
  EXPECT_GT(drawing.state.point.CurY, 1.0f);
  ASSERT_FALSE(drawing.abort.polls.empty());
  EXPECT_LE(drawing.abort.polls.back().y, 1.0f);
  // Everything up to the previous row was counted, the failing point was not.
  EXPECT_EQ(drawing.state.PointCount, drawing.abort.polls.back().point_count);
  EXPECT_FALSE(drawing.state.Interrupted);
}

TEST(MeshFailureTest, PosizioneXZeroFailsTheFirstPoint) {
  ScreenDrawing drawing;
  drawing.settings.PosizioneX = 0.0f;
  EXPECT_THROW(drawing.Draw(), ArithmeticError);
  // The fault comes before the first point is counted, drawn or polled.
  EXPECT_EQ(drawing.state.PointCount, 0);
  EXPECT_TRUE(drawing.canvas.pixels.empty());
  EXPECT_TRUE(drawing.abort.polls.empty());
}

TEST(MeshFailureTest, BuiltinEntry04FailsWhereSinYIsZero) {
  // With DefinizioneY 0.5 the rows fall on Y = -2, -1.5, ..., so one of them is Y = 0.
  ScreenDrawing drawing;
  // Steps of 0.5 are exact in a float, so the fourth inner row falls on 0 itself and not on a tiny
  // remainder, as it could with 0.01.
  drawing.settings.DefinizioneY = 0.5f;
  // FunMem counts the entries from 0, so 3 is entry 04.
  drawing.settings.FunMem = 3;
  EXPECT_EQ(FaultOf([&] { drawing.Draw(); }), ArithmeticFault::kDivisionByZero);
  EXPECT_EQ(drawing.state.point.CurY, 0.0f);
  EXPECT_EQ(drawing.state.point.CurX, -2.0f);
  // Near row (9 points) and the inner rows at -1.5, -1 and -0.5 (41 points each).
  EXPECT_EQ(drawing.state.PointCount, 9 + 3 * 41);
}

// The cut at 100 characters has to come before the formula is evaluated, or Z would be 20.
TEST(MeshFormulaTest, TypedFormulaKeepsItsFirstHundredCharacters) {
  // "10+0+0...+0" is 100 characters and gives 10; the 20 that follow would add 10 more.
  std::string formula = "10";
  for (int i = 0; i < 49; ++i) formula += "+0";
  ASSERT_EQ(formula.size(), 100u);
  for (int i = 0; i < 10; ++i) formula += "+1";
  ScreenDrawing drawing;
  drawing.Draw(FormulaSource::Typed, formula);
  EXPECT_EQ(drawing.state.formula.FormulaLen, 100);
  EXPECT_EQ(drawing.state.point.CurZ, 10.0f);
  EXPECT_EQ(drawing.state.PointCount, 19339);
}

TEST(MeshFormulaTest, EachTypedDrawingLoadsTheFieldAnewAndBuiltinLeavesIt) {
  ScreenDrawing drawing;
  drawing.Draw(FormulaSource::Typed, "X*12");
  // Shorter than the formula before it on purpose: if the old last character stayed in use, Z at X
  // = 2 would be 24 instead of 2.
  drawing.Draw(FormulaSource::Typed, "X*1");
  EXPECT_EQ(drawing.state.formula.FormulaLen, 3);
  EXPECT_NEAR(drawing.state.point.CurZ, 2.0f, 0.01f);  // X*1 at the far row's last point
  drawing.settings.FunMem = 4;                         // X*Y
  // The text would fail if it were evaluated. A built-in drawing ignores it and leaves the length
  // of the last typed formula, 3, in the state.
  drawing.Draw(FormulaSource::Builtin, "SQRT(-1)");
  EXPECT_EQ(drawing.state.formula.FormulaLen, 3);
}

// The same tables serve both drawings. Horizons left from the first would hide points of the
// second, and the recorded pixels would differ.
TEST(MeshTablesTest, EachDrawingStartsFromFreshTables) {
  ScreenDrawing drawing;
  drawing.Draw();
  const std::vector<Pixel> first = drawing.canvas.pixels;
  drawing.canvas.pixels.clear();
  drawing.Draw();
  EXPECT_EQ(drawing.canvas.pixels, first);
}

struct StepCase {
  const char* name;
  float spazio_x;
  float definizione_x;
  float definizione_y;
  // The expected message, empty when the steps are usable.
  const char* problem;
};

// Test names and failure messages show the case by its name.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class MeshStepProblemTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MeshStepProblemTest, NamesTheSettingThatCannotAdvance) {
  PlotSettings settings = FileDefaults();
  settings.SpazioX = GetParam().spazio_x;
  settings.DefinizioneX = GetParam().definizione_x;
  settings.DefinizioneY = GetParam().definizione_y;
  EXPECT_EQ(MeshStepProblem(settings), GetParam().problem);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Adding exactly half the gap between two neighbouring floats is a tie that can round back to the
// old value: 1 + 2^-24 gives 1 again, and 2 + 2^-23 gives 2. These are therefore the largest steps
// that can get stuck.
const float kHalfSpacingAtOne = std::ldexp(1.0f, -24);
const float kHalfSpacingAtTwo = std::ldexp(1.0f, -23);
constexpr char kNone[] = "";
constexpr char kSpazioXPositive[] = "Il valore di SpazioX deve essere maggiore di zero.";
constexpr char kDefXPositive[] = "Il valore di DefinizioneX deve essere maggiore di zero.";
constexpr char kDefYPositive[] = "Il valore di DefinizioneY deve essere maggiore di zero.";
// \xE8 is the single Latin-1 byte for e with a grave accent. The space after it matters, because a
// hex escape would swallow a following hex digit.
constexpr char kDefYLarge[] = "Il valore di DefinizioneY \xE8 troppo grande.";
constexpr char kSpazioXSmall[] =
    "Il valore di SpazioX \xE8 troppo piccolo: deve essere almeno 0,00000006.";
constexpr char kDefXSmall[] =
    "Il valore di DefinizioneX \xE8 troppo piccolo: deve essere almeno 0,00000006.";
constexpr char kDefYSmall[] =
    "Il valore di DefinizioneY \xE8 troppo piccolo: deve essere almeno 0,00000012.";

// Zero, minus zero, negative values and NaN fail the test for being above zero; infinity has a
// message of its own. The JustEnough cases lie right above the ties: 6e-8 over about 5.96e-8, and
// 1.2e-7 over about 1.192e-7. With several bad settings the first one is reported, in the order
// SpazioX, DefinizioneX, DefinizioneY.
INSTANTIATE_TEST_SUITE_P(
    Steps, MeshStepProblemTest,
    ::testing::Values(
        StepCase{"Defaults", 0.1f, 0.01f, 0.01f, kNone},
        StepCase{"LargeStepsAdvance", 5.0f, 3e38f, 10.0f, kNone},
        StepCase{"SpazioXZero", 0.0f, 0.01f, 0.01f, kSpazioXPositive},
        StepCase{"SpazioXNegative", -0.1f, 0.01f, 0.01f, kSpazioXPositive},
        StepCase{"DefinizioneXNaN", 0.1f, kNaN, 0.01f, kDefXPositive},
        StepCase{"DefinizioneYNegativeZero", 0.1f, 0.01f, -0.0f, kDefYPositive},
        StepCase{"DefinizioneYInfinite", 0.1f, 0.01f, kInf, kDefYLarge},
        StepCase{"SpazioXHalfSpacing", kHalfSpacingAtOne, 0.01f, 0.01f, kSpazioXSmall},
        StepCase{"DefinizioneXTiny", 0.1f, 5e-8f, 0.01f, kDefXSmall},
        StepCase{"DefinizioneXJustEnough", 0.1f, 6e-8f, 0.01f, kNone},
        // DefinizioneY also steps the boundary rows, which must step off X = 2.
        StepCase{"DefinizioneYStuckAtTwo", 0.1f, 0.01f, 1e-7f, kDefYSmall},
        StepCase{"DefinizioneYHalfSpacingAtTwo", 0.1f, 0.01f, kHalfSpacingAtTwo, kDefYSmall},
        StepCase{"DefinizioneYJustEnough", 0.1f, 0.01f, 1.2e-7f, kNone},
        StepCase{"FirstInFileOrder", 0.0f, 0.0f, 0.0f, kSpazioXPositive},
        StepCase{"ThenDefinizioneX", 0.1f, 0.0f, 0.0f, kDefXPositive}),
    CaseName());

// With a step of 0 a dense row would never reach its end, so the check has to run before the
// traversal. The exception carries the same text that MeshStepProblem returns, and neither the
// count nor the canvas is touched.
TEST(MeshStepProblemTest, DrawMeshRefusesStepsThatCannotAdvance) {
  ScreenDrawing drawing;
  drawing.settings.DefinizioneX = 0.0f;
  EXPECT_THAT([&] { drawing.Draw(); },
              ::testing::ThrowsMessage<std::invalid_argument>(::testing::StrEq(kDefXPositive)));
  EXPECT_EQ(drawing.state.PointCount, 0);
  EXPECT_TRUE(drawing.canvas.pixels.empty());
}

}  // namespace
}  // namespace vorta
