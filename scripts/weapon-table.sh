#!/bin/sh
# Compares every weapon of the catalogue as the only starting weapon of one character: each weapon
# plays the same seeds headless with the bot, and the table gives the median days survived and the
# median kills per day survived, with each weapon's ratio to the median of all weapons.
#   scripts/weapon-table.sh [CHARACTER] [SEEDS]      (defaults: Char_1, 20)
# MORVANE_BIN picks another binary (default: a Release build made here).
set -eu
cd "$(dirname "$0")/.."
character=${1:-Char_1}
seeds=${2:-20}
bin=${MORVANE_BIN:-}
if [ -z "$bin" ]; then
  ./scripts/setup.sh >/dev/null
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF >/dev/null
  cmake --build build/release --target morvane >/dev/null
  bin=./build/release/morvane
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
weapons=$(grep -o '"ID": *"[^"]*"' assets/data/weapons.json | sed 's/.*"\([^"]*\)"$/\1/')
jobs=$(nproc)
# One line per run: weapon days kills.
for weapon in $weapons; do
  seed=1
  while [ "$seed" -le "$seeds" ]; do
    echo "$weapon $seed"
    seed=$((seed + 1))
  done
done | xargs -P "$jobs" -n 2 sh -c '
  # xargs appends the weapon and the seed after the fixed arguments.
  dir="$0/$3-$4"
  line=$("$1" --headless --autoplay --seed "$4" --character "$2" --start-weapon "$3" --data-dir "$dir" | grep "^run-summary")
  rm -rf "$dir"
  days=$(echo "$line" | sed "s/.*days_survived=\([0-9]*\).*/\1/")
  kills=$(echo "$line" | sed "s/.* kills=\([0-9]*\).*/\1/")
  echo "$3 $days $kills"' "$work" "$bin" "$character" > "$work/runs.txt"
# Medians per weapon, then the median of the weapons' medians as the yardstick.
sort -k1,1 -k2,2n "$work/runs.txt" | awk -v n="$seeds" -v who="$character" '
  function median(list, count,   sorted, i, j, t) {
    for (i = 1; i <= count; i++) sorted[i] = list[i]
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (sorted[j] < sorted[i]) { t = sorted[i]; sorted[i] = sorted[j]; sorted[j] = t }
    return count % 2 ? sorted[(count + 1) / 2] : (sorted[count / 2] + sorted[count / 2 + 1]) / 2
  }
  { c[$1]++; d[$1, c[$1]] = $2; k[$1, c[$1]] = ($2 > 0 ? $3 / $2 : $3); if (!($1 in seen)) { seen[$1] = 1; order[++w] = $1 } }
  END {
    for (i = 1; i <= w; i++) {
      name = order[i]
      for (j = 1; j <= c[name]; j++) { dd[j] = d[name, j]; kk[j] = k[name, j] }
      md[i] = median(dd, c[name]); mk[i] = median(kk, c[name])
    }
    all = median(md, w); allk = median(mk, w)
    printf "%s, %d seeds each; median of all weapons: %.1f days, %.1f kills per day\n\n", who, n, all, allk
    printf "| weapon | median days | x median | median kills/day | x median |\n|---|---|---|---|---|\n"
    for (i = 1; i <= w; i++)
      printf "| %s | %.1f | %.2f | %.1f | %.2f |\n", order[i], md[i], (all > 0 ? md[i] / all : 0), mk[i], (allk > 0 ? mk[i] / allk : 0)
  }'
