#!/usr/bin/env bash
# Both presenters draw the same picture: at 2x (a 2048x1536 screen) the GL
# presenter, forced onto Mesa's software renderer, shows the main menu pixel
# for pixel as the software presenter does. Left to choose, the game keeps
# the software presenter on a software GL renderer (or with no graphics
# device at all), without loading that renderer into the game, and on an X
# server without GLX; --verbose says which and why, in one line.
source "$(dirname "$0")/lib.sh"
FL_XVFB_SCREEN=2048x1536x24
fl_setup

# Runs the game with $2..., waits for its first frames, takes screenshot $1
# and leaves the game's output in $FL_GAME_LOG.
dg_run()
{
    local name=$1
    shift
    fl_start_game "$@"
    fl_crosshair_to 0 0              # the crosshair out of the buttons' way
    fl_shot "$name"
    cp "/proc/$FL_GAME_PID/maps" "$FL_ARTIFACTS/$name.maps"
    fl_stop_game
    cp "$FL_GAME_LOG" "$FL_ARTIFACTS/$name.log"
}

dg_run soft --verbose --renderer soft
grep -q '^flakline: presenter soft ' "$FL_ARTIFACTS/soft.log" ||
    fl_fail "no presenter line for --renderer soft: $(cat "$FL_ARTIFACTS/soft.log")"

dg_run gl --verbose --renderer gl
if grep -q '^flakline: presenter gl ' "$FL_ARTIFACTS/gl.log"; then
    differ=$(fl_diff_pixels soft gl 2048x1536+0+0)
    [[ $differ == 0 ]] || fl_fail "the GL picture differs from the software one in $differ pixels"
else
    fl_fail "--renderer gl did not draw with GL: $(cat "$FL_ARTIFACTS/gl.log")"
fi

dg_run chosen --verbose
# Where the machine has a render node the child process asked the renderer;
# without one (this kind of machine) GL was refused before anything loaded.
grep -qE '^flakline: presenter soft \((GL renderer .* draws in software|no graphics device for GL)' \
    "$FL_ARTIFACTS/chosen.log" ||
    fl_fail "on a software GL renderer the game did not keep the software presenter:" \
        "$(cat "$FL_ARTIFACTS/chosen.log")"
# Either way no GL driver came into the game (Mesa's swrast_dri.so and
# libGLX_mesa hold LLVM and its threads).
loaded=$(grep -oE '[^/ ]*(_dri\.so|libGLX_mesa[^ ]*)' "$FL_ARTIFACTS/chosen.maps" | sort -u)
[[ -z $loaded ]] || fl_fail "the refused GL left its driver in the game: $loaded"

FL_XVFB_ARGS="-extension GLX"
fl_restart_xvfb 1024x768x24
dg_run noglx --verbose --renderer gl
grep -q 'no GLX' "$FL_ARTIFACTS/noglx.log" && grep -q '^flakline: presenter soft' "$FL_ARTIFACTS/noglx.log" ||
    fl_fail "without GLX the game did not fall back to software: $(cat "$FL_ARTIFACTS/noglx.log")"
fl_pass
