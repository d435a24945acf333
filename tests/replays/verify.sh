#!/usr/bin/env bash
# Plays one kept replay back with --verify and compares the result with the
# line kept beside it: every checksum of the recording must hold, and the
# tick count and final score must be the recorded ones.
# Usage: verify.sh <game folder> <replay.flr>   (expects <replay>.expected)
set -uo pipefail
game=$1
replay=$2
expected=${replay%.flr}.expected
[[ -x $game/flakline ]] || { echo "no game built in '$game'"; exit 77; }

scratch=$(mktemp -d /tmp/flakline-verify-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config

got=$("$game/flakline" --verify "$replay")
status=$?
want=$(cat "$expected")
echo "got:      $got"
echo "expected: $want"
if ((status != 0)); then
    echo "verify: exit code $status"
    exit 1
fi
[[ $got == "$want" ]] || { echo "verify: the result differs from the recording"; exit 1; }
