// The Delete-key poll with real key events from the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

#include "platform/DeleteKeyPoll.h"
#include "platform/DrawingSurfaces.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"

namespace vorta::test {
namespace {

// Polls for up to two seconds, as a drawing would between rows.
bool PollsTrueWithin(DeleteKeyPoll& poll) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 2000) {
    if (poll.AbortRequested()) return true;
    QTest::qSleep(10);
  }
  return false;
}

TEST(DeleteKeyX11, TrueOnlyWhenDownAndPressedSinceLastPoll) {
  QWidget window;
  window.resize(200, 100);
  ASSERT_TRUE(ShowFocused(window));
  DeleteKeyPoll poll;
  EXPECT_FALSE(poll.AbortRequested());

  ASSERT_TRUE(Xdotool({QStringLiteral("keydown"), QStringLiteral("Delete")}));
  EXPECT_TRUE(PollsTrueWithin(poll));
  // Still held, but not pressed again since the poll that saw it.
  QTest::qSleep(50);
  EXPECT_FALSE(poll.AbortRequested());
  ASSERT_TRUE(Xdotool({QStringLiteral("keyup"), QStringLiteral("Delete")}));
  EXPECT_FALSE(PollsTrueWithin(poll));

  // Pressed and released between two polls: missed.
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Delete")}));
  QTest::qSleep(100);
  EXPECT_FALSE(poll.AbortRequested());
  // Other keys are not the abort key.
  ASSERT_TRUE(Xdotool({QStringLiteral("keydown"), QStringLiteral("BackSpace")}));
  EXPECT_FALSE(PollsTrueWithin(poll));
  ASSERT_TRUE(Xdotool({QStringLiteral("keyup"), QStringLiteral("BackSpace")}));
}

TEST(DeleteKeyX11, SwallowsOtherInputAndRunsNoHandler) {
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("&Disegna"), &window);
  button->resize(200, 100);
  window.resize(200, 100);
  ASSERT_TRUE(ShowFocused(window));
  QSignalSpy clicks(button, &QPushButton::clicked);
  {
    DeleteKeyPoll poll;
    const QPoint at = button->mapToGlobal(button->rect().center());
    Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    Xdotool({QStringLiteral("key"), QStringLiteral("alt+d")});
    for (int i = 0; i < 100; ++i) {
      EXPECT_FALSE(poll.AbortRequested());
      QTest::qSleep(10);
    }
  }
  QApplication::processEvents();
  EXPECT_EQ(clicks.count(), 0);
}

using DrawingX11 = VortaFixture;

// Holding the real Delete key stops a drawing of about 156 million points.
TEST_F(DrawingX11, HeldDeleteStopsALongDrawing) {
  TFormVorta& form = Create();
  ASSERT_TRUE(ShowFocused(form));
  ASSERT_TRUE(WaitForPicture(form));

  WriteLongDrawingSettings();
  form.LoadPlotSettings();
  QProcess keys;
  keys.start(QStringLiteral("sh"),
             {QStringLiteral("-c"),
              QStringLiteral("sleep 1; xdotool keydown Delete; sleep 1; xdotool keyup Delete")});
  ASSERT_TRUE(keys.waitForStarted());
  form.BtnDisegnaClick();  // returns when the drawing has stopped
  keys.waitForFinished();
  ExpectStoppedByUser(form);
}

}  // namespace
}  // namespace vorta::test
