#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the game through its normal shutdown, also
# while the mouse and keyboard are busy: exit code 0, never an abort, and no
# core file in the game folder. Another program holding the lock on the
# settings folder for the whole run freezes nothing: the menu follows the
# pointer while the save of the options waits, the save gives up with one
# line, the battle goes on drawing and SIGTERM still ends the game at once.
source "$(dirname "$0")/lib.sh"
fl_setup
copy=$(fl_game_copy)
FL_RUN_DIR=$copy
# An abort would leave its core in the game folder, the game's working folder.
ulimit -c unlimited 2>/dev/null

# Relative motion and key presses without pause, as a player would make them.
busy_input()
{
    while :; do
        xdotool mousemove_relative -- 30 20 mousemove_relative -- -30 -20 \
            keydown 2 keyup 2 2>/dev/null
    done
}

run=0
for round in 1 2 3; do
    for signal in TERM INT HUP; do
        run=$((run + 1))
        fl_start_game --window
        busy_input &
        input=$!
        # A different moment of the input stream each run.
        sleep "0.$((run * 7 % 10))"
        kill -s "$signal" "$FL_GAME_PID"
        fl_wait_exit 10
        rc=$FL_EXIT
        kill "$input" 2>/dev/null
        wait "$input" 2>/dev/null
        [[ $rc == 0 ]] || fl_fail "run $run, SIG$signal: exit code '$rc', expected 0"
        cp "$FL_GAME_LOG" "$FL_ARTIFACTS/run-$run.log"
        fl_stop_game
    done
done
# The lock is this shell's (fd 7), never the game's: the game is started
# with the descriptor closed.
settings=$XDG_CONFIG_HOME/flakline
mkdir -p "$settings"
exec 7<"$settings"
flock -n 7 || fl_fail "could not lock $settings"
tw=$(fl_bmp_width Menues/title.bmp)
fl_start_game --window 7<&-
# A new crosshair on the options page; leaving it asks for a save.
fl_crosshair_to 1000 308
fl_click
sleep 0.3
fl_crosshair_to $((tw + (1024 - tw) / 2 + 90)) 518
fl_click
fl_crosshair_to 1000 660
fl_click
# The save now tries the lock after each frame for a second: the main menu
# must follow the pointer meanwhile. A frame that waited for the lock would
# stand still for that second, with this motion queued behind it.
fl_shot saving-a
fl_move_mickeys -120 0
sleep 0.2
fl_shot saving-b
followed=$(fl_diff_pixels saving-a saving-b 1024x768+0+0)
fl_log "pixels changed in 0.2 s after the motion, the save waiting for the lock: $followed"
((followed > 50)) || fl_fail "the crosshair stood still while the save waited for the lock ($followed pixels)"
# Past the save's second, then Start; the first plane comes 2 s in.
sleep 1.5
fl_crosshair_to 1000 186
fl_click
sleep 2.5
fl_shot locked-a
sleep 1
fl_shot locked-b
moved=$(fl_diff_pixels locked-a locked-b 880x600+0+0)
fl_log "pixels changed in the sky in 1 s with the settings folder locked: $moved"
((moved > 50)) || fl_fail "the picture stood still with the settings folder locked ($moved pixels)"
# The battle's sky, where the main menu has its title art: nine tenths of
# the area, whatever plane crosses it.
sky=$(fl_count_near locked-b 400x200+100+20 155,155,255)
((sky > 72000)) || fl_fail "no battle on the screen ($sky sky pixels of 80000)"
started=$(date +%s%N)
kill -s TERM "$FL_GAME_PID"
fl_wait_exit 10
rc=$FL_EXIT
fl_log "SIGTERM to exit with the settings folder locked: $((($(date +%s%N) - started) / 1000000)) ms"
[[ $rc == 0 ]] || fl_fail "with the settings folder locked, SIGTERM: exit code '$rc', expected 0"
said=$(grep -c "cannot write the settings file.*lock" "$FL_GAME_LOG")
[[ $said == 1 ]] || fl_fail "$said lines on the locked settings file, expected 1"
fl_stop_game
exec 7<&-

cores=$(find "$copy" -maxdepth 1 -name 'core*')
[[ -z $cores ]] || fl_fail "core files in the game folder: $cores"
fl_pass
