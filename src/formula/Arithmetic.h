// The program's arithmetic rules: operands are float, each operation is computed in long double,
// every stored result is rounded to float, and failures are detected explicitly.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace vorta {

enum class ArithmeticFault { kDivisionByZero, kInvalidOperation, kOverflow };

// The one exception type for arithmetic failures; what() is the user-facing text.
class ArithmeticError : public std::runtime_error {
 public:
  explicit ArithmeticError(ArithmeticFault fault);
  ArithmeticFault fault() const { return fault_; }

 private:
  ArithmeticFault fault_;
};

// Rounds an extended result to float. A magnitude beyond float's range is an overflow, NaN an
// invalid operation; underflow to a subnormal or zero passes silently.
float StoreFloat(long double value);

// dividend / divisor; a zero divisor is a division by zero, or an invalid operation when the
// dividend is zero too.
long double Divide(long double dividend, long double divisor);

// Divide without the exception: false, quotient untouched, where it would fail.
inline bool Divides(long double dividend, long double divisor, long double& quotient) {
  if (divisor == 0.0L) return false;
  quotient = dividend / divisor;
  return true;
}

// Square root; a negative argument is an invalid operation.
long double SquareRoot(long double value);

// Sine and cosine in radians; an argument of magnitude 2^63 or more gives 0.
long double Sine(long double radians);
long double Cosine(long double radians);

// Nearest integer, an exact half to the even neighbour; outside int32 (or NaN) it is an invalid
// operation.
int32_t RoundToInt32(long double value);

// RoundToInt32 without the exception: false where it would fail. rintl rounds in the current
// mode, which the program never changes from nearest-even (unlike nearbyintl it need not save
// and restore the FPU state); the integral result then converts through double, exactly, where a
// direct conversion would switch the x87 rounding mode to truncate and back.
inline bool RoundsToInt32(long double value, int32_t& rounded) {
  const long double integral = std::rint(value);
  if (!(integral >= -2147483648.0L && integral <= 2147483647.0L)) return false;
  rounded = static_cast<int32_t>(static_cast<double>(integral));
  return true;
}

}  // namespace vorta
