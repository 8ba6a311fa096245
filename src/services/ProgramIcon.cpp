#include "services/ProgramIcon.h"

#include <QApplication>

namespace vorta {

QIcon ProgramIcon() {
  // The small picture is drawn with less mesh, so that it stays legible; larger ones scale down
  // from the fine one.
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/48x48/program.png"), QSize(48, 48));
  icon.addFile(QStringLiteral(":/icons/256x256/program.png"), QSize(256, 256));
  return icon;
}

void PresentToDesktop() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace vorta
