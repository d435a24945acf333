#!/usr/bin/env bash
# Builds the benchmarks optimised (no sanitizers), generates the game data and
# runs them (set FLAKLINE_BENCH_PICTURES to a folder to also save the drawn
# scenes as pictures); prints each drawing result as a multiple of the frame floor and
# each tick as a share of the 40 ms logic tick.
#   bash bench/run.sh [extra Google Benchmark flags]
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=${FLAKLINE_BENCH_BUILD:-$src/build-bench}
if [[ -n ${FLAKLINE_BENCH_BUILD:-} ]]; then
    cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFLAKLINE_SANITIZE=OFF \
          -DFLAKLINE_TESTS=OFF -DFLAKLINE_BENCH=ON >/dev/null
    cmake --build "$build" -j2 >/dev/null
else
    (cd "$src" && cmake --preset bench >/dev/null && cmake --build --preset bench -j2 >/dev/null)
fi
out=$build/bench.json
"$build/bench/flakline_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_out="$out" \
    --benchmark_out_format=json "$@"
python3 - "$out" <<'PY'
import json, sys
runs = {}
live = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        # CPU time: the machine is shared, and waiting for a core is not
        # the game's cost.
        scale = {"ns": 0.001, "us": 1.0, "ms": 1000.0, "s": 1e6}[b["time_unit"]]
        # Ticks per second come as items or, for the verification, a counter.
        runs[b["run_name"]] = (b["cpu_time"] * scale,   # microseconds
                               b.get("items_per_second") or b.get("ticks"))
        # The tick benchmarks count what was in play after each tick.
        live[b["run_name"]] = "  ".join(
            f"{k} {b[k]:.0f}" for k in ("orks", "planes", "shells", "bursts") if k in b)
floor = runs.get("BM_Floor", (None,))[0]
print()
for name, (us, per_second) in runs.items():
    if per_second:
        print(f"{name:20s} {per_second:9.0f} ticks/s  {per_second / 25.0:6.0f} x real time")
    elif name.startswith("BM_Draw") and floor:
        print(f"{name:20s} {us:9.1f} us  {us / floor:6.1f} x floor")
    elif name.startswith("BM_Tick"):
        print(f"{name:20s} {us:9.1f} us  {us / 400.0:6.3f} % of the 40 ms tick  live: {live[name]}")
    else:
        print(f"{name:20s} {us:9.1f} us")
PY
