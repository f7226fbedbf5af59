#pragma once

// Which clock drives a timer, tween or wait: scaled time stops while the time scale is 0, real time
// never does.
enum class TimeMode { Scaled, Real };

// Float frame deltas summed over many frames drift by a few ulps; anything due within this many seconds
// counts as due, so a half-second wait at 60 frames per second ends on frame 30, not 31.
inline constexpr double TIME_TOLERANCE = 1e-5;
