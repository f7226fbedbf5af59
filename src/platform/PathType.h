#pragma once

// How a path tween passes its waypoints: straight segments, or a Catmull-Rom spline through them.
enum class PathType { Linear, CatmullRom };
