// The two controls that show a drawing: the paint box the drawing is made on, and the picture
// that keeps the finished drawing.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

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

}  // namespace vorta
