#!/usr/bin/env bash
# Set-up, a sanitizer Debug build, the whole test suite, the default Release configuration (tests on)
# with both compilers, then a short run of every fuzz target. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

BUILD_DIR=${BUILD_DIR:-build/test}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$JOBS"

# No display and no sound card on CI: SDL's offscreen video and dummy audio drivers stand in.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 600

# The optimiser warns about things a Debug build never sees (GCC 12's false -Wrestrict at -O3 among
# them); with -Werror the default Release configuration must keep building, with GCC and with clang.
cmake -S . -B build/release-gcc -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release-gcc -j "$JOBS"
CC=clang CXX=clang++ cmake -S . -B build/release-clang -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release-clang -j "$JOBS"

# Long enough to catch a regression on the seed inputs and a little beyond; scripts/fuzz.sh runs longer.
JOBS=$JOBS ./scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
