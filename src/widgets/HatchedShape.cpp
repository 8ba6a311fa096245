#include "widgets/HatchedShape.h"

#include <QPainter>

namespace vorta {

// No background of its own: the gaps of the hatch show the parent.
HatchedShape::HatchedShape(QWidget* parent) : QWidget(parent) {}

void HatchedShape::SetFill(const QColor& colour) {
  fill_ = colour;
  update();
}

void HatchedShape::SetOutline(const QColor& colour) {
  outline_ = colour;
  update();
}

void HatchedShape::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(QPen(outline_, 1));
  painter.setBrush(QBrush(fill_, Qt::CrossPattern));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vorta
