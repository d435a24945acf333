#!/usr/bin/env bash
# What running the game costs: the game's CPU plus the X server's, on the
# main menu and in battle, in three set-ups one after the other, each on a
# 24-bit Xvfb of its own: the 1024x768 window on a 1024x768 screen,
# fullscreen at 1920x1080 and fullscreen at 3840x2160 (the renderer the game
# chooses; this machine has no GPU, so the software presenter). Each share
# is of one core, from the kernel's accounting of user and system time; the
# machine's load is printed with them, since a busy machine skews them.
#
# A reference program, when there is one, is measured in each set-up right
# after the build, on the same display, so the two figures of a row were
# taken under the same load: the game installed from its Debian package
# (/usr/games/flakline; build the package as README.md says and install it
# with `sudo apt install ./build/package/flakline_*.deb`), or the flakline
# of FLAKLINE_REFERENCE (a program, or a game folder such as a copy of an
# earlier build/game; FLAKLINE_BEFORE_DIR is read the same way).
#   tools/measure-cpu.sh [-d DISPLAY[,DISPLAY...]] [BUILD_DIR] [SECONDS]
# Defaults: build/ of the source tree, 10 s of each. -d: the X display
# numbers of the set-ups, in their order (the last one serves the rest); by
# default any free one. Pin it to cores with taskset (`taskset -c 3
# tools/measure-cpu.sh`): the game and the servers run where it runs.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
displays=()
while getopts "d:" option; do
    case $option in
    d) IFS=, read -r -a displays <<<"$OPTARG" ;;
    *) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
export FLAKLINE_GAME_DIR=$build/game
export FLAKLINE_SOURCE_DIR=$root

reference=${FLAKLINE_REFERENCE:-${FLAKLINE_BEFORE_DIR:-}}
[[ -z $reference && -x /usr/games/flakline ]] && reference=/usr/games/flakline
[[ -d $reference ]] && reference=$reference/flakline
if [[ -n $reference && ! -x $reference ]]; then
    echo "measure-cpu: no program $reference" >&2
    exit 2
fi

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
        printf "%6.1f %6.1f %6.1f", 100 * g / hz / s, 100 * x / hz / s, 100 * (g + x) / hz / s }'
}

# One program in one set-up: its label $1, its folder $2, the game's options.
# The X server is started anew for it, so neither program pays for what the
# other left on the server.
measure_program()
{
    local label=$1 menu battle
    FL_RUN_DIR=$2
    shift 2
    fl_restart_xvfb "$FL_XVFB_SCREEN"
    fl_start_game "$@"
    # Away from the buttons, which light up under the crosshair.
    fl_crosshair_to 0 0
    sleep 1
    menu=$(cpu_shares "$seconds")
    fl_crosshair_to 1000 186
    fl_click
    # The first planes need a few seconds to come on screen.
    sleep 3
    kill -0 "$FL_GAME_PID" 2>/dev/null || fl_fail "$label did not run on $FL_XVFB_SCREEN"
    battle=$(cpu_shares "$seconds")
    printf '%-26s %-9s %s   %s\n' "$setup" "$label" "$menu" "$battle"
}

# One set-up: a label $1, screen $2, a pixel inside the picture $3, the
# game's options; its display is the next of -d.
setups=0
measure()
{
    setup=$1
    FL_XVFB_SCREEN=$2
    FL_FIRST_PIXEL=$3
    shift 3
    if ((${#displays[@]})); then
        local at=$((setups < ${#displays[@]} ? setups : ${#displays[@]} - 1))
        FL_XVFB_DISPLAY=${displays[at]}
    fi
    setups=$((setups + 1))
    measure_program build "$FLAKLINE_GAME_DIR" "$@"
    [[ -n $reference ]] && measure_program reference "$(dirname "$reference")" "$@"
}

FL_XVFB_DISPLAY=${displays[0]:-}
fl_setup
echo "load: $(uptime | sed 's/.*load average/load average/')"
[[ -n $reference ]] && echo "reference: $reference"
printf '%-26s %-9s %-22s   %s\n' "set-up (${seconds} s each)" program "menu: game  X  total %" \
    "battle: game  X  total %"
measure "1024x768 window" 1024x768x24 "20 20" --window
measure "1920x1080 fullscreen" 1920x1080x24 "300 20"
measure "3840x2160 fullscreen" 3840x2160x24 "600 20"
echo "load: $(uptime | sed 's/.*load average/load average/')"
fl_pass >/dev/null
