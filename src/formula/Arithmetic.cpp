/*
 * Does the arithmetic that reports failure by throwing ArithmeticError. Divide and RoundToInt32
 * wrap the header's non-throwing forms, so both forms fail on the same input; Sine and Cosine
 * throw nothing and leave a NaN for StoreFloat to catch.
 */
#include "formula/Arithmetic.h"

#include <cfenv>
#include <cmath>

namespace vorta {
namespace {

const char* FaultText(ArithmeticFault fault) {
  switch (fault) {
    case ArithmeticFault::kDivisionByZero:
      return "Floating point division by zero";
    case ArithmeticFault::kInvalidOperation:
      return "Invalid floating point operation";
    case ArithmeticFault::kOverflow:
      break;
  }
  return "Floating point overflow";
}

// The x87 unit leaves sin/cos arguments of 2^63 and beyond unreduced; the program treats them as 0.
constexpr long double kTrigLimit = 9223372036854775808.0L;  // 2^63

}  // namespace

ArithmeticError::ArithmeticError(ArithmeticFault fault)
    : std::runtime_error(FaultText(fault)), fault_(fault) {}

float StoreFloat(long double value) {
  // NaN needs its own test: isinf is false for it, so it would be returned. 1e39 becomes infinite
  // in the cast and throws, while 1e-50 becomes 0.
  if (std::isnan(value)) throw ArithmeticError(ArithmeticFault::kInvalidOperation);
  const float stored = static_cast<float>(value);
  if (std::isinf(stored)) throw ArithmeticError(ArithmeticFault::kOverflow);
  return stored;
}

long double Divide(long double dividend, long double divisor) {
  long double quotient;
  if (!Divides(dividend, divisor, quotient)) {
    throw ArithmeticError(dividend == 0.0L ? ArithmeticFault::kInvalidOperation
                                           : ArithmeticFault::kDivisionByZero);
  }
  return quotient;
}

long double SquareRoot(long double value) {
  // NaN < 0 is false, hence the second test.
  if (value < 0.0L || std::isnan(value)) throw ArithmeticError(ArithmeticFault::kInvalidOperation);
  return std::sqrt(value);
}

long double Sine(long double radians) {
  if (std::fabs(radians) >= kTrigLimit) return 0.0L;
  return std::sin(radians);
}

long double Cosine(long double radians) {
  // The result is 0, not the cosine of 0, which would be 1.
  if (std::fabs(radians) >= kTrigLimit) return 0.0L;
  return std::cos(radians);
}

int32_t RoundToInt32(long double value) {
  int32_t rounded;
  // 2.5 gives 2 and 3.5 gives 4; 2147483647.5 rounds to 2147483648 and throws.
  if (!RoundsToInt32(value, rounded)) throw ArithmeticError(ArithmeticFault::kInvalidOperation);
  return rounded;
}

}  // namespace vorta
