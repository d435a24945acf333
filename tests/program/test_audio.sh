#!/usr/bin/env bash
# Audio through the game's own sound set-up: under the harness's private
# Xvfb, with ALSA writing everything played to a file, every sound effect and
# every tune is played by flakline_soundcheck (which reads the game folder's
# allegro.cfg) and each capture must hold sound. The player also insists that
# music goes through Allegro's DIGMID synth with the generated patch index.
source "$(dirname "$0")/lib.sh"

command -v sox >/dev/null || fl_skip "sox is not installed"
player=$(fl_tool flakline_soundcheck)
[[ -x $player ]] || fl_skip "$player is not built"
fl_setup

fl_capture_setup
raw=$FL_CAPTURE

# Runs the player with its arguments; the capture lands in $raw.
play() {
    rm -f "$raw"
    ALSA_CONFIG_PATH=$FL_ARTIFACTS/capture.conf \
        "$player" "$FL_GAME_DIR" "$@" >"$FL_ARTIFACTS/player.log" 2>&1
}

# The loudest sample of the capture, 0 to 1 (Allegro's ALSA driver writes
# 16-bit unsigned stereo at 44100 Hz).
peak() {
    [[ -s $raw ]] || { echo 0; return; }
    sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L "$raw" -n stat 2>&1 |
        awk '/Maximum amplitude/ { print $3 }'
}

check() {
    local what=$1 rc level
    shift
    play "$@"
    rc=$?
    if ((rc != 0)); then
        fl_fail "$what: the player ended with exit code $rc"
        grep -v 'ALSA lib' "$FL_ARTIFACTS/player.log" | head -5 >&2
        return
    fi
    level=$(peak)
    if awk -v p="$level" 'BEGIN { exit !(p > 0.01) }'; then
        fl_log "$what: peak $level"
    else
        fl_fail "$what: silent capture (peak $level)"
    fi
}

if ! play drivers; then
    grep -v 'ALSA lib' "$FL_ARTIFACTS/player.log" >&2
    fl_fail "the game's allegro.cfg does not give sound with DIGMID music"
    exit 1
fi
fl_log "$(grep -v 'ALSA lib' "$FL_ARTIFACTS/player.log")"

sounds=$(fl_data_list sounds) && tunes=$(fl_data_list tunes) || exit 1
[[ -n $sounds && -n $tunes ]] || { fl_fail "the game lists no sounds or no tunes"; exit 1; }
for f in $sounds; do
    check "$f" sound "${f#sounds/}"
done
for t in $tunes; do
    check "$t" tune "${t#Menues/}"
done
fl_pass
