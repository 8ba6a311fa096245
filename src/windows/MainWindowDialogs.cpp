// The main window's commands that open a dialog: each creates the dialog, shows it modally,
// destroys it, and takes what it hands back.
#include <QDialog>
#include <QFrame>
#include <QPixmapCache>
#include <QPushButton>

#include "info/InfoDialog.h"
#include "printing/PageFile.h"
#include "printing/PrintModule.h"
#include "services/ColourChooser.h"
#include "widgets/CapsLineEdit.h"
#include "windows/FunctionsDialog.h"
#include "windows/MainWindow.h"
#include "windows/NewFormulaDialog.h"
#include "windows/OptionsDialog.h"
#include "windows/PlotObserver.h"
#include "windows/PrintDialog.h"

namespace vorta {
namespace {

// Shows a dialog modally until it is closed. Qt's style keeps the pixmaps it draws controls with
// in the application's pixmap cache, under keys that hold the palette of their window, and every
// dialog is made with a palette of its own: what a closed dialog left there serves no later
// window, so it goes with the dialog instead of piling up to the cache's limit over a session.
void RunModal(QDialog& dialog) {
  dialog.exec();
  QPixmapCache::clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Functions dialog

void MainWindow::BtnFunzioniClick() {
  StoreShownView();  // the reload below reads the view from the file
  const std::string remembered = settings_.FunMemForm.substr(0, kFormulaMaxLength);
  {
    FunctionsDialog dialog(data_dir_, Messages(), this);
    RunModal(dialog);
  }
  LoadPlotSettings();
  if (settings_.FunMemForm != remembered) BtnDisegnaClick();
}

// ---------------------------------------------------------------------------------------------
// New formula dialog

void MainWindow::BtnSalvaClick() {
  NewFormulaDialog dialog(data_dir_, Messages(), this);
  dialog.formula_field->setText(formula_field->text());
  RunModal(dialog);
}

void MainWindow::NuovaClick() {
  {
    NewFormulaDialog dialog(data_dir_, Messages(), this);
    RunModal(dialog);
    // Left with nothing typed: the formula being worked on stays, and so do the panel and the
    // drawing. A typed text comes back and is drawn, saved or not.
    if (dialog.formula_field->text().isEmpty()) return;
    formula_field->setText(dialog.formula_field->text());
  }
  formula_panel->show();
  formula_field->setFocus();
  BtnEdita->setText(QStringLiteral("NO &Edita"));
  BtnDisegnaClick();
}

// ---------------------------------------------------------------------------------------------
// Options dialog

void MainWindow::BtnOpzioniClick() {
  StoreShownView();  // the dialog shows the file's view
  {
    ColourDialogChooser colours;
    OptionsDialog dialog(SettingsFileName(), Messages(), colours, this);
    RunModal(dialog);
  }
  // However the dialog was left, the drawing follows the file. The dialog writes no formula key,
  // so the formula field keeps what the user has typed there.
  const QString typed_formula = formula_field->text();
  LoadPlotSettings();
  formula_field->setText(typed_formula);
  BtnDisegnaClick();
}

// ---------------------------------------------------------------------------------------------
// Print dialog

void MainWindow::BtnStampaClick() {
  // The printer lives with the window, so that a choice made in "Set&up" holds for the run. Its
  // module is loaded here, at the first print; without it the message says why.
  if (!printer_) printer_ = MakeSystemPrinter(DefaultPdfFile());
  PrintDialog dialog(*this, *printer_, this);
  RunModal(dialog);
}

bool MainWindow::FormulaPanelShown() const { return !formula_panel->isHidden(); }

QString MainWindow::FormulaText() const { return formula_field->text(); }

void MainWindow::FocusFormulaField() { formula_field->setFocus(); }

PollObserver* MainWindow::Observer() const { return services_.observer; }

// ---------------------------------------------------------------------------------------------
// Info dialog

void MainWindow::BtnInfoClick() {
  InfoDialog dialog(this);
  RunModal(dialog);
}

}  // namespace vorta
