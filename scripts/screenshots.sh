#!/usr/bin/env bash
# Pictures of TuneMate's screens, taken from a finished build; builds nothing itself.
#   scripts/screenshots.sh <build dir> [picture folder, default /tmp/shots]
# Runs the build's screenshots_qtest on a virtual 800 x 600 X screen; each of its slots
# checks its screen and saves one PNG.
set -euo pipefail

build=${1:?usage: scripts/screenshots.sh <build dir> [picture folder]}
shots=$(realpath -m "${2:-/tmp/shots}")
exe="$(cd "$build" 2> /dev/null && pwd)/tests/screenshots_qtest"
if [[ ! -x "$exe" ]]; then
    echo "no $exe: build the target screenshots_qtest in $build first" >&2
    exit 1
fi
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing (package xvfb)" >&2; exit 1; }

# The pictures the program takes, one per slot of screenshots_qtest. To add one, add its slot
# there and its name here.
PICTURES=(
    main_output_setup
    drum_tabs_waltz
    combo_pattern
    combo_test
)

mkdir -p "$shots"
for picture in "${PICTURES[@]}"; do rm -f "$shots/$picture.png"; done

# A home of its own for the run, so that no configuration of the user's is read or written.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && TUNEMATE_SCREENSHOT_DIR="$shots" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 800x600x24" "$exe")

missing=0
for picture in "${PICTURES[@]}"; do
    if [[ -s "$shots/$picture.png" ]]; then
        echo "$shots/$picture.png"
    else
        echo "missing: $shots/$picture.png" >&2
        missing=1
    fi
done
exit $missing
