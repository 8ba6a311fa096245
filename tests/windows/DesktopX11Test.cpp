// The program on a desktop, under the window manager (openbox) that run-under-xvfb.sh starts:
// the first drawing, warnings as the user sees them, and the main window destroyed from outside.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/CaseName.h"
#include "support/DrawingCounter.h"
#include "support/ProgramCopy.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"

namespace vorta::test {
namespace {

struct StartCase {
  const char* name;
  const char* stato;
};

class FirstDrawingX11 : public VortaFixture, public ::testing::WithParamInterface<StartCase> {};

// The window manager frames the window and the stored outer size is corrected before the first
// drawing, which then runs once.
TEST_P(FirstDrawingX11, RunsOnceAtTheFinalSize) {
  ASSERT_TRUE(WindowManagerRunning());
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("DefinizioneX=0,0002"),
            QStringLiteral("DefinizioneY=0,0002"), QStringLiteral("[PRINCIPALE]"),
            QStringLiteral("Stato=") + GetParam().stato});
  TFormVorta& form = Create();
  DrawingCounter drawings(form);
  form.show();
  ASSERT_TRUE(WaitForPicture(form));
  QTest::qWait(2500);  // longer than the window manager's and the frame watch's reports
  EXPECT_EQ(drawings.Count(), 1);
  EXPECT_FALSE(form.Drawing().Interrupted);
  EXPECT_EQ(form.Image1->Picture().size(), form.Image1->size());
  if (form.isMaximized()) {
    EXPECT_EQ(form.frameGeometry().size(), form.screen()->availableGeometry().size());
  } else {
    EXPECT_EQ(form.frameGeometry().size(), QSize(553, 393));
  }
}

INSTANTIATE_TEST_SUITE_P(States, FirstDrawingX11,
                         ::testing::Values(StartCase{"Normal", "0"}, StartCase{"Maximised", "1"}),
                         CaseName());

// The real program, started from a directory of its own with the given settings.
class Program {
 public:
  explicit Program(const QStringList& ini_lines) {
    const QString exe = CopyProgram(dir_, QStringLiteral("Vorta.Exe"));
    EXPECT_FALSE(exe.isEmpty());
    QFile ini(dir_.filePath(QStringLiteral("Vorta.Ini")));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    for (const QString& line : ini_lines) ini.write((line + QStringLiteral("\r\n")).toLatin1());
    ini.close();
    process_.start(exe, {});
    EXPECT_TRUE(process_.waitForStarted());
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  // Its shown windows with their types.
  QStringList Windows(const char* type) const {
    QStringList found;
    const QString ids = Output(QStringLiteral("xdotool"),
                               {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--pid"), QString::number(process_.processId())});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts)) {
      const QString types =
          Output(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")});
      if (types.contains(QLatin1String(type))) found.append(id);
    }
    return found;
  }
  // Message boxes are dialogs; the main window is the one normal window that is not.
  QStringList Warnings() const { return Windows("_NET_WM_WINDOW_TYPE_DIALOG"); }
  QString MainWindow() const {
    const QStringList dialogs = Warnings();
    for (const QString& id : Windows("_NET_WM_WINDOW_TYPE_NORMAL")) {
      if (!dialogs.contains(id)) return id;
    }
    return QString();
  }
  bool EndsWithin(int ms) { return process_.waitForFinished(ms); }
  const QProcess& Process() const { return process_; }

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

TEST(ProgramX11, RefusedStepWarnsOncePerRequest) {
  ASSERT_TRUE(WindowManagerRunning());
  Program vorta({QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioX=0")});
  ASSERT_TRUE(WaitFor([&] { return !vorta.Warnings().isEmpty(); }));
  QTest::qWait(2500);  // the frame's size correction and any late size report have come
  QStringList warnings = vorta.Warnings();
  ASSERT_EQ(warnings.size(), 1);

  // OK closes it; resizing then leaves the drawing area empty, without a warning.
  Press(warnings.first(), QStringLiteral("Return"));
  ASSERT_TRUE(WaitFor([&] { return vorta.Warnings().isEmpty(); }));
  const QString main = vorta.MainWindow();
  ASSERT_FALSE(main.isEmpty());
  for (int step = 1; step <= 5; ++step) {
    Xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), main,
             QString::number(560 + 10 * step), QString::number(400 + 5 * step)});
    QTest::qWait(100);
  }
  QTest::qWait(500);
  EXPECT_TRUE(vorta.Warnings().isEmpty());

  // "&Disegna" from the keyboard asks again: one warning.
  Press(main, QStringLiteral("alt+d"));
  ASSERT_TRUE(WaitFor([&] { return !vorta.Warnings().isEmpty(); }));
  QTest::qWait(500);
  warnings = vorta.Warnings();
  ASSERT_EQ(warnings.size(), 1);
  Press(warnings.first(), QStringLiteral("Return"));
  ASSERT_TRUE(WaitFor([&] { return vorta.Warnings().isEmpty(); }));

  Press(main, QStringLiteral("Escape"));
  ASSERT_TRUE(vorta.EndsWithin(5000));
  EXPECT_EQ(vorta.Process().exitCode(), 0);
}

struct LossCase {
  const char* name;
  bool drawing;      // a drawing of minutes is running
  bool kill_client;  // xkill's way: the program's whole connection is closed
};

class WindowLossX11 : public ::testing::TestWithParam<LossCase> {};

TEST_P(WindowLossX11, ProgramEndsWhenItsMainWindowIsGone) {
  const LossCase& c = GetParam();
  QStringList ini;
  if (c.drawing) {
    ini = {QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioY=0"),
           QStringLiteral("DefinizioneX=0,0001"), QStringLiteral("DefinizioneY=0,001")};
  }
  Program vorta(ini);
  QString main;
  ASSERT_TRUE(WaitFor([&] { return !(main = vorta.MainWindow()).isEmpty(); }));
  QTest::qWait(1000);
  const QString title = Output(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), main});
  ASSERT_EQ(title.trimmed(), QStringLiteral("Vorta: Z = 1"));  // drawing or drawn

  if (c.kill_client) {
    Xdotool({QStringLiteral("windowkill"), main});
  } else {
    DestroyWindow(main.toUInt());
  }
  EXPECT_TRUE(vorta.EndsWithin(5000));
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowLossX11,
                         ::testing::Values(LossCase{"DestroyedIdle", false, false},
                                           LossCase{"DestroyedWhileDrawing", true, false},
                                           LossCase{"ClientKilledWhileDrawing", true, true}),
                         CaseName());

}  // namespace
}  // namespace vorta::test
