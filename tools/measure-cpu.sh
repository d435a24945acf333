#!/usr/bin/env bash
# What showing the picture costs: the game's CPU plus the X server's, in
# battle, in three set-ups side by side, each on a 24-bit Xvfb of its own:
# the 1024x768 window on a 1024x768 screen, fullscreen at 1920x1080 and
# fullscreen at 3840x2160 (software presenter; this machine has no GPU).
# Each share is of one core, from the kernel's accounting of user and system
# time; the machine's load is printed with them, since a busy machine skews
# them.
#   tools/measure-cpu.sh [BUILD_DIR] [SECONDS]
# Defaults: build/ of the source tree, 10 s each. With FLAKLINE_BEFORE_DIR set
# to the game folder of an earlier build, its 1024x768 window is measured
# first, in the same run.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
export FLAKLINE_GAME_DIR=$build/game
export FLAKLINE_SOURCE_DIR=$root

source "$root/tests/program/lib.sh"

ticks()
{
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# "game% server% total%" over $1 seconds.
cpu_shares()
{
    local g0 x0 g1 x1 hz
    hz=$(getconf CLK_TCK)
    g0=$(ticks "$FL_GAME_PID")
    x0=$(ticks "$FL_XVFB_PID")
    sleep "$1"
    g1=$(ticks "$FL_GAME_PID")
    x1=$(ticks "$FL_XVFB_PID")
    awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$1" 'BEGIN {
        printf "%6.1f %% %6.1f %% %6.1f %%", 100 * g / hz / s, 100 * x / hz / s,
            100 * (g + x) / hz / s }'
}

# One set-up: a label $1, screen $2, a pixel inside the picture $3, the game's
# options.
measure()
{
    local label=$1 screen=$2 pixel=$3
    shift 3
    fl_restart_xvfb "$screen"
    FL_FIRST_PIXEL=$pixel
    fl_start_game "$@"
    fl_crosshair_to 1000 186
    fl_click
    # The first planes need a few seconds to come on screen.
    sleep 3
    kill -0 "$FL_GAME_PID" 2>/dev/null || fl_fail "the game did not start on $screen"
    printf '%-34s %s\n' "$label" "$(cpu_shares "$seconds")"
}

fl_setup
echo "load: $(uptime | sed 's/.*load average/load average/')"
printf '%-34s %8s %8s %8s\n' "set-up (battle, ${seconds} s)" game server total
if [[ -n ${FLAKLINE_BEFORE_DIR:-} ]]; then
    FL_RUN_DIR=$FLAKLINE_BEFORE_DIR measure "before: 1024x768 window" 1024x768x24 "20 20" --window
fi
measure "1024x768 window" 1024x768x24 "20 20" --window
measure "1920x1080 fullscreen" 1920x1080x24 "300 20"
measure "3840x2160 fullscreen" 3840x2160x24 "600 20"
echo "load: $(uptime | sed 's/.*load average/load average/')"
fl_pass >/dev/null
