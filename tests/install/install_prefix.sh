#!/usr/bin/env bash
# Installs the build into a scratch prefix and starts the installed game headless from outside
# the source tree: it finds its content from its own place, then through XDG_DATA_DIRS, and
# names every place it looked when there is none.
set -euo pipefail
build=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" --strip > "$scratch/install.log" ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
for f in bin/korvessa share/korvessa/scenes.json share/korvessa/fonts/DejaVuSans.ttf \
         share/applications/korvessa.desktop share/icons/hicolor/256x256/apps/korvessa.png \
         share/icons/hicolor/64x64/apps/korvessa.png; do
    [[ -f "$scratch/usr/$f" ]] || fail "$f is not installed"
done
grep -qx 'Exec=korvessa' "$scratch/usr/share/applications/korvessa.desktop" || fail "the menu entry does not start korvessa"
grep -qx 'Icon=korvessa' "$scratch/usr/share/applications/korvessa.desktop" || fail "the menu entry has no icon"

cp "$source_dir/tests/scenarios/startup_to_menu.scn" "$scratch/startup.scn"
cd "$scratch"
unset XDG_DATA_DIRS
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"

# From its own place: bin/../share/korvessa.
usr/bin/korvessa --headless --scenario startup.scn || fail "the installed game did not play the start-up chain"
usr/bin/korvessa --check-content > check.txt || { cat check.txt >&2; fail "the installed content does not check"; }

# Moved away from its content: XDG_DATA_DIRS leads to it.
mkdir -p elsewhere/bin
cp usr/bin/korvessa elsewhere/bin/
XDG_DATA_DIRS="$scratch/nothing:$scratch/usr/share" elsewhere/bin/korvessa --headless --scenario startup.scn ||
    fail "the game did not find its content through XDG_DATA_DIRS"

# Nowhere: one clear error naming each place.
status=0
XDG_DATA_DIRS="$scratch/nothing" elsewhere/bin/korvessa --headless --scenario startup.scn 2> err.txt || status=$?
[[ $status -eq 1 ]] || fail "without content the game ended with status $status, not 1"
for place in "$scratch/elsewhere/share/korvessa" "$scratch/nothing/korvessa"; do
    grep -qF "$place" err.txt || { cat err.txt >&2; fail "the error does not name $place"; }
done
echo "installed into $scratch/usr and played from there"
