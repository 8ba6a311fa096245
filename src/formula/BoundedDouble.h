// Double arithmetic that carries a bound on how far each value may lie from the same computation
// done by the arithmetic rules in long double. The fast drawing computes in double and keeps a
// result only when every value within the bound rounds to one and the same float; otherwise it
// asks the long double computation.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vorta {

// value, and error >= |value - reference| where reference is the long double result of the same
// steps. An error of +infinity (or NaN) means "unknown": the reference might even fail there.
struct BoundedDouble {
  double value = 0.0;
  double error = 0.0;

  constexpr BoundedDouble() = default;
  constexpr BoundedDouble(double v, double e) : value(v), error(e) {}
  // A float is exact in both precisions.
  constexpr BoundedDouble(float v) : value(v), error(0.0) {}  // NOLINT: used as a number
  // An extended constant such as 0.0125L: its nearest double, off by the representation error.
  constexpr BoundedDouble(long double v)  // NOLINT: used as a number
      : value(static_cast<double>(v)), error(Magnitude(v - static_cast<double>(v))) {}

 private:
  static constexpr double Magnitude(long double d) {
    return static_cast<double>(d < 0 ? -d : d) * (1.0 + 0x1p-52);
  }
};

// The allowances below count x87 extended roundings (2^-64) and its sinl/cosl.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the bounds assume long double's 64-bit mantissa");

// Relative allowance per operation: one rounding of double (2^-53) and one of long double
// (2^-64), with room to spare.
constexpr double kStepRounding = 0x1p-51;
// Relative allowance of a sine or cosine: glibc's double functions stay within one unit in the
// last place (2^-52) and its long double ones within a few units of theirs (2^-62); 2^-48 leaves
// a factor of 16 over both.
constexpr double kTrigRounding = 0x1p-48;
// Arguments from here on may lie on either side of 2^63, where sine and cosine turn to 0, and
// carry errors far above any use.
constexpr double kTrigArgumentLimit = 0x1p62;
constexpr double kUnknown = std::numeric_limits<double>::infinity();

inline BoundedDouble operator+(const BoundedDouble& a, const BoundedDouble& b) {
  const double v = a.value + b.value;
  return {v, a.error + b.error + std::fabs(v) * kStepRounding};
}

inline BoundedDouble operator-(const BoundedDouble& a, const BoundedDouble& b) {
  const double v = a.value - b.value;
  return {v, a.error + b.error + std::fabs(v) * kStepRounding};
}

inline BoundedDouble operator*(const BoundedDouble& a, const BoundedDouble& b) {
  const double v = a.value * b.value;
  return {v, std::fabs(a.value) * b.error + std::fabs(b.value) * a.error + a.error * b.error +
                 std::fabs(v) * kStepRounding};
}

// Known only when the divisor's interval keeps clear of zero: then the reference divides too,
// by a divisor of the same sign, and 1/b moves by at most b.error / (|b| (|b| - b.error)).
inline BoundedDouble Divide(const BoundedDouble& a, const BoundedDouble& b) {
  const double margin = std::fabs(b.value) - b.error;
  if (!(margin > 0.0)) return {0.0, kUnknown};
  const double v = a.value / b.value;
  return {v, (a.error + std::fabs(v) * b.error) / margin + std::fabs(v) * kStepRounding};
}

// Known only when the argument cannot be negative in the reference.
inline BoundedDouble SquareRoot(const BoundedDouble& a) {
  if (a.error == 0.0) {
    if (!(a.value >= 0.0)) return {0.0, kUnknown};
    const double v = std::sqrt(a.value);
    return {v, v * kStepRounding};
  }
  const double low = a.value - a.error;
  if (!(low > 0.0)) return {0.0, kUnknown};
  const double v = std::sqrt(a.value);
  // sqrt moves by at most d / (sqrt(p) + sqrt(q)) when its argument moves from p to q.
  return {v, a.error / (std::sqrt(low) + v) + v * kStepRounding};
}

// Both are 1-Lipschitz: the argument's error passes through unchanged.
inline BoundedDouble Sine(const BoundedDouble& a) {
  if (!(std::fabs(a.value) + a.error < kTrigArgumentLimit)) return {0.0, kUnknown};
  const double v = std::sin(a.value);
  return {v, a.error + std::fabs(v) * kTrigRounding};
}

inline BoundedDouble Cosine(const BoundedDouble& a) {
  if (!(std::fabs(a.value) + a.error < kTrigArgumentLimit)) return {0.0, kUnknown};
  const double v = std::cos(a.value);
  return {v, a.error + std::fabs(v) * kTrigRounding};
}

inline uint32_t BitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// True, with the float in stored, when every value within the bound rounds to that one finite
// float: rounding is monotonic, so the two ends of the interval settle it. Comparing bits keeps
// -0 and +0 apart. The slack covers the roundings of the ends themselves and of the bound's own
// arithmetic (a relative 2^-40 is far above (1 + 2^-53)^n for the few hundred steps a formula
// has), and a floor keeps a zero bound from meeting double's subnormal roundings.
inline bool RoundsToOneFloat(const BoundedDouble& a, float& stored) {
  const double slack = a.error * (1.0 + 0x1p-40) + std::fabs(a.value) * 0x1p-52 + 0x1p-1060;
  const float low = static_cast<float>(a.value - slack);
  const float high = static_cast<float>(a.value + slack);
  if (BitsOf(low) != BitsOf(high) || !std::isfinite(low)) return false;
  stored = low;
  return true;
}

}  // namespace vorta
