#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"
#include "formula/Arithmetic.h"
#include "settings/NumberText.h"
#include "settings/PlotSettings.h"

namespace vorta {
namespace {

using test::TempDir;
using test::WriteBytes;

// Values that no load produces, to see which fields a load has touched.
PlotSettings Sentinel() {
  PlotSettings s;
  s.ColoreSuperficie = 11;
  s.ColorePerimetro = 12;
  s.ColoreSfondo = 13;
  s.SpazioX = 7.0f;
  s.SpazioY100 = 7.0f;
  s.DefinizioneX = 7.0f;
  s.DefinizioneY = 7.0f;
  s.Grandezza = 7.0f;
  s.PosizioneX = 7.0f;
  s.PosizioneY = 7.0f;
  s.Prospettiva = 7.0f;
  s.AspectDivisor = 5.0f;
  s.FunMem = 9;
  s.FunMemForm = "old";
  s.Memoria = false;
  return s;
}

class LoadPlotSettingsTest : public ::testing::Test {
 protected:
  IniProfile Ini() const { return IniProfile(dir_.File("Vorta.Ini")); }
  void Store(const std::string& bytes) const { WriteBytes(dir_.File("Vorta.Ini"), bytes); }
  void Load() { LoadPlotSettings(Ini(), settings_, field_); }

  TempDir dir_;
  PlotSettings settings_ = Sentinel();
  std::string field_ = "OLD";
};

TEST_F(LoadPlotSettingsTest, MissingFileGivesDefaults) {
  Load();
  EXPECT_EQ(settings_.ColoreSuperficie, 0u);
  EXPECT_EQ(settings_.ColorePerimetro, 255u);
  EXPECT_EQ(settings_.ColoreSfondo, kButtonFaceColour);
  EXPECT_EQ(settings_.SpazioX, 0.1f);
  EXPECT_EQ(settings_.SpazioY100, 50.0f);
  EXPECT_EQ(settings_.DefinizioneX, 0.01f);
  EXPECT_EQ(settings_.DefinizioneY, 0.01f);
  EXPECT_EQ(settings_.Prospettiva, 2.0f);
  EXPECT_EQ(settings_.Grandezza, 50.0f);
  EXPECT_EQ(settings_.PosizioneX, 1.9f);
  EXPECT_EQ(settings_.PosizioneY, 1.8f);
  EXPECT_EQ(settings_.FunMem, 0);
  EXPECT_EQ(settings_.FunMemForm, "Z = 1");
  EXPECT_TRUE(settings_.Memoria);
  EXPECT_EQ(field_, "1");
  EXPECT_EQ(settings_.AspectDivisor, 5.0f);
}

TEST_F(LoadPlotSettingsTest, ReadsEveryKeyOfTheFile) {
  Store(
      "[OPZIONI]\r\nColore Superficie=$FF00\r\nColore Perimetro=0xFF\r\n"
      "Colore Sfondo=0x8000000F\r\nSpazioX=0,2\r\nSpazioY=0,3\r\nDefinizioneX=0,02\r\n"
      "DefinizioneY=0,03\r\nGrandezza=-5\r\nPosizioneX=2,5\r\nPosizioneY=3\r\nProspettiva=1,5\r\n"
      "[FUNZIONI]\r\nFunMem=300\r\nFunMemForm= Z = X*Y\r\nMemoria=0\r\n");
  Load();
  EXPECT_EQ(settings_.ColoreSuperficie, 0xFF00u);
  EXPECT_EQ(settings_.ColorePerimetro, 255u);
  EXPECT_EQ(settings_.ColoreSfondo, kButtonFaceColour);
  EXPECT_EQ(settings_.SpazioX, 0.2f);
  // 0,3 times 100 in extended precision is 30; through float it would be 30.000002.
  EXPECT_EQ(settings_.SpazioY100, 30.0f);
  EXPECT_EQ(settings_.DefinizioneX, 0.02f);
  EXPECT_EQ(settings_.DefinizioneY, 0.03f);
  EXPECT_EQ(settings_.Grandezza, -5.0f);
  EXPECT_EQ(settings_.PosizioneX, 2.5f);
  EXPECT_EQ(settings_.PosizioneY, 3.0f);
  EXPECT_EQ(settings_.Prospettiva, 1.5f);
  EXPECT_EQ(settings_.FunMem, 44);
  EXPECT_EQ(settings_.FunMemForm, "Z = X*Y");
  EXPECT_FALSE(settings_.Memoria);
  EXPECT_EQ(field_, "X*Y");
}

struct GrandezzaCase {
  const char* name;
  const char* stored;
  float expected;
};
class GrandezzaTest : public LoadPlotSettingsTest,
                      public ::testing::WithParamInterface<GrandezzaCase> {};
TEST_P(GrandezzaTest, NeverAbove100) {
  Store(std::string("[OPZIONI]\r\nGrandezza=") + GetParam().stored + "\r\n");
  Load();
  EXPECT_EQ(settings_.Grandezza, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Values, GrandezzaTest,
                         ::testing::Values(GrandezzaCase{"Above", "250", 100.0f},
                                           GrandezzaCase{"JustAbove", "100,01", 100.0f},
                                           GrandezzaCase{"Limit", "100", 100.0f},
                                           GrandezzaCase{"Below", "99,5", 99.5f},
                                           GrandezzaCase{"Negative", "-5", -5.0f}),
                         [](const auto& info) { return info.param.name; });

struct FunMemCase {
  const char* name;
  const char* stored;
  uint8_t expected;
};
class FunMemTest : public LoadPlotSettingsTest, public ::testing::WithParamInterface<FunMemCase> {};
TEST_P(FunMemTest, KeepsTheLowByte) {
  Store(std::string("[FUNZIONI]\r\nFunMem=") + GetParam().stored + "\r\n");
  Load();
  EXPECT_EQ(settings_.FunMem, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Values, FunMemTest,
                         ::testing::Values(FunMemCase{"Index", "41", 41},
                                           FunMemCase{"Above255", "300", 44},
                                           FunMemCase{"MinusOne", "-1", 255},
                                           FunMemCase{"Hex", "$1FF", 255},
                                           FunMemCase{"Word", "tre", 0}),
                         [](const auto& info) { return info.param.name; });

struct ColourCase {
  const char* name;
  const char* key;
  const char* stored;
  uint32_t expected_perimetro;
  uint32_t expected_sfondo;
};
class ColourTest : public LoadPlotSettingsTest, public ::testing::WithParamInterface<ColourCase> {};
TEST_P(ColourTest, ReadsIntegerForms) {
  Store(std::string("[OPZIONI]\r\n") + GetParam().key + "=" + GetParam().stored + "\r\n");
  Load();
  EXPECT_EQ(settings_.ColorePerimetro, GetParam().expected_perimetro);
  EXPECT_EQ(settings_.ColoreSfondo, GetParam().expected_sfondo);
}
INSTANTIATE_TEST_SUITE_P(
    Forms, ColourTest,
    ::testing::Values(
        ColourCase{"PerimetroHex0x", "Colore Perimetro", "0xFF", 255, kButtonFaceColour},
        ColourCase{"PerimetroDollar", "Colore Perimetro", "$FF", 255, kButtonFaceColour},
        ColourCase{"PerimetroWord", "Colore Perimetro", "red", 255, kButtonFaceColour},
        ColourCase{"PerimetroBlue", "Colore Perimetro", "16711680", 0xFF0000u, kButtonFaceColour},
        ColourCase{"SfondoHex", "Colore Sfondo", "0x8000000F", 255, kButtonFaceColour},
        ColourCase{"SfondoDecimal", "Colore Sfondo", "-2147483633", 255, kButtonFaceColour},
        ColourCase{"SfondoWhite", "Colore Sfondo", "16777215", 255, 0xFFFFFFu}),
    [](const auto& info) { return info.param.name; });

struct MemoriaCase {
  const char* name;
  const char* stored;
  bool expected;
};
class MemoriaTest : public LoadPlotSettingsTest,
                    public ::testing::WithParamInterface<MemoriaCase> {};
TEST_P(MemoriaTest, ReadsAsBoolean) {
  Store(std::string("[FUNZIONI]\r\nMemoria=") + GetParam().stored + "\r\n");
  Load();
  EXPECT_EQ(settings_.Memoria, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Values, MemoriaTest,
                         ::testing::Values(MemoriaCase{"Two", "2", true},
                                           MemoriaCase{"Zero", "0", false},
                                           MemoriaCase{"Word", "falso", true},
                                           MemoriaCase{"Empty", "", true}),
                         [](const auto& info) { return info.param.name; });

struct FormulaCase {
  const char* name;
  const char* stored;
  const char* fun_mem_form;
  const char* field;
};
class FormulaFieldTest : public LoadPlotSettingsTest,
                         public ::testing::WithParamInterface<FormulaCase> {};
TEST_P(FormulaFieldTest, TakesThePartAfterTheEquals) {
  Store(std::string("[FUNZIONI]\r\nFunMemForm=") + GetParam().stored + "\r\n");
  Load();
  EXPECT_EQ(settings_.FunMemForm, GetParam().fun_mem_form);
  EXPECT_EQ(field_, GetParam().field);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, FormulaFieldTest,
    ::testing::Values(FormulaCase{"AsWritten", " Z = X*Y", "Z = X*Y", "X*Y"},
                      FormulaCase{"NotUpperCased", "Z = sin(x)", "Z = sin(x)", "sin(x)"},
                      FormulaCase{"NoEquals", "X*Y", "X*Y", "*Y"},
                      FormulaCase{"NoBlankAfterEquals", "Z=X", "Z=X", ""},
                      FormulaCase{"FirstEqualsCounts", "Z = A=B", "Z = A=B", "A=B"},
                      FormulaCase{"EqualsAlone", "=", "=", ""}, FormulaCase{"Empty", "", "", ""},
                      FormulaCase{"OneCharacter", "Q", "Q", ""}),
    [](const auto& info) { return info.param.name; });

// The numbers in load order, each with a value that differs from its default and the sentinel.
struct NumberKey {
  const char* key;
  const char* stored;
  float PlotSettings::*field;
  float expected;
};
const NumberKey kNumberKeys[] = {
    {"SpazioX", "0,2", &PlotSettings::SpazioX, 0.2f},
    {"SpazioY", "0,3", &PlotSettings::SpazioY100, 30.0f},
    {"DefinizioneX", "0,02", &PlotSettings::DefinizioneX, 0.02f},
    {"DefinizioneY", "0,03", &PlotSettings::DefinizioneY, 0.03f},
    {"Prospettiva", "1,5", &PlotSettings::Prospettiva, 1.5f},
    {"Grandezza", "250", &PlotSettings::Grandezza, 250.0f},
    {"PosizioneX", "2,5", &PlotSettings::PosizioneX, 2.5f},
    {"PosizioneY", "3", &PlotSettings::PosizioneY, 3.0f},
};

std::string FileFailingAt(size_t failing, const std::string& bad_text) {
  std::string text =
      "[OPZIONI]\r\nColore Superficie=1\r\nColore Perimetro=2\r\nColore Sfondo=3\r\n";
  for (size_t i = 0; i < std::size(kNumberKeys); ++i) {
    text += std::string(kNumberKeys[i].key) + "=" +
            (i == failing ? bad_text : kNumberKeys[i].stored) + "\r\n";
  }
  return text + "[FUNZIONI]\r\nFunMem=4\r\nFunMemForm=Z = X\r\nMemoria=1\r\n";
}

void ExpectLoadedUpTo(const PlotSettings& settings, size_t failing) {
  const PlotSettings before = Sentinel();
  EXPECT_EQ(settings.ColoreSuperficie, 1u);
  EXPECT_EQ(settings.ColorePerimetro, 2u);
  EXPECT_EQ(settings.ColoreSfondo, 3u);
  for (size_t i = 0; i < std::size(kNumberKeys); ++i) {
    const NumberKey& number = kNumberKeys[i];
    // Grandezza keeps 250: the limit is applied only when the load completes.
    EXPECT_EQ(settings.*number.field, i < failing ? number.expected : before.*number.field)
        << number.key;
  }
  EXPECT_EQ(settings.FunMem, before.FunMem);
  EXPECT_EQ(settings.FunMemForm, before.FunMemForm);
  EXPECT_EQ(settings.Memoria, before.Memoria);
  EXPECT_EQ(settings.AspectDivisor, before.AspectDivisor);
}

class PartialLoadTest : public LoadPlotSettingsTest,
                        public ::testing::WithParamInterface<size_t> {};

TEST_P(PartialLoadTest, StopsAtAPointInsteadOfAComma) {
  const size_t failing = GetParam();
  Store(FileFailingAt(failing, "0.5"));
  try {
    Load();
    ADD_FAILURE() << "the load did not stop";
  } catch (const ConversionError& error) {
    EXPECT_EQ(std::string(error.what()), "'0.5' is not a valid floating point value");
  }
  ExpectLoadedUpTo(settings_, failing);
  EXPECT_EQ(field_, "OLD");
}

TEST_P(PartialLoadTest, StopsAtAValueBeyondFloat) {
  const size_t failing = GetParam();
  // 4e36 fits float, but SpazioY is stored times 100.
  Store(FileFailingAt(failing, failing == 1 ? "4e36" : "1e39"));
  try {
    Load();
    ADD_FAILURE() << "the load did not stop";
  } catch (const ArithmeticError& error) {
    EXPECT_EQ(error.fault(), ArithmeticFault::kOverflow);
  }
  ExpectLoadedUpTo(settings_, failing);
  EXPECT_EQ(field_, "OLD");
}

INSTANTIATE_TEST_SUITE_P(EachNumber, PartialLoadTest,
                         ::testing::Range<size_t>(0, std::size(kNumberKeys)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(kNumberKeys[info.param].key);
                         });

TEST_F(LoadPlotSettingsTest, LargestSpazioYThatFits) {
  Store("[OPZIONI]\r\nSpazioY=3e36\r\n");
  Load();
  EXPECT_EQ(settings_.SpazioY100, 3e38f);
}

TEST_F(LoadPlotSettingsTest, EmptyNumberStopsTheLoad) {
  // A key that is present but empty is not missing: its empty text does not convert.
  Store("[OPZIONI]\r\nSpazioX=  \r\n");
  try {
    Load();
    ADD_FAILURE() << "the load did not stop";
  } catch (const ConversionError& error) {
    EXPECT_EQ(std::string(error.what()), "'' is not a valid floating point value");
  }
  EXPECT_EQ(settings_.SpazioX, 7.0f);
  EXPECT_EQ(settings_.ColorePerimetro, 255u);
}

}  // namespace
}  // namespace vorta
