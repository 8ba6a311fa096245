// Settings written by a program running under an Italian locale read back the same in one running
// under the C locale, and the reverse: neither writing nor reading follows the C locale.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "SettingsFileFixture.h"
#include "formula/Arithmetic.h"
#include "settings/IniProfile.h"
#include "settings/PlotSettings.h"
#include "support/CaseName.h"
#include "support/NamedCasePrinter.h"
#include "support/ScopedLocale.h"

namespace vorta {
namespace {

using test::ReadBytes;
using test::ScopedLocale;

// Everything the program reads from the file: the plot settings, the formula field and the
// main window's geometry.
struct Loaded {
  PlotSettings settings;
  std::string formula_field;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stato = 0;
};

Loaded LoadEverything(const std::string& file_name) {
  const IniProfile ini(file_name);
  Loaded loaded;
  LoadPlotSettings(ini, loaded.settings, loaded.formula_field);
  loaded.width = ini.ReadInteger(kSectionPrincipale, kKeyWidth, 553);
  loaded.height = ini.ReadInteger(kSectionPrincipale, kKeyHeight, 393);
  loaded.stato = ini.ReadInteger(kSectionPrincipale, kKeyStato, 0);
  return loaded;
}

// What the Options dialog, the Functions dialog and the main window's closing write, none of it
// the default.
void WriteEverything(const std::string& file_name) {
  IniProfile ini(file_name);
  const char* const options[][2] = {{"Colore Superficie", "65280"},
                                    {"Colore Perimetro", "16711680"},
                                    {"Colore Sfondo", "12632256"},
                                    {"SpazioX", "0,25"},
                                    {"SpazioY", "0,4"},
                                    {"DefinizioneX", "0,02"},
                                    {"DefinizioneY", "1,5e-2"},
                                    {"Grandezza", "75"},
                                    {"PosizioneX", "2,1"},
                                    {"PosizioneY", "-1,6"},
                                    {"Prospettiva", "3,5"}};
  for (const auto& [key, value] : options) ini.WriteString(kSectionOpzioni, key, value);
  ini.WriteInteger(kSectionFunzioni, kKeyFunMem, 7);
  ini.WriteString(kSectionFunzioni, kKeyFunMemForm, " Z = x*y");
  ini.WriteBool(kSectionFunzioni, kKeyMemoria, false);
  ini.WriteInteger(kSectionPrincipale, kKeyWidth, 1234567);
  ini.WriteInteger(kSectionPrincipale, kKeyHeight, -480);
  ini.WriteInteger(kSectionPrincipale, kKeyStato, 1);
}

void ExpectWhatWasWritten(const Loaded& loaded) {
  const PlotSettings& s = loaded.settings;
  EXPECT_EQ(s.ColoreSuperficie, 65280u);
  EXPECT_EQ(s.ColorePerimetro, 16711680u);
  EXPECT_EQ(s.ColoreSfondo, 12632256u);
  EXPECT_EQ(s.SpazioX, StoreFloat(0.25L));
  EXPECT_EQ(s.SpazioY100, StoreFloat(0.4L * 100));
  EXPECT_EQ(s.DefinizioneX, StoreFloat(0.02L));
  EXPECT_EQ(s.DefinizioneY, StoreFloat(1.5e-2L));
  EXPECT_EQ(s.Grandezza, StoreFloat(75.0L));
  EXPECT_EQ(s.PosizioneX, StoreFloat(2.1L));
  EXPECT_EQ(s.PosizioneY, StoreFloat(-1.6L));
  EXPECT_EQ(s.Prospettiva, StoreFloat(3.5L));
  EXPECT_EQ(s.FunMem, 7);
  EXPECT_EQ(s.FunMemForm, "Z = x*y");
  EXPECT_FALSE(s.Memoria);
  EXPECT_EQ(loaded.formula_field, "x*y");
  EXPECT_EQ(loaded.width, 1234567);
  EXPECT_EQ(loaded.height, -480);
  EXPECT_EQ(loaded.stato, 1);
}

struct LocaleCase : test::NamedCase<LocaleCase> {
  bool write_with_comma;  // the writer runs under the comma locale, the reader under C; or the
                          // reverse
};

class LocaleRoundTrip : public test::SettingsFileTest,
                        public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleRoundTrip, ReadsBackTheSame) {
  const char* const comma_locale = test::FindCommaLocale();
  if (comma_locale == nullptr) GTEST_SKIP() << "no locale with a decimal comma is available";
  const char* const writer = GetParam().write_with_comma ? comma_locale : "C";
  const char* const reader = GetParam().write_with_comma ? "C" : comma_locale;
  // The same writes under the other locale give the same bytes.
  const std::string other_file = dir_.File("Other.Ini");
  {
    const ScopedLocale locale(reader);
    ASSERT_TRUE(locale.Active());
    WriteEverything(other_file);
  }
  {
    const ScopedLocale locale(writer);
    ASSERT_TRUE(locale.Active());
    WriteEverything(FileName());
    SCOPED_TRACE(std::string("read under ") + writer);
    ExpectWhatWasWritten(LoadEverything(FileName()));
  }
  EXPECT_EQ(ReadBytes(FileName()), ReadBytes(other_file));
  const ScopedLocale locale(reader);
  ASSERT_TRUE(locale.Active());
  SCOPED_TRACE(std::string("read under ") + reader);
  ExpectWhatWasWritten(LoadEverything(FileName()));
}

INSTANTIATE_TEST_SUITE_P(Directions, LocaleRoundTrip,
                         ::testing::Values(LocaleCase{"ItalianToC", true},
                                           LocaleCase{"CToItalian", false}),
                         test::CaseName());

}  // namespace
}  // namespace vorta
