#!/usr/bin/env bash
# Under a window manager (openbox) at 1920x1080 the game behaves as a desktop
# program: its window names the game (WM_CLASS), carries its icon and process
# id; fullscreen holds no keyboard grab, so Alt+Tab reaches another window and
# the battle pauses; the window manager's close button (Alt+F4 in openbox)
# ends the game with 0. Its class is in place when openbox first maps it. In
# a window, a fast flick of the mouse in the menu or while playing leaves the
# pointer inside, so the next click does not pause the battle; the close
# button on the game-over page keeps the name being typed.
source "$(dirname "$0")/lib.sh"
for tool in openbox xprop xmessage; do
    command -v $tool >/dev/null || fl_skip "$tool is not installed"
done
FL_XVFB_SCREEN=1920x1080x24
FL_FIRST_PIXEL="300 20"
fl_setup
export XDG_DATA_HOME="$FL_ARTIFACTS/data" XDG_CONFIG_HOME="$FL_ARTIFACTS/config"

other_pid=""
dc_cleanup()
{
    [[ -n $other_pid ]] && kill "$other_pid" 2>/dev/null
    fl_cleanup
}
trap dc_cleanup EXIT

fl_start_openbox

fl_start_game
game=$(timeout 5 xdotool search --sync --onlyvisible --class '^Flak Line$' 2>/dev/null | head -1)
[[ -n $game ]] || { fl_fail "no window of class 'Flak Line'"; fl_pass; }
props=$(xprop -id "$game" WM_CLASS _OB_APP_CLASS _NET_WM_NAME _NET_WM_PID _NET_WM_STATE)
grep -q 'WM_CLASS(STRING) = "flakline", "Flak Line"' <<<"$props" ||
    fl_fail "WM_CLASS is not flakline/Flak Line: $props"
# openbox keeps the class the window had when it first mapped it.
grep -q '_OB_APP_CLASS(UTF8_STRING) = "Flak Line"' <<<"$props" ||
    fl_fail "the window was first mapped with another class: $props"
grep -q '_NET_WM_NAME(UTF8_STRING) = "Flak Line"' <<<"$props" || fl_fail "no _NET_WM_NAME: $props"
grep -q "_NET_WM_PID(CARDINAL) = $FL_GAME_PID\$" <<<"$props" || fl_fail "no or a wrong _NET_WM_PID: $props"
grep -q '_NET_WM_STATE_FULLSCREEN' <<<"$props" || fl_fail "the window is not fullscreen: $props"
# xprop draws each icon after a line naming its size; it stops before the
# game's last, 256-pixel icon, so the first three are checked.
icons=$(xprop -id "$game" _NET_WM_ICON | grep -Eo 'Icon \([0-9]+ x [0-9]+\)' | tr '\n' ' ')
[[ $icons == "Icon (32 x 32) Icon (64 x 64) Icon (128 x 128) "* ]] ||
    fl_fail "_NET_WM_ICON does not hold the game's icons: '$icons'"

# The picture fills the screen's height between bars of 240 under the manager too.
fl_shot menu
bar=$(fl_count_near menu 240x1080+0+0 0,0,0 0)
((bar == 240 * 1080)) || fl_fail "the left bar is not all black ($bar black pixels)"

# Into a battle, then Alt+Tab to another window: it gets the focus, the game
# pauses (the battlefield stands still).
fl_crosshair_to 1000 186
fl_click
sleep 3
xmessage -geometry 200x60+0+0 "another window" &
other_pid=$!
other=$(timeout 5 xdotool search --sync --onlyvisible --class xmessage 2>/dev/null | head -1)
xdotool windowactivate --sync "$game" 2>/dev/null
sleep 0.5
# One press, as a player makes it: each key down and up on its own, with
# time between. (Alt and Tab sent in one xdotool command left the focus where
# it was in 9 of 24 tries between two plain xmessage windows; pressed apart,
# 36 of 36 there and 20 of 20 from a battle.) The manager then takes a moment
# to move the focus, which is waited for.
xdotool keydown alt
sleep 0.15
xdotool keydown Tab
sleep 0.15
xdotool keyup Tab
sleep 0.2
xdotool keyup alt
for ((i = 0; i < 20; i++)); do
    focus=$(xdotool getwindowfocus 2>/dev/null)
    [[ $focus == "$other" ]] && break
    sleep 0.1
done
[[ -n $other && $focus == "$other" ]] || fl_fail "Alt+Tab did not reach the other window (focus $focus, other $other)"
# The manager's window list stays drawn over the middle of the screen a
# moment after the focus has moved.
sleep 0.5
fl_shot away
sleep 1
fl_shot away-later
field="1200x400+245+175"
(($(fl_diff_pixels away away-later "$field") == 0)) || fl_fail "the battle goes on after Alt+Tab"

# Back in the game, the close button ends it with 0.
xdotool windowactivate --sync "$game" 2>/dev/null
sleep 0.5
fl_key alt+F4
fl_wait_exit 10
[[ $FL_EXIT == 0 ]] || fl_fail "the close button ended the game with '$FL_EXIT', expected 0"

# A window this time, in a folder whose table takes even a score of 0.
fl_use_low_score_copy
# The manager places the window: its first frame is looked for inside it.
"$FL_RUN_DIR/flakline" --window >"$FL_GAME_LOG" 2>&1 &
FL_GAME_PID=$!
game=$(timeout 10 xdotool search --sync --onlyvisible --class '^Flak Line$' 2>/dev/null | head -1)
[[ -n $game ]] || { fl_fail "no window of class 'Flak Line' in window mode"; fl_pass; }
eval "$(xdotool getwindowgeometry --shell "$game")"
wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
fl_log "window at $wx,$wy, $ww x $wh"
FL_FIRST_PIXEL="$((wx + 20)) $((wy + 20))"
fl_wait_first_frame || fl_fail "no frame drawn in the window within 15 s"
# The game places the window again once the manager has framed it anew.
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$game")"
wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
# Six moves of 120 in 25 ms: faster than the library pulls the pointer back
# to the window's middle, so only the confinement holds it in, in the menu
# as in a battle. The library does now and then pull it back between two of
# them, so a jump past each corner follows, its place read in the same
# breath: without the confinement one of them at least is seen outside, with
# it none ever is.
dc_flicks=("mousemove_relative 120 120 sleep 0.005 mousemove_relative 120 120 sleep 0.005
    mousemove_relative 120 120 sleep 0.005 mousemove_relative 120 120 sleep 0.005
    mousemove_relative 120 120 sleep 0.005 mousemove_relative 120 120"
    "mousemove_relative -- 1500 1500" "mousemove_relative -- -1500 -1500"
    "mousemove_relative -- 1500 -1500" "mousemove_relative -- -1500 1500")
# The pointer is held to the window's own area, which the server places
# (xdotool's position is off by the frame's edges under openbox).
area=$(xwininfo -id "$game")
ax=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$area")
ay=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$area")
fl_log "the window's area starts at $ax,$ay"
dc_flick()
{
    local flick
    for flick in "${dc_flicks[@]}"; do
        # shellcheck disable=SC2086 # a flick is a list of xdotool's commands
        eval "$(xdotool $flick getmouselocation --shell)"
        fl_log "pointer after the flick in the $1 at $X,$Y"
        ((X >= ax && X < ax + ww && Y >= ay && Y < ay + wh)) ||
            fl_fail "a flick in the $1 carried the pointer out of the window to $X,$Y (window at $ax,$ay)"
    done
}
dc_flick menu
fl_crosshair_to 1000 186
fl_click
sleep 2
dc_flick battle
fl_click
sleep 0.5
field="900x300+$((wx + 60))+$((wy + 100))"
fl_shot flicked
sleep 1
fl_shot flicked-later
(($(fl_diff_pixels flicked flicked-later "$field") > 0)) ||
    fl_fail "the battle stood still after a flick and a click"

# End the game from the pause page, type a name, and close the window: the
# name is kept as Continue would keep it.
fl_key Escape
sleep 0.3
fl_crosshair_to 512 354
fl_click
sleep 0.4
for letter in z e d; do
    fl_key "$letter"
done
fl_key alt+F4
fl_wait_exit 10
[[ $FL_EXIT == 0 ]] || fl_fail "closing on the game-over page ended with '$FL_EXIT', expected 0"
first=$(head -1 "$FL_RUN_DIR/Menues/high.txt")
[[ $first == "ZED 0" ]] || fl_fail "the name typed before closing was not kept: first row '$first'"
fl_pass
