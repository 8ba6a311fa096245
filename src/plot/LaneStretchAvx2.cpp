// The lanes for processors with AVX2, built for AVX2 (plot/CMakeLists.txt); called only where
// the processor has it (formula/VectorSine.h, ActiveVectorPath).
#include "plot/LaneStretchBody.h"

#if !defined(__AVX2__)
#error "this file is built for AVX2"
#endif
