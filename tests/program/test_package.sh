#!/usr/bin/env bash
# The Debian package of the installed layout: built from the game folder with
# cpack, checked by lintian and the desktop validators, unpacked into a
# temporary root (the machine is not touched) and played from there. The
# installed game seeds the player's table from its own, keeps the new score
# in $XDG_DATA_HOME and the options in $XDG_CONFIG_HOME, writes nothing under
# the root, and without a sound device says so in one line of its own.
source "$(dirname "$0")/lib.sh"
fl_setup
for tool in cmake cpack dpkg-deb dpkg-shlibdeps identify; do
    command -v "$tool" >/dev/null || fl_skip "$tool is not installed"
done

work="$FL_ARTIFACTS/package"
mkdir -p "$work"
cmake -S "$FLAKLINE_SOURCE_DIR/dist" -B "$work/build" -DFLAKLINE_GAME_DIR="$FL_GAME_DIR" \
    >"$work/configure.log" 2>&1 || { fl_fail "the packaging project does not configure"; exit 1; }
(cd "$work/build" && cpack -G DEB) >"$work/cpack.log" 2>&1 ||
    { fl_fail "cpack failed: $(tail -5 "$work/cpack.log")"; exit 1; }
deb="$work/build/flakline_1.0-1_amd64.deb"
[[ -f $deb ]] || { fl_fail "no $(basename "$deb") made"; exit 1; }
fl_log "package built"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in freepats liballegro4.4 libsdl2-2.0-0 libc6; do
    [[ $depends == *"$dep"* ]] || fl_fail "Depends lacks $dep: $depends"
done
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
        fl_fail "lintian reports errors: $(grep '^E:' "$work/lintian.log")"
    fl_log "lintian done"
else
    fl_log "lintian is not installed; not run"
fi

root="$FL_ARTIFACTS/root"
dpkg-deb -x "$deb" "$root"
for file in usr/games/flakline usr/share/games/flakline/Menues/title.bmp \
            usr/share/applications/flakline.desktop usr/share/man/man6/flakline.6.gz \
            usr/share/metainfo/org.flakline.flakline.metainfo.xml usr/share/doc/flakline/copyright; do
    [[ -s $root/$file ]] || fl_fail "the package lacks /$file"
done
for size in 32 64 128 256; do
    got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/flakline.png" 2>&1)
    [[ $got == "${size}x${size}" ]] || fl_fail "the ${size} px icon is '$got'"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/flakline.desktop" ||
        fl_fail "desktop-file-validate refuses the desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.flakline.flakline.metainfo.xml" \
        >"$work/appstream.log" 2>&1 || fl_fail "appstreamcli refuses: $(cat "$work/appstream.log")"
fi
# What the metadata promises a software centre: mouse, keyboard and pad, a
# screen of 720 lines, no network, and the violence the orks' pieces show.
meta="$root/usr/share/metainfo/org.flakline.flakline.metainfo.xml"
for want in '<control>pointing</control>' '<control>keyboard</control>' \
    '<control>gamepad</control>' \
    '<display_length compare="ge">720</display_length>' '<internet>offline-only</internet>' \
    '"violence-fantasy">intense<' '"violence-bloodshed">mild<'; do
    grep -qF "$want" "$meta" || fl_fail "the AppStream file lacks $want"
done

out=$("$root/usr/games/flakline" --version); rc=$?
[[ $rc == 0 && $out == "Flak Line 1.0" ]] || fl_fail "--version gave $rc: $out"

# The installed table has -1 as its lowest score, so a game ended at once
# (score 0) enters it; the player's table must start from these rows.
table="$root/usr/share/games/flakline/Menues/high.txt"
{
    echo "LOW -1"
    for score in 300 500 700 900 1100 1300 1500 1700 1900; do
        echo "Seeded $score"
    done
} >"$table"
# From here on nothing under the root may change.
listing() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | sort); }
listing >"$work/before.txt"
# No playback device at all: the game must say so itself, without the sound
# library's error chatter.
printf '# no devices\n' >"$work/no-sound.conf"
export ALSA_CONFIG_PATH="$work/no-sound.conf"

FL_RUN_DIR="$root/usr/games" fl_start_game --window
fl_crosshair_to 1000 186          # Start
fl_click
sleep 1.5
fl_shot playing
fl_key Escape
sleep 0.3
fl_shot paused
fl_crosshair_to 512 354           # the pause page's end-game button
fl_click
sleep 0.4
for letter in z e d; do
    fl_key "$letter"
done
fl_shot named
fl_crosshair_to 1000 660          # continue: the name goes into the table
fl_click
sleep 0.5
fl_shot scores
fl_crosshair_to 1000 660          # back to the main menu
fl_click
sleep 0.3
fl_crosshair_to 1000 308          # Options
fl_click
sleep 0.3
fl_shot options
tw=$(fl_bmp_width Menues/title.bmp)
fl_crosshair_to $((tw + (1024 - tw) / 2)) 420   # the speaker swap box: now off
fl_click
fl_crosshair_to 1000 660          # back: the options are kept
fl_click
sleep 0.3
fl_shot left-options

kept="$XDG_DATA_HOME/flakline/high.txt"
if [[ -f $kept ]]; then
    [[ $(head -1 "$kept") == "ZED 0" ]] || fl_fail "the kept table starts with '$(head -1 "$kept")'"
    [[ $(sed -n 2p "$kept") == "Seeded 300" ]] || fl_fail "the kept table is not seeded: $(cat "$kept")"
else
    fl_fail "no high-score table in \$XDG_DATA_HOME after a qualifying score"
fi
settings="$XDG_CONFIG_HOME/flakline/settings"
grep -qx 'swap_speakers = off' "$settings" 2>/dev/null ||
    fl_fail "the settings file does not hold the speaker swap: $(cat "$settings" 2>&1)"

fl_crosshair_to 1000 674          # Exit
fl_click
# Waited for in this shell, the game's parent, which alone can reap it.
ended=""
for ((i = 0; i < 100; i++)); do
    if ! kill -0 "$FL_GAME_PID" 2>/dev/null; then
        wait "$FL_GAME_PID"
        ended=$?
        FL_GAME_PID=""
        break
    fi
    sleep 0.1
done
[[ $ended == 0 ]] || fl_fail "Exit ended the installed game with '${ended:-nothing}'"

listing >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" >"$work/root-changes.txt" ||
    fl_fail "the game changed files under the package root: $(head -20 "$work/root-changes.txt")"

grep -q 'no sound device; playing silently' "$FL_GAME_LOG" ||
    fl_fail "no line about the missing sound device: $(cat "$FL_GAME_LOG")"
grep -q 'ALSA' "$FL_GAME_LOG" && fl_fail "the sound library's chatter reached the terminal: $(cat "$FL_GAME_LOG")"
fl_pass
