#include "plot/DrawMesh.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "formula/Arithmetic.h"
#include "plot/FastPlotPoint.h"
#include "plot/PlotPoint.h"
#include "plot/VectorPlotPoint.h"

namespace vorta {
namespace {

// The square is walked from -2 to 2 in both directions.
constexpr float kEdge = 2.0f;
// The inner rows' surface points stop after X passes 1.97 and the inner rows after Y reaches 1.9.
// Both limits are extended constants compared with the float positions, so a position that is
// the float nearest to the limit but above it already counts as past it.
constexpr long double kLastSurfaceX = 1.97L;
constexpr long double kLastInnerY = 1.9L;

// Every move of CurX and CurY is a float addition: computed wider and rounded once to float it
// gives the float addition's own result, and a result beyond float's range is an overflow.
inline float Advance(float position, float step) {
  const float sum = position + step;
  if (std::isinf(sum)) throw ArithmeticError(ArithmeticFault::kOverflow);
  return sum;
}

// The largest float not above limit, and the largest below it: a float position is at most
// limit, or below it, exactly when it is at most the one or the other.
float FloatBelow(float f) { return std::nextafter(f, -std::numeric_limits<float>::infinity()); }
float LargestFloatNotAbove(long double limit) {
  const float nearest = static_cast<float>(limit);
  return nearest > limit ? FloatBelow(nearest) : nearest;
}
float LargestFloatBelow(long double limit) {
  const float nearest = static_cast<float>(limit);
  return nearest >= limit ? FloatBelow(nearest) : nearest;
}

// A step moves a float position when adding it changes the position. The inner rows add their
// steps to X values up to 1.97, where the spacing of floats is that of [1, 2); the boundary rows
// add DefinizioneY up to X = 2 itself, where the spacing doubles.
bool MovesFrom(float position, float step) { return Advance(position, step) > position; }

// The texts are Latin-1, like every text of the core.
std::string StepProblem(const char* name, float step, float worst_position,
                        const char* least_text) {
  const std::string setting = std::string("Il valore di ") + name;
  if (std::isnan(step) || step <= 0.0f) return setting + " deve essere maggiore di zero.";
  if (std::isinf(step)) return setting + " \xE8 troppo grande.";
  if (!MovesFrom(worst_position, step)) {
    return setting + " \xE8 troppo piccolo: deve essere almeno " + least_text + ".";
  }
  return {};
}

// Inside rows the abort poll is asked after this many points, so that even rows of millions of
// points can be stopped; at about 30 ns to 10 us a point that is 30 us to 10 ms apart. Asked
// more often, the poll's clock reads alone grew to some 2 % of a long drawing.
constexpr int32_t kPointsBetweenRowPolls = 1024;

// Each point by PlotPoint itself.
class ReferencePlotter {
 public:
  ReferencePlotter(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
                   DrawingState& state)
      : settings_(settings), target_(target), source_(source), state_(state) {}
  void Plot(uint32_t colour, RowKind, uint32_t) {
    PlotPoint(settings_, target_, source_, colour, state_);
  }
  void BeginRow(RowKind, float, float, float) {}
  static constexpr bool kTakesRows = false;

 private:
  const PlotSettings& settings_;
  PlotTarget& target_;
  FormulaSource source_;
  DrawingState& state_;
};

template <typename Plotter>
class Traversal {
 public:
  Traversal(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
            DrawingState& state, AbortPoll& abort, MeshGauges* gauges)
      : settings_(settings),
        plotter_(settings, target, source, state),
        state_(state),
        point_(state.point),
        abort_(abort),
        gauges_(gauges),
        page_(target.kind == DrawTarget::Page),
        last_surface_x_(LargestFloatNotAbove(kLastSurfaceX)),
        last_below_inner_y_(LargestFloatBelow(kLastInnerY)) {}

  void Run() {
    point_.CurY = -kEdge;
    point_.CurX = -kEdge;
    if (!BoundaryRow()) return;
    point_.CurY = -kEdge;
    if (!InnerRows()) return;
    point_.CurY = Advance(point_.CurY, settings_.DefinizioneY);
    point_.CurX = -kEdge;
    BoundaryRow();
  }

 private:
  [[gnu::always_inline]] void Plot(uint32_t colour, RowKind kind, uint32_t place) {
    plotter_.Plot(colour, kind, place);
  }

  // The poll inside a row, every kPointsBetweenRowPolls points; true when it ends the traversal
  // (on the screen as Interrupted).
  bool StoppedWithinRow() {
    if (--points_to_row_poll_ > 0) return false;
    points_to_row_poll_ = kPointsBetweenRowPolls;
    return PollWithinRow();
  }
  bool PollWithinRow() {
    if (!abort_.AbortWithinRow()) return false;
    if (!page_) state_.Interrupted = true;
    return true;
  }

  // One boundary row from the current CurX, with DefinizioneY as its X step. False when the abort
  // key ended the traversal.
  bool BoundaryRow() {
    plotter_.BeginRow(RowKind::kBoundary, point_.CurX, settings_.DefinizioneY, kEdge);
    RowEnd taken;
    if (RowTakenWhole(settings_.ColorePerimetro, taken)) return taken == RowEnd::kEnded;
    uint32_t place = 0;
    do {
      Plot(settings_.ColorePerimetro, RowKind::kBoundary, place++);
      point_.CurX = Advance(point_.CurX, settings_.DefinizioneY);
      if (page_ && abort_.AbortRequested()) return false;
      if (StoppedWithinRow()) return false;
    } while (point_.CurX <= kEdge);
    return true;
  }

  enum class RowEnd { kEnded, kStopped };

  // A plotter that takes the screen's rows whole walks the row begun itself, the same way as the
  // loops here; true when it did, with how the row ended in taken.
  bool RowTakenWhole(uint32_t colour, RowEnd& taken) {
    if constexpr (Plotter::kTakesRows) {
      if (!page_ && plotter_.TakesRow()) {
        const auto poll = [](void* traversal) {
          return static_cast<Traversal*>(traversal)->PollWithinRow();
        };
        taken = plotter_.PlotSurfaceRow(colour, points_to_row_poll_, kPointsBetweenRowPolls,
                                        {poll, this})
                    ? RowEnd::kEnded
                    : RowEnd::kStopped;
        return true;
      }
    }
    return false;
  }

  // The surface points of an inner row from the current CurX; false when the abort key ended the
  // traversal.
  bool SurfaceRow(RowKind kind, float step) {
    RowEnd taken;
    if (RowTakenWhole(settings_.ColoreSuperficie, taken)) return taken == RowEnd::kEnded;
    uint32_t place = 0;
    do {
      if (page_) {
        const int32_t gauge2 = RoundToInt32(point_.CurX);
        if (gauges_ != nullptr) gauges_->SetGauge2(gauge2);
      }
      Plot(settings_.ColoreSuperficie, kind, place++);
      point_.CurX = Advance(point_.CurX, step);
      if (StoppedWithinRow()) return false;
    } while (point_.CurX <= last_surface_x_);
    return true;
  }

  // False when the abort key ended the traversal.
  bool InnerRows() {
    uint16_t row_counter = 0;
    do {
      if (page_) {
        // CurY still holds the previous row's Y.
        const int32_t gauge1 = RoundToInt32(point_.CurY * 10.0L);
        if (gauges_ != nullptr) gauges_->SetGauge1(gauge1);
      }
      row_counter = static_cast<uint16_t>(row_counter + 1);
      // Compared as floats, as the rules compare them.
      if (static_cast<float>(row_counter) > settings_.SpazioY100) row_counter = 0;
      const bool dense = static_cast<float>(row_counter) == settings_.SpazioY100;
      const float step = dense ? settings_.DefinizioneX : settings_.SpazioX;
      point_.CurY = Advance(point_.CurY, settings_.DefinizioneY);

      point_.CurX = -kEdge;
      const RowKind kind = dense ? RowKind::kDense : RowKind::kSparse;
      // The first surface point's X as a plain sum: Advance raises an overflow below, in turn.
      plotter_.BeginRow(kind, -kEdge + step, step, last_surface_x_);
      Plot(settings_.ColorePerimetro, RowKind::kEnds, 0);
      // The first surface point is drawn wherever it lies, even past the last column of the row.
      point_.CurX = Advance(-kEdge, step);
      if (!SurfaceRow(kind, step)) return false;
      point_.CurX = kEdge;
      Plot(settings_.ColorePerimetro, RowKind::kEnds, 1);

      if (abort_.AbortRequested()) {
        if (!page_) state_.Interrupted = true;
        return false;
      }
    } while (point_.CurY <= last_below_inner_y_);
    return true;
  }

  const PlotSettings& settings_;
  Plotter plotter_;
  DrawingState& state_;
  PointState& point_;
  AbortPoll& abort_;
  MeshGauges* gauges_;
  bool page_;
  int32_t points_to_row_poll_ = kPointsBetweenRowPolls;
  float last_surface_x_;      // X <= 1.97L as a float comparison
  float last_below_inner_y_;  // Y < 1.9L as a float comparison
};

}  // namespace

std::string MeshStepProblem(const PlotSettings& settings) {
  // 1 has an even last bit, so a step of half its spacing rounds back to it; 0,00000006 and
  // 0,00000012 are the shortest texts above half the spacing at 1 and at 2.
  std::string problem = StepProblem("SpazioX", settings.SpazioX, 1.0f, "0,00000006");
  if (problem.empty()) {
    problem = StepProblem("DefinizioneX", settings.DefinizioneX, 1.0f, "0,00000006");
  }
  if (problem.empty()) {
    problem = StepProblem("DefinizioneY", settings.DefinizioneY, kEdge, "0,00000012");
  }
  return problem;
}

void DrawMesh(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
              std::string_view formula_field, DrawingState& state, AbortPoll& abort,
              MeshGauges* gauges, MeshEvaluation evaluation) {
  // A step that cannot move X would never end its row, and no abort poll comes inside a row.
  if (std::string problem = MeshStepProblem(settings); !problem.empty()) {
    throw std::invalid_argument(problem);
  }
  if (source == FormulaSource::Typed) state.formula.Load(formula_field);
  target.tables->Reset(target.canvas->Width());
  switch (evaluation) {
    case MeshEvaluation::kReference:
      Traversal<ReferencePlotter>(settings, target, source, state, abort, gauges).Run();
      break;
    case MeshEvaluation::kFast:
      Traversal<FastPlotPoint>(settings, target, source, state, abort, gauges).Run();
      break;
    case MeshEvaluation::kLanes:
      Traversal<VectorPlotPoint>(settings, target, source, state, abort, gauges).Run();
      break;
  }
}

}  // namespace vorta
