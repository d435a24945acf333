#!/usr/bin/env bash
# Start-up failures end the program with a message and exit code 1: without
# a display, and with a data file missing (which names the file). Also the
# command line: --help prints the usage, an unknown option is refused.
source "$(dirname "$0")/lib.sh"
fl_setup --no-data
game="$FL_GAME_DIR/flakline"

out=$("$game" --help 2>&1); rc=$?
[[ $rc == 0 && $out == *--window* ]] || fl_fail "--help gave $rc: $out"
out=$("$game" --fullscreen 2>&1 >/dev/null); rc=$?
[[ $rc == 2 && $out == *Usage* ]] || fl_fail "an unknown option gave $rc: $out"

# No display: the graphics cannot start, before any file is read.
out=$(env -u DISPLAY "$game" 2>&1); rc=$?
[[ $rc == 1 ]] || fl_fail "without a display the exit code is $rc, expected 1"
[[ $out == *"Graphics Initilization Failed"* ]] || fl_fail "without a display it said: $out"

# A data file removed from a copy of the game folder.
fl_require_data
copy="$FL_ARTIFACTS/game"
cp -r "$FL_GAME_DIR" "$copy"
rm "$copy/Textures/jet.bmp"
FL_RUN_DIR=$copy
"$copy/flakline" --window >"$FL_ARTIFACTS/missing.log" 2>&1 &
FL_GAME_PID=$!
# Under X the library shows the message in a dialog that waits for OK.
for ((i = 0; i < 100; i++)); do
    kill -0 "$FL_GAME_PID" 2>/dev/null || break
    dialog=$(xdotool search --class xmessage 2>/dev/null | head -1)
    if [[ -n $dialog ]]; then
        sleep 0.3
        fl_shot dialog
        xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
    fi
    sleep 0.1
done
fl_wait_exit 5
rc=$FL_EXIT
[[ $rc == 1 ]] || fl_fail "with a file missing the exit code is '$rc', expected 1"
grep -q "Textures/jet.bmp" "$FL_ARTIFACTS/missing.log" ||
    fl_fail "the message does not name Textures/jet.bmp: $(cat "$FL_ARTIFACTS/missing.log")"
fl_pass
