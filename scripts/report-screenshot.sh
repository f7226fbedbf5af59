#!/bin/sh
# Takes a screenshot of a balance report page (morvane --balance-report DIR) in headless Chromium:
#   scripts/report-screenshot.sh DIR OUT.png [HEIGHT]
# The picture is 1120 pixels wide and HEIGHT pixels tall (default 4850, about what a report of all 23
# characters needs); Chromium shoots the window only, so a longer page is cut at HEIGHT. Installs
# Chromium through scripts/setup.sh --report-tools when it is missing.
set -eu
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 DIR OUT.png [HEIGHT]" >&2
  exit 2
fi
dir=$1
out=$2
height=${3:-4850}
page="$dir/report.html"
if [ ! -f "$page" ]; then
  echo "report-screenshot: $page does not exist (make it with morvane --balance-report $dir)" >&2
  exit 2
fi
case "$height" in
  ''|*[!0-9]*) echo "report-screenshot: HEIGHT must be a number of pixels, not $height" >&2; exit 2 ;;
esac
"$(dirname "$0")/setup.sh" --report-tools
page=$(cd "$(dirname "$page")" && pwd)/report.html
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# As root (containers, CI) Chromium runs only without its sandbox; the page is our own file.
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$profile" \
  --window-size="1120,$height" --screenshot="$out" "file://$page" 2>/dev/null
test -s "$out"
echo "report-screenshot: $out"
