// The program on a desktop, under the window manager (openbox) that run-under-xvfb.sh starts:
// the first drawing, warnings as the user sees them, and the main window destroyed from outside.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "support/CaseName.h"
#include "support/DrawingCounter.h"
#include "support/NamedCasePrinter.h"
#include "support/ProgramCopy.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"

namespace vorta::test {
namespace {

struct StartCase : NamedCase<StartCase> {
  const char* stato;
};

class FirstDrawingX11 : public VortaFixture, public ::testing::WithParamInterface<StartCase> {};

// The window manager frames the window and the stored outer size is corrected before the first
// drawing, which then runs once.
TEST_P(FirstDrawingX11, RunsOnceAtTheFinalSize) {
  ASSERT_TRUE(WindowManagerRunning());
  const bool maximised = GetParam().stato == std::string("1");
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("DefinizioneX=0,0002"),
            QStringLiteral("DefinizioneY=0,0002"), QStringLiteral("[PRINCIPALE]"),
            QStringLiteral("Stato=") + GetParam().stato});
  MainWindow& form = Create();
  DrawingCounter drawings(form);
  form.show();
  ASSERT_TRUE(WaitForPicture(form));
  const QSize outer = maximised ? form.screen()->availableGeometry().size() : QSize(553, 393);
  // The window manager's size reports and the end of the frame watch (2 s at most) may follow
  // the first picture; any drawing they caused has ended once they are handled.
  EXPECT_TRUE(WaitFor(
      [&] {
        return !form.WatchingForFrame() && form.frameGeometry().size() == outer &&
               !form.IsDrawing() && form.picture->HasPicture();
      },
      20000))
      << "outer size " << form.frameGeometry().width() << "x" << form.frameGeometry().height()
      << (form.WatchingForFrame() ? ", still watching" : "");
  XRoundTrip();
  EXPECT_EQ(drawings.Count(), 1);
  EXPECT_FALSE(form.Drawing().Interrupted);
  EXPECT_EQ(form.picture->Picture().size(), form.picture->size());
  EXPECT_EQ(form.isMaximized(), maximised);
  EXPECT_EQ(form.frameGeometry().size(), outer);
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
  // The main window's size with the frame the window manager put around it.
  static QSize OuterSize(const QString& window) {
    const QString shell = Output(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                             QStringLiteral("--shell"), window});
    QSize size;
    for (const QString& line : shell.split(u'\n')) {
      if (line.startsWith(QStringLiteral("WIDTH="))) size.setWidth(line.mid(6).toInt());
      if (line.startsWith(QStringLiteral("HEIGHT="))) size.setHeight(line.mid(7).toInt());
    }
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QStringList extents =
        Output(QStringLiteral("xprop"),
               {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")})
            .section(u'=', 1)
            .split(u',');
    if (extents.size() != 4) return QSize();
    return size +
           QSize(extents[0].toInt() + extents[1].toInt(), extents[2].toInt() + extents[3].toInt());
  }
  QString Title(const QString& window) const {
    return Output(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).trimmed();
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
  const QString main = vorta.MainWindow();
  ASSERT_FALSE(main.isEmpty());
  // The frame's size correction may come while the warning shows: once the window has its
  // stored outer size and the program has handled what came before, one warning is all.
  EXPECT_TRUE(WaitFor([&] { return Program::OuterSize(main) == QSize(553, 393); }))
      << "outer size " << Program::OuterSize(main).width() << "x"
      << Program::OuterSize(main).height();
  ASSERT_TRUE(ProgramRoundTrip(main));
  QStringList warnings = vorta.Warnings();
  ASSERT_EQ(warnings.size(), 1);

  // OK closes it; resizing then leaves the drawing area empty, without a warning.
  Press(warnings.first(), QStringLiteral("Return"));
  ASSERT_TRUE(WaitFor([&] { return vorta.Warnings().isEmpty(); }));
  for (int step = 1; step <= 5; ++step) {
    Xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), main,
             QString::number(560 + 10 * step), QString::number(400 + 5 * step)});
    // Each size report reaches the program on its own.
    ASSERT_TRUE(ProgramRoundTrip(main));
  }
  EXPECT_TRUE(vorta.Warnings().isEmpty());

  // "&Disegna" from the keyboard asks again: one warning.
  Press(main, QStringLiteral("alt+d"));
  ASSERT_TRUE(WaitFor([&] { return !vorta.Warnings().isEmpty(); }));
  ASSERT_TRUE(ProgramRoundTrip(main));
  warnings = vorta.Warnings();
  ASSERT_EQ(warnings.size(), 1);
  Press(warnings.first(), QStringLiteral("Return"));
  ASSERT_TRUE(WaitFor([&] { return vorta.Warnings().isEmpty(); }));

  Press(main, QStringLiteral("Escape"));
  ASSERT_TRUE(vorta.EndsWithin(10000));
  EXPECT_EQ(vorta.Process().exitCode(), 0);
}

struct LossCase : NamedCase<LossCase> {
  bool drawing;      // a drawing of hours is running, else the first drawing is over
  bool kill_client;  // xkill's way: the program's whole connection is closed
};

class WindowLossX11 : public ::testing::TestWithParam<LossCase> {};

TEST_P(WindowLossX11, ProgramEndsWhenItsMainWindowIsGone) {
  const LossCase& c = GetParam();
  QStringList ini;
  if (c.drawing) {
    // Rows of more than 33 million points (X moves by at most float's spacing near 2), tens of
    // thousands of them: the drawing cannot end before the window is gone.
    ini = {QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioY=0"),
           QStringLiteral("DefinizioneX=0,00000006"), QStringLiteral("DefinizioneY=0,0001")};
  }
  Program vorta(ini);
  QString main;
  ASSERT_TRUE(WaitFor([&] { return !(main = vorta.MainWindow()).isEmpty(); }));
  // The caption names the formula once the drawing has started.
  EXPECT_TRUE(WaitFor([&] { return vorta.Title(main) == QStringLiteral("Vorta: Z = 1"); }))
      << vorta.Title(main).toStdString();
  if (!c.drawing) {
    // Input is swallowed while a drawing runs: once Alt+I opens the Info dialog, it is over.
    QString info;
    ASSERT_TRUE(PressUntil(main, QStringLiteral("alt+i"), [&] {
      return !(info = FindWindow(QStringLiteral("^  INFO$"))).isEmpty();
    })) << "the first drawing never ended";
    Press(info, QStringLiteral("Escape"));
    ASSERT_TRUE(WaitFor([] { return FindWindow(QStringLiteral("^  INFO$")).isEmpty(); }));
  }

  if (c.kill_client) {
    Xdotool({QStringLiteral("windowkill"), main});
  } else {
    DestroyWindow(main.toUInt());
  }
  EXPECT_TRUE(vorta.EndsWithin(15000));
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowLossX11,
                         ::testing::Values(LossCase{"DestroyedIdle", false, false},
                                           LossCase{"DestroyedWhileDrawing", true, false},
                                           LossCase{"ClientKilledWhileDrawing", true, true}),
                         CaseName());

}  // namespace
}  // namespace vorta::test
