#!/usr/bin/env bash
# Temporary files that a killed run left beside the settings, the high-score
# table and last.flr, and those of a screenshot or a best replay (named by
# the time), are removed at the next start once they are a minute old; a
# fresh one (another copy may be writing it), a link or a folder by the same
# name and the player's own files by other names stay.
source "$(dirname "$0")/lib.sh"
fl_setup
copy=$(fl_game_copy)
FL_RUN_DIR=$copy
config=$XDG_CONFIG_HOME/flakline
replays=$XDG_DATA_HOME/flakline/replays
pictures=$XDG_PICTURES_DIR/flakline
mkdir -p "$config" "$replays" "$pictures"

stale=("$config/settings.flaktmp-Ab12Cd" "$replays/last.flr.flaktmp-x9Y8z7"
    "$copy/Menues/high.txt.flaktmp-QQ11ww"
    "$pictures/flakline_2026-12-15_17-30-00.png.flaktmp-Pq7Rs8"
    "$replays/best-4200-20261215-173000.flr.flaktmp-Zz00aA")
kept=("$config/settings.flaktmp-fresh1" "$config/settings.backup" "$replays/mine.flr"
    "$pictures/holiday.png.flaktmp-Pq7Rs8" "$replays/best-42-odd.flr.flaktmp-Zz00aA")
for file in "${stale[@]}" "${kept[@]}"; do
    echo leftover >"$file"
done
echo outside >"$FL_ARTIFACTS/outside"
ln -s "$FL_ARTIFACTS/outside" "$replays/last.flr.flaktmp-LiNk00"
kept+=("$replays/last.flr.flaktmp-LiNk00")
mkdir "$pictures/flakline_2026-12-15_17-30-01.png.flaktmp-FoLdEr"
kept+=("$pictures/flakline_2026-12-15_17-30-01.png.flaktmp-FoLdEr")
# All old but the fresh one, kept[0].
touch -d '2 minutes ago' "${stale[@]}" "${kept[@]:1}"
touch -h -d '2 minutes ago' "$replays/last.flr.flaktmp-LiNk00"

fl_start_game --window
for file in "${stale[@]}"; do
    [[ ! -e $file ]] || fl_fail "a stale temporary file stayed: $file"
done
for file in "${kept[@]}"; do
    [[ -e $file || -L $file ]] || fl_fail "removed, but not a stale temporary file: $file"
done
[[ $(cat "$FL_ARTIFACTS/outside") == outside ]] || fl_fail "a link was followed"
fl_pass
