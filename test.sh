#!/usr/bin/env bash
# What CI runs (.ci/run): installs what is missing, builds the release game
# (build/, CMake preset "release") and the sanitizer build (build-asan/,
# preset "asan"), runs every test and exits non-zero on any failure:
#   1. formatting: every tracked C++ file matches .clang-format;
#   2. the program, data, replay, scenario and fuzz tests, four at a time
#      (test preset "side-by-side"), while the sanitizer build compiles;
#   3. the unit tests under the sanitizers, in a shuffled order whose seed is
#      printed, in a /tmp of their own that they must leave empty;
#   4. each benchmark once (test preset "bench-smoke");
#   5. the program tests that time input against the ticks, two at a time
#      (test preset "apart").
# Which tests may skip, and which run apart, is said in tests/CMakeLists.txt.
# FLAKLINE_SEED=N repeats a unit test order; FLAKLINE_JOBS sets the compile
# jobs (2), FLAKLINE_TEST_JOBS the side-by-side tests (4).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
bash scripts/setup.sh tests --configure-only

status=0
started=$SECONDS
fail()
{
    echo "test.sh: $*"
    status=1
}
at() { echo "test.sh: $1 at $((SECONDS - started)) s"; }

# The sanitizer build compiles while the side-by-side tests play: those
# mostly wait on the game, and at the lowest priority the compiler takes only
# the time they leave. It runs in a session of its own, so that leaving early
# ends cmake, make and every compiler under them at once.
asan_log=$(mktemp /tmp/flakline-asan-XXXXXX)
unit_log=$(mktemp /tmp/flakline-unit-XXXXXX)
asan_pid=""
end_asan_build()
{
    if [[ -n $asan_pid ]]; then
        kill -- "-$asan_pid" 2>/dev/null || true
        wait "$asan_pid" 2>/dev/null || true
    fi
    rm -f "$asan_log" "$unit_log"
}
trap end_asan_build EXIT
setsid nice -n 19 cmake --build --preset asan -j"${FLAKLINE_JOBS:-2}" >"$asan_log" 2>&1 &
asan_pid=$!

echo "== formatting (clang-format, the repo's .clang-format)"
# Both cores check files, a batch per clang-format; each finding starts with
# its file's name.
format_rc=0
findings=$(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -P2 -n16 clang-format --dry-run --Werror 2>&1 >/dev/null) || format_rc=$?
unformatted=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$findings" | sort -u)
if [[ -n $unformatted ]]; then
    sed 's/^/not formatted: /' <<<"$unformatted"
    fail "run: clang-format -i <file>"
elif ((format_rc)); then
    # A failure that names no file: clang-format itself did not run through.
    fail "clang-format failed ($format_rc): $findings"
fi

echo "== program, data, replay, scenario and fuzz tests, side by side (release game, Xvfb)"
export FLAKLINE_FUZZ_SECONDS=${FLAKLINE_FUZZ_SECONDS:-15}
ctest --preset side-by-side ${FLAKLINE_TEST_JOBS:+-j"$FLAKLINE_TEST_JOBS"} || fail "side-by-side tests failed"
at "side by side done"

# Runs a command with a /tmp of its own (a private mount, where this runs as
# root) and fails when the command leaves anything there.
in_own_tmp()
{
    if [[ $(id -u) == 0 ]] && unshare --mount true 2>/dev/null; then
        unshare --mount bash -c 'mount -t tmpfs flakline-tmp /tmp || exit 1
            "$@"; rc=$?
            left=$(ls -A /tmp)
            [[ -z $left ]] || { echo "test.sh: left behind in /tmp:" $left; rc=1; }
            exit $rc' in_own_tmp "$@"
    else
        echo "test.sh: not root: the unit tests share /tmp, and what they leave there is not checked"
        "$@"
    fi
}

if wait "$asan_pid"; then
    asan_pid=""
    at "sanitizer build done"
    seed=${FLAKLINE_SEED:-$((RANDOM % 99999 + 1))}
    echo "== unit tests (address and undefined-behaviour sanitizers), shuffled with seed $seed"
    echo "   (FLAKLINE_SEED=$seed ./test.sh runs them in the same order)"
    # One process per program runs them all in seconds, where ctest's one
    # process per test spends minutes starting the sanitizers. The data
    # generator is built without the sanitizers in both builds and writes the
    # same files, so the unit tests read the release build's data.
    export FLAKLINE_GAME_DIR=$root/build/game
    for binary in build-asan/tests/flakline_tests build-asan/tools/flakline_datagen_tests; do
        (cd "$(dirname "$binary")" &&
            in_own_tmp "./$(basename "$binary")" --gtest_brief=1 --gtest_shuffle \
                --gtest_random_seed="$seed" 2>&1) | tee -a "$unit_log" ||
            fail "$(basename "$binary") failed"
    done
    # A skipped test checked nothing.
    if grep -q '^\[  SKIPPED \]' "$unit_log"; then
        grep '^\[  SKIPPED \]' "$unit_log"
        fail "unit tests ended skipped"
    fi
    echo "== benchmarks, each once (sanitizer build)"
    ctest --preset bench-smoke || fail "a benchmark failed"
else
    asan_pid=""
    tail -n 40 "$asan_log"
    fail "the sanitizer build failed"
fi

echo "== program tests that time input against the ticks, two at a time"
ctest --preset apart || fail "apart tests failed"
at "apart done"

if ((status)); then
    echo "test.sh: FAILED"
else
    echo "test.sh: all passed"
fi
exit "$status"
