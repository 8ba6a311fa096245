// The program itself: it ends silently under another executable name and starts under its own
// name in any letter case.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/ProgramCopy.h"

namespace {

using vorta::test::CopyProgram;

TEST(ProgramStart, OtherNameEndsAtOnceWithStatusZero) {
  QTemporaryDir dir;
  QProcess program;
  program.start(CopyProgram(dir, QStringLiteral("Vorta2.Exe")), {});
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Vorta.Ini"))));
}

TEST(ProgramStart, OwnNameInOtherCaseRuns) {
  for (const char* name : {"vorta.exe", "VORTA.EXE"}) {
    QTemporaryDir dir;
    QProcess program;
    program.start(CopyProgram(dir, QString::fromLatin1(name)), {});
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_FALSE(program.waitForFinished(1500)) << name << " ended at start";
    program.kill();
    program.waitForFinished();
  }
}

}  // namespace
