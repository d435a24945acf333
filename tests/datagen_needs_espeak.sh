#!/usr/bin/env bash
# The spoken announcements come from espeak-ng: with the synthesiser missing,
# or failing, the generator must fail with a message that names it, and write
# no sound effects at all rather than stand-ins.
#   datagen_needs_espeak.sh PATH_TO_flakline_datagen
set -u
gen=${1:?usage: datagen_needs_espeak.sh FLAKLINE_DATAGEN}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/none" "$work/broken"
printf '#!/bin/sh\nexit 3\n' >"$work/broken/espeak-ng"
chmod +x "$work/broken/espeak-ng"

status=0
# case: folder put on PATH, text the message must hold
for case in "none:cannot run espeak-ng" "broken:espeak-ng failed with exit status 3"; do
    bin=${case%%:*} want=${case#*:}
    if PATH="$work/$bin" "$gen" "$work/game-$bin" >"$work/$bin.log" 2>&1; then
        echo "$bin: the generator succeeded without a working espeak-ng"
        status=1
    fi
    if ! grep -qF "$want" "$work/$bin.log"; then
        echo "$bin: no message \"$want\"; the generator said:"
        cat "$work/$bin.log"
        status=1
    fi
    wavs=$(find "$work/game-$bin/sounds" -name '*.wav' | wc -l)
    if [ "$wavs" -ne 0 ]; then
        echo "$bin: $wavs sound files written anyway"
        status=1
    fi
done
exit "$status"
