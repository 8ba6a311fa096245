// Helpers for tests on a real X server: xdotool and xclip driven from the test.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace vorta::test {

// Runs xdotool synchronously (key events go to the window that has the input focus).
inline bool Xdotool(const QStringList& arguments) {
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Shows the window, gives it the X input focus and puts the pointer on it.
inline bool ShowFocused(QWidget& window) {
  window.show();
  window.activateWindow();
  window.raise();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  const QPoint centre = window.mapToGlobal(window.rect().center());
  Xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
  Xdotool({QStringLiteral("windowfocus"), QString::number(window.winId())});
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace vorta::test
