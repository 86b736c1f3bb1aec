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
  echo "The main benchmarks at $n objects..." >&2
  BENCH_OBJECTS=$n "${run[@]}" --benchmark_filter="$main" --benchmark_repetitions=5 --benchmark_format=csv \
    >"build/bench/main-$n.csv"
done

# Each benchmark's smallest time and processor time of its repetitions, per
# size.
awk -F, -v sizes="${sizes[*]}" '
  FNR == 1 { file++ }
  $1 ~ /^"/ && $1 !~ /_(mean|median|stddev|cv)"$/ {
    name = $1; gsub(/"/, "", name)
    if (!(name in seen)) { seen[name] = 1; order[++names] = name }
    key = name SUBSEP file
    if (!(key in time) || $3 + 0 < time[key]) time[key] = $3 + 0
    if (!(key in cpu) || $4 + 0 < cpu[key]) cpu[key] = $4 + 0
    unit[key] = $5
  }
  END {
    split(sizes, size, " ")
    printf "\nMain benchmarks, minimum of 5 repetitions: time (processor time)\n"
    printf "%-36s %26s %26s\n", "", size[1] " objects", size[2] " objects"
    for (i = 1; i <= names; i++) {
      printf "%-36s", order[i]
      for (f = 1; f <= 2; f++) {
        key = order[i] SUBSEP f
        if (key in time) printf " %10.3f (%10.3f) %-2s", time[key], cpu[key], unit[key]; else printf " %26s", "-"
      }
      printf "\n"
    }
  }' $(for n in "${sizes[@]}"; do echo "build/bench/main-$n.csv"; done)
