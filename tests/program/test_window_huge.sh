#!/usr/bin/env bash
# A window made as large as X allows (32767 x 32767; no window manager stops
# it) does not make a picture of its size: the software presenter draws the
# picture no larger than the X screen (2048 x 1536 here), centred in the
# window, and the game's memory stays far below the 3 GB a picture of the
# window's size would take. GL (forced onto Mesa's software renderer), whose
# own buffers follow the window, hands over to the software presenter with
# one line and the game goes on. Moved so that its
# middle covers the screen, the window shows the same picture as the
# screen-sized window did.
source "$(dirname "$0")/lib.sh"
FL_XVFB_SCREEN=2048x1536x24
fl_setup

HUGE=32767
MAX_RSS_KB=$((1024 * 1024))   # a picture of the window's size alone is 3.2 GB

# Runs the game with renderer $1, resizes its window and checks it.
wh_run()
{
    local renderer=$1 frame rss differ lines
    fl_start_game --window --renderer "$renderer"
    fl_crosshair_to 0 0   # the crosshair out of the buttons' way
    fl_shot "$renderer-screen-sized"
    frame=$(xdotool search --name '^Flak Line$' 2>/dev/null | head -1)
    [[ -n $frame ]] || { fl_fail "$renderer: no window of the game found"; return; }
    xdotool windowsize "$frame" "$HUGE" "$HUGE"
    xdotool windowmove -- "$frame" $((-(HUGE - 2048) / 2)) $((-(HUGE - 1536) / 2))
    sleep 1.5
    if ! kill -0 "$FL_GAME_PID" 2>/dev/null; then
        fl_fail "$renderer: the game ended: $(cat "$FL_GAME_LOG")"
        return
    fi
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$FL_GAME_PID/status" 2>/dev/null)
    ((${rss:-0} > 0 && rss < MAX_RSS_KB)) ||
        fl_fail "$renderer: the game holds ${rss:-?} kB in a ${HUGE}x$HUGE window (at most $MAX_RSS_KB)"
    if [[ $renderer == gl ]]; then
        lines=$(grep -c 'larger than GL may draw; drawing in software' "$FL_GAME_LOG")
        [[ $lines == 1 ]] || fl_fail "gl: $lines lines of the hand-over: $(cat "$FL_GAME_LOG")"
    fi
    fl_log "$renderer: resident in a ${HUGE}x$HUGE window: $rss kB"
    fl_shot "$renderer-huge"
    differ=$(fl_diff_pixels "$renderer-screen-sized" "$renderer-huge" 2048x1536+0+0)
    [[ $differ == 0 ]] ||
        fl_fail "$renderer: the middle of the huge window differs from the screen-sized one in $differ pixels"
    fl_stop_game
}

wh_run soft
wh_run gl
fl_pass
