#include "widgets/DrawingSurfaces.h"

#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>

namespace vorta {
namespace {

// Each point of a drawing is one pixel of the window: on a denser screen it grows to a sharp
// block, never smoothed into its neighbours.
void DrawSharp(QWidget* widget, const QRect& area, const QImage& image) {
  QPainter painter(widget);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(area, image, area);
}

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

void PaintBox::Fill(const QColor& colour) {
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (image_.size() != wanted) image_ = QImage(wanted, QImage::Format_RGB32);
  image_.fill(colour);
  update();
}

void PaintBox::SetLive(bool live) {
  live_ = live;
  update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
  if (!live_) return;
  DrawSharp(this, event->rect(), image_);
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
  DrawSharp(this, event->rect(), picture_);
}

DrawingStack::DrawingStack(QWidget* parent) : QWidget(parent), cell_(new QGridLayout(this)) {
  cell_->setContentsMargins(0, 0, 0, 0);
}

void DrawingStack::Stack(QWidget* layer) { cell_->addWidget(layer, 0, 0); }

}  // namespace vorta
