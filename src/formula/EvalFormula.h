// Evaluation of a typed formula: right-to-left grouping, no precedence, running value in CurZ.
#pragma once

#include "formula/FormulaState.h"
#include "formula/PointState.h"

namespace vorta {

// Evaluates formula.FormulaBuffer at (point.CurX, point.CurY) from its first character, starting
// from CurZ = 0, and leaves the value in point.CurZ. Reads no character past FormulaLen. Throws
// ArithmeticError. Ends for every text: a top-level term that takes nothing ends the formula with
// the value reached so far.
void EvalFormula(FormulaState& formula, PointState& point);

// The value of the term at formula.FormulaPos; leaves FormulaPos after what it consumed. Reads
// CurZ as the running value and never writes it; a term that begins past the end has that value.
float EvalTerm(FormulaState& formula, const PointState& point);

}  // namespace vorta
