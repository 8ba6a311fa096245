// The floor on the AVX2 lanes, built for AVX2 (bench/CMakeLists.txt).
#include "FloorStretchBody.h"
