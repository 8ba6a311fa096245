#include "widgets/DialogFrame.h"

#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

namespace vorta {

void SetUpDialog(QDialog& dialog, const QString& caption, QSize client_size) {
  dialog.setWindowTitle(caption);
  QFont font = dialog.font();
  font.setPixelSize(11);
  dialog.setFont(font);
  dialog.setFixedSize(client_size);
  // A title and a close box only: no minimising or maximising a fixed dialog.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog.setModal(true);
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QSize outer = window.frameGeometry().size();
  window.move(free.x() + (free.width() - outer.width()) / 2,
              free.y() + (free.height() - outer.height()) / 2);
}

bool FirstShowing(const QShowEvent& event, bool& shown) {
  if (shown || event.spontaneous()) return false;
  shown = true;
  return true;
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
  for (auto pair = order.begin(); pair + 1 < order.end(); ++pair) {
    QWidget::setTabOrder(pair[0], pair[1]);
  }
}

QFont FixedPitchFont(int pixel_size, bool bold) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

QGroupBox* MakeGroupBox(const QString& caption, QRect place, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  box->setGeometry(place);
  SetTextColour(*box, Qt::blue);
  return box;
}

QLabel* MakeLabel(const QString& text, const QFont& font, const QColor& colour, QPoint at,
                  QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  SetTextColour(*label, colour);
  label->move(at);
  label->adjustSize();
  return label;
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, colour);
  widget.setPalette(palette);
}

}  // namespace vorta
