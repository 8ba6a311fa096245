// The lanes every x86-64 processor runs.
#include "plot/LaneStretchBody.h"
