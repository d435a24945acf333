#!/usr/bin/env bash
# Watching a kept replay from the scores page, and the title page's demo. The
# player's replays folder holds a best replay (the demo the build shipped, kept
# under a best name whose score is a row of the table): the scores page marks
# that row, a click on it plays the game with its bar at the bottom of the
# battlefield. Space holds the picture still; the bar's time line moves about
# four times as far in the same time at 4x as at 1x; Shift+Right skips 30 s;
# Esc goes back to the scores page. Then the title page, left alone for 30 s,
# plays the demo with "DEMO" at the top, and a key brings the title page back.
source "$(dirname "$0")/lib.sh"
fl_setup

run=$(fl_game_copy)
export FL_RUN_DIR=$run
score=1110
{
    echo "LOW -1"
    for s in 300 500 700 900 $score 1300 1500 1700 1900; do
        echo "Aldous_Pennick $s"
    done
} >"$run/Menues/high.txt"
replays="$XDG_DATA_HOME/flakline/replays"
mkdir -p "$replays"
cp "$run/demo.flr" "$replays/best-$score-20270101-120000.flr"
data_before=$(find "$XDG_DATA_HOME" -type f -exec md5sum {} + | sort)

tw=$(fl_bmp_width Menues/title.bmp)
row_y=328                               # the row of $score, the sixth from the bottom
mark="120x8+$((tw + 400))+325"          # its "[watch]" beside the table
field="894x740+0+0"                     # the battlefield above the bar
track="894x1+0+754"                     # the bar's line of the time watched
demo_words="128x32+383+24"              # "DEMO", four times the font's size
cyan=0,200,255
yellow=255,255,0
length=$("$run/flakline" --verify "$run/demo.flr" | sed -n 's/^replay ok: \([0-9]*\) ticks.*/\1/p')
[[ -n $length ]] || fl_fail "the shipped demo does not verify"

fl_start_game --window
fl_crosshair_to 1000 430                # Scores
fl_click
sleep 0.5
fl_shot scores
(($(fl_count_near scores "$mark" $cyan) > 20)) || fl_fail "no watch mark beside the row of $score"

fl_crosshair_to $((tw + 100)) $row_y
fl_click
sleep 1
fl_shot watching
(($(fl_count_near watching "$mark" $cyan) < 5)) || fl_fail "the click on the row did not start watching"
(($(fl_count_near watching "894x14+0+754" $yellow 8) > 50)) || fl_fail "no bar at the bottom of the battlefield"

# The time line's length, read while paused, where the bar stays up.
paused_track() {
    fl_key space
    sleep 0.3
    fl_shot "$1"
    fl_count_near "$1" "$track" $yellow 8
}
resume_for() {
    fl_key space
    sleep "$1"
}
p0=$(paused_track paused-a)
sleep 1
fl_shot paused-b
(($(fl_diff_pixels paused-a paused-b "$field") == 0)) || fl_fail "the paused battlefield moves"
resume_for 2
p1=$(paused_track at-1x)
fl_key plus
fl_key plus
fl_key plus                             # 1x, 2x, 4x, 8x
fl_key minus                            # back to 4x
resume_for 2
p2=$(paused_track at-4x)
slow=$((p1 - p0))
fast=$((p2 - p1))
fl_log "time line moved $slow px at 1x and $fast px at 4x in the same time ($length ticks in all)"
((slow > 5)) || fl_fail "the game did not move at 1x ($slow px)"
((fast * 10 >= slow * 30 && fast * 10 <= slow * 50)) ||
    fl_fail "4x moved $fast px where 1x moved $slow px: not about four times as far"

xdotool keydown Shift_L
fl_key Right
xdotool keyup Shift_L
sleep 0.3
fl_shot skipped
p3=$(fl_count_near skipped "$track" $yellow 8)
expect=$((750 * 894 / length))
fl_log "30 s ahead moved the time line from $p2 to $p3 px (expected $expect more)"
((p3 - p2 >= expect - 3 && p3 - p2 <= expect + 3)) || fl_fail "Shift+Right did not skip 30 s"

fl_key Escape
sleep 0.5
fl_shot back-to-scores
(($(fl_count_near back-to-scores "$mark" $cyan) > 20)) || fl_fail "Esc did not return to the scores page"

fl_crosshair_to 1000 660                # back to the title page
fl_click
sleep 0.5
fl_shot title
# The 30 s are counted in ticks (the unit test holds them to the tick); here
# the demo must not come within 10 s, and must come within 45 s, which leaves
# room for a busy machine's late shots.
sleep 10
fl_shot title-later
(($(fl_count_near title-later "$demo_words" $yellow) < 20)) || fl_fail "the demo started early"
for ((i = 0; i < 35; i++)); do
    sleep 1
    fl_shot demo
    (($(fl_count_near demo "$demo_words" $yellow) > 200)) && break
done
fl_log "the demo showed $((i + 11)) s after the title page's shot"
(($(fl_count_near demo "$demo_words" $yellow) > 200)) || fl_fail "no demo after 30 s on the title page"
fl_key a
sleep 0.5
fl_shot title-again
(($(fl_diff_pixels title title-again 1024x768+0+0) == 0)) || fl_fail "a key did not bring the title page back"

fl_stop_game
[[ $(find "$XDG_DATA_HOME" -type f -exec md5sum {} + | sort | grep -v last) == "$(grep -v last <<<"$data_before")" ]] ||
    fl_fail "watching changed the player's data folder"
fl_pass
