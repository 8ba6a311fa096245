#include "services/UserMessages.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "formula/FormulaCheck.h"
#include "services/AcceleratorClick.h"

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
  // A button box orders standard buttons by their role, putting OK first on this desktop; two
  // buttons of one role keep the order they were added in, so No stands left of OK. Their
  // captions are Qt's own (Italian) texts for the standard buttons.
  QPushButton* no =
      box.addButton(QCoreApplication::translate("QPlatformTheme", "&No"), QMessageBox::ActionRole);
  QPushButton* ok =
      box.addButton(QCoreApplication::translate("QPlatformTheme", "OK"), QMessageBox::ActionRole);
  no->setAutoDefault(false);
  ClickAtOnceOnAccelerator(*no);
  box.setDefaultButton(ok);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == ok;
}

QString WarningText(const QString& text) { return QStringLiteral("ATTENZIONE!\r") + text; }

bool CheckFormula(UserMessages& messages, QWidget* parent, const QString& text) {
  if (IsFormulaAcceptable(text.toLatin1().toStdString())) return true;
  messages.ShowMessage(parent,
                       WarningText(QStringLiteral("Formula non comprensibile o incorretta.")));
  return false;
}

}  // namespace vorta
