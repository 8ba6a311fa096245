// The AVX2 path of VectorSine, for processors that have AVX2 only: four lanes from arguments to
// results.
#pragma once

namespace vorta::avx2 {

void SineLanes(const double* arguments, double* results);
void CosineLanes(const double* arguments, double* results);

}  // namespace vorta::avx2
