#!/usr/bin/env bash
# Takes a screenshot of a battle from the real program in a window under a
# private Xvfb: Start on the main menu, a few cannon shots at whatever
# falls, then the frame with the most going on in the sky.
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

# No sound card is needed: ALSA's file plugin plays into /dev/null.
if [[ -z ${ALSA_CONFIG_PATH:-} ]]; then
    printf '%s\n' 'pcm.!default {' '    type file' '    slave.pcm { type null }' \
        '    file "/dev/null"' '    format "raw"' '}' >"$FL_ARTIFACTS/alsa.conf"
    export ALSA_CONFIG_PATH=$FL_ARTIFACTS/alsa.conf
fi

fl_start_game --window
fl_crosshair_to 1000 186
fl_click

# Busiest frame: the most pixels that are not sky above the ground.
best=-1
x=894
y=186
for ((i = 0; i < 14; i++)); do
    # Fire at the lowest thing in the sky, which is usually an ork.
    fl_shot frame
    busy=$((880 * 640 - $(fl_count_near frame "880x640+0+0" 155,155,255 8)))
    if ((busy > best && i > 2)); then
        best=$busy
        cp "$FL_ARTIFACTS/frame.png" "$FL_ARTIFACTS/best.png"
    fi
    target=$(convert "$FL_ARTIFACTS/frame.png" -crop 880x600+0+0 +repage -fuzz 3% \
        -fill black -opaque 'rgb(155,155,255)' -fill white +opaque black \
        -define connected-components:verbose=true \
        -define connected-components:area-threshold=200 \
        -connected-components 8 null: |
        awk 'NR > 1 && $NF !~ /\(0,0,0\)|gray\(0\)/ { split($3, c, ","); print int(c[1]), int(c[2]) }' |
        sort -k2,2n | tail -1)
    if [[ -n $target ]]; then
        read -r tx ty <<<"$target"
        tx=$((tx / 2 * 2))
        ty=$(((ty + 20) / 2 * 2))
        fl_move_mickeys $(((tx - x) * 2)) $(((ty - y) * 2))
        x=$tx
        y=$ty
        fl_click
    fi
    sleep 0.3
done
kill -0 "$FL_GAME_PID" 2>/dev/null || { fl_fail "the game ended"; exit 1; }
mkdir -p "$(dirname "$out")"
convert "$FL_ARTIFACTS/best.png" -strip "$out"
fl_log "wrote $out"
fl_pass
