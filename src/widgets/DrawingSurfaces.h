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
// Outside the part a drawing touched the image holds its fill colour alone, so only that part is
// ever filled again, painted or copied: the work of a drawing follows its size, not the window's.
class PaintBox : public QWidget {
 public:
  explicit PaintBox(QWidget* parent = nullptr);

  // Makes the image the widget's size and fills it with colour; when it has that size and colour
  // already, only the part touched is filled.
  void Fill(const QColor& colour);
  // The drawing has set pixels inside rect (and nowhere else outside Touched()).
  void Drawn(const QRect& rect);
  // Where the image may differ from its fill colour since the last Fill.
  QRect Touched() const { return touched_; }
  // Whether the image is shown (during a drawing) or the widget is transparent. Shown, the
  // touched part is painted; the rest, its fill colour, is left to the cleared picture beneath,
  // which shows the window's colour.
  void SetLive(bool live);
  bool IsLive() const { return live_; }
  QImage& Image() { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  QRgb colour_ = 0;
  QRect touched_;
  bool live_ = false;
};

// Keeps a bitmap and repaints it; holds none after Clear(). Its bitmap stays allocated between
// drawings of one size, so keeping the next drawing copies only what the two of them touched.
class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // Makes drawing (of the widget's size) the picture. Outside touched drawing holds colour alone.
  void Keep(const QImage& drawing, const QRect& touched, const QColor& colour);
  void Clear();
  bool HasPicture() const { return shown_; }
  // The picture; a null image when there is none.
  QImage Picture() const { return shown_ ? picture_ : QImage(); }
  // Where the picture kept last differs from its colour; what Clear() takes off the screen.
  QRect Touched() const { return touched_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QRgb colour_ = 0;
  QRect touched_;
  bool shown_ = false;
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
