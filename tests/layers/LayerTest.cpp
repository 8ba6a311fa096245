// The folders of src/ as layers: every include runs down the order, never up or sideways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "layers/IncludeLayers.h"
#include "support/NamedCasePrinter.h"

namespace vorta::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Layers, EveryIncludeOfTheSourcesRunsDown) {
  const fs::path src = fs::path(VORTA_SOURCE_DIR) / "src";
  int files = 0;
  std::vector<LayerFault> faults;
  for (const fs::directory_entry& folder : fs::directory_iterator(src)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    // An expectation, not an assertion, so the files of an unplaced folder are still scanned and
    // their faults reported in the same run.
    EXPECT_TRUE(LayerOf(name)) << "src/" << name << " has no place in the layer order";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path())) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      ++files;
      const std::vector<LayerFault> found =
          LayerFaults(name, fs::relative(entry.path(), src).string(), ReadText(entry.path()));
      faults.insert(faults.end(), found.begin(), found.end());
    }
  }
  // With no matching files the loop below would report nothing and the test would pass, so an
  // empty scan has to fail here.
  EXPECT_GT(files, 0) << "no sources under " << src;
  for (const LayerFault& fault : faults) {
    ADD_FAILURE() << fault.file << ":" << fault.line << " includes " << fault.included;
  }
}

// The name comes from the base, so the first string of each braced case initialises the base and
// the rest these members.
struct PlantedCase : NamedCase<PlantedCase> {
  const char* folder;
  const char* text;
  int fault_line;  // 0: none
};

class PlantedInclude : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedInclude, IsFoundWhereItReachesUpOrSideways) {
  const PlantedCase& c = GetParam();
  const std::vector<LayerFault> faults = LayerFaults(c.folder, "planted.cpp", c.text);
  if (c.fault_line == 0) {
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front().included;
  } else {
    // Ends the test on a wrong count, since faults[0] needs an element.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].line, c.fault_line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedInclude,
    ::testing::Values(
        PlantedCase{"Down", "plot", "#include <cmath>\n#include \"formula/Arithmetic.h\"\n", 0},
        PlantedCase{"Own", "archive", "#include \"archive/UserArchive.h\"\n", 0},
        PlantedCase{"Up", "formula", "#include \"formula/A.h\"\n#include \"plot/DrawMesh.h\"\n", 2},
        PlantedCase{"CoreToQtLayer", "settings", "  #include \"services/BusyCursor.h\"\n", 1},
        PlantedCase{"Sideways", "cli", "#include \"windows/MainWindow.h\"\n", 1},
        PlantedCase{"PrintingToInfo", "printing", "#include \"info/InfoDialog.h\"\n", 1},
        PlantedCase{"InfoToWidgets", "info", "#include \"widgets/DialogFrame.h\"\n", 0},
        PlantedCase{"UnknownFolder", "plot", "#include \"shell/Window.h\"\n", 1},
        PlantedCase{"SystemHeader", "formula", "#include <QString>\n", 0}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorta::test
