#!/usr/bin/env bash
# The data generator is deterministic: two runs into fresh folders write the
# same files, byte for byte (links compared by their targets).
#   datagen_determinism.sh PATH_TO_flakline_datagen
set -u
gen=${1:?usage: datagen_determinism.sh FLAKLINE_DATAGEN}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in a b; do
    if ! "$gen" "$work/$run" >"$work/$run.log" 2>&1; then
        echo "run $run failed:"
        cat "$work/$run.log"
        exit 1
    fi
done
count=$(find "$work/a" -type f | wc -l)
if [ "$count" -lt 120 ]; then
    echo "only $count files generated"
    exit 1
fi
if ! diff -r --no-dereference "$work/a" "$work/b"; then
    echo "two runs of the generator differ"
    exit 1
fi
echo "two runs wrote the same $count files"
