#!/usr/bin/env bash
# A whole game ended through the pause screen's end button with a score that
# enters the table: the name prompt shows, a typed name is stored, the scores
# page shows it highlighted with the game's figures, and after a restart the
# scores page opened from the menu shows the same row lit and the last game's
# figures again, kept beside the replays; the game is kept as a best replay
# that --verify checks. The game runs in a
# copy of the game folder whose high-score file has -1 as its lowest score,
# so even a game ended at once (score 0) enters.
source "$(dirname "$0")/lib.sh"
fl_setup

fl_use_low_score_copy
run=$FL_RUN_DIR
# The game insists on ALSA; without a sound card it plays into nothing.
echo 'pcm.!default { type null }' >"$FL_ARTIFACTS/null.conf"
export ALSA_CONFIG_PATH="$FL_ARTIFACTS/null.conf"

tw=$(fl_bmp_width Menues/title.bmp)
back_y=660        # inside the back / continue button, 605..714
yellow=255,255,0
row0="260x8+$((tw + 50))+475"        # the lowest row of the scores page
prompt="560x8+$((tw + 60))+157"      # "New High Score please enter your name:"
name_line="560x8+$((tw + 60))+182"   # the typed name

fl_start_game --window

# The table as read from the prepared file.
fl_crosshair_to 1000 430          # Scores, third button of the main menu
fl_click
sleep 0.4
fl_shot scores-before
fl_crosshair_to 1000 $back_y
fl_click
sleep 0.3

# Start, play a moment, pause, end the game.
fl_crosshair_to 1000 186
fl_click
sleep 1.5
fl_key Escape
sleep 0.3
fl_shot paused
# The pause page's two buttons cover the middle of the sky, one above the other.
sky=$(fl_count_near paused "200x60+412+339" 155,155,255 8)
((sky < 200 * 60 / 10)) || fl_fail "no pause buttons drawn ($sky sky pixels where they stand)"
fl_crosshair_to 512 354           # the end-game button, 339..369
fl_click
sleep 0.4
fl_shot game-over
(( $(fl_count_near game-over "$prompt" $yellow) > 50 )) || fl_fail "no name prompt on the game-over screen"

for letter in z e d; do
    fl_key "$letter"
done
sleep 0.3
fl_shot named
(( $(fl_diff_pixels game-over named "$name_line") > 20 )) || fl_fail "the typed name does not show"

fl_crosshair_to 1000 $back_y      # continue
fl_click
sleep 0.5
fl_shot scores-after
(( $(fl_diff_pixels scores-before scores-after "$row0") > 20 )) ||
    fl_fail "the scores page's lowest row did not change"
# The new row stands out in yellow, with the game's figures under the table.
lit=$(fl_count_near scores-after "$row0" $yellow 40)
((lit > 20)) || fl_fail "the new row is not highlighted ($lit yellow pixels)"
(( $(fl_count_near scores-after "400x8+$((tw + 50))+505" $yellow 40) > 50 )) ||
    fl_fail "no figures of the game under the table"

first=$(head -1 "$run/Menues/high.txt")
[[ $first == "ZED 0" ]] || fl_fail "first row of the file is '$first', expected 'ZED 0'"
second=$(sed -n 2p "$run/Menues/high.txt")
[[ $second == "Aldous_Pennick 300" ]] || fl_fail "second row of the file is '$second'"
rows=$(wc -l <"$run/Menues/high.txt")
[[ $rows == 10 ]] || fl_fail "the file holds $rows rows, expected 10"
[[ ! -e $run/Menues/high.txt.tmp ]] || fl_fail "a temporary file was left beside the table"

# Back to the menu, then a new run of the program reads the table again.
fl_crosshair_to 1000 $back_y
fl_click
sleep 0.3
fl_shot menu-again
fl_expect_pixel menu-again $((tw + 40)) 125 0,0,0
fl_stop_game

# The game that entered the table is kept as a best replay of its own: the
# whole run naming that game, watched from its battle, which began after the
# scores page was visited; --verify checks that it ended with its score.
best=("$XDG_DATA_HOME"/flakline/replays/best-0-*.flr)
[[ ${#best[@]} == 1 && -f ${best[0]} ]] || fl_fail "not one best replay of the game: ${best[*]}"
said=$("$run/flakline" --verify "${best[0]}")
fl_log "--verify ${best[0]##*/}: $said"
span='^replay ok: [0-9]+ ticks, score 0 \(game 1 of the run, ticks ([0-9]+) to ([0-9]+)\)$'
[[ $said =~ $span ]] && ((BASH_REMATCH[1] > 0 && BASH_REMATCH[2] > BASH_REMATCH[1])) ||
    fl_fail "--verify of the best replay said '$said'"

fl_start_game --window
fl_crosshair_to 1000 430
fl_click
sleep 0.4
fl_shot scores-restarted
# The same row again, still lit: as many yellow pixels.
again=$(fl_count_near scores-restarted "$row0" $yellow 40)
((again == lit)) ||
    fl_fail "after a restart the lowest row has $again yellow pixels, $lit before"
[[ -s $XDG_DATA_HOME/flakline/replays/last-game ]] || fl_fail "no last-game file beside the replays"
fl_log "kept: $(tr '\n' ' ' <"$XDG_DATA_HOME/flakline/replays/last-game")"
figures=$(fl_count_near scores-restarted "560x72+$((tw + 50))+505" $yellow 40)
((figures > 200)) || fl_fail "after a restart no figures of the last game under the table ($figures)"
fl_pass
