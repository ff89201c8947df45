#!/usr/bin/env bash
# Set-up, build, run and test TuneMate on Debian 12.
#   tunemate.sh run              install, build, prepare the home folder and start TuneMate
#   tunemate.sh test             install, build and run every test, then cross-build the
#                                uninstaller for Windows and run its tests under Wine
#   tunemate.sh test-sanitize    the same tests in an address + undefined sanitizer build, then
#                                the Mate file fuzzer
#   tunemate.sh fuzz             the Mate file fuzzer alone, for TUNEMATE_FUZZ_SECONDS (60)
#   tunemate.sh cross            just the Windows cross build of the uninstaller and its tests
#   tunemate.sh deps | build     just that step
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    librtmidi-dev libfluidsynth-dev timgm6mb-soundfont
    jackd2 libjack-jackd2-dev
    libgtest-dev googletest
    clang libclang-rt-14-dev
    xvfb xauth imagemagick fonts-dejavu-core
    dpkg-dev desktop-file-utils shared-mime-info librsvg2-bin
    g++-mingw-w64-x86-64 wine64
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

deps() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

build() { # build <dir> [cmake options...]
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j"$(nproc)"
}

run_tests() { # run_tests <dir>
    ctest --test-dir "$1" --output-on-failure --timeout 600 -j"$(nproc)"
}

# The Mate file reader under clang's libFuzzer with address and undefined-behaviour checks,
# seeded with the tests' files, for a bounded time. Prints how many files it tried.
fuzz() {
    local dir=$ROOT/build-fuzz
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DTUNEMATE_SANITIZE=ON -DTUNEMATE_FUZZ=ON
    cmake --build "$dir" -j"$(nproc)" --target mate_file_fuzz mate_fuzz_seeds
    local corpus=$dir/mate_corpus
    rm -rf "$corpus"
    "$dir/tests/mate_fuzz_seeds" "$corpus"
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
        UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
        "$dir/tests/mate_file_fuzz" -max_total_time="${TUNEMATE_FUZZ_SECONDS:-60}" \
        -print_final_stats=1 "$corpus"
}

# The uninstaller for Windows: cross-built with MinGW-w64, its tests run under Wine in a fresh
# Wine prefix of the build's own (about 15 s to make on first start), on a virtual screen when
# there is none, so that its dialog can be made.
cross() {
    local dir=$ROOT/build-win
    cmake -S "$ROOT/untune" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/untune/cmake/mingw-w64.cmake"
    cmake --build "$dir" -j"$(nproc)"
    local screen=()
    [ -n "${DISPLAY:-}" ] || screen=(xvfb-run -a)
    WINEPREFIX=${WINEPREFIX:-$dir/wineprefix} WINEDEBUG=${WINEDEBUG:--all} \
        "${screen[@]}" ctest --test-dir "$dir" --output-on-failure --timeout 600
}

prepare_home() { # prepare_home <build dir> <home folder>
    mkdir -p "$2"
    "$1/resources/make_demo_files" "$2"
}

case "${1:-}" in
    deps) deps ;;
    build) deps; build "$ROOT/build" ;;
    run)
        deps
        build "$ROOT/build"
        HOME_FOLDER=${TUNEMATE_HOME:-$HOME/TuneMate}
        prepare_home "$ROOT/build" "$HOME_FOLDER"
        cd "$HOME_FOLDER"
        if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            exec "$ROOT/build/tunemate"
        else
            echo "No display: starting TuneMate on a virtual 800x600 screen (xvfb-run)."
            exec xvfb-run -a -s "-screen 0 800x600x24" "$ROOT/build/tunemate"
        fi
        ;;
    test)
        deps
        build "$ROOT/build"
        run_tests "$ROOT/build"
        cross
        ;;
    cross)
        deps
        cross
        ;;
    test-sanitize)
        deps
        build "$ROOT/build-sanitize" -DTUNEMATE_SANITIZE=ON
        ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
            LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0} \
            UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
            run_tests "$ROOT/build-sanitize"
        fuzz
        ;;
    fuzz)
        deps
        fuzz
        ;;
    *)
        echo "usage: $0 run|test|test-sanitize|fuzz|cross|deps|build" >&2
        exit 2
        ;;
esac
