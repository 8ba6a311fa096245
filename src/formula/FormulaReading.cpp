/*
 * Turns a formula text into a tree that can be printed, evaluated and annotated without walking
 * the text again. ReadFormula runs the grammar's walk with a Reader, whose callbacks append nodes
 * and notes to one FormulaReading and return node indices where the evaluator returns floats. Each
 * top-level term leaves its root in terms, and a kRunning leaf ties it to the term before.
 * ParenthesisedReading and EvaluateReading therefore take the terms in order and hand each one's
 * text or value to the next, while NoteText words a single note.
 */
#include "formula/FormulaReading.h"

#include <cstddef>

#include "formula/Arithmetic.h"
#include "formula/FormulaState.h"
#include "formula/FormulaWalk.h"

namespace vorta {
namespace {

// Beyond this the one-line reading gives way to one line per term.
constexpr std::size_t kLongestLine = 400;

// Whether node is written as an operation (and so parenthesised as an operand).
bool IsOperation(const FormulaReading& reading, int node) {
  const ReadingNode& n = reading.nodes[static_cast<std::size_t>(node)];
  // A replaced node counts as whatever took its place, since Written prints only that operand.
  if (n.kind == ReadingKind::kReplaced) return IsOperation(reading, n.second);
  return n.kind == ReadingKind::kOperator;
}

// What the value before a term is written as, and whether it is an operation (to be
// parenthesised where it is an operand).
struct Before {
  std::string text = "0";
  bool operation = false;
};

// Writes the subtree of node, with operand telling whether the result stands inside another
// operation. For 'X*Y+X/2' the root is written with operand false and gets no outer parentheses,
// while its right side is written with operand true and gives "(Y+(X/2))".
std::string Written(const FormulaReading& reading, int node, const Before& before, bool operand) {
  const ReadingNode& n = reading.nodes[static_cast<std::size_t>(node)];
  switch (n.kind) {
    case ReadingKind::kRunning:
      return operand && before.operation ? "(" + before.text + ")" : before.text;
    case ReadingKind::kX:
      return "X";
    case ReadingKind::kY:
      return "Y";
    case ReadingKind::kNumber:
      return std::to_string(n.number);
    case ReadingKind::kReplaced:
      return Written(reading, n.second, before, operand);
    case ReadingKind::kFunction:
      // The word's text already holds its "(", so only the ")" is added and the argument is
      // written without parentheses of its own.
      return std::string(WordOf(n.word).text) + Written(reading, n.first, before, false) + ")";
    case ReadingKind::kOperator:
      break;
  }
  const std::string text = Written(reading, n.first, before, true) + SignOf(n.operation) +
                           Written(reading, n.second, before, true);
  return operand ? "(" + text + ")" : text;
}

// FormulaCursor::CharAt gives characters as 0 to 255; the cast back to char restores the same
// byte, accented letters included.
std::string CharText(int c) { return std::string(1, static_cast<char>(c)); }

// The walk's use that builds the expression the evaluator computes, node by node, with a note
// wherever the walk passes something over.
class Reader {
 public:
  using Value = int;  // a node's index

  explicit Reader(FormulaReading& reading) : reading_(reading) {}

  int Running(int /*running*/) { return Leaf(ReadingKind::kRunning); }
  int X() { return Leaf(ReadingKind::kX); }
  int Y() { return Leaf(ReadingKind::kY); }
  int Number(int number) { return Leaf(ReadingKind::kNumber, number); }
  int Replaced(int earlier, int later, int position) {
    Note(NoteKind::kReplaced, position, NoteOperand(earlier), NoteOperand(later));
    // The earlier operand is still computed, and can fail, before it is dropped.
    return Add({ReadingKind::kReplaced, 0, earlier, later});
  }
  template <std::size_t kPlace>
  int Word(int argument) {
    // The -1 marks the missing second operand; UsesRunning tests for it before following an index.
    return Add({ReadingKind::kFunction, 0, argument, -1, kFunctionWords[kPlace].kind});
  }
  template <OperatorKind kKind>
  int Operate(int left, int right) {
    return Add({ReadingKind::kOperator, 0, left, right, {}, kKind});
  }

  void Skipped(int position, int c) { Note(NoteKind::kSkipped, position, CharText(c)); }
  void Unclosed(int position, std::string_view opener) {
    Note(NoteKind::kUnclosed, position, std::string(opener));
  }
  void TermBegins(int /*position*/) { notes_before_ = reading_.notes.size(); }
  int TermEnds(int position, int term) {
    if (!reading_.terms.empty()) {
      // Said before what the term's own reading notes.
      const NoteKind kind = UsesRunning(term) ? NoteKind::kFromValue : NoteKind::kNewTerm;
      // Inserted where the term's own notes begin, as TermBegins recorded it: with two notes
      // present at the start, the new one takes index 2 and the term's notes move up by one.
      reading_.notes.insert(reading_.notes.begin() + static_cast<std::ptrdiff_t>(notes_before_),
                            {kind, position, {}, {}});
    }
    reading_.terms.push_back(term);
    return term;
  }
  void Stopped(int position, int c) { Note(NoteKind::kStopped, position, CharText(c)); }

 private:
  void Note(NoteKind kind, int position, std::string first = {}, std::string second = {}) {
    reading_.notes.push_back({kind, position, std::move(first), std::move(second)});
  }

  // Nodes refer to each other by index because push_back may move the whole vector, which would
  // leave pointers dangling.
  int Add(ReadingNode node) {
    reading_.nodes.push_back(node);
    return static_cast<int>(reading_.nodes.size()) - 1;
  }
  int Leaf(ReadingKind kind, int number = 0) { return Add({kind, number, -1, -1}); }

  // Whether the value of node depends on the value before its term.
  bool UsesRunning(int node) const {
    const ReadingNode& n = reading_.nodes[static_cast<std::size_t>(node)];
    if (n.kind == ReadingKind::kRunning) return true;
    // Only the surviving operand counts: a term that read the running value and then dropped it is
    // noted as kNewTerm.
    if (n.kind == ReadingKind::kReplaced) return UsesRunning(n.second);
    return (n.first >= 0 && UsesRunning(n.first)) || (n.second >= 0 && UsesRunning(n.second));
  }

  // A node as a note writes it: the value before the term is "R" after the first term.
  std::string NoteOperand(int node) const {
    // TermEnds adds a term's root only when the term is complete, so terms is still empty
    // throughout the first term.
    return Written(reading_, node, {reading_.terms.empty() ? "0" : "R", false}, false);
  }

  FormulaReading& reading_;
  std::size_t notes_before_ = 0;
};

float Value(const FormulaReading& reading, int node, float x, float y, float running) {
  const ReadingNode& n = reading.nodes[static_cast<std::size_t>(node)];
  auto operand = [&](int index) { return Value(reading, index, x, y, running); };
  switch (n.kind) {
    case ReadingKind::kRunning:
      return running;
    case ReadingKind::kX:
      return x;
    case ReadingKind::kY:
      return y;
    case ReadingKind::kNumber:
      return static_cast<float>(n.number);
    case ReadingKind::kFunction:
      return EvaluateWord(WordOf(n.word), operand(n.first));
    case ReadingKind::kReplaced:
      // Computed only for the failure it may throw; its value is dropped.
      operand(n.first);
      return operand(n.second);
    case ReadingKind::kOperator:
      break;
  }
  // The left operand is reached before the right one, as in the evaluator.
  const long double left = operand(n.first);
  // Two statements fix this order: as arguments of a single call the operands could be evaluated
  // either way round, and a different failure might be thrown first.
  const float right = operand(n.second);
  return StoreFloat(ExactOperation(n.operation, left, right));
}

}  // namespace

FormulaReading ReadFormula(std::string_view text) {
  FormulaState formula;
  formula.Load(text);
  FormulaReading reading;
  if (formula.FormulaLen == 0) reading.notes.push_back({NoteKind::kEmpty, 1, {}, {}});
  // Reader holds a reference, so what it records lands in reading. The -1 is no node: Running
  // ignores its argument and adds a kRunning leaf instead.
  FormulaWalk(formula, Reader(reading)).Formula(-1);
  // A text of exactly 100 characters gets no note; from 101 on, the note goes ahead of all the
  // others and gives 101 as the first unread position.
  if (text.size() > kFormulaMaxLength) {
    reading.notes.insert(reading.notes.begin(),
                         {NoteKind::kLongText, static_cast<int>(kFormulaMaxLength) + 1, {}, {}});
  }
  return reading;
}

std::string ParenthesisedReading(const FormulaReading& reading) {
  Before before;
  for (const int term : reading.terms) {
    before = {Written(reading, term, before, false), IsOperation(reading, term)};
    // A term that uses the running value twice more than doubles the text, so the building stops
    // at the first term past the limit and the form with one line per term is used.
    if (before.text.size() > kLongestLine) break;
  }
  if (before.text.size() <= kLongestLine) return before.text;
  std::string lines;
  for (std::size_t k = 0; k < reading.terms.size(); ++k) {
    // The first line reads "T1 = ..." with 0 as its running value, the second may use T1, and so
    // on. A name is not an operation, so it is never parenthesised.
    const Before named{k == 0 ? "0" : "T" + std::to_string(k), false};
    if (!lines.empty()) lines += '\n';
    lines += "T" + std::to_string(k + 1) + " = " + Written(reading, reading.terms[k], named, false);
  }
  return lines;
}

float EvaluateReading(const FormulaReading& reading, float x, float y) {
  float value = 0.0f;
  // With no terms the loop does nothing and the value stays 0, just as ParenthesisedReading then
  // gives "0".
  for (const int term : reading.terms) value = Value(reading, term, x, y, value);
  return value;
}

std::string NoteText(const ReadingNote& note) {
  // The accented letter is written as \xE8, its Latin-1 byte. A hex escape takes in every hex
  // digit that follows, so the space after each one is needed to end it.
  const std::string at = "in posizione " + std::to_string(note.position);
  switch (note.kind) {
    case NoteKind::kLongText:
      return "Sono letti solo i primi 100 caratteri: il resto, dalla posizione 101, \xE8 ignorato.";
    case NoteKind::kEmpty:
      return "Il testo \xE8 vuoto: il valore \xE8 0.";
    case NoteKind::kReplaced:
      return "'" + note.second + "' " + at + " sostituisce '" + note.first +
             "': due operandi senza operatore tra loro.";
    case NoteKind::kNewTerm:
      return "Il termine che comincia " + at +
             " sostituisce quanto letto prima: il secondo termine prende il posto del primo.";
    case NoteKind::kFromValue:
      return "Il termine che comincia " + at + " parte dal valore letto prima.";
    case NoteKind::kSkipped:
      return "Il carattere '" + note.first + "' " + at + " \xE8 saltato senza essere letto.";
    case NoteKind::kUnclosed:
      return "Manca la ')' di '" + note.first + "' " + at +
             ": il testo finisce prima, e non fa danno.";
    case NoteKind::kStopped:
      // The sentence for kStopped stands after the switch, so a new kind added without a case of
      // its own would also get it.
      break;
  }
  return "La lettura si ferma al carattere '" + note.first + "' " + at +
         ": quello che segue non \xE8 letto.";
}

}  // namespace vorta
