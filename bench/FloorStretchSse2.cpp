// The floor on the lanes every x86-64 processor runs.
#include "FloorStretchBody.h"
