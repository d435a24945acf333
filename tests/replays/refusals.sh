#!/usr/bin/env bash
# --verify and --replay refuse a file that is not a sound replay, and --record
# a target it cannot write, with one line naming the file and the problem, and
# exit code 1: never a crash or a hang. The damaged files are made from a kept replay.
# Usage: refusals.sh <game folder> <a kept replay.flr>
set -uo pipefail
game=$1
good=$2
[[ -x $game/flakline ]] || { echo "no game built in '$game'"; exit 77; }

scratch=$(mktemp -d /tmp/flakline-refusals-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config
failed=0

# Overwrites one byte of $1 at offset $2 with the octal byte $3.
poke() { printf "\\$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

size=$(stat -c %s "$good")
echo "not a replay at all" >"$scratch/text.flr"
head -c $((size - 1)) "$good" >"$scratch/truncated.flr"
cp "$good" "$scratch/version.flr"
poke "$scratch/version.flr" 8 005
cp "$good" "$scratch/flipped.flr"
poke "$scratch/flipped.flr" $((size / 2)) 377
: >"$scratch/empty.flr"

check()
{
    local option=$1 file=$2 want=$3 out status lines
    out=$(timeout 20 "$game/flakline" "$option" "$file" 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$out" | grep -c .)
    if [[ $status != 1 || $lines != 1 || $out != "flakline: $file: "*"$want"* ]]; then
        echo "FAIL: $option $(basename "$file"): exit $status, said '$out', expected '$want'"
        failed=1
    else
        echo "ok: $option $(basename "$file"): $out"
    fi
}

check --verify "$scratch/missing.flr" "No such file or directory"
check --verify "$scratch/text.flr" "not a Flak Line replay"
check --verify "$scratch/empty.flr" "not a Flak Line replay"
check --verify "$scratch/truncated.flr" "truncated"
check --verify "$scratch/version.flr" "format version 5, this game reads versions 1 to 4"
check --verify "$scratch/flipped.flr" "corrupt"
# A FIFO, a device or a folder is refused at once: opening the FIFO used to
# wait for a writer forever (timeout's exit code 124 then fails the check).
mkfifo "$scratch/pipe.flr"
check --verify "$scratch/pipe.flr" "not a regular file"
check --verify /dev/zero "not a regular file"
check --verify "$scratch" "not a regular file"
# Playback reads the file before it opens a window, so no display is needed.
check --replay "$scratch/flipped.flr" "corrupt"
check --replay "$scratch/pipe.flr" "not a regular file"
# --record makes its file at start: a mistyped folder, or a target that is not
# a regular file, is refused before a window opens, and the FIFO stays one.
check --record "$scratch/typo/run.flr" "No such file or directory"
check --record "$scratch/pipe.flr" "it exists and is not a regular file"
[[ -p $scratch/pipe.flr ]] || { echo "FAIL: --record replaced the FIFO"; failed=1; }
exit $failed
