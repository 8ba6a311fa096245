#include "formula/VectorSine.h"

#include <emmintrin.h>
#include <sleef.h>

#include <cstdlib>
#include <cstring>

#include "formula/VectorSineAvx2.h"

namespace vorta {
namespace {

using LaneFunction = void (*)(const double* arguments, double* results);

void GenericSineLanes(const double* arguments, double* results) {
  _mm_storeu_pd(results, Sleef_sind2_u10sse2(_mm_loadu_pd(arguments)));
  _mm_storeu_pd(results + 2, Sleef_sind2_u10sse2(_mm_loadu_pd(arguments + 2)));
}

void GenericCosineLanes(const double* arguments, double* results) {
  _mm_storeu_pd(results, Sleef_cosd2_u10sse2(_mm_loadu_pd(arguments)));
  _mm_storeu_pd(results + 2, Sleef_cosd2_u10sse2(_mm_loadu_pd(arguments + 2)));
}

struct PathFunctions {
  VectorPath path;
  LaneFunction sine;
  LaneFunction cosine;
};

PathFunctions Choose() {
  const char* asked = std::getenv("VORTA_VECTOR_ISA");
  const bool generic_asked = asked != nullptr && std::strcmp(asked, "generic") == 0;
  if (!generic_asked && __builtin_cpu_supports("avx2")) {
    return {VectorPath::kAvx2, avx2::SineLanes, avx2::CosineLanes};
  }
  return {VectorPath::kGeneric, GenericSineLanes, GenericCosineLanes};
}

const PathFunctions& Active() {
  static const PathFunctions functions = Choose();
  return functions;
}

LaneDoubles Apply(LaneFunction function, const LaneDoubles& arguments) {
  double in[kLanes];
  double out[kLanes];
  StoreLanes(arguments, in);
  function(in, out);
  return LoadLanes(out);
}

}  // namespace

VectorPath ActiveVectorPath() { return Active().path; }

const char* VectorPathName(VectorPath path) {
  return path == VectorPath::kAvx2 ? "avx2" : "generic";
}

LaneDoubles VectorSine(const LaneDoubles& arguments) { return Apply(Active().sine, arguments); }

LaneDoubles VectorCosine(const LaneDoubles& arguments) {
  return Apply(Active().cosine, arguments);
}

}  // namespace vorta
