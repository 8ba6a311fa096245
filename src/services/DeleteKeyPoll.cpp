/*
 * Filters the whole application's events for as long as the object lives. AbortRequested pumps the
 * event queue, which runs eventFilter from within that call; the filter records Delete in two
 * flags, and the poll then reads them.
 */
#include "services/DeleteKeyPoll.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace vorta {

DeleteKeyPoll::DeleteKeyPoll() { QCoreApplication::instance()->installEventFilter(this); }

DeleteKeyPoll::~DeleteKeyPoll() { QCoreApplication::instance()->removeEventFilter(this); }

bool DeleteKeyPoll::AbortRequested() {
  // Delivers what is waiting (key events to the filter below, paints, window-system events);
  // no command can run, since every user input is swallowed.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // A press counts once: held over three polls, Delete gives true, false, false. Pressed and let
  // up again between two polls it gives false, since down_ is already off.
  const bool requested = down_ && pressed_since_poll_;
  pressed_since_poll_ = false;
  return requested;
}

bool DeleteKeyPoll::eventFilter(QObject* /*watched*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeat may arrive as release and press pairs while the key stays down; counting them
      // would report one long press again and again.
      if (key->key() == Qt::Key_Delete && !key->isAutoRepeat()) {
        down_ = true;
        pressed_since_poll_ = true;
      }
      return true;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Delete && !key->isAutoRepeat()) down_ = false;
      return true;
    }
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

}  // namespace vorta
