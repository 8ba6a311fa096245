// What a program start reads from a 100 MB settings file: the main window's size and state, then
// every key of LoadPlotSettings. The reference is one plain read of the same file; a load that
// read the file once per key would cost about seventeen of those.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "settings/FileSafety.h"
#include "settings/IniProfile.h"
#include "settings/PlotSettings.h"

namespace vorta {
namespace {

constexpr size_t kPadding = size_t{100} << 20;

constexpr char kOpzioni[] =
    "[OPZIONI]\r\nColore Superficie=0\r\nColore Perimetro=255\r\nColore Sfondo=-2147483633\r\n"
    "SpazioX=0,1\r\nSpazioY=0,5\r\nDefinizioneX=0,01\r\nDefinizioneY=0,01\r\nGrandezza=50\r\n"
    "PosizioneX=1,9\r\nPosizioneY=1,8\r\n";
constexpr char kProspettiva[] = "Prospettiva=2\r\n";
constexpr char kRest[] =
    "[FUNZIONI]\r\nFunMem=0\r\nFunMemForm= Z = 1\r\nMemoria=1\r\n"
    "[PRINCIPALE]\r\nWidth=553\r\nHeight=393\r\nStato=0\r\n";

// Where the 100 MB go.
enum Shape {
  kLongLines,      // after the program's keys, as 1 MB comment lines
  kKeysBefore,     // before them, as short keys of a section of their own
  kKeysInOpzioni,  // as short keys inside OPZIONI, whose Prospettiva is missing: its read
                   // walks the whole section
};

void AppendKeys(std::string& text, size_t bytes) {
  char line[32];
  for (size_t i = 0; text.size() < bytes; ++i) {
    const int length = std::snprintf(line, sizeof line, "Chiave%09zu=valore\r\n", i);
    text.append(line, static_cast<size_t>(length));
  }
}

std::string Contents(Shape shape) {
  std::string text;
  text.reserve(kPadding + 4096);
  switch (shape) {
    case kLongLines:
      text = std::string(kOpzioni) + kProspettiva + kRest;
      while (text.size() < kPadding) text += ";" + std::string(size_t{1} << 20, 'x') + "\r\n";
      break;
    case kKeysBefore:
      text = "[ALTRO]\r\n";
      AppendKeys(text, kPadding);
      text += std::string(kOpzioni) + kProspettiva + kRest;
      break;
    case kKeysInOpzioni:
      text = kOpzioni;
      AppendKeys(text, kPadding);
      text += kRest;
      break;
  }
  return text;
}

// The files of the run, written once each and removed at the end.
class BigFiles {
 public:
  BigFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorta-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
  }
  ~BigFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  const std::string& Of(Shape shape) {
    auto found = names_.find(shape);
    if (found != names_.end()) return found->second;
    const std::string name = (directory_ / ("Vorta" + std::to_string(shape) + ".Ini")).string();
    std::ofstream(name, std::ios::binary) << Contents(shape);
    return names_[shape] = name;
  }

 private:
  std::filesystem::path directory_;
  std::map<Shape, std::string> names_;
};

BigFiles& Files() {
  static BigFiles files;
  return files;
}

const char* NameOf(Shape shape) {
  switch (shape) {
    case kLongLines:
      return "1 MB comment lines after the keys";
    case kKeysBefore:
      return "short keys in a section before";
    case kKeysInOpzioni:
      return "short keys inside OPZIONI, one key missing";
  }
  return "";
}

void BM_ProgramStartLoad(benchmark::State& state) {
  const auto shape = static_cast<Shape>(state.range(0));
  const std::string& file_name = Files().Of(shape);
  state.SetLabel(NameOf(shape));
  for (auto _ : state) {
    // A fresh profile for each, as the main window takes one for its start and one for the load.
    const IniProfile start(file_name);
    benchmark::DoNotOptimize(start.ReadInteger(kSectionPrincipale, kKeyStato, 0));
    benchmark::DoNotOptimize(start.ReadInteger(kSectionPrincipale, kKeyWidth, 553));
    benchmark::DoNotOptimize(start.ReadInteger(kSectionPrincipale, kKeyHeight, 393));
    const IniProfile load(file_name);
    PlotSettings settings;
    std::string formula_field;
    LoadPlotSettings(load, settings, formula_field);
    benchmark::DoNotOptimize(settings);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPadding));
}
BENCHMARK(BM_ProgramStartLoad)
    ->DenseRange(kLongLines, kKeysInOpzioni)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The reference: the same file read once, whole, into a new buffer as a profile reads it.
void BM_ReadOnce(benchmark::State& state) {
  const auto shape = static_cast<Shape>(state.range(0));
  const std::string& file_name = Files().Of(shape);
  state.SetLabel(NameOf(shape));
  for (auto _ : state) {
    std::string text;
    int error = 0;
    benchmark::DoNotOptimize(ReadRegularFile(file_name, kMaxSettingsFileSize, text, error));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPadding));
}
BENCHMARK(BM_ReadOnce)
    ->DenseRange(kLongLines, kKeysInOpzioni)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace vorta

BENCHMARK_MAIN();
