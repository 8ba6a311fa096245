/*
 * Two widgets that repaint from a stored image, unscaled and only where the paint event asks.
 * PaintBox fills its own image, while PictureBox shows one it is given.
 */
#include "platform/DrawingSurfaces.h"

#include <QPaintEvent>
#include <QPainter>

namespace vorta {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

void PaintBox::Fill(const QColor& colour) {
  // At least one pixel each way, since an image without area would be null.
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (image_.size() != wanted) image_ = QImage(wanted, QImage::Format_RGB32);
  image_.fill(colour);
  update();
}

void PaintBox::SetLive(bool live) {
  // Only painting stops when this is false; the image is kept for the next time.
  live_ = live;
  update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
  if (!live_) return;
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureBox::Clear() {
  picture_ = QImage();
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(event->rect(), picture_, event->rect());
}

}  // namespace vorta
