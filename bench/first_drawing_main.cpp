// Vorta's start as main.cpp makes it, ending the moment the first finished drawing is painted:
// the program the start-up benchmark times. Its argument is the program directory to run in.
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>

#include "services/UserMessages.h"
#include "services/VortaApplication.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/MainWindow.h"

namespace {

// Ends the process at the picture's first paint that shows a drawing.
class FirstPicture final : public QObject {
 public:
  explicit FirstPicture(const vorta::PictureBox& picture) : picture_(picture) {}
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint && picture_.HasPicture()) _exit(0);
    return false;
  }

 private:
  const vorta::PictureBox& picture_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const QString directory = QString::fromLocal8Bit(argv[1]);
  vorta::VortaApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Vorta"));
  vorta::InstallItalianQtTexts(app);

  vorta::MessageBoxes messages;
  vorta::MainWindow form({directory + QStringLiteral("/Vorta.Exe"), &messages});
  if (!form.Created()) return 1;
  FirstPicture first(*form.picture);
  form.picture->installEventFilter(&first);
  form.show();
  return app.exec();
}
