#include "formula/FormulaReading.h"

#include <cstddef>

#include "formula/Arithmetic.h"
#include "formula/FormulaCursor.h"
#include "formula/FormulaState.h"

namespace vorta {
namespace {

// Beyond this the one-line reading gives way to one line per term.
constexpr std::size_t kLongestLine = 400;

const char* SignOf(ReadingKind kind) {
  switch (kind) {
    case ReadingKind::kMultiply:
      return "*";
    case ReadingKind::kDivide:
      return "/";
    case ReadingKind::kAdd:
      return "+";
    default:
      return "-";
  }
}

// Whether node is written as an operation (and so parenthesised as an operand).
bool IsOperation(const FormulaReading& reading, int node) {
  const ReadingNode& n = reading.nodes[static_cast<std::size_t>(node)];
  if (n.kind == ReadingKind::kReplaced) return IsOperation(reading, n.second);
  return n.kind == ReadingKind::kMultiply || n.kind == ReadingKind::kDivide ||
         n.kind == ReadingKind::kAdd || n.kind == ReadingKind::kSubtract;
}

// What the value before a term is written as, and whether it is an operation (to be
// parenthesised where it is an operand).
struct Before {
  std::string text = "0";
  bool operation = false;
};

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
      return std::string(WordOf(n.word).text) + Written(reading, n.first, before, false) + ")";
    default: {
      const std::string text = Written(reading, n.first, before, true) + SignOf(n.kind) +
                               Written(reading, n.second, before, true);
      return operand ? "(" + text + ")" : text;
    }
  }
}

// The reader moves through the text by the evaluator's position rules, the same FormulaCursor.
class Reader {
 public:
  explicit Reader(std::string_view text) { formula_.Load(text); }
  // The cursor points into the reader itself.
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  FormulaReading Read() {
    if (formula_.FormulaLen == 0) Note(NoteKind::kEmpty, 1);
    formula_.FormulaPos = 1;
    // term := as EvalFormula: terms one after another until the text is read or a term takes
    // nothing.
    do {
      const uint8_t start = text_.Position();
      const std::size_t notes_before = reading_.notes.size();
      const int term = Term();
      if (text_.Position() == start) {
        if (!text_.PastEnd()) Note(NoteKind::kStopped, start, CharText(text_.Current()));
        break;
      }
      if (!reading_.terms.empty()) {
        // Said before what the term's own reading notes.
        const NoteKind kind = UsesRunning(term) ? NoteKind::kFromValue : NoteKind::kNewTerm;
        reading_.notes.insert(reading_.notes.begin() + static_cast<std::ptrdiff_t>(notes_before),
                              {kind, start, {}, {}});
      }
      reading_.terms.push_back(term);
    } while (!text_.PastEnd());
    return std::move(reading_);
  }

 private:
  static std::string CharText(int c) { return std::string(1, static_cast<char>(c)); }

  void Note(NoteKind kind, int position, std::string first = {}, std::string second = {}) {
    reading_.notes.push_back({kind, position, std::move(first), std::move(second)});
  }

  int Add(ReadingNode node) {
    reading_.nodes.push_back(node);
    return static_cast<int>(reading_.nodes.size()) - 1;
  }
  int Leaf(ReadingKind kind, int number = 0) { return Add({kind, number, -1, -1}); }

  // Whether the value of node depends on the value before its term.
  bool UsesRunning(int node) const {
    const ReadingNode& n = reading_.nodes[static_cast<std::size_t>(node)];
    if (n.kind == ReadingKind::kRunning) return true;
    if (n.kind == ReadingKind::kReplaced) return UsesRunning(n.second);
    return (n.first >= 0 && UsesRunning(n.first)) || (n.second >= 0 && UsesRunning(n.second));
  }

  // After a group or a function's argument: one step over the character the term stopped at.
  void StepOverClose(int opened_at, const std::string& opener) {
    if (text_.PastEnd()) {
      Note(NoteKind::kUnclosed, opened_at, opener);
    } else if (text_.Current() != ')') {
      Note(NoteKind::kSkipped, text_.Position(), CharText(text_.Current()));
    }
    text_.Advance(1);
  }

  // argument = term skip              after the word
  int Function(const FunctionWord& word) {
    const int opened_at = text_.Position();
    text_.Advance(static_cast<unsigned>(word.text.size()));
    const int argument = Term();
    StepOverClose(opened_at, std::string(word.text));
    return Add({ReadingKind::kFunction, 0, argument, -1, word.kind});
  }

  // operand = term [ skip ]           after the operator: one step over the character the term
  // stopped at unless it is the ")" of an enclosing group.
  int Operator(ReadingKind kind, int left) {
    text_.Advance(1);
    const int right = Term();
    const int node = Add({kind, 0, left, right});
    if (text_.Current() != ')') {
      if (!text_.PastEnd()) Note(NoteKind::kSkipped, text_.Position(), CharText(text_.Current()));
      text_.Advance(1);
    }
    return node;
  }

  // term, as EvalTerm reads it (its grammar is there), each part at most once and in this order.
  int Term() {
    if (text_.PastEnd()) return Leaf(ReadingKind::kRunning);
    int v = Leaf(ReadingKind::kRunning);
    bool has_operand = false;
    // An operand that follows another in the same term replaces it.
    auto take = [&](int operand, int position) {
      if (has_operand) {
        Note(NoteKind::kReplaced, position, NoteOperand(v), NoteOperand(operand));
        // The earlier operand is still computed, and can fail, before it is dropped.
        v = Add({ReadingKind::kReplaced, 0, v, operand});
      } else {
        v = operand;
      }
      has_operand = true;
    };

    // "(" term skip
    if (text_.Current() == '(') {
      const int opened_at = text_.Position();
      text_.Advance(1);
      const int inner = Term();
      StepOverClose(opened_at, "(");
      take(inner, opened_at);
      if (text_.PastEnd()) return v;
    }
    // "X"
    if (text_.Current() == 'X') {
      take(Leaf(ReadingKind::kX), text_.Position());
      text_.Advance(1);
      if (text_.PastEnd()) return v;
    }
    // "Y"
    if (text_.Current() == 'Y') {
      take(Leaf(ReadingKind::kY), text_.Position());
      text_.Advance(1);
      if (text_.PastEnd()) return v;
    }
    // number = digit [ digit ]
    if (int number = 0; const unsigned length = text_.NumberHere(number)) {
      take(Leaf(ReadingKind::kNumber, number), text_.Position());
      text_.Advance(length);
      if (text_.PastEnd()) return v;
    }
    // word argument, for each word of the table in turn
    for (const FunctionWord& word : kFunctionWords) {
      if (!text_.WordHere(word.text)) continue;
      const int position = text_.Position();
      take(Function(word), position);
      if (text_.PastEnd()) return v;
    }
    // "*" operand, "/" operand, "+" operand, "-" operand
    struct Sign {
      char sign;
      ReadingKind kind;
    };
    for (const Sign& sign : {Sign{'*', ReadingKind::kMultiply}, Sign{'/', ReadingKind::kDivide},
                             Sign{'+', ReadingKind::kAdd}, Sign{'-', ReadingKind::kSubtract}}) {
      if (text_.Current() == sign.sign) {
        v = Operator(sign.kind, v);
        has_operand = true;
        if (text_.PastEnd()) return v;
      }
    }
    return v;
  }

  // A node as a note writes it: the value before the term is "R" after the first term.
  std::string NoteOperand(int node) const {
    return Written(reading_, node, {reading_.terms.empty() ? "0" : "R", false}, false);
  }

  FormulaState formula_;
  FormulaCursor text_{formula_};
  FormulaReading reading_;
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
      operand(n.first);
      return operand(n.second);
    default:
      break;
  }
  // The left operand is reached before the right one, as in the evaluator.
  const long double left = operand(n.first);
  const float right = operand(n.second);
  switch (n.kind) {
    case ReadingKind::kMultiply:
      return StoreFloat(left * right);
    case ReadingKind::kDivide:
      return StoreFloat(Divide(left, right));
    case ReadingKind::kAdd:
      return StoreFloat(left + right);
    default:
      return StoreFloat(left - right);
  }
}

}  // namespace

FormulaReading ReadFormula(std::string_view text) {
  FormulaReading reading = Reader(text).Read();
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
    if (before.text.size() > kLongestLine) break;
  }
  if (before.text.size() <= kLongestLine) return before.text;
  std::string lines;
  for (std::size_t k = 0; k < reading.terms.size(); ++k) {
    const Before named{k == 0 ? "0" : "T" + std::to_string(k), false};
    if (!lines.empty()) lines += '\n';
    lines += "T" + std::to_string(k + 1) + " = " + Written(reading, reading.terms[k], named, false);
  }
  return lines;
}

float EvaluateReading(const FormulaReading& reading, float x, float y) {
  float value = 0.0f;
  for (const int term : reading.terms) value = Value(reading, term, x, y, value);
  return value;
}

std::string NoteText(const ReadingNote& note) {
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
      break;
  }
  return "La lettura si ferma al carattere '" + note.first + "' " + at +
         ": quello che segue non \xE8 letto.";
}

}  // namespace vorta
