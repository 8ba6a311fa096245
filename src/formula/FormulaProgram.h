// A typed formula read once for a drawing into the steps its text walk takes, so that a point
// runs the steps instead of reading the text again.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "formula/FormulaState.h"
#include "formula/FunctionWords.h"
#include "formula/Operators.h"

namespace vorta {

// The walk's order of steps depends on the text alone, never on the values, so the steps, run in
// that order, meet the same operands, give the same floats and fail at the same step. Each step
// computes what the text walk computes: an operation on two floats, rounded to float (where the
// float operation itself gives the same float), or a function word (FastWord: in double where the
// bound settles the float, else in long double). Steps of Y and numbers alone run once per row;
// those of X and numbers alone once per column, their results kept by the caller for the rows
// that walk the same X values. The steps are written down by the grammar's one walk
// (FormulaWalk), the opcodes of the words by their table.
class FormulaProgram {
 public:
  // The slots of X and Y among the values the steps read.
  static constexpr uint8_t kSlotX = 0;
  static constexpr uint8_t kSlotY = 1;

  // Reads formula.FormulaBuffer up to FormulaLen, as EvalFormula would from FormulaPos 1.
  explicit FormulaProgram(const FormulaState& formula);

  // Sets Y for the points that follow and runs the steps that depend on it and on numbers alone.
  void SetRow(float y);

  // How many results the steps of X alone have.
  std::size_t ColumnValueCount() const { return column_steps_.size(); }

  // Runs the steps of X alone at x and writes their results to values (ColumnValueCount of
  // them); false when one of them fails, and then every point at this X fails.
  bool EvaluateColumn(float x, float* values);

  // The formula's value at x on the current row, in z, with column_values from EvaluateColumn at
  // the same x; false when a step fails there (then the text walk raises the failure: see
  // EvalFormula).
  bool Evaluate(float x, const float* column_values, float& z);

  // Where the text walk leaves FormulaPos after a whole formula.
  uint8_t FinalPosition() const { return final_position_; }

 private:
  friend class FormulaCompilation;

 public:
  // A step's operation: a function word by its kind (its place in kFunctionWords), then the
  // operators after the words, by their places in kOperators.
  using Operation = uint8_t;
  static constexpr Operation kFirstOperator = static_cast<Operation>(kFunctionWords.size());
  static constexpr Operation OperationOf(FunctionKind kind) { return static_cast<Operation>(kind); }
  static constexpr Operation OperationOf(OperatorKind kind) {
    return static_cast<Operation>(kFirstOperator + static_cast<Operation>(kind));
  }

  struct Step {
    Operation operation;
    uint8_t result;
    uint8_t left;  // the only operand of a function
    uint8_t right;
  };

  // What the steps are, for running them four points at a time (plot/LaneStretch): the slots'
  // values as the current row leaves them, how many slots there are, the steps of X alone and of
  // the point, where the result stands, and whether the row's own steps fail.
  const float* Values() const { return values_.data(); }
  std::size_t SlotCount() const { return slot_count_; }
  const std::vector<Step>& ColumnSteps() const { return column_steps_; }
  const std::vector<Step>& PointSteps() const { return point_steps_; }
  uint8_t ResultSlot() const { return result_; }
  bool RowFails() const { return row_fails_; }

 private:
  static bool Run(const Step& step, std::array<float, 256>& values);

  // Slot 0 holds X, slot 1 Y, then numbers and step results: a text of at most 100 characters
  // has fewer than 254 of them.
  std::array<float, 256> values_{};
  std::vector<Step> row_steps_;
  std::vector<Step> column_steps_;
  std::vector<Step> point_steps_;
  std::size_t slot_count_ = 3;  // X, Y and the running zero
  uint8_t result_ = 0;
  uint8_t final_position_ = 1;
  bool row_fails_ = false;
};

// Float operands are finite (every stored value is), so an operator's float result is infinite
// exactly when the extended result overflows on being stored; a division by zero is caught before
// it is made, and a word gives a value that is not finite where its rule fails (FastWord).
// +, -, *, / of floats, computed in long double and rounded to float, give the float
// operation's own result: long double has more than twice float's precision plus two bits, and
// such a double rounding is known to be innocuous (the same holds for a word whose float
// function is correctly rounded, see FunctionWord::rounded).
inline bool FormulaProgram::Run(const Step& step, std::array<float, 256>& values) {
  const float a = values[step.left];
  const float b = values[step.right];
  float r = 0.0f;
  switch (step.operation) {
    case OperationOf(OperatorKind::kTimes):
      r = a * b;
      break;
    case OperationOf(OperatorKind::kOver):
      if (b == 0.0f) return false;
      r = a / b;
      break;
    case OperationOf(OperatorKind::kPlus):
      r = a + b;
      break;
    case OperationOf(OperatorKind::kMinus):
      r = a - b;
      break;
    default:  // below kFirstOperator: a function word
      r = FastWord(static_cast<FunctionKind>(step.operation), a);
  }
  if (!std::isfinite(r)) return false;
  values[step.result] = r;
  return true;
}

inline bool FormulaProgram::Evaluate(float x, const float* column_values, float& z) {
  if (row_fails_) return false;
  values_[kSlotX] = x;
  for (const Step& step : column_steps_) values_[step.result] = *column_values++;
  for (const Step& step : point_steps_) {
    if (!Run(step, values_)) return false;
  }
  z = values_[result_];
  return true;
}

}  // namespace vorta
