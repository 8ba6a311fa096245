// The title area of a window that draws its own frame: the window's title on the caption colour,
// a close box at the right end, and dragging it moves the window.
#pragma once

#include <QPoint>
#include <QWidget>

class QToolButton;

namespace vorta {

class CaptionBar : public QWidget {
 public:
  explicit CaptionBar(QWidget* parent);

  QToolButton* CloseBox() const { return close_box_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QToolButton* close_box_;
  // Where the drag started, in screen coordinates, and the window's place then.
  QPoint drag_start_;
  QPoint window_start_;
  bool dragging_ = false;
};

}  // namespace vorta
