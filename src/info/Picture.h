// A picture control: shows a pixmap and, when it has a click handler, takes clicks.
#pragma once

#include <QLabel>
#include <functional>

namespace vorta {

class Picture : public QLabel {
 public:
  explicit Picture(QWidget* parent = nullptr);

  // Runs on a click: the left button pressed and released over the picture.
  void SetOnClick(std::function<void()> on_click) { on_click_ = std::move(on_click); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> on_click_;
  bool pressed_ = false;
};

}  // namespace vorta
