/*
 * Checks that ProgramDir gives a path's folder when its last part equals the program name in any
 * letter case, and an empty string otherwise.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/ProgramFolder.h"

namespace vorta {
namespace {

TEST(ProgramDir, Table) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/opt/vorta/Vorta.Exe", "/opt/vorta"},
      {"/opt/vorta/VORTA.EXE", "/opt/vorta"},
      {"/opt/vorta/vorta.exe", "/opt/vorta"},
      {"/home/u/My Files/vOrTa.eXe", "/home/u/My Files"},
      {"/opt/vorta/MyVorta.Exe", ""},
      {"/opt/vorta/Vorta.Exe.bak", ""},
      {"/opt/vorta/Vorta", ""},
      {"/opt/Vorta.Exe/Vorta", ""},
      {"/opt/vorta/", ""},
      {"", ""},
  };
  // The streamed path tells which row failed, as all rows share one test.
  for (const auto& c : cases) EXPECT_EQ(ProgramDir("Vorta.Exe", c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace vorta
