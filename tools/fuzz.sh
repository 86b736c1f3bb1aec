#!/usr/bin/env bash
# `make fuzz`: fuzzes every reader of outside data with afl-fuzz.
#
# 1. Installs afl++ when it is missing (only this entry needs it).
# 2. Builds the harnesses of fuzz/ with afl-g++ (classic GCC instrumentation)
#    into build/fuzz: optimised, without AddressSanitizer (its shadow memory
#    makes every fork slow) but with the library's assertions and
#    UndefinedBehaviorSanitizer trapping, so that most faults crash at once.
# 3. Fuzzes each harness for FUZZ_TIME seconds with FUZZ_JOBS instances (one
#    main, the rest secondary), starting from its committed corpus and
#    dictionary; each input is held to one second.
# 4. Copies every crashing or hanging input into fuzz/findings/<harness>/,
#    where the sanitizer replay of `make test` runs it from then on, and
#    merges the new queue into fuzz/corpus/<harness> minimised with
#    afl-cmin. Commit both after the findings are fixed.
#
# Variables: FUZZ_TIME (seconds per harness, default 600), FUZZ_JOBS
# (instances, default all cores), FUZZ_HARNESSES (names, default all).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
time_per_harness=${FUZZ_TIME:-600}
jobs=${FUZZ_JOBS:-$(nproc)}

if ! command -v afl-fuzz >/dev/null || ! command -v afl-g++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends afl++
fi
tools/install-deps.sh

build=build/fuzz
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=afl-gcc -DCMAKE_CXX_COMPILER=afl-g++ \
  "-DCMAKE_CXX_FLAGS=-fsanitize=undefined -fno-sanitize=vptr -fsanitize-undefined-trap-on-error -D_GLIBCXX_ASSERTIONS" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -g" -DCMAKE_C_FLAGS_RELEASE="-O2 -g" \
  -DVEXA_TESTS=OFF -DVEXA_FUZZ=ON >/dev/null
AFL_QUIET=1 cmake --build $build -j "$jobs" --target fuzz_harnesses

if [ -n "${FUZZ_HARNESSES:-}" ]; then
  read -r -a harnesses <<<"$FUZZ_HARNESSES"
else
  harnesses=()
  for file in fuzz/harnesses/*.cpp; do harnesses+=("$(basename "$file" .cpp)"); done
fi

export AFL_MAP_SIZE=65536 AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1
export QT_QPA_PLATFORM=offscreen
# The harnesses' files (the settings file is written with fsync) go to
# memory where the machine has it.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

stat_of() { sed -n "s/^$2 *: *//p" "$1" | head -1; }

for name in "${harnesses[@]}"; do
  target=$root/$build/bin/fuzz_$name
  out=$root/$build/out/$name
  rm -rf "$out"
  mkdir -p "$out" "fuzz/findings/$name"
  seeds=fuzz/corpus/$name
  dict=()
  [ -f "fuzz/dictionaries/$name.dict" ] && dict=(-x "fuzz/dictionaries/$name.dict")
  echo "== $name: $jobs instance(s) for ${time_per_harness}s"
  pids=()
  for ((i = 0; i < jobs; i++)); do
    role=(-S "s$i")
    [ "$i" -eq 0 ] && role=(-M main)
    afl-fuzz -i "$seeds" -o "$out" "${role[@]}" "${dict[@]}" -t 1000 -m none -V "$time_per_harness" \
      -- "$target" @@ >"$out/log-$i.txt" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done

  execs=0
  for stats in "$out"/*/fuzzer_stats; do execs=$((execs + $(stat_of "$stats" execs_done))); done
  main=$out/main/fuzzer_stats
  echo "   executions $execs, edges $(stat_of "$main" edges_found) of $(stat_of "$main" total_edges)," \
       "corpus $(stat_of "$main" corpus_count), crashes $(stat_of "$main" saved_crashes), hangs $(stat_of "$main" saved_hangs)"

  # Every crashing or hanging input is replayed from now on.
  for kind in crashes hangs; do
    for file in "$out"/*/"$kind"/id:*; do
      [ -f "$file" ] || continue
      cp "$file" "fuzz/findings/$name/${kind%es}-$(sha1sum "$file" | cut -c1-12)"
    done
  done

  # The committed corpus: what the seeds and every queue reach, minimised.
  merged=$out/merged
  mkdir -p "$merged"
  cp "$seeds"/* "$merged"/ 2>/dev/null || true
  for file in "$out"/*/queue/id:*; do cp "$file" "$merged/$(sha1sum "$file" | cut -c1-12)"; done
  minimised=$out/minimised
  if AFL_QUIET=1 afl-cmin -i "$merged" -o "$minimised" -t 1000 -m none -- "$target" @@ >"$out/cmin.txt" 2>&1; then
    rm -f "$seeds"/*
    for file in "$minimised"/*; do cp "$file" "$seeds/$(sha1sum "$file" | cut -c1-12)"; done
    echo "   corpus minimised to $(ls "$seeds" | wc -l) files"
  else
    echo "   afl-cmin failed, corpus kept (see $out/cmin.txt)"
  fi
done
