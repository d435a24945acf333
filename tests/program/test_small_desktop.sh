#!/usr/bin/env bash
# In a window on the small desktops of laptops (1366x768, 1280x720) under a
# window manager (openbox): the window with the manager's frame fits the work
# area and starts in its middle, so no part of the picture is pushed off the
# screen; the manager knows it by the game's class from its first map
# (openbox keeps that one as _OB_APP_CLASS).
source "$(dirname "$0")/lib.sh"
for tool in openbox xprop xmessage xwininfo; do
    command -v $tool >/dev/null || fl_skip "$tool is not installed"
done
FL_XVFB_SCREEN=1366x768x24
fl_setup

for screen in 1366x768 1280x720; do
    [[ $screen == "${FL_XVFB_SCREEN%x24}" ]] || fl_restart_xvfb ${screen}x24
    fl_start_openbox
    "${FL_RUN_DIR:-$FL_GAME_DIR}/flakline" --window >"$FL_ARTIFACTS/game-$screen.log" 2>&1 &
    FL_GAME_PID=$!
    FL_GAME_LOG="$FL_ARTIFACTS/game-$screen.log"
    game=$(timeout 10 xdotool search --sync --onlyvisible --classname '^(flakline|allegro)$' \
        2>/dev/null | head -1)
    [[ -n $game ]] || { fl_fail "$screen: no window of the game"; continue; }
    eval "$(xdotool getwindowgeometry --shell "$game")"
    FL_FIRST_PIXEL="$((X + 20)) $((Y + 20))"
    fl_wait_first_frame || fl_fail "$screen: no frame drawn in the window within 15 s"
    # The manager frames a window that may be resized anew; the game places
    # it again then, a few frames after the first.
    sleep 0.5

    props=$(xprop -id "$game" _OB_APP_CLASS _NET_FRAME_EXTENTS)
    grep -q '_OB_APP_CLASS(UTF8_STRING) = "Flak Line"' <<<"$props" ||
        fl_fail "$screen: the window was first mapped with another class: $props"
    read -r left right top bottom < <(sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' <<<"$props" |
        tr -d ,)
    read -r wa_x wa_y wa_w wa_h < <(xprop -root _NET_WORKAREA |
        sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' | tr -d , | cut -d' ' -f1-4)
    # xwininfo gives the window's place on the screen (xdotool's adds the
    # frame's offset once more).
    info=$(xwininfo -id "$game")
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
    fx=$((X - ${left:-0})) fy=$((Y - ${top:-0}))
    fw=$((WIDTH + ${left:-0} + ${right:-0})) fh=$((HEIGHT + ${top:-0} + ${bottom:-0}))
    fl_log "$screen: frame ${fw}x$fh at $fx,$fy in the work area ${wa_w}x$wa_h at $wa_x,$wa_y"
    ((fx >= wa_x && fy >= wa_y && fx + fw <= wa_x + wa_w && fy + fh <= wa_y + wa_h)) ||
        fl_fail "$screen: the window with its frame (${fw}x$fh at $fx,$fy) leaves the work area"
    gap_l=$((fx - wa_x)) gap_r=$((wa_x + wa_w - fx - fw))
    gap_t=$((fy - wa_y)) gap_b=$((wa_y + wa_h - fy - fh))
    ((gap_l - gap_r <= 1 && gap_r - gap_l <= 1 && gap_t - gap_b <= 1 && gap_b - gap_t <= 1)) ||
        fl_fail "$screen: the window is not centred (gaps $gap_l $gap_r $gap_t $gap_b)"

    fl_stop_game
done
fl_pass
