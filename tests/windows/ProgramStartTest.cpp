// The program itself: it ends silently under another executable name and starts under its own
// name in any letter case; its printing libraries are loaded at the first print, not at start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "printing/PageFile.h"
#include "support/PrintLoadProbe.h"
#include "support/ProgramCopy.h"
#include "support/StartSign.h"

namespace {

using vorta::test::CopyProgram;
using vorta::test::PlantStaleTemporary;
using vorta::test::PrintLibrariesAt;
using vorta::test::PrintModuleCopy;

TEST(ProgramStart, OtherNameEndsAtOnceWithStatusZero) {
  QTemporaryDir dir;
  QProcess program;
  program.start(CopyProgram(dir, QStringLiteral("Vorta2.Exe")), {});
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Vorta.Ini"))));
}

// A temporary file of a run that is gone (a child that has already ended).
QString StaleTemporary(const QTemporaryDir& dir) { return PlantStaleTemporary(dir.path()); }

// The program has started as itself once it removes what an ended run left; under another name
// it ends before that.
TEST(ProgramStart, OwnNameInOtherCaseRuns) {
  for (const char* name : {"vorta.exe", "VORTA.EXE"}) {
    QTemporaryDir dir;
    const QString stale = StaleTemporary(dir);
    ASSERT_TRUE(QFile::exists(stale));
    QProcess program;
    program.start(CopyProgram(dir, QString::fromLatin1(name)), {});
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !QFile::exists(stale) || program.state() == QProcess::NotRunning; }, 10000));
    EXPECT_FALSE(QFile::exists(stale)) << name << " did not start";
    EXPECT_EQ(program.state(), QProcess::Running) << name << " ended at start";
    program.kill();
    program.waitForFinished();
  }
}

// A kill while a page went to Vorta.pdf leaves a temporary file beside it; the next start removes
// it too.
TEST(ProgramStart, RemovesTheTemporaryPageFileOfAnEndedRun) {
  QTemporaryDir dir;
  const QString documents = dir.filePath(QStringLiteral("home/Documents"));
  ASSERT_TRUE(QDir().mkpath(documents));
  const QString page = PlantStaleTemporary(documents, QStringLiteral("Vorta.pdf"));
  ASSERT_FALSE(page.isEmpty());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  environment.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), documents);
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(CopyProgram(dir, QStringLiteral("Vorta.Exe")), {});
  ASSERT_TRUE(program.waitForStarted());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !QFile::exists(page) || program.state() == QProcess::NotRunning; }, 10000));
  EXPECT_FALSE(QFile::exists(page));
  program.kill();
  program.waitForFinished();
}

// Qt's own settings live in a folder of the run in the system's temporary folder: a kill leaves
// it there, and the next start removes it, keeping its own.
TEST(ProgramStart, RemovesTheQtSettingsFolderOfAKilledRun) {
  QTemporaryDir dir;
  const QString temporary = dir.filePath(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkpath(temporary));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), temporary);
  const QString exe = CopyProgram(dir, QStringLiteral("Vorta.Exe"));
  const auto run_folder = [&](const QProcess& program) {
    return temporary + QStringLiteral("/Vorta-qt.%1.0.tmp").arg(program.processId());
  };
  QProcess killed;
  killed.setProcessEnvironment(environment);
  killed.start(exe, {});
  ASSERT_TRUE(killed.waitForStarted());
  ASSERT_TRUE(vorta::test::StartedPastItsName(killed, StaleTemporary(dir)));
  const QString left = run_folder(killed);
  EXPECT_TRUE(QFileInfo(left).isDir());
  killed.kill();
  killed.waitForFinished();
  ASSERT_TRUE(QFileInfo(left).isDir());

  QProcess next;
  next.setProcessEnvironment(environment);
  next.start(exe, {});
  ASSERT_TRUE(next.waitForStarted());
  EXPECT_TRUE(vorta::test::StartedPastItsName(next, left));
  EXPECT_EQ(QDir(temporary).entryList({QStringLiteral("Vorta-qt.*")}, QDir::AllEntries),
            QStringList{QFileInfo(run_folder(next)).fileName()});
  next.kill();
  next.waitForFinished();
}

// A kill during a settings write leaves a temporary file; the next start removes it, and only
// files of that pattern whose process is gone.
TEST(ProgramStart, RemovesTemporaryFilesOfEndedRuns) {
  QTemporaryDir dir;
  const QString stale = StaleTemporary(dir);
  ASSERT_TRUE(QFile::exists(stale));
  const QString live = dir.filePath(QStringLiteral("Vorta.Ini.1.0.tmp"));
  {
    QFile file(live);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[PRINCIPALE]\r\nWi");
  }
  QProcess program;
  program.start(CopyProgram(dir, QStringLiteral("Vorta.Exe")), {});
  ASSERT_TRUE(program.waitForStarted());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(stale); }, 10000));
  EXPECT_TRUE(QFile::exists(live));
  EXPECT_EQ(program.state(), QProcess::Running);
  program.kill();
  program.waitForFinished();
}

// The program copied into dir, run to its first drawing and then "&Stampa" by the print probe, on a
// machine without printers: the page goes to Vorta.pdf in the documents folder of a home in dir.
struct ProbedRun {
  int status = -1;
  QString output;
};
ProbedRun PrintAfterTheFirstDrawing(const QTemporaryDir& dir, PrintModuleCopy module) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                     dir.filePath(QStringLiteral("home/.config")));
  environment.insert(QStringLiteral("CUPS_SERVER"), dir.filePath(QStringLiteral("no-cups.sock")));
  vorta::test::AddPrintProbe(environment, QStringLiteral("print"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(CopyProgram(dir, QStringLiteral("Vorta.Exe"), module), {});
  ProbedRun run;
  if (!program.waitForStarted() || !program.waitForFinished(120000)) {
    program.kill();
    program.waitForFinished();
  } else if (program.exitStatus() == QProcess::NormalExit) {
    run.status = program.exitCode();
  }
  run.output = QString::fromUtf8(program.readAllStandardOutput());
  return run;
}

// The run ended with status 0, and at its first drawing none of the printing libraries was mapped.
::testing::AssertionResult DrewWithoutPrintingLibraries(const ProbedRun& run) {
  if (run.status != 0) {
    return ::testing::AssertionFailure() << "status " << run.status << ":\n"
                                         << run.output.toStdString();
  }
  if (PrintLibrariesAt(run.output, QStringLiteral("drawn")) != QStringList()) {
    return ::testing::AssertionFailure() << "at the first drawing:\n" << run.output.toStdString();
  }
  return ::testing::AssertionSuccess();
}

QString PdfOf(const QTemporaryDir& dir) {
  return dir.filePath(QStringLiteral("home/Documents/Vorta.pdf"));
}

// Qt's print support, CUPS and the program's printing module are mapped into the program only once
// "&Stampa" is pressed; the page then goes out whole.
TEST(ProgramStart, LoadsItsPrintingLibrariesAtTheFirstPrintOnly) {
  QTemporaryDir dir;
  const ProbedRun run = PrintAfterTheFirstDrawing(dir, PrintModuleCopy::kBeside);
  ASSERT_TRUE(DrewWithoutPrintingLibraries(run));
  const std::optional<QStringList> printed =
      PrintLibrariesAt(run.output, QStringLiteral("printed"));
  ASSERT_TRUE(printed) << run.output.toStdString();
  for (const char* library : {"libQt6PrintSupport.so", "libcups.so", "vorta-printing.so"}) {
    EXPECT_FALSE(printed->filter(QLatin1String(library)).isEmpty()) << library << " not loaded";
  }
  QFile page(PdfOf(dir));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_TRUE(vorta::IsCompletePdf(page.readAll().toStdString()));
}

// A program without its module beside it starts and draws; "&Stampa" says why there is no
// printing, and the window goes on.
TEST(ProgramStart, WithoutItsPrintingModuleTheWindowSaysWhyAtStampa) {
  QTemporaryDir dir;
  const ProbedRun run = PrintAfterTheFirstDrawing(dir, PrintModuleCopy::kLeftOut);
  ASSERT_TRUE(DrewWithoutPrintingLibraries(run));
  EXPECT_TRUE(run.output.contains(
      QStringLiteral("\nmessage: La stampa non \u00E8 disponibile: manca il file %1.\n")
          .arg(dir.filePath(QStringLiteral("vorta-printing.so")))))
      << run.output.toStdString();
  EXPECT_FALSE(PrintLibrariesAt(run.output, QStringLiteral("printed")));
  EXPECT_FALSE(QFile::exists(PdfOf(dir)));
}

}  // namespace
