// A stand-in for the person at the keyboard, loaded into the installed program with LD_PRELOAD
// (the packaged program is stripped and has nothing to link against but Qt). Once the
// application exists it presses keys as a person would, with Qt's test keys, and prints what it
// reads from the windows. VORTA_DRIVE says what to do:
//   save    Options: Grandezza 70, saved; Edita, the formula X*Y typed and saved with Salva...;
//           then Escape ends the program.
//   report  prints "Grandezza=<field>" from the Options dialog and "Utente=<formula>" for each
//           formula of the Functions dialog's own list, leaving both with Escape; then Escape.
// A message box ends the program at once (status 97) after printing its text; so does a step
// that has not come about after a minute (status 98), a cap, not a verdict.
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

void Say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

[[noreturn]] void Stop(const QString& why, int status) {
  Say(QStringLiteral("driver: ") + why);
  std::_Exit(status);
}

QMainWindow* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<QMainWindow*>(widget); main != nullptr && main->isVisible()) {
      return main;
    }
  }
  return nullptr;
}

// The modal dialog on top, when it has this caption.
QWidget* Dialog(const QString& caption) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal->windowTitle() == caption ? modal : nullptr;
}

// A key to the window as the keyboard gives it: the window active, the key to its focus. Sent
// from a timer of its own, so that a dialog it opens runs its loop outside the driver's step.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTimer::singleShot(0, window, [window, key, modifiers] {
    QApplication::setActiveWindow(window);
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : window, key, modifiers);
  });
}

// The line edit beside the label with this text.
QLineEdit* FieldOf(QWidget* dialog, const QString& label_text) {
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->text() != label_text) continue;
    for (QLineEdit* field : label->parentWidget()->findChildren<QLineEdit*>()) {
      if (field->geometry().top() == label->geometry().top()) return field;
    }
  }
  return nullptr;
}

QListWidget* ListIn(QWidget* dialog, const QString& group_title) {
  for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
    if (group->title() == group_title) return group->findChild<QListWidget*>();
  }
  return nullptr;
}

// One step: true once it is done. Each runs again on every tick until then: a key can fall into
// a drawing, which swallows all input, and is then pressed again.
using Step = std::function<bool()>;

// Alt+key in the main window until the dialog with this caption is up.
Step OpenDialog(const QString& caption, Qt::Key key) {
  return [caption, key] {
    if (Dialog(caption) != nullptr) return true;
    QMainWindow* main = MainWindow();
    if (main != nullptr && QApplication::activeModalWidget() == nullptr) {
      Press(main, key, Qt::AltModifier);
    }
    return false;
  };
}

std::vector<Step> SaveSteps() {
  return {
      OpenDialog(QStringLiteral("Opzioni Immagine 3D"), Qt::Key_O),
      [] {
        QWidget* options = Dialog(QStringLiteral("Opzioni Immagine 3D"));
        if (options == nullptr) return true;  // saved and closed
        QLineEdit* grandezza = FieldOf(options, QStringLiteral("Grandezza"));
        if (grandezza == nullptr) Stop(QStringLiteral("no Grandezza field"), 98);
        if (grandezza->text() != QStringLiteral("70")) {
          grandezza->setFocus();
          grandezza->selectAll();
          QTest::keyClicks(grandezza, QStringLiteral("70"));
        } else {
          Press(options, Qt::Key_Return);
        }
        return false;
      },
      [] {
        QMainWindow* main = MainWindow();
        if (main == nullptr || QApplication::activeModalWidget() != nullptr) return false;
        auto* field = main->findChild<QLineEdit*>();
        if (field == nullptr) Stop(QStringLiteral("no formula field"), 98);
        if (field->isVisible()) return true;
        Press(main, Qt::Key_E, Qt::AltModifier);
        return false;
      },
      [] {
        QMainWindow* main = MainWindow();
        auto* field = main->findChild<QLineEdit*>();
        if (field->text() == QStringLiteral("X*Y")) return true;
        QApplication::setActiveWindow(main);
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, QStringLiteral("X*Y"));
        return false;
      },
      OpenDialog(QStringLiteral("Nuova Formula"), Qt::Key_V),
      [] {
        QWidget* nuova = Dialog(QStringLiteral("Nuova Formula"));
        if (nuova == nullptr) return true;  // saved and closed
        Press(nuova, Qt::Key_S, Qt::AltModifier);
        return false;
      },
      [] {
        if (QMainWindow* main = MainWindow()) Press(main, Qt::Key_Escape);
        return false;  // until the program ends
      },
  };
}

std::vector<Step> ReportSteps() {
  return {
      OpenDialog(QStringLiteral("Opzioni Immagine 3D"), Qt::Key_O),
      [] {
        QWidget* options = Dialog(QStringLiteral("Opzioni Immagine 3D"));
        if (options == nullptr) return true;
        QLineEdit* grandezza = FieldOf(options, QStringLiteral("Grandezza"));
        if (grandezza == nullptr) Stop(QStringLiteral("no Grandezza field"), 98);
        Say(QStringLiteral("Grandezza=") + grandezza->text());
        Press(options, Qt::Key_Escape);
        return true;
      },
      OpenDialog(QStringLiteral("Funzioni"), Qt::Key_F),
      [] {
        QWidget* functions = Dialog(QStringLiteral("Funzioni"));
        if (functions == nullptr) return true;
        QListWidget* own = ListIn(functions, QStringLiteral("Utente"));
        if (own == nullptr) Stop(QStringLiteral("no list of the user's formulas"), 98);
        for (int row = 0; row < own->count(); ++row) {
          Say(QStringLiteral("Utente=") + own->item(row)->text());
        }
        Press(functions, Qt::Key_Escape);
        return true;
      },
      [] {
        QMainWindow* main = MainWindow();
        if (main != nullptr && QApplication::activeModalWidget() == nullptr) {
          Press(main, Qt::Key_Escape);
        }
        return false;
      },
  };
}

void StartDriving() {
  const QByteArray mode = qgetenv("VORTA_DRIVE");
  if (mode.isEmpty()) return;
  auto steps = std::make_shared<std::vector<Step>>(mode == "save" ? SaveSteps() : ReportSteps());
  auto next = std::make_shared<std::size_t>(0);
  auto deadline = std::make_shared<QDeadlineTimer>(60000);
  auto* ticks = new QTimer(QCoreApplication::instance());
  QObject::connect(ticks, &QTimer::timeout, [steps, next, deadline] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Stop(QStringLiteral("message: ") + box->text(), 97);
    }
    if (deadline->hasExpired()) {
      Stop(QStringLiteral("step %1 did not come about").arg(*next + 1), 98);
    }
    if (*next < steps->size() && (*steps)[*next]()) ++*next;
  });
  ticks->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriving)
