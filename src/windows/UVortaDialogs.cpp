// The main window's commands that open a dialog: each creates the dialog, shows it modally,
// destroys it, and takes what it hands back.
#include "windows/UVorta.h"
#include "windows/Uinfo.h"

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

void TFormVorta::BtnStampaClick() {}

// ---------------------------------------------------------------------------------------------
// Info dialog

void TFormVorta::BtnInfoClick() {
  TFormInfo FormInfo(this);
  FormInfo.exec();
}

}  // namespace vorta
