#!/usr/bin/env bash
# The mutation check: applies the one-line changes of tools/mutations.txt one
# at a time, rebuilds only what the change touches (the game and the unit
# tests, without the sanitizers), runs the unit tests, the kept replays and
# the scenario corpus, puts the file back, and prints one line per change
# with what noticed it. The last line is the figure: noticed / total.
#
# Usage: tools/mutate.sh [build dir (default build-mutate)] [first-last[,first-last...]]
# CPU heavy (a rebuild per change): run it niced, e.g. `nice tools/mutate.sh`.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-mutate}
range=${2:-}
list=$root/tools/mutations.txt
jobs=${FLAKLINE_JOBS:-2}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFLAKLINE_BENCH=OFF \
    -DFLAKLINE_UNIT_TESTS=ON -DFLAKLINE_SANITIZE=OFF "${launcher[@]}" >/dev/null || exit 1
targets=(flakline flakline_tests flakline_scenario)
cmake --build "$build" -j"$jobs" --target "${targets[@]}" >/dev/null || {
    echo "mutate: the unchanged tree does not build"
    exit 1
}

scratch=$(mktemp -d /tmp/flakline-mutate-XXXXXX)
backup=""
current=""
restore()
{
    [[ -n $current ]] && cp "$backup" "$root/$current"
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
    total=$((total + 1))
    backup=$scratch/original
    cp "$root/$file" "$backup"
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
