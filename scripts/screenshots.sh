#!/bin/sh
# Refreshes the screenshots under docs/screens: a Release build plays docs/screens/capture.txt on a
# fresh profile, headless, with a fixed seed.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF
cmake --build build/release --target morvane
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
./build/release/morvane --headless --seed 42 --data-dir "$data" --console docs/screens/capture.txt
# Each of these scenes starts from a fresh profile of its own.
for scene in docs/screens/gifts.txt docs/screens/tutorial.txt docs/screens/options.txt docs/screens/damage.txt docs/screens/padplay.txt docs/screens/fights/*.txt; do
  rm -rf "$data" && mkdir -p "$data"
  ./build/release/morvane --headless --seed 42 --data-dir "$data" --console "$scene"
done
