#include "formula/EvalFormula.h"

#include <cstddef>

#include "formula/Arithmetic.h"
#include "formula/FormulaCursor.h"
#include "formula/FunctionWords.h"

namespace vorta {
namespace {

// argument = term skip                skip = one character, unread (normally the ")")
// A function word: its argument is the nested term, then one step over the character the argument
// stopped at (normally its ")"), unread. The word's place is a constant, so that its rule is
// called directly.
template <std::size_t kPlace>
float FunctionOfNestedTerm(FormulaState& formula, const PointState& point) {
  constexpr const FunctionWord& word = kFunctionWords[kPlace];
  FormulaCursor text(formula);
  text.Advance(static_cast<unsigned>(word.text.size()));
  const float argument = EvalTerm(formula, point);
  const float value = StoreFloat(word.exact(argument));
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

// term = [ "(" term skip ] [ "X" ] [ "Y" ] [ number ] { word argument }
//        [ "*" operand ] [ "/" operand ] [ "+" operand ] [ "-" operand ]
//                                       each part at most once, in this order; all may be missing
// word = the function words of kFunctionWords, each at most once, in the table's order
float EvalTerm(FormulaState& formula, const PointState& point) {
  // A term that begins past the end (the text stops after an operator, a "(" or a function word,
  // or is empty) has the running value, as any other term without an operand has.
  FormulaCursor text(formula);
  if (text.PastEnd()) return point.CurZ;

  float v = point.CurZ;

  // "(" term skip
  if (text.Current() == '(') {
    text.Advance(1);
    v = EvalTerm(formula, point);
    text.Advance(1);  // over the character the group stopped at, normally its ")", unread
    if (text.PastEnd()) return v;
  }
  // "X"
  if (text.Current() == 'X') {
    v = point.CurX;
    text.Advance(1);
    if (text.PastEnd()) return v;
  }
  // "Y"
  if (text.Current() == 'Y') {
    v = point.CurY;
    text.Advance(1);
    if (text.PastEnd()) return v;
  }
  // number = digit [ digit ]
  if (int number = 0; const unsigned length = text.NumberHere(number)) {
    v = static_cast<float>(number);
    text.Advance(length);
    if (text.PastEnd()) return v;
  }
  // word argument, for each word of the table in turn
  const bool ended = UntilOneOfTheWords([&](auto place) {
    if (!text.WordHere(kFunctionWords[place].text)) return false;
    v = FunctionOfNestedTerm<place>(formula, point);
    return text.PastEnd();
  });
  if (ended) return v;
  // The operators follow one another in this fixed order, each at most once: the left operand is
  // the value built so far in this term, the right one the nested term.
  // "*" operand
  if (text.Current() == '*') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return a * b; });
    if (text.PastEnd()) return v;
  }
  // "/" operand
  if (text.Current() == '/') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return Divide(a, b); });
    if (text.PastEnd()) return v;
  }
  // "+" operand
  if (text.Current() == '+') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return a + b; });
    if (text.PastEnd()) return v;
  }
  // "-" operand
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
