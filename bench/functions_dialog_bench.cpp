// The Functions dialog over a large archive: from "&Funzioni..." (the dialog made and shown) to
// its first paint, against reading the same archive alone, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <string>

#include "QtBenchMain.h"
#include "archive/UserArchive.h"
#include "services/UserMessages.h"
#include "windows/FunctionsDialog.h"

namespace vorta::bench {
namespace {

// A program folder whose Vorta.Dat holds `lines` formulas.
class Archive {
 public:
  explicit Archive(int64_t lines) {
    QFile dat(dir_.filePath(QStringLiteral("Vorta.Dat")));
    dat.open(QIODevice::WriteOnly);
    std::string bytes;
    for (int64_t i = 0; i < lines; ++i) bytes += "X*" + std::to_string(i % 100) + "+Y\r\n";
    dat.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  std::string Directory() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
};

void BM_FunctionsDialogShown(benchmark::State& state) {
  const Archive archive(state.range(0));
  NoMessages messages;
  for (auto _ : state) {
    FunctionsDialog dialog(archive.Directory(), messages);
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.user_list->count());
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FunctionsDialogShown)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The reference: the archive read alone, which every opening needs.
void BM_ArchiveReadAlone(benchmark::State& state) {
  const Archive archive(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(UserArchive(archive.Directory()).ReadFormulas().size());
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ArchiveReadAlone)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorta::bench

int main(int argc, char** argv) { return vorta::bench::RunWithApplication(argc, argv); }
