// The AVX2 path of VectorSine, compiled for AVX2 on its own: it includes nothing but SLEEF and
// the processor's intrinsics, so no inline function of a shared header is compiled here for a
// processor the program may not run on.
#include <immintrin.h>
#include <sleef.h>

#include "formula/VectorSineAvx2.h"

namespace vorta::avx2 {

void SineLanes(const double* arguments, double* results) {
  _mm256_storeu_pd(results, Sleef_sind4_u10avx2(_mm256_loadu_pd(arguments)));
}

void CosineLanes(const double* arguments, double* results) {
  _mm256_storeu_pd(results, Sleef_cosd4_u10avx2(_mm256_loadu_pd(arguments)));
}

}  // namespace vorta::avx2
