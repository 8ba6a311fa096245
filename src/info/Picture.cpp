#include "info/Picture.h"

#include <QMouseEvent>

namespace vorta {

Picture::Picture(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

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
  if (click && on_click_) on_click_();
}

}  // namespace vorta
