# Harness for program tests: sourced by tests/program/test_*.sh, which ctest
# runs with FLAKLINE_GAME_DIR (the built game folder) and FLAKLINE_SOURCE_DIR.
#
# It starts its own Xvfb on a free display, starts the game, drives it with
# xdotool, reads pixels from screenshots, and always stops what it started.
# A test that cannot run here (no game data yet, a tool missing) exits 77,
# which ctest reports as skipped. The screenshots and logs of a failed test
# stay in build/test-artifacts/<test name>/ (<test name>.<tag> with
# FLAKLINE_RUN_TAG set).
#
# Typical use:
#   source "$(dirname "$0")/lib.sh"
#   fl_setup                      # checks tools and data, starts Xvfb
#   fl_start_game --window        # starts the game, waits for its first frames
#   fl_crosshair_to 900 180       # steers the crosshair (absolute, in game pixels)
#   fl_click                      # left button held ~150 ms
#   fl_shot menu                  # screenshot into the artifacts folder
#   fl_expect_pixel menu 10 10 155,155,255
#   fl_pass

set -u

FL_GAME_DIR=${FLAKLINE_GAME_DIR:-}
FL_TEST_NAME=$(basename "${0%.sh}")
FL_ARTIFACTS=""
FL_XVFB_PID=""
FL_GAME_PID=""
FL_WM_PID=""            # a window manager fl_start_openbox started
FL_GAME_LOG=""
FL_EXIT=""              # the exit code fl_wait_exit last saw, or "running"
FL_FAILED=0
FL_PASSED=0
FL_HOLD=0.15            # seconds a press is held: the game polls at 25 ticks per second
FL_MOUSE_SPEED=5        # the game's start speed: the crosshair moves speed / 10 per mickey
# The X screen a test asks for before fl_setup (WxHxDEPTH), extra Xvfb
# options (e.g. "-extension GLX"), the display number (empty: any free one),
# and a pixel the game's first frames light (inside the picture, which sits
# in the middle of a larger screen).
FL_XVFB_SCREEN=${FL_XVFB_SCREEN:-1024x768x24}
FL_XVFB_ARGS=${FL_XVFB_ARGS:-}
FL_XVFB_DISPLAY=${FL_XVFB_DISPLAY:-}
FL_FIRST_PIXEL=${FL_FIRST_PIXEL:-20 20}

fl_log() { echo "[$FL_TEST_NAME] $*"; }

# Marks the test failed but lets it go on, so one run shows every fault.
fl_fail()
{
    FL_FAILED=1
    echo "[$FL_TEST_NAME] FAIL: $*" >&2
}

# A skip after a failed check would hide that failure: it fails instead.
fl_skip()
{
    if ((FL_FAILED)); then
        echo "[$FL_TEST_NAME] FAIL: skipping after a failed check: $*" >&2
        exit 1
    fi
    echo "[$FL_TEST_NAME] SKIP: $*"
    exit 77
}

fl_pass()
{
    if ((FL_FAILED)); then
        exit 1
    fi
    FL_PASSED=1
    fl_log "passed"
    exit 0
}

fl_cleanup()
{
    local rc=$? failed=$FL_FAILED
    fl_stop_game
    if [[ -n $FL_WM_PID ]]; then
        kill "$FL_WM_PID" 2>/dev/null
        wait "$FL_WM_PID" 2>/dev/null
        FL_WM_PID=""
    fi
    # A game that would not stop fails even a test that had passed.
    if ((FL_FAILED && !failed)); then
        FL_PASSED=0
        rc=1
    fi
    if [[ -n $FL_XVFB_PID ]]; then
        kill "$FL_XVFB_PID" 2>/dev/null
        wait "$FL_XVFB_PID" 2>/dev/null
        FL_XVFB_PID=""
    fi
    if [[ -n $FL_ARTIFACTS && -d $FL_ARTIFACTS ]]; then
        if ((FL_PASSED)) || [[ $rc -eq 77 ]]; then
            rm -rf "$FL_ARTIFACTS"
        else
            echo "[$FL_TEST_NAME] screenshots and logs kept in $FL_ARTIFACTS" >&2
        fi
    fi
    ((FL_FAILED && !failed)) && exit "$rc"
    return 0
}

# Checks tools and the built game, prepares the artifacts folder and starts
# Xvfb. With --no-data the test runs even before the game data exists.
fl_setup()
{
    local tool
    for tool in Xvfb xdotool import convert compare; do
        command -v "$tool" >/dev/null || fl_skip "$tool is not installed"
    done
    [[ -n $FL_GAME_DIR && -x $FL_GAME_DIR/flakline ]] || fl_skip "no game built in '$FL_GAME_DIR'"
    [[ ${1:-} == --no-data ]] || fl_require_data

    # Copies of one test run side by side (the flake check) each keep their
    # own folder, named by FLAKLINE_RUN_TAG.
    FL_ARTIFACTS=$(cd "$FL_GAME_DIR/.." && pwd)/test-artifacts/$FL_TEST_NAME${FLAKLINE_RUN_TAG:+.$FLAKLINE_RUN_TAG}
    rm -rf "$FL_ARTIFACTS"
    mkdir -p "$FL_ARTIFACTS"
    trap fl_cleanup EXIT
    trap 'exit 1' INT TERM
    # Every run of the game records itself into the player's data folder: a
    # test's runs go to folders of its own, never to the real ones.
    mkdir -p "$FL_ARTIFACTS/xdg-data" "$FL_ARTIFACTS/xdg-config"
    export XDG_DATA_HOME="$FL_ARTIFACTS/xdg-data" XDG_CONFIG_HOME="$FL_ARTIFACTS/xdg-config"
    # F12 saves screenshots there.
    export XDG_PICTURES_DIR="$FL_ARTIFACTS/pictures"
    fl_quiet_sound
    fl_start_xvfb
}

# The game's allegro.cfg asks for ALSA, and without a sound card ALSA has no
# default device, so sound would fail to start. Unless a test set its own
# device, ALSA plays into a null device.
fl_quiet_sound()
{
    [[ -n ${ALSA_CONFIG_PATH:-} ]] && return
    printf 'pcm.!default {\n    type null\n}\n' >"$FL_ARTIFACTS/alsa-null.conf"
    export ALSA_CONFIG_PATH="$FL_ARTIFACTS/alsa-null.conf"
}

# The path of a test tool the build makes beside the game folder
# (flakline_datalist, flakline_soundcheck, flakline_deafwm).
fl_tool()
{
    echo "$(cd "$FL_GAME_DIR/.." && pwd)/tools/$1"
}

# The game's own list of data files (all of them, or one group: sounds,
# tunes), one name a line.
fl_data_list()
{
    "$(fl_tool flakline_datalist)" "$@"
}

# Skips the test until every file the game checks at start is in the game
# folder.
fl_require_data()
{
    local lister names name
    lister=$(fl_tool flakline_datalist)
    [[ -x $lister ]] || fl_skip "flakline_datalist is not built"
    names=$("$lister") || { fl_fail "flakline_datalist failed"; exit 1; }
    [[ -n $names ]] || { fl_fail "the game lists no data files"; exit 1; }
    while read -r name; do
        [[ -s $FL_GAME_DIR/$name ]] || fl_skip "game data incomplete: $name not generated yet"
    done <<<"$names"
}

# Xvfb picks a free display itself and tells its number through a pipe;
# with FL_XVFB_DISPLAY set (a number) it takes that one, and says so the same
# way once it is ready.
fl_start_xvfb()
{
    local fifo="$FL_ARTIFACTS/display.fifo" display=""
    mkfifo "$fifo"
    local listen="-nolisten tcp"
    # A test of a display reached over the network asks for "-listen tcp".
    [[ $FL_XVFB_ARGS == *"-listen tcp"* ]] && listen=""
    # shellcheck disable=SC2086 # FL_XVFB_ARGS and listen are lists of options
    Xvfb ${FL_XVFB_DISPLAY:+:$FL_XVFB_DISPLAY} -displayfd 3 -screen 0 "$FL_XVFB_SCREEN" $FL_XVFB_ARGS $listen -noreset 3>"$fifo" \
        >"$FL_ARTIFACTS/xvfb.log" 2>&1 &
    FL_XVFB_PID=$!
    read -r -t 20 display <"$fifo" || true
    rm -f "$fifo"
    [[ -n $display ]] || { fl_fail "Xvfb did not start"; exit 1; }
    export DISPLAY=":$display"
    [[ -z $listen ]] && DISPLAY="127.0.0.1:$display"
    fl_log "Xvfb on $DISPLAY"
}

# Starts openbox on the test's X server and waits until it maps windows.
# The manager names itself before it is ready for windows: a window whose map
# request came that early was once never mapped, and the game waited on it
# for good. A first window seen on the screen shows the manager at work.
fl_start_openbox()
{
    local i probe_pid
    openbox --sm-disable >>"$FL_ARTIFACTS/openbox.log" 2>&1 &
    FL_WM_PID=$!
    for ((i = 0; i < 50; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xmessage -geometry 60x20+0+0 ready &
    probe_pid=$!
    timeout 10 xdotool search --sync --onlyvisible --class xmessage >/dev/null 2>&1 ||
        fl_fail "openbox mapped no window within 10 s"
    kill "$probe_pid" 2>/dev/null
    wait "$probe_pid" 2>/dev/null
}

# Stops the game and the X server and starts a new server with screen $1
# (WxHxDEPTH), for a test that tries more than one screen size. A window
# manager started before goes with its server.
fl_restart_xvfb()
{
    fl_stop_game
    if [[ -n $FL_WM_PID ]]; then
        kill "$FL_WM_PID" 2>/dev/null
        wait "$FL_WM_PID" 2>/dev/null
        FL_WM_PID=""
    fi
    fl_kill_xvfb
    FL_XVFB_SCREEN=$1
    fl_start_xvfb
}

# Starts the game of the game folder (or of $FL_RUN_DIR when a test set it)
# with the given arguments, and waits until it has drawn something.
fl_start_game()
{
    local dir=${FL_RUN_DIR:-$FL_GAME_DIR}
    FL_GAME_LOG="$FL_ARTIFACTS/game.log"
    "$dir/flakline" "$@" >"$FL_GAME_LOG" 2>&1 &
    FL_GAME_PID=$!
    fl_wait_first_frame || fl_fail "no frame drawn within 15 s"
}

# The game's first frames: the screen is not all black any more.
fl_wait_first_frame()
{
    local i
    for ((i = 0; i < 150; i++)); do
        if ! kill -0 "$FL_GAME_PID" 2>/dev/null; then
            return 1
        fi
        # shellcheck disable=SC2086 # two coordinates
        if [[ $(fl_pixel_now $FL_FIRST_PIXEL) != "0,0,0" ]]; then
            sleep 0.3
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Ends the game with SIGTERM. A game that is still there 10 s later fails the
# test and is killed, so a hang ends the test instead of holding it until
# ctest's timeout.
# FL_EXIT keeps what it held.
fl_stop_game()
{
    local exit_before=$FL_EXIT
    if [[ -n $FL_GAME_PID ]]; then
        kill "$FL_GAME_PID" 2>/dev/null
        fl_wait_exit 10
        if [[ $FL_EXIT == running ]]; then
            fl_fail "the game did not end within 10 s of SIGTERM"
            kill -9 "$FL_GAME_PID" 2>/dev/null
            wait "$FL_GAME_PID" 2>/dev/null
            FL_GAME_PID=""
        fi
    fi
    FL_EXIT=$exit_before
}

# Waits up to $1 seconds for the game to end and sets FL_EXIT to its exit
# code, or to "running" when it did not end. It must run in the test's own
# shell, never inside $(...): only the shell that started the game can learn
# its exit code, and a subshell would see a game that ended while it waited
# as "-1".
fl_wait_exit()
{
    local seconds=$1 i
    FL_EXIT=running
    for ((i = 0; i < seconds * 10; i++)); do
        if ! kill -0 "$FL_GAME_PID" 2>/dev/null; then
            wait "$FL_GAME_PID"
            FL_EXIT=$?
            FL_GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
}

# Runs the game of folder $1 until it ends by itself, its output into $2, and
# sets FL_EXIT to its exit code ("running" when it did not end within $3
# seconds, default 10; the game is then stopped). Like fl_wait_exit it must
# run in the test's own shell. Under X the library shows a failure message in
# a dialog that waits for OK; each one is answered (a screenshot "dialog" is
# kept).
fl_run_to_exit()
{
    local dir=$1 log=$2 seconds=${3:-10} i dialog
    FL_RUN_DIR=$dir
    "$dir/flakline" --window >"$log" 2>&1 &
    FL_GAME_PID=$!
    for ((i = 0; i < seconds * 10; i++)); do
        kill -0 "$FL_GAME_PID" 2>/dev/null || break
        dialog=$(xdotool search --class xmessage 2>/dev/null | head -1)
        if [[ -n $dialog ]]; then
            sleep 0.3
            fl_shot dialog
            xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
        fi
        sleep 0.1
    done
    fl_wait_exit 5
    fl_stop_game
}

# Kills the test's X server and waits until it is gone.
fl_kill_xvfb()
{
    kill "$FL_XVFB_PID" 2>/dev/null
    wait "$FL_XVFB_PID" 2>/dev/null
    FL_XVFB_PID=""
}

# Takes the display away from the running game by the command $3... (e.g.
# fl_kill_xvfb), then expects the end a lost display gets: exit code 1 within
# 10 s, after what the game printed before only one line, "flakline: "
# followed by a match of the extended regular expression $2, and the run's
# last.flr playing back whole (--verify). $1 names the run in failures and
# its kept log ($1.log).
fl_lose_display()
{
    local name=$1 line=$2 before printed verified
    local replay="$XDG_DATA_HOME/flakline/replays/last.flr"
    rm -f "$replay"
    before=$(wc -l <"$FL_GAME_LOG")
    "${@:3}"
    fl_wait_exit 10
    [[ $FL_EXIT == running ]] && fl_fail "$name: the game still runs 10 s after losing its display"
    fl_stop_game
    cp "$FL_GAME_LOG" "$FL_ARTIFACTS/$name.log"
    [[ $FL_EXIT == 1 ]] || fl_fail "$name: exit code '$FL_EXIT', expected 1"
    printed=$(tail -n +$((before + 1)) "$FL_GAME_LOG")
    [[ $printed =~ ^flakline:\ ($line)$ ]] ||
        fl_fail "$name: printed '$printed', expected one line 'flakline: $line'"
    if [[ -s $replay ]]; then
        verified=$("${FL_RUN_DIR:-$FL_GAME_DIR}/flakline" --verify "$replay" 2>&1)
        [[ $verified == "replay ok: "* ]] || fl_fail "$name: last.flr does not play back: $verified"
    else
        fl_fail "$name: no last.flr kept"
    fi
}

fl_click()
{
    xdotool mousedown 1
    sleep "$FL_HOLD"
    xdotool mouseup 1
    sleep "$FL_HOLD"
}

fl_key()
{
    xdotool keydown "$1"
    sleep "$FL_HOLD"
    xdotool keyup "$1"
    sleep "$FL_HOLD"
}

# Relative pointer movement in even steps small enough that the game's
# pointer warping never meets the edge of the X screen; the game reads them
# as mickeys.
fl_move_mickeys()
{
    local dx=$1 dy=$2 step=40 sx sy
    while ((dx != 0 || dy != 0)); do
        sx=$(( dx > step ? step : (dx < -step ? -step : dx) ))
        sy=$(( dy > step ? step : (dy < -step ? -step : dy) ))
        xdotool mousemove_relative -- "$sx" "$sy"
        dx=$((dx - sx))
        dy=$((dy - sy))
        sleep 0.01
    done
}

# Puts the crosshair at (x, y) in game pixels: first into the top-left corner,
# where it clamps, then out by the mickeys that make exactly that distance at
# the start mouse speed. Use even coordinates at speed 5.
fl_crosshair_to()
{
    local x=$1 y=$2 per=$((10 / FL_MOUSE_SPEED))
    fl_move_mickeys -$((1100 * per)) -$((800 * per))
    sleep 0.2
    fl_move_mickeys $((x * per)) $((y * per))
    sleep 0.2
}

# Screenshot of the whole X screen into the artifacts folder.
fl_shot()
{
    import -window root "$FL_ARTIFACTS/$1.png"
}

# The game's own 1024 x 768 frame as screenshot $1, whatever the scale on the
# screen: F12 saves it into $XDG_PICTURES_DIR/flakline (the test's own
# folder, see fl_setup; the file appears whole), and it is moved from there.
fl_frame()
{
    local folder="$XDG_PICTURES_DIR/flakline" i file
    rm -f "$folder"/*.png 2>/dev/null
    fl_key F12
    for ((i = 0; i < 30; i++)); do
        file=$(ls "$folder"/*.png 2>/dev/null | head -1)
        if [[ -n $file ]]; then
            mv "$file" "$FL_ARTIFACTS/$1.png"
            return 0
        fi
        sleep 0.1
    done
    fl_fail "F12 saved no frame for '$1'"
    return 1
}

# "r,g,b" of pixel (x, y) of a screenshot taken before.
fl_pixel()
{
    convert "$FL_ARTIFACTS/$1.png" -format \
        '%[fx:round(255*p{'"$2"','"$3"'}.r)],%[fx:round(255*p{'"$2"','"$3"'}.g)],%[fx:round(255*p{'"$2"','"$3"'}.b)]' \
        info:
}

# "r,g,b" of pixel (x, y) of the screen right now.
fl_pixel_now()
{
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# Waits up to 3 s until pixel (x, y) of the screen is near "r,g,b" (as
# fl_pixel_near); false when it never was.
fl_wait_pixel()
{
    local i
    for ((i = 0; i < 20; i++)); do
        import -window root -crop "1x1+$1+$2" +repage "$FL_ARTIFACTS/.wait.png" 2>/dev/null &&
            fl_pixel_near .wait 0 0 "$3" && return 0
        sleep 0.1
    done
    return 1
}

# True when the pixel is within $5 (default 8) of "r,g,b" in every channel:
# the game draws in 16-bit colour, which rounds the low bits.
fl_pixel_near()
{
    local got want tol=${5:-8}
    got=$(fl_pixel "$1" "$2" "$3")
    want=$4
    local IFS=,
    read -r gr gg gb <<<"$got"
    read -r wr wg wb <<<"$want"
    (( ${gr:-999} - wr <= tol && wr - ${gr:-999} <= tol &&
       ${gg:-999} - wg <= tol && wg - ${gg:-999} <= tol &&
       ${gb:-999} - wb <= tol && wb - ${gb:-999} <= tol ))
}

fl_expect_pixel()
{
    fl_pixel_near "$@" || fl_fail "pixel ($2,$3) of $1 is $(fl_pixel "$1" "$2" "$3"), expected $4"
}

# Number of pixels that differ between two screenshots inside a WxH+X+Y area.
fl_diff_pixels()
{
    local area=$3 a="$FL_ARTIFACTS/.crop-a.png" b="$FL_ARTIFACTS/.crop-b.png"
    convert "$FL_ARTIFACTS/$1.png" -crop "$area" +repage "$a"
    convert "$FL_ARTIFACTS/$2.png" -crop "$area" +repage "$b"
    compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1
    rm -f "$a" "$b"
}

# Pixels of a screenshot inside a WxH+X+Y area within $4 (default 12) of
# "r,g,b" in every channel.
fl_count_near()
{
    local tol=${4:-12}
    convert "$FL_ARTIFACTS/$1.png" -crop "$2" +repage -depth 8 txt:- |
        awk -v want="$3" -v tol="$tol" '
            BEGIN { split(want, w, ",") }
            NR > 1 && match($0, /\(([0-9]+),([0-9]+),([0-9]+)/) {
                split(substr($0, RSTART + 1, RLENGTH - 1), c, ",")
                if (c[1] - w[1] <= tol && w[1] - c[1] <= tol && c[2] - w[2] <= tol &&
                    w[2] - c[2] <= tol && c[3] - w[3] <= tol && w[3] - c[3] <= tol)
                    n++
            }
            END { print n + 0 }'
}

# Writes a high-score table to $1 whose lowest row is -1, so that every
# game, even one that scored nothing, enters it and asks for a name.
fl_write_low_table()
{
    local score
    {
        echo "LOW -1"
        for score in 300 500 700 900 1100 1300 1500 1700 1900; do
            echo "Aldous_Pennick $score"
        done
    } >"$1"
}

# Width of a 24-bit BMP of the game folder (bytes 18..21 of the header).
fl_bmp_width()
{
    od -An -t d4 -j 18 -N 4 "$FL_GAME_DIR/$1" | tr -d ' '
}

# A copy of the game folder among the test's artifacts, for a test that
# changes it or looks into it; prints its path.
fl_game_copy()
{
    local copy="$FL_ARTIFACTS/game"
    cp -a "$FL_GAME_DIR" "$copy"
    echo "$copy"
}

# Runs the game from a copy of its folder whose high-score file has -1 as
# its lowest score, so even a game ended at once (score 0) enters the table
# and asks for a name.
fl_use_low_score_copy()
{
    local run
    run=$(fl_game_copy)
    fl_write_low_table "$run/Menues/high.txt"
    export FL_RUN_DIR=$run
}

# The crosshair's point in screenshot $2, found as what differs from screenshot
# $1 within 60 pixels of where it is expected ($3, $4); prints "x y", nothing
# when nothing differs there. The reference shot $1 must have the crosshair
# outside that area (the tests park it in the top-left corner).
fl_crosshair_in_shot()
{
    local x0=$(($3 - 60)) y0=$(($4 - 60)) box sprite
    ((x0 < 0)) && x0=0
    ((y0 < 0)) && y0=0
    # Where the crosshair picture's first drawn column and row lie, relative
    # to the crosshair point (the sprite is drawn 16 pixels up and left of it).
    sprite=$(convert "$FL_GAME_DIR/Menues/crosshair0.bmp" -fill black -opaque magenta \
        -format '%@' info:)
    box=$(convert "$FL_ARTIFACTS/$1.png" "$FL_ARTIFACTS/$2.png" -crop "120x120+$x0+$y0" +repage \
        -compose difference -composite -threshold 1% -format '%@' info:)
    awk -F'[x+]' -v x0="$x0" -v y0="$y0" -v sprite="$sprite" \
        'BEGIN { split(sprite, s, /[x+]/); sx = s[3] - 16; sy = s[4] - 16 }
         $1 > 0 { print x0 + $3 - sx, y0 + $4 - sy }' <<<"$box"
}

# Points ALSA's default device at a file with a null device behind it, so
# everything a program plays lands in $FL_CAPTURE; run the program with
# ALSA_CONFIG_PATH=$FL_ARTIFACTS/capture.conf.
fl_capture_setup()
{
    FL_CAPTURE=$FL_ARTIFACTS/capture.raw
    cat >"$FL_ARTIFACTS/capture.conf" <<CONF
pcm.!default {
    type file
    slave.pcm { type null }
    file "$FL_CAPTURE"
    format "raw"
}
CONF
}
