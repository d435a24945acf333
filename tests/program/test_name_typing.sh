#!/usr/bin/env bash
# Quick typing in name entry loses no letter: 20 letters, each held 50 ms
# with 50 ms between them, all show in the typed name. The game samples the
# keys once a tick, so this holds only while the ticks come evenly 40 ms
# apart. As in the game-over test, the game runs in a copy of its folder
# whose high-score table takes even a score of 0.
source "$(dirname "$0")/lib.sh"
fl_setup
export XDG_DATA_HOME="$FL_ARTIFACTS/data" XDG_CONFIG_HOME="$FL_ARTIFACTS/config"

fl_use_low_score_copy

tw=$(fl_bmp_width Menues/title.bmp)
name_line="560x8+$((tw + 60))+182"   # the typed name, centred, 8 pixels a letter
letters=(a b c d e f g h i j k l m n o p q r s t)

fl_start_game --window
fl_crosshair_to 1000 186          # Start
fl_click
sleep 1
fl_key Escape
sleep 0.3
fl_crosshair_to 512 354           # the pause screen's end-game button
fl_click
sleep 0.4
fl_shot game-over

typing=()
for letter in "${letters[@]}"; do
    typing+=(keydown "$letter" sleep 0.05 keyup "$letter" sleep 0.05)
done
xdotool "${typing[@]}"
sleep 0.3
fl_shot typed

# The name is drawn in yellow on black: its width tells the letters typed.
width=$(convert "$FL_ARTIFACTS/typed.png" -crop "$name_line" +repage -fuzz 20% \
    -fill black +opaque 'rgb(255,255,0)' -format '%@' info: | cut -dx -f1)
letters_shown=$(((${width:-0} + 7) / 8))
fl_log "typed name ${width:-0} pixels wide: $letters_shown letters"
((letters_shown == ${#letters[@]})) ||
    fl_fail "$letters_shown letters of ${#letters[@]} typed show in the name"
fl_pass
