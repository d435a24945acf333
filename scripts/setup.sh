#!/usr/bin/env bash
# Shared set-up of play.sh and test.sh: installs the Debian packages that are
# missing, then configures and builds the release build in build/ (game and
# data in build/game/). Without arguments only what building and playing need
# is installed; with "tests" as first argument the test tools too, and the
# unit test programs and benchmarks of the sanitizer build in build-asan/ are
# built as well.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# Building the game and its data, and playing it. The game reads the mouse
# through X input, game controllers through SDL2, and shows the picture through
# GL or shared memory (Xext), so their headers are part of the build; the data generator speaks the
# announcements with espeak-ng and indexes the freepats patches.
play_packages=(build-essential g++ cmake pkg-config liballegro4-dev libpng-dev
               libx11-dev libxi-dev libxext-dev libgl-dev libsdl2-dev freepats espeak-ng)
# Unit and program tests (openbox: the window manager of the desktop tests;
# xset, of x11-xserver-utils, sets the pointer acceleration of one of them),
# benchmarks, the screen-watch tool, and the checks of
# the Debian package; git lists the files the formatting check reads. The
# fuzz targets link clang's libFuzzer and sanitizer
# runtimes, which clang only recommends.
test_packages=(libgtest-dev libgmock-dev googletest libbenchmark-dev libxdamage-dev
               xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick sox clang
               libclang-rt-14-dev clang-format time dpkg-dev desktop-file-utils appstream lintian
               openbox git)

packages=("${play_packages[@]}")
if [[ ${1:-} == tests ]]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { echo "setup: need root or sudo to install packages" >&2; exit 1; }
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    # On a throwaway CI machine dpkg may skip its fsync calls, which are most
    # of an install's time there; a developer's machine keeps them.
    unsafe=()
    [[ -n ${CI:-} ]] && unsafe=(-o Dpkg::Options::=--force-unsafe-io)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${unsafe[@]}" "${missing[@]}"
fi

jobs=${FLAKLINE_JOBS:-2}

# The builds' options are the presets' (CMakePresets.json).
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"

if [[ ${1:-} == tests ]]; then
    cmake --preset asan >/dev/null
    # Only the unit test programs and the benchmarks: the game, its data and
    # the tools are the release build's, which the program tests run.
    # test.sh builds them itself (--configure-only), while the first program
    # tests run.
    if [[ ${2:-} != --configure-only ]]; then
        cmake --build --preset asan -j"$jobs"
    fi
fi
