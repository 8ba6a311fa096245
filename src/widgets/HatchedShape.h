// A rectangle whose fill is a cross-hatch of horizontal and vertical lines in one colour and
// whose outline is in another; between the lines its parent shows through.
#pragma once

#include <QColor>
#include <QWidget>

namespace vorta {

class HatchedShape : public QWidget {
 public:
  explicit HatchedShape(QWidget* parent = nullptr);

  void SetFill(const QColor& colour);
  void SetOutline(const QColor& colour);
  const QColor& Fill() const { return fill_; }
  const QColor& Outline() const { return outline_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_ = Qt::white;
  QColor outline_ = Qt::black;
};

}  // namespace vorta
