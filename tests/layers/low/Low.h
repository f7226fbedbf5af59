#pragma once

// Reaches for high: an upward include when low is the lower layer, a downward one otherwise.
#include "high/High.h"
