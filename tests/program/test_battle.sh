#!/usr/bin/env bash
# A battle through the real program in a window: Start on the main menu, the
# first planes come, the cannon fires at a point of the sky and at the orks
# they drop, and a mine field is placed with key 1 once the stock holds one.
# The screenshots must show the sky, the control panel at the right edge,
# the placement marker under the crosshair, the planes, the bursts and the
# mine field; the score must rise when a shot kills an ork.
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

# No sound card here, and the game's allegro.cfg asks for ALSA: ALSA's file
# plugin gives it a device that writes to /dev/null.
if [[ -z ${ALSA_CONFIG_PATH:-} ]]; then
    cat >"$FL_ARTIFACTS/alsa.conf" <<'CONF'
pcm.!default {
    type file
    slave.pcm { type null }
    file "/dev/null"
    format "raw"
}
CONF
    export ALSA_CONFIG_PATH=$FL_ARTIFACTS/alsa.conf
fi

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

# The sky fills the battlefield above the ground, up to the panel.
sky=$(fl_count_near start "880x640+0+0" "$SKY" 8)
((sky > 880 * 640 * 95 / 100)) || fl_fail "only $sky sky pixels above the ground at the start"

# A cannon shot at an empty point of the sky, fired before any ork can reach
# the cannon: the shell bursts there about 2 s later (one tick per 10 pixels).
BURST_X=700
BURST_Y=150
bt_nudge "$BURST_X" "$BURST_Y"
sleep 0.1
fl_click
t_fire=$(bt_now)

# The placement marker follows the crosshair along the bottom: red beside
# the standing cannon (checked first, before orks can wreck it), green over
# open grass, red over water.
bt_nudge $((CANNON_X + 10)) 300
sleep 0.2
fl_shot marker-cannon
fl_expect_pixel marker-cannon $((CANNON_X + 10)) "$MARKER_Y" "$MARKER_REFUSED"
fl_expect_pixel marker-cannon $((CANNON_X + 10)) $((H - 34)) "$SKY" 24   # above its apex
bt_nudge 250 300
sleep 0.2
fl_shot marker-grass
fl_expect_pixel marker-grass 250 "$MARKER_Y" "$MARKER_OK"
bt_nudge 80 300
sleep 0.2
fl_shot marker-water
fl_expect_pixel marker-water 80 "$MARKER_Y" "$MARKER_REFUSED"

# The control panel: its art over the right 135 pixels from top to bottom
# (the left strip, clear of icons, is the art itself), a score of 0 and four
# stock counts of 0 in green.
convert "$FL_GAME_DIR/Menues/conBack.bmp" -crop 14x730+0+0 +repage "$FL_ARTIFACTS/art-strip.png"
convert "$FL_ARTIFACTS/marker-water.png" -crop "14x730+$PANEL_LEFT+0" +repage \
    "$FL_ARTIFACTS/shot-strip.png"
strip_diff=$(compare -fuzz 8% -metric AE "$FL_ARTIFACTS/art-strip.png" \
    "$FL_ARTIFACTS/shot-strip.png" null: 2>&1 | cut -d' ' -f1)
((strip_diff < 14 * 730 / 100)) ||
    fl_fail "the panel's left edge differs from its art in $strip_diff pixels"
fl_expect_pixel marker-water $((PANEL_LEFT - 4)) 20 "$SKY"
for box in "$SCORE_BOX" "$MINES_BOX" "116x26+$((W - 102))+210" \
    "116x26+$((W - 102))+530" "116x26+$((W - 102))+690"; do
    green=$(fl_count_near start "$box" 55,255,55 24)
    ((green > 40)) || fl_fail "no green number in the panel at $box ($green pixels)"
done

# The burst: smoke and flak around the aimed point, which was bare sky.
burst_area="120x120+$((BURST_X - 60))+$((BURST_Y - 60))"
burst=0
while awk -v a="$t_fire" -v b="$(bt_now)" 'BEGIN { exit !(b - a < 4.5) }'; do
    fl_shot burst
    drawn=$((120 * 120 - $(fl_count_near burst "$burst_area" "$SKY" 8)))
    ((drawn > burst)) && burst=$drawn
    sleep 0.2
done
((burst > 150)) || fl_fail "no burst drawn where the cannon fired ($burst pixels not sky)"

# The first plane: an object as wide as a plane that flies along its band.
found=""
for ((i = 0; i < 20; i++)); do
    fl_shot plane-a
    sleep 0.4
    fl_shot plane-b
    found=$(bt_moved plane-a plane-b "880x600+0+0" 60 20 200)
    [[ -n $found ]] && break
done
[[ -n $found ]] || fl_fail "no plane seen crossing the sky"
fl_log "plane: $found"

# The battle goes on until the first mine field comes into stock, 40 s into
# the game: the cannon fires at the lowest object of the sky, usually a
# falling ork, with a little lead for its fall, and the nests fire at the
# same point. Kills must raise the score.
deadline=$(awk -v t="$t_start" 'BEGIN { printf "%.1f", t + 75 }')
stocked=0
while awk -v d="$deadline" -v n="$(bt_now)" 'BEGIN { exit !(n < d) }'; do
    fl_shot battle
    if (($(fl_diff_pixels start battle "$MINES_BOX") > 0)); then
        stocked=1
        break
    fi
    if (($(fl_count_near battle "880x100+0+0" "$SKY" 8) < 880 * 100 / 2)); then
        fl_fail "the battle screen is gone before the first mine field came"
        break
    fi
    target=$(bt_objects battle "880x600+0+0" | sort -k6,6n | tail -1)
    if [[ -n $target ]]; then
        read -r _ _ _ _ tx ty <<<"$target"
        bt_nudge "$tx" $((ty + 24))
        fl_click
        xdotool mousedown 3
        sleep 0.8
        xdotool mouseup 3
    else
        sleep 0.5
    fi
done
fl_shot battle-end
risen=$(fl_diff_pixels start battle-end "$SCORE_BOX")
((risen > 0)) || fl_fail "the score never changed during the battle"
((stocked)) || fl_fail "no mine field came into stock within 75 s"

# Key 1 over open grass places the mine field: it shows on the ground, the
# stock count is back to 0 and the marker there turns red.
if ((stocked)); then
    bt_nudge 250 300
    sleep 0.2
    fl_shot mine-before
    fl_expect_pixel mine-before 250 "$MARKER_Y" "$MARKER_OK"
    fl_key 1
    sleep 0.2
    fl_shot mine-after
    fl_expect_pixel mine-after 250 "$MARKER_Y" "$MARKER_REFUSED"
    left=$(fl_diff_pixels start mine-after "$MINES_BOX")
    ((left == 0)) || fl_fail "the mine stock count did not go back to 0 ($left pixels differ)"
    ground=$(fl_diff_pixels mine-before mine-after "60x40+220+690")
    ((ground > 30)) || fl_fail "no mine field drawn on the ground under the crosshair"
fi
fl_pass
