#!/usr/bin/env bash
# The mutation check: applies the one-line changes of tools/mutations.txt one
# at a time, rebuilds only what the change touches (the game and the unit
# tests, without the sanitizers), runs the unit tests, the kept replays and
# the scenario corpus, puts the file back, and prints one line per change
# with what noticed it. The last line is the figure: noticed / total.
#
# With --program (the program tier), a change in src/display, src/input or
# src/platform, or one whose entry names program tests of its own, that the
# quicker checks miss is also put to the program tests that concern it
# (tests/program, under Xvfb, through ctest in the build folder). Those drive
# the real game on a desktop, which is the only place much of that code runs.
#
# Usage: tools/mutate.sh [--program] [build dir (default build-mutate)] [first-last[,first-last...]]
# CPU heavy (a rebuild per change): run it niced, e.g. `nice tools/mutate.sh`.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=0
if [[ ${1:-} == --program ]]; then
    program=1
    shift
fi
# Absolute, since the checks run from inside it: a relative folder would
# lose the game's data there and fail every change's unit tests.
build=$(realpath -m "${1:-$root/build-mutate}")
range=${2:-}
list=$root/tools/mutations.txt
jobs=${FLAKLINE_JOBS:-2}

# The program tests (ctest names without "program.", as a regex) for a change
# in each folder whose entry names none of its own: those that drive what the
# folder's code does on the desktop, so a change waits minutes, not the whole
# suite's quarter of an hour.
declare -A folder_tests=(
    [src/display]='test_display_fill|test_display_gl|test_desktop_citizen|test_main_menu'
    [src/input]='test_mouse_bursts|test_mouse_acceleration|test_focus_pause|test_name_typing|test_start_game'
    [src/platform]='test_shutdown_signals|test_startup_signals|test_unmapped_window|test_startup_failures'
)

# Every entry's text must be in its file exactly once, or the figure would
# count a change that was never made: an out-of-date list is refused whole,
# before anything is built.
stale=0
while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    entry=${line#same: }
    file=$(awk -F' ::: ' '{print $1}' <<<"$entry")
    old=$(awk -F' ::: ' '{print $2}' <<<"$entry")
    if [[ ! -f $root/$file ]] || ! OLD=$old perl -0ne 'my $n = () = /\Q$ENV{OLD}\E/g; exit($n == 1 ? 0 : 1)' \
        "$root/$file" 2>/dev/null; then
        echo "mutate: '$old' is not found once in $file: list out of date"
        stale=$((stale + 1))
    fi
done <"$list"
((stale == 0)) || exit 1

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFLAKLINE_BENCH=OFF \
    -DFLAKLINE_UNIT_TESTS=ON -DFLAKLINE_SANITIZE=OFF "${launcher[@]}" >/dev/null || exit 1
targets=(flakline flakline_tests flakline_scenario)
# The program tests also need the data and the harness's tools (fl_tool).
if ((program)); then
    targets+=(flakline_data flakline_datalist flakline_soundcheck)
    known=$(cmake --build "$build" --target help)
    for tool in flakline_screenwatch flakline_deafwm; do
        grep -q " $tool\$" <<<"$known" && targets+=("$tool")
    done
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}" >/dev/null || {
    echo "mutate: the unchanged tree does not build"
    exit 1
}

# In the build folder, not /tmp: the original of the changed file waits
# here, and a sweep of /tmp by anything else must never take it.
scratch=$(mktemp -d "$build/mutate-XXXXXX")
backup=""
current=""
restore()
{
    if [[ -n $current ]] && ! cp "$backup" "$root/$current"; then
        echo "mutate: cannot put $current back: the change stays in the tree" >&2
        exit 1
    fi
    current=""
}
trap 'restore; rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
export XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config
game=$build/game

# What noticed the change: the failing unit tests (at most three named), the
# replays whose verification failed, the scenario scripts that no longer
# record the same file. Empty when nothing did.
who_noticed()
{
    local found=() failed output status
    output=$(cd "$build/tests" && FLAKLINE_GAME_DIR=$game timeout 600 ./flakline_tests \
        --gtest_brief=1 2>&1)
    status=$?
    failed=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\).*/\1/p' <<<"$output" | sort -u)
    # A binary that dies names no failing test, but it noticed all the same.
    if [[ -z $failed && $status != 0 ]]; then
        found+=("unit(the test binary ended with status $status)")
    elif [[ -n $failed ]]; then
        local count more=""
        count=$(wc -l <<<"$failed")
        ((count > 3)) && more=" and $((count - 3)) more"
        found+=("unit($(head -3 <<<"$failed" | paste -sd' ')$more)")
    fi
    local replay name
    for replay in "$root"/tests/replays/*.flr "$root"/tests/scenarios/*.flr; do
        name=$(basename "$(dirname "$replay")")/$(basename "$replay" .flr)
        if ! timeout 300 "$game/flakline" --verify "$replay" 2>/dev/null |
            cmp -s - "${replay%.flr}.expected"; then
            found+=("$name")
        fi
    done
    # The scripts recorded again must give the same files: this is where a
    # change of the recorder shows.
    for name in $("$build/tools/flakline_scenario" list); do
        FLAKLINE_GAME_DIR=$game timeout 300 "$build/tools/flakline_scenario" check \
            "$root/tests/scenarios" "$name" >/dev/null 2>&1 || found+=("script/$name")
    done
    echo "${found[*]}"
}

# The program tests matching regex $1 that fail: each failure is run once
# more, and only a test that fails both times counts, so a test that now and
# then fails on a busy machine does not pass for a noticed change.
program_noticed()
{
    local output
    output=$(cd "$build" && timeout 1800 ctest -L program -R "^program\.($1)\$" -j4 \
        --repeat until-pass:2 --no-tests=error 2>&1)
    sed -n 's/^[[:space:]]*[0-9]* - program\.\([^ ]*\) (\(Failed\|Timeout\|SEGFAULT\|Subprocess.*\|Exception\|Child aborted\))$/\1/p' \
        <<<"$output" | paste -sd' '
    # No test run at all (a regex that names none) is a fault of the list.
    grep -q "No tests were found" <<<"$output" && echo "(no program test matches '$1')"
}

# The program tests for an entry: its own fourth field, else its folder's.
tests_for()
{
    local file=$1 own=$2
    if [[ -n $own ]]; then
        echo "$own"
    else
        echo "${folder_tests[$(dirname "$file")]:-}"
    fi
}

# The program tests of the tier must pass on the unchanged tree, or their
# failures would say nothing about a change.
if ((program)); then
    all_tests=$(printf '%s\n' "${folder_tests[@]}" \
        $(grep -v '^#' "$list" | awk -F' ::: ' 'NF >= 4 && $1 !~ /^same:/ {print $4}') |
        tr '|' '\n' | sort -u | paste -sd'|')
    failing=$(program_noticed "$all_tests")
    if [[ -n $failing ]]; then
        echo "mutate: on the unchanged tree these program tests fail: $failing"
        exit 1
    fi
fi

# The quicker checks must pass on the unchanged tree as well, or every
# change would count as noticed.
failing=$(who_noticed)
if [[ -n $failing ]]; then
    echo "mutate: on the unchanged tree these checks fail: $failing"
    exit 1
fi

number=0
noticed=0
total=0
same=0
while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    if [[ $line == same:* ]]; then
        same=$((same + 1))
        continue
    fi
    number=$((number + 1))
    if [[ -n $range ]]; then
        wanted=0
        for part in ${range//,/ }; do
            ((number >= ${part%-*} && number <= ${part#*-})) && wanted=1
        done
        ((wanted)) || continue
    fi
    file=$(awk -F' ::: ' '{print $1}' <<<"$line")
    old=$(awk -F' ::: ' '{print $2}' <<<"$line")
    new=$(awk -F' ::: ' '{print $3}' <<<"$line")
    own=$(awk -F' ::: ' '{print $4}' <<<"$line")
    total=$((total + 1))
    backup=$scratch/original
    cp "$root/$file" "$backup" || exit 1
    current=$file
    if ! OLD=$old NEW=$new perl -0pi -e '
            my $n = () = /\Q$ENV{OLD}\E/g;
            die "found $n times\n" if $n != 1;
            s/\Q$ENV{OLD}\E/$ENV{NEW}/' "$root/$file"; then
        echo "$number $file: '$old' not found once: list out of date"
        restore
        continue
    fi
    if ! cmake --build "$build" -j"$jobs" --target "${targets[@]}" >"$scratch/build.log" 2>&1; then
        result="the build (does not compile)"
    else
        result=$(who_noticed)
        wanted_tests=$(tests_for "$file" "$own")
        if [[ -z $result ]] && ((program)) && [[ -n $wanted_tests ]]; then
            failed=$(program_noticed "$wanted_tests")
            [[ -n $failed ]] && result="program($failed)"
        fi
    fi
    restore
    if [[ -n $result ]]; then
        noticed=$((noticed + 1))
        echo "$number $file: $old -> $new: noticed by $result"
    else
        echo "$number $file: $old -> $new: NOT NOTICED"
    fi
done <"$list"
# Back to the unchanged tree, so the build folder matches the sources.
cmake --build "$build" -j"$jobs" --target "${targets[@]}" >/dev/null
echo "mutate: noticed $noticed of $total changes ($same marked as the same behaviour)"
