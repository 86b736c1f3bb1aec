#!/usr/bin/env python3
"""Stability of the fuzzing harnesses, as afl-fuzz counts it.

Every input of a sample of a harness's corpus is run twice under
afl-showmap; a map entry (an edge with its bucketed hit count) that differs
between the two runs of any input is unstable. Stability is the share of
the entries seen in any run that are stable, the figure afl-fuzz shows.

  fresh       each run of each input in a process of its own (the default)
  persistent  each input twice in a row in one persistent child, after
              the inputs before it, as afl-fuzz calibrates an input

Runs without address randomisation (setarch -R) where the system allows it.
The harnesses come from `make fuzz` (build/fuzz); see fuzz/README.md.

  tools/fuzz_stability.py [--sample N] [--mode fresh|persistent] [HARNESS ...]
"""
import argparse
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Generous: a run cut short by a loaded machine would count as unstable.
TIMEOUT_MS = "10000"


def sample(corpus, count):
    """count files spread evenly over the corpus in name order."""
    files = sorted(p for p in corpus.iterdir() if p.is_file() and not p.name.startswith("."))
    if len(files) <= count:
        return files
    return [files[i * len(files) // count] for i in range(count)]


def read_map(path):
    entries = {}
    with open(path) as text:
        for line in text:
            edge, _, hits = line.strip().partition(":")
            if edge:
                entries[int(edge)] = int(hits)
    return entries


def showmap(prefix, target, args, out):
    command = prefix + ["afl-showmap", "-q", "-t", TIMEOUT_MS, "-m", "none", "-o", str(out), "--", str(target)] + args
    return subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def fresh_maps(prefix, target, inputs, work, jobs):
    """Two maps of every input, each from a process of its own."""
    def one(job):
        run, index, path = job
        out = work / f"{run}-{index}"
        if showmap(prefix, target, [str(path)], out) != 0:
            print(f"   {path.name}: run {run} crashed or timed out", flush=True)
        return (run, index), read_map(out) if out.exists() else {}

    jobs_list = [(run, i, p) for run in (1, 2) for i, p in enumerate(inputs)]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        maps = dict(pool.map(one, jobs_list))
    return [(maps[(1, i)], maps[(2, i)]) for i in range(len(inputs))]


def persistent_maps(prefix, target, inputs, work):
    """Each input run twice in a row by one persistent child."""
    folder = work / "in"
    folder.mkdir()
    for i, path in enumerate(inputs):
        for run in ("a", "b"):
            shutil.copyfile(path, folder / f"{i:05d}{run}")
    out = work / "out"
    command = prefix + ["afl-showmap", "-q", "-t", TIMEOUT_MS, "-m", "none", "-i", str(folder), "-o", str(out), "--",
                        str(target), "@@"]
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pairs = []
    for i in range(len(inputs)):
        a, b = out / f"{i:05d}a", out / f"{i:05d}b"
        pairs.append((read_map(a) if a.exists() else {}, read_map(b) if b.exists() else {}))
    return pairs


def stability(pairs):
    seen, unstable = set(), set()
    for first, second in pairs:
        seen.update(first, second)
        unstable.update(e for e in set(first) | set(second) if first.get(e) != second.get(e))
    return seen, unstable


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("harnesses", nargs="*")
    parser.add_argument("--sample", type=int, default=100, help="inputs per harness (default 100)")
    parser.add_argument("--mode", choices=("fresh", "persistent"), default="fresh")
    parser.add_argument("--build", default=str(ROOT / "build/fuzz"), help="the AFL build (default build/fuzz)")
    parser.add_argument("--jobs", type=int, default=2, help="processes at once in fresh mode (default 2)")
    parser.add_argument("--edges", action="store_true", help="list the unstable map entries")
    options = parser.parse_args()

    names = options.harnesses or sorted(p.stem for p in (ROOT / "fuzz/harnesses").glob("*.cpp"))
    os.environ.update(AFL_NO_AFFINITY="1", QT_QPA_PLATFORM="offscreen")
    prefix = []
    if shutil.which("setarch") and subprocess.run(["setarch", "-R", "true"]).returncode == 0:
        prefix = ["setarch", "-R"]
    worst = 100.0
    for name in names:
        target = pathlib.Path(options.build) / "bin" / f"fuzz_{name}"
        if not target.exists():
            sys.exit(f"{target} is missing: build the harnesses with `make fuzz` (FUZZ_TIME=0) first")
        inputs = sample(ROOT / "fuzz/corpus" / name, options.sample)
        with tempfile.TemporaryDirectory(prefix="vexa-stability-") as work:
            if options.mode == "fresh":
                pairs = fresh_maps(prefix, target, inputs, pathlib.Path(work), options.jobs)
            else:
                pairs = persistent_maps(prefix, target, inputs, pathlib.Path(work))
        seen, unstable = stability(pairs)
        share = 100.0 * (1 - len(unstable) / len(seen)) if seen else 0.0
        worst = min(worst, share)
        print(f"{name:18} {len(inputs):4} inputs  {len(seen):6} entries  {len(unstable):5} unstable  {share:6.2f} %",
              flush=True)
        if options.edges and unstable:
            print("   ", " ".join(str(e) for e in sorted(unstable)))
    return 0 if worst > 95 else 1


if __name__ == "__main__":
    sys.exit(main())
