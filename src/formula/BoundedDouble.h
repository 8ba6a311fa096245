// Double arithmetic that carries a bound on how far each value may lie from the same computation
// done by the arithmetic rules in long double. The fast drawing computes in double and keeps a
// result only when every value within the bound rounds to one and the same float; otherwise it
// asks the long double computation.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "formula/Lanes.h"
#include "formula/VectorSine.h"

namespace vorta {

// A bound on a value's magnitude, for a bound that holds at every point of a row at once: given
// bounds of |a| and |b|, the operations give one of the result's magnitude (|a - b| <= |a| + |b|,
// and a sine's is 1). The rounding of double is monotonic, so each bound computed from larger
// magnitudes and errors is at least the one any point computes.
struct Magnitude {
  Magnitude() = default;
  Magnitude(double magnitude) : bound(magnitude) {}  // NOLINT: a number
  double bound = 0.0;
};
inline Magnitude operator+(Magnitude a, Magnitude b) { return a.bound + b.bound; }
inline Magnitude operator-(Magnitude a, Magnitude b) { return a.bound + b.bound; }
inline Magnitude operator-(Magnitude a) { return a; }
inline Magnitude operator*(Magnitude a, Magnitude b) { return a.bound * b.bound; }
inline bool operator<(Magnitude a, Magnitude b) { return a.bound < b.bound; }
inline Magnitude Abs(Magnitude a) { return a; }

template <typename V>
constexpr bool kOneValue = std::is_same_v<V, double> || std::is_same_v<V, Magnitude>;

// Lanes get their value and error as one double each; a float or an extended constant is the
// same in every lane.
template <typename V>
inline V Spread(double value) {
  if constexpr (std::is_same_v<V, double>) {
    return value;
  } else if constexpr (std::is_same_v<V, Magnitude>) {
    return std::fabs(value);
  } else {
    return Broadcast(value);
  }
}

// value, and error >= |value - reference| where reference is the long double result of the same
// steps. An error of +infinity (or NaN) means "unknown": the reference might even fail there.
// V is double, LaneDoubles for four points at once (the same operations lane by lane), or
// Magnitude for a bound over many points.
template <typename V>
struct Bounded {
  V value{};
  V error{};

  constexpr Bounded() = default;
  constexpr Bounded(V v, V e) : value(v), error(e) {}
  // A float is exact in both precisions.
  constexpr Bounded(float v) : value(Spread<V>(v)), error(Spread<V>(0.0)) {}  // NOLINT: a number
  // An extended constant such as 0.0125L: its nearest double, off by the representation error.
  constexpr Bounded(long double v)  // NOLINT: used as a number
      : value(Spread<V>(static_cast<double>(v))),
        error(Spread<V>(Magnitude(v - static_cast<double>(v)))) {}

 private:
  static constexpr double Magnitude(long double d) {
    return static_cast<double>(d < 0 ? -d : d) * (1.0 + 0x1p-52);
  }
};

using BoundedDouble = Bounded<double>;
using BoundedLanes = Bounded<LaneDoubles>;

// The allowances below count x87 extended roundings (2^-64) and its sinl/cosl.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the bounds assume long double's 64-bit mantissa");

// Relative allowance per operation: one rounding of double (2^-53) and one of long double
// (2^-64), with room to spare.
constexpr double kStepRounding = 0x1p-51;
// Relative allowance of a sine or cosine: glibc's double functions and SLEEF's vector functions
// of 1.0 ULP bound (VectorSine) stay within one unit in the last place (2^-52) and glibc's long
// double ones within a few units of theirs (2^-62); 2^-48 leaves a factor of 16 over both.
constexpr double kTrigRounding = 0x1p-48;
// Arguments from here on may lie on either side of 2^63, where sine and cosine turn to 0, and
// carry errors far above any use.
constexpr double kTrigArgumentLimit = 0x1p62;
constexpr double kUnknown = std::numeric_limits<double>::infinity();

// The operations written once for one value and for lanes. A lane where a check fails gets an
// unknown error, as the one value returns it; what that lane's value holds then does not matter.
namespace bounded {

template <typename V>
inline Bounded<V> Add(const Bounded<V>& a, const Bounded<V>& b) {
  const V v = a.value + b.value;
  return {v, a.error + b.error + Abs(v) * kStepRounding};
}

template <typename V>
inline Bounded<V> Subtract(const Bounded<V>& a, const Bounded<V>& b) {
  const V v = a.value - b.value;
  return {v, a.error + b.error + Abs(v) * kStepRounding};
}

template <typename V>
inline Bounded<V> Multiply(const Bounded<V>& a, const Bounded<V>& b) {
  const V v = a.value * b.value;
  return {v, Abs(a.value) * b.error + Abs(b.value) * a.error + a.error * b.error +
                 Abs(v) * kStepRounding};
}

// Known only when the divisor's interval keeps clear of zero: then the reference divides too,
// by a divisor of the same sign, and 1/b moves by at most b.error / (|b| (|b| - b.error)).
template <typename V>
inline Bounded<V> Divide(const Bounded<V>& a, const Bounded<V>& b) {
  if constexpr (std::is_same_v<V, Magnitude>) {
    // A magnitude says nothing of how near zero the divisor comes.
    return {kUnknown, kUnknown};
  } else {
    const V margin = Abs(b.value) - b.error;
    if constexpr (std::is_same_v<V, double>) {
      if (!(margin > 0.0)) return {0.0, kUnknown};
    }
    const V v = a.value / b.value;
    const V error = (a.error + Abs(v) * b.error) / margin + Abs(v) * kStepRounding;
    if constexpr (std::is_same_v<V, double>) {
      return {v, error};
    } else {
      return {v, Select(margin > 0.0, error, Spread<V>(kUnknown))};
    }
  }
}

// Known only when the argument cannot be negative in the reference. sqrt moves by at most
// d / (sqrt(p) + sqrt(q)) when its argument moves from p to q.
template <typename V>
inline Bounded<V> SquareRoot(const Bounded<V>& a) {
  // Nor of how near zero the argument comes.
  if constexpr (std::is_same_v<V, Magnitude>) {
    return {kUnknown, kUnknown};
  } else if constexpr (std::is_same_v<V, double>) {
    if (a.error == 0.0) {
      if (!(a.value >= 0.0)) return {0.0, kUnknown};
      const double v = std::sqrt(a.value);
      return {v, v * kStepRounding};
    }
    const double low = a.value - a.error;
    if (!(low > 0.0)) return {0.0, kUnknown};
    const double v = std::sqrt(a.value);
    return {v, a.error / (std::sqrt(low) + v) + v * kStepRounding};
  } else {
    const LaneMask exact = a.error == 0.0;
    const LaneDoubles low = a.value - a.error;
    const LaneMask known = (exact & (a.value >= 0.0)) | (~exact & (low > 0.0));
    const LaneDoubles v = Sqrt(Select(known, a.value, Spread<V>(0.0)));
    const LaneDoubles spread =
        Select(exact, Spread<V>(0.0), a.error / (Sqrt(Select(known, low, Spread<V>(1.0))) + v));
    return {v, Select(known, spread + v * kStepRounding, Spread<V>(kUnknown))};
  }
}

inline double SineOf(double a) { return std::sin(a); }
inline double CosineOf(double a) { return std::cos(a); }
inline LaneDoubles SineOf(const LaneDoubles& a) { return VectorSine(a); }
inline LaneDoubles CosineOf(const LaneDoubles& a) { return VectorCosine(a); }
// Every sine and cosine stays within 1, the computed ones within an ulp of it.
inline Magnitude SineOf(Magnitude) { return 1.0 + 0x1p-50; }
inline Magnitude CosineOf(Magnitude) { return 1.0 + 0x1p-50; }

template <bool kSine, typename V>
inline V SineOrCosine(const V& a) {
  if constexpr (kSine) {
    return SineOf(a);
  } else {
    return CosineOf(a);
  }
}

// Both are 1-Lipschitz: the argument's error passes through unchanged.
template <bool kSine, typename V>
inline Bounded<V> Trig(const Bounded<V>& a) {
  const V reach = Abs(a.value) + a.error;
  if constexpr (kOneValue<V>) {
    if (!(reach < kTrigArgumentLimit)) return {0.0, kUnknown};
    const V v = SineOrCosine<kSine>(a.value);
    return {v, a.error + Abs(v) * kTrigRounding};
  } else {
    const LaneMask known = reach < kTrigArgumentLimit;
    // Lanes past the limit (or NaN) ask for sin 0: their result is thrown away.
    const LaneDoubles v = SineOrCosine<kSine>(Select(known, a.value, Spread<V>(0.0)));
    return {v, Select(known, a.error + Abs(v) * kTrigRounding, Spread<V>(kUnknown))};
  }
}

}  // namespace bounded

// The operations of each number kind, written as plain functions rather than templates so that a
// kind that converts to it (a built-in's X or Y) finds them. Number names a type, which cannot
// stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VORTA_BOUNDED_OPERATIONS(Number)                                                        \
  inline Number operator+(const Number& a, const Number& b) { return bounded::Add(a, b); }      \
  inline Number operator-(const Number& a, const Number& b) { return bounded::Subtract(a, b); } \
  inline Number operator*(const Number& a, const Number& b) { return bounded::Multiply(a, b); } \
  inline Number Divide(const Number& a, const Number& b) { return bounded::Divide(a, b); }      \
  inline Number SquareRoot(const Number& a) { return bounded::SquareRoot(a); }                  \
  inline Number Sine(const Number& a) { return bounded::Trig<true>(a); }                        \
  inline Number Cosine(const Number& a) { return bounded::Trig<false>(a); }
// NOLINTEND(bugprone-macro-parentheses)

using BoundedMagnitude = Bounded<Magnitude>;

VORTA_BOUNDED_OPERATIONS(BoundedDouble)
VORTA_BOUNDED_OPERATIONS(BoundedMagnitude)
VORTA_BOUNDED_OPERATIONS(BoundedLanes)
#undef VORTA_BOUNDED_OPERATIONS

inline uint32_t BitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// The slack RoundsToOneFloat allows around a value of at most magnitude with an error of at most
// error. It covers the roundings of the interval's ends themselves and of the bound's own
// arithmetic (a relative 2^-40 is far above (1 + 2^-53)^n for the few hundred steps a formula
// has), and a floor keeps a zero bound from meeting double's subnormal roundings. It grows with
// the magnitude and the error, so one slack from a row's largest settles no float that a point's
// own would not.
template <typename V>
inline V FloatSlack(const V& magnitude, const V& error) {
  return error * (1.0 + 0x1p-40) + magnitude * 0x1p-52 + 0x1p-1060;
}

// True, with the float in stored, when every value within the bound rounds to that one finite
// float: rounding is monotonic, so the two ends of the interval settle it. Comparing bits keeps
// -0 and +0 apart.
inline bool RoundsToOneFloat(const BoundedDouble& a, float& stored) {
  const double slack = FloatSlack(std::fabs(a.value), a.error);
  const float low = static_cast<float>(a.value - slack);
  const float high = static_cast<float>(a.value + slack);
  if (BitsOf(low) != BitsOf(high) || !std::isfinite(low)) return false;
  stored = low;
  return true;
}

// The lanes whose values within slack all round to one finite float, their floats in stored.
inline LaneFloatMask RoundsToOneFloatWithin(const LaneDoubles& value, const LaneDoubles& slack,
                                            LaneFloats& stored) {
  const LaneFloats low = ToFloats(value - slack);
  const LaneFloats high = ToFloats(value + slack);
  stored = low;
  return (BitsOf(low) == BitsOf(high)) & FiniteLanes(low);
}

// RoundsToOneFloat lane by lane: the mask of the lanes it settles, their floats in stored.
inline LaneFloatMask RoundsToOneFloat(const BoundedLanes& a, LaneFloats& stored) {
  return RoundsToOneFloatWithin(a.value, FloatSlack(Abs(a.value), a.error), stored);
}

}  // namespace vorta
