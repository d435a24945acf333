#!/usr/bin/env bash
# A session recorded with --record plays back with --replay exactly as it was
# played: screenshots taken at the same moments of both runs, while the
# screen holds still (a pause, the name entry), are identical. The playback
# ignores the real mouse, writes neither the high scores nor a replay of its
# own, and exits with 0 at the end of the file. A run without --record keeps
# itself as last.flr in the player's data folder.
source "$(dirname "$0")/lib.sh"
fl_setup

run=$(fl_game_copy)
export FL_RUN_DIR=$run
fl_write_low_table "$run/Menues/high.txt"
flr="$FL_ARTIFACTS/session.flr"
whole=1024x768+0+0
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }
# Sleeps until $2 seconds after the moment $1.
until_offset() { sleep "$(awk -v a="$1" -v o="$2" -v b="$(now)" 'BEGIN { d = a + o - b; print (d > 0 ? d : 0) }')"; }

fl_start_game --window --record "$flr"
t0=$(now)
# Relative moves from known places keep the session short: the crosshair
# moves speed / 10 = half a pixel per mickey.
fl_crosshair_to 1000 186          # Start
fl_click
sleep 2
fl_click                          # a shell towards the panel's edge
fl_key 3                          # a cannon, if the stock allows
sleep 1
fl_key Escape
sleep 1
fl_shot rec-paused-early
sleep 0.5
fl_shot rec-paused
paused_at=$(since "$t0")
sleep 1.5
fl_crosshair_to 512 384           # resume
fl_click
sleep 2
fl_key Escape
fl_move_mickeys 0 -60             # (512, 354): end the game
fl_click
fl_key a
fl_key b
sleep 1
fl_shot rec-over
over_at=$(since "$t0")
sleep 1.5
fl_move_mickeys 976 612           # (1000, 660): continue to the scores
fl_click
fl_click                          # back to the main menu
fl_move_mickeys 0 40              # (1000, 680): exit
fl_click
fl_wait_exit 10
rc=$FL_EXIT
[[ $rc == 0 ]] || fl_fail "the recording run ended with '$rc'"
[[ -s $flr ]] || fl_fail "--record wrote no replay"
(($(fl_diff_pixels rec-paused-early rec-paused $whole) == 0)) ||
    fl_fail "the paused screen changes: no fixed moment to compare"
grep -q '^AB ' "$run/Menues/high.txt" || fl_fail "the recorded game did not store its name"

fl_log "shots at ${paused_at}s and ${over_at}s"
fl_write_low_table "$run/Menues/high.txt"
cp "$run/Menues/high.txt" "$FL_ARTIFACTS/high-before.txt"
# The recorded game's figures are the only file the recording run keeps in
# the player's data folder; the playback must leave it as it is.
data_before=$(find "$XDG_DATA_HOME" -type f -exec md5sum {} + | sort)
fl_start_game --window --replay "$flr"
t0=$(now)
# The real mouse moves and clicks: the playback must not notice.
xdotool mousemove_relative -- 100 100
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
until_offset "$t0" "$paused_at"
fl_shot play-paused
until_offset "$t0" "$over_at"
fl_shot play-over
fl_wait_exit 60
rc=$FL_EXIT
[[ $rc == 0 ]] || fl_fail "the playback ended with '$rc' (60 s after the last shot)"

for moment in paused over; do
    diff=$(fl_diff_pixels "rec-$moment" "play-$moment" $whole)
    ((diff == 0)) || fl_fail "the $moment screen differs from the recording in $diff pixels"
done
cmp -s "$run/Menues/high.txt" "$FL_ARTIFACTS/high-before.txt" ||
    fl_fail "the playback wrote the high-score file"
[[ $(find "$XDG_DATA_HOME" -type f -exec md5sum {} + | sort) == "$data_before" ]] ||
    fl_fail "a replay run wrote into the player's data folder"

# Without --record the run is kept as last.flr, and it verifies.
fl_start_game --window
fl_crosshair_to 1000 680
fl_click
fl_wait_exit 10
rc=$FL_EXIT
[[ $rc == 0 ]] || fl_fail "the plain run ended with '$rc'"
last="$XDG_DATA_HOME/flakline/replays/last.flr"
result=$("$run/flakline" --verify "$last")
[[ $result == "replay ok: "*" ticks, score 0" ]] || fl_fail "last.flr: '$result'"
fl_pass
