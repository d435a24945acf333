#!/usr/bin/env bash
# The game on X servers of every depth. At 16, 24 and 30 bits a battle shows
# the sky, the sea and the grass in their own colours. A display that cannot
# show the game's 16-bit colours (15-bit colour; an 8-bit palette, without and
# with a window manager, under which the library once waited for good) is
# refused at once: "Graphics Initilization Failed" and exit code 1, never a
# hang or a picture in wrong colours.
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || fl_skip "openbox is not installed"
command -v xprop >/dev/null || fl_skip "xprop is not installed"
fl_setup

wm_pid=""
dd_cleanup()
{
    fl_cleanup
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
}
trap dd_cleanup EXIT

for depth in 16 24 30; do
    fl_restart_xvfb "1024x768x$depth"
    fl_start_game --window
    # Start; the crosshair begins in the top-left corner.
    fl_move_mickeys $((1000 * 10 / FL_MOUSE_SPEED)) $((186 * 10 / FL_MOUSE_SPEED))
    sleep 0.2
    fl_click
    fl_wait_pixel 700 60 156,154,255 || fl_fail "depth $depth: no sky after Start"
    fl_shot "battle-$depth"
    fl_expect_pixel "battle-$depth" 700 60 156,154,255   # sky
    fl_expect_pixel "battle-$depth" 100 750 41,85,165    # sea
    fl_expect_pixel "battle-$depth" 300 720 82,146,49    # grass
done

for screen in 8 15 8-wm; do
    fl_restart_xvfb "1024x768x${screen%-wm}"
    if [[ $screen == *-wm ]]; then
        openbox --sm-disable >"$FL_ARTIFACTS/openbox.log" 2>&1 &
        wm_pid=$!
        for ((i = 0; i < 50; i++)); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
        ((i < 50)) || fl_fail "openbox did not start at 8 bits"
    fi
    fl_run_to_exit "$FL_GAME_DIR" "$FL_ARTIFACTS/refused-$screen.log" 10
    [[ $FL_EXIT == 1 ]] || fl_fail "depth $screen: exit code '$FL_EXIT', expected 1"
    grep -q '^flakline: Graphics Initilization Failed$' "$FL_ARTIFACTS/refused-$screen.log" ||
        fl_fail "depth $screen: no 'Graphics Initilization Failed':" \
            "$(cat "$FL_ARTIFACTS/refused-$screen.log")"
    if [[ -n $wm_pid ]]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
        wm_pid=""
    fi
done
fl_pass
