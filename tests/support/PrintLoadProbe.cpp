// Loaded into the real program with LD_PRELOAD (it links nothing but Qt Widgets, and so brings no
// print support of its own): tells which printing libraries the process has mapped at the moments
// that matter, and presses "&Stampa" as a user would. VORTA_PROBE says when:
//   print  at the main window's first finished drawing (its report "Tempo ..." in the status
//          tip), "drawn:" and the libraries; then "&Stampa" in the window and in the print
//          dialog; once the dialog has closed, "printed:" and the libraries; then the window is
//          closed. A message box instead is told as "message: <text>" and closed, and the window
//          closed after it.
//   exit   "exit:" and the libraries, as the program ends (the command line).
// Each line goes to standard output. A step that has not come about after a minute ends the
// program with status 98, a cap and no verdict.
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The file names of the printing libraries mapped into this process: Qt's print support, CUPS,
// the program's printing module; in the order of the maps, each once.
QStringList PrintLibrariesMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  QStringList found;
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no maps)")};
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const int slash = line.lastIndexOf('/');
    if (slash < 0) continue;
    const QString name = QString::fromUtf8(line.mid(slash + 1));
    const bool printing = name.startsWith(QLatin1String("libQt6PrintSupport")) ||
                          name.startsWith(QLatin1String("libcups")) ||
                          name.startsWith(QLatin1String("vorta-printing"));
    if (printing && !found.contains(name)) found << name;
  }
  return found;
}

void Say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

void SayLibraries(const char* moment) {
  Say(QLatin1String(moment) + QStringLiteral(": ") + PrintLibrariesMapped().join(QLatin1Char(' ')));
}

QMainWindow* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<QMainWindow*>(widget); main != nullptr && main->isVisible()) {
      return main;
    }
  }
  return nullptr;
}

QPushButton* Button(QWidget* window, const QString& text) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

// A click from a timer of its own, so that the dialog it opens runs its loop outside the step.
void Click(QPushButton* button) { QTimer::singleShot(0, button, &QPushButton::click); }

// One step: true once it is done; each runs again on every tick until then.
using Step = std::function<bool()>;

std::vector<Step> PrintSteps() {
  auto dialog_seen = std::make_shared<bool>(false);
  return {
      [] {
        QMainWindow* main = MainWindow();
        if (main == nullptr || !main->statusTip().startsWith(QLatin1String("Tempo"))) return false;
        SayLibraries("drawn");
        return true;
      },
      [] {
        QMainWindow* main = MainWindow();
        if (QApplication::activeModalWidget() != nullptr) return true;
        if (QPushButton* stampa = Button(main, QStringLiteral("&Stampa"))) Click(stampa);
        return false;
      },
      [dialog_seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          Say(QStringLiteral("message: ") + box->text());
          QTimer::singleShot(0, box, &QMessageBox::accept);
          return true;
        }
        if (modal != nullptr && modal->windowTitle() == QStringLiteral("Stampa")) {
          // Pressed once: the page is drawn inside the click, and the dialog closes after it.
          if (!*dialog_seen) {
            if (QPushButton* stampa = Button(modal, QStringLiteral("&Stampa"))) Click(stampa);
            *dialog_seen = true;
          }
          return false;
        }
        if (modal == nullptr && *dialog_seen) {
          SayLibraries("printed");
          return true;
        }
        return false;
      },
      [] {
        if (QApplication::activeModalWidget() != nullptr) return false;
        if (QMainWindow* main = MainWindow()) QTimer::singleShot(0, main, &QWidget::close);
        return false;  // until the program ends
      },
  };
}

void StartProbing() {
  const QByteArray mode = qgetenv("VORTA_PROBE");
  if (mode == "exit") {
    std::atexit([] { SayLibraries("exit"); });
    return;
  }
  if (mode != "print") return;
  auto steps = std::make_shared<std::vector<Step>>(PrintSteps());
  auto next = std::make_shared<std::size_t>(0);
  auto deadline = std::make_shared<QDeadlineTimer>(60000);
  auto* ticks = new QTimer(QCoreApplication::instance());
  QObject::connect(ticks, &QTimer::timeout, [steps, next, deadline] {
    if (deadline->hasExpired()) {
      Say(QStringLiteral("probe: step %1 did not come about").arg(*next + 1));
      std::_Exit(98);
    }
    if (*next < steps->size() && (*steps)[*next]()) ++*next;
  });
  ticks->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbing)
