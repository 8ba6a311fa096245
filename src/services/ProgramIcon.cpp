#include "services/ProgramIcon.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>

// Naming the icon's resources here takes them out of the static library into every program that
// shows the icon (they register at start; a second registration of the same data adds nothing).
// Outside any namespace, where the resources' functions are.
static void RegisterIconResources() { Q_INIT_RESOURCE(program_icon); }

namespace vorta {

QIcon ProgramIcon() {
  RegisterIconResources();
  // The small picture is drawn with less mesh, so that it stays legible; larger ones scale down
  // from the fine one.
  // Read as the PNG pictures they are: a file added to an icon has its format guessed, and the
  // guess loads every image format plugin of Qt (four libraries, some milliseconds of each
  // start).
  QIcon icon;
  for (const QString& size : {QStringLiteral("48x48"), QStringLiteral("256x256")}) {
    QImageReader reader(QStringLiteral(":/icons/%1/program.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

void PresentToDesktop() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace vorta
