#!/usr/bin/env bash
# A battle through the real program in a window: Start on the main menu, the
# first planes come, the cannon fires at a point of the sky. The screenshots
# must show the sky, the control panel at the right edge, the placement
# marker under the crosshair, the planes and the bursts. The later battle is
# test_battle_replay's.
source "$(dirname "$0")/lib.sh"
fl_setup

W=1024
H=768
PANEL_LEFT=$((W - 135))          # the panel art starts here
CROSSHAIR_MAX_X=$((W - 130))     # the crosshair stops at the panel
SKY=155,155,255
MARKER_OK=0,255,0
MARKER_REFUSED=200,0,0
MARKER_Y=$((H - 14))             # inside the marker triangle, near its base
MINES_BOX="116x26+$((W - 102))+370"
SCORE_BOX="106x26+$((W - 125))+42"
CANNON_X=447                     # the first cannon stands mid-way across the field
MUZZLE_Y=680

# Where the test has put the crosshair; relative moves from here are exact.
cx=0
cy=0
bt_aim()
{
    fl_crosshair_to "$1" "$2"
    cx=$(($1 > CROSSHAIR_MAX_X ? CROSSHAIR_MAX_X : $1))
    cy=$2
}

# A short relative move from the known crosshair place, much quicker than
# going through the corner; x is kept left of the panel, where it clamps.
bt_nudge()
{
    local x=$1 y=$2
    ((x < 0)) && x=0
    ((x > CROSSHAIR_MAX_X)) && x=$CROSSHAIR_MAX_X
    ((y < 0)) && y=0
    x=$((x / 2 * 2))
    y=$((y / 2 * 2))
    fl_move_mickeys $(((x - cx) * 10 / FL_MOUSE_SPEED)) $(((y - cy) * 10 / FL_MOUSE_SPEED))
    cx=$x
    cy=$y
}

# Objects of a screenshot inside an area: connected pixels that are not sky,
# one line each, "width height left top centre-x centre-y", in screen pixels.
bt_objects()
{
    local area=$2 ox oy
    ox=$(cut -d+ -f2 <<<"$area")
    oy=$(cut -d+ -f3 <<<"$area")
    convert "$FL_ARTIFACTS/$1.png" -crop "$area" +repage -fuzz 3% \
        -fill black -opaque "rgb($SKY)" -fill white +opaque black \
        -define connected-components:verbose=true \
        -define connected-components:area-threshold=30 \
        -connected-components 8 null: |
        awk -v ox="$ox" -v oy="$oy" '
            NR > 1 && $NF !~ /\(0,0,0\)|gray\(0\)/ {
                split($2, b, /[x+]/); split($3, c, ",")
                print b[1], b[2], b[3] + ox, b[4] + oy, int(c[1]) + ox, int(c[2]) + oy
            }'
}

bt_now() { date +%s.%N; }

# Objects at least $4 pixels wide seen in both screenshots $1 and $2 that
# moved between them by $5 to $6 pixels across and less than 20 up or down:
# "left-in-first top-in-first left-in-second top-in-second width height".
bt_moved()
{
    awk -v minw="$4" -v mindx="$5" -v maxdx="$6" '
        NR == FNR { if ($1 >= minw) a[n++] = $0; next }
        $1 >= minw {
            for (i = 0; i < n; i++) {
                split(a[i], o, " ")
                dx = $3 - o[3]; dy = $4 - o[4]
                if (dx < 0) dx = -dx; if (dy < 0) dy = -dy
                if (dx >= mindx && dx <= maxdx && dy < 20 && o[1] - $1 < 15 && $1 - o[1] < 15) {
                    print o[3], o[4], $3, $4, $1, $2
                    exit
                }
            }
        }' <(bt_objects "$1" "$3") <(bt_objects "$2" "$3")
}

fl_start_game --window
bt_aim 1000 186
fl_click
sleep 0.3
fl_shot start
t_start=$(bt_now)

# Orks that land beat the guns to pieces within seconds, so every screenshot
# that needs the guns standing is taken first and looked at afterwards.
#
# A cannon shot at a point of the sky close to the cannon: the shell bursts
# there within about a second, briefly, so the screen is watched closely.
BURST_X=560
BURST_Y=450
bt_nudge "$BURST_X" "$BURST_Y"
fl_click
t_fire=$(bt_now)
shots=0
while awk -v a="$t_fire" -v b="$(bt_now)" 'BEGIN { exit !(b - a < 1.8) }'; do
    fl_shot "burst-$shots"
    shots=$((shots + 1))
done

# The placement marker under the crosshair: red beside the standing cannon,
# green over open grass, red over water. Keys 1, 2 and 3 over the grass
# place nothing while every stock is 0: the marker stays green.
bt_nudge $((CANNON_X + 10)) 300
sleep 0.1
fl_shot marker-cannon
bt_nudge 250 300
sleep 0.1
fl_shot marker-grass
xdotool keydown 1 keydown 2 keydown 3
sleep "$FL_HOLD"
xdotool keyup 1 keyup 2 keyup 3
sleep 0.1
fl_shot no-stock
bt_nudge 80 300
sleep 0.1
fl_shot marker-water

# Now the looking. The sky fills the battlefield above the ground.
sky=$(fl_count_near start "880x640+0+0" "$SKY" 8)
((sky > 880 * 640 * 95 / 100)) || fl_fail "only $sky sky pixels above the ground at the start"

# The burst: smoke and flak around the aimed point, which was bare sky.
burst_area="120x120+$((BURST_X - 60))+$((BURST_Y - 60))"
burst=0
for ((i = 0; i < shots; i++)); do
    drawn=$((120 * 120 - $(fl_count_near "burst-$i" "$burst_area" "$SKY" 8)))
    ((drawn > burst)) && burst=$drawn
done
((burst > 150)) || fl_fail "no burst drawn where the cannon fired ($burst pixels not sky)"

fl_expect_pixel marker-cannon $((CANNON_X + 10)) "$MARKER_Y" "$MARKER_REFUSED"
fl_expect_pixel marker-grass 250 "$MARKER_Y" "$MARKER_OK"
fl_expect_pixel no-stock 250 "$MARKER_Y" "$MARKER_OK"
fl_expect_pixel marker-water 80 "$MARKER_Y" "$MARKER_REFUSED"

# The control panel: its art over the right 135 pixels from top to bottom
# (its left strip, clear of the score frame and icons, is the art itself),
# a score of 0 and four stock counts of 0 in green.
convert "$FL_GAME_DIR/Menues/conBack.bmp" -crop 10x730+0+0 +repage "$FL_ARTIFACTS/art-strip.png"
convert "$FL_ARTIFACTS/marker-cannon.png" -crop "10x730+$PANEL_LEFT+0" +repage \
    "$FL_ARTIFACTS/shot-strip.png"
strip_diff=$(compare -fuzz 8% -metric AE "$FL_ARTIFACTS/art-strip.png" \
    "$FL_ARTIFACTS/shot-strip.png" null: 2>&1 | cut -d' ' -f1)
((strip_diff < 10 * 730 / 100)) ||
    fl_fail "the panel's left edge differs from its art in $strip_diff pixels"
fl_expect_pixel marker-cannon $((PANEL_LEFT - 4)) 20 "$SKY"
for box in "$SCORE_BOX" "$MINES_BOX" "116x26+$((W - 102))+210" \
    "116x26+$((W - 102))+530" "116x26+$((W - 102))+690"; do
    green=$(fl_count_near start "$box" 55,255,55 24)
    ((green > 40)) || fl_fail "no green number in the panel at $box ($green pixels)"
done

# The first plane, launched 2 s into the game: an object as wide as a plane
# that flies along its band from one screenshot to a later one.
found=""
sequence=(marker-cannon marker-grass no-stock marker-water)
for ((i = 0; i + 1 < ${#sequence[@]} && ${#found} == 0; i++)); do
    for ((j = i + 1; j < ${#sequence[@]}; j++)); do
        found=$(bt_moved "${sequence[i]}" "${sequence[j]}" "880x600+0+0" 60 10 400)
        [[ -n $found ]] && break
    done
done
if [[ -z $found ]]; then
    for ((i = 0; i < 8; i++)); do
        fl_shot plane-a
        sleep 0.3
        fl_shot plane-b
        found=$(bt_moved plane-a plane-b "880x600+0+0" 60 10 250)
        [[ -n $found ]] && break
    done
fi
[[ -n $found ]] || fl_fail "no plane seen crossing the sky"
fl_log "plane (left, top before and after; size): $found"

fl_pass
