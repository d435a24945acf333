#!/usr/bin/env bash
# Records the kept replays by driving the real game under a private Xvfb with
# xdotool, exactly as a player would: one scenario per replay. Run it again
# when a deliberate change of the game's behaviour changes a replay, and say
# why in the commit. Each replay gets its .expected line from --verify, after
# the score was checked against the high-score file the live run wrote.
#   FLAKLINE_GAME_DIR=build/game FLAKLINE_SOURCE_DIR=. bash tests/replays/record.sh [name...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../program/lib.sh"
fl_setup

tw=$(fl_bmp_width Menues/title.bmp)
cx=$((tw + (1024 - tw) / 2))   # centre line of the pages
start_y=186
options_y=308
scores_y=430
credits_y=550
exit_y=680
back_y=660
end_y=354      # pause screen: end the game
resume_y=384   # pause screen: go on

# A copy of the game folder whose lowest high score is -1, so that every
# game enters the table and asks for a name.
run_dir="$FL_ARTIFACTS/game"
cp -a "$FL_GAME_DIR" "$run_dir"
export FL_RUN_DIR=$run_dir

at() { fl_crosshair_to "$1" "$2"; }
click_at()
{
    at "$1" "$2"
    fl_click
    sleep 0.3
}
hold_key()
{
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep 0.2
}

# Waits until the game-over screen's "Final Score" line shows (yellow text
# right of the title art), at most $1 seconds.
wait_game_over()
{
    local i
    for ((i = 0; i < $1; i++)); do
        fl_shot .poll
        (($(fl_count_near .poll "200x12+$((tw + 60))+115" 255,255,0 40) > 10)) && return 0
        sleep 1
    done
    fl_fail "the game did not end within $1 s"
    return 1
}

# No input at all during the game: the enemy wins on its own.
scenario_quiet()
{
    click_at 1000 $start_y
    wait_game_over 240
    click_at 1000 $back_y   # continue to the scores
    click_at 1000 $back_y   # back to the main menu
    click_at 1000 $exit_y
}

# The front-end pages only.
scenario_menus()
{
    click_at 1000 $credits_y
    sleep 0.5
    click_at 1000 $back_y
    click_at 1000 $scores_y
    sleep 0.5
    click_at 1000 $back_y
    click_at 1000 $options_y
    sleep 0.5
    click_at 1000 $back_y
    click_at 1000 $exit_y
}

# Every control: the options, all three placements, cannon fire, sabot, the
# nests, pause and resume, the name entry, and a faster mouse at the end.
scenario_long()
{
    click_at 1000 $options_y
    click_at $((cx + 90)) 318    # next tune
    click_at $((cx - 90)) 368    # quieter
    click_at "$cx" 420           # swap the speakers
    click_at $((cx + 90)) 518    # next crosshair
    fl_shot long-options
    click_at 1000 $back_y
    click_at 1000 $start_y

    # The first plane's bombs end an unattended game in about 20 s, so every
    # control is used at once, with short relative moves from Start (1000,
    # 186); a move of 2 mickeys is one pixel.
    fl_click                     # a shell
    hold_key space 0.2           # a sabot round ...
    fl_click                     # ... fired
    xdotool mousedown 3          # the nests, sweeping left
    fl_move_mickeys -800 -100
    xdotool mouseup 3
    fl_move_mickeys -400 900     # (400, 636), over the grass
    hold_key 3 0.2               # a cannon
    fl_move_mickeys 200 0
    hold_key 2 0.2               # a nest
    fl_move_mickeys 200 0
    hold_key 1 0.2               # a mine field
    hold_key Escape 0.2
    sleep 1
    click_at 512 $resume_y
    local x
    for x in 200 600 800; do
        click_at $x 200
    done
    wait_game_over 120
    sleep 0.5
    fl_shot long-over
    local letter
    for letter in a c e space x BackSpace; do
        fl_key "$letter"
    done
    click_at 1000 $back_y        # continue to the scores
    click_at 1000 $back_y
    click_at 1000 $options_y
    click_at $((cx + 90)) 468    # faster mouse: 6 tenths of a pixel per mickey
    # From here on steps are only roughly 0.6 pixels per mickey; the back
    # button (605..714) and below it Exit (620..729) are tall enough.
    fl_move_mickeys 0 320        # about 190 pixels down, onto Back
    fl_click
    sleep 0.3
    fl_click                     # the same place on the main menu is Exit
}

names=("$@")
((${#names[@]})) || names=(quiet menus long)
for name in "${names[@]}"; do
    flr="$FL_ARTIFACTS/$name.flr"
    fl_write_low_table "$run_dir/Menues/high.txt"
    fl_start_game --window --record "$flr"
    "scenario_$name"
    fl_wait_exit 20
    rc=$FL_EXIT
    if [[ $rc != 0 ]]; then
        fl_shot "$name-stuck"
        fl_fail "$name: the game ended with '$rc'"
        fl_stop_game
        continue
    fi
    line=$("$FL_GAME_DIR/flakline" --verify "$flr") || { fl_fail "$name: $line"; continue; }
    fl_log "$name: $line"
    # The live run's own account of its score: the row it wrote to the table.
    score=${line##* }
    if ! grep -q " $score\$" "$run_dir/Menues/high.txt"; then
        fl_fail "$name: the live game did not store the score $score"
        continue
    fi
    cp "$flr" "$here/$name.flr"
    echo "$line" >"$here/$name.expected"
done
fl_pass
