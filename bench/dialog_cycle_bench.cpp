// What opening the dialogs keeps: the main window's five dialog commands run in turn, each
// dialog closed as soon as it shows, and the resident memory after 10 and after 1000 such
// cycles. Only the growth is measured; the figure is the goal's, RSS(1000) - RSS(10).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <memory>

#include "QtBenchMain.h"
#include "services/UserMessages.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/MainWindow.h"

namespace vorta::bench {
namespace {

// Resident memory of this process, in kilobytes.
double ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4.0;
}

// Runs a command that opens a modal dialog, closing the dialog once it is up.
template <typename Command>
void OpenAndClose(Command command) {
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&closer] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      dialog->close();
      closer.stop();
    }
  });
  closer.start();
  command();
}

void BM_DialogCycles(benchmark::State& state) {
  QTemporaryDir dir;
  NoMessages messages;
  MainWindow form(VortaServices{dir.filePath(QStringLiteral("Vorta.Exe")), &messages});
  form.show();
  for (int i = 0; i < 200 && !form.picture->HasPicture(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  const auto cycle = [&form] {
    OpenAndClose([&] { form.BtnFunzioniClick(); });
    OpenAndClose([&] { form.NuovaClick(); });
    OpenAndClose([&] { form.BtnOpzioniClick(); });
    OpenAndClose([&] { form.BtnStampaClick(); });
    OpenAndClose([&] { form.BtnInfoClick(); });
    QApplication::processEvents();
  };
  double after_10 = 0.0;
  double after_1000 = 0.0;
  for (auto _ : state) {
    for (int i = 1; i <= 1000; ++i) {
      cycle();
      if (i == 10) after_10 = ResidentKilobytes();
    }
    after_1000 = ResidentKilobytes();
  }
  state.counters["rss_10_kB"] = after_10;
  state.counters["rss_1000_kB"] = after_1000;
  state.counters["growth_kB"] = after_1000 - after_10;
}
BENCHMARK(BM_DialogCycles)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vorta::bench

int main(int argc, char** argv) { return vorta::bench::RunWithApplication(argc, argv); }
