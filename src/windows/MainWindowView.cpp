// The main window's view of the surface: the gestures that move, zoom and tilt it, the pop-up
// menu's "&Vista iniziale", and "Spie&ga formula", which shows how the formula is read.
#include <QAction>
#include <QMenu>

#include "cli/Explain.h"
#include "plot/FormulaChoice.h"
#include "plot/ViewChange.h"
#include "services/ErrorGuard.h"
#include "services/UserMessages.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/MainWindow.h"
#include "windows/ViewGestures.h"

namespace vorta {

void MainWindow::AddViewCommands() {
  vista_action = popup_menu->addAction(QStringLiteral("&Vista iniziale"));
  vista_action->setStatusTip(
      QStringLiteral("Riporta il disegno alla grandezza, alla posizione e alla prospettiva "
                     "iniziali"));
  spiega_action = popup_menu->addAction(QStringLiteral("Spie&ga formula"));
  spiega_action->setStatusTip(QStringLiteral("Mostra come viene letta la formula"));
  connect(vista_action, &QAction::triggered, this,
          GuardedSlot(Messages(), this, [this] { VistaInizialeClick(); }));
  connect(spiega_action, &QAction::triggered, this,
          GuardedSlot(Messages(), this, [this] { SpiegaFormulaClick(); }));
  view_gestures_ = std::make_unique<ViewGestures>(*this);
}

void MainWindow::StoreShownView() {
  if (view_gestures_) view_gestures_->Store();
}

bool MainWindow::DrawView(const SurfaceView& view) {
  if (command_running_) return false;
  ApplyView(view, settings_);
  // Each step of a gesture replaces the picture at once, as every plot command does, so the
  // surface follows the pointer without flickering.
  Guarded([this] { BtnDisegnaClick(); });
  return picture->HasPicture();
}

void MainWindow::VistaInizialeClick() { view_gestures_->ShowInitialView(); }

void MainWindow::SpiegaFormulaClick() {
  // The formula the next drawing shows; a built-in one is computed as written, so its text is
  // read as the formula field would read it.
  QString text;
  if (ChooseFormula(!formula_panel->isHidden(), settings_) == FormulaChoice::kBuiltin) {
    text = QStringLiteral(
               "La superficie predefinita %1 \u00E8 calcolata come \u00E8 scritta, con le "
               "precedenze consuete (prima * e /, poi + e -). Scritta nel campo formula "
               "sarebbe letta cos\u00EC:\n\n")
               .arg(QString::fromLatin1(settings_.FunMemForm)) +
           ReadingText(QString::fromLatin1(FormulaFieldText(settings_.FunMemForm)));
  } else {
    text = ReadingText(formula_field->text());
  }
  Messages().ShowMessage(this, text.trimmed());
}

}  // namespace vorta
