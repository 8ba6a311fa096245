// The main window's plot command end to end on the offscreen platform (clear, caption, repaint,
// the drawing with its Delete poll, keeping the picture, the report), against the straightforward
// core drawing of the same mesh on a canvas of the same size; how quickly Delete stops a long
// drawing; and Alt+D to the finished drawing against a mouse click on "&Disegna".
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
#include "windows/MainWindow.h"
#include "windows/PlotObserver.h"

namespace vorta::bench {
namespace {

// Nothing here expects a message; one would show as a failed benchmark.
class NoMessages final : public UserMessages {
 public:
  void ShowMessage(QWidget*, const QString& text) override { last = text; }
  bool Confirm(QWidget*, const QString&) override { return false; }
  QString last;
};

// Counts the plot commands that have ended.
class EndedCommands final : public PlotObserver {
 public:
  void CommandEnded() override { ++count; }
  int count = 0;
};

// A main window over a program directory of its own, shown, its first drawing done.
class Window {
 public:
  explicit Window(const QStringList& options = {}, PlotObserver* observer = nullptr) {
    if (!options.isEmpty()) {
      QFile ini(dir_.filePath(QStringLiteral("Vorta.Ini")));
      ini.open(QIODevice::WriteOnly);
      ini.write("[OPZIONI]\r\n");
      for (const QString& line : options) ini.write((line + QStringLiteral("\r\n")).toLatin1());
    }
    form_ = std::make_unique<MainWindow>(
        VortaServices{dir_.filePath(QStringLiteral("Vorta.Exe")), &messages_, observer});
    form_->show();
    for (int i = 0; i < 200 && !form_->picture->HasPicture(); ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }

  MainWindow& Form() { return *form_; }

  // The same drawing as the window's, done by the core alone on a canvas of the drawing area's
  // size.
  int32_t CoreDrawing(MeshEvaluation evaluation) {
    const QSize size = form_->drawing_area->Image().size();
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

void MeasurePlotCommand(benchmark::State& state, Window& window) {
  MainWindow& form = window.Form();
  const double points = window.CoreDrawing(MeshEvaluation::kFast);
  std::vector<double> core_fast;
  Interleaved(
      state, points, [&] { form.BtnDisegnaClick(); },
      [&] {
        window.CoreDrawing(MeshEvaluation::kReference);
        core_fast.push_back(SecondsOf([&] { window.CoreDrawing(MeshEvaluation::kFast); }));
      });
  // What the window adds to the core's fast drawing: clearing, repainting, the Delete poll,
  // keeping the picture, the report.
  state.counters["core_fast_ms"] = Median(core_fast) * 1e3;
  state.counters["command/core"] = state.counters["fast_ms"] / (Median(core_fast) * 1e3);
  state.counters["points"] = form.Drawing().PointCount;
  state.SetLabel(form.Hint().toStdString());
}

// The default settings: a drawing of 19 339 points.
void BM_PlotCommandDefault(benchmark::State& state) {
  Window window;
  MeasurePlotCommand(state, window);
}
BENCHMARK(BM_PlotCommandDefault)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

// A longer drawing (every row dense, DefinizioneX 0,001: about 1.5 million points), where the
// Delete poll runs many times.
void BM_PlotCommandLong(benchmark::State& state) {
  Window window({QStringLiteral("SpazioY=0"), QStringLiteral("DefinizioneX=0,001")});
  MeasurePlotCommand(state, window);
}
BENCHMARK(BM_PlotCommandLong)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// Delete pressed 30 ms into a drawing of 156 million points: the time from the key going down to
// the end of the plot command, against the 50 ms it may take.
void BM_DeleteStopsADrawing(benchmark::State& state) {
  Window window({QStringLiteral("SpazioY=0"), QStringLiteral("DefinizioneX=0,0001"),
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
  Window window({}, &ended);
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
