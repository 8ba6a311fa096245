#include "services/ProgramIcon.h"

#include <QApplication>

// Naming the icon's resources here takes them out of the static library into every program that
// shows the icon (they register at start; a second registration of the same data adds nothing).
// Outside any namespace, where the resources' functions are.
static void RegisterIconResources() { Q_INIT_RESOURCE(program_icon); }

namespace vorta {

QIcon ProgramIcon() {
  RegisterIconResources();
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
