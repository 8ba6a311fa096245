// The drawing job on a medium of the test's: prepared, drawn on and finished in that order, with
// the medium's poll and gauges; what came of the drawing reported; a failing drawing ended
// silently; a failing medium abandoned.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlotFakes.h"
#include "formula/Arithmetic.h"
#include "plot/DrawMesh.h"
#include "plot/DrawingJob.h"
#include "plot/TargetLayout.h"

namespace vorta::test {
namespace {

using Steps = std::vector<std::string>;

// The main window's screen at its design size, or a Letter page in landscape, on a recording
// canvas; it notes its steps and fails in the one it is told to.
class RecordingMedium final : public DrawingMedium {
 public:
  explicit RecordingMedium(const PlotSettings& settings) : settings_(settings) {}

  std::optional<PlotTarget> Prepare() override {
    Step("prepare");
    if (nothing_to_draw) return std::nullopt;
    if (kind == DrawTarget::Page) {
      return PageTarget(3300, 2550, PageAspectOf(3300, 2550), settings_.Grandezza, page_tables,
                        page_canvas);
    }
    return ScreenTarget(553, 393, settings_, tables, canvas);
  }
  AbortPoll& Abort() override { return abort != nullptr ? *abort : DrawingMedium::Abort(); }
  MeshGauges* Gauges() override { return gauges; }
  void Finish() override { Step("finish"); }
  void Abandon() override { steps.push_back("abandon"); }

  DrawTarget kind = DrawTarget::Screen;
  std::string fail_in;  // the step that throws
  bool nothing_to_draw = false;
  AbortPoll* abort = nullptr;
  MeshGauges* gauges = nullptr;
  Steps steps;
  HorizonTables tables{kScreenMaxColumns, kScreenMinColumns};
  RecordingCanvas canvas{545, 320};
  HorizonTables page_tables{kPageMaxColumns, kPageMinColumns};
  RecordingCanvas page_canvas{3300, 2550};

 private:
  void Step(const std::string& step) {
    steps.push_back(step);
    if (fail_in == step) throw std::runtime_error(step + " failed");
  }

  const PlotSettings& settings_;
};

class DrawingJob : public ::testing::Test {
 protected:
  DrawingOutcome Run(FormulaSource source = FormulaSource::Builtin, std::string text = "") {
    return RunDrawing({settings, source, std::move(text)}, medium, state);
  }

  PlotSettings settings = FileDefaults();
  RecordingMedium medium{settings};
  DrawingState state;
};

TEST_F(DrawingJob, DrawsWhatTheTraversalDrawsAndReportsIt) {
  const DrawingOutcome outcome = Run(FormulaSource::Typed, "X*Y");
  EXPECT_EQ(medium.steps, (Steps{"prepare", "finish"}));
  EXPECT_TRUE(outcome.drawn);
  EXPECT_FALSE(outcome.failure);
  EXPECT_FALSE(outcome.interrupted);
  EXPECT_EQ(outcome.point_count, state.PointCount);
  EXPECT_GE(outcome.milliseconds, 0);

  // The same pixels, in the same order, as the traversal on its own.
  DrawingState alone;
  HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
  RecordingCanvas canvas(545, 320);
  PlotTarget target = ScreenTarget(553, 393, settings, tables, canvas);
  ScriptedAbort never(alone);
  DrawMesh(settings, target, FormulaSource::Typed, "X*Y", alone, never, nullptr);
  EXPECT_EQ(state.PointCount, alone.PointCount);
  EXPECT_GT(canvas.pixels.size(), 1000u);
  EXPECT_TRUE(medium.canvas.pixels == canvas.pixels);
}

TEST_F(DrawingJob, AFailingPointEndsTheDrawingThereAndIsReported) {
  const DrawingOutcome outcome = Run(FormulaSource::Typed, "SQRT(1-X)");
  EXPECT_EQ(medium.steps, (Steps{"prepare", "finish"}));
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.failure->fault, ArithmeticFault::kInvalidOperation);
  EXPECT_GT(outcome.failure->x, 1.0f);
  EXPECT_EQ(outcome.failure->x, state.point.CurX);
  EXPECT_EQ(outcome.failure->y, state.point.CurY);
  // What was drawn before the point stays.
  EXPECT_FALSE(medium.canvas.pixels.empty());
}

TEST_F(DrawingJob, AnyOtherFailureOfTheDrawingEndsItSilently) {
  settings.SpazioX = 0.0f;  // the traversal refuses steps that cannot move X
  const DrawingOutcome outcome = Run();
  EXPECT_EQ(medium.steps, (Steps{"prepare", "finish"}));
  EXPECT_TRUE(outcome.drawn);
  EXPECT_FALSE(outcome.failure);
  EXPECT_TRUE(medium.canvas.pixels.empty());
}

// A medium that is ready with nothing to draw (a page of a refused formula) is still finished.
TEST_F(DrawingJob, AMediumWithNothingToDrawIsFinished) {
  medium.nothing_to_draw = true;
  const DrawingOutcome outcome = Run();
  EXPECT_EQ(medium.steps, (Steps{"prepare", "finish"}));
  EXPECT_FALSE(outcome.drawn);
  EXPECT_EQ(outcome.point_count, 0);
  EXPECT_TRUE(medium.canvas.pixels.empty());
}

TEST_F(DrawingJob, AFailingMediumIsAbandonedAndTheFailureGoesOn) {
  for (const char* step : {"prepare", "finish"}) {
    SCOPED_TRACE(step);
    medium.steps.clear();
    medium.fail_in = step;
    EXPECT_THROW(Run(), std::runtime_error);
    const Steps expected = medium.fail_in == "prepare" ? Steps{"prepare", "abandon"}
                                                       : Steps{"prepare", "finish", "abandon"};
    EXPECT_EQ(medium.steps, expected);
  }
}

// The drawing asks the medium's poll; a stop on the screen is reported as the user's.
TEST_F(DrawingJob, TheMediumsPollStopsTheDrawing) {
  ScriptedAbort stop_at_first_poll(state, 1);
  medium.abort = &stop_at_first_poll;
  const DrawingOutcome outcome = Run();
  EXPECT_EQ(stop_at_first_poll.polls.size(), 1u);
  EXPECT_TRUE(outcome.interrupted);
  EXPECT_EQ(outcome.point_count, stop_at_first_poll.polls[0].point_count);
  EXPECT_EQ(medium.steps, (Steps{"prepare", "finish"}));
}

// On the page the medium's gauges follow the rows and the points.
TEST_F(DrawingJob, ThePagesGaugesFollowTheDrawing) {
  medium.kind = DrawTarget::Page;
  RecordingGauges gauges;
  medium.gauges = &gauges;
  const DrawingOutcome outcome = Run();
  EXPECT_FALSE(outcome.interrupted);
  EXPECT_FALSE(medium.page_canvas.pixels.empty());
  ASSERT_FALSE(gauges.gauge1.empty());
  ASSERT_FALSE(gauges.gauge2.empty());
  EXPECT_EQ(gauges.gauge1.back(), 19);
  EXPECT_EQ(gauges.gauge2.back(), 2);
}

}  // namespace
}  // namespace vorta::test
