// A settings file in a temporary directory of its own, and the failure every write may end in.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "settings/FileError.h"
#include "settings/IniProfile.h"
#include "support/TempDir.h"

namespace vorta::test {

class SettingsFileTest : public ::testing::Test {
 protected:
  std::string FileName() const { return dir_.File("Vorta.Ini"); }
  IniProfile Ini() const { return IniProfile(FileName()); }
  void Store(const std::string& bytes) const { WriteBytes(FileName(), bytes); }

  TempDir dir_;
};

// A write that fails with the program's message, naming the file.
inline auto FailsToWrite(const std::string& file_name) {
  return ::testing::ThrowsMessage<FileError>(::testing::StrEq("Unable to write to " + file_name));
}

}  // namespace vorta::test
