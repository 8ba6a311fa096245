#include "formula/FormulaProgram.h"

#include <cmath>

#include "formula/Arithmetic.h"
#include "formula/BoundedDouble.h"
#include "formula/FormulaCursor.h"

namespace vorta {

namespace {

constexpr uint8_t kSlotX = FormulaProgram::kSlotX;
constexpr uint8_t kSlotY = FormulaProgram::kSlotY;
constexpr uint8_t kSlotZero = 2;  // the running value before the first top-level term

// What a slot's value depends on, as bits; a step depends on what either operand depends on.
using Dependence = uint8_t;
constexpr Dependence kOnNumbers = 0;
constexpr Dependence kOnX = 1;
constexpr Dependence kOnY = 2;

}  // namespace

// A sine or cosine of a float as the text walk stores it: double settles it almost always.
float FormulaProgram::Trig(float argument, bool cosine) {
  const BoundedDouble fast =
      cosine ? Cosine(BoundedDouble(argument)) : Sine(BoundedDouble(argument));
  float stored;
  if (RoundsToOneFloat(fast, stored)) return stored;
  const long double exact = cosine ? Cosine(static_cast<long double>(argument))
                                   : Sine(static_cast<long double>(argument));
  return static_cast<float>(exact);  // within [-1, 1]: storing it cannot fail
}

// The text walk of EvalFormula and EvalTerm, step for step, writing down the operations instead
// of computing them. Positions move exactly as there, so that the same characters are read.
class FormulaReader {
 public:
  FormulaReader(const FormulaState& formula, FormulaProgram& program)
      : formula_(formula), program_(program) {
    formula_.FormulaPos = 1;
    dependence_[kSlotX] = kOnX;
    dependence_[kSlotY] = kOnY;
    Number(kSlotZero, 0.0f);
  }
  // The cursor points into the reader itself.
  FormulaReader(const FormulaReader&) = delete;
  FormulaReader& operator=(const FormulaReader&) = delete;

  // formula = term { term }
  void Read() {
    uint8_t running = kSlotZero;
    do {
      const uint8_t start = text_.Position();
      running = Term(running);
      if (text_.Position() == start) break;
    } while (!text_.PastEnd());
    program_.result_ = running;
    program_.final_position_ = text_.Position();
  }

 private:
  using Operation = FormulaProgram::Operation;

  void Number(uint8_t slot, float value) {
    program_.values_[slot] = value;
    dependence_[slot] = kOnNumbers;
  }
  uint8_t NewNumber(float value) {
    Number(next_, value);
    return next_++;
  }
  uint8_t Emit(Operation operation, uint8_t left, uint8_t right) {
    const uint8_t result = next_++;
    const Dependence dependence = dependence_[left] | dependence_[right];
    dependence_[result] = dependence;
    const FormulaProgram::Step step{operation, result, left, right};
    switch (dependence) {
      case kOnX:
        program_.column_steps_.push_back(step);
        break;
      case kOnX | kOnY:
        program_.point_steps_.push_back(step);
        break;
      default:
        program_.row_steps_.push_back(step);
    }
    return result;
  }

  // argument = term skip, after the word
  uint8_t Function(Operation operation, unsigned word_length, uint8_t running) {
    text_.Advance(word_length);
    const uint8_t argument = Term(running);
    const uint8_t value = Emit(operation, argument, argument);
    text_.Advance(1);
    return value;
  }

  // operand = term [ skip ], after the operator
  uint8_t Operator(Operation operation, uint8_t left, uint8_t running) {
    text_.Advance(1);
    const uint8_t right = Term(running);
    const uint8_t value = Emit(operation, left, right);
    if (text_.Current() != ')') text_.Advance(1);
    return value;
  }

  // term, as EvalTerm reads it; running is the slot of CurZ.
  uint8_t Term(uint8_t running) {
    if (text_.PastEnd()) return running;
    uint8_t v = running;
    if (text_.Current() == '(') {
      text_.Advance(1);
      v = Term(running);
      text_.Advance(1);
      if (text_.PastEnd()) return v;
    }
    if (text_.Current() == 'X') {
      v = kSlotX;
      text_.Advance(1);
      if (text_.PastEnd()) return v;
    }
    if (text_.Current() == 'Y') {
      v = kSlotY;
      text_.Advance(1);
      if (text_.PastEnd()) return v;
    }
    if (const int first = text_.Current(); first >= '0' && first <= '9') {
      const int second = text_.CharAt(text_.Position() + 1u);
      if (second >= '0' && second <= '9') {
        v = NewNumber(static_cast<float>((first - '0') * 10 + (second - '0')));
        text_.Advance(2);
      } else {
        v = NewNumber(static_cast<float>(first - '0'));
        text_.Advance(1);
      }
      if (text_.PastEnd()) return v;
    }
    if (text_.WordHere("SIN(")) {
      v = Function(Operation::kSine, 4, running);
      if (text_.PastEnd()) return v;
    }
    if (text_.WordHere("SQRT(")) {
      v = Function(Operation::kSquareRoot, 5, running);
      if (text_.PastEnd()) return v;
    }
    if (text_.WordHere("COS(")) {
      v = Function(Operation::kCosine, 4, running);
      if (text_.PastEnd()) return v;
    }
    if (text_.Current() == '*') {
      v = Operator(Operation::kTimes, v, running);
      if (text_.PastEnd()) return v;
    }
    if (text_.Current() == '/') {
      v = Operator(Operation::kOver, v, running);
      if (text_.PastEnd()) return v;
    }
    if (text_.Current() == '+') {
      v = Operator(Operation::kPlus, v, running);
      if (text_.PastEnd()) return v;
    }
    if (text_.Current() == '-') v = Operator(Operation::kMinus, v, running);
    return v;
  }

  FormulaState formula_;  // a copy, whose FormulaPos the reader moves
  FormulaCursor text_{formula_};
  FormulaProgram& program_;
  uint8_t next_ = kSlotZero + 1;
  std::array<Dependence, 256> dependence_{};
};

FormulaProgram::FormulaProgram(const FormulaState& formula) {
  FormulaReader(formula, *this).Read();
}

void FormulaProgram::SetRow(float y) {
  values_[kSlotY] = y;
  row_fails_ = false;
  for (const Step& step : row_steps_) {
    if (!Run(step, values_)) {
      // The text walk runs every step at every point, so each point of this row fails.
      row_fails_ = true;
      return;
    }
  }
}

bool FormulaProgram::EvaluateColumn(float x, float* values) {
  values_[kSlotX] = x;
  for (const Step& step : column_steps_) {
    if (!Run(step, values_)) return false;
    *values++ = values_[step.result];
  }
  return true;
}

}  // namespace vorta
