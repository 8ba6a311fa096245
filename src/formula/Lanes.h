// Four values side by side: one operation acts on every lane. Four doubles are two SSE2
// registers, four floats one, so that every x86-64 processor runs them as they are written. The
// arithmetic is IEEE double or float lane by lane, the same results as one value at a time.
#pragma once

#include <emmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vorta {

constexpr int kLanes = 4;

// A comparison of doubles: all ones in a lane where it holds, zero elsewhere.
struct LaneMask {
  __m128d low;
  __m128d high;
};

struct LaneDoubles {
  __m128d low;
  __m128d high;
  double operator[](int lane) const {
    double values[kLanes];
    std::memcpy(values, this, sizeof values);
    return values[lane];
  }
};

using LaneFloats = float __attribute__((vector_size(kLanes * sizeof(float))));
// A comparison of floats, as the vector extension gives it: -1 where it holds, 0 elsewhere.
using LaneFloatMask = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));
using LaneInts = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));

inline LaneDoubles Broadcast(double value) { return {_mm_set1_pd(value), _mm_set1_pd(value)}; }
inline LaneFloats BroadcastFloat(float value) { return LaneFloats{value, value, value, value}; }

inline LaneDoubles LoadLanes(const double* from) {
  return {_mm_loadu_pd(from), _mm_loadu_pd(from + 2)};
}
inline LaneFloats LoadLanes(const float* from) {
  LaneFloats lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}
inline void StoreLanes(const LaneDoubles& lanes, double* to) {
  _mm_storeu_pd(to, lanes.low);
  _mm_storeu_pd(to + 2, lanes.high);
}
inline void StoreLanes(const LaneFloats& lanes, float* to) {
  std::memcpy(to, &lanes, sizeof lanes);
}

// Operations on both halves.
#define VORTA_LANE_OPERATOR(op, intrinsic)                                    \
  inline LaneDoubles operator op(const LaneDoubles& a, const LaneDoubles& b) { \
    return {intrinsic(a.low, b.low), intrinsic(a.high, b.high)};              \
  }                                                                           \
  inline LaneDoubles operator op(const LaneDoubles& a, double b) {            \
    return a op Broadcast(b);                                                 \
  }                                                                           \
  inline LaneDoubles operator op(double a, const LaneDoubles& b) {            \
    return Broadcast(a) op b;                                                 \
  }
VORTA_LANE_OPERATOR(+, _mm_add_pd)
VORTA_LANE_OPERATOR(-, _mm_sub_pd)
VORTA_LANE_OPERATOR(*, _mm_mul_pd)
VORTA_LANE_OPERATOR(/, _mm_div_pd)
#undef VORTA_LANE_OPERATOR

#define VORTA_LANE_COMPARISON(op, intrinsic)                                \
  inline LaneMask operator op(const LaneDoubles& a, const LaneDoubles& b) { \
    return {intrinsic(a.low, b.low), intrinsic(a.high, b.high)};            \
  }                                                                         \
  inline LaneMask operator op(const LaneDoubles& a, double b) { return a op Broadcast(b); }
VORTA_LANE_COMPARISON(<, _mm_cmplt_pd)
VORTA_LANE_COMPARISON(<=, _mm_cmple_pd)
VORTA_LANE_COMPARISON(>, _mm_cmpgt_pd)
VORTA_LANE_COMPARISON(>=, _mm_cmpge_pd)
VORTA_LANE_COMPARISON(==, _mm_cmpeq_pd)
#undef VORTA_LANE_COMPARISON

inline LaneDoubles operator-(const LaneDoubles& a) {
  const __m128d sign = _mm_set1_pd(-0.0);
  return {_mm_xor_pd(a.low, sign), _mm_xor_pd(a.high, sign)};
}

inline LaneMask operator&(const LaneMask& a, const LaneMask& b) {
  return {_mm_and_pd(a.low, b.low), _mm_and_pd(a.high, b.high)};
}
inline LaneMask operator|(const LaneMask& a, const LaneMask& b) {
  return {_mm_or_pd(a.low, b.low), _mm_or_pd(a.high, b.high)};
}
inline LaneMask operator~(const LaneMask& a) {
  const __m128d ones = _mm_castsi128_pd(_mm_set1_epi32(-1));
  return {_mm_xor_pd(a.low, ones), _mm_xor_pd(a.high, ones)};
}

// The sign bit cleared, as fabs does.
inline LaneDoubles Abs(const LaneDoubles& lanes) {
  const __m128d sign = _mm_set1_pd(-0.0);
  return {_mm_andnot_pd(sign, lanes.low), _mm_andnot_pd(sign, lanes.high)};
}

inline LaneDoubles Sqrt(const LaneDoubles& lanes) {
  return {_mm_sqrt_pd(lanes.low), _mm_sqrt_pd(lanes.high)};
}

// if_true where mask holds, if_false elsewhere.
inline LaneDoubles Select(const LaneMask& mask, const LaneDoubles& if_true,
                          const LaneDoubles& if_false) {
  return {_mm_or_pd(_mm_and_pd(mask.low, if_true.low), _mm_andnot_pd(mask.low, if_false.low)),
          _mm_or_pd(_mm_and_pd(mask.high, if_true.high), _mm_andnot_pd(mask.high, if_false.high))};
}

inline LaneFloatMask BitsOf(const LaneFloats& lanes) {
  LaneFloatMask bits;
  std::memcpy(&bits, &lanes, sizeof bits);
  return bits;
}
inline LaneFloats FloatsOf(const LaneFloatMask& bits) {
  LaneFloats lanes;
  std::memcpy(&lanes, &bits, sizeof lanes);
  return lanes;
}
inline LaneFloats Abs(const LaneFloats& lanes) {
  constexpr int32_t kMagnitude = INT32_MAX;
  return FloatsOf(BitsOf(lanes) & kMagnitude);
}
inline LaneFloats Select(const LaneFloatMask& mask, const LaneFloats& if_true,
                         const LaneFloats& if_false) {
  return FloatsOf((mask & BitsOf(if_true)) | (~mask & BitsOf(if_false)));
}

// The one-value forms, so that code written once serves both.
inline double Abs(double value) { return std::fabs(value); }
inline double Sqrt(double value) { return std::sqrt(value); }
inline double Select(bool condition, double if_true, double if_false) {
  return condition ? if_true : if_false;
}

// The float mask of a double mask, lane for lane: one 32-bit half of each 64-bit lane.
inline LaneFloatMask Narrow(const LaneMask& mask) {
  const __m128 halves =
      _mm_shuffle_ps(_mm_castpd_ps(mask.low), _mm_castpd_ps(mask.high), _MM_SHUFFLE(2, 0, 2, 0));
  LaneFloatMask narrow;
  std::memcpy(&narrow, &halves, sizeof narrow);
  return narrow;
}

inline __m128 Register(const LaneFloats& lanes) {
  __m128 r;
  std::memcpy(&r, &lanes, sizeof r);
  return r;
}

inline LaneDoubles ToDoubles(const LaneFloats& lanes) {
  const __m128 r = Register(lanes);
  return {_mm_cvtps_pd(r), _mm_cvtps_pd(_mm_movehl_ps(r, r))};
}
// Each lane rounded to float in the current (nearest-even) mode, as static_cast<float> does.
inline LaneFloats ToFloats(const LaneDoubles& lanes) {
  const __m128 r = _mm_movelh_ps(_mm_cvtpd_ps(lanes.low), _mm_cvtpd_ps(lanes.high));
  LaneFloats floats;
  std::memcpy(&floats, &r, sizeof floats);
  return floats;
}

// The nearest integer of each lane, ties to even, for magnitudes below 2^51: adding and taking
// away 1.5 * 2^52 leaves no fraction bits.
inline LaneDoubles NearestIntegers(const LaneDoubles& lanes) {
  const LaneDoubles shift = Broadcast(0x1.8p52);
  return (lanes + shift) - shift;
}
// Lanes that hold integers within int32, converted.
inline LaneInts IntsOf(const LaneDoubles& integers) {
  const __m128i both = _mm_unpacklo_epi64(_mm_cvttpd_epi32(integers.low),
                                          _mm_cvttpd_epi32(integers.high));
  LaneInts ints;
  std::memcpy(&ints, &both, sizeof ints);
  return ints;
}

// Finite and not NaN: NaN compares false, infinity exceeds the largest float.
inline LaneFloatMask FiniteLanes(const LaneFloats& lanes) {
  return Abs(lanes) <= BroadcastFloat(3.40282347e38f);
}

}  // namespace vorta
