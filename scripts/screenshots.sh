#!/usr/bin/env bash
# Pictures of TuneMate's screens, taken from a finished build; builds nothing itself.
#   scripts/screenshots.sh <build dir> [picture folder, default /tmp/shots]
# Runs the build's screenshots_qtest on a virtual X screen of 800 x 600 and of 1024 x 768;
# each of its slots checks its screen and saves one PNG, in a folder per screen size.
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
    drum_grid_playing
    key_form_held
    player_playing
    help_drum_tabs
)
SIZES=(800x600 1024x768)

for size in "${SIZES[@]}"; do
    mkdir -p "$shots/$size"
    for picture in "${PICTURES[@]}"; do rm -f "$shots/$size/$picture.png"; done
done

# A home of its own for each run, so that no configuration of the user's is read or written.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for size in "${SIZES[@]}"; do
    mkdir -p "$scratch/$size"
    (cd "$scratch/$size" && TUNEMATE_SCREENSHOT_DIR="$shots/$size" QT_QPA_PLATFORM=xcb \
        xvfb-run -a -s "-screen 0 ${size}x24" "$exe") || failed=1
done

missing=0
for size in "${SIZES[@]}"; do
    for picture in "${PICTURES[@]}"; do
        if [[ -s "$shots/$size/$picture.png" ]]; then
            echo "$shots/$size/$picture.png"
        else
            echo "missing: $shots/$size/$picture.png" >&2
            missing=1
        fi
    done
done
exit $((missing | failed))
