#!/usr/bin/env bash
# Another client takes the game's window during a battle, with each
# presenter: it destroys the top-level window, or the library's window inside
# it, or kills the game's connection (xkill). The game ends as when the X
# server goes: exit code 1, one line, the replay kept as last.flr playing
# back whole. A killed connection takes the window with it; which of the two
# the game notices first is a matter of timing, so either line is right.
source "$(dirname "$0")/lib.sh"
fl_setup

SERVER_GONE="the X server went away"
WINDOW_GONE="the game's window was destroyed"

# The top-level window the window manager would handle, and the library's
# window inside it.
wt_frame() { xdotool search --name '^Flak Line$' 2>/dev/null | head -1; }
wt_inner() { xwininfo -children -id "$(wt_frame)" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -1; }
wt_close_frame() { xdotool windowclose "$(wt_frame)"; }
wt_close_inner() { xdotool windowclose "$(wt_inner)"; }
wt_kill_client() { xdotool windowkill "$(wt_frame)"; }

for renderer in soft gl; do
    for taking in close_frame close_inner kill_client; do
        fl_start_game --window --renderer "$renderer"
        fl_move_mickeys $((1000 * 10 / FL_MOUSE_SPEED)) $((186 * 10 / FL_MOUSE_SPEED))
        sleep 0.2
        fl_click
        fl_wait_pixel 700 60 155,155,255 || fl_fail "$renderer-$taking: no battle after Start"
        line=$WINDOW_GONE
        [[ $taking == kill_client ]] && line="$SERVER_GONE|$WINDOW_GONE"
        fl_lose_display "$renderer-$taking" "$line" "wt_$taking"
    done
done
fl_pass
