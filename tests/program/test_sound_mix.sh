#!/usr/bin/env bash
# The sound mix of a busy battle: flakline_soundcheck plays the effects and
# announcements at the game's start volume over each tune (a quarter of a
# minute each, a minute in all), through the game's own sound set-up, with
# ALSA writing everything to a file. No sample of any capture may clip, and
# the announcements, while they speak, must stand at least 3 dB above every
# tune. The figures (peak, RMS per source, clipped samples) go to the log.
# ALSA's null device runs ahead of the clock, so a minute of sound takes
# well under a minute to capture.
source "$(dirname "$0")/lib.sh"

command -v sox >/dev/null || fl_skip "sox is not installed"
player=$(fl_tool flakline_soundcheck)
[[ -x $player ]] || fl_skip "$player is not built"
fl_setup

MIX_SECONDS=15      # of battle over each tune
SOURCE_SECONDS=10   # of each source alone
VOICE_ABOVE_MUSIC=3 # dB

fl_capture_setup
raw=$FL_CAPTURE

# battle SECONDS TUNE|- SOURCES: the capture lands in $raw.
battle() {
    rm -f "$raw"
    ALSA_CONFIG_PATH=$FL_ARTIFACTS/capture.conf \
        "$player" "$FL_GAME_DIR" battle "$raw" "$@" >"$FL_ARTIFACTS/player.log" 2>&1
}

# The capture as sox reads it (Allegro's ALSA driver writes 16-bit unsigned
# stereo at 44100 Hz), through optional effects; prints "peak rms" in dBFS.
levels() {
    sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L "$raw" -n "$@" stats 2>&1 |
        awk '/^Pk lev dB/ { p = $4 } /^RMS lev dB/ { r = $4 } END { print p, r }'
}

# Samples at full scale: what the mixer clamped.
clipped() {
    sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L "$raw" -t raw -e signed -b 16 - |
        od -An -v -td2 -w2 | awk '$1 >= 32767 || $1 <= -32768 { n++ } END { print n + 0 }'
}

tunes=$(fl_data_list tunes) || exit 1
[[ -n $tunes ]] || { fl_fail "the game lists no tunes"; exit 1; }

# Announcements alone, measured only while they speak.
battle "$SOURCE_SECONDS" - voices || { fl_fail "the player failed (voices)"; exit 1; }
read -r _ voice < <(levels silence 1 0.01 0.3% -1 0.1 0.3%)
fl_log "announcements while speaking: RMS $voice dBFS"
battle "$SOURCE_SECONDS" - effects || { fl_fail "the player failed (effects)"; exit 1; }
read -r peak rms < <(levels)
fl_log "effects alone: peak $peak dBFS, RMS $rms dBFS"

for t in $tunes; do
    name=${t#Menues/}
    battle "$SOURCE_SECONDS" "$name" none || { fl_fail "$name: the player failed"; continue; }
    read -r peak music < <(levels)
    fl_log "$name alone: peak $peak dBFS, RMS $music dBFS"
    if ! awk -v v="$voice" -v m="$music" -v d="$VOICE_ABOVE_MUSIC" 'BEGIN { exit !(v - m >= d) }'
    then
        fl_fail "$name: the announcements ($voice dBFS) are not $VOICE_ABOVE_MUSIC dB above it ($music dBFS)"
    fi

    battle "$MIX_SECONDS" "$name" effects+voices || { fl_fail "$name: the player failed"; continue; }
    read -r peak rms < <(levels)
    n=$(clipped)
    fl_log "battle over $name: peak $peak dBFS, RMS $rms dBFS, $n clipped samples"
    ((n == 0)) || fl_fail "battle over $name: $n clipped samples"
    # A silent capture would pass the clipping test without measuring anything.
    awk -v p="$peak" 'BEGIN { exit !(p > -30) }' || fl_fail "battle over $name: nearly silent ($peak dBFS)"
done
fl_pass
