#!/usr/bin/env bash
# Measures how evenly the release game shows its frames and what share of a
# core it takes: runs the game in a window under a private Xvfb, watches the
# screen in battle for a few seconds (gaps between picture changes: median,
# 95th percentile, max) and reads the game's CPU time on the main menu and in
# battle. The machine's load is printed with the figures, since a busy
# machine widens the gaps.
#   tools/measure-pacing.sh [BUILD_DIR] [SECONDS]
# Defaults: build/ of the source tree, 5 s of each.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
watch=$build/tools/flakline_screenwatch
export FLAKLINE_GAME_DIR=$build/game
export FLAKLINE_SOURCE_DIR=$root
[[ -x $watch ]] || { echo "build the screen watcher first (target flakline_screenwatch)" >&2; exit 1; }

source "$root/tests/program/lib.sh"
fl_setup
fl_start_game --window

# Busy share of one core over the next $1 seconds, from the kernel's
# accounting of the game's user and system time.
cpu_share()
{
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(awk '{ print $14 + $15 }' "/proc/$FL_GAME_PID/stat")
    sleep "$1"
    after=$(awk '{ print $14 + $15 }' "/proc/$FL_GAME_PID/stat")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$1" 'BEGIN { printf "%.1f %%\n", 100 * t / hz / s }'
}

echo "load: $(uptime | sed 's/.*load average/load average/')"
echo "main menu CPU: $(cpu_share "$seconds")"

fl_crosshair_to 1000 186
fl_click
# The first planes need a few seconds to come on screen.
sleep 3
echo "battle:"
"$watch" "$seconds" &
watcher=$!
echo "battle CPU: $(cpu_share "$seconds")"
wait "$watcher"
echo "load: $(uptime | sed 's/.*load average/load average/')"
kill -0 "$FL_GAME_PID" 2>/dev/null || fl_fail "the game ended during the measurement"
fl_pass >/dev/null
