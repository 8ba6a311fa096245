/*
 * Chooses the generic or AVX2 path from the environment and processor, then keeps it.
 */
#include "formula/VectorSine.h"

#include <cstdlib>
#include <cstring>

namespace vorta {
namespace {

VectorPath Choose() {
  const char* asked = std::getenv("VORTA_VECTOR_ISA");
  // Any other value, even "avx2", leaves the decision to the processor check.
  if (asked != nullptr && std::strcmp(asked, "generic") == 0) return VectorPath::kGeneric;
  // SLEEF's AVX2 functions use FMA as well.
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return avx2 ? VectorPath::kAvx2 : VectorPath::kGeneric;
}

}  // namespace

VectorPath ActiveVectorPath() {
  // Initialised once, even with concurrent first calls; later environment changes have no effect.
  static const VectorPath path = Choose();
  return path;
}

const char* VectorPathName(VectorPath path) {
  return path == VectorPath::kAvx2 ? "avx2" : "generic";
}

}  // namespace vorta
