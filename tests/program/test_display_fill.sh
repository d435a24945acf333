#!/usr/bin/env bash
# The picture fills screens larger than the game: at 1920x1080 the default
# start covers the screen's height with the 4:3 picture (1440 wide at
# 1.40625x) between black bars 240 wide; at 3840x2160, 2880 wide between bars
# of 480, and with --scale whole an exact 2x picture; at 1280x720 fullscreen
# and a window shrink it to 960x720. F12 saves the game's 1024 x 768 frame,
# which is exactly what a 1x window and the 2x picture show; the line saying
# it was saved shows at the top of the screen for 2 s but is not in the file,
# and FIFOs planted where an older game wrote its shot first (<name>.part)
# neither stop the shot nor the game, which still ends on SIGTERM. Alt+Enter
# and F11 switch between window and fullscreen, and two presses in one frame
# switch twice. A 1-pixel line keeps its width at 1.40625x, with at most one
# mixed pixel at each edge.
source "$(dirname "$0")/lib.sh"
FL_XVFB_SCREEN=1920x1080x24
FL_FIRST_PIXEL="300 20"
fl_setup

# Pixels of the area WxH+X+Y of screenshot $1 that are not black.
df_lit()
{
    convert "$FL_ARTIFACTS/$1.png" -crop "$2" +repage -colorspace gray -threshold 0 \
        -format '%[fx:round(mean * w * h)]' info:
}

# Pixels of area $2 of screenshot $1 that differ from picture $3 (a file),
# after it is scaled by $4 percent without mixing.
df_differs()
{
    local crop="$FL_ARTIFACTS/.crop.png" want="$FL_ARTIFACTS/.want.png"
    convert "$FL_ARTIFACTS/$1.png" -crop "$2" +repage "$crop"
    convert "$3" -filter point -resize "$4%" "$want"
    compare -metric AE "$crop" "$want" null: 2>&1 | cut -d' ' -f1
    rm -f "$crop" "$want"
}

# Screenshot $1 of a W x H screen ($2, $3) shows the menu between black bars
# $4 wide: the bars are black, and the title art fills the picture's left
# edge from the top row to the last.
df_expect_fill()
{
    local shot=$1 w=$2 h=$3 bar=$4 area lit edge
    for area in ${bar}x$h+0+0 ${bar}x$h+$((w - bar))+0; do
        lit=$(df_lit "$shot" "$area")
        ((lit == 0)) || fl_fail "$shot: the bar $area has $lit lit pixels"
    done
    lit=$(df_lit "$shot" "1x$h+$((bar + 10))+0")
    ((lit > h * 9 / 10)) || fl_fail "$shot: the picture does not fill the height ($lit of $h rows lit)"
    for edge in 1x1+$bar+0 1x1+$bar+$((h - 1)); do
        ((0 < $(df_lit "$shot" "$edge"))) || fl_fail "$shot: the picture's corner $edge is black"
    done
}

# 1920x1080, default start: fullscreen, sharp.
fl_start_game
fl_shot full1080
df_expect_fill full1080 1920 1080 240

# FIFOs at the names a shot in the next half minute could be written under
# first; opening one would block the game for good.
mkdir -p "$XDG_PICTURES_DIR/flakline"
for ((ahead = -1; ahead <= 30; ahead++)); do
    mkfifo "$XDG_PICTURES_DIR/flakline/flakline_$(date -d "@$(($(date +%s) + ahead))" +%Y-%m-%d_%H-%M-%S).png.part"
done
if fl_frame frame1080; then
    fl_shot noticed1080
    frame="$FL_ARTIFACTS/frame1080.png"
    size=$(identify -format '%wx%h' "$frame")
    [[ $size == 1024x768 ]] || fl_fail "the screenshot is $size, not 1024x768"
    # The line is drawn on the screen at the top of the picture (game rows
    # 1 to 14, screen rows to 21), the rest of the screen as before; the
    # file has no line (the 1x window below shows the frame as saved).
    differ=$(fl_diff_pixels full1080 noticed1080 1440x32+240+0)
    ((differ > 0)) || fl_fail "no line about the shot at the top of the screen"
    differ=$(fl_diff_pixels full1080 noticed1080 1920x1048+0+32)
    [[ $differ == 0 ]] || fl_fail "the screen below the line changed in $differ pixels"
    # The line lasts 2 s from the shot, which came before the file.
    sleep 2
    # Alt+Enter: a 1x window in the middle of the screen shows the frame as
    # saved, pixel for pixel.
    fl_key alt+Return
    sleep 0.5
    fl_shot window1080
    differ=$(df_differs window1080 1024x768+448+156 "$frame" 100)
    [[ $differ == 0 ]] || fl_fail "the 1x window differs from the F12 picture in $differ pixels"
    lit=$(df_lit window1080 448x1080+0+0)
    ((lit == 0)) || fl_fail "the screen left of the window has $lit lit pixels"
    # F11: back to fullscreen.
    fl_key F11
    sleep 0.5
    fl_shot back1080
    differ=$(fl_diff_pixels full1080 back1080 1920x1080+0+0)
    [[ $differ == 0 ]] || fl_fail "fullscreen after F11 differs from the first in $differ pixels"
    # Two presses sent back to back reach the game before its next frame: an
    # even number of toggles ends where it began, fullscreen. (Should they
    # fall into two frames, the screen switches there and back.)
    xdotool key --delay 0 F11 F11
    sleep 0.5
    fl_shot twice1080
    differ=$(fl_diff_pixels full1080 twice1080 1920x1080+0+0)
    [[ $differ == 0 ]] || fl_fail "two quick F11 presses left the screen differing from fullscreen in $differ pixels"

    # A 1-pixel line at 1.40625x: the options page's boxes are drawn with
    # 1-pixel sides, teal on black. Across game row 420 each side is one lit
    # game pixel between black ones; on the screen it must cover 1.40625
    # pixels, in one band, with at most one mixed pixel at each edge. (The
    # txt: lines read "x,y: (r,g,b) ...".)
    fl_crosshair_to 1000 308           # Options, second button
    fl_click
    sleep 0.5
    fl_shot options1080
    if fl_frame options-frame; then
        sides=$(convert "$FL_ARTIFACTS/options-frame.png" -crop 1024x1+0+420 -depth 8 txt: |
            awk -F'[,:() ]+' 'NR > 1 { teal[$1] = $3 < 20 && $4 > 100 && $5 > 100; black[$1] = $3 + $4 + $5 == 0 }
                END { for (x = 1; x < 1023; x++) if (teal[x] && black[x - 1] && black[x + 1]) print x }')
        [[ -n $sides ]] || fl_fail "no 1-pixel side found on the options page's row 420"
        for side in $sides; do
            # Screen row 591 lies wholly inside game row 420 (590.6 to 592.0).
            band=$(convert "$FL_ARTIFACTS/options1080.png" \
                -crop "12x1+$((240 + side * 45 / 32 - 4))+591" -depth 8 txt: |
                awk -F'[,:() ]+' -v peak="$(fl_pixel options-frame "$side" 420 | cut -d, -f2)" '
                    NR > 1 { share = $4 / peak; total += share
                             if (share > 0.02 && share < 0.98) mixed++
                             if (share > 0.02) { if (last >= 0 && $1 != last + 1) gaps++; last = $1 } }
                    BEGIN { last = -1 }
                    END { printf "%.3f %d %d", total, mixed, gaps }')
            read -r width mixed gaps <<<"$band"
            fl_log "the side at game column $side: $width pixels wide, $mixed mixed, $gaps gaps"
            awk -v w="$width" 'BEGIN { exit !(w > 1.37 && w < 1.44) }' ||
                fl_fail "the 1-pixel side at game column $side is $width pixels wide, not 1.41"
            ((mixed <= 2 && gaps == 0)) ||
                fl_fail "the side at game column $side has $mixed mixed pixels and $gaps gaps"
        done
    fi
fi
for fifo in "$XDG_PICTURES_DIR"/flakline/*.part; do
    [[ -p $fifo ]] || fl_fail "a planted FIFO was replaced or moved: $fifo"
done
kill -0 "$FL_GAME_PID" 2>/dev/null || fl_fail "the game ended after the shots: $(cat "$FL_GAME_LOG")"
# Within 2 s of a shot, while its line shows, as a player who quits at once.
fl_key F12
kill "$FL_GAME_PID"
fl_wait_exit 10
[[ $FL_EXIT == 0 ]] || fl_fail "SIGTERM after the shots: exit code $FL_EXIT, not 0: $(cat "$FL_GAME_LOG")"
fl_stop_game

# 3840x2160: sharp fills the height between bars of 480.
fl_restart_xvfb 3840x2160x24
FL_FIRST_PIXEL="600 20"
fl_start_game
fl_shot full2160
df_expect_fill full2160 3840 2160 480

# --scale whole: exactly 2x, every game pixel a 2x2 block, in the middle.
fl_stop_game
FL_FIRST_PIXEL="1000 400"
fl_start_game --scale whole
fl_shot whole2160
if fl_frame frame2160; then
    frame="$FL_ARTIFACTS/frame2160.png"
    differ=$(df_differs whole2160 2048x1536+896+312 "$frame" 200)
    [[ $differ == 0 ]] || fl_fail "the 2x picture differs from the F12 picture doubled in $differ pixels"
fi
lit=$(df_lit whole2160 896x2160+0+0)
((lit == 0)) || fl_fail "the bar left of the 2x picture has $lit lit pixels"

# 1280x720, smaller than the game: the picture shrinks to 960x720, nothing is
# cut off, in fullscreen and in a window alike.
fl_restart_xvfb 1280x720x24
FL_FIRST_PIXEL="200 20"
fl_start_game --window
fl_shot window720
size=$(xwininfo -root -tree | awk '/"Flak Line"/ { print $(NF - 1); exit }')
[[ $size == 960x720+160+0 ]] || fl_fail "the window at 720p is $size, expected 960x720+160+0"
lit=$(df_lit window720 1x720+165+0)
((lit > 600)) || fl_fail "the picture does not fill the height at 720p ($lit of 720 rows lit)"
# The default start there: fullscreen, the same 960x720 between bars of 160.
fl_stop_game
fl_start_game
fl_shot full720
df_expect_fill full720 1280 720 160
fl_pass
