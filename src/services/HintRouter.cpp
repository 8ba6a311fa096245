#include "services/HintRouter.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QStatusTipEvent>
#include <QWidget>

namespace vorta {

HintRouter::HintRouter(std::function<void(const QString&)> on_hint_changed, QObject* parent)
    : QObject(parent), on_hint_changed_(std::move(on_hint_changed)) {
  qApp->installEventFilter(this);
}

HintRouter::~HintRouter() { qApp->removeEventFilter(this); }

QString HintRouter::HintOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (!w->statusTip().isEmpty()) return w->statusTip();
  }
  return QString();
}

bool HintRouter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      // Qt's own status tips stop at their top-level window; only a menu's item tips are taken,
      // the widgets' hints come from the pointer below.
      if (qobject_cast<QMenu*>(watched) != nullptr) {
        SetHint(static_cast<QStatusTipEvent*>(event)->tip());
      }
      return true;
    case QEvent::Enter:
    case QEvent::MouseMove:
      if (auto* widget = qobject_cast<QWidget*>(watched);
          widget != nullptr && qobject_cast<QMenu*>(widget) == nullptr) {
        if (held_at_) {
          if (QCursor::pos() == *held_at_) break;
          held_at_.reset();
        }
        SetHint(HintOf(widget));
      }
      break;
    default:
      break;
  }
  return false;
}

void HintRouter::Hold(const QString& text) {
  held_at_ = QCursor::pos();
  // Any hint differs from the held text, so the next one shows whatever it is.
  hint_ = text;
  on_hint_changed_(hint_);
}

void HintRouter::SetHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  on_hint_changed_(hint_);
}

}  // namespace vorta
