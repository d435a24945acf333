#!/usr/bin/env bash
# The Controls page of the real game, reached from the second options page:
# a click on an action's row and a key pressed rebind it (the pause to P,
# the mine field to M), the page shows the new keys, the settings file holds
# them once the page is left and not before, and in the next run's battle
# Esc no longer pauses while P does.
source "$(dirname "$0")/lib.sh"
fl_setup

tw=$(fl_bmp_width Menues/title.bmp)
cx=$((tw + (1024 - tw) / 2))
settings="$XDG_CONFIG_HOME/flakline/settings"
sky=155,155,255
buttons="200x60+412+339"   # the pause page's two buttons, one above the other
pause_key="60x8+$((tw + 158))+$((158 + 6 * 22))"   # the pause row's key column
mine_key="60x8+$((tw + 158))+$((158 + 2 * 22))"

fl_start_game --window
fl_crosshair_to 1000 308           # Options, second button
fl_click
sleep 0.3
fl_crosshair_to "$cx" 560          # More options
fl_click
sleep 0.3
fl_crosshair_to "$cx" 560          # Controls
fl_click
sleep 0.5
fl_shot page
fl_crosshair_to $((tw + 60)) 294   # the pause row
fl_click
fl_key p
fl_crosshair_to $((tw + 60)) 206   # the mine field's row
fl_click
fl_key m
sleep 0.3
fl_shot bound
(($(fl_diff_pixels page bound "$pause_key") > 5)) || fl_fail "the pause row does not show its new key"
(($(fl_diff_pixels page bound "$mine_key") > 5)) || fl_fail "the mine row does not show its new key"
[[ -e $settings ]] && fl_fail "the settings were written before the page was left"
fl_crosshair_to 1000 660           # back, to the second options page
fl_click
sleep 0.5
fl_log "settings: $(tr '\n' ' ' <"$settings" 2>/dev/null)"
grep -qx 'key.pause = p' "$settings" || fl_fail "no 'key.pause = p' in the settings"
grep -qx 'key.mine = m' "$settings" || fl_fail "no 'key.mine = m' in the settings"
grep -q 'key.nest' "$settings" && fl_fail "a binding the page did not change was written"
fl_stop_game

# The next run: Esc is nobody's key now, P pauses.
fl_start_game --window
fl_crosshair_to 1000 186           # Start
fl_click
sleep 1
fl_key Escape
sleep 0.3
fl_shot after-esc
(($(fl_count_near after-esc "$buttons" "$sky" 8) > 200 * 60 / 2)) ||
    fl_fail "Esc paused the battle though the pause is on P"
fl_key p
sleep 0.3
fl_shot after-p
(($(fl_count_near after-p "$buttons" "$sky" 8) < 200 * 60 / 10)) ||
    fl_fail "P did not pause the battle"
fl_pass
