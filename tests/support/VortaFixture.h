// A main window over a program directory of its own, with messages recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "services/UserMessages.h"
#include "support/DrawingScript.h"
#include "support/EventFlush.h"
#include "support/RecordedMessages.h"
#include "support/TempDir.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/MainWindow.h"

namespace vorta::test {

class VortaFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override { form_.reset(); }

  QString DirPath() const { return dir_.path(); }
  QString IniPath() const { return dir_.filePath(QStringLiteral("Vorta.Ini")); }

  // Writes Vorta.Ini with the given lines (CR LF ends).
  void WriteIni(const QStringList& lines) const {
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString& line : lines) file.write((line + QStringLiteral("\r\n")).toLatin1());
  }
  std::string ReadIni() const {
    QFile file(IniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }
  QString DatPath() const { return dir_.filePath(QStringLiteral("Vorta.Dat")); }
  std::string ReadDat() const { return ReadBytes(DatPath().toStdString()); }
  void WriteDat(const std::string& bytes) const { WriteBytes(DatPath().toStdString(), bytes); }

  // Creates the window as the program would from dir/<exe_name>, without showing it; script_
  // watches its plot commands.
  MainWindow& Create(const QString& exe_name = QStringLiteral("Vorta.Exe")) {
    form_ =
        std::make_unique<MainWindow>(VortaServices{dir_.filePath(exe_name), &messages_, &script_});
    return *form_;
  }
  // Creates and shows the window, and waits until its first plot command has ended.
  MainWindow& Start();
  // Waits (up to 20 s, a cap) until `count` plot commands of the window have ended in all.
  bool WaitForCommands(int count) const;
  // Settings for a drawing that only Delete ends: each of its tens of thousands of rows holds
  // more than 33 million points (X moves by at most float's spacing near 2), hours on any machine.
  void WriteEndlessDrawingSettings() const;
  // Settings for a drawing of about a million points, about a thousand polls.
  void WriteMediumDrawingSettings() const;
  // Waits (up to 20 s) until the window keeps a finished drawing.
  static bool WaitForPicture(const MainWindow& form);
  // The window after a drawing stopped by Delete: the stop mark, some points, the partial picture.
  static void ExpectStoppedByUser(const MainWindow& form);

  QTemporaryDir dir_;
  RecordedMessages messages_;
  DrawingScript script_;
  std::unique_ptr<MainWindow> form_;
};

}  // namespace vorta::test
