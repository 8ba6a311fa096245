// How the evaluator reads a formula text: the grammar's one walk (FormulaWalk), taken on the text
// alone, giving the expression the evaluator computes and notes on what it passes over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formula/FunctionWords.h"
#include "formula/Operators.h"

namespace vorta {

enum class ReadingKind {
  kRunning,  // the value of the top-level terms before this one (0 in the first)
  kX,
  kY,
  kNumber,
  kFunction,  // a function word, applied to first
  kOperator,  // first operator second
  kReplaced,  // first is read (and may fail) but dropped; the value is second's
};

struct ReadingNode {
  ReadingKind kind = ReadingKind::kRunning;
  int number = 0;            // kNumber
  int first = -1;            // a function's argument, an operator's left operand (index into nodes)
  int second = -1;           // an operator's right operand
  FunctionKind word{};       // kFunction
  OperatorKind operation{};  // kOperator
};

enum class NoteKind {
  kLongText,   // only the first 100 characters are read; the rest starts at position
  kEmpty,      // nothing to read: the value is 0
  kReplaced,   // in one term, the operand at position (second) replaces the one before (first)
  kNewTerm,    // a top-level term starts at position and replaces what was read before
  kFromValue,  // a top-level term starts at position from the value read before
  kSkipped,    // the character at position (first) is stepped over unread
  kUnclosed,   // the "(" or function word at position (first) has no ")": the text ends
  kStopped,    // the character at position (first) ends the reading; nothing after it is read
};

struct ReadingNote {
  NoteKind kind;
  int position;  // 1-based
  std::string first;
  std::string second;
};

struct FormulaReading {
  std::vector<ReadingNode> nodes;
  // The root of each top-level term in order; kRunning in a term stands for the value of the
  // term before it.
  std::vector<int> terms;
  std::vector<ReadingNote> notes;
};

// Reads text (its first 100 characters, as a drawing loads them) step by step as the evaluator
// does. Reads no character past the text.
FormulaReading ReadFormula(std::string_view text);

// The expression the evaluator computes, fully parenthesised: every operation that is an operand
// of another stands in parentheses ('X*Y+X/2' gives 'X*(Y+(X/2))'); the value before the first
// term is 0. When earlier terms would be written out more than once and the text grows long,
// each term is given on its own line instead, "T2 = T1*X" naming the earlier values.
std::string ParenthesisedReading(const FormulaReading& reading);

// The value of the reading at (x, y), computed with the evaluator's arithmetic in the
// evaluator's order; throws the same ArithmeticError where it fails.
float EvaluateReading(const FormulaReading& reading, float x, float y);

// The note as a sentence of the program's language (Latin-1).
std::string NoteText(const ReadingNote& note);

}  // namespace vorta
