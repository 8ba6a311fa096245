// The one writer of the OPZIONI section: the key table's order, colours as integers, texts as
// given, and a wrong entry refused before anything is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SettingsFileFixture.h"
#include "settings/OptionsSection.h"
#include "settings/PlotSettings.h"

namespace vorta::test {
namespace {

using OptionsSection = SettingsFileTest;

TEST_F(OptionsSection, WritesInTheKeyTableOrderWhateverTheEntriesOrder) {
  IniProfile ini = Ini();
  WriteOptions(ini, {{kKeyProspettiva, std::string("3,125")},
                     {kKeyColoreSfondo, kButtonFaceColour},
                     {kKeyGrandezza, std::string("62,5")},
                     {kKeyColoreSuperficie, uint32_t{255}}});
  EXPECT_EQ(ReadBytes(FileName()),
            "[OPZIONI]\r\nColore Superficie=255\r\nColore Sfondo=-2147483633\r\n"
            "Grandezza=62,5\r\nProspettiva=3,125\r\n");
}

TEST_F(OptionsSection, ReplacesKeysWhereTheyStand) {
  Store("[OPZIONI]\r\nPosizioneY=1,8\r\nGrandezza=50\r\n[FUNZIONI]\r\nFunMem=3\r\n");
  IniProfile ini = Ini();
  WriteOptions(ini, {{kKeyPosizioneX, std::string("2")}, {kKeyGrandezza, std::string("80")}});
  EXPECT_EQ(ReadBytes(FileName()),
            "[OPZIONI]\r\nPosizioneY=1,8\r\nGrandezza=80\r\nPosizioneX=2\r\n[FUNZIONI]\r\n"
            "FunMem=3\r\n");
}

TEST_F(OptionsSection, RefusesAWrongEntryBeforeWriting) {
  const std::vector<std::vector<OptionEntry>> wrong = {
      {{kKeyGrandezza, std::string("60")}, {kKeyFunMem, std::string("1")}},
      {{kKeyGrandezza, uint32_t{60}}},
      {{kKeyColorePerimetro, std::string("255")}},
      {{kKeyGrandezza, std::string("60")}, {kKeyGrandezza, std::string("70")}},
      {{"Grandezze", std::string("60")}},
  };
  for (const std::vector<OptionEntry>& entries : wrong) {
    IniProfile ini = Ini();
    EXPECT_THROW(WriteOptions(ini, entries), std::logic_error);
    EXPECT_EQ(ReadBytes(FileName()), "") << "something was written";
  }
}

TEST_F(OptionsSection, AFailingKeyKeepsTheOnesBefore) {
  Store("[OPZIONI]\r\n");
  IniProfile ini = Ini();
  // A line end has no place in a value: the writer refuses that key, as it refuses a file it
  // cannot write.
  EXPECT_THROW(
      WriteOptions(ini, {{kKeyGrandezza, std::string("60")}, {kKeyPosizioneX, std::string("1\n")}}),
      FileError);
  EXPECT_EQ(ReadBytes(FileName()), "[OPZIONI]\r\nGrandezza=60\r\n");
}

}  // namespace
}  // namespace vorta::test
