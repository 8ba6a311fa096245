#include "formula/EvalFormula.h"

#include <cstddef>

#include "formula/Arithmetic.h"
#include "formula/FormulaWalk.h"
#include "formula/FunctionWords.h"
#include "formula/Operators.h"

namespace vorta {
namespace {

// The rules: each step computes its float as the walk reads it, in long double from float
// operands, and stores it (StoreFloat raises the failures). The running value is CurZ.
class TermEvaluation : public PlainUse<float> {
 public:
  // The point's X and Y, copied: the walk's stores to FormulaPos would otherwise have the
  // compiler read them again through the reference after every step.
  explicit TermEvaluation(const PointState& point) : x_(point.CurX), y_(point.CurY) {}

  float X() const { return x_; }
  float Y() const { return y_; }
  static float Number(int number) { return static_cast<float>(number); }
  template <std::size_t kPlace>
  static float Word(float argument) {
    return EvaluateWord(kFunctionWords[kPlace], argument);
  }
  template <OperatorKind kKind>
  static float Operate(float left, float right) {
    return StoreFloat(ExactOperation(kKind, left, right));
  }

 private:
  float x_;
  float y_;
};

// A whole formula: each top-level term's value is kept in CurZ as the running value of the next,
// so that a failing term leaves CurZ at the value of those before it.
class FormulaEvaluation : public TermEvaluation {
 public:
  explicit FormulaEvaluation(PointState& point) : TermEvaluation(point), point_(point) {}

  float TermEnds(int /*position*/, float term) {
    point_.CurZ = term;
    return term;
  }

 private:
  PointState& point_;
};

}  // namespace

float EvalTerm(FormulaState& formula, const PointState& point) {
  return FormulaWalk(formula, TermEvaluation(point)).Term(point.CurZ);
}

void EvalFormula(FormulaState& formula, PointState& point) {
  point.CurZ = 0.0f;
  FormulaWalk(formula, FormulaEvaluation(point)).Formula(0.0f);
}

}  // namespace vorta
