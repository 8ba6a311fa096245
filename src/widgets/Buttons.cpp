/*
 * Creates the program's push buttons; the placed and the exit variants both go through the first
 * maker, so a change there reaches them too.
 */
#include "widgets/Buttons.h"

#include <QPushButton>

#include "services/AcceleratorClick.h"

namespace vorta {

QPushButton* MakeButton(const QString& caption, const QString& hint, QSize size, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setFixedSize(size);
  button->setStatusTip(hint);
  // In a QDialog, push buttons are auto-default unless told otherwise, and Enter would then press
  // the focused one.
  button->setAutoDefault(false);
  ClickAtOnceOnAccelerator(*button);
  return button;
}

QPushButton* MakeButton(const QString& caption, const QString& hint, const QRect& place,
                        QWidget* parent) {
  QPushButton* button = MakeButton(caption, hint, place.size(), parent);
  // The size is already fixed, so only the position is left to set.
  button->move(place.topLeft());
  return button;
}

QPushButton* MakeExitButton(QSize size, QWidget* parent) {
  QPushButton* button =
      MakeButton(QStringLiteral("E&xit"), QStringLiteral("Chiude questa sessione"), size, parent);
  SetBold(*button);
  return button;
}

void SetBold(QWidget& widget) {
  QFont font = widget.font();
  font.setBold(true);
  widget.setFont(font);
}

}  // namespace vorta
