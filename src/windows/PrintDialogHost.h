// What the print dialog takes from the window that opens it: the surface that window would draw
// now, and the places the dialog reports to. The main window is one; a test gives the dialog a
// host of its own.
#pragma once

#include <QString>

#include "plot/ObservedPoll.h"
#include "settings/PlotSettings.h"

namespace vorta {

class UserMessages;

class PrintDialogHost {
 public:
  virtual ~PrintDialogHost() = default;

  // The surface: the settings, and the formula panel (shown or not, its formula field's text).
  virtual const PlotSettings& Settings() const = 0;
  virtual bool FormulaPanelShown() const = 0;
  virtual QString FormulaText() const = 0;
  // Gives the formula field the input focus, after its text was refused.
  virtual void FocusFormulaField() = 0;
  // The status bar: a text while the page is drawn (empty clears it), and a notice that stays
  // until the pointer moves on.
  virtual void SetStatusText(const QString& text) = 0;
  virtual void ShowNotice(const QString& text) = 0;
  // Shows the printing's warnings and errors.
  virtual UserMessages& Messages() const = 0;
  // Told every poll of the page's drawing; may be null.
  virtual PollObserver* Observer() const = 0;
};

}  // namespace vorta
