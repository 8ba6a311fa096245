// Four values side by side: one operation acts on every lane, lane by lane the IEEE operation of
// one value, so the results are those of one value at a time. Compiled for AVX2, four doubles
// are one register; otherwise two SSE2 registers, which every x86-64 processor has. The two
// builds live in namespaces of their own (lanes_avx2, lanes_sse2), so that code built both ways
// never shares a symbol: plot/LaneStretch chooses between them at run time.
#pragma once

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__AVX2__)
#define VORTA_LANES_NAMESPACE lanes_avx2
#else
#define VORTA_LANES_NAMESPACE lanes_sse2
#endif

namespace vorta {
inline namespace VORTA_LANES_NAMESPACE {

constexpr int kLanes = 4;

using LaneFloats = float __attribute__((vector_size(kLanes * sizeof(float))));
// A comparison of floats, as the vector extension gives it: -1 where it holds, 0 elsewhere.
using LaneFloatMask = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));
using LaneInts = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));

#if defined(__AVX2__)

struct LaneDoubles {
  __m256d all;
};
// A comparison of doubles: all ones in a lane where it holds, zero elsewhere.
struct LaneMask {
  __m256d all;
};

inline LaneDoubles Broadcast(double value) { return {_mm256_set1_pd(value)}; }
inline LaneDoubles LoadLanes(const double* from) { return {_mm256_loadu_pd(from)}; }
inline void StoreLanes(const LaneDoubles& lanes, double* to) { _mm256_storeu_pd(to, lanes.all); }

#define VORTA_LANE_OPERATOR(op, intrinsic)                                                     \
  inline LaneDoubles operator op(const LaneDoubles& a, const LaneDoubles& b) {                 \
    return {intrinsic(a.all, b.all)};                                                          \
  }                                                                                            \
  inline LaneDoubles operator op(const LaneDoubles& a, double b) { return a op Broadcast(b); } \
  inline LaneDoubles operator op(double a, const LaneDoubles& b) { return Broadcast(a) op b; }
VORTA_LANE_OPERATOR(+, _mm256_add_pd)
VORTA_LANE_OPERATOR(-, _mm256_sub_pd)
VORTA_LANE_OPERATOR(*, _mm256_mul_pd)
VORTA_LANE_OPERATOR(/, _mm256_div_pd)
#undef VORTA_LANE_OPERATOR

#define VORTA_LANE_COMPARISON(op, predicate)                                \
  inline LaneMask operator op(const LaneDoubles& a, const LaneDoubles& b) { \
    return {_mm256_cmp_pd(a.all, b.all, predicate)};                        \
  }                                                                         \
  inline LaneMask operator op(const LaneDoubles& a, double b) { return a op Broadcast(b); }
VORTA_LANE_COMPARISON(<, _CMP_LT_OQ)
VORTA_LANE_COMPARISON(<=, _CMP_LE_OQ)
VORTA_LANE_COMPARISON(>, _CMP_GT_OQ)
VORTA_LANE_COMPARISON(>=, _CMP_GE_OQ)
VORTA_LANE_COMPARISON(==, _CMP_EQ_OQ)
#undef VORTA_LANE_COMPARISON

inline LaneDoubles operator-(const LaneDoubles& a) {
  return {_mm256_xor_pd(a.all, _mm256_set1_pd(-0.0))};
}
inline LaneMask operator&(const LaneMask& a, const LaneMask& b) {
  return {_mm256_and_pd(a.all, b.all)};
}
inline LaneMask operator|(const LaneMask& a, const LaneMask& b) {
  return {_mm256_or_pd(a.all, b.all)};
}
inline LaneMask operator~(const LaneMask& a) {
  return {_mm256_xor_pd(a.all, _mm256_castsi256_pd(_mm256_set1_epi32(-1)))};
}
// The sign bit cleared, as fabs does.
inline LaneDoubles Abs(const LaneDoubles& lanes) {
  return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), lanes.all)};
}
inline LaneDoubles Sqrt(const LaneDoubles& lanes) { return {_mm256_sqrt_pd(lanes.all)}; }
// if_true where mask holds, if_false elsewhere.
inline LaneDoubles Select(const LaneMask& mask, const LaneDoubles& if_true,
                          const LaneDoubles& if_false) {
  return {_mm256_blendv_pd(if_false.all, if_true.all, mask.all)};
}
// The float mask of a double mask, lane for lane: one 32-bit half of each 64-bit lane.
inline __m128 NarrowRegister(const LaneMask& mask) {
  const __m256i halves = _mm256_permutevar8x32_epi32(_mm256_castpd_si256(mask.all),
                                                     _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
  return _mm_castsi128_ps(_mm256_castsi256_si128(halves));
}
inline LaneDoubles ToDoublesRegister(__m128 floats) { return {_mm256_cvtps_pd(floats)}; }
inline __m128 ToFloatsRegister(const LaneDoubles& lanes) { return _mm256_cvtpd_ps(lanes.all); }
inline __m128i TruncateRegister(const LaneDoubles& lanes) { return _mm256_cvttpd_epi32(lanes.all); }

#else

struct LaneDoubles {
  __m128d low;
  __m128d high;
};
// A comparison of doubles: all ones in a lane where it holds, zero elsewhere.
struct LaneMask {
  __m128d low;
  __m128d high;
};

inline LaneDoubles Broadcast(double value) { return {_mm_set1_pd(value), _mm_set1_pd(value)}; }
inline LaneDoubles LoadLanes(const double* from) {
  return {_mm_loadu_pd(from), _mm_loadu_pd(from + 2)};
}
inline void StoreLanes(const LaneDoubles& lanes, double* to) {
  _mm_storeu_pd(to, lanes.low);
  _mm_storeu_pd(to + 2, lanes.high);
}

#define VORTA_LANE_OPERATOR(op, intrinsic)                                                     \
  inline LaneDoubles operator op(const LaneDoubles& a, const LaneDoubles& b) {                 \
    return {intrinsic(a.low, b.low), intrinsic(a.high, b.high)};                               \
  }                                                                                            \
  inline LaneDoubles operator op(const LaneDoubles& a, double b) { return a op Broadcast(b); } \
  inline LaneDoubles operator op(double a, const LaneDoubles& b) { return Broadcast(a) op b; }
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
// The float mask of a double mask, lane for lane: one 32-bit half of each 64-bit lane.
inline __m128 NarrowRegister(const LaneMask& mask) {
  return _mm_shuffle_ps(_mm_castpd_ps(mask.low), _mm_castpd_ps(mask.high), _MM_SHUFFLE(2, 0, 2, 0));
}
inline LaneDoubles ToDoublesRegister(__m128 floats) {
  return {_mm_cvtps_pd(floats), _mm_cvtps_pd(_mm_movehl_ps(floats, floats))};
}
inline __m128 ToFloatsRegister(const LaneDoubles& lanes) {
  return _mm_movelh_ps(_mm_cvtpd_ps(lanes.low), _mm_cvtpd_ps(lanes.high));
}
inline __m128i TruncateRegister(const LaneDoubles& lanes) {
  return _mm_unpacklo_epi64(_mm_cvttpd_epi32(lanes.low), _mm_cvttpd_epi32(lanes.high));
}

#endif

inline LaneFloats BroadcastFloat(float value) { return LaneFloats{value, value, value, value}; }
inline LaneFloats LoadLanes(const float* from) {
  LaneFloats lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}
inline void StoreLanes(const LaneFloats& lanes, float* to) {
  std::memcpy(to, &lanes, sizeof lanes);
}

inline double LaneOf(const LaneDoubles& lanes, int lane) {
  double values[kLanes];
  StoreLanes(lanes, values);
  return values[lane];
}

template <typename To, typename From>
inline To Reinterpret(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

inline LaneFloatMask BitsOf(const LaneFloats& lanes) { return Reinterpret<LaneFloatMask>(lanes); }
inline LaneFloats Abs(const LaneFloats& lanes) {
  constexpr int32_t kMagnitude = INT32_MAX;
  return Reinterpret<LaneFloats>(BitsOf(lanes) & kMagnitude);
}
inline LaneFloats Select(const LaneFloatMask& mask, const LaneFloats& if_true,
                         const LaneFloats& if_false) {
  return Reinterpret<LaneFloats>((mask & BitsOf(if_true)) | (~mask & BitsOf(if_false)));
}
inline LaneFloatMask Narrow(const LaneMask& mask) {
  return Reinterpret<LaneFloatMask>(NarrowRegister(mask));
}
inline LaneDoubles ToDoubles(const LaneFloats& lanes) {
  return ToDoublesRegister(Reinterpret<__m128>(lanes));
}
// Each lane rounded to float in the current (nearest-even) mode, as static_cast<float> does.
inline LaneFloats ToFloats(const LaneDoubles& lanes) {
  return Reinterpret<LaneFloats>(ToFloatsRegister(lanes));
}

// The nearest integer of each lane, ties to even, for magnitudes below 2^51: adding and taking
// away 1.5 * 2^52 leaves no fraction bits.
inline LaneDoubles NearestIntegers(const LaneDoubles& lanes) {
  const LaneDoubles shift = Broadcast(0x1.8p52);
  return (lanes + shift) - shift;
}
// Lanes that hold integers within int32, converted.
inline LaneInts IntsOf(const LaneDoubles& integers) {
  return Reinterpret<LaneInts>(TruncateRegister(integers));
}

// Finite and not NaN: NaN compares false, infinity exceeds the largest float.
inline LaneFloatMask FiniteLanes(const LaneFloats& lanes) {
  return Abs(lanes) <= BroadcastFloat(3.40282347e38f);
}

// The one-value forms, so that code written once serves one value and lanes.
inline double Abs(double value) { return std::fabs(value); }
inline double Sqrt(double value) { return std::sqrt(value); }
inline double Select(bool condition, double if_true, double if_false) {
  return condition ? if_true : if_false;
}

}  // namespace VORTA_LANES_NAMESPACE
}  // namespace vorta
