#include "widgets/DrawingSurfaces.h"

#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace vorta {
namespace {

// Each point of a drawing is one pixel of the window: on a denser screen it grows to a sharp
// block, never smoothed into its neighbours.
void DrawSharp(QWidget* widget, const QRegion& region, const QImage& image) {
  QPainter painter(widget);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const QRect& area : region) {
    const QRect inside = area & image.rect();
    if (!inside.isEmpty()) painter.drawImage(inside, image, inside);
  }
}

// Fills area of an image in Format_RGB32 with one 0xFFRRGGBB value.
void FillArea(QImage& image, const QRect& area, QRgb colour) {
  const QRect inside = area & image.rect();
  if (inside.isEmpty()) return;
  for (int row = inside.top(); row <= inside.bottom(); ++row) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    std::fill(line + inside.left(), line + inside.left() + inside.width(), colour);
  }
}

// Copies area of from into the same place of to, both of one size and format.
void CopyArea(const QImage& from, QImage& to, const QRect& area) {
  const QRect inside = area & from.rect() & to.rect();
  if (inside.isEmpty()) return;
  const int bytes = inside.width() * from.depth() / 8;
  const int offset = inside.left() * from.depth() / 8;
  for (int row = inside.top(); row <= inside.bottom(); ++row) {
    std::memcpy(to.scanLine(row) + offset, from.constScanLine(row) + offset,
                static_cast<std::size_t>(bytes));
  }
}

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

void PaintBox::Fill(const QColor& colour) {
  const QSize wanted = size().expandedTo(QSize(1, 1));
  const QRgb value = colour.rgb();
  if (image_.size() != wanted || value != colour_) {
    if (image_.size() != wanted) image_ = QImage(wanted, QImage::Format_RGB32);
    image_.fill(value);
    colour_ = value;
    if (live_) update();
  } else {
    FillArea(image_, touched_, value);
    if (live_) update(touched_);
  }
  touched_ = QRect();
}

void PaintBox::Drawn(const QRect& rect) {
  const QRect inside = rect & image_.rect();
  if (inside.isEmpty()) return;
  touched_ |= inside;
  if (live_) update(inside);
}

void PaintBox::SetLive(bool live) {
  if (live == live_) return;
  live_ = live;
  update(touched_);
}

void PaintBox::paintEvent(QPaintEvent* event) {
  if (!live_) return;
  DrawSharp(this, event->region() & touched_, image_);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::Keep(const QImage& drawing, const QRect& touched, const QColor& colour) {
  const QRgb value = colour.rgb();
  const QRect area = rect();
  if (picture_.size() != area.size() || picture_.format() != drawing.format() || value != colour_) {
    picture_ = drawing.copy(area);
    colour_ = value;
    update();
  } else {
    // Outside the two touched parts both pictures hold the colour alone.
    const QRegion changed = QRegion(touched_ & area) + (touched & area);
    for (const QRect& part : changed) CopyArea(drawing, picture_, part);
    update(changed);
  }
  touched_ = touched & area;
  shown_ = true;
}

void PictureBox::Clear() {
  if (!shown_) return;
  shown_ = false;
  update(touched_);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  if (!shown_) return;
  DrawSharp(this, event->region(), picture_);
}

DrawingStack::DrawingStack(QWidget* parent) : QWidget(parent), cell_(new QGridLayout(this)) {
  cell_->setContentsMargins(0, 0, 0, 0);
}

void DrawingStack::Stack(QWidget* layer) { cell_->addWidget(layer, 0, 0); }

}  // namespace vorta
