#!/usr/bin/env bash
# In a window on the small desktops of laptops (1366x768, 1280x720) under a
# window manager (openbox): the window with the manager's frame fits the work
# area and starts in its middle, so no part of the picture is pushed off the
# screen; the manager knows it by the game's class from its first map
# (openbox keeps that one as _OB_APP_CLASS). The pointer, outside the window
# when the game starts, is brought into it while the window has the focus: a
# click meant for the game does not land on the desktop, and F12 still
# reaches the game after it, as it does with the pointer on the title bar.
source "$(dirname "$0")/lib.sh"
for tool in openbox xprop xmessage xwininfo; do
    command -v $tool >/dev/null || fl_skip "$tool is not installed"
done
FL_XVFB_SCREEN=1366x768x24
fl_setup

other_pid=""
sd_cleanup()
{
    [[ -n $other_pid ]] && kill "$other_pid" 2>/dev/null
    fl_cleanup
}
trap sd_cleanup EXIT

for screen in 1366x768 1280x720; do
    [[ $screen == "${FL_XVFB_SCREEN%x24}" ]] || fl_restart_xvfb ${screen}x24
    fl_start_openbox
    # Where a player's pointer might be: on the desktop right of the window.
    xdotool mousemove $((${screen%x*} - 5)) 300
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

    # The game has the focus from its start; the pointer is inside its window.
    focus=$(xdotool getwindowfocus 2>/dev/null)
    [[ $focus == "$game" ]] || fl_fail "$screen: the game started without the focus ($focus)"
    fl_move_mickeys 40 0
    eval "$(xdotool getmouselocation --shell)"
    ((X >= fx + left && X < fx + left + WIDTH && Y >= fy + top && Y < fy + top + HEIGHT)) ||
        fl_fail "$screen: the pointer stays outside the focused window, at $X,$Y"
    fl_click
    sleep 0.3
    focus=$(xdotool getwindowfocus 2>/dev/null)
    [[ $focus == "$game" ]] || fl_fail "$screen: a click took the focus from the game to $focus"
    rm -rf "$XDG_PICTURES_DIR"
    fl_key F12
    sleep 0.5
    shots=$(ls "$XDG_PICTURES_DIR"/flakline/*.png 2>/dev/null | wc -l)
    ((shots == 1)) || fl_fail "$screen: F12 after the click saved $shots screenshots, expected 1"

    # Keys go to the focused window wherever the pointer is: here on the
    # title bar, pressed there to give the game the focus back, which holds
    # the pointer for the manager until it is let go.
    if [[ $screen == 1366x768 ]]; then
        xmessage -geometry 200x60+0+0 "another window" &
        other_pid=$!
        other=$(timeout 5 xdotool search --sync --onlyvisible --class xmessage 2>/dev/null | head -1)
        xdotool windowactivate --sync "$other" 2>/dev/null
        sleep 0.5
        xdotool mousemove $((fx + 300)) $((fy + top / 2))
        sleep 0.3
        xdotool mousedown 1
        sleep 0.3
        focus=$(xdotool getwindowfocus 2>/dev/null)
        [[ $focus == "$game" ]] || fl_fail "a press on the title bar left the focus at $focus"
        rm -rf "$XDG_PICTURES_DIR"
        xdotool keydown F12
        sleep 0.15
        xdotool keyup F12
        sleep 0.5
        xdotool mouseup 1
        shots=$(ls "$XDG_PICTURES_DIR"/flakline/*.png 2>/dev/null | wc -l)
        ((shots == 1)) ||
            fl_fail "F12 with the pointer on the title bar saved $shots screenshots, expected 1"
        kill "$other_pid" 2>/dev/null
        wait "$other_pid" 2>/dev/null
        other_pid=""
    fi
    fl_stop_game
done
fl_pass
