#include "platform/UserMessages.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace vorta {

void MessageBoxes::ShowMessage(QWidget* parent, const QString& text) {
  // Qt shows a lone CR as a line break only after it is made a newline.
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), shown, QMessageBox::Ok,
                  parent);
  box.exec();
}

QString WarningText(const QString& text) { return QStringLiteral("ATTENZIONE!\r") + text; }

}  // namespace vorta
