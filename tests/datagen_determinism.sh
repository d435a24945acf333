#!/usr/bin/env bash
# The data generator writes every file of the game's list, and is
# deterministic: two runs into fresh folders write the same files, byte for
# byte (links compared by their targets).
#   datagen_determinism.sh PATH_TO_flakline_datagen PATH_TO_flakline_datalist
set -u
gen=${1:?usage: datagen_determinism.sh FLAKLINE_DATAGEN FLAKLINE_DATALIST}
lister=${2:?usage: datagen_determinism.sh FLAKLINE_DATAGEN FLAKLINE_DATALIST}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in a b; do
    if ! "$gen" "$work/$run" >"$work/$run.log" 2>&1; then
        echo "run $run failed:"
        cat "$work/$run.log"
        exit 1
    fi
done
names=$("$lister") || { echo "the data list failed"; exit 1; }
[ -n "$names" ] || { echo "the data list is empty"; exit 1; }
missing=0
while read -r name; do
    if [ ! -s "$work/a/$name" ]; then
        echo "not generated: $name"
        missing=1
    fi
done <<<"$names"
[ "$missing" -eq 0 ] || exit 1
count=$(find "$work/a" -type f | wc -l)
if ! diff -r --no-dereference "$work/a" "$work/b"; then
    echo "two runs of the generator differ"
    exit 1
fi
echo "two runs wrote the same $count files"
