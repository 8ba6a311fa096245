// The two controls that show a drawing: the paint box the drawing is made on, and the picture
// that keeps the finished drawing; and the stack that holds them as the one drawing area.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QGridLayout;

namespace vorta {

// A surface with no content of its own. While a drawing runs it shows the image the
// drawing writes into; otherwise it is transparent and the picture beneath shows through.
class PaintBox : public QWidget {
 public:
  explicit PaintBox(QWidget* parent = nullptr);

  // Makes the image the widget's size and fills it with colour.
  void Fill(const QColor& colour);
  // Whether the image is shown (during a drawing) or the widget is transparent.
  void SetLive(bool live);
  bool IsLive() const { return live_; }
  QImage& Image() { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  bool live_ = false;
};

// Keeps a bitmap and repaints it; holds none after Clear().
class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  void Clear();
  bool HasPicture() const { return !picture_.isNull(); }
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

// The drawing area: the picture, the paint box and their frame stacked in one cell, each later
// layer above the earlier ones. A screen reader reads it as one picture (AccessibleNames).
class DrawingStack : public QWidget {
 public:
  explicit DrawingStack(QWidget* parent = nullptr);

  // Puts layer on top of the stack, over the whole cell.
  void Stack(QWidget* layer);

 private:
  QGridLayout* cell_;
};

}  // namespace vorta
