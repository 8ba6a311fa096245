/*
 * Makes a fixed-size button that shows its hint as a status tip and does not become a dialog's
 * default through focus.
 */
#include "platform/Buttons.h"

#include <QPushButton>

namespace vorta {

QPushButton* MakeButton(const QString& caption, const QString& hint, QSize size, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setFixedSize(size);
  button->setStatusTip(hint);
  button->setAutoDefault(false);
  return button;
}

}  // namespace vorta
