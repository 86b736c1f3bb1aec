#!/usr/bin/env bash
# `make fuzz`: fuzzes every reader of outside data with afl-fuzz.
#
# 1. Installs afl++ (with the clang it is built for) when it is missing
#    (only this entry needs it).
# 2. Builds the harnesses of fuzz/ with afl-clang-fast++ (AFL++'s LLVM mode:
#    every edge its own map entry) into build/fuzz: optimised, without
#    AddressSanitizer (its shadow memory makes every fork slow) but with the
#    library's assertions and UndefinedBehaviorSanitizer trapping, so that
#    most faults crash at once. Clang cannot turn the program's literals into
#    CP1250 as GCC does, so it builds a copy of the sources whose literals
#    hold the CP1250 bytes (build/fuzz-source, tools/cp1250_source_copy.py).
#    Each forked child runs many inputs in turn (persistent mode, see
#    fuzz/driver/fork_point.h).
# 3. Fuzzes each harness for FUZZ_TIME seconds with FUZZ_JOBS instances (one
#    main, the rest secondary), starting from its committed corpus and
#    dictionary; each input is held to one second (user_sequences: five).
#    With FUZZ_PER_HARNESS below FUZZ_JOBS, several harnesses are fuzzed at
#    once, each on that many instances.
# 4. Copies every crashing or hanging input into fuzz/findings/<harness>/,
#    where the sanitizer replay of `make test` runs it from then on, and
#    merges the new queue into fuzz/corpus/<harness> minimised with
#    afl-cmin. Commit both after the findings are fixed.
#
# Variables: FUZZ_TIME (seconds per harness, default 600), FUZZ_JOBS
# (instances, default all cores), FUZZ_PER_HARNESS (instances per harness,
# default FUZZ_JOBS), FUZZ_HARNESSES (names, default all), FUZZ_NICE (nice
# level of the fuzzers, default 0: raise it on a shared machine),
# FUZZ_RESUME=1 (go on from the output folders of an earlier run instead of
# starting afresh from the corpus), FUZZ_MERGE=0 (leave the corpus as it is;
# findings are still copied). FUZZ_TIME=0 only collects what the output
# folders of an earlier run hold (findings, figures, merged corpus).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
time_per_harness=${FUZZ_TIME:-600}
jobs=${FUZZ_JOBS:-$(nproc)}
per_harness=${FUZZ_PER_HARNESS:-$jobs}
[ "$per_harness" -ge 1 ] && [ "$per_harness" -le "$jobs" ] || per_harness=$jobs
nice_level=${FUZZ_NICE:-0}
resume=${FUZZ_RESUME:-0}
merge=${FUZZ_MERGE:-1}

if ! command -v afl-fuzz >/dev/null || ! command -v afl-clang-fast++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends afl++
fi
tools/install-deps.sh

build=build/fuzz
source_copy=build/fuzz-source
python3 tools/cp1250_source_copy.py . $source_copy --skip build --skip fuzz/corpus --skip fuzz/findings
# The language modules' few lines of code are loaded as shared libraries:
# left uninstrumented, they need no runtime of their own.
denylist=$root/$build/uninstrumented.txt
mkdir -p $build
printf '%s\n' 'src: *resources/getdate.cpp' 'src: *tools/resource_module/resource_accessor.cpp' \
  'src: *fuzz/driver/fuzz_module.cpp' >"$denylist"
cmake -S $source_copy -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=afl-clang-fast -DCMAKE_CXX_COMPILER=afl-clang-fast++ -DVEXA_LITERALS_ESCAPED=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=undefined -fno-sanitize=vptr -fsanitize-undefined-trap-on-error -D_GLIBCXX_ASSERTIONS" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -g" -DCMAKE_C_FLAGS_RELEASE="-O2 -g" \
  -DVEXA_TESTS=OFF -DVEXA_FUZZ=ON >/dev/null
AFL_QUIET=1 AFL_LLVM_DENYLIST=$denylist CCACHE_DISABLE=1 nice -n "$nice_level" \
  cmake --build $build -j "$jobs" --target fuzz_harnesses

if [ -n "${FUZZ_HARNESSES:-}" ]; then
  read -r -a harnesses <<<"$FUZZ_HARNESSES"
else
  harnesses=()
  for file in fuzz/harnesses/*.cpp; do harnesses+=("$(basename "$file" .cpp)"); done
fi

export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_FAST_CAL=1
export QT_QPA_PLATFORM=offscreen
# The harnesses' files (the settings file is written with fsync) go to
# memory where the machine has it, in a folder of this run: a fork server
# ends with the fuzzer and leaves its session's folder behind.
temp_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && temp_parent=/dev/shm
TMPDIR=$(mktemp -d "$temp_parent/vexa-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

stat_of() { sed -n "s/^$2 *: *//p" "$1" | head -1; }

# Milliseconds per input: one second, and five for the harness that drives
# the program's windows step by step.
time_limit_of() {
  case $1 in
    user_sequences) echo 5000 ;;
    *) echo 1000 ;;
  esac
}

# Fuzzes one harness on $2 instances for the set time.
fuzz_one() {
  local name=$1 instances=$2
  local target=$root/$build/bin/fuzz_$name out=$root/$build/out/$name
  # An earlier run's folder is resumed (afl-fuzz then ignores -i).
  if [ "$resume" = 1 ] && [ -d "$out" ]; then
    # Its queue was calibrated when it was found.
    export AFL_AUTORESUME=1 AFL_NO_STARTUP_CALIBRATION=1
  else
    rm -rf "$out"
  fi
  mkdir -p "$out" "fuzz/findings/$name"
  local dict=()
  [ -f "fuzz/dictionaries/$name.dict" ] && dict=(-x "fuzz/dictionaries/$name.dict")
  echo "== $name: $instances instance(s) for ${time_per_harness}s"
  local pids=() i role
  for ((i = 0; i < instances; i++)); do
    role=(-S "s$i")
    # A lone instance runs as a secondary (-M would turn trimming off).
    [ "$i" -eq 0 ] && role=(-M main) && [ "$instances" -eq 1 ] && role=(-S main)
    nice -n "$nice_level" afl-fuzz -i "fuzz/corpus/$name" -o "$out" "${role[@]}" "${dict[@]}" -t "$(time_limit_of "$name")" -m none \
      -V "$time_per_harness" -- "$target" @@ >>"$out/log-$i.txt" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done
}

# Reports a harness's figures, keeps its findings and merges its queue into
# the corpus.
collect() {
  local name=$1
  local target=$root/$build/bin/fuzz_$name out=$root/$build/out/$name seeds=fuzz/corpus/$name
  local execs=0 stats
  for stats in "$out"/*/fuzzer_stats; do execs=$((execs + $(stat_of "$stats" execs_done))); done
  local main=$out/main/fuzzer_stats
  echo "== $name: executions $execs, edges $(stat_of "$main" edges_found) of $(stat_of "$main" total_edges)," \
       "corpus $(stat_of "$main" corpus_count), crashes $(stat_of "$main" saved_crashes), hangs $(stat_of "$main" saved_hangs)"

  # Every crashing or hanging input is replayed from now on.
  local kind file
  for kind in crashes hangs; do
    for file in "$out"/*/"$kind"/id:*; do
      [ -f "$file" ] || continue
      cp "$file" "fuzz/findings/$name/${kind%es}-$(sha1sum "$file" | cut -c1-12)"
    done
  done
  [ "$merge" = 1 ] || return 0

  # The committed corpus: what the seeds and every queue reach, minimised.
  local merged=$out/merged minimised=$out/minimised
  rm -rf "$merged" "$minimised"
  mkdir -p "$merged"
  cp "$seeds"/* "$merged"/ 2>/dev/null || true
  for file in "$out"/*/queue/id:*; do cp "$file" "$merged/$(sha1sum "$file" | cut -c1-12)"; done
  if AFL_QUIET=1 nice -n "$nice_level" afl-cmin -i "$merged" -o "$minimised" -t "$(time_limit_of "$name")" -m none -- "$target" @@ \
      >"$out/cmin.txt" 2>&1; then
    rm -f "$seeds"/*
    for file in "$minimised"/*; do cp "$file" "$seeds/$(sha1sum "$file" | cut -c1-12)"; done
    echo "   corpus minimised to $(ls "$seeds" | wc -l) files"
  else
    echo "   afl-cmin failed, corpus kept (see $out/cmin.txt)"
  fi
}

# Harnesses in groups that share the instances.
group=$((jobs / per_harness))
for ((start = 0; start < ${#harnesses[@]}; start += group)); do
  names=("${harnesses[@]:start:group}")
  if [ "$time_per_harness" -gt 0 ]; then
    for name in "${names[@]}"; do fuzz_one "$name" "$per_harness" & done
    wait
  fi
  for name in "${names[@]}"; do
    if [ -f "$build/out/$name/main/fuzzer_stats" ]; then collect "$name" & else echo "== $name: not fuzzed"; fi
  done
  wait
done
