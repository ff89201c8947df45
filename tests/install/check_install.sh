#!/usr/bin/env bash
# Installs the built TuneMate into scratch roots, as `cmake --install` does and as the Debian
# package does, lists what each put in place and checks it against the installed layout: the
# program and libbeatlink (which the program finds beside it), the desktop entry and icons, the
# Mate file type, the demo files, untune when it is built, and the uninstall record of a
# `cmake --install` (in no package). Then starts the installed program with a scratch home, and
# at last removes both installs with their own untune.
#   check_install.sh <build dir> <libdir> <untune|"">
set -euo pipefail
BUILD=$1
LIBDIR=$2
UNTUNE=${3:-}
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
STAGE=$BUILD/resources/data
RECORD=share/tunemate/install-record.txt
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The layout's files under prefix $1, sorted.
layout() {
    local p=$1
    {
        echo "$p/bin/tunemate"
        [ -n "$UNTUNE" ] && echo "$p/bin/untune"
        echo "$p/$LIBDIR/libbeatlink.so.1"
        echo "$p/$LIBDIR/libbeatlink.so.1.0"
        echo "$p/share/applications/tunemate.desktop"
        echo "$p/share/icons/hicolor/scalable/apps/tunemate.svg"
        for n in 48 128 256; do echo "$p/share/icons/hicolor/${n}x${n}/apps/tunemate.png"; done
        echo "$p/share/mime/packages/tunemate.xml"
        (cd "$STAGE" && find . -type f) | sed "s|^\.|$p/share/tunemate|"
    } | sort
}

# Every file and link under root $1, as installed (without the root), sorted.
installed() {
    (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\.||' | sort)
}

same() { # same <what> <expected file> <actual file>
    if ! diff -u "$2" "$3" >"$SCRATCH/diff"; then
        fail "$1 differs from the layout (- expected, + found):"
        sed -n '3,$p' "$SCRATCH/diff"
    fi
}

# The demo files the build made: the glissandi, demo songs and demo accompaniments.
for f in Glisup.mid Glisdn.mid; do [ -f "$STAGE/$f" ] || fail "the build made no $f"; done
ls "$STAGE"/MateFile/*.TMT >/dev/null 2>&1 || fail "the build made no demo Mate file"
ls "$STAGE"/MidiFile | grep -qi '\.mid$' || fail "the build made no demo MIDI file"

echo "== cmake --install with DESTDIR, prefix /usr/local"
DEST=$SCRATCH/dest
DESTDIR=$DEST cmake --install "$BUILD" --prefix /usr/local >"$SCRATCH/install.log" ||
    { cat "$SCRATCH/install.log"; fail "cmake --install failed"; }
installed "$DEST" | tee "$SCRATCH/found"
{ layout /usr/local; echo "/usr/local/$RECORD"; } | sort >"$SCRATCH/expected"
same "cmake --install" "$SCRATCH/expected" "$SCRATCH/found"
echo "-- the uninstall record"
if [ -f "$DEST/usr/local/$RECORD" ]; then
    cat "$DEST/usr/local/$RECORD"
    sort "$DEST/usr/local/$RECORD" >"$SCRATCH/record"
    same "the record" "$SCRATCH/found" "$SCRATCH/record"
    [ "$(sort "$DEST/usr/local/$RECORD" | uniq -d)" = "" ] || fail "the record names a file twice"
else
    fail "no uninstall record"
fi
# The installed program finds the installed library, and no other.
if command -v ldd >/dev/null; then
    lib=$(ldd "$DEST/usr/local/bin/tunemate" | awk '/libbeatlink/ {print $3}')
    echo "-- libbeatlink found at $lib"
    [ "$(realpath -m "$lib")" = "$(realpath "$DEST/usr/local/$LIBDIR/libbeatlink.so.1")" ] ||
        fail "the installed program does not find its libbeatlink"
fi
soname=$(objdump -p "$DEST/usr/local/$LIBDIR/libbeatlink.so.1.0" | awk '/SONAME/ {print $2}')
[ "$soname" = libbeatlink.so.1 ] || fail "libbeatlink's SONAME is '$soname'"

echo "== the Debian package"
PKG=$SCRATCH/package
cpack --config "$BUILD/CPackConfig.cmake" -B "$PKG" >"$SCRATCH/cpack.log" 2>&1 ||
    { cat "$SCRATCH/cpack.log"; fail "cpack failed"; }
DEB=$(ls "$PKG"/tunemate_*.deb 2>/dev/null | head -1)
if [ -z "$DEB" ]; then
    cat "$SCRATCH/cpack.log"
    fail "no package made"
else
    echo "-- $(basename "$DEB")"
    dpkg-deb --field "$DEB" Package Version Architecture Depends
    ROOT=$SCRATCH/root
    dpkg-deb -x "$DEB" "$ROOT"
    installed "$ROOT" | tee "$SCRATCH/found-deb"
    layout /usr >"$SCRATCH/expected-deb"
    same "the package" "$SCRATCH/expected-deb" "$SCRATCH/found-deb"
    depends=$(dpkg-deb --field "$DEB" Depends)
    for need in soundfont libqt6widgets6 libfluidsynth libjack librtmidi qt6-qpa-plugins; do
        [[ $depends == *"$need"* ]] || fail "the package does not depend on $need"
    done
    [[ $depends != *beatlink* ]] || fail "the package depends on the libbeatlink it holds"

    echo "-- desktop-file-validate"
    desktop-file-validate "$ROOT/usr/share/applications/tunemate.desktop" ||
        fail "the desktop entry is not valid"
    grep -qx 'Exec=tunemate %f' "$ROOT/usr/share/applications/tunemate.desktop" ||
        fail "the desktop entry does not open files with tunemate"
    grep -qx 'MimeType=application/x-tunemate-mate;' "$ROOT/usr/share/applications/tunemate.desktop" ||
        fail "the desktop entry does not take Mate files"

    echo "-- update-mime-database on a scratch copy"
    MIME=$SCRATCH/mime
    mkdir -p "$MIME/packages"
    cp "$ROOT/usr/share/mime/packages/tunemate.xml" "$MIME/packages/"
    if ! XDG_DATA_DIRS=$SCRATCH update-mime-database "$MIME" >"$SCRATCH/mime.log" 2>&1 ||
        [ -s "$SCRATCH/mime.log" ]; then
        cat "$SCRATCH/mime.log"
        fail "update-mime-database does not take the MIME type"
    fi
    [ -f "$MIME/application/x-tunemate-mate.xml" ] || fail "no MIME type made"
    grep 'x-tunemate-mate' "$MIME/globs2"
    for glob in '*.TMT:cs' '*.tmt'; do
        grep -qFx "50:application/x-tunemate-mate:$glob" "$MIME/globs2" ||
            fail "Mate files named $glob are not of the type"
    done
fi

# start_installed <log> [arguments...]: starts the installed program from the scratch folder
# with the scratch home, waits until it works in ~/TuneMate (or one of its two folders), and
# leaves it running as $RUN with the folder it works in as $cwd.
start_installed() {
    local log=$1
    shift
    (cd "$SCRATCH" && HOME=$HOMEDIR QT_QPA_PLATFORM=offscreen \
        exec "$DEST/usr/local/bin/tunemate" "$@" >"$log" 2>&1) &
    RUN=$!
    cwd=""
    for _ in $(seq 1 100); do
        cwd=$(readlink "/proc/$RUN/cwd" 2>/dev/null || true)
        [[ $cwd == "$HOMEDIR/TuneMate"* ]] && break
        kill -0 "$RUN" 2>/dev/null || break
        sleep 0.2
    done
    echo "-- it works in $cwd"
    [[ $cwd == "$HOMEDIR/TuneMate"* ]] ||
        { cat "$log"; fail "the installed program did not work in ~/TuneMate"; }
}
stop_installed() {
    kill "$RUN" 2>/dev/null || true
    wait "$RUN" 2>/dev/null || true
}

echo "== the installed program's first start, with a scratch home"
HOMEDIR=$SCRATCH/home
mkdir -p "$HOMEDIR"
start_installed "$SCRATCH/run.log"
stop_installed
(cd "$HOMEDIR/TuneMate" && find . -type f ! -name TuneMate.cfg | sort) >"$SCRATCH/home-files"
(cd "$STAGE" && find . -type f | sort) >"$SCRATCH/stage-files"
same "the first start's home folder" "$SCRATCH/stage-files" "$SCRATCH/home-files"
while read -r f; do
    cmp -s "$STAGE/$f" "$HOMEDIR/TuneMate/$f" || fail "$f differs from the installed one"
done <"$SCRATCH/stage-files"

echo "== a later start with a Mate file named, and the user's own files"
echo "my own rock" >"$HOMEDIR/TuneMate/MateFile/Rock.TMT"
rm "$HOMEDIR/TuneMate/Glisup.mid"
start_installed "$SCRATCH/run2.log" home/TuneMate/MateFile/Waltz.TMT
# The file opens once the program is up; it is still running a moment after.
sleep 1
kill -0 "$RUN" 2>/dev/null || { cat "$SCRATCH/run2.log"; fail "the program ended with a file named"; }
stop_installed
[ "$(cat "$HOMEDIR/TuneMate/MateFile/Rock.TMT")" = "my own rock" ] || fail "a user's file was replaced"
[ ! -e "$HOMEDIR/TuneMate/Glisup.mid" ] || fail "a file the user deleted came back"

# untune_over <root> <prefix> <target> [answers...]: the uninstaller that was installed under
# <root>, run over <root> with a scratch home; afterwards no installed file may be left there.
untune_over() {
    local root=$1 prefix=$2 target=$3
    shift 3
    HOME=$HOMEDIR "$root$prefix/bin/untune" --root "$root" --prefix "$prefix" --target "$target" \
        "$@" || fail "untune over $root ended with $?"
    local left
    left=$(installed "$root")
    [ -z "$left" ] || fail "untune left installed files behind: $left"
}

if [ -n "$UNTUNE" ]; then
    echo "== untune over the cmake --install, keeping the user's TuneMate folder"
    untune_over "$DEST" /usr/local "$HOMEDIR/TuneMate" --yes --no-tree
    [ -f "$HOMEDIR/TuneMate/MateFile/Rock.TMT" ] || fail "untune took the user's files without asking"
    if [ -n "$DEB" ]; then
        echo "== untune over the package's files, the TuneMate folder too"
        cp -r "$HOMEDIR/TuneMate" "$SCRATCH/other"
        untune_over "$ROOT" /usr "$SCRATCH/other" --yes
        [ ! -e "$SCRATCH/other" ] || fail "untune kept the folder it was told to remove"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "the installed layout holds"
