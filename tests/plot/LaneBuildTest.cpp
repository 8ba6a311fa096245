// The lanes' two builds: the AVX2 one shares no code with the rest of the program, the path
// follows the processor or the asked-for generic one, and the lanes are the way points take.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PlotFakes.h"
#include "formula/FunctionWords.h"
#include "formula/VectorSine.h"
#include "plot/VectorPlotPoint.h"

namespace vorta {
namespace {

using test::FileDefaults;
using test::RecordingCanvas;

// Functions outside the lanes that run AVX themselves, each behind its own check of the processor.
constexpr const char* kCheckedAvxFunctions[] = {
    "ZeroUpper()",  // widgets/VectorState: vzeroupper where the processor has AVX
};

bool Checked(const std::string& function) {
  for (const char* name : kCheckedAvxFunctions) {
    if (function.find(name) != std::string::npos) return true;
  }
  return false;
}

struct Disassembly {
  std::vector<std::string> avx_outside;  // functions outside the AVX2 build that use AVX
  int avx2_functions = 0;                // functions of the AVX2 build that use AVX
};

// Every instruction that needs AVX (VEX-encoded, or on a ymm register), by function.
Disassembly Disassemble(const std::string& binary) {
  Disassembly result;
  const std::string command = "objdump -d --no-show-raw-insn -C '" + binary + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return result;
  }
  std::string function;
  bool counted = false;
  char line[8192];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    const std::string text(line);
    if (text.size() > 3 && text.compare(text.size() - 3, 3, ">:\n") == 0) {
      function = text.substr(text.find('<') + 1);
      function.resize(function.size() - 3);
      counted = false;
      continue;
    }
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos || counted) continue;
    const bool avx = text.compare(tab + 1, 1, "v") == 0 || text.find("%ymm") != std::string::npos;
    if (!avx) continue;
    counted = true;
    if (function.find("lanes_avx2") != std::string::npos) {
      ++result.avx2_functions;
    } else if (!Checked(function)) {
      result.avx_outside.push_back(function);
    }
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return result;
}

// An inline function that the AVX2 build compiles too may be kept in its AVX2 form by the linker
// and then run on any processor; this finds any such function in the program and in these tests.
TEST(LaneBuild, OnlyTheAvx2BuildUsesAvx) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const std::string& binary : {std::string(VORTA_PROGRAM), self}) {
    if (binary.empty()) continue;
    const Disassembly disassembly = Disassemble(binary);
    EXPECT_GT(disassembly.avx2_functions, 0) << binary << " holds no AVX2 lanes";
    std::string outside;
    for (const std::string& function : disassembly.avx_outside) outside += "\n  " + function;
    EXPECT_TRUE(disassembly.avx_outside.empty()) << binary << " uses AVX in" << outside;
  }
}

// The lanes take the square root as the correctly rounded float function and sine and cosine
// through their bound, which is what the word table says of them.
TEST(LaneBuild, WordsAreWhatTheTableSays) {
  for (const FunctionWord& word : kFunctionWords) {
    EXPECT_EQ(word.rounded != nullptr, word.kind == FunctionKind::kSquareRoot) << word.text;
  }
}

TEST(VectorPath, FollowsTheProcessorOrTheAskedForGenericPath) {
  const char* asked = std::getenv("VORTA_VECTOR_ISA");
  if (asked != nullptr && std::strcmp(asked, "generic") == 0) {
    EXPECT_EQ(ActiveVectorPath(), VectorPath::kGeneric);
  } else {
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    EXPECT_EQ(ActiveVectorPath(), avx2 ? VectorPath::kAvx2 : VectorPath::kGeneric);
  }
}

// The lanes settle nearly every surface point; FastPlotPoint decides only a handful. A built-in
// without division or root has one bound for each whole row; the others bound each point.
TEST(VectorPlotPoint, SettlesNearlyEverySurfacePointInLanes) {
  const struct {
    FormulaSource source;
    uint8_t fun_mem;
    const char* formula;
    bool one_bound_a_row;
  } kCases[] = {{FormulaSource::Builtin, 1, "", true},
                {FormulaSource::Builtin, 8, "", true},
                {FormulaSource::Builtin, 33, "", true},
                {FormulaSource::Builtin, 14, "", true},
                {FormulaSource::Builtin, 3, "", false},
                {FormulaSource::Builtin, 15, "", false},
                {FormulaSource::Typed, 0, "(X*COS(Y))+(Y*SIN(X))", false},
                {FormulaSource::Typed, 0, "SQRT((X*X)+(Y*Y))", false}};
  for (const auto& c : kCases) {
    PlotSettings settings = FileDefaults();
    settings.FunMem = c.fun_mem;
    HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
    RecordingCanvas canvas(545, 320);
    PlotTarget target{DrawTarget::Screen, 553,     393,    settings.AspectDivisor,
                      settings.Grandezza, &tables, &canvas};
    DrawingState state;
    state.formula.Load(c.formula);
    VectorPlotPoint plot(settings, target, c.source, state);
    for (int row = 1; row <= 20; ++row) {
      state.point.CurY = -1.95f + 0.1f * static_cast<float>(row);  // never 0, where 04 fails
      state.point.CurX = -2.0f + 0.01f;
      plot.BeginRow(RowKind::kDense, -2.0f + 0.01f, 0.01f, 1.97f);
      ASSERT_TRUE(plot.TakesRow()) << c.formula;
      int32_t countdown = 1024;
      ASSERT_TRUE(plot.PlotSurfaceRow(0, countdown, 1024, {[](void*) { return false; }, nullptr}));
    }
    const VectorPlotCounts& counts = plot.LaneCounts();
    EXPECT_GE(counts.evaluated_points, 20 * 396) << int{c.fun_mem} << " " << c.formula;
    EXPECT_LE(counts.left_points, counts.evaluated_points / 200)
        << int{c.fun_mem} << " " << c.formula;
    EXPECT_EQ(counts.rows_with_one_bound, c.one_bound_a_row ? 20 : 0)
        << int{c.fun_mem} << " " << c.formula;
  }
}

}  // namespace
}  // namespace vorta
