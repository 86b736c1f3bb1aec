#pragma once
// The fork point of the AFL build. The classic GCC instrumentation starts
// its fork server at the first instrumented block, which would make every
// run repeat the program's start-up. Instead the instrumentation is handed
// a stand-in coverage map at load time, so it never starts a fork server of
// its own, and the driver runs the fork server protocol here, after
// start-up: runs fork from the started program, and each run puts the
// fuzzer's shared map in place of the stand-in at the same address and
// forgets the blocks start-up passed (see last_blocks.h). Under afl-fuzz each
// forked child runs many inputs in turn (persistent mode): the same inputs
// one process replays, without a fork and its page copies for each.

namespace fuzz {

// Returns in a fresh child for every run the fuzzer asks for; returns at
// once when no fuzzer is attached. The fork server itself ends with the
// fuzzer, after cleanup() ran.
void ForkPoint(void (*cleanup)());

// Whether this process is a run forked at the fork point.
bool ForkedRun();

// In a forked run under a fuzzer in persistent mode: waits until the
// fuzzer has the next input ready and returns true; otherwise (or when the
// child has run enough inputs) returns false and the run should end.
bool AwaitNextRun();

}  // namespace fuzz
