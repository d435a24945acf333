#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer builds, and
# runs the whole suite: unit tests under the sanitizers (headless), program
# tests against the release game under Xvfb. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh" tests --configure-only
cd "$root"

status=0
started=$SECONDS
# The sanitizer build compiles while the program tests that run side by side
# play: those mostly wait on the game, and at the lowest priority the
# compiler takes only the time they leave. The tests that time input against
# the game's ticks run after it, apart from the others.
asan_log=$(mktemp /tmp/flakline-asan-XXXXXX)
unit_log=$(mktemp /tmp/flakline-unit-XXXXXX)
ctest_logs=()
asan_pid=""
trap '[[ -n $asan_pid ]] && kill "$asan_pid" 2>/dev/null
      rm -f "$asan_log" "$unit_log" "${ctest_logs[@]}" "${ctest_logs[@]/%/.out}"' EXIT
nice -n 19 cmake --build build-asan -j"${FLAKLINE_JOBS:-2}" \
    --target flakline_tests flakline_datagen_tests >"$asan_log" 2>&1 &
asan_pid=$!
echo "== formatting (clang-format, the repo's .clang-format)"
# Every tracked C++ file must already be formatted: a file that differs is
# named and fails the run. Both cores check files, a batch per clang-format;
# each finding starts with its file's name.
format_rc=0
findings=$(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -P2 -n16 clang-format --dry-run --Werror 2>&1 >/dev/null) || format_rc=$?
unformatted=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$findings" | sort -u)
if [[ -n $unformatted ]]; then
    sed 's/^/not formatted: /' <<<"$unformatted"
    echo "run: clang-format -i <file>"
    status=1
elif ((format_rc)); then
    # A failure that names no file: clang-format itself did not run through.
    printf 'clang-format failed (%s): %s\n' "$format_rc" "$findings"
    status=1
fi
# Program tests: `alone` marks those that run apart from the rest, in two
# lanes (tests/CMakeLists.txt); the rest run several at once.
new_log()
{
    log=$(mktemp /tmp/flakline-ctest-XXXXXX)
    ctest_logs+=("$log")
}
# ctest_into JUNIT_LOG ARGS...: one ctest run, its results in the log.
ctest_into()
{
    local log=$1
    shift
    (cd build && FLAKLINE_FUZZ_SECONDS=${FLAKLINE_FUZZ_SECONDS:-15} \
        ctest "$@" --output-on-failure --output-junit "$log")
}
run_ctest()
{
    new_log
    ctest_into "$log" "$@" || status=1
}
echo "== program, data, replay and fuzz tests, side by side (release game, Xvfb)"
run_ctest -L 'program|data' -LE alone -j"${FLAKLINE_TEST_JOBS:-4}"
echo "test.sh: side by side done at $((SECONDS - started)) s"
asan_ok=0
wait "$asan_pid" || asan_ok=$?
asan_pid=""
if ((asan_ok == 0)); then
    echo "test.sh: sanitizer build done at $((SECONDS - started)) s"
    echo "== unit tests (address and undefined-behaviour sanitizers, one process)"
    # One process runs them all in seconds, where ctest's one process per test
    # spends minutes starting the sanitizers; gtest names every failing test.
    for binary in tests/flakline_tests tools/flakline_datagen_tests; do
        # The data generator is built without the sanitizers in both builds and
        # writes the same files, so the unit tests read the release build's data
        # and the sanitizer build makes none of its own.
        if ! (cd "build-asan/$(dirname "$binary")" && FLAKLINE_GAME_DIR="$root/build/game" \
            "./$(basename "$binary")" --gtest_brief=1 2>&1) | tee -a "$unit_log"; then
            status=1
        fi
    done
    if grep -q '^\[  SKIPPED \]' "$unit_log"; then
        echo "test.sh: unit tests ended skipped:"
        grep '^\[  SKIPPED \]' "$unit_log"
        status=1
    fi
else
    tail -n 40 "$asan_log"
    echo "test.sh: the sanitizer build failed"
    status=1
fi
echo "== program tests that run apart, in two lanes"
# Each lane's report is printed whole when both are done, so the two do not
# interleave.
lane_pids=()
lane_outs=()
for lane in lane1 lane2; do
    new_log
    lane_outs+=("$log.out")
    ctest_into "$log" -L "$lane" >"$log.out" 2>&1 &
    lane_pids+=($!)
done
for i in "${!lane_pids[@]}"; do
    wait "${lane_pids[$i]}" || status=1
    cat "${lane_outs[$i]}"
    rm -f "${lane_outs[$i]}"
done
echo "test.sh: apart done at $((SECONDS - started)) s"
# A skipped test checked nothing. The only accepted skip is one that names a
# missing tool the README lists as optional ("<tool> is not installed").
optional=" $(sed -n 's/^Optional test tools: //p' README.md | tr -d '`,.') "
while IFS=$'\t' read -r name reason; do
    tool=$(sed -n 's/.*SKIP: \([^ ]*\) is not installed.*/\1/p' <<<"$reason")
    if [[ -n $tool && $optional == *" $tool "* ]]; then
        echo "test.sh: $name skipped, $tool is optional"
    else
        echo "test.sh: $name ended skipped: ${reason:-no reason given}"
        status=1
    fi
done < <(awk '
    /<testcase / { name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
                   skipped = /status="notrun"/; reason = "" }
    skipped && reason == "" && !/<skipped / && /SKIP: |skipped/ {
        reason = $0; gsub(/<[^>]*>|^[ \t]+/, "", reason) }
    /<\/testcase>/ && skipped { print name "\t" reason; skipped = 0 }' "${ctest_logs[@]}")

if ((status)); then
    echo "test.sh: FAILED"
else
    echo "test.sh: all passed"
fi
exit "$status"
