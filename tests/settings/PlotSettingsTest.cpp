/*
 * Checks what LoadPlotSettings leaves in a PlotSettings and in the formula field for a missing
 * file, a full one, one stored key at a time and a value that stops the load halfway. The fixture
 * starts both outputs at values no load produces, so an untouched field shows up. Expected results
 * are built from LiteralDefaults plus the change a case describes, then compared field by field.
 * The partial-load tests rely on the order of kNumberKeys matching the loader's: fields before the
 * failing key are new, that key and the later ones are old.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SettingsFileFixture.h"
#include "formula/Arithmetic.h"
#include "settings/NumberText.h"
#include "settings/PlotSettings.h"
#include "support/CaseName.h"

namespace vorta {
namespace {

// Values that no load produces, to see which fields a load has touched.
PlotSettings Sentinel() {
  // Each value here must differ from the field's default and from what the partial-load file
  // stores, or a skipped assignment would pass as a load. Memoria is false for this reason, since
  // its default is true.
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

// googletest builds a new fixture for each test and each parameter, so a load starts from the
// sentinel and "OLD", not from what an earlier case left.
class LoadPlotSettingsTest : public test::SettingsFileTest {
 protected:
  void Load() { LoadPlotSettings(Ini(), settings_, field_); }

  PlotSettings settings_ = Sentinel();
  std::string field_ = "OLD";
};

// The settings and the formula field as a load leaves them.
struct Loaded {
  PlotSettings settings;
  std::string formula_field;
};

// What a load from a missing file gives over the sentinel, typed out here to check the key
// table's defaults.
Loaded LiteralDefaults() {
  // The field's "1" follows from the default formula "Z = 1": the "=" is character 3, and the
  // field starts two characters after it, at character 5.
  Loaded loaded{Sentinel(), "1"};
  PlotSettings& s = loaded.settings;
  s.ColoreSuperficie = 0;
  s.ColorePerimetro = 255;
  s.ColoreSfondo = kButtonFaceColour;
  s.SpazioX = 0.1f;
  // Stored as a hundredfold: the default text 0,5 becomes 50 here.
  s.SpazioY100 = 50.0f;
  s.DefinizioneX = 0.01f;
  s.DefinizioneY = 0.01f;
  s.Prospettiva = 2.0f;
  s.Grandezza = 50.0f;
  s.PosizioneX = 1.9f;
  s.PosizioneY = 1.8f;
  s.FunMem = 0;
  s.FunMemForm = "Z = 1";
  s.Memoria = true;
  return loaded;  // AspectDivisor: a load leaves it alone
}

// Compares floats exactly, which works because both sides are the same decimal rounded to float.
// The EXPECT form goes on after a mismatch, so one run shows every differing field. A field added
// to PlotSettings needs a line here, in Sentinel and in LiteralDefaults, or its changes go
// unnoticed.
void ExpectSameSettings(const PlotSettings& actual, const PlotSettings& expected) {
  EXPECT_EQ(actual.ColoreSuperficie, expected.ColoreSuperficie);
  EXPECT_EQ(actual.ColorePerimetro, expected.ColorePerimetro);
  EXPECT_EQ(actual.ColoreSfondo, expected.ColoreSfondo);
  EXPECT_EQ(actual.SpazioX, expected.SpazioX);
  EXPECT_EQ(actual.SpazioY100, expected.SpazioY100);
  EXPECT_EQ(actual.DefinizioneX, expected.DefinizioneX);
  EXPECT_EQ(actual.DefinizioneY, expected.DefinizioneY);
  EXPECT_EQ(actual.Grandezza, expected.Grandezza);
  EXPECT_EQ(actual.PosizioneX, expected.PosizioneX);
  EXPECT_EQ(actual.PosizioneY, expected.PosizioneY);
  EXPECT_EQ(actual.Prospettiva, expected.Prospettiva);
  EXPECT_EQ(actual.AspectDivisor, expected.AspectDivisor);
  EXPECT_EQ(actual.FunMem, expected.FunMem);
  EXPECT_EQ(actual.FunMemForm, expected.FunMemForm);
  EXPECT_EQ(actual.Memoria, expected.Memoria);
}

TEST_F(LoadPlotSettingsTest, MissingFileGivesDefaults) {
  Load();
  ExpectSameSettings(settings_, LiteralDefaults().settings);
  EXPECT_EQ(field_, "1");
}

TEST(DefaultPlotSettings, AreWhatAMissingFileLoads) {
  PlotSettings expected = LiteralDefaults().settings;
  // LiteralDefaults carries the sentinel's 5 in this field because a load does not write it;
  // DefaultPlotSettings has no earlier value to keep and gives 0.
  expected.AspectDivisor = 0.0f;
  ExpectSameSettings(DefaultPlotSettings(), expected);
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
  // The top bit is set, so the colour does not fit a signed 32-bit integer as a positive number;
  // the same bits in signed decimal are -2147483633, the form the SfondoDecimal case stores.
  EXPECT_EQ(settings_.ColoreSfondo, kButtonFaceColour);
  EXPECT_EQ(settings_.SpazioX, 0.2f);
  // 0,3 times 100 in extended precision is 30; through float it would be 30.000002.
  EXPECT_EQ(settings_.SpazioY100, 30.0f);
  EXPECT_EQ(settings_.DefinizioneX, 0.02f);
  EXPECT_EQ(settings_.DefinizioneY, 0.03f);
  // A negative scale comes through unchanged, as only the upper side is limited.
  EXPECT_EQ(settings_.Grandezza, -5.0f);
  EXPECT_EQ(settings_.PosizioneX, 2.5f);
  EXPECT_EQ(settings_.PosizioneY, 3.0f);
  EXPECT_EQ(settings_.Prospettiva, 1.5f);
  // 300 is 256 + 44, and only the low byte is kept.
  EXPECT_EQ(settings_.FunMem, 44);
  // The blank after the key's "=" in the file is gone, while those inside the formula stay.
  EXPECT_EQ(settings_.FunMemForm, "Z = X*Y");
  EXPECT_FALSE(settings_.Memoria);
  EXPECT_EQ(field_, "X*Y");
}

// One key stored in an otherwise empty file, and what it changes in the defaults: every other
// field keeps its default.
struct StoredKeyCase {
  const char* name;
  const char* section;
  const char* key;
  const char* stored;
  // A plain function pointer is enough because the lambdas in the table capture nothing; each
  // edits a fresh copy of the defaults.
  void (*expect)(Loaded&);  // the change to the defaults, or nullptr
  // The formula keys: FunMemForm and the formula field expected (nullptr: the default's).
  const char* form = nullptr;
  // nullptr and "" mean different things: nullptr expects the default "1", while "" expects the
  // load to have emptied the field.
  const char* field = nullptr;
};

// For the formula rows, the "=" position counts from 1 and is 0 when there is none. "X*Y"
// therefore starts at character 0 + 2 and gives "*Y", while "Z=X" starts at 2 + 2 = 4, past its
// end, and gives an empty field. For FunMem, $1FF is 511, whose low byte is 255, the same byte
// that -1 gives.
const StoredKeyCase kStoredKeyCases[] = {
    // The scale is never above 100, and has no lower limit.
    {"GrandezzaAbove", "OPZIONI", "Grandezza", "250",
     [](Loaded& l) { l.settings.Grandezza = 100; }},
    {"GrandezzaJustAbove", "OPZIONI", "Grandezza", "100,01",
     [](Loaded& l) { l.settings.Grandezza = 100; }},
    {"GrandezzaLimit", "OPZIONI", "Grandezza", "100",
     [](Loaded& l) { l.settings.Grandezza = 100; }},
    {"GrandezzaBelow", "OPZIONI", "Grandezza", "99,5",
     [](Loaded& l) { l.settings.Grandezza = 99.5f; }},
    {"GrandezzaNegative", "OPZIONI", "Grandezza", "-5",
     [](Loaded& l) { l.settings.Grandezza = -5; }},
    // FunMem keeps the low byte.
    {"FunMemIndex", "FUNZIONI", "FunMem", "41", [](Loaded& l) { l.settings.FunMem = 41; }},
    {"FunMemAbove255", "FUNZIONI", "FunMem", "300", [](Loaded& l) { l.settings.FunMem = 44; }},
    {"FunMemMinusOne", "FUNZIONI", "FunMem", "-1", [](Loaded& l) { l.settings.FunMem = 255; }},
    {"FunMemHex", "FUNZIONI", "FunMem", "$1FF", [](Loaded& l) { l.settings.FunMem = 255; }},
    {"FunMemWord", "FUNZIONI", "FunMem", "tre", [](Loaded& l) { l.settings.FunMem = 0; }},
    // Colours in every integer form; a word gives the default.
    {"PerimetroHex0x", "OPZIONI", "Colore Perimetro", "0xFF",
     [](Loaded& l) { l.settings.ColorePerimetro = 255; }},
    {"PerimetroDollar", "OPZIONI", "Colore Perimetro", "$FF",
     [](Loaded& l) { l.settings.ColorePerimetro = 255; }},
    {"PerimetroWord", "OPZIONI", "Colore Perimetro", "red",
     [](Loaded& l) { l.settings.ColorePerimetro = 255; }},
    {"PerimetroBlue", "OPZIONI", "Colore Perimetro", "16711680",
     [](Loaded& l) { l.settings.ColorePerimetro = 0xFF0000u; }},
    {"SuperficieGreen", "OPZIONI", "Colore Superficie", "65280",
     [](Loaded& l) { l.settings.ColoreSuperficie = 0xFF00u; }},
    {"SfondoHex", "OPZIONI", "Colore Sfondo", "0x8000000F",
     [](Loaded& l) { l.settings.ColoreSfondo = kButtonFaceColour; }},
    {"SfondoDecimal", "OPZIONI", "Colore Sfondo", "-2147483633",
     [](Loaded& l) { l.settings.ColoreSfondo = kButtonFaceColour; }},
    {"SfondoWhite", "OPZIONI", "Colore Sfondo", "16777215",
     [](Loaded& l) { l.settings.ColoreSfondo = 0xFFFFFFu; }},
    // Memoria: any non-zero integer is true, anything else not an integer the default.
    {"MemoriaTwo", "FUNZIONI", "Memoria", "2", [](Loaded& l) { l.settings.Memoria = true; }},
    {"MemoriaZero", "FUNZIONI", "Memoria", "0", [](Loaded& l) { l.settings.Memoria = false; }},
    {"MemoriaWord", "FUNZIONI", "Memoria", "falso", [](Loaded& l) { l.settings.Memoria = true; }},
    {"MemoriaEmpty", "FUNZIONI", "Memoria", "", [](Loaded& l) { l.settings.Memoria = true; }},
    // The formula field: from two characters after the first "=", not upper-cased here.
    {"FormulaAsWritten", "FUNZIONI", "FunMemForm", " Z = X*Y", nullptr, "Z = X*Y", "X*Y"},
    {"FormulaNotUpperCased", "FUNZIONI", "FunMemForm", "Z = sin(x)", nullptr, "Z = sin(x)",
     "sin(x)"},
    {"FormulaNoEquals", "FUNZIONI", "FunMemForm", "X*Y", nullptr, "X*Y", "*Y"},
    {"FormulaNoBlankAfterEquals", "FUNZIONI", "FunMemForm", "Z=X", nullptr, "Z=X", ""},
    {"FormulaFirstEqualsCounts", "FUNZIONI", "FunMemForm", "Z = A=B", nullptr, "Z = A=B", "A=B"},
    {"FormulaEqualsAlone", "FUNZIONI", "FunMemForm", "=", nullptr, "=", ""},
    {"FormulaEmpty", "FUNZIONI", "FunMemForm", "", nullptr, "", ""},
    {"FormulaOneCharacter", "FUNZIONI", "FunMemForm", "Q", nullptr, "Q", ""},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredKeyCase; without it a failing case would be printed as raw bytes.
void PrintTo(const StoredKeyCase& c, std::ostream* out) { *out << c.key << "=" << c.stored; }

class StoredKeyTest : public LoadPlotSettingsTest,
                      public ::testing::WithParamInterface<StoredKeyCase> {};

// Comparing the whole structure, not just the field named by the key, also catches a stored value
// that lands in or disturbs another field.
TEST_P(StoredKeyTest, ChangesOnlyItsField) {
  const StoredKeyCase& c = GetParam();
  Store(std::string("[") + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
  Load();
  Loaded expected = LiteralDefaults();
  if (c.expect != nullptr) c.expect(expected);
  if (c.form != nullptr) expected.settings.FunMemForm = c.form;
  if (c.field != nullptr) expected.formula_field = c.field;
  ExpectSameSettings(settings_, expected.settings);
  EXPECT_EQ(field_, expected.formula_field);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredKeyTest, ::testing::ValuesIn(kStoredKeyCases),
                         test::CaseName());

// The numbers in load order, each with a value that differs from its default and the sentinel.
struct NumberKey {
  const char* key;
  const char* stored;
  // A pointer to member lets one loop check a different field for each key.
  float PlotSettings::*field;
  // The value right after reading, before the final limit: 250 for Grandezza, and 0,3 times 100 =
  // 30 for SpazioY.
  float expected;
};
// The order matters, since an index below the failing one is taken to mean already loaded.
// Reordering the loader's reads means reordering this table too.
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

// Only the number at index failing gets bad_text. The FUNZIONI keys after it are valid and differ
// from the sentinel, so a load that carried on past the failure would show in them.
std::string FileFailingAt(size_t failing, const std::string& bad_text) {
  std::string text =
      "[OPZIONI]\r\nColore Superficie=1\r\nColore Perimetro=2\r\nColore Sfondo=3\r\n";
  for (size_t i = 0; i < std::size(kNumberKeys); ++i) {
    text += std::string(kNumberKeys[i].key) + "=" +
            (i == failing ? bad_text : kNumberKeys[i].stored) + "\r\n";
  }
  return text + "[FUNZIONI]\r\nFunMem=4\r\nFunMemForm=Z = X\r\nMemoria=1\r\n";
}

// With failing = 6 (PosizioneX), the first six numbers hold their file values, while PosizioneX
// and PosizioneY still hold the sentinel's 7.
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

// The decimal separator is the comma, so "0.5" does not convert.
TEST_P(PartialLoadTest, StopsAtAPointInsteadOfAComma) {
  const size_t failing = GetParam();
  Store(FileFailingAt(failing, "0.5"));
  try {
    Load();
    // ADD_FAILURE does not leave the test, so the state checks below still run. An exception of
    // another type is not caught here and fails the test through googletest.
    ADD_FAILURE() << "the load did not stop";
  } catch (const ConversionError& error) {
    EXPECT_EQ(std::string(error.what()), "'0.5' is not a valid floating point value");
  }
  ExpectLoadedUpTo(settings_, failing);
  // The formula is read after the numbers, so a failure in any of them leaves the field as it was.
  EXPECT_EQ(field_, "OLD");
}

// The text is a valid number here, and the failure comes from narrowing it to float, whose largest
// value is about 3.4e38. Hence an ArithmeticError rather than a ConversionError.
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
                           // Test names must be unique and made of letters and digits, which these
                           // keys are.
                           return std::string(kNumberKeys[info.param].key);
                         });

// 3e36 times 100 is 3e38, just inside float's range; with the 4e36 of the overflow test it
// brackets the limit from both sides.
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
  // Still the sentinel, not the default 0.1, which is used only when the key is absent.
  EXPECT_EQ(settings_.SpazioX, 7.0f);
  // The colours come before SpazioX, so this one already has its default instead of the sentinel's
  // 12.
  EXPECT_EQ(settings_.ColorePerimetro, 255u);
}

}  // namespace
}  // namespace vorta
