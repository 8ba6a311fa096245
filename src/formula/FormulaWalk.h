// The one walk of the formula language's grammar. The evaluator, the compiled program and the
// reading for --explain each take a typed text through it, so that the order of the steps, the
// position rules and the grouping they give exist once; a use says only what each step makes of
// what it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "formula/FormulaCursor.h"
#include "formula/FormulaState.h"
#include "formula/FunctionWords.h"
#include "formula/Operators.h"

namespace vorta {

// What a use of the walk supplies, Value being what a term gives (a float, a program's slot, a
// node of a reading):
//   Value X(), Value Y(), Value Number(int)    the operands
//   template <std::size_t kPlace> Value Word(Value argument)
//                                              the word at kPlace of kFunctionWords
//   template <OperatorKind kKind> Value Operate(Value left, Value right)
// and, where it cares (PlainUse has them do nothing):
//   Value Running(Value running)               a term's value before it takes an operand
//   Value Replaced(Value earlier, Value later, int position)
//                                              an operand that follows another in one term
//   void Skipped(int position, int character)  a character stepped over unread
//   void Unclosed(int position, std::string_view opener)
//                                              a group or word whose text ends before its ")"
//   void TermBegins(int position), Value TermEnds(int position, Value term)
//                                              around each top-level term
//   void Stopped(int position, int character)  a top-level term that takes nothing
// Positions are 1-based, as FormulaPos.
template <typename ValueType>
struct PlainUse {
  using Value = ValueType;
  static Value Running(Value running) { return running; }
  static Value Replaced(Value /*earlier*/, Value later, int /*position*/) { return later; }
  static void Skipped(int /*position*/, int /*character*/) {}
  static void Unclosed(int /*position*/, std::string_view /*opener*/) {}
  static void TermBegins(int /*position*/) {}
  static Value TermEnds(int /*position*/, Value term) { return term; }
  static void Stopped(int /*position*/, int /*character*/) {}
};

// Walks formula.FormulaBuffer from formula.FormulaPos, moving FormulaPos as it reads. A step
// asks its use for its value before it steps over what follows, so that a use which throws
// leaves FormulaPos where the rules leave it.
template <typename Use>
class FormulaWalk {
 public:
  using Value = typename Use::Value;

  // The use is kept by value: one indirection less at every step of the evaluator.
  FormulaWalk(FormulaState& formula, Use use) : formula_(formula), use_(std::move(use)) {}

  // formula = term { term }
  // From position 1; each top-level term starts from the value of those before it (zero before
  // the first). A top-level term that takes nothing (a ")" that closes no group, a character
  // outside the language) would start again at the same place forever, so it ends the formula
  // with the value reached so far: every text ends.
  Value Formula(Value zero) {
    formula_.FormulaPos = 1;
    const FormulaCursor text(formula_);
    Value running = zero;
    do {
      const uint8_t start = text.Position();
      use_.TermBegins(start);
      const Value term = Term(running);
      if (text.Position() == start) {
        if (!text.PastEnd()) use_.Stopped(start, text.Current());
        break;
      }
      running = use_.TermEnds(start, term);
    } while (!text.PastEnd());
    return running;
  }

  // term = [ "(" term skip ] [ "X" ] [ "Y" ] [ number ] { word argument }
  //        [ "*" operand ] [ "/" operand ] [ "+" operand ] [ "-" operand ]
  // Each part at most once, in this order, and all may be missing; the term ends as soon as the
  // text does. Without an operand its value is the running value: so a term that begins past the
  // end (the text stops after an operator, a "(" or a word, or is empty), empty parentheses, and
  // the left operand of an operator that begins a term.
  Value Term(Value running) {
    // A cursor of the call's own, so that the compiler keeps it in registers.
    FormulaCursor text(formula_);
    if (text.PastEnd()) return use_.Running(running);
    Value v = use_.Running(running);
    bool has_operand = false;

    // "(" term skip
    if (text.Current() == '(') {
      const int opened_at = text.Position();
      text.Advance(1);
      const Value inner = Term(running);
      Skip(text, opened_at, "(");
      v = Take(v, inner, opened_at, has_operand);
      if (text.PastEnd()) return v;
    }
    // "X"
    if (text.Current() == 'X') {
      v = Take(v, use_.X(), text.Position(), has_operand);
      text.Advance(1);
      if (text.PastEnd()) return v;
    }
    // "Y"
    if (text.Current() == 'Y') {
      v = Take(v, use_.Y(), text.Position(), has_operand);
      text.Advance(1);
      if (text.PastEnd()) return v;
    }
    // number = digit [ digit ]                  a third digit starts the next number
    if (int number = 0; const unsigned length = text.NumberHere(number)) {
      v = Take(v, use_.Number(number), text.Position(), has_operand);
      text.Advance(length);
      if (text.PastEnd()) return v;
    }
    // word argument                             word = each of kFunctionWords in the table's order
    // Each word is a constant in its own call, so that the evaluator calls its rule directly; the
    // operators below likewise.
    const bool ended_in_word = UntilOneOfThePlaces<kFunctionWords.size()>([&](auto place) {
      constexpr std::string_view word = kFunctionWords[place].text;
      if (!text.WordHere(word)) return false;
      const int opened_at = text.Position();
      // argument = term skip
      text.Advance(static_cast<unsigned>(word.size()));
      const Value argument = Term(running);
      const Value value = use_.template Word<place>(argument);
      Skip(text, opened_at, word);
      v = Take(v, value, opened_at, has_operand);
      return text.PastEnd();
    });
    if (ended_in_word) return v;
    // operator operand                          operator = each of kOperators in the table's order
    // The left operand is the value built so far in this term, the right one the nested term:
    // a chain of operators groups from the right.
    UntilOneOfThePlaces<kOperators.size()>([&](auto place) {
      constexpr FormulaOperator sign = kOperators[place];
      if (text.Current() != sign.sign) return false;
      // operand = term [ skip ]                 no skip when the term stopped at a ")": that one
      //                                         closes an enclosing group, whose step takes it
      text.Advance(1);
      const Value right = Term(running);
      v = use_.template Operate<sign.kind>(v, right);
      if (text.Current() != ')') {
        if (!text.PastEnd()) use_.Skipped(text.Position(), text.Current());
        text.Advance(1);
      }
      return text.PastEnd();
    });
    return v;
  }

 private:
  // Calls visit(std::integral_constant<std::size_t, I>{}) for each place I of a table of kCount
  // entries in order until one call returns true; true when one did.
  template <std::size_t kCount, typename Visit>
  static bool UntilOneOfThePlaces(Visit&& visit) {
    return UntilOneOf(visit, std::make_index_sequence<kCount>{});
  }
  template <typename Visit, std::size_t... I>
  static bool UntilOneOf(Visit& visit, std::index_sequence<I...> /*places*/) {
    return (visit(std::integral_constant<std::size_t, I>{}) || ...);
  }

  // skip = one character, unread (normally the ")")
  // After a group or a word's argument, whatever the nested term stopped at.
  void Skip(FormulaCursor& text, int opened_at, std::string_view opener) {
    if (text.PastEnd()) {
      use_.Unclosed(opened_at, opener);
    } else if (text.Current() != ')') {
      use_.Skipped(text.Position(), text.Current());
    }
    text.Advance(1);
  }

  // An operand that follows another in the same term replaces it.
  Value Take(Value v, Value operand, int position, bool& has_operand) {
    const bool replaces = has_operand;
    has_operand = true;
    return replaces ? use_.Replaced(v, operand, position) : operand;
  }

  FormulaState& formula_;
  Use use_;
};

}  // namespace vorta
