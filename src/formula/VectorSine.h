// Sine and cosine of four doubles at once, by SLEEF's functions of 1.0 ULP error bound (for
// arguments within 1e299): the widest instruction set the processor has, chosen once per process
// at the first call. Every x86-64 processor runs the generic path (SSE2).
#pragma once

#include <cstdint>

#include "formula/Lanes.h"

namespace vorta {

enum class VectorPath : uint8_t { kGeneric, kAvx2 };

// AVX2 where the processor has it, unless VORTA_VECTOR_ISA=generic asks for the generic path
// (the tests draw over both). Fixed for the process once asked.
VectorPath ActiveVectorPath();
const char* VectorPathName(VectorPath path);

LaneDoubles VectorSine(const LaneDoubles& arguments);
LaneDoubles VectorCosine(const LaneDoubles& arguments);

}  // namespace vorta
