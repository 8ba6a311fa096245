// The main window's commands that open a dialog: each creates the dialog, shows it modally,
// destroys it, and takes what it hands back.
#include "platform/SystemPrinter.h"
#include "windows/UStampa.h"
#include "windows/UVorta.h"

namespace vorta {

// ---------------------------------------------------------------------------------------------
// Functions dialog

void TFormVorta::BtnFunzioniClick() {}

// ---------------------------------------------------------------------------------------------
// New formula dialog

void TFormVorta::BtnSalvaClick() {}

void TFormVorta::Nuova1Click() {}

// ---------------------------------------------------------------------------------------------
// Options dialog

void TFormVorta::BtnOpzioniClick() {}

// ---------------------------------------------------------------------------------------------
// Print dialog

void TFormVorta::BtnStampaClick() {
  // The printer lives with the window, so that a choice made in "Set&up" holds for the run.
  if (!printer_) printer_ = std::make_unique<SystemPrinter>(DefaultPdfFile());
  TFormStampa dialog(*this, *printer_);
  dialog.exec();
}

// ---------------------------------------------------------------------------------------------
// Info dialog

void TFormVorta::BtnInfoClick() {}

}  // namespace vorta
