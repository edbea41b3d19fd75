#!/usr/bin/env bash
# Installs the Debian packages the project needs (only the missing ones), then configures and builds.
# Usage: tools/setup.sh [--tests] [extra cmake arguments]
#   without --tests: only the game (build/korvessa), with the packages playing needs;
#   with --tests: also the unit tests and benchmarks and their packages (GoogleTest, Google Benchmark).
# BUILD_DIR picks the build folder (default build), JOBS the parallel jobs (default: all cores).
# With CI set, warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
if [ "${1:-}" = "--tests" ]; then
    tests=ON
    shift
fi

packages=(
    build-essential cmake pkg-config git
    libsqlite3-dev libbullet-dev libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    nlohmann-json3-dev libssl-dev libcli11-dev libstb-dev
    xdg-utils python3 libsystemd-dev
)
[ "$tests" = ON ] && packages+=(libgtest-dev libgmock-dev libbenchmark-dev dbus-daemon)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${BUILD_DIR:-build}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B "$build_dir" -DKORVESSA_WERROR="$werror" -DBUILD_TESTING="$tests" \
    -DKORVESSA_BENCHMARKS="$tests" "$@" >/dev/null
target=()
[ "$tests" = ON ] || target=(--target korvessa)
cmake --build "$build_dir" -j"${JOBS:-$(nproc)}" "${target[@]}"
