#include "formula/EvalFormula.h"

#include "formula/Arithmetic.h"
#include "formula/FormulaCursor.h"

namespace vorta {
namespace {

// digit = "0" | "1" | ... | "9"
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// argument = term skip                skip = one character, unread (normally the ")")
// A function word: its argument is the nested term, then one step over the character the argument
// stopped at (normally its ")"), unread.
template <typename Function>
float FunctionOfNestedTerm(FormulaState& formula, const PointState& point, unsigned word_length,
                           Function function) {
  FormulaCursor text(formula);
  text.Advance(word_length);
  const float argument = EvalTerm(formula, point);
  const float value = StoreFloat(function(argument));
  text.Advance(1);
  return value;
}

// operand = term [ skip ]             no skip when the term stopped at a ")"
// An operator: its right operand is the nested term; the character that ended that term is
// stepped over unread unless it is the ")" that belongs to an enclosing group.
template <typename Operation>
float OperatorWithNestedTerm(FormulaState& formula, const PointState& point, float left,
                             Operation operation) {
  FormulaCursor text(formula);
  text.Advance(1);
  const float right = EvalTerm(formula, point);
  const float value = StoreFloat(operation(static_cast<long double>(left), right));
  if (text.Current() != ')') text.Advance(1);
  return value;
}

}  // namespace

// term = [ "(" term skip ] [ "X" ] [ "Y" ] [ digit [ digit ] ]
//        [ "SIN(" argument ] [ "SQRT(" argument ] [ "COS(" argument ]
//        [ "*" operand ] [ "/" operand ] [ "+" operand ] [ "-" operand ]
//                                       each part at most once, in this order; all may be missing
float EvalTerm(FormulaState& formula, const PointState& point) {
  // A term that begins past the end (the text stops after an operator, a "(" or a function word,
  // or is empty) has the running value, as any other term without an operand has.
  FormulaCursor text(formula);
  if (text.PastEnd()) return point.CurZ;

  float v = point.CurZ;

  if (text.Current() == '(') {
    text.Advance(1);
    v = EvalTerm(formula, point);
    text.Advance(1);  // over the character the group stopped at, normally its ")", unread
    if (text.PastEnd()) return v;
  }
  if (text.Current() == 'X') {
    v = point.CurX;
    text.Advance(1);
    if (text.PastEnd()) return v;
  }
  if (text.Current() == 'Y') {
    v = point.CurY;
    text.Advance(1);
    if (text.PastEnd()) return v;
  }
  if (const int first = text.Current(); IsDigit(first)) {
    const int second = text.CharAt(text.Position() + 1u);
    if (IsDigit(second)) {
      v = static_cast<float>((first - '0') * 10 + (second - '0'));
      text.Advance(2);
    } else {
      v = static_cast<float>(first - '0');
      text.Advance(1);
    }
    if (text.PastEnd()) return v;
  }
  // word = "SIN(" | "SQRT(" | "COS("
  if (text.WordHere("SIN(")) {
    v = FunctionOfNestedTerm(formula, point, 4, [](long double a) { return Sine(a); });
    if (text.PastEnd()) return v;
  }
  if (text.WordHere("SQRT(")) {
    v = FunctionOfNestedTerm(formula, point, 5, [](long double a) { return SquareRoot(a); });
    if (text.PastEnd()) return v;
  }
  if (text.WordHere("COS(")) {
    v = FunctionOfNestedTerm(formula, point, 4, [](long double a) { return Cosine(a); });
    if (text.PastEnd()) return v;
  }
  // The operators follow one another in this fixed order, each at most once: the left operand is
  // the value built so far in this term, the right one the nested term.
  if (text.Current() == '*') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return a * b; });
    if (text.PastEnd()) return v;
  }
  if (text.Current() == '/') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return Divide(a, b); });
    if (text.PastEnd()) return v;
  }
  if (text.Current() == '+') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return a + b; });
    if (text.PastEnd()) return v;
  }
  if (text.Current() == '-') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return a - b; });
  }
  return v;
}

// formula = term { term }             each top-level term starts from the value of those before
void EvalFormula(FormulaState& formula, PointState& point) {
  formula.FormulaPos = 1;
  point.CurZ = 0.0f;
  const FormulaCursor text(formula);
  do {
    const uint8_t start = text.Position();
    point.CurZ = EvalTerm(formula, point);
    // A top-level term that takes nothing (a ")" that closes no group, a character outside the
    // language) would start again at the same place forever: the formula's value is then the
    // running value reached so far. Every text thus ends.
    if (text.Position() == start) return;
  } while (!text.PastEnd());
}

}  // namespace vorta
