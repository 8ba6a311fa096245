// A picture control: shows a pixmap and, when it has a click handler, takes clicks, and takes the
// focus as a keyboard user's way to the same action.
#pragma once

#include <QLabel>
#include <functional>

#include "widgets/Pressable.h"

namespace vorta {

class Picture : public QLabel, public Pressable {
 public:
  explicit Picture(QWidget* parent = nullptr);

  // Runs on a click (the left button pressed and released over the picture), and on Enter or
  // Space while the picture has the focus, which it then takes by the Tab key.
  void SetOnClick(std::function<void()> on_click);

  bool CanPress() const override { return static_cast<bool>(on_click_); }
  void Press() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> on_click_;
  bool pressed_ = false;
};

}  // namespace vorta
