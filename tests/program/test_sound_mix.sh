#!/usr/bin/env bash
# The sound mix of a busy battle: flakline_soundcheck plays the effects and
# every announcement of a battle through the game's own sound set-up, with
# ALSA writing everything to a file, and ducks the rest under each
# announcement as the game's sound bank does. Every announcement, found in
# the capture by the time the player logs and the driver's delay, must stand
# at least 3 dB above the rest of the battle while it speaks, over the
# battle's effects alone and over the battle with each tune, and each tune
# must go down by at least 10 dB under every announcement. Each tune alone
# plays at about -20 dBFS RMS at the start music volume and is silent at
# volume 0, and a battle over each tune at the loudest music and effects
# volumes clips no sample. The figures (RMS per source and announcement,
# peaks, clipped samples) go to the log. ALSA's null device runs ahead of the
# clock, so a minute of sound takes well under a minute to capture.
source "$(dirname "$0")/lib.sh"

command -v sox >/dev/null || fl_skip "sox is not installed"
player=$(fl_tool flakline_soundcheck)
[[ -x $player ]] || fl_skip "$player is not built"
fl_setup

MIX_SECONDS=16      # of battle over each tune: every announcement once
SOURCE_SECONDS=10   # of each tune alone
VOICE_ABOVE_REST=3  # dB
DELAY_SEARCH=0.5    # seconds after the first logged start the voice must begin
TUNE_RMS_LOW=-23    # dBFS at the start music volume
TUNE_DUCKED=10      # dB the tune goes down under each announcement, at least
TUNE_RMS_HIGH=-17

fl_capture_setup
raw=$FL_CAPTURE

# battle SECONDS TUNE|- SOURCES [MUSIC [VOLUME]]: the capture lands in $raw,
# the announcements' times ("voice FILE START LENGTH") in $voices.
voices=$FL_ARTIFACTS/voices.log
battle() {
    rm -f "$raw"
    ALSA_CONFIG_PATH=$FL_ARTIFACTS/capture.conf \
        "$player" "$FL_GAME_DIR" battle "$raw" "$@" >"$voices" 2>"$FL_ARTIFACTS/player.log"
}

# The capture as sox reads it (Allegro's ALSA driver writes 16-bit unsigned
# stereo at 44100 Hz), through optional effects; prints "peak rms" in dBFS.
levels() {
    levels_of "$raw" "$@"
}
levels_of() {
    local file=$1
    shift
    sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L "$file" -n "$@" stats 2>&1 |
        awk '/^Pk lev dB/ { p = $4 } /^RMS lev dB/ { r = $4 } END { print p, r }'
}

# The player logs an announcement as it starts it, but the sound reaches the
# capture only after the driver's buffer: this many seconds later. Found at
# the first announcement in $1 (a capture of the voices alone), before which
# nothing sounds.
driver_delay() {
    local _ start after
    read -r _ _ start _ <"$voices"
    after=$(sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L "$1" -n \
        trim "$start" "$DELAY_SEARCH" silence 1 0.0005 0.5% stat 2>&1 | awk '/^Length/ { print $3 }')
    awk -v a="$after" -v s="$DELAY_SEARCH" 'BEGIN { printf "%.3f", s - a }'
}

# The stretch of capture $1 where each announcement is heard against the
# same stretch of $2 (for the mix, the voices alone against the rest of the
# battle, ducked as it is under them): prints "FILE LEVEL1 LEVEL2 DIFFERENCE
# LOGGED" a line, in dB, LOGGED the difference over the stretch from the
# logged start.
above_rest() {
    local _ file start length heard voice rest v0 r0
    while read -r _ file start length; do
        heard=$(awk -v s="$start" -v d="$delay" 'BEGIN { print s + d }')
        read -r _ voice < <(levels_of "$1" trim "$heard" "$length")
        read -r _ rest < <(levels_of "$2" trim "$heard" "$length")
        read -r _ v0 < <(levels_of "$1" trim "$start" "$length")
        read -r _ r0 < <(levels_of "$2" trim "$start" "$length")
        echo "$file $voice $rest $(awk -v v="$voice" -v r="$rest" -v v0="$v0" -v r0="$r0" \
            'BEGIN { printf "%.1f %.1f", v - r, v0 - r0 }')"
    done <"$voices"
}

# Fails unless $2 (dB) is at least VOICE_ABOVE_REST; $1 names the pair.
expect_above() {
    awk -v d="$2" -v min="$VOICE_ABOVE_REST" 'BEGIN { exit !(d >= min) }' ||
        fl_fail "$1: only $2 dB above the rest"
}

# Samples at full scale: what the mixer clamped.
clipped() {
    sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L "$raw" -t raw -e signed -b 16 - |
        od -An -v -td2 -w2 | awk '$1 >= 32767 || $1 <= -32768 { n++ } END { print n + 0 }'
}

tunes=$(fl_data_list tunes) || exit 1
[[ -n $tunes ]] || { fl_fail "the game lists no tunes"; exit 1; }

# The announcements alone, then the rest of the battle on the same schedule.
battle "$MIX_SECONDS" - voices || { fl_fail "the player failed (voices)"; exit 1; }
mv "$raw" "$FL_ARTIFACTS/voices.raw"
read -r _ voice < <(levels_of "$FL_ARTIFACTS/voices.raw" silence 1 0.01 0.3% -1 0.1 0.3%)
fl_log "announcements while speaking: RMS $voice dBFS"
delay=$(driver_delay "$FL_ARTIFACTS/voices.raw")
fl_log "the driver's delay: $delay s"
awk -v d="$delay" -v s="$DELAY_SEARCH" 'BEGIN { exit !(d >= 0 && d < s) }' ||
    fl_fail "the first announcement is not heard within $DELAY_SEARCH s of its start"
battle "$MIX_SECONDS" - effects || { fl_fail "the player failed (effects)"; exit 1; }
mv "$raw" "$FL_ARTIFACTS/effects.raw"
read -r peak rms < <(levels_of "$FL_ARTIFACTS/effects.raw")
fl_log "effects alone, ducked under the announcements: peak $peak dBFS, RMS $rms dBFS"
spoken=0
while read -r file v r d d0; do
    spoken=$((spoken + 1))
    fl_log "$file over the battle: voice $v dBFS, the rest $r dBFS, $d dB above ($d0 from the logged start)"
    expect_above "$file over the battle" "$d"
done < <(above_rest "$FL_ARTIFACTS/voices.raw" "$FL_ARTIFACTS/effects.raw")
((spoken >= 9)) || fl_fail "only $spoken announcements found in the battle"

for t in $tunes; do
    name=${t#Menues/}
    battle "$MIX_SECONDS" "$name" none || { fl_fail "$name: the player failed"; continue; }
    mv "$raw" "$FL_ARTIFACTS/alone.raw"
    read -r peak music < <(levels_of "$FL_ARTIFACTS/alone.raw" trim 0 "$SOURCE_SECONDS")
    fl_log "$name alone: peak $peak dBFS, RMS $music dBFS"
    awk -v m="$music" -v lo="$TUNE_RMS_LOW" -v hi="$TUNE_RMS_HIGH" 'BEGIN { exit !(lo <= m && m <= hi) }' ||
        fl_fail "$name plays at $music dBFS RMS, not about -20"
    battle "$SOURCE_SECONDS" "$name" none 0 || { fl_fail "$name: the player failed"; continue; }
    read -r peak _ < <(levels)
    awk -v p="$peak" 'BEGIN { exit !(p == "-inf" || p < -60) }' ||
        fl_fail "$name is heard at music volume 0 (peak $peak dBFS)"

    # The tune alone, ducked on the announcements' schedule: down by about
    # as much as the effects while each is heard, held notes or not.
    battle "$MIX_SECONDS" "$name" music || { fl_fail "$name: the player failed"; continue; }
    mv "$raw" "$FL_ARTIFACTS/ducked.raw"
    above_rest "$FL_ARTIFACTS/alone.raw" "$FL_ARTIFACTS/ducked.raw" >"$FL_ARTIFACTS/down.log"
    fl_log "$name under each announcement (dB down):" \
        "$(awk '{ printf "%s %s; ", $1, $4 }' "$FL_ARTIFACTS/down.log")"
    while read -r file _ _ d _; do
        awk -v d="$d" -v min="$TUNE_DUCKED" 'BEGIN { exit !(d >= min) }' ||
            fl_fail "$name is only $d dB down under $file"
    done <"$FL_ARTIFACTS/down.log"

    # The rest of a battle with this tune: the tune ducks with the effects.
    battle "$MIX_SECONDS" "$name" effects || { fl_fail "$name: the player failed"; continue; }
    mv "$raw" "$FL_ARTIFACTS/rest.raw"
    above_rest "$FL_ARTIFACTS/voices.raw" "$FL_ARTIFACTS/rest.raw" >"$FL_ARTIFACTS/above.log"
    fl_log "announcements over the battle with $name (dB above; from the logged start):" \
        "$(awk '{ printf "%s %s (%s); ", $1, $4, $5 }' "$FL_ARTIFACTS/above.log")"
    heard=0
    while read -r file _ _ d _; do
        heard=$((heard + 1))
        expect_above "$file over the battle with $name" "$d"
    done <"$FL_ARTIFACTS/above.log"
    ((heard == spoken)) || fl_fail "$name: $heard announcements measured, not $spoken"

    battle "$MIX_SECONDS" "$name" effects+voices 10 10 || { fl_fail "$name: the player failed"; continue; }
    read -r peak rms < <(levels)
    n=$(clipped)
    fl_log "battle over $name at the loudest music and effects: peak $peak dBFS, RMS $rms dBFS, $n clipped samples"
    ((n == 0)) || fl_fail "battle over $name: $n clipped samples"
    # A silent capture would pass the clipping test without measuring anything.
    awk -v p="$peak" 'BEGIN { exit !(p > -30) }' || fl_fail "battle over $name: nearly silent ($peak dBFS)"
done
fl_pass
