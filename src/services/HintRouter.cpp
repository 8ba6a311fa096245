#include "services/HintRouter.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QSinglePointEvent>
#include <QStatusTipEvent>
#include <QWidget>
#include <QWindow>

namespace vorta {
namespace {

// The widget that window is the window of, if it is one of the program's.
QWidget* WidgetOf(const QWindow& window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == &window) return widget;
  }
  return nullptr;
}

}  // namespace

HintRouter::HintRouter(std::function<void(const QString&)> on_hint_changed, QObject* parent)
    : QObject(parent), on_hint_changed_(std::move(on_hint_changed)) {
  qApp->installEventFilter(this);
}

HintRouter::~HintRouter() { qApp->removeEventFilter(this); }

const QWidget* HintRouter::HintSource(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (!w->statusTip().isEmpty()) return w;
    // A dialog's parent is the window that opened it, whose hint is not the dialog's.
    if (w->isWindow()) break;
  }
  return nullptr;
}

QString HintRouter::HintOf(const QWidget* widget) {
  const QWidget* source = HintSource(widget);
  return source != nullptr ? source->statusTip() : QString();
}

QWidget* HintRouter::ControlAt(QWidget& window, QPoint local) {
  if (!window.rect().contains(local)) return nullptr;
  QWidget* child = window.childAt(local);
  return child != nullptr ? child : &window;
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
    case QEvent::MouseMove: {
      // Looked up once per pointer event, as its window gets it: the same move handed on to a
      // control's parents (a control that does not take it) would look again from there.
      auto* window = qobject_cast<QWindow*>(watched);
      QWidget* widget = window != nullptr ? WidgetOf(*window) : nullptr;
      if (widget == nullptr) break;
      const auto* pointer = static_cast<const QSinglePointEvent*>(event);
      PointerAt(*widget, pointer->position().toPoint(), pointer->globalPosition().toPoint());
      break;
    }
    default:
      break;
  }
  return false;
}

void HintRouter::PointerAt(QWidget& window, QPoint local, QPoint global) {
  pointer_window_ = &window;
  // An open menu says its items' hints itself.
  if (QApplication::activePopupWidget() != nullptr) return;
  if (held_at_) {
    if (global == *held_at_) return;
    held_at_.reset();
  }
  if (QWidget* control = ControlAt(window, local)) SetHint(HintOf(control));
}

void HintRouter::Hold(const QString& text) {
  held_at_ = QCursor::pos();
  // Any hint differs from the held text, so the next one shows whatever it is.
  hint_ = text;
  on_hint_changed_(hint_);
}

void HintRouter::OwnHintChanged(const QWidget& owner) {
  if (pointer_window_ == nullptr || !pointer_window_->isVisible() ||
      QApplication::activePopupWidget() != nullptr) {
    return;
  }
  QWidget* control = ControlAt(*pointer_window_, pointer_window_->mapFromGlobal(QCursor::pos()));
  if (control == nullptr || HintSource(control) != &owner) return;
  held_at_.reset();
  hint_ = owner.statusTip();
  on_hint_changed_(hint_);
}

void HintRouter::SetHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  on_hint_changed_(hint_);
}

}  // namespace vorta
