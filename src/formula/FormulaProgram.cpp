#include "formula/FormulaProgram.h"

#include <cstddef>

#include "formula/FormulaWalk.h"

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

// The walk's use that writes the operations down instead of computing them: a value is the slot
// that will hold it. Each step goes to the row's, the column's or the point's list by what it
// depends on.
class FormulaCompilation : public PlainUse<uint8_t> {
 public:
  explicit FormulaCompilation(FormulaProgram& program) : program_(program) {
    dependence_[kSlotX] = kOnX;
    dependence_[kSlotY] = kOnY;
    SetNumber(kSlotZero, 0.0f);
  }

  static uint8_t X() { return kSlotX; }
  static uint8_t Y() { return kSlotY; }
  uint8_t Number(int number) {
    const uint8_t slot = Take();
    SetNumber(slot, static_cast<float>(number));
    return slot;
  }
  template <std::size_t kPlace>
  uint8_t Word(uint8_t argument) {
    return Emit(FormulaProgram::OperationOf(kFunctionWords[kPlace].kind), argument, argument);
  }
  template <OperatorKind kKind>
  uint8_t Operate(uint8_t left, uint8_t right) {
    return Emit(FormulaProgram::OperationOf(kKind), left, right);
  }

 private:
  void SetNumber(uint8_t slot, float value) {
    program_.values_[slot] = value;
    dependence_[slot] = kOnNumbers;
  }

  uint8_t Emit(FormulaProgram::Operation operation, uint8_t left, uint8_t right) {
    const uint8_t result = Take();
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

  // The next free slot; the program learns how many are taken (the walk keeps its own copy).
  uint8_t Take() {
    program_.slot_count_ = next_ + 1u;
    return next_++;
  }

  FormulaProgram& program_;
  uint8_t next_ = kSlotZero + 1;
  std::array<Dependence, 256> dependence_{};
};

FormulaProgram::FormulaProgram(const FormulaState& formula) {
  FormulaState walked = formula;  // a copy, whose FormulaPos the walk moves
  result_ = FormulaWalk(walked, FormulaCompilation(*this)).Formula(kSlotZero);
  final_position_ = walked.FormulaPos;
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
