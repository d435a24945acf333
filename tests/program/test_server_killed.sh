#!/usr/bin/env bash
# The X server killed a moment after a battle starts, ten times with each
# presenter: every time the game ends at once with exit code 1 and the one
# line "the X server went away" on its output (no abort, no hang, no dump of
# X errors), and the run's replay kept as last.flr plays back whole.
source "$(dirname "$0")/lib.sh"
fl_setup
copy=$(fl_game_copy)
FL_RUN_DIR=$copy
# An abort would leave its core in the game folder, the game's working folder.
ulimit -c unlimited 2>/dev/null

run=0
for renderer in soft gl; do
    for ((round = 1; round <= 10; round++)); do
        run=$((run + 1))
        fl_start_game --window --renderer "$renderer"
        # Start: the crosshair begins in the top-left corner, so the way
        # through the corner that fl_crosshair_to takes is not needed.
        fl_move_mickeys $((1000 * 10 / FL_MOUSE_SPEED)) $((186 * 10 / FL_MOUSE_SPEED))
        sleep 0.2
        fl_click
        fl_wait_pixel 700 60 155,155,255 || fl_fail "$renderer-$round: no battle after Start"
        # A different moment of the battle's first second each run.
        sleep "0.$((run * 7 % 10))"
        fl_lose_display "$renderer-$round" "the X server went away" fl_kill_xvfb
        fl_start_xvfb
    done
done
cores=$(find "$copy" -maxdepth 1 -name 'core*')
[[ -z $cores ]] || fl_fail "core files in the game folder: $cores"
fl_pass
