#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
# Extra arguments go to the game, e.g. ./play.sh --window
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh"
exec "$root/build/game/flakline" "$@"
