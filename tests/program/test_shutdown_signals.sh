#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the game through its normal shutdown, also
# while the mouse and keyboard are busy: exit code 0, never an abort, and no
# core file in the game folder.
source "$(dirname "$0")/lib.sh"
fl_setup
copy=$(fl_game_copy)
FL_RUN_DIR=$copy
# An abort would leave its core in the game folder, the game's working folder.
ulimit -c unlimited 2>/dev/null
# Run against the sanitizer build, the sound library's own leaks at exit would
# turn every exit code into 1.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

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
cores=$(find "$copy" -maxdepth 1 -name 'core*')
[[ -z $cores ]] || fl_fail "core files in the game folder: $cores"
fl_pass
