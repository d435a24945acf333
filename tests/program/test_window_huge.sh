#!/usr/bin/env bash
# A window made as large as X allows (32767 x 32767; no window manager stops
# it) does not make a picture of its size: the software presenter draws the
# picture no larger than the X screen (2048 x 1536 here), centred in the
# window, and the game's memory stays far below the 3 GB a picture of the
# window's size would take. Moved so that its middle covers the screen, the
# window shows the same picture as the screen-sized window did.
source "$(dirname "$0")/lib.sh"
FL_XVFB_SCREEN=2048x1536x24
fl_setup

HUGE=32767
MAX_RSS_KB=$((1024 * 1024))   # a picture of the window's size alone is 3.2 GB

fl_start_game --window --renderer soft
fl_crosshair_to 0 0   # the crosshair out of the buttons' way
fl_shot screen-sized
frame=$(xdotool search --name '^Flak Line$' 2>/dev/null | head -1)
[[ -n $frame ]] || { fl_fail "no window of the game found"; fl_pass; }
xdotool windowsize "$frame" "$HUGE" "$HUGE"
xdotool windowmove -- "$frame" $((-(HUGE - 2048) / 2)) $((-(HUGE - 1536) / 2))
sleep 1.5
kill -0 "$FL_GAME_PID" 2>/dev/null || fl_fail "the game ended: $(cat "$FL_GAME_LOG")"
rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$FL_GAME_PID/status" 2>/dev/null)
((${rss:-0} > 0 && rss < MAX_RSS_KB)) ||
    fl_fail "the game holds ${rss:-?} kB in a ${HUGE}x$HUGE window (at most $MAX_RSS_KB)"
fl_log "resident in a ${HUGE}x$HUGE window: $rss kB"
fl_shot huge
differ=$(fl_diff_pixels screen-sized huge 2048x1536+0+0)
[[ $differ == 0 ]] || fl_fail "the middle of the huge window differs from the screen-sized one in $differ pixels"
fl_pass
