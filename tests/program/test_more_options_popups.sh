#!/usr/bin/env bash
# Score pop-ups switched off on the More options page show no number in a
# battle. Two scenario replays (tests/scenarios) click the page's pop-ups
# row on the same ticks, one the "off" arrow and the control the "on" arrow,
# then play the same battle to its first kill and stay paused on it for 10 s.
# A playback reads no real input, so the page's own code does the switching
# exactly as for a player. The paused end of the control shows the kill's
# number in the pop-ups' yellow; that of the other shows none, and the two
# differ nowhere else.
source "$(dirname "$0")/lib.sh"
fl_setup

SKY=155,155,255
POPUP=255,255,0          # a fresh pop-up's colour
FIELD="880x768+0+0"      # the battlefield, left of the panel

# Plays scenario $1 and keeps its last screenshot of the battlefield (sky
# along the top) as $1-end: the paused end, which lasts longer than a
# screenshot takes on a busy machine.
mp_play()
{
    local shots=0 i
    fl_start_game --window --replay "$FLAKLINE_SOURCE_DIR/tests/scenarios/$1.flr"
    while kill -0 "$FL_GAME_PID" 2>/dev/null && ((shots < 400)); do
        fl_shot "$1-$shots" 2>/dev/null || break
        shots=$((shots + 1))
        sleep 0.5
    done
    for ((i = shots - 1; i >= 0; i--)); do
        if (($(fl_count_near "$1-$i" "880x100+0+0" "$SKY" 8) > 880 * 100 / 2)); then
            cp "$FL_ARTIFACTS/$1-$i.png" "$FL_ARTIFACTS/$1-end.png"
            break
        fi
    done
    rm -f "$FL_ARTIFACTS/$1"-[0-9]*.png
    fl_wait_exit 10
    [[ $FL_EXIT == 0 ]] || fl_fail "$1: the replay did not end with exit code 0 ($FL_EXIT)"
    [[ -f $FL_ARTIFACTS/$1-end.png ]] || fl_fail "$1: no screenshot of the battlefield"
}

mp_play popupson
mp_play popupsoff
[[ -f $FL_ARTIFACTS/popupson-end.png && -f $FL_ARTIFACTS/popupsoff-end.png ]] || fl_pass
shown=$(fl_count_near popupson-end "$FIELD" "$POPUP" 8)
hidden=$(fl_count_near popupsoff-end "$FIELD" "$POPUP" 8)
differ=$(fl_diff_pixels popupson-end popupsoff-end "$FIELD")
fl_log "pop-up pixels: $shown with pop-ups on, $hidden with them off; $differ pixels differ"
((shown > 0)) || fl_fail "the control shows no pop-up: nothing to tell 'off' from"
((hidden == 0)) || fl_fail "a pop-up is drawn with pop-ups switched off ($hidden pixels)"
((differ <= shown)) || fl_fail "the two battles differ beyond the pop-up ($differ pixels)"
fl_pass
