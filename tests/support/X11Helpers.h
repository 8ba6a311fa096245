// Helpers for tests on a real X server: xdotool and xclip driven from the test, and round trips
// through the server (and through another program) before a check that nothing more happens.
#pragma once

#include <poll.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "support/EventFlush.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/MainWindow.h"

namespace vorta::test {

// Runs xdotool synchronously (key events go to the window that has the input focus).
inline bool Xdotool(const QStringList& arguments) {
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Runs xdotool while this program goes on handling its events, as a running program meets a
// person's hand: the window manager's requests (focus on a click, say) are answered meanwhile.
inline bool XdotoolLive(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  if (!tool.waitForStarted(10000)) return false;
  if (!QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 15000)) {
    tool.kill();
    tool.waitForFinished();
    return false;
  }
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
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

// Lets events through until done() holds, for up to timeout_ms; returns done(). Under X the
// window manager and other programs take part, hence twice Qt's 5 s by default.
inline bool WaitFor(const std::function<bool()>& done, int timeout_ms = 10000) {
  return QTest::qWaitFor(done, timeout_ms);
}

// Presses keys in the window until done() holds, for up to timeout_ms: for a program that swallows
// input while it draws. Each press has a second to take effect before the next one.
inline bool PressUntil(const QString& window, const QString& keys,
                       const std::function<bool()>& done, int timeout_ms = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeout_ms) {
    Press(window, keys);
    if (QTest::qWaitFor(done, 1000)) return true;
  }
  return done();
}

// Sends to window `to` a 32-bit client message of type about window `about`, with data.
inline void SendClientMessage(xcb_connection_t* connection, xcb_window_t to, xcb_window_t about,
                              xcb_atom_t type, uint32_t mask,
                              std::initializer_list<uint32_t> data) {
  xcb_client_message_event_t event;
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = about;
  event.type = type;
  int i = 0;
  for (uint32_t value : data) event.data.data32[i++] = value;
  xcb_send_event(connection, 0, to, mask, reinterpret_cast<const char*>(&event));
}

// A round trip to the X server, then every event it brought handled: what this program was sent
// before now (by xdotool, which syncs before it ends, or by the window manager's replies) has
// arrived. For checks that nothing more happens, in place of a sleep. The server sends the
// program an event of its own after everything else, and events are let through until Qt has
// dispatched it (10 s at most): a reply alone would leave the events before it to Qt's reader
// thread, not yet handled.
inline void XRoundTrip() {
  class Marker final : public QAbstractNativeEventFilter {
   public:
    explicit Marker(xcb_window_t window) : window_(window) {}
    bool nativeEventFilter(const QByteArray& /*type*/, void* message,
                           qintptr* /*result*/) override {
      const auto* event = static_cast<const xcb_generic_event_t*>(message);
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
      const auto* client = static_cast<const xcb_client_message_event_t*>(message);
      if (client->window != window_) return false;
      seen = true;
      return true;
    }
    bool seen = false;

   private:
    xcb_window_t window_;
  };

  FlushPostedEvents();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // A window of the test's own, never shown: an event sent to it with no mask comes back to us.
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  Marker marker(window);
  QCoreApplication::instance()->installNativeEventFilter(&marker);
  SendClientMessage(connection, window, window, XCB_ATOM_STRING, XCB_EVENT_MASK_NO_EVENT, {});
  xcb_flush(connection);
  // Should it never come, the check that follows still looks.
  static_cast<void>(QTest::qWaitFor([&] { return marker.seen; }, 10000));
  QCoreApplication::instance()->removeNativeEventFilter(&marker);
  xcb_destroy_window(connection, window);
  xcb_flush(connection);
  FlushPostedEvents();
}

// A round trip through another program and the window manager, before a check that the program
// did nothing more: the program answers _NET_WM_PING sent to its window from its event loop (or
// its drawing's poll), after the events the server had sent it before; then the window manager
// answers a frame-extents request, after the requests (mapping a window, say) the program had
// made before its answer. False when an answer never came (10 s each).
inline bool ProgramRoundTrip(const QString& window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto atom = [&](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
  };
  const xcb_atom_t protocols = atom("WM_PROTOCOLS");
  const xcb_atom_t ping = atom("_NET_WM_PING");
  const xcb_atom_t request_extents = atom("_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
  // The program sends its answer to the root window for StructureNotify; the window manager sets
  // the property on a window of ours.
  const uint32_t root_mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &root_mask);
  const xcb_window_t own = xcb_generate_id(connection);
  const uint32_t own_mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, own, root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                    &own_mask);

  const auto send = [&](xcb_window_t to, xcb_window_t about, xcb_atom_t type, uint32_t mask,
                        std::initializer_list<uint32_t> data) {
    SendClientMessage(connection, to, about, type, mask, data);
    xcb_flush(connection);
  };
  // Waits for an event that answer() accepts.
  const auto wait = [&](const std::function<bool(const xcb_generic_event_t&)>& answer) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        const bool found = answer(*event);
        std::free(event);
        if (found) return true;
      }
      if (xcb_connection_has_error(connection)) return false;
      pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
      poll(&descriptor, 1, 100);
    }
    return false;
  };

  const xcb_window_t target = window.toUInt();
  // Qt answers a ping as it reads it, but hands the input read with it (a key, say) to the
  // window only later in the same pass of its event loop: a second ping, sent once the first
  // is answered, is read in a later pass, after that input and what it started.
  bool answered = true;
  for (int round = 0; round < 2 && answered; ++round) {
    static uint32_t pings = 0;
    const uint32_t stamp = 0x7e570000u + ++pings;
    send(target, target, protocols, XCB_EVENT_MASK_NO_EVENT, {ping, stamp, target});
    answered = wait([&](const xcb_generic_event_t& event) {
      if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
      const auto& client = reinterpret_cast<const xcb_client_message_event_t&>(event);
      return client.type == protocols && client.data.data32[0] == ping &&
             client.data.data32[1] == stamp;
    });
  }
  if (answered) {
    send(root, own, request_extents,
         XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, {});
    answered = wait([&](const xcb_generic_event_t& event) {
      if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
      const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      return property.window == own && property.atom == extents;
    });
  }
  xcb_destroy_window(connection, own);
  xcb_disconnect(connection);
  return answered;
}

// The rectangle the X server gives a window on the screen; with outer, that of the window
// manager's frame around it (the root window's child it lies in), frame and border included.
// Empty when the server does not know the window.
inline QRect ScreenRectOf(xcb_window_t window, bool outer) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_window_t shown = window;
  while (outer) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, shown), nullptr);
    if (tree == nullptr) return QRect();
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    if (parent == root || parent == XCB_WINDOW_NONE) break;
    shown = parent;
  }
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, shown), nullptr);
  if (geometry == nullptr) return QRect();
  xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, shown, root, 0, 0), nullptr);
  QRect rect;
  if (place != nullptr) {
    // The origin is inside the border; the frame's border belongs to what the user sees.
    const int border = outer ? geometry->border_width : 0;
    rect = QRect(place->dst_x - border, place->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
  }
  std::free(place);
  std::free(geometry);
  return rect;
}

// Waits (up to 20 s) until the window keeps a finished drawing at its final size: a window shown
// before its frame was known watches up to 2 s for it and then draws again at the corrected size.
inline bool WaitForSettledPicture(const MainWindow& form) {
  const auto settled = [&] {
    return !form.WatchingForFrame() && !form.IsDrawing() && form.picture->HasPicture() &&
           form.picture->Picture().size() == form.picture->size();
  };
  if (!WaitFor(settled, 20000)) return false;
  // A size report still on its way draws once more.
  XRoundTrip();
  return WaitFor(settled, 20000);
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
