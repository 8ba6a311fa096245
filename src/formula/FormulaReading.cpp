#include "formula/FormulaReading.h"

#include <algorithm>
#include <cstddef>

#include "formula/Arithmetic.h"
#include "formula/FormulaState.h"

namespace vorta {
namespace {

constexpr int kNoChar = -1;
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

const char* WordOf(ReadingKind kind) {
  switch (kind) {
    case ReadingKind::kSin:
      return "SIN(";
    case ReadingKind::kSqrt:
      return "SQRT(";
    default:
      return "COS(";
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
    case ReadingKind::kSin:
    case ReadingKind::kSqrt:
    case ReadingKind::kCos:
      return WordOf(n.kind) + Written(reading, n.first, before, false) + ")";
    default: {
      const std::string text = Written(reading, n.first, before, true) + SignOf(n.kind) +
                               Written(reading, n.second, before, true);
      return operand ? "(" + text + ")" : text;
    }
  }
}

// The reader keeps the evaluator's position rules: 1-based, nothing read past FormulaLen, a
// position that saturates at 255.
class Reader {
 public:
  explicit Reader(std::string_view text) { formula_.Load(text); }

  FormulaReading Read() {
    if (formula_.FormulaLen == 0) Note(NoteKind::kEmpty, 1);
    formula_.FormulaPos = 1;
    // term := as EvalFormula: terms one after another until the text is read or a term takes
    // nothing.
    do {
      const uint8_t start = formula_.FormulaPos;
      const std::size_t notes_before = reading_.notes.size();
      const int term = Term();
      if (formula_.FormulaPos == start) {
        if (!PastEnd()) Note(NoteKind::kStopped, start, CharText(Current()));
        break;
      }
      if (!reading_.terms.empty()) {
        // Said before what the term's own reading notes.
        const NoteKind kind = UsesRunning(term) ? NoteKind::kFromValue : NoteKind::kNewTerm;
        reading_.notes.insert(reading_.notes.begin() + static_cast<std::ptrdiff_t>(notes_before),
                              {kind, start, {}, {}});
      }
      reading_.terms.push_back(term);
    } while (!PastEnd());
    return std::move(reading_);
  }

 private:
  std::size_t LastPosition() const {
    return std::min<std::size_t>(formula_.FormulaLen, kFormulaMaxLength);
  }
  bool PastEnd() const { return formula_.FormulaPos > LastPosition(); }
  int CharAt(std::size_t position) const {
    if (position < 1 || position > LastPosition()) return kNoChar;
    return static_cast<unsigned char>(formula_.FormulaBuffer[position - 1]);
  }
  int Current() const { return CharAt(formula_.FormulaPos); }
  bool WordAtPosition(std::string_view word) const {
    const std::size_t first = formula_.FormulaPos;
    if (first < 1 || first + word.size() - 1 > LastPosition()) return false;
    return std::string_view(formula_.FormulaBuffer.data() + (first - 1), word.size()) == word;
  }
  void Advance(unsigned count) {
    formula_.FormulaPos = static_cast<uint8_t>(std::min(formula_.FormulaPos + count, 255u));
  }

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
    if (PastEnd()) {
      Note(NoteKind::kUnclosed, opened_at, opener);
    } else if (Current() != ')') {
      Note(NoteKind::kSkipped, formula_.FormulaPos, CharText(Current()));
    }
    Advance(1);
  }

  // function := word term [")"]
  int Function(ReadingKind kind, std::string_view word) {
    const int opened_at = formula_.FormulaPos;
    Advance(static_cast<unsigned>(word.size()));
    const int argument = Term();
    StepOverClose(opened_at, std::string(word));
    return Add({kind, 0, argument, -1});
  }

  // operator := sign term, then one step over the character the term stopped at unless it is
  // the ")" of an enclosing group.
  int Operator(ReadingKind kind, int left) {
    Advance(1);
    const int right = Term();
    const int node = Add({kind, 0, left, right});
    if (Current() != ')') {
      if (!PastEnd()) Note(NoteKind::kSkipped, formula_.FormulaPos, CharText(Current()));
      Advance(1);
    }
    return node;
  }

  // term := ["(" term [")"]] ["X"] ["Y"] [digit [digit]] ["SIN(" term [")"]]
  //         ["SQRT(" term [")"]] ["COS(" term [")"]] ["*" term] ["/" term] ["+" term]
  //         ["-" term], each part at most once and in this order.
  int Term() {
    if (PastEnd()) return Leaf(ReadingKind::kRunning);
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

    if (Current() == '(') {
      const int opened_at = formula_.FormulaPos;
      Advance(1);
      const int inner = Term();
      StepOverClose(opened_at, "(");
      take(inner, opened_at);
      if (PastEnd()) return v;
    }
    if (Current() == 'X') {
      take(Leaf(ReadingKind::kX), formula_.FormulaPos);
      Advance(1);
      if (PastEnd()) return v;
    }
    if (Current() == 'Y') {
      take(Leaf(ReadingKind::kY), formula_.FormulaPos);
      Advance(1);
      if (PastEnd()) return v;
    }
    if (const int first = Current(); first >= '0' && first <= '9') {
      const int position = formula_.FormulaPos;
      const int second = CharAt(formula_.FormulaPos + 1u);
      if (second >= '0' && second <= '9') {
        take(Leaf(ReadingKind::kNumber, (first - '0') * 10 + (second - '0')), position);
        Advance(2);
      } else {
        take(Leaf(ReadingKind::kNumber, first - '0'), position);
        Advance(1);
      }
      if (PastEnd()) return v;
    }
    struct Word {
      std::string_view text;
      ReadingKind kind;
    };
    for (const Word& word : {Word{"SIN(", ReadingKind::kSin}, Word{"SQRT(", ReadingKind::kSqrt},
                             Word{"COS(", ReadingKind::kCos}}) {
      if (WordAtPosition(word.text)) {
        const int position = formula_.FormulaPos;
        take(Function(word.kind, word.text), position);
        if (PastEnd()) return v;
      }
    }
    struct Sign {
      char sign;
      ReadingKind kind;
    };
    for (const Sign& sign : {Sign{'*', ReadingKind::kMultiply}, Sign{'/', ReadingKind::kDivide},
                             Sign{'+', ReadingKind::kAdd}, Sign{'-', ReadingKind::kSubtract}}) {
      if (Current() == sign.sign) {
        v = Operator(sign.kind, v);
        has_operand = true;
        if (PastEnd()) return v;
      }
    }
    return v;
  }

  // A node as a note writes it: the value before the term is "R" after the first term.
  std::string NoteOperand(int node) const {
    return Written(reading_, node, {reading_.terms.empty() ? "0" : "R", false}, false);
  }

  FormulaState formula_;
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
    case ReadingKind::kSin:
      return StoreFloat(Sine(operand(n.first)));
    case ReadingKind::kSqrt:
      return StoreFloat(SquareRoot(operand(n.first)));
    case ReadingKind::kCos:
      return StoreFloat(Cosine(operand(n.first)));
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
