#!/usr/bin/env bash
# In a window titled "Flak Line", clicking Start on the main menu leaves the menu for the
# playing screen: the battlefield's sky fills the top of the screen.
source "$(dirname "$0")/lib.sh"
fl_setup
fl_start_game --window

window=$(timeout 5 xdotool search --sync --onlyvisible --name '^Flak Line$' 2>/dev/null | head -1)
[[ -n $window ]] || fl_fail "no window of the game found"
geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null | grep -o '[0-9]*x[0-9]*$')
[[ $geometry == 1024x768 ]] || fl_fail "window is '$geometry', expected 1024x768"

fl_shot menu
tw=$(fl_bmp_width Menues/title.bmp)
fl_expect_pixel menu $((tw + 40)) 125 0,0,0

fl_crosshair_to 1000 186
fl_click
sleep 0.5
fl_shot playing
# Sky, where the menu had its title art and its black column.
for point in "100 40" "$((tw + 40)) 125" "700 60"; do
    read -r x y <<<"$point"
    fl_expect_pixel playing "$x" "$y" 155,155,255
done
kill -0 "$FL_GAME_PID" 2>/dev/null || fl_fail "the game ended after Start"
fl_pass
