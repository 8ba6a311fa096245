// The evaluator on any text, against a plain reading of the language written here on its own (the
// grammar and the operators; the function words are the language's table): at a few points, the
// value (bit for bit) and the kind of failure agree. The buffer after the text holds an earlier
// formula's characters, which would complete words, numbers and groups if the evaluator read past
// the text's length.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "formula/Arithmetic.h"
#include "formula/Characters.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaState.h"
#include "formula/FunctionWords.h"
#include "formula/PointState.h"
#include "fuzz/FuzzCheck.h"

namespace vorta::fuzz {
namespace {

// The value's bits, or the failure.
using Outcome = std::variant<uint32_t, ArithmeticFault>;

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::string Describe(const Outcome& outcome) {
  if (const uint32_t* bits = std::get_if<uint32_t>(&outcome)) {
    float value;
    std::memcpy(&value, bits, sizeof value);
    char text[64];
    std::snprintf(text, sizeof text, "%.9g (bits %08X)", static_cast<double>(value), *bits);
    return text;
  }
  switch (std::get<ArithmeticFault>(outcome)) {
    case ArithmeticFault::kDivisionByZero:
      return "division by zero";
    case ArithmeticFault::kInvalidOperation:
      return "invalid operation";
    case ArithmeticFault::kOverflow:
      break;
  }
  return "overflow";
}

struct Failure {
  ArithmeticFault fault;
};

// Storing in single precision: NaN is an invalid operation; a magnitude that rounds beyond float's
// largest value is an overflow. Half an ulp above the largest float is where rounding to nearest
// (ties to even, and the largest float is odd) starts to give infinity.
float Stored(long double result) {
  if (std::isnan(result)) throw Failure{ArithmeticFault::kInvalidOperation};
  static const long double kOverflowEdge = std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103);
  if (std::fabs(result) >= kOverflowEdge) throw Failure{ArithmeticFault::kOverflow};
  return static_cast<float>(result);
}

long double Operation(char sign, long double v, long double w) {
  switch (sign) {
    case '*':
      return v * w;
    case '/':
      if (w == 0.0L) {
        throw Failure{v == 0.0L ? ArithmeticFault::kInvalidOperation
                                : ArithmeticFault::kDivisionByZero};
      }
      return v / w;
    case '+':
      return v + w;
    default:
      return v - w;
  }
}

enum class Kind { kGroup, kVariable, kNumber, kFunction, kOperator };

// The parts of a term, in the order a term looks for them; each is taken at most once. The
// function words, their order and their values are the language's table; the rest is written
// here.
struct Part {
  Kind kind;
  std::string_view spelling;  // for a number, any one digit
  const FunctionWord* word;   // kFunction's
};

constexpr std::array<Part, 8 + kFunctionWords.size()> Parts() {
  std::array<Part, 8 + kFunctionWords.size()> parts{{
      {Kind::kGroup, "(", nullptr},
      {Kind::kVariable, "X", nullptr},
      {Kind::kVariable, "Y", nullptr},
      {Kind::kNumber, "0", nullptr},
  }};
  std::size_t next = 4;
  for (const FunctionWord& word : kFunctionWords)
    parts[next++] = {Kind::kFunction, word.text, &word};
  for (const std::string_view sign : {"*", "/", "+", "-"}) {
    parts[next++] = {Kind::kOperator, sign, nullptr};
  }
  return parts;
}

constexpr auto kParts = Parts();

// The text read from its first character with a 1-based position; the running value starts at 0
// and each top-level term starts from the value of those before it.
class PlainReading {
 public:
  PlainReading(std::string_view text, float x, float y) : text_(text), x_(x), y_(y) {}

  Outcome Evaluate() {
    try {
      position_ = 1;
      running_ = 0.0f;
      do {
        const std::size_t start = position_;
        running_ = Term();
        // A top-level term that takes nothing ends the text with the value so far.
        if (position_ == start) break;
      } while (!Past());
      return Bits(running_);
    } catch (const Failure& failure) {
      return failure.fault;
    }
  }

 private:
  bool Past() const { return position_ > text_.size(); }
  // The character at a position, or none (0 is never one the language uses).
  char At(std::size_t position) const {
    return position >= 1 && position <= text_.size() ? text_[position - 1] : '\0';
  }
  bool Starts(const Part& part) const {
    if (part.kind == Kind::kNumber) return IsDigit(At(position_));
    return !Past() && text_.substr(position_ - 1, part.spelling.size()) == part.spelling;
  }

  float Term() {
    // A term with nothing left to read has the running value.
    if (Past()) return running_;
    float v = running_;
    for (const Part& part : kParts) {
      if (!Starts(part)) continue;
      v = Take(part, v);
      if (Past()) return v;
    }
    return v;
  }

  float Take(const Part& part, float v) {
    switch (part.kind) {
      case Kind::kGroup: {
        position_ += 1;
        const float inner = Term();
        position_ += 1;  // the ")" or whatever the group stopped at, unread
        return inner;
      }
      case Kind::kVariable:
        position_ += 1;
        return part.spelling == "X" ? x_ : y_;
      case Kind::kNumber: {
        const int tens = DigitValue(At(position_));
        if (IsDigit(At(position_ + 1))) {
          const int units = DigitValue(At(position_ + 1));
          position_ += 2;
          return static_cast<float>(tens * 10 + units);
        }
        position_ += 1;
        return static_cast<float>(tens);
      }
      case Kind::kFunction: {
        position_ += part.spelling.size();
        const float argument = Term();
        const float value = Stored(part.word->exact(argument));
        position_ += 1;
        return value;
      }
      case Kind::kOperator:
        break;
    }
    position_ += 1;
    const float w = Term();
    const float value = Stored(Operation(part.spelling[0], v, w));
    // A ")" ends the group around this term; anything else that stopped w is stepped over.
    if (At(position_) != ')') position_ += 1;
    return value;
  }

  std::string_view text_;
  float x_;
  float y_;
  std::size_t position_ = 1;
  float running_ = 0.0f;
};

// Points with zeros (for divisions), the usual square, a subnormal and a negative zero.
constexpr std::pair<float, float> kPoints[] = {
    {0.0f, 0.0f}, {2.0f, 1.0f}, {-1.5f, 0.75f}, {1e-41f, -0.0f}, {-2.0f, 2.0f},
};

// The words without their first letter, each with an argument, then a digit and a close.
std::string EarlierFormula() {
  std::string piece;
  for (const FunctionWord& word : kFunctionWords) piece += std::string(word.text.substr(1)) + "X)";
  piece += "9)";
  std::string text;
  while (text.size() < kFormulaMaxLength) text += piece;
  return text;
}

Outcome ProgramOutcome(std::string_view text, float x, float y) {
  static const std::string earlier = EarlierFormula();
  FormulaState formula;
  formula.Load(earlier);
  formula.Load(text);
  PointState point;
  point.CurX = x;
  point.CurY = y;
  point.CurZ = 12345.0f;  // a value from an earlier point, which the evaluation must not start from
  try {
    EvalFormula(formula, point);
  } catch (const ArithmeticError& error) {
    return error.fault();
  }
  return Bits(point.CurZ);
}

}  // namespace
}  // namespace vorta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorta::fuzz;
  const std::string_view text = AsText(data, size);
  // A drawing loads the first 100 characters; the reading sees just those.
  const std::string_view loaded = text.substr(0, vorta::kFormulaMaxLength);
  for (const auto& [x, y] : kPoints) {
    const Outcome program = ProgramOutcome(text, x, y);
    const Outcome plain = PlainReading(loaded, x, y).Evaluate();
    if (program != plain) {
      char point[64];
      std::snprintf(point, sizeof point, "at X = %g, Y = %g: ", static_cast<double>(x),
                    static_cast<double>(y));
      Broken("the evaluator reads the text as the plain reading does", text,
             point + std::string("evaluator ") + Describe(program) + ", plain reading " +
                 Describe(plain));
    }
  }
  return 0;
}
