#!/usr/bin/env bash
# Takes a screenshot of a battle from the real program in a window under a
# private Xvfb: Start on the main menu, a few cannon shots across the planes'
# bands, then the frame with the most going on in the sky.
#   tools/screenshot.sh [GAME_DIR] [OUT_PNG]
# Defaults: build/game and docs/screenshot-battle.png of the source tree.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
export FLAKLINE_GAME_DIR=$(cd "${1:-$root/build/game}" && pwd)
export FLAKLINE_SOURCE_DIR=$root
out=${2:-$root/docs/screenshot-battle.png}
case $out in /*) ;; *) out=$PWD/$out ;; esac

# The program-test harness starts Xvfb and the game and stops them again.
source "$root/tests/program/lib.sh"
fl_setup

fl_start_game --window
fl_crosshair_to 1000 186
fl_click

# The orks win within seconds when nobody aims, so the frames are taken in a
# quick row while the cannon fires at points along the planes' bands, and
# the choice is made afterwards.
x=894
y=186
n=0
start=$(date +%s%N)
while (($(date +%s%N) - start < 8000000000)); do
    fl_shot "frame-$n"
    if ((n % 3 == 0)); then
        tx=$(((200 + n * 70) % 700 + 100))
        ty=$(((300 + n * 40) % 300 + 250))
        fl_move_mickeys $(((tx - x) * 2)) $(((ty - y) * 2))
        x=$tx
        y=$ty
        fl_click
    fi
    n=$((n + 1))
done

# Busiest frame of the battlefield: the most pixels that are not sky above
# the ground, while the sky still fills most of the top (not the game-over
# page once the orks have won).
best=-1
for ((i = 0; i < n; i++)); do
    (($(fl_count_near "frame-$i" "880x100+0+0" 155,155,255 8) > 880 * 100 / 2)) || break
    busy=$((880 * 640 - $(fl_count_near "frame-$i" "880x640+0+0" 155,155,255 8)))
    if ((busy > best)); then
        best=$busy
        cp "$FL_ARTIFACTS/frame-$i.png" "$FL_ARTIFACTS/best.png"
    fi
done
((best >= 0)) || { fl_fail "the battle was over before a frame was chosen"; exit 1; }
mkdir -p "$(dirname "$out")"
convert "$FL_ARTIFACTS/best.png" -strip "$out"
fl_log "wrote $out"
fl_pass
