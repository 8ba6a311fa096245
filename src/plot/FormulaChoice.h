// Which formula a drawing shows, on the screen and on the page alike.
#pragma once

#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta {

enum class FormulaChoice {
  kPanel,     // the text of the shown formula panel (to be checked first)
  kBuiltin,   // the built-in surface FunMem
  kArchived,  // the archived formula that the settings put into the formula field
};

// The formula panel when it is shown, else the built-in surface when Memoria is set, else the
// archived formula.
inline FormulaChoice ChooseFormula(bool panel_shown, const PlotSettings& settings) {
  if (panel_shown) return FormulaChoice::kPanel;
  return settings.Memoria ? FormulaChoice::kBuiltin : FormulaChoice::kArchived;
}

// The traversal's source for a choice: both texts of the formula field are typed formulas.
inline FormulaSource SourceOf(FormulaChoice choice) {
  return choice == FormulaChoice::kBuiltin ? FormulaSource::Builtin : FormulaSource::Typed;
}

}  // namespace vorta
