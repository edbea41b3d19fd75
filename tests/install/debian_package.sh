#!/usr/bin/env bash
# Builds the Debian package and checks its control file and contents; the game unpacked from it
# (no root needed) checks its own content.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$scratch"/*.deb)
dpkg-deb -I "$deb" > "$scratch/control.txt"
grep -q '^ Package: korvessa$' "$scratch/control.txt" || fail "the package is not called korvessa"
grep -q '^ Section: games$' "$scratch/control.txt" || fail "the package is not in the games section"
depends=$(sed -n 's/^ Depends: //p' "$scratch/control.txt")
for lib in libsdl2 libbullet libsqlite3 libsystemd0 libgles2 libegl1 libstdc++6 libc6; do
    [[ $depends == *"$lib"* ]] || fail "Depends does not name $lib: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' > "$scratch/files.txt"
for f in ./usr/bin/korvessa ./usr/share/korvessa/scenes.json ./usr/share/korvessa/scenes/Menu.json \
         ./usr/share/applications/korvessa.desktop ./usr/share/icons/hicolor/256x256/apps/korvessa.png; do
    grep -qx -- "$f" "$scratch/files.txt" || fail "$f is not in the package"
done
dpkg-deb -x "$deb" "$scratch/root"
cd "$scratch"
unset XDG_DATA_DIRS
XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" root/usr/bin/korvessa --check-content > check.txt ||
    { cat check.txt >&2; fail "the packaged game's content does not check"; }
echo "$(basename "$deb"): $depends"
