#pragma once

// Restart jumps back to the start value at each loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };
