#include "services/ColourChooser.h"

#include <QColorDialog>

namespace vorta {

std::optional<QColor> ColourDialogChooser::ChooseColour(QWidget* parent, const QColor& initial) {
  // No custom colours are preset. Qt's custom colours are not cleared either: Qt stores them in a
  // file that every Qt program shares (QtProject.conf) as soon as they are set.
  QColorDialog dialog(initial, parent);
  // A desktop's native chooser would bypass the program's Italian Qt texts.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

}  // namespace vorta
