#!/usr/bin/env bash
# The options page: each row's arrows change what they should, seen on the
# screen, and with the game's sound written to a file through ALSA's file
# plugin, the volume row's test sound and the music row's tune are heard.
source "$(dirname "$0")/lib.sh"
command -v sox >/dev/null || fl_skip "sox is not installed"
fl_setup
[[ -f $FL_GAME_DIR/allegro.cfg ]] || fl_skip "no allegro.cfg in the game folder yet"

capture="$FL_ARTIFACTS/capture.raw"
cat >"$FL_ARTIFACTS/capture.conf" <<CONF
pcm.!default {
    type file
    slave.pcm { type null }
    file "$capture"
    format "raw"
}
CONF
export ALSA_CONFIG_PATH="$FL_ARTIFACTS/capture.conf"

tw=$(fl_bmp_width Menues/title.bmp)
cx=$((tw + (1024 - tw) / 2))
knob=55,255,155

# Peak of what was played since byte offset $1 of the capture, 0 to 1.
peak_since()
{
    tail -c +$(($1 + 1)) "$capture" |
        sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L - -n stat 2>&1 |
        awk '/Maximum amplitude/ { print $3 }'
}
# Peak of one channel (1 left, 2 right) since byte offset $1.
channel_peak_since()
{
    tail -c +$(($1 + 1)) "$capture" |
        sox -t raw -r 44100 -e unsigned-integer -b 16 -c 2 -L - -n remix "$2" stat 2>&1 |
        awk '/Maximum amplitude/ { print $3 }'
}
captured() { stat -c %s "$capture" 2>/dev/null || echo 0; }
loud() { awk -v p="$1" 'BEGIN { exit !(p > 0.01) }'; }

fl_start_game --window
fl_crosshair_to 1000 308           # Options, second button
fl_click
sleep 0.5
fl_shot options
fl_expect_pixel options $((cx + 14 * 9 - 70)) 368 $knob     # volume 9
fl_expect_pixel options $((cx + 14 * 4 - 70)) 468 $knob     # mouse speed 5
[[ -s $capture ]] || fl_fail "the game's sound does not reach ALSA"

# Nothing plays on the menus before a click: the capture so far is silent.
sleep 0.5
start=0
p=$(peak_since $start)
fl_log "peak before any click: $p"
loud "${p:-1}" && fl_fail "sound before any click (peak $p)"

# Volume: left arrow lowers it one step and plays the test sound.
mark=$(captured)
fl_crosshair_to $((cx - 90)) 368
fl_click
sleep 1
fl_shot volume-down
fl_expect_pixel volume-down $((cx + 14 * 8 - 70)) 368 $knob
p=$(peak_since "$mark")
fl_log "peak after the volume click: $p"
loud "${p:-0}" || fl_fail "the volume row's test sound was not heard (peak $p)"

# Swap box: the speakers are swapped at start; the click clears that and
# sounds the test at the left edge, which now comes from the right speaker.
sleep 1
mark=$(captured)
fl_crosshair_to "$cx" 420
fl_click
sleep 1
left=$(channel_peak_since "$mark" 1)
right=$(channel_peak_since "$mark" 2)
fl_log "speaker test: left $left, right $right"
awk -v l="${left:-1}" -v r="${right:-0}" 'BEGIN { exit !(r > 0.01 && r > 2 * l) }' ||
    fl_fail "the speaker test did not come from the right speaker (left $left, right $right)"

# Mouse speed: right arrow, then back to the start speed for the steering.
fl_crosshair_to $((cx + 90)) 468
fl_click
sleep 0.3
fl_shot mouse-faster
fl_expect_pixel mouse-faster $((cx + 14 * 5 - 70)) 468 $knob
FL_MOUSE_SPEED=6
# At speed 6 the crosshair moves 3 pixels per 5 mickeys: steer by hand.
fl_move_mickeys -2000 -2000
sleep 0.2
fl_move_mickeys $(((cx - 90) * 10 / 6)) $((468 * 10 / 6))
sleep 0.2
fl_click
sleep 0.3
FL_MOUSE_SPEED=5
fl_shot mouse-back
fl_expect_pixel mouse-back $((cx + 14 * 4 - 70)) 468 $knob

# Crosshair: the right arrow picks the next picture, drawn at the mouse.
fl_crosshair_to $((cx + 90)) 518
fl_shot crosshair-0
fl_click
sleep 0.3
fl_shot crosshair-1
area="40x40+$((cx + 90 - 20))+$((518 - 20))"
(( $(fl_diff_pixels crosshair-0 crosshair-1 "$area") > 10 )) || fl_fail "the crosshair did not change"

# Music: the right arrow chooses the first tune and starts it.
sleep 1.5
mark=$(captured)
fl_crosshair_to $((cx + 90)) 318
fl_shot music-none
p=$(peak_since "$mark")
fl_log "peak before choosing a tune: $p"
loud "${p:-1}" && fl_fail "sound before the tune was chosen (peak $p)"
mark=$(captured)
fl_click
sleep 2
fl_shot music-one
(( $(fl_diff_pixels music-none music-one "200x8+$((cx - 100))+318") > 20 )) ||
    fl_fail "the tune's name did not change"
p=$(peak_since "$mark")
fl_log "peak after choosing a tune: $p"
loud "${p:-0}" || fl_fail "no tune heard after choosing one (peak $p)"

# The tune goes on on the main menu.
fl_crosshair_to 1000 660
fl_click
sleep 1
mark=$(captured)
sleep 1.5
p=$(peak_since "$mark")
fl_log "peak on the main menu: $p; $(captured) bytes captured"
loud "${p:-0}" || fl_fail "the tune stopped on leaving the options page (peak $p)"
fl_pass
