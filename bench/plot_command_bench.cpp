// The main window's plot command end to end (clear, caption, the drawing with its Delete poll,
// keeping the picture, the report, and the paint that shows it) at three window sizes, on the
// offscreen platform unless QT_QPA_PLATFORM names another, against the core's drawing of the same
// mesh on a canvas of the same size; how quickly Delete stops a long drawing; and Alt+D to the
// finished drawing against a mouse click on "&Disegna".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "QtBenchMain.h"
#include "plot/Canvas.h"
#include "plot/DrawMesh.h"
#include "plot/PlotTarget.h"
#include "plot/TargetLayout.h"
#include "services/SystemColours.h"
#include "services/UserMessages.h"
#include "widgets/DrawingSurfaces.h"
#include "widgets/VectorState.h"
#include "windows/MainWindow.h"
#include "windows/PlotObserver.h"

namespace vorta::bench {
namespace {

// Counts the plot commands that have ended.
class EndedCommands final : public PlotObserver {
 public:
  void CommandEnded() override { ++count; }
  int count = 0;
};

// The outer sizes the command is measured at: the design size and two large windows.
constexpr int kSizes[][2] = {{553, 393}, {1600, 1200}, {3200, 2400}};

// A main window of a given outer size over a program directory of its own, shown, its first
// drawing at that size done.
class Window {
 public:
  explicit Window(QSize outer, const QStringList& options = {}, PlotObserver* observer = nullptr) {
    QFile ini(dir_.filePath(QStringLiteral("Vorta.Ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[PRINCIPALE]\r\nWidth=%1\r\nHeight=%2\r\n")
                  .arg(outer.width())
                  .arg(outer.height())
                  .toLatin1());
    if (!options.isEmpty()) ini.write("[OPZIONI]\r\n");
    for (const QString& line : options) ini.write((line + QStringLiteral("\r\n")).toLatin1());
    ini.close();
    form_ = std::make_unique<MainWindow>(
        VortaServices{dir_.filePath(QStringLiteral("Vorta.Exe")), &messages_, observer});
    form_->show();
    WaitForPicture();
    // A desktop smaller than the window may have held it to its own size; a shown window is not
    // held to it.
    if (form_->frameGeometry().size() != outer) {
      form_->resize(outer - (form_->frameGeometry().size() - form_->size()));
      WaitForPicture();
    }
  }

  MainWindow& Form() { return *form_; }

  // Lets events through until the window keeps a finished drawing of its present size.
  void WaitForPicture() {
    for (int i = 0; i < 400 && (form_->IsDrawing() || !form_->picture->HasPicture() ||
                                form_->picture->Picture().size() != form_->picture->size());
         ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();
  }

  // The same drawing as the window's, done by the core alone on a canvas of the drawing area's
  // size, at its full speed whatever the window painted before.
  int32_t CoreDrawing(MeshEvaluation evaluation) {
    ClearUpperVectorState();
    const QSize size = form_->picture->size();
    if (pixels_.size() != static_cast<std::size_t>(size.width()) * size.height()) {
      pixels_.assign(static_cast<std::size_t>(size.width()) * size.height(), 0);
    }
    PixelBufferCanvas canvas(pixels_.data(), size.width(), size.height(), size.width() * 4,
                             SystemColoursOf(QGuiApplication::palette()));
    const PlotSettings& settings = form_->Settings();
    PlotTarget target = ScreenTarget(form_->frameGeometry().width(),
                                     form_->frameGeometry().height(), settings, tables_, canvas);
    DrawingState state;
    NeverAbort abort;
    DrawMesh(settings, target, FormulaSource::Builtin, "", state, abort, nullptr, evaluation);
    return state.PointCount;
  }

 private:
  QTemporaryDir dir_;
  NoMessages messages_;
  std::unique_ptr<MainWindow> form_;
  std::vector<uint32_t> pixels_;
  HorizonTables tables_{kScreenMaxColumns, kScreenMinColumns};
};

// The plot command ("&Disegna") against the core's fast drawing of the same mesh on a canvas of
// the same size, in turn: the command alone, and with the paint that shows its picture (the
// events it left, handled at once); what each adds to the core, in milliseconds and as a ratio.
void MeasurePlotCommand(benchmark::State& state, Window& window) {
  MainWindow& form = window.Form();
  std::vector<double> commands;
  std::vector<double> shown;
  std::vector<double> cores;
  std::vector<double> command_over;
  std::vector<double> shown_over;
  bool core_first = false;
  for (auto _ : state) {
    // Each goes first every other time, so that neither always meets the other's leftovers.
    double core = 0;
    const auto core_drawing = [&] {
      core = SecondsOf([&] { window.CoreDrawing(MeshEvaluation::kLanes); });
    };
    if (core_first) core_drawing();
    const auto start = std::chrono::steady_clock::now();
    form.BtnDisegnaClick();
    const auto drawn = std::chrono::steady_clock::now();
    QApplication::processEvents();
    const auto painted = std::chrono::steady_clock::now();
    if (!core_first) core_drawing();
    core_first = !core_first;
    const double command = std::chrono::duration<double>(drawn - start).count();
    const double with_paint = std::chrono::duration<double>(painted - start).count();
    commands.push_back(command);
    shown.push_back(with_paint);
    cores.push_back(core);
    command_over.push_back(command - core);
    shown_over.push_back(with_paint - core);
    state.SetIterationTime(command);
  }
  state.counters["core_ms"] = Median(cores) * 1e3;
  state.counters["command_ms"] = Median(commands) * 1e3;
  state.counters["shown_ms"] = Median(shown) * 1e3;
  // Medians of the differences of the same iteration.
  state.counters["command-core_ms"] = Median(command_over) * 1e3;
  state.counters["shown-core_ms"] = Median(shown_over) * 1e3;
  state.counters["command/core"] = Median(commands) / Median(cores);
  state.counters["shown/core"] = Median(shown) / Median(cores);
  state.counters["points"] = form.Drawing().PointCount;
  const QSize outer = form.frameGeometry().size();
  const QSize area = form.picture->size();
  state.SetLabel(QStringLiteral("%1x%2 window, %3x%4 area")
                     .arg(outer.width())
                     .arg(outer.height())
                     .arg(area.width())
                     .arg(area.height())
                     .toStdString());
}

void SizeArguments(benchmark::internal::Benchmark* benchmark) {
  for (const auto& size : kSizes) benchmark->Args({size[0], size[1]});
}

// The default settings: a drawing of 19 339 points.
void BM_PlotCommandDefault(benchmark::State& state) {
  Window window(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  MeasurePlotCommand(state, window);
}
BENCHMARK(BM_PlotCommandDefault)
    ->Apply(SizeArguments)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(201);

// A longer drawing (every row dense, DefinizioneX 0,001: about 1.5 million points), where the
// Delete poll runs many times and the growing drawing is shown.
void BM_PlotCommandLong(benchmark::State& state) {
  Window window(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
                {QStringLiteral("SpazioY=0"), QStringLiteral("DefinizioneX=0,001")});
  MeasurePlotCommand(state, window);
}
BENCHMARK(BM_PlotCommandLong)
    ->Apply(SizeArguments)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// Delete pressed 30 ms into a drawing of 156 million points: the time from the key going down to
// the end of the plot command, against the 50 ms it may take.
void BM_DeleteStopsADrawing(benchmark::State& state) {
  Window window(QSize(kSizes[0][0], kSizes[0][1]),
                {QStringLiteral("SpazioY=0"), QStringLiteral("DefinizioneX=0,0001"),
                 QStringLiteral("DefinizioneY=0,001")});
  MainWindow& form = window.Form();
  constexpr auto kPressAfter = std::chrono::milliseconds(30);
  std::vector<double> latencies;
  for (auto _ : state) {
    std::chrono::steady_clock::time_point pressed;
    QTimer::singleShot(kPressAfter, &form, [&] {
      pressed = std::chrono::steady_clock::now();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
      QCoreApplication::sendEvent(&form, &press);
    });
    const auto start = std::chrono::steady_clock::now();
    form.BtnDisegnaClick();
    const auto end = std::chrono::steady_clock::now();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &release);
    // The key went down at the time its timer was due; the timer itself is served by the poll.
    const auto due = start + kPressAfter;
    const double latency = std::chrono::duration<double>(end - due).count();
    latencies.push_back(latency);
    state.SetIterationTime(latency);
    benchmark::DoNotOptimize(pressed);
  }
  state.counters["latency_ms"] = Median(latencies) * 1e3;
  state.counters["latency/50ms"] = Median(latencies) / 0.050;
  state.counters["points"] = form.Drawing().PointCount;
  state.SetLabel(form.Hint().toStdString());
}
BENCHMARK(BM_DeleteStopsADrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// Alt+D, as the keyboard gives it, to the end of the plot command it starts, against a mouse
// click on "&Disegna" (pressed and let go over it) to the end of its command: both go through the
// window system's own way in, and the event loop runs until the command has ended.
void BM_AltDAgainstAClick(benchmark::State& state) {
  EndedCommands ended;
  Window window(QSize(553, 393), {}, &ended);
  MainWindow& form = window.Form();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  const auto until_ended = [&](int before) {
    while (ended.count == before) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  };
  const QPoint button = form.BtnDisegna->mapTo(&form, form.BtnDisegna->rect().center());
  // Once before the clock: the window is on the screen and drawn at its final size.
  const int warm_up = ended.count;
  QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
  until_ended(warm_up);
  Interleaved(
      state, form.Drawing().PointCount,
      [&] {
        const int before = ended.count;
        QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
        until_ended(before);
      },
      [&] {
        const int before = ended.count;
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, button);
        until_ended(before);
      });
  state.counters["key_ms"] = state.counters["fast_ms"];
  state.counters["click_ms"] = state.counters["ref_ms"];
  state.counters["key/click"] = 1.0 / state.counters["ref/fast"];
  state.SetLabel(form.Hint().toStdString());
}
BENCHMARK(BM_AltDAgainstAClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

}  // namespace
}  // namespace vorta::bench

int main(int argc, char** argv) { return vorta::bench::RunWithApplication(argc, argv); }
