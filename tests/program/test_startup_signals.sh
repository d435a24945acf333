#!/usr/bin/env bash
# SIGTERM or SIGHUP at any moment of start-up (inside the library's start,
# while the display opens and modules load) ends the game without a crash: 50
# runs, each signalled at a random moment of its first 50 ms from exec. A run
# ends with exit code 0, or - signalled before the program's own code runs at
# all, or while the library sets the graphics mode - by the signal itself;
# never by an abort or a crash, and no core file. Under a busy X server the
# library now and then fails to start in such runs (exit code 1, "Graphics
# Initilization Failed"), with or without the signal handling of the game;
# that is a clean refusal and counts as one. (SIGINT is not sent: a shell
# script starts background commands with SIGINT ignored, so a SIGINT before
# the game's handler is in place is rightly ignored.)
source "$(dirname "$0")/lib.sh"
fl_setup
copy=$(fl_game_copy)
ulimit -c unlimited 2>/dev/null

runs=50
clean=0
early=0
refused=0
for ((run = 1; run <= runs; run++)); do
    signal=TERM
    ((run % 2)) || signal=HUP
    delay=$(printf '0.%03d' $((RANDOM % 50)))
    "$copy/flakline" --window >"$FL_ARTIFACTS/run-$run.log" 2>&1 &
    FL_GAME_PID=$!
    # The moments count from the game's start, not from the fork: bash's
    # child loses a signal now and then in the microseconds before it
    # becomes the program (so does any command: 2 of 300 "sleep"s survived
    # a SIGHUP sent at once), and that loss is the shell's, not the game's.
    for ((wait = 0; wait < 1000; wait++)); do
        [[ /proc/$FL_GAME_PID/exe -ef $copy/flakline ]] && break
    done
    sleep "$delay"
    kill -s "$signal" "$FL_GAME_PID" 2>/dev/null
    fl_wait_exit 15
    rc=$FL_EXIT
    case $rc in
        0) clean=$((clean + 1)) ;;
        # Killed by the signal itself, without a core: before main, when no
        # handler of any kind is in place, or while the library sets the
        # graphics mode, where the game lets the signal end it at once.
        129 | 143) early=$((early + 1)) ;;
        1) if grep -q "Graphics Initilization Failed" "$FL_ARTIFACTS/run-$run.log"; then
            refused=$((refused + 1))
        else
            fl_fail "run $run, SIG$signal after ${delay}s: exit code 1 (see run-$run.log)"
        fi ;;
        running)
            # Where every thread stands, for whoever looks into the failure.
            if command -v gdb >/dev/null; then
                gdb -batch -p "$FL_GAME_PID" -ex "thread apply all bt" \
                    >"$FL_ARTIFACTS/run-$run.backtrace" 2>&1
            fi
            fl_fail "run $run, SIG$signal after ${delay}s: still running after 15 s" \
                "(threads in run-$run.backtrace)"
            fl_stop_game
            ;;
        *) fl_fail "run $run, SIG$signal after ${delay}s: exit code $rc (see run-$run.log)" ;;
    esac
done
cores=$(find "$copy" "$PWD" -maxdepth 1 -name 'core*' 2>/dev/null)
[[ -z $cores ]] || fl_fail "core files: $cores"
fl_log "$runs runs: $clean ended with exit code 0, $early by the signal (before main or" \
    "while the mode was set), $refused with the library refusing to start"
fl_pass
