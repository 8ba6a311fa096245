// A drag over the default surface in a 1600 x 1200 main window, driven by synthetic mouse events
// that arrive through the platform every millisecond for two seconds, as a fast pointer's do:
// how many drawings a second follow it, against the plot command ("&Disegna") itself timed in
// the same run on the same window; and how long any input waited to be handled, against the time
// of one drawing.
#include <QtTest/qtestmouse.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "QtBenchMain.h"
#include "services/UserMessages.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/MainWindow.h"
#include "windows/PlotObserver.h"

namespace vorta::bench {
namespace {

using Clock = std::chrono::steady_clock;

// When each plot command ended.
class CommandClock final : public PlotObserver {
 public:
  bool Polled(int64_t) override { return false; }
  void CommandEnded() override { ends.push_back(Clock::now()); }
  std::vector<Clock::time_point> ends;
};

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The main window at 1600 x 1200 over a program directory of its own, its drawing done.
class Window {
 public:
  Window() {
    form_ = std::make_unique<MainWindow>(
        VortaServices{dir_.filePath(QStringLiteral("Vorta.Exe")), &messages_, &commands_});
    form_->show();
    WaitForPicture();
    // The offscreen screen is smaller than the stored size may be; a shown window is not held
    // to it.
    form_->resize(1600, 1200);
    WaitForPicture();
  }
  MainWindow& Form() { return *form_; }
  CommandClock& Commands() { return commands_; }

  // Lets events through until the window keeps a finished drawing of its present size.
  void WaitForPicture() {
    for (int i = 0; i < 400 && (!form_->picture->HasPicture() ||
                                form_->picture->Picture().size() != form_->picture->size());
         ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }

  // A point of the drawing area in the window's coordinates.
  QPointF InWindow(QPointF in_area) const {
    return QPointF(form_->drawing_area->mapTo(form_.get(), QPoint(0, 0))) + in_area;
  }
  // One event of the pointer, delivered as the platform delivers it.
  void Pointer(QEvent::Type type, Qt::MouseButtons buttons, Qt::MouseButton button,
               QPointF in_area) {
    const QPointF local = InWindow(in_area);
    qt_handleMouseEvent(form_->windowHandle(), local, form_->mapToGlobal(local), buttons, button,
                        type, Qt::NoModifier, ++timestamp_);
  }

 private:
  QTemporaryDir dir_;
  NoMessages messages_;
  CommandClock commands_;
  std::unique_ptr<MainWindow> form_;
  int timestamp_ = 0;
};

struct DragFigures {
  double drawings_per_second = 0;
  double max_input_wait_ms = 0;
  double median_frame_ms = 0;
  double max_frame_ms = 0;
};

// Two seconds of a pointer circling about the area's centre, the left button held; a move is
// due every millisecond. An input is handled at the first timer tick after it was due: the
// longest it waited is the longest gap between ticks.
DragFigures Drag(Window& window) {
  MainWindow& form = window.Form();
  const QPointF centre(form.drawing_area->width() / 2.0, form.drawing_area->height() / 2.0);
  const auto at = [&](double seconds) {
    const double angle = seconds * 2 * M_PI;  // one turn a second
    return centre + QPointF(150 * std::cos(angle) - 150, 100 * std::sin(angle));
  };
  window.Pointer(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at(0));
  const std::size_t ends_before = window.Commands().ends.size();

  const auto start = Clock::now();
  constexpr auto kLength = std::chrono::seconds(2);
  Clock::time_point last_tick = start;
  double max_wait_ms = 0;
  QEventLoop loop;
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const auto now = Clock::now();
    max_wait_ms = std::max(max_wait_ms, Milliseconds(now - last_tick));
    last_tick = now;
    if (now - start >= kLength) {
      ticks.stop();
      loop.quit();
      return;
    }
    window.Pointer(QEvent::MouseMove, Qt::LeftButton, Qt::NoButton,
                   at(std::chrono::duration<double>(now - start).count()));
  });
  ticks.start();
  loop.exec();
  const auto end = Clock::now();
  window.Pointer(QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton, at(2));
  QApplication::processEvents();

  const std::vector<Clock::time_point>& ends = window.Commands().ends;
  std::vector<double> frames;
  for (std::size_t i = ends_before + 1; i < ends.size(); ++i) {
    frames.push_back(Milliseconds(ends[i] - ends[i - 1]));
  }
  DragFigures figures;
  std::size_t during = 0;
  for (std::size_t i = ends_before; i < ends.size(); ++i) during += ends[i] <= end;
  figures.drawings_per_second = during / std::chrono::duration<double>(end - start).count();
  figures.max_input_wait_ms = max_wait_ms;
  figures.median_frame_ms = Median(frames);
  figures.max_frame_ms = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  return figures;
}

// The plot command itself on the same window, 30 times, and with the finished picture shown
// (the paint that follows it): the medians in milliseconds.
struct CommandFigures {
  double command_ms = 0;
  double shown_ms = 0;
};
CommandFigures PlotCommand(MainWindow& form) {
  std::vector<double> commands;
  std::vector<double> shown;
  for (int i = 0; i < 30; ++i) {
    const auto start = Clock::now();
    form.BtnDisegnaClick();
    const auto drawn = Clock::now();
    QApplication::processEvents();
    commands.push_back(Milliseconds(drawn - start));
    shown.push_back(Milliseconds(Clock::now() - start));
  }
  return {Median(commands), Median(shown)};
}

void BM_DragDrawingsPerSecond(benchmark::State& state) {
  Window window;
  MainWindow& form = window.Form();
  std::vector<double> rates;
  std::vector<double> waits;
  std::vector<double> frames;
  std::vector<double> max_frames;
  std::vector<double> commands;
  std::vector<double> shown;
  for (auto _ : state) {
    const CommandFigures command = PlotCommand(form);
    commands.push_back(command.command_ms);
    shown.push_back(command.shown_ms);
    const DragFigures figures = Drag(window);
    rates.push_back(figures.drawings_per_second);
    waits.push_back(figures.max_input_wait_ms);
    frames.push_back(figures.median_frame_ms);
    max_frames.push_back(figures.max_frame_ms);
    state.SetIterationTime(2.0);
  }
  // The reference: "&Disegna" with its picture shown, as many times a second as it can.
  const double shown_ms = Median(shown);
  state.counters["drag_drawings/s"] = Median(rates);
  state.counters["command_ms"] = Median(commands);
  state.counters["shown_ms"] = shown_ms;
  state.counters["command_drawings/s"] = 1e3 / shown_ms;
  state.counters["drag/command"] = Median(rates) / (1e3 / shown_ms);
  state.counters["frame_ms"] = Median(frames);
  state.counters["max_frame_ms"] = *std::max_element(max_frames.begin(), max_frames.end());
  state.counters["max_input_wait_ms"] = *std::max_element(waits.begin(), waits.end());
  state.counters["points"] = form.Drawing().PointCount;
  state.SetLabel(QStringLiteral("%1x%2 drawing area")
                     .arg(form.drawing_area->width())
                     .arg(form.drawing_area->height())
                     .toStdString());
}
BENCHMARK(BM_DragDrawingsPerSecond)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace vorta::bench

int main(int argc, char** argv) { return vorta::bench::RunWithApplication(argc, argv); }
