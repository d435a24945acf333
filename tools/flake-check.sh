#!/usr/bin/env bash
# The flake check: runs the program tests again and again on this machine
# and prints, per test, how often it passed and failed. A test that fails one
# run in twenty fails CI sooner or later; run this after any change to
# tests/program/ or to timing, focus, input or display code (HACKING.md).
#
# Usage: tools/flake-check.sh [options]
#   -n RUNS     runs of the whole selection, one after another (default 5)
#   -j JOBS     tests at once within a run, as ctest -j (default 4)
#   -p COPIES   copies of the selection run side by side within a run, each
#               with its own Xvfb and artifacts (default 1); with -R naming
#               one test, -n 4 -p 5 runs it 20 times, five at a time
#   -R REGEX    only the tests ctest -R selects (default: label program)
#   -c CPUS     pin everything to these cores (taskset -c, e.g. 0,1: a
#               two-core machine)
#   -b BUILD    the release build (default build/)
# Exit code 1 when any run of any test failed. The artifacts of a failed run
# stay in BUILD/test-artifacts/<test>.<pid>.<run>.<copy>/, and ctest's output
# of every run in BUILD/test-artifacts/flake-check.<pid>/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5 jobs=4 copies=1 regex="" cpus="" build=$root/build
while getopts n:j:p:R:c:b: opt; do
    case $opt in
        n) runs=$OPTARG ;;
        j) jobs=$OPTARG ;;
        p) copies=$OPTARG ;;
        R) regex=$OPTARG ;;
        c) cpus=$OPTARG ;;
        b) build=$OPTARG ;;
        *) sed -n '2,/^set /p' "$0" | sed '$d'; exit 2 ;;
    esac
done
[[ -f $build/CTestTestfile.cmake ]] || { echo "flake-check: no test build in $build"; exit 2; }
pin=()
[[ -n $cpus ]] && pin=(taskset -c "$cpus")
select=(-L program)
[[ -n $regex ]] && select=(-R "$regex")
export FLAKLINE_FUZZ_SECONDS=${FLAKLINE_FUZZ_SECONDS:-15}

results=$(mktemp -d /tmp/flakline-flake-XXXXXX)
trap 'rm -rf "$results"' EXIT
started=$SECONDS
for ((run = 1; run <= runs; run++)); do
    for ((copy = 1; copy <= copies; copy++)); do
        tag=$$.$run.$copy
        # Each copy logs apart, so side-by-side copies never share ctest's own
        # log; only its per-test result lines are read.
        (cd "$build" && FLAKLINE_RUN_TAG=$tag "${pin[@]}" ctest "${select[@]}" -j"$jobs" \
            --no-tests=error -O "$results/$tag.ctest" >"$results/$tag.out" 2>&1) &
    done
    wait
    echo "flake-check: run $run of $runs done at $((SECONDS - started)) s"
done

# ctest's result lines: "12/34 Test #7: program.test_x ....   Passed   15.79 sec"
# or "***Failed", "***Timeout", "***Exception: ..." in place of Passed.
cat "$results"/*.out | sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) \.*[ *]*\([A-Za-z]*\).*/\1 \2/p' |
    awk '{ total[$1]++; if ($2 == "Passed") passed[$1]++; else failed[$1]++ }
         END {
             for (t in total) printf "%-44s passed %3d  failed %3d\n", t, passed[t], failed[t]
         }' | sort >"$results/table"
cat "$results/table"
bad=$(awk '$5 > 0' "$results/table" | wc -l)
all=$(awk '{ n += $3 + $5 } END { print n + 0 }' "$results/table")
fails=$(awk '{ n += $5 } END { print n + 0 }' "$results/table")
echo "flake-check: $fails failures in $all test runs ($runs runs x $copies copies, -j$jobs${cpus:+, cores $cpus}); $bad tests failed at least once"
if ((fails)); then
    grep -h 'FAIL:' "$results"/*.out | sort | uniq -c | sort -rn | head -20
    # ctest's whole output of every run, for the failures that print no FAIL line.
    kept=$build/test-artifacts/flake-check.$$
    mkdir -p "$kept" && cp "$results"/*.out "$kept"/
    echo "flake-check: the runs' output is kept in $kept"
    exit 1
fi
