#pragma once
// The fork point of the AFL build. The instrumentation's runtime (AFL++'s
// LLVM mode) would start its fork server before main, making every run
// repeat the program's start-up; the harnesses defer it to ForkPoint, after
// start-up, so that runs fork from the started program. Under afl-fuzz
// each forked child runs many inputs in turn (persistent mode): the same
// inputs one process replays, without a fork and its page copies for each.

namespace fuzz {

// Returns in a fresh child for every run the fuzzer asks for; returns at
// once when no fuzzer is attached. The fork server ends with the fuzzer,
// without running the program's end.
void ForkPoint();

// Whether this process is a run forked at the fork point.
bool ForkedRun();

// In a forked run under a fuzzer in persistent mode: waits until the
// fuzzer has the next input ready and returns true; otherwise (or when the
// child has run enough inputs) returns false and the run should end.
bool AwaitNextRun();

}  // namespace fuzz
