#!/usr/bin/env bash
# The second options page, reached from the Options page's "More options"
# box: its window row switches a fullscreen game into a 1x window and back at
# once, the choices are written to the settings file when the page is left,
# and the next run starts from them (in a window, pop-ups off).
source "$(dirname "$0")/lib.sh"
FL_XVFB_SCREEN=1920x1080x24
FL_FIRST_PIXEL="300 20"
fl_setup

tw=$(fl_bmp_width Menues/title.bmp)
cx=$((tw + (1024 - tw) / 2))
settings="$XDG_CONFIG_HOME/flakline/settings"

# Lit pixels of area $2 of screenshot $1.
mo_lit()
{
    convert "$FL_ARTIFACTS/$1.png" -crop "$2" +repage -colorspace gray -threshold 0 \
        -format '%[fx:round(mean * w * h)]' info:
}
# Fullscreen at 1920x1080 fills the height between bars 240 wide; the 1x
# window stands in the middle with 448 black columns on its left.
mo_expect_fullscreen()
{
    (($(mo_lit "$1" 240x1080+0+0) == 0)) || fl_fail "$1: the left bar is lit"
    (($(mo_lit "$1" 1x1080+300+0) > 900)) || fl_fail "$1: not fullscreen (column 300 is dark)"
}
mo_expect_window()
{
    (($(mo_lit "$1" 448x1080+0+0) == 0)) || fl_fail "$1: not a 1x window (left of it is lit)"
    (($(mo_lit "$1" 1x768+460+156) > 700)) || fl_fail "$1: no window in the middle"
}
# Waits up to 5 s for screenshot $1 to pass check $2.
mo_wait_for()
{
    local i
    for ((i = 0; i < 25; i++)); do
        fl_shot "$1"
        "$2" "$1" 2>/dev/null && return 0
        sleep 0.2
    done
    "$2" "$1"
}

fl_start_game
fl_shot start
mo_expect_fullscreen start
fl_crosshair_to 1000 308           # Options, second button
fl_click
sleep 0.3
fl_crosshair_to "$cx" 560          # More options
fl_click
sleep 0.5
fl_shot page
fl_crosshair_to $((cx + 90)) 198   # window or fullscreen, right arrow
fl_click
mo_wait_for window mo_expect_window
fl_crosshair_to $((cx - 90)) 198   # and back
fl_click
mo_wait_for full-again mo_expect_fullscreen
fl_crosshair_to $((cx + 90)) 198
fl_click
mo_wait_for window-again mo_expect_window
fl_crosshair_to $((cx - 90)) 298   # pop-ups off
fl_click
sleep 0.3
fl_shot page-window
[[ -e $settings ]] && fl_fail "the settings were written before the page was left"
fl_crosshair_to 1000 660           # back, to the Options page
fl_click
sleep 0.5
fl_log "settings: $(tr '\n' ' ' <"$settings")"
grep -qx 'fullscreen = off' "$settings" || fl_fail "no 'fullscreen = off' in the settings"
grep -qx 'popups = off' "$settings" || fl_fail "no 'popups = off' in the settings"
fl_stop_game

# The next run starts in a window, and the page shows pop-ups off.
FL_FIRST_PIXEL="500 300"
fl_start_game
fl_shot second-start
mo_expect_window second-start
fl_crosshair_to 1000 308
fl_click
sleep 0.3
fl_crosshair_to "$cx" 560
fl_click
sleep 0.5
fl_shot second-page
# The page as the first run left it: the window's picture starts at +448+156.
differ=$(fl_diff_pixels page-window second-page 120x160+$((448 + cx - 60))+$((156 + 180)))
[[ $differ == 0 ]] || fl_fail "the page's rows differ from the first run's in $differ pixels"
fl_pass
