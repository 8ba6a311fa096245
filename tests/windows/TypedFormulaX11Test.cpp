// A typed formula as a user works with it on a desktop: typed and drawn, through the Options
// dialog and onto the printed page, whose title is read back from the PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "support/ProgramCopy.h"
#include "support/X11Helpers.h"
#include "windows/PrintTestSupport.h"

namespace vorta::test {
namespace {

QString WindowName(const QString& window) {
  return Output(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).trimmed();
}

TEST(TypedFormulaX11, KeptThroughOptionsAndTitledOnThePage) {
  ASSERT_TRUE(WindowManagerRunning());
  QTemporaryDir dir;
  const QString program_path = CopyProgram(dir, QStringLiteral("Vorta.Exe"));
  ASSERT_FALSE(program_path.isEmpty());
  // The selected formula is another one, and there is no printer: the page goes to Vorta.pdf in
  // the documents folder of a home of the test's own.
  {
    QFile ini(dir.filePath(QStringLiteral("Vorta.Ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FUNZIONI]\r\nFunMem=1\r\nFunMemForm= Z = Sin(X*Y)*2\r\nMemoria=1\r\n");
  }
  const QString home = dir.filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Documents"));
  environment.insert(QStringLiteral("CUPS_SERVER"), dir.filePath(QStringLiteral("no-cups.sock")));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(program_path, {});
  ASSERT_TRUE(program.waitForStarted());
  const auto kill = qScopeGuard([&program] {
    program.kill();
    program.waitForFinished();
  });
  const QString main = WaitForWindow(QStringLiteral("^Vorta: Z = Sin"));
  ASSERT_FALSE(main.isEmpty()) << "the first drawing did not come";

  const QString typed_caption = QStringLiteral("Vorta: Z = COS(X*Y)*X [utente]");
  // "&Edita" shows the formula panel, with the focus in its field, and clears the drawing.
  Press(main, QStringLiteral("alt+e"));
  ASSERT_TRUE(WaitFor([&] { return WindowName(main) == QStringLiteral("Vorta"); }));
  // The field holds the selected formula's text: typed over.
  Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
  Xdotool({QStringLiteral("type"), QStringLiteral("cos(x*y)*x")});
  Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  ASSERT_TRUE(WaitFor([&] { return WindowName(main) == typed_caption; }))
      << WindowName(main).toStdString();

  // Options, left with Escape: the typed formula is drawn again.
  Press(main, QStringLiteral("alt+o"));
  const QString options = WaitForWindow(QStringLiteral("^Opzioni Immagine 3D$"));
  ASSERT_FALSE(options.isEmpty());
  Press(options, QStringLiteral("Escape"));
  ASSERT_TRUE(
      WaitFor([&] { return FindWindow(QStringLiteral("^Opzioni Immagine 3D$")).isEmpty(); }));
  ASSERT_TRUE(WaitFor([&] { return WindowName(main) == typed_caption; }))
      << WindowName(main).toStdString();

  // The page, with its title.
  const QString pdf = home + QStringLiteral("/Documents/Vorta.pdf");
  Press(main, QStringLiteral("alt+s"));
  const QString print = WaitForWindow(QStringLiteral("^Stampa$"));
  ASSERT_FALSE(print.isEmpty());
  Press(print, QStringLiteral("alt+s"));
  ASSERT_TRUE(WaitFor([&] { return FindWindow(QStringLiteral("^Stampa$")).isEmpty(); }));
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(PdfText(pdf).trimmed(), QStringLiteral("Z = COS(X*Y)*X"));

  Press(main, QStringLiteral("Escape"));
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace vorta::test
