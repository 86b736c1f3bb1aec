#!/usr/bin/env bash
# The benchmark run of `make bench`, on the Release build in build/bench.
#
# Every benchmark runs once on a drawing of BENCH_OBJECTS objects (200 000
# when not set), or only those BENCH_FILTER picks. A run of all of them ends
# with the main ones at 200 000 and at 1 000 000 objects, each the minimum of
# 5 repetitions; the repaints and opens among them on the benchmark drawing
# and on the drawing of every kind. BENCH_DRAWING names a drawing file whose
# repaints and open join the table. Then the whole commands on the drawing
# of every kind at both sizes, each with one paint worker and with as many
# as the process may use. BENCH_CPU pins the benchmarks to those processors
# (a taskset list: 3, or 0-3 for four).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/bin/vexa_bench
run=("$bench")
[ -n "${BENCH_CPU:-}" ] && run=(taskset -c "$BENCH_CPU" "$bench")

if [ -n "${BENCH_FILTER:-}" ]; then
  exec "${run[@]}" --benchmark_filter="$BENCH_FILTER"
fi
# A benchmark that fails its checks fails the run, after the table. The
# whole commands on the drawing of every kind run in their own table below.
status=0
"${run[@]}" --benchmark_filter='-^EveryKindCommands/[A-Za-z]+/workers:' || status=$?

main='^(SnapBench/ObjectServerMouseMove/1|ViewBench/ReRenderFitted|ViewBench/ReRenderAt16x|EveryKindView/ReRender(Fitted|At16x|At64x)|NativeDrawing/Save|NativeDrawing/Open|SelectionBench/MoveCursorStep|(WholeCommands|EveryKindCommands)/Open(Native|Dxf)/.*)(/process_time)?$'
repetitions=(--benchmark_repetitions=5 --benchmark_display_aggregates_only=true --benchmark_out_format=json)
sizes=(200000 1000000)
results=()
for n in "${sizes[@]}"; do
  echo "The main benchmarks at $n objects:"
  BENCH_OBJECTS=$n "${run[@]}" --benchmark_filter="$main" "${repetitions[@]}" --benchmark_out="build/bench/main-$n.json" ||
    status=$?
  results+=("$n objects=build/bench/main-$n.json")
done
if [ -n "${BENCH_DRAWING:-}" ]; then
  echo "The repaints and the open of $BENCH_DRAWING:"
  "${run[@]}" --benchmark_filter='^(DrawingFileView/ReRender(Fitted|At16x|At64x)|DrawingFileOpen/.*)$' "${repetitions[@]}" \
    --benchmark_out=build/bench/main-file.json || status=$?
  results+=("BENCH_DRAWING=build/bench/main-file.json")
fi

# Each benchmark's smallest time and processor time of its repetitions, per
# run.
python3 - "${results[@]}" <<'TABLE'
import json, re, sys
columns = [argument.split("=", 1) for argument in sys.argv[1:]]
milliseconds = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
best, names = {}, []
for column, path in columns:
    with open(path) as results:
        for run in json.load(results)["benchmarks"]:
            if run.get("run_type") != "iteration" or run.get("error_occurred"):
                continue
            # Without the run's settings: "WholeCommands/OpenDxf/iterations:3/..."
            name = re.sub(r"/(iterations:\d+|process_time|manual_time|real_time)", "", run["run_name"])
            if name not in names:
                names.append(name)
            scale = milliseconds[run["time_unit"]]
            times = (run["real_time"] * scale, run["cpu_time"] * scale)
            old = best.get((name, column), times)
            best[(name, column)] = (min(old[0], times[0]), min(old[1], times[1]))
print("\nMain benchmarks in ms, minimum of 5 repetitions: time (processor time)")
print(f"{'':36}" + "".join(f"{column:>26}" for column, _ in columns))
# The repaints first, those of each drawing beside the others.
for name in sorted(names, key=lambda name: "/ReRender" not in name):
    cells = [f"{t[0]:10.3f} ({t[1]:10.3f})" if (t := best.get((name, column))) else "-" for column, _ in columns]
    print(f"{name:36}" + "".join(f"{cell:>26}" for cell in cells))
TABLE

# The whole commands on the drawing of every kind, as the user waits for
# them: input to answer, and the processor time of all the program's threads.
commands=()
for n in "${sizes[@]}"; do
  echo "The whole commands at $n objects:"
  BENCH_OBJECTS=$n "${run[@]}" --benchmark_filter='^EveryKindCommands/[A-Za-z]+/workers:' --benchmark_out_format=json \
    --benchmark_out="build/bench/commands-$n.json" || status=$?
  commands+=("$n objects=build/bench/commands-$n.json")
done
python3 - "${commands[@]}" <<'COMMANDS'
import json, re, sys
columns = [argument.split("=", 1) for argument in sys.argv[1:]]
cells, names, workers = {}, [], set()
for column, path in columns:
    with open(path) as results:
        for run in json.load(results)["benchmarks"]:
            if run.get("error_occurred"):
                continue
            match = re.match(r"EveryKindCommands/(\w+)/workers:(\d+)", run["name"])
            if not match:
                continue
            name, count = match.group(1), int(match.group(2))
            workers.add(count)
            if name not in names:
                names.append(name)
            if name.endswith("Drag"):
                cell = f"{run['fps']:5.1f} fps, lag {run['lag_ms']:6.0f}"
            else:
                cell = f"{run['real_time']:8.1f} ({run['cpu_ms']:8.1f})"
            cells[(name, column, count)] = cell
counts = sorted(workers)
print("\nWhole commands on the drawing of every kind, ms per command: time (processor time of all threads);")
print("drags of 3 s: pictures per second, ms the picture kept changing after the pointer stopped.")
print("Columns: objects, paint workers (the processors the process may use: " + str(max(counts, default=1)) + ")")
header = "".join(f"{column + ', ' + str(count):>26}" for column, _ in columns for count in counts)
print(f"{'':16}" + header)
for name in names:
    row = "".join(f"{cells.get((name, column, count), '-'):>26}" for column, _ in columns for count in counts)
    print(f"{name:16}" + row)
COMMANDS
exit "$status"
