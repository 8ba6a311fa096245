// Counts the drawings a window starts: each one names its formula in the caption, which the
// clearing before it has set back to "Vorta".
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vorta::test {

class DrawingCounter final : public QObject {
 public:
  explicit DrawingCounter(QWidget& window) : window_(window) { window_.installEventFilter(this); }
  ~DrawingCounter() override { window_.removeEventFilter(this); }

  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WindowTitleChange &&
        window_.windowTitle().startsWith(QStringLiteral("Vorta: "))) {
      ++count_;
    }
    return false;
  }

 private:
  QWidget& window_;
  int count_ = 0;
};

}  // namespace vorta::test
