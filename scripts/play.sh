#!/usr/bin/env bash
# Set-up, a Release build, then the game: in a window when a display exists, otherwise a headless run.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD_DIR/morvane" "$@"
fi
echo "play: no display found, so the bot plays a run headless (add --help to see the options)"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
exec "$BUILD_DIR/morvane" --headless --autoplay "$@"
