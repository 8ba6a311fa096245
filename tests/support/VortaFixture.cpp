/*
 * Waits for a window's drawings and checks how they ended. The waits run Qt's event loop while
 * they poll, so the window goes on handling events meanwhile.
 */
#include "support/VortaFixture.h"

#include <QApplication>
#include <QTest>

namespace vorta::test {

MainWindow& VortaFixture::Start() {
  MainWindow& form = Create();
  form.show();
  // EXPECT rather than ASSERT, which needs a void function: after a timeout the test fails but
  // still gets its window.
  EXPECT_TRUE(WaitForCommands(1)) << "the first plot command never ended";
  return form;
}

bool VortaFixture::WaitForCommands(int count) const {
  // The count is a running total: after Start has waited for 1, the next command is awaited with
  // 2.
  return QTest::qWaitFor([&] { return script_.CommandsEnded() >= count; }, 20000);
}

void VortaFixture::WriteEndlessDrawingSettings() const {
  // Decimals are written with a comma.
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioY=0"),
            QStringLiteral("DefinizioneX=0,00000006"), QStringLiteral("DefinizioneY=0,0001")});
}

void VortaFixture::WriteMediumDrawingSettings() const {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("DefinizioneX=0,0002"),
            QStringLiteral("DefinizioneY=0,0002")});
}

bool VortaFixture::WaitForPicture(const MainWindow& form) {
  return QTest::qWaitFor([&] { return form.picture->HasPicture(); }, 20000);
}

void VortaFixture::ExpectStoppedByUser(const MainWindow& form) {
  EXPECT_FALSE(form.IsDrawing());
  EXPECT_TRUE(form.Hint().endsWith(QStringLiteral(" -- [interrotto da utente]")))
      << form.Hint().toStdString();
  EXPECT_TRUE(form.Drawing().Interrupted);
  // The count wraps at 2^32 as the program's own does; a stop within seconds keeps it positive.
  EXPECT_GT(form.Drawing().PointCount, 0);
  EXPECT_TRUE(form.picture->HasPicture());
}

}  // namespace vorta::test
