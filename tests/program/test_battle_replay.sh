#!/usr/bin/env bash
# A later battle, seen through the real program in a window: the minefield
# scenario (tests/scenarios) played back. The bot holds out until the first
# mine field comes into stock (40 s into the game), places it with key 1 on
# the grass at x 250, and shoots until the score rises; the run ends paused,
# the crosshair over the field. Against the first screenshot of the
# battlefield, the last one before the game exits shows the score risen and
# the mine field on the ground. A playback reads no real input, so this runs
# beside other tests; test_battle plays the start of a battle by hand.
source "$(dirname "$0")/lib.sh"
fl_setup

W=1024
H=768
SKY=155,155,255
MARKER_REFUSED=200,0,0
MARKER_Y=$((H - 14))             # inside the marker triangle, near its base
SCORE_BOX="106x26+$((W - 125))+42"

fl_start_game --window --replay "$FLAKLINE_SOURCE_DIR/tests/scenarios/minefield.flr"
# Screenshots until the game ends; the battlefield's are those with sky along
# the top. The paused end lasts 10 s, longer than a screenshot takes on a busy
# machine, so the latest of them shows it.
shots=0
while kill -0 "$FL_GAME_PID" 2>/dev/null && ((shots < 400)); do
    fl_shot "replay-$shots" 2>/dev/null || break
    shots=$((shots + 1))
    sleep 0.5
done
battlefield() { (($(fl_count_near "replay-$1" "880x100+0+0" "$SKY" 8) > 880 * 100 / 2)); }
for ((i = 0; i < shots; i++)); do
    if battlefield "$i"; then
        cp "$FL_ARTIFACTS/replay-$i.png" "$FL_ARTIFACTS/replay-first.png"
        break
    fi
done
for ((j = shots - 1; j > i; j--)); do
    if battlefield "$j"; then
        cp "$FL_ARTIFACTS/replay-$j.png" "$FL_ARTIFACTS/replay-last.png"
        break
    fi
done
rm -f "$FL_ARTIFACTS"/replay-[0-9]*.png
fl_wait_exit 10
[[ $FL_EXIT == 0 ]] || fl_fail "the replay did not end with exit code 0 ($FL_EXIT)"
[[ -f $FL_ARTIFACTS/replay-first.png && -f $FL_ARTIFACTS/replay-last.png ]] ||
    fl_fail "no two screenshots of the replayed battle"
if [[ -f $FL_ARTIFACTS/replay-first.png && -f $FL_ARTIFACTS/replay-last.png ]]; then
    # The score of 0 at the start has changed.
    risen=$(fl_diff_pixels replay-first replay-last "$SCORE_BOX")
    ((risen > 0)) || fl_fail "the score did not change during the replayed battle"
    # Open grass at the start, taken by the mine field at the end.
    fl_expect_pixel replay-last 250 "$MARKER_Y" "$MARKER_REFUSED"
    ground=$(fl_diff_pixels replay-first replay-last "60x16+220+700")
    ((ground > 30)) || fl_fail "no mine field drawn on the ground at x 250 ($ground pixels)"
fi
fl_pass
