// The Delete-key poll with real key events from the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

#include "services/DeleteKeyPoll.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"
#include "widgets/DrawingSurfaces.h"

namespace vorta::test {
namespace {

// True once a poll sees the key: polled as a drawing would between rows, up to a cap.
bool PollsTrue(DeleteKeyPoll& poll) {
  return WaitFor([&] { return poll.AbortRequested(); });
}

// What xdotool has sent is in the application's hands: xdotool syncs with the server before it
// ends, and a round trip of our own then brings every event the server had for us.
bool PollAfterEventsArrived(DeleteKeyPoll& poll) {
  XRoundTrip();
  return poll.AbortRequested();
}

TEST(DeleteKeyX11, TrueOnlyWhenDownAndPressedSinceLastPoll) {
  QWidget window;
  window.resize(200, 100);
  ASSERT_TRUE(ShowFocused(window));
  DeleteKeyPoll poll;
  EXPECT_FALSE(poll.AbortRequested());

  ASSERT_TRUE(Xdotool({QStringLiteral("keydown"), QStringLiteral("Delete")}));
  EXPECT_TRUE(PollsTrue(poll));
  // Still held, but not pressed again since the poll that saw it.
  EXPECT_FALSE(PollAfterEventsArrived(poll));
  ASSERT_TRUE(Xdotool({QStringLiteral("keyup"), QStringLiteral("Delete")}));
  EXPECT_FALSE(PollAfterEventsArrived(poll));

  // Pressed and released between two polls: missed.
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Delete")}));
  EXPECT_FALSE(PollAfterEventsArrived(poll));
  // Other keys are not the abort key.
  ASSERT_TRUE(Xdotool({QStringLiteral("keydown"), QStringLiteral("BackSpace")}));
  EXPECT_FALSE(PollAfterEventsArrived(poll));
  ASSERT_TRUE(Xdotool({QStringLiteral("keyup"), QStringLiteral("BackSpace")}));
  // The poll still works: a new press is seen.
  ASSERT_TRUE(Xdotool({QStringLiteral("keydown"), QStringLiteral("Delete")}));
  EXPECT_TRUE(PollsTrue(poll));
  ASSERT_TRUE(Xdotool({QStringLiteral("keyup"), QStringLiteral("Delete")}));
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
    EXPECT_FALSE(PollAfterEventsArrived(poll));
  }
  // Any handler queued for the swallowed input would run now.
  XRoundTrip();
  EXPECT_EQ(clicks.count(), 0);
}

using DrawingX11 = VortaFixture;

// Holding the real Delete key stops a drawing that nothing else can end.
TEST_F(DrawingX11, HeldDeleteStopsALongDrawing) {
  MainWindow& form = Create();
  ASSERT_TRUE(ShowFocused(form));
  ASSERT_TRUE(WaitForPicture(form));
  ASSERT_TRUE(WaitForCommands(1));

  WriteEndlessDrawingSettings();
  form.LoadPlotSettings();
  QProcess keys;
  script_.At(100, [&] {
    keys.start(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Delete")});
  });
  form.BtnDisegnaClick();  // returns when the drawing has stopped
  ASSERT_TRUE(script_.Done());
  if (keys.state() != QProcess::NotRunning) keys.waitForFinished();
  EXPECT_EQ(keys.exitCode(), 0);
  Xdotool({QStringLiteral("keyup"), QStringLiteral("Delete")});
  ExpectStoppedByUser(form);
}

}  // namespace
}  // namespace vorta::test
