#!/usr/bin/env bash
# Under a window manager that never maps the game's window, the library waits
# for the window for good while it sets the graphics mode. SIGTERM or SIGHUP
# sent then still ends the game, within a few seconds, by the signal itself;
# nothing else could end it short of SIGKILL. (A manager that drops a map
# request it got while starting has been seen to leave the game so.)
source "$(dirname "$0")/lib.sh"
fl_setup
deafwm=$(fl_tool flakline_deafwm)
[[ -x $deafwm ]] || fl_skip "flakline_deafwm is not built"

wm_pid=""
uw_cleanup()
{
    fl_cleanup
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
}
trap uw_cleanup EXIT
coproc WM { "$deafwm" 2>&1; }
wm_pid=$WM_PID
read -r -t 10 -u "${WM[0]}" said || true
[[ $said == ready ]] || { fl_fail "the deaf window manager did not start: '$said'"; fl_pass; }

for signal in TERM HUP; do
    FL_GAME_LOG="$FL_ARTIFACTS/game-$signal.log"
    "$FL_GAME_DIR/flakline" --window >"$FL_GAME_LOG" 2>&1 &
    FL_GAME_PID=$!
    # Long enough for the library to be waiting on the window.
    sleep 2
    kill -0 "$FL_GAME_PID" 2>/dev/null || { fl_fail "the game ended before the signal: $(cat "$FL_GAME_LOG")"; continue; }
    win=$(xdotool search --class '^Flak Line$|^Allegro$' 2>/dev/null | head -1)
    [[ -n $win ]] && ! xwininfo -id "$win" | grep -q IsViewable ||
        fl_fail "the game's window is not waiting unmapped (window '${win:-none}')"
    kill -s "$signal" "$FL_GAME_PID"
    fl_wait_exit 5
    case $FL_EXIT in
    running)
        fl_fail "SIG$signal did not end the game waiting on its window within 5 s"
        fl_stop_game
        ;;
    $((128 + $(kill -l "$signal")))) fl_log "SIG$signal: ended by the signal" ;;
    *) fl_fail "SIG$signal: the game ended with $FL_EXIT, not by the signal" ;;
    esac
done
fl_pass
