#pragma once

// What the low layer reaches for.
inline int High() { return 1; }
