// --explain: how the evaluator reads a formula, and its value at a point.
#pragma once

#include <QString>

#include "formula/Arithmetic.h"

namespace vorta {

// The explanation of text as the formula field holds it (in capitals, its first 100 characters):
// the text, its fully parenthesised reading, notes on what the reading passes over, whether the
// formula field would accept it, and the evaluator's value at (x, y) or the failure there.
QString Explanation(const QString& text, float x, float y);

// The same without the point: the text, its reading, the notes and the formula field's verdict.
QString ReadingText(const QString& text);

// A point written as "X,Y": numbers with a decimal comma or point, separated by a semicolon or by
// the comma that lies between them ("2,1", "0,3;0,7", "0,3,0,7", "0.3,0.7"). Throws WrongCommand.
void ParsePoint(const QString& text, float& x, float& y);

// A float as the program writes numbers: up to seven significant digits, decimal comma.
QString NumberText(float value);

// A failure at (x, y) in the explanation's words: "Nel punto X = 2; Y = 1 il calcolo fallisce:
// divisione per zero (...)."
QString PointFailureText(float x, float y, ArithmeticFault fault);

}  // namespace vorta
