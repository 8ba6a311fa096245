// A one-line field that turns every letter to capitals and keeps its text unselected on focus.
#pragma once

#include <QLineEdit>

namespace vorta {

class CapsLineEdit : public QLineEdit {
 public:
  explicit CapsLineEdit(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vorta
