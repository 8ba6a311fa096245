// The main window's commands that open a dialog: each creates the dialog, shows it modally,
// destroys it, and takes what it hands back.
#include <QPushButton>

#include "info/InfoDialog.h"
#include "printing/SystemPrinter.h"
#include "services/ColourChooser.h"
#include "widgets/CapsLineEdit.h"
#include "windows/FunctionsDialog.h"
#include "windows/MainWindow.h"
#include "windows/NewFormulaDialog.h"
#include "windows/OptionsDialog.h"
#include "windows/PrintDialog.h"

namespace vorta {

// ---------------------------------------------------------------------------------------------
// Functions dialog

void MainWindow::BtnFunzioniClick() {
  StoreShownView();  // the reload below reads the view from the file
  const std::string remembered = settings_.FunMemForm.substr(0, kFormulaMaxLength);
  {
    FunctionsDialog dialog(data_dir_, Messages(), this);
    dialog.exec();
  }
  LoadPlotSettings();
  if (settings_.FunMemForm != remembered) BtnDisegnaClick();
}

// ---------------------------------------------------------------------------------------------
// New formula dialog

void MainWindow::BtnSalvaClick() {
  NewFormulaDialog dialog(data_dir_, Messages(), this);
  dialog.formula_field->setText(formula_field->text());
  dialog.exec();
}

void MainWindow::NuovaClick() {
  {
    NewFormulaDialog dialog(data_dir_, Messages(), this);
    dialog.exec();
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
    dialog.exec();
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
  // The printer lives with the window, so that a choice made in "Set&up" holds for the run.
  if (!printer_) printer_ = std::make_unique<SystemPrinter>(DefaultPdfFile());
  PrintDialog dialog(*this, *printer_);
  dialog.exec();
}

// ---------------------------------------------------------------------------------------------
// Info dialog

void MainWindow::BtnInfoClick() {
  InfoDialog dialog(this);
  dialog.exec();
}

}  // namespace vorta
