#!/usr/bin/env bash
# The X server's pointer acceleration does not reach the crosshair: with
# `xset m 4 1` (every motion past one pixel four times as far) a burst of
# relative moves still puts the crosshair exactly where the mickeys sent
# take it at the game's mouse speed. The game reads a mouse's own counts
# (RawMouse; RawMouseTest shows the accelerated values beside them are left).
#
# The X server never accelerates the XTEST motion xdotool sends, whatever
# xset says: the test measures the pointer's own travel first and logs it.
# Here that check holds the whole road from the server's motion to the
# crosshair under acceleration; on a server that accelerated this motion,
# the same check would tell the device's counts from the accelerated ones.
#
# Runs on the options page, which stands still: between two screenshots only
# the crosshair changes. The bursts end away from the page's buttons.
source "$(dirname "$0")/lib.sh"
fl_setup
command -v xset >/dev/null || fl_skip "xset is not installed"
xset m 4 1
[[ $(xset q) =~ acceleration:\ +4/1\ +threshold:\ +1 ]] ||
    fl_fail "xset m 4 1 did not take: $(xset q | grep -A1 'Pointer Control' | tail -1)"

# The pointer's travel for ten moves of 20 pixels, before the game holds it.
xdotool mousemove 100 100
sleep 0.1
for ((i = 0; i < 10; i++)); do
    xdotool mousemove_relative -- 20 0
    sleep 0.01
done
sleep 0.1
pointer_x=$(xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) .*/\1/p')
fl_log "with xset m 4 1 the X pointer travelled $((${pointer_x:-100} - 100)) px for 200 px sent"

# ma_burst COUNT DX DY SPACING: from the top-left corner, where the crosshair
# clamps, COUNT moves of (DX, DY) mickeys one every SPACING seconds.
ma_burst()
{
    local count=$1 dx=$2 dy=$3 spacing=$4 moves=() i tx ty got gx gy
    xdotool mousemove_relative -- -800 -600 sleep 0.01 mousemove_relative -- -800 -600
    sleep 0.2
    for ((i = 0; i < count; i++)); do
        moves+=(mousemove_relative -- "$dx" "$dy" sleep "$spacing")
    done
    xdotool "${moves[@]}"
    sleep 0.2
    fl_shot after
    tx=$((count * dx * FL_MOUSE_SPEED / 10))
    ty=$((count * dy * FL_MOUSE_SPEED / 10))
    got=$(fl_crosshair_in_shot corner after "$tx" "$ty")
    read -r gx gy <<<"$got"
    fl_log "$count x ($dx,$dy) every ${spacing}s: at ${gx:-?},${gy:-?}, expected $tx,$ty"
    if [[ -z $got ]] || ((gx - tx > 1 || tx - gx > 1 || gy - ty > 1 || ty - gy > 1)); then
        fl_fail "$count x ($dx,$dy) every ${spacing}s: crosshair at ${got:-nowhere}," \
            "expected $tx $ty (accelerated four times it would stand at $((4 * tx)) $((4 * ty)))"
        cp "$FL_ARTIFACTS/after.png" "$FL_ARTIFACTS/failed-$count-$dx-$dy-$spacing.png"
    fi
}

fl_start_game --window
fl_crosshair_to 1000 308           # Options, second button
fl_click
sleep 0.4
fl_crosshair_to 0 0
fl_shot corner

ma_burst 10 20 16 0.01
ma_burst 5 40 30 0.02
ma_burst 40 4 2 0.008
fl_pass
