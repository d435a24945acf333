#!/usr/bin/env bash
# Start-up failures end the program with a message and exit code 1: without
# a display, and with a data file missing (which names the file), also for
# --verify. Also the command line: --help prints the usage, an unknown option
# or a missing value is refused, --version prints the project's version.
source "$(dirname "$0")/lib.sh"
fl_setup --no-data
game="$FL_GAME_DIR/flakline"

out=$("$game" --help 2>&1); rc=$?
[[ $rc == 0 && $out == *--window* ]] || fl_fail "--help gave $rc: $out"
out=$("$game" --fullscreen 2>&1 >/dev/null); rc=$?
[[ $rc == 2 && $out == *Usage* ]] || fl_fail "an unknown option gave $rc: $out"
out=$("$game" --record --window 2>&1 >/dev/null); rc=$?
[[ $rc == 2 && $out == *"--record needs a FILE"*Usage* ]] ||
    fl_fail "a value that looks like an option gave $rc: $out"
version=$(sed -n 's/^project(flakline VERSION \([0-9.]*\).*/\1/p' "$FLAKLINE_SOURCE_DIR/CMakeLists.txt")
out=$("$game" --version); rc=$?
[[ $rc == 0 && -n $version && $out == "Flak Line $version" ]] || fl_fail "--version gave $rc: $out"

# No display: the graphics cannot start, before any file is read.
out=$(env -u DISPLAY "$game" 2>&1); rc=$?
[[ $rc == 1 ]] || fl_fail "without a display the exit code is $rc, expected 1"
[[ $out == *"Graphics Initilization Failed"* ]] || fl_fail "without a display it said: $out"

# A data file removed from a copy of the game folder.
fl_require_data
copy=$(fl_game_copy)
rm "$copy/Textures/jet.bmp"
fl_run_to_exit "$copy" "$FL_ARTIFACTS/missing.log"
rc=$FL_EXIT
[[ $rc == 1 ]] || fl_fail "with a file missing the exit code is '$rc', expected 1"
grep -q "Textures/jet.bmp" "$FL_ARTIFACTS/missing.log" ||
    fl_fail "the message does not name Textures/jet.bmp: $(cat "$FL_ARTIFACTS/missing.log")"
# --verify checks the data as a normal start does.
out=$("$copy/flakline" --verify "$FLAKLINE_SOURCE_DIR/tests/replays/quiet.flr" 2>&1); rc=$?
[[ $rc == 1 && $out == *"Missing or unreadable data file: Textures/jet.bmp"* ]] ||
    fl_fail "--verify with a file missing gave $rc: $out"
fl_pass
