#!/usr/bin/env bash
# The crosshair takes fast mouse movement whole whatever the picture's scale:
# fullscreen on a 1440x1080 screen (1.40625x) and a 2048x1536 one (2x), bursts
# of relative moves one every 8 ms and one every 1 ms from the options page's
# corner. The crosshair's place is read from the game's own frame (F12), in
# game pixels. test_mouse_bursts covers 1x with more bursts.
source "$(dirname "$0")/lib.sh"
FL_XVFB_SCREEN=1440x1080x24
fl_setup

# Where the crosshair picture's first drawn column and row lie, relative to
# the crosshair point (the sprite is drawn 16 pixels up and left of it).
read -r sprite_x sprite_y < <(convert "$FL_GAME_DIR/Menues/crosshair0.bmp" \
    -fill black -opaque magenta -format '%@' info: | awk -F'[x+]' '{ print $3 - 16, $4 - 16 }')

# The crosshair's place in frame $2: what differs from frame $1 (crosshair in
# the top-left corner) within 60 pixels of ($3, $4).
ms_crosshair_at()
{
    local x0=$(($3 - 60)) y0=$(($4 - 60)) box
    ((x0 < 0)) && x0=0
    ((y0 < 0)) && y0=0
    box=$(convert "$FL_ARTIFACTS/$1.png" "$FL_ARTIFACTS/$2.png" -crop "120x120+$x0+$y0" +repage \
        -compose difference -composite -threshold 1% -format '%@' info:)
    awk -F'[x+]' -v x0="$x0" -v y0="$y0" -v sx="$sprite_x" -v sy="$sprite_y" \
        '$1 > 0 { print x0 + $3 - sx, y0 + $4 - sy }' <<<"$box"
}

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
    got=$(ms_crosshair_at corner after "$tx" "$ty")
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
