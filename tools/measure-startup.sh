#!/usr/bin/env bash
# Measures the real program in a window under a private Xvfb: the time from
# process start to the window and to the first drawn frame (the screen is no
# longer black), and the peak memory (GNU time's maximum resident set size)
# over start-up, the main menu and 10 s of battle.
#   tools/measure-startup.sh [GAME_DIR] [RUNS]
# Defaults: build/game of the source tree, 3 runs.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
export FLAKLINE_GAME_DIR=$(cd "${1:-$root/build/game}" && pwd)
export FLAKLINE_SOURCE_DIR=$root
runs=${2:-3}
[[ -x /usr/bin/time ]] || { echo "GNU time is missing (package 'time')" >&2; exit 1; }

source "$root/tests/program/lib.sh"
fl_setup

now_ms() { echo $(($(date +%s%N) / 1000000)); }

for ((run = 1; run <= runs; run++)); do
    report="$FL_ARTIFACTS/time-$run.txt"
    start=$(now_ms)
    command time -v -o "$report" "$FLAKLINE_GAME_DIR/flakline" --window \
        >"$FL_ARTIFACTS/game-$run.log" 2>&1 &
    FL_GAME_PID=$!
    # The window first, then the first frame; each poll of the screen takes
    # a few tens of milliseconds, which bounds the resolution.
    window=""
    frame=""
    before=0
    polls=0
    while [[ -z $frame ]] && (($(now_ms) - start < 15000)); do
        if [[ -z $window ]] && xdotool search --name '^Flak Line$' >/dev/null 2>&1; then
            window=$(($(now_ms) - start))
        fi
        if [[ -n $window ]]; then
            poll=$(($(now_ms) - start))
            if [[ $(fl_pixel_now 20 20) != "0,0,0" ]]; then
                frame=$(($(now_ms) - start))
            else
                before=$poll
            fi
        fi
        polls=$((polls + 1))
    done
    [[ -n $frame ]] || { fl_fail "run $run: no frame within 15 s"; continue; }

    # Some battle, so that the peak covers playing too.
    fl_crosshair_to 1000 186
    fl_click
    fl_crosshair_to 500 300
    for ((i = 0; i < 5; i++)); do
        fl_click
        sleep 1.7
    done
    game=$(pgrep -P "$FL_GAME_PID" | head -1)
    [[ -n $game ]] && kill "$game"
    wait "$FL_GAME_PID" 2>/dev/null
    FL_GAME_PID=""
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")
    echo "run $run: window ${window} ms, first frame between ${before} and ${frame} ms," \
        "peak memory $((peak / 1024)) MB ($peak kB)"
done
fl_pass
