// Sine and cosine of four doubles at once, by SLEEF's functions of 1.0 ULP error bound (for
// arguments within 1e299): its AVX2 functions in the lanes built for AVX2, its SSE2 ones in the
// lanes every x86-64 processor runs (see formula/Lanes.h).
#pragma once

#include <sleef.h>

#include <cstdint>

#include "formula/Lanes.h"

namespace vorta {

enum class VectorPath : uint8_t { kGeneric, kAvx2 };

// The lanes a drawing runs: AVX2 where the processor has it (and FMA, which SLEEF's AVX2
// functions use), unless VORTA_VECTOR_ISA=generic
// asks for the generic ones (the tests draw over both). Fixed for the process once asked.
VectorPath ActiveVectorPath();
const char* VectorPathName(VectorPath path);

inline namespace VORTA_LANES_NAMESPACE {

#if defined(__AVX2__)
inline LaneDoubles VectorSine(const LaneDoubles& arguments) {
  return {Sleef_sind4_u10avx2(arguments.all)};
}
inline LaneDoubles VectorCosine(const LaneDoubles& arguments) {
  return {Sleef_cosd4_u10avx2(arguments.all)};
}
#else
inline LaneDoubles VectorSine(const LaneDoubles& arguments) {
  return {Sleef_sind2_u10sse2(arguments.low), Sleef_sind2_u10sse2(arguments.high)};
}
inline LaneDoubles VectorCosine(const LaneDoubles& arguments) {
  return {Sleef_cosd2_u10sse2(arguments.low), Sleef_cosd2_u10sse2(arguments.high)};
}
#endif

}  // namespace VORTA_LANES_NAMESPACE
}  // namespace vorta
