#!/usr/bin/env bash
# The crosshair takes fast mouse movement whole whatever the picture's scale:
# fullscreen on a 1440x1080 screen (1.40625x) and a 2048x1536 one (2x), bursts
# of relative moves one every 8 ms and one every 1 ms from the options page's
# corner. The crosshair's place is read from the game's own frame (F12), in
# game pixels. test_mouse_bursts covers 1x with more bursts.
source "$(dirname "$0")/lib.sh"
FL_XVFB_SCREEN=1440x1080x24
fl_setup

# ms_burst SCREEN COUNT STEP SPACING: from the top-left corner, COUNT moves of
# STEP mickeys right and down, one every SPACING s, at the start speed 5.
ms_burst()
{
    local count=$2 step=$3 spacing=$4 moves=() i tx ty got gx gy
    xdotool mousemove_relative -- -800 -600 sleep 0.01 mousemove_relative -- -800 -600
    sleep 0.2
    for ((i = 0; i < count; i++)); do
        moves+=(mousemove_relative -- "$step" "$step" sleep "$spacing")
    done
    xdotool "${moves[@]}"
    sleep 0.2
    fl_frame after || return
    tx=$((count * step * 5 / 10))
    ty=$tx
    got=$(fl_crosshair_in_shot corner after "$tx" "$ty")
    read -r gx gy <<<"$got"
    fl_log "$1: $count x $step every ${spacing}s: at ${gx:-?},${gy:-?}, expected $tx,$ty"
    if [[ -z $got ]] || ((gx - tx > 1 || tx - gx > 1 || gy - ty > 1 || ty - gy > 1)); then
        fl_fail "$1: burst of $count x $step every ${spacing}s: crosshair at ${got:-nowhere}," \
            "expected $tx $ty"
    fi
}

for screen in 1440x1080x24 2048x1536x24; do
    [[ $screen == "$FL_XVFB_SCREEN" ]] || fl_restart_xvfb $screen
    fl_start_game
    fl_crosshair_to 1000 308           # Options, second button
    fl_click
    sleep 0.4
    fl_crosshair_to 0 0
    fl_frame corner || continue
    ms_burst $screen 40 4 0.008
    ms_burst $screen 10 20 0.001
done
fl_pass
