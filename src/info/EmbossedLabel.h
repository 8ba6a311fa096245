// A label that, when disabled, shows its text in the classic embossed style: a light copy one
// pixel down and right, the shadow of the face it stands on above it.
#pragma once

#include <QLabel>

namespace vorta {

class EmbossedLabel : public QLabel {
 public:
  explicit EmbossedLabel(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorta
