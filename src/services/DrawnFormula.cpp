/*
 * Chooses between the stored formula and the formula field's text for naming a drawing, and builds
 * the window caption on that choice.
 */
#include "services/DrawnFormula.h"

namespace vorta {

QString DrawnFormula(FormulaChoice choice, const PlotSettings& settings, const QString& field) {
  QString stored = QString::fromLatin1(settings.FunMemForm);
  switch (choice) {
    case FormulaChoice::kBuiltin:
      return stored;
    case FormulaChoice::kArchived:
      // The field holds the archived formula in capitals, as the formula field turns it.
      if (field == QString::fromLatin1(FormulaFieldText(settings.FunMemForm)).toUpper()) {
        return stored;
      }
      break;
    case FormulaChoice::kPanel:
      break;
  }
  return QStringLiteral("Z = ") + field;
}

QString DrawingCaption(FormulaChoice choice, const PlotSettings& settings, const QString& field) {
  // The mark follows the choice alone, so an archived formula that is named as stored carries it
  // too. With kPanel and the field X*Y the caption is "Vorta: Z = X*Y [utente]".
  const QString user = choice == FormulaChoice::kBuiltin ? QString() : QStringLiteral(" [utente]");
  return QStringLiteral("Vorta: ") + DrawnFormula(choice, settings, field) + user;
}

}  // namespace vorta
