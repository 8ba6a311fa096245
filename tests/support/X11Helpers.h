// Helpers for tests on a real X server: xdotool and xclip driven from the test.
#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>

namespace vorta::test {

// Runs xdotool synchronously (key events go to the window that has the input focus).
inline bool Xdotool(const QStringList& arguments) {
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Key presses go to the window that has the focus; the window manager hands it over.
inline void Press(const QString& window, const QString& keys) {
  Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
  Xdotool({QStringLiteral("key"), keys});
}

// Runs a tool, giving up after timeout_ms; true when it succeeded, with what it printed in output.
inline bool RunTool(const QString& program, const QStringList& arguments, int timeout_ms,
                    QString* output = nullptr) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(timeout_ms)) {
    tool.kill();
    tool.waitForFinished();
    return false;
  }
  if (output != nullptr) *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Runs a tool and returns what it printed (empty when it failed).
inline QString Output(const QString& program, const QStringList& arguments,
                      int timeout_ms = 10000) {
  QString printed;
  return RunTool(program, arguments, timeout_ms, &printed) ? printed : QString();
}

// The first shown window whose name matches pattern, as xdotool's search with the options given
// finds it; empty when there is none.
inline QString SearchWindow(const QStringList& options, const QString& pattern, int timeout_ms) {
  const QStringList arguments =
      QStringList{QStringLiteral("search")} + options +
      QStringList{QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern};
  return Output(QStringLiteral("xdotool"), arguments, timeout_ms).section(QLatin1Char('\n'), 0, 0);
}

// The first shown window whose name matches pattern; empty when there is none.
inline QString FindWindow(const QString& pattern) { return SearchWindow({}, pattern, 10000); }

// The same once one shows (xdotool waits for it), for up to 15 s; empty when none comes.
inline QString WaitForWindow(const QString& pattern) {
  return SearchWindow({QStringLiteral("--sync")}, pattern, 15000);
}

// True when a window manager manages the screen.
inline bool WindowManagerRunning() {
  return Output(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
      .contains(QStringLiteral("window id"));
}

// Destroys any client's window, as another program on the same X server may.
inline void DestroyWindow(quint32 window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_destroy_window(x11->connection(), window);
  xcb_flush(x11->connection());
}

// A round trip to the X server, then every event it brought handled: what this program was sent
// before now (by xdotool, which syncs before it ends, or by the window manager's replies) has
// arrived. For checks that nothing more happens, in place of a sleep.
inline void XRoundTrip() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Lets events through until done() holds, for up to timeout_ms; returns done(). Under X the
// window manager and other programs take part, hence twice Qt's 5 s by default.
inline bool WaitFor(const std::function<bool()>& done, int timeout_ms = 10000) {
  return QTest::qWaitFor(done, timeout_ms);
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
