#!/usr/bin/env bash
# One scenario of the corpus: the game verifies its replay (every checksum,
# the tick count and score in <name>.expected), and the scenario tool plays
# the script again, which must write the same replay. On a deliberate change
# of play, re-stamp (see HACKING.md) and say why in the commit.
# Usage: check.sh <game folder> <flakline_scenario> <name>
set -uo pipefail
game=$1
tool=$2
name=$3
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/../replays/verify.sh" "$game" "$here/$name.flr" || exit $?
FLAKLINE_GAME_DIR=$game "$tool" check "$here" "$name"
