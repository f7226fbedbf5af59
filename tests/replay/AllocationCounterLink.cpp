// The allocation counter of the drawing tests, linked into this program as well.
#include "render/AllocationCounter.cpp"
