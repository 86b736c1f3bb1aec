#!/usr/bin/env bash
# The benchmark run of `make bench`, on the Release build in build/bench.
#
# Every benchmark runs once on a drawing of BENCH_OBJECTS objects (200 000
# when not set), or only those BENCH_FILTER picks. A run of all of them ends
# with the main ones at 200 000 and at 1 000 000 objects, each the minimum of
# 5 repetitions. BENCH_CPU pins the benchmarks to that processor.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/bin/vexa_bench
run=("$bench")
[ -n "${BENCH_CPU:-}" ] && run=(taskset -c "$BENCH_CPU" "$bench")

if [ -n "${BENCH_FILTER:-}" ]; then
  exec "${run[@]}" --benchmark_filter="$BENCH_FILTER"
fi
"${run[@]}"

main='^(SnapBench/ObjectServerMouseMove/1|ViewBench/ReRenderFitted|ViewBench/ReRenderAt16x|NativeDrawing/Save|NativeDrawing/Open|SelectionBench/MoveCursorStep)$'
sizes=(200000 1000000)
for n in "${sizes[@]}"; do
  echo "The main benchmarks at $n objects:"
  BENCH_OBJECTS=$n "${run[@]}" --benchmark_filter="$main" --benchmark_repetitions=5 \
    --benchmark_display_aggregates_only=true --benchmark_out="build/bench/main-$n.json" --benchmark_out_format=json
done

# Each benchmark's smallest time and processor time of its repetitions, per
# size.
python3 - "${sizes[@]}" <<'TABLE'
import json, sys
sizes = sys.argv[1:]
milliseconds = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
best, names = {}, []
for size in sizes:
    with open(f"build/bench/main-{size}.json") as results:
        for run in json.load(results)["benchmarks"]:
            if run.get("run_type") != "iteration" or run.get("error_occurred"):
                continue
            name = run["run_name"]
            if name not in names:
                names.append(name)
            scale = milliseconds[run["time_unit"]]
            times = (run["real_time"] * scale, run["cpu_time"] * scale)
            old = best.get((name, size), times)
            best[(name, size)] = (min(old[0], times[0]), min(old[1], times[1]))
print("\nMain benchmarks in ms, minimum of 5 repetitions: time (processor time)")
print(f"{'':36}" + "".join(f"{size + ' objects':>26}" for size in sizes))
for name in names:
    cells = [f"{t[0]:10.3f} ({t[1]:10.3f})" if (t := best.get((name, size))) else "-" for size in sizes]
    print(f"{name:36}" + "".join(f"{cell:>26}" for cell in cells))
TABLE
