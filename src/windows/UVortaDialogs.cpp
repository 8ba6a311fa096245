// The main window's commands that open a dialog: each creates the dialog, shows it modally,
// destroys it, and takes what it hands back.
#include "platform/ColourChooser.h"
#include "windows/UOptions.h"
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

void TFormVorta::BtnOpzioniClick() {
  {
    ColourDialogChooser colours;
    TFormOptions dialog(SettingsFileName(), Messages(), colours, this);
    dialog.exec();
  }
  // However the dialog was left, the drawing follows the file.
  LoadPlotSettings();
  BtnDisegnaClick();
}

// ---------------------------------------------------------------------------------------------
// Print dialog

void TFormVorta::BtnStampaClick() {}

// ---------------------------------------------------------------------------------------------
// Info dialog

void TFormVorta::BtnInfoClick() {}

}  // namespace vorta
