// A minimal Qt Widgets program, ending at its window's first paint: the start-up benchmark's
// reference. With --text the window shows one button with a caption, so that its start also
// loads the fonts, as any window with text does.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWidget>
#include <cstring>

namespace {

class FirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) _exit(0);
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(553, 393);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    (new QPushButton(QStringLiteral("&Disegna"), &window))->move(10, 10);
  }
  FirstPaint first;
  window.installEventFilter(&first);
  window.show();
  return app.exec();
}
