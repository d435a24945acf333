#!/usr/bin/env bash
# Fast mouse movement reaches the crosshair whole: bursts of relative moves
# one every 8 ms (a 125 Hz mouse) and one every 1 ms (1000 Hz), at the start
# speed 5 and at speed 10, where one mickey is one pixel. The crosshair
# starts clamped in a corner, so its place after a burst is exactly the
# distance sent; from three corners the bursts go right and left, down and up.
# Fullscreen, where the game holds a grab of the pointer, at the start speed.
#
# Runs on the options page, which stands still: the only thing that changes
# between two screenshots is the crosshair. The bursts end away from the
# page's buttons, whose pictures change under the crosshair.
source "$(dirname "$0")/lib.sh"
fl_setup
export XDG_DATA_HOME="$FL_ARTIFACTS/data" XDG_CONFIG_HOME="$FL_ARTIFACTS/config"

tw=$(fl_bmp_width Menues/title.bmp)
cx=$((tw + (1024 - tw) / 2))
mouse_row=468
# mb_burst SPEED COUNT STEP SPACING SIGN_X SIGN_Y: from the corner the signs
# point away from, COUNT moves of STEP mickeys each way, one every SPACING s.
mb_burst()
{
    local speed=$1 count=$2 step=$3 spacing=$4 ux=$5 uy=$6 moves=() i sx sy tx ty got gx gy
    sx=$((ux > 0 ? 0 : 1024))
    sy=$((uy > 0 ? 0 : 768))
    # Into the corner in one go: no motion is lost any more, so a few long
    # moves clamp it there.
    xdotool mousemove_relative -- $((-ux * 800)) $((-uy * 600)) sleep 0.01 \
        mousemove_relative -- $((-ux * 800)) $((-uy * 600)) sleep 0.01 \
        mousemove_relative -- $((-ux * 800)) $((-uy * 600))
    sleep 0.2
    for ((i = 0; i < count; i++)); do
        moves+=(mousemove_relative -- $((ux * step)) $((uy * step)) sleep "$spacing")
    done
    xdotool "${moves[@]}"
    sleep 0.2
    fl_shot after
    tx=$((sx + ux * count * step * speed / 10))
    ty=$((sy + uy * count * step * speed / 10))
    got=$(fl_crosshair_in_shot corner after "$tx" "$ty")
    read -r gx gy <<<"$got"
    fl_log "speed $speed, $count x ($((ux * step)),$((uy * step))) every ${spacing}s: at ${gx:-?},${gy:-?}, expected $tx,$ty"
    if [[ -z $got ]] || ((gx - tx > 1 || tx - gx > 1 || gy - ty > 1 || ty - gy > 1)); then
        fl_fail "burst of $count x ($((ux * step)),$((uy * step))) every ${spacing}s at speed $speed:" \
            "crosshair at ${got:-nowhere}, expected $tx $ty"
        cp "$FL_ARTIFACTS/after.png" "$FL_ARTIFACTS/failed-$speed-$count-$spacing-$ux$uy.png"
    fi
}

DIRECTIONS=("1 1" "-1 1" "1 -1")

mb_options_page()
{
    fl_start_game "$@"
    fl_crosshair_to 1000 308           # Options, second button
    fl_click
    sleep 0.4
    fl_crosshair_to 0 0
    fl_shot corner
}

mb_options_page --window
for spacing in 0.008 0.001; do
    for signs in "${DIRECTIONS[@]}"; do
        mb_burst 5 40 4 "$spacing" $signs
    done
done

# Five steps of the speed row's right arrow: 5 to 10.
fl_crosshair_to $((cx + 90)) $mouse_row
for ((i = 0; i < 5; i++)); do
    fl_click
done
FL_MOUSE_SPEED=10
fl_crosshair_to 0 0
fl_shot corner                     # the speed row's knob has moved

for spacing in 0.008 0.001; do
    for signs in "${DIRECTIONS[@]}"; do
        mb_burst 10 40 4 "$spacing" $signs
        mb_burst 10 10 20 "$spacing" $signs
    done
done

fl_stop_game
# The game kept speed 10 for its next run when it ended; the fullscreen run
# starts from the start value again.
rm -f "$XDG_CONFIG_HOME/flakline/settings"
FL_MOUSE_SPEED=5
mb_options_page
for spacing in 0.008 0.001; do
    for signs in "${DIRECTIONS[@]}"; do
        mb_burst 5 10 20 "$spacing" $signs
    done
done
fl_pass
