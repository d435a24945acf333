#!/usr/bin/env bash
# The game starts fullscreen to the main menu: title art on the left, the
# heading and five buttons on the right, the version line under them; a
# button lights while the crosshair is over it; Exit ends the game with 0.
source "$(dirname "$0")/lib.sh"
fl_setup
fl_start_game

tw=$(fl_bmp_width Menues/title.bmp)
a=109                     # row height at 768 lines
tops=(10 132 254 376 498 620)   # heading, then Start .. Exit
fl_shot menu

# Title art: many colours over the left part, not a flat fill.
colours=$(convert "$FL_ARTIFACTS/menu.png" -crop "${tw}x768+0+0" +repage -format '%k' info:)
((colours > 50)) || fl_fail "the title art shows only $colours colours"

# Heading and buttons: each row drawn, the gaps between them black.
for top in "${tops[@]}"; do
    black=$(fl_count_near menu "$((1024 - tw))x$a+$tw+$top" 0,0,0 4)
    ((black < (1024 - tw) * a / 2)) || fl_fail "row at y=$top is mostly black"
    gap=$((top + a + 5))
    fl_expect_pixel menu $((tw + 40)) "$gap" 0,0,0
done

# "Version 1.0" in menu green below the buttons.
green=$(fl_count_near menu "$((1024 - tw))x8+$tw+742" 55,255,55 10)
((green > 20)) || fl_fail "no version line in menu green (found $green pixels)"

# Hovering over Start lights it, and only it.
fl_crosshair_to 1000 186
fl_shot hover
lit=$(fl_diff_pixels menu hover "300x$a+$tw+132")
((lit > 1000)) || fl_fail "Start did not light under the crosshair ($lit pixels changed)"
still=$(fl_diff_pixels menu hover "300x$a+$tw+254")
((still == 0)) || fl_fail "Options changed while the crosshair was over Start ($still pixels)"

# Exit: one more frame, then the program ends with 0.
fl_crosshair_to 1000 674
fl_shot exit-lit
lit=$(fl_diff_pixels menu exit-lit "300x$a+$tw+620")
((lit > 1000)) || fl_fail "Exit did not light under the crosshair ($lit pixels changed)"
fl_click
fl_wait_exit 10
rc=$FL_EXIT
[[ $rc == 0 ]] || fl_fail "Exit ended the game with '$rc', expected 0"
fl_pass
