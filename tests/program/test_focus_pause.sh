#!/usr/bin/env bash
# A battle pauses when its window loses the input focus: with another X
# window focused the pause screen shows and the battlefield stands still,
# and the mouse moved meanwhile belongs to that window (the crosshair, over
# the panel since the Start click, stays); back in the game, the pause
# screen's resume button continues the same battle, which moves again.
source "$(dirname "$0")/lib.sh"
command -v xmessage >/dev/null || fl_skip "xmessage is not installed"
fl_setup
export XDG_DATA_HOME="$FL_ARTIFACTS/data" XDG_CONFIG_HOME="$FL_ARTIFACTS/config"

SKY=155,155,255
RESUME_X=512
RESUME_Y=384                      # inside the resume button, 369..399
BUTTONS="200x60+412+339"          # the pause page's two buttons, one above the other
PANEL="130x768+894+0"             # the control panel: score, stocks
SCORE_BOX="106x26+899+42"
FIELD="860x300+0+120"             # sky the planes cross, below the other window

other_pid=""
fp_cleanup()
{
    [[ -n $other_pid ]] && kill "$other_pid" 2>/dev/null
    fl_cleanup
}
trap fp_cleanup EXIT

fl_start_game --window
game=$(timeout 5 xdotool search --sync --onlyvisible --name '^Flak Line$' 2>/dev/null | head -1)
[[ -n $game ]] || { fl_fail "no window of the game found"; fl_pass; }

fl_crosshair_to 1000 186          # Start
fl_click
sleep 4                           # the first planes come in
fl_shot playing
# Where the buttons stand: sky, bar a plane or soldiers passing by chance.
# A single pixel there is now and then covered by one of them.
no_buttons() { (($(fl_count_near "$1" "$BUTTONS" $SKY 8) > 200 * 60 / 2)); }
no_buttons playing || fl_fail "the middle of the sky is covered while playing"

xmessage -geometry 200x60+0+0 "another window" &
other_pid=$!
other=$(timeout 5 xdotool search --sync --onlyvisible --class xmessage 2>/dev/null | head -1)
[[ -n $other ]] || { fl_fail "the other window did not open"; fl_pass; }
xdotool windowfocus --sync "$other"
sleep 0.5
fl_shot unfocused
sleep 1
fl_shot unfocused-later
(($(fl_count_near unfocused "$BUTTONS" $SKY 8) < 200 * 60 / 10)) ||
    fl_fail "no pause screen after the window lost the focus"
(( $(fl_diff_pixels unfocused unfocused-later "$FIELD") == 0 )) ||
    fl_fail "the battle goes on without the focus"
# 300 mickeys at speed 5 would take the crosshair 150 pixels left, off the
# panel, and 100 down.
fl_move_mickeys -300 200
sleep 0.3

xdotool windowfocus --sync "$game"
sleep 0.3
fl_shot refocused
(( $(fl_diff_pixels unfocused refocused "$PANEL") == 0 )) ||
    fl_fail "the panel changed while paused (or the crosshair over it moved)"
fl_crosshair_to $RESUME_X $RESUME_Y
fl_click
sleep 0.3
fl_shot resumed
sleep 1
fl_shot resumed-later
no_buttons resumed || fl_fail "the pause screen stayed after the resume button"
(( $(fl_diff_pixels resumed resumed-later "$FIELD") > 0 )) || fl_fail "the battle did not go on"
# The same battle: the panel's score and stocks are those it was paused with.
(( $(fl_diff_pixels unfocused resumed "$SCORE_BOX") == 0 )) || fl_fail "the score changed"
fl_pass
