#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS (default 300),
# starting from its corpus in tests/fuzz/corpus/<target>. New inputs found go to build/fuzz/corpus,
# never into the repository; a crash leaves its input in build/fuzz/crashes and fails the script.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-300}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build/fuzz}
JOBS=${JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF -DMORVANE_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$BUILD_DIR/crashes"
failed=()
for target in "${targets[@]}"; do
  found="$BUILD_DIR/corpus/$target"
  mkdir -p "$found"
  echo "fuzz: $target for ${SECONDS_EACH}s"
  # -close_fd_mask=1 keeps the game's own answers (help text, console lines) off the log.
  if ! "$BUILD_DIR/tests/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/crashes/$target-" \
      "$found" "tests/fuzz/corpus/$target" 2>"$BUILD_DIR/$target.log"; then
    tail -n 60 "$BUILD_DIR/$target.log" >&2
    failed+=("$target")
  fi
  grep -E '^stat::number_of_executed_units' "$BUILD_DIR/$target.log" | sed "s/^/fuzz: $target: /" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failures in ${failed[*]}; inputs in $BUILD_DIR/crashes" >&2
  exit 1
fi
