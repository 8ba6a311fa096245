#include "info/Picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace vorta {

Picture::Picture(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void Picture::SetOnClick(std::function<void()> on_click) {
  on_click_ = std::move(on_click);
  // Reached by Tab only: a click leaves the focus where it was, on "OK" say, so that Enter
  // still closes the dialog after a click on a picture.
  setFocusPolicy(on_click_ ? Qt::TabFocus : Qt::NoFocus);
}

void Picture::Press() {
  if (on_click_) on_click_();
}

void Picture::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
  // A press that slides off the picture before the release is no click.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) Press();
}

void Picture::keyPressEvent(QKeyEvent* event) {
  const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                         event->key() == Qt::Key_Space;
  // Enter here is the picture's, not the dialog's default button; a held key opens once.
  if (on_click_ && activates && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (!event->isAutoRepeat()) Press();
    event->accept();
    return;
  }
  QLabel::keyPressEvent(event);
}

void Picture::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  frame.backgroundColor = palette().color(backgroundRole());
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

}  // namespace vorta
