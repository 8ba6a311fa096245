// The real program on a real X server: its windows carry the program icon and the window class
// the desktop entry names; the Info dialog's pictures hand the addresses to the desktop's openers
// (stand-ins for xdg-open and xdg-email that record what they are given), and the dialog's
// rounded corners show what lies beneath it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "info/EmbossedLabel.h"
#include "info/InfoDialog.h"
#include "info/Picture.h"
#include "support/ProgramCopy.h"
#include "support/X11Helpers.h"

namespace vorta::test {
namespace {

QRect WindowGeometry(const QString& window) {
  const QString shell = Output(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                           QStringLiteral("--shell"), window});
  QMap<QString, int> values;
  for (const QString& line : shell.split(QLatin1Char('\n'))) {
    const QStringList pair = line.split(QLatin1Char('='));
    if (pair.size() == 2) values[pair[0]] = pair[1].toInt();
  }
  return QRect(values[QStringLiteral("X")], values[QStringLiteral("Y")],
               values[QStringLiteral("WIDTH")], values[QStringLiteral("HEIGHT")]);
}

QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool WriteStandIn(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(
      "#!/bin/sh\nprintf '%s %s\\n' \"$(basename \"$0\")\" \"$*\" >> \"$VORTA_OPENED_LOG\"\n");
  file.close();
  return file.setPermissions(file.permissions() | QFile::ExeOwner);
}

QImage GrabScreen(const QRect& area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Clicks at a point of the screen.
bool ClickAt(QPoint at) {
  return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// The real program, copied into a directory of its own and started with stand-ins for the
// desktop's openers first on PATH; they write what they are given into OpenedLog().
class RealProgramX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString program_path = CopyProgram(dir_, QStringLiteral("Vorta.Exe"));
    ASSERT_FALSE(program_path.isEmpty());
    const QString bin = dir_.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    for (const char* opener : {"xdg-open", "xdg-email"}) {
      ASSERT_TRUE(WriteStandIn(bin + QLatin1Char('/') + QLatin1String(opener)));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + environment.value("PATH"));
    environment.insert(QStringLiteral("VORTA_OPENED_LOG"), OpenedLog());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Nothing else may pick the openers.
    for (const char* name :
         {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"}) {
      environment.remove(QString::fromLatin1(name));
    }
    program_.setProcessEnvironment(environment);
    program_.setWorkingDirectory(dir_.path());
    program_.start(program_path, {});
    ASSERT_TRUE(program_.waitForStarted());
    ASSERT_TRUE(WaitFor([&] {
      return !(main_window_ = FindWindow(QStringLiteral("^Vorta"))).isEmpty();
    })) << "the main window did not appear";
  }
  void TearDown() override {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished();
    }
  }
  QString OpenedLog() const { return dir_.filePath(QStringLiteral("opened.log")); }
  // Escape in the main window ends the program; true when it ended with status 0.
  bool EndsWithEscape() {
    Press(main_window_, QStringLiteral("Escape"));
    return program_.waitForFinished(10000) && program_.exitCode() == 0;
  }

  QTemporaryDir dir_;
  QProcess program_;
  QString main_window_;
};

TEST_F(RealProgramX11, WindowsCarryTheProgramIconAndTheEntrysWindowClass) {
  // xprop shows the whole property only when told a length it may read.
  const QString icon =
      Output(QStringLiteral("xprop"),
             {QStringLiteral("-len"), QStringLiteral("1000000"), QStringLiteral("-id"),
              main_window_, QStringLiteral("_NET_WM_ICON")});
  EXPECT_TRUE(icon.contains(QStringLiteral("Icon (48 x 48)"))) << icon.left(200).toStdString();
  EXPECT_TRUE(icon.contains(QStringLiteral("Icon (256 x 256)"))) << icon.left(200).toStdString();
  const QString wm_class = Output(
      QStringLiteral("xprop"), {QStringLiteral("-id"), main_window_, QStringLiteral("WM_CLASS")});
  // The desktop entry's StartupWMClass ties the windows to the entry.
  EXPECT_TRUE(wm_class.contains(QStringLiteral("\"" VORTA_WM_CLASS "\"")))
      << wm_class.toStdString();
  EXPECT_TRUE(EndsWithEscape());
}

TEST_F(RealProgramX11, InfoPicturesHandTheAddressesToTheDesktop) {
  const QString log = OpenedLog();
  const QString& main_window = main_window_;
  // The first drawing swallows input while it runs; Alt+I is pressed again until the dialog shows.
  QString info;
  ASSERT_TRUE(PressUntil(main_window, QStringLiteral("alt+i"), [&] {
    return !(info = FindWindow(QStringLiteral("^  INFO$"))).isEmpty();
  })) << "Alt+I opened no Info dialog";

  // Where the pictures lie inside the dialog, from a dialog of the same build.
  InfoDialog layout(nullptr);
  // The dialog is on the screen once its place is known and its mail picture shows there.
  const QImage picture = layout.ImagePosta->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QRect placed;
  const auto picture_area = [&] {
    return QRect(placed.topLeft() + layout.ImagePosta->mapTo(&layout, QPoint(0, 0)),
                 layout.ImagePosta->size());
  };
  ASSERT_TRUE(WaitFor([&] {
    placed = WindowGeometry(info);
    return placed.size() == layout.size() && GrabScreen(picture_area()) == picture;
  })) << "the dialog did not show its mail picture at "
      << placed.x() << "," << placed.y();
  const auto centre_of = [&](QWidget* control) {
    return placed.topLeft() + control->mapTo(&layout, control->rect().center());
  };
  const QImage with_dialog = GrabScreen(placed);

  ASSERT_TRUE(ClickAt(centre_of(layout.ImagePosta)));
  ASSERT_TRUE(WaitFor([&] { return ReadLines(log).size() == 1; }))
      << "the mail picture opened nothing";
  ASSERT_TRUE(ClickAt(centre_of(layout.ImageWeb)));
  ASSERT_TRUE(WaitFor([&] { return ReadLines(log).size() == 2; }))
      << "the web picture opened nothing";
  const QStringList opened = ReadLines(log);
  const QString mail = QString::fromUtf16(kAuthorMailAddress);
  const QString web = QString::fromUtf16(kAuthorWebAddress);
  EXPECT_TRUE(opened[0] == QStringLiteral("xdg-open mailto:") + mail ||
              opened[0] == QStringLiteral("xdg-email mailto:") + mail)
      << opened[0].toStdString();
  EXPECT_EQ(opened[1], QStringLiteral("xdg-open ") + web);
  // A click on an address label hands nothing over: the web picture clicked after it is the
  // next thing handed over.
  ASSERT_TRUE(ClickAt(centre_of(layout.LabelPosta)));
  ASSERT_TRUE(ClickAt(centre_of(layout.ImageWeb)));
  ASSERT_TRUE(WaitFor([&] { return ReadLines(log).size() >= 3; }))
      << "the web picture opened nothing the second time";
  ASSERT_TRUE(ProgramRoundTrip(info));
  EXPECT_EQ(ReadLines(log), (QStringList{opened[0], opened[1], opened[1]}));

  // Escape closes the dialog; what was beneath it shows again, and showed at its corners.
  Press(info, QStringLiteral("Escape"));
  ASSERT_TRUE(WaitFor([] { return FindWindow(QStringLiteral("^  INFO$")).isEmpty(); }));
  const int w = placed.width();
  const int h = placed.height();
  // What lies beneath has painted where the dialog was once its mail picture is gone.
  EXPECT_TRUE(WaitFor([&] { return GrabScreen(picture_area()) != picture; }))
      << "the dialog's picture stayed on the screen";
  ASSERT_TRUE(ProgramRoundTrip(main_window));
  const QImage beneath = GrabScreen(placed);
  for (const QPoint& corner :
       {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(2, 2)}) {
    EXPECT_EQ(with_dialog.pixel(corner), beneath.pixel(corner))
        << "the dialog covers its corner " << corner.x() << "," << corner.y();
  }
  int covered = 0;
  for (int x = 20; x < w - 20; x += 10) covered += with_dialog.pixel(x, 1) != beneath.pixel(x, 1);
  EXPECT_GT(covered, 0) << "the dialog's caption was not on the screen";

  EXPECT_TRUE(EndsWithEscape());
}

}  // namespace
}  // namespace vorta::test
