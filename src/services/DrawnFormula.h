// The formula a drawing names, in the main window's caption and as the printed page's title: never
// another formula than the one drawn.
#pragma once

#include <QString>

#include "plot/FormulaChoice.h"
#include "settings/PlotSettings.h"

namespace vorta {

// "Z = " and the formula field's text when that text is drawn under a name of its own (the shown
// panel's, or a field that no longer holds the archived formula FunMemForm put there); else
// FunMemForm as stored.
QString DrawnFormula(FormulaChoice choice, const PlotSettings& settings, const QString& field);

// The main window's caption of that drawing: "Vorta: ", the formula, and " [utente]" for a
// formula of the user's.
QString DrawingCaption(FormulaChoice choice, const PlotSettings& settings, const QString& field);

}  // namespace vorta
