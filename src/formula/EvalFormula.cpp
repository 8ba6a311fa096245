#include "formula/EvalFormula.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "formula/Arithmetic.h"

namespace vorta {
namespace {

constexpr int kNoChar = -1;

// Last readable position. FormulaLen is never above the buffer's size when it comes from Load;
// the clamp keeps a hand-set length from reaching outside the buffer.
std::size_t LastPosition(const FormulaState& formula) {
  return std::min<std::size_t>(formula.FormulaLen, kFormulaMaxLength);
}

bool PastEnd(const FormulaState& formula) { return formula.FormulaPos > LastPosition(formula); }

// The character at a 1-based position, or kNoChar outside 1..FormulaLen: this is the only place
// that reads the buffer one character at a time.
int CharAt(const FormulaState& formula, std::size_t position) {
  if (position < 1 || position > LastPosition(formula)) return kNoChar;
  return static_cast<unsigned char>(formula.FormulaBuffer[position - 1]);
}

int Current(const FormulaState& formula) { return CharAt(formula, formula.FormulaPos); }

// digit = "0" | "1" | ... | "9"
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// word = "SIN(" | "SQRT(" | "COS("
// True when the characters from FormulaPos spell word; a shorter rest of the text never matches.
bool WordAtPosition(const FormulaState& formula, std::string_view word) {
  const std::size_t first = formula.FormulaPos;
  if (first < 1 || first + word.size() - 1 > LastPosition(formula)) return false;
  return std::string_view(formula.FormulaBuffer.data() + (first - 1), word.size()) == word;
}

// Moves FormulaPos on by count. Past the end every open term returns at once, so there the exact
// figure no longer matters; saturating (instead of wrapping the 8-bit position) keeps it past the
// end.
void Advance(FormulaState& formula, unsigned count) {
  formula.FormulaPos = static_cast<uint8_t>(std::min(formula.FormulaPos + count, 255u));
}

// argument = term skip                skip = one character, unread (normally the ")")
// A function word: its argument is the nested term, then one step over the character the argument
// stopped at (normally its ")"), unread.
template <typename Function>
float FunctionOfNestedTerm(FormulaState& formula, const PointState& point, unsigned word_length,
                           Function function) {
  Advance(formula, word_length);
  const float argument = EvalTerm(formula, point);
  const float value = StoreFloat(function(argument));
  Advance(formula, 1);
  return value;
}

// operand = term [ skip ]             no skip when the term stopped at a ")"
// An operator: its right operand is the nested term; the character that ended that term is
// stepped over unread unless it is the ")" that belongs to an enclosing group.
template <typename Operation>
float OperatorWithNestedTerm(FormulaState& formula, const PointState& point, float left,
                             Operation operation) {
  Advance(formula, 1);
  const float right = EvalTerm(formula, point);
  const float value = StoreFloat(operation(static_cast<long double>(left), right));
  if (Current(formula) != ')') Advance(formula, 1);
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
  if (PastEnd(formula)) return point.CurZ;

  float v = point.CurZ;

  if (Current(formula) == '(') {
    Advance(formula, 1);
    v = EvalTerm(formula, point);
    Advance(formula, 1);  // over the character the group stopped at, normally its ")", unread
    if (PastEnd(formula)) return v;
  }
  if (Current(formula) == 'X') {
    v = point.CurX;
    Advance(formula, 1);
    if (PastEnd(formula)) return v;
  }
  if (Current(formula) == 'Y') {
    v = point.CurY;
    Advance(formula, 1);
    if (PastEnd(formula)) return v;
  }
  if (const int first = Current(formula); IsDigit(first)) {
    const int second = CharAt(formula, formula.FormulaPos + 1u);
    if (IsDigit(second)) {
      v = static_cast<float>((first - '0') * 10 + (second - '0'));
      Advance(formula, 2);
    } else {
      v = static_cast<float>(first - '0');
      Advance(formula, 1);
    }
    if (PastEnd(formula)) return v;
  }
  if (WordAtPosition(formula, "SIN(")) {
    v = FunctionOfNestedTerm(formula, point, 4, [](long double a) { return Sine(a); });
    if (PastEnd(formula)) return v;
  }
  if (WordAtPosition(formula, "SQRT(")) {
    v = FunctionOfNestedTerm(formula, point, 5, [](long double a) { return SquareRoot(a); });
    if (PastEnd(formula)) return v;
  }
  if (WordAtPosition(formula, "COS(")) {
    v = FunctionOfNestedTerm(formula, point, 4, [](long double a) { return Cosine(a); });
    if (PastEnd(formula)) return v;
  }
  // The operators follow one another in this fixed order, each at most once: the left operand is
  // the value built so far in this term, the right one the nested term.
  if (Current(formula) == '*') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return a * b; });
    if (PastEnd(formula)) return v;
  }
  if (Current(formula) == '/') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return Divide(a, b); });
    if (PastEnd(formula)) return v;
  }
  if (Current(formula) == '+') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return a + b; });
    if (PastEnd(formula)) return v;
  }
  if (Current(formula) == '-') {
    v = OperatorWithNestedTerm(formula, point, v,
                               [](long double a, long double b) { return a - b; });
  }
  return v;
}

// formula = term { term }             each top-level term starts from the value of those before
void EvalFormula(FormulaState& formula, PointState& point) {
  formula.FormulaPos = 1;
  point.CurZ = 0.0f;
  do {
    const uint8_t start = formula.FormulaPos;
    point.CurZ = EvalTerm(formula, point);
    // A top-level term that takes nothing (a ")" that closes no group, a character outside the
    // language) would start again at the same place forever: the formula's value is then the
    // running value reached so far. Every text thus ends.
    if (formula.FormulaPos == start) return;
  } while (!PastEnd(formula));
}

}  // namespace vorta
