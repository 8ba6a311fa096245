#include "platform/UserMessages.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "formula/FormulaCheck.h"

namespace vorta {
namespace {

// Qt shows a lone CR as a line break only after it is made a newline.
QString Shown(const QString& text) {
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

void MessageBoxes::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), Shown(text),
                  QMessageBox::Ok, parent);
  box.exec();
}

bool MessageBoxes::Confirm(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), Shown(text),
                  QMessageBox::NoButton, parent);
  // Added in this order so that No stands left of OK whatever the style's button order.
  QPushButton* no = box.addButton(QMessageBox::No);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  no->setAutoDefault(false);
  box.setDefaultButton(ok);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == ok;
}

QString WarningText(const QString& text) { return QStringLiteral("ATTENZIONE!\r") + text; }

bool CheckFormula(UserMessages& messages, QWidget* parent, const QString& text) {
  if (IsFormulaAcceptable(text.toLatin1().toStdString())) return true;
  messages.ShowMessage(parent, WarningText(QStringLiteral("Formula non comprensibile o incorretta.")));
  return false;
}

}  // namespace vorta
