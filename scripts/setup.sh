#!/usr/bin/env bash
# Installs every Debian package needed to build, run, test and benchmark Morvane Survival.
# Idempotent: when everything is present it only queries dpkg and returns.
# --report-tools also installs what scripts/report-screenshot.sh needs (Chromium); the build, the game
# and CI do not need it.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev
  libsqlite3-dev libsodium-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  libstb-dev fonts-dejavu-core
  libfluidsynth-dev timgm6mb-soundfont
  xvfb xdotool
)

for arg in "$@"; do
  case "$arg" in
    --report-tools) PACKAGES+=(chromium) ;;
    *) echo "setup: unknown option $arg (known: --report-tools)" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
