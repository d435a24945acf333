#!/usr/bin/env bash
# Audio through the game's own sound set-up: under a private Xvfb, with ALSA
# writing everything played to a file, every sound effect and every tune is
# played by flakline_soundcheck (which reads the game folder's allegro.cfg)
# and each capture must hold sound. The player also insists that music goes
# through Allegro's DIGMID synth with the generated patch index.
set -u
game=${FLAKLINE_GAME_DIR:?FLAKLINE_GAME_DIR is not set}
player=$(dirname "$game")/tools/flakline_soundcheck
for tool in Xvfb sox; do
    command -v "$tool" >/dev/null || { echo "test_audio: $tool is missing"; exit 1; }
done
[ -x "$player" ] || { echo "test_audio: $player is not built"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display nobody uses.
for n in $(seq 140 199); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
    display=:$n
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -e /tmp/.X11-unix/X$n ] && break
        sleep 0.1
    done
    kill -0 "$xvfb_pid" 2>/dev/null && break
    xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "test_audio: cannot start Xvfb"; exit 1; }

# ALSA's default device: a file, with a null device pacing nothing behind it.
raw=$work/capture.raw
cat >"$work/capture.conf" <<CONF
pcm.!default {
    type file
    slave.pcm { type null }
    file "$raw"
    format "raw"
}
CONF

# Plays one item into a fresh capture file; prints the peak (0 to 1).
capture() {
    rm -f "$raw"
    DISPLAY=$display ALSA_CONFIG_PATH=$work/capture.conf ASAN_OPTIONS=detect_leaks=0 \
        "$player" "$game" "$@" >"$work/player.log" 2>&1
    local rc=$?
    if [ $rc -ne 0 ]; then
        echo "rc$rc"
        return
    fi
    [ -s "$raw" ] || { echo 0; return; }
    sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L "$raw" -n stat 2>&1 |
        awk '/Maximum amplitude/ { print $3 }'
}

failures=0
check() {
    local what=$1 peak
    shift
    peak=$(capture "$@")
    if [[ $peak == rc* ]]; then
        echo "FAIL $what: the player ended with exit code ${peak#rc}"
        sed 's/^/    /' "$work/player.log" | grep -v 'ALSA lib' | head -5
        failures=$((failures + 1))
    elif awk -v p="$peak" 'BEGIN { exit !(p > 0.01) }'; then
        echo "ok   $what: peak $peak"
    else
        echo "FAIL $what: silent capture (peak $peak)"
        failures=$((failures + 1))
    fi
}

if ! DISPLAY=$display ALSA_CONFIG_PATH=$work/capture.conf ASAN_OPTIONS=detect_leaks=0 \
        "$player" "$game" drivers >"$work/drivers.log" 2>&1; then
    echo "FAIL: the game's allegro.cfg does not give DIGMID music"
    grep -v 'ALSA lib' "$work/drivers.log"
    exit 1
fi
grep -v 'ALSA lib' "$work/drivers.log"

for f in argh1 argh2 argh3 cannon chink1 chink2 chink3 crash1 crash2 flack guns jet prop \
         splashbg splashsm splat newMine GunJam newMG newCannon newSabbot nomore nobuild \
         loadSabbot HighScore canargh canover; do
    check "sounds/$f.wav" sound "$f.wav"
done
for t in carmina_25 itsrainingmen mars infdance; do
    check "Menues/$t.mid" tune "$t.mid"
done

if [ $failures -ne 0 ]; then
    echo "test_audio: $failures failure(s)"
    exit 1
fi
echo "test_audio: every sound and tune is audible, music through DIGMID"
