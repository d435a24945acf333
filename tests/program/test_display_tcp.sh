#!/usr/bin/env bash
# A display reached over TCP advertises shared memory but refuses the attach
# (BadAccess), as one forwarded by ssh does: the software presenter sends a
# plain image instead, and the game plays and draws there the same picture it
# draws through shared memory on the same server's local socket.
source "$(dirname "$0")/lib.sh"
FL_XVFB_ARGS="-listen tcp"
fl_setup
[[ $DISPLAY == 127.0.0.1:* ]] || fl_skip "Xvfb gave no TCP display"
tcp=$DISPLAY
local_display=":${DISPLAY#127.0.0.1:}"

# Runs the game on display $2 and takes screenshot $1 of its menu.
dt_menu()
{
    DISPLAY=$2 fl_start_game --window --renderer soft
    fl_crosshair_to 0 0              # the crosshair out of the buttons' way
    fl_shot "$1"
    cp "$FL_GAME_LOG" "$FL_ARTIFACTS/$1.log"
}

dt_menu local "$local_display"
fl_stop_game
dt_menu tcp "$tcp"
if ! kill -0 "$FL_GAME_PID" 2>/dev/null; then
    fl_fail "the game ended on the TCP display: $(cat "$FL_ARTIFACTS/tcp.log")"
    fl_pass
fi
differ=$(fl_diff_pixels local tcp 1024x768+0+0)
[[ $differ == 0 ]] || fl_fail "the menu over TCP differs from the local one in $differ pixels"

fl_crosshair_to 1000 186
fl_click
sleep 0.5
fl_shot playing
fl_expect_pixel playing 700 60 155,155,255
kill -0 "$FL_GAME_PID" 2>/dev/null || fl_fail "the game ended after Start: $(cat "$FL_GAME_LOG")"
fl_pass
