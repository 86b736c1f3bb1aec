#pragma once
// One reader of outside data under the fuzzer. A harness file defines the
// two functions below; the driver does the rest: start-up before the fork
// point, one input per run (or every file of the replay folders), and the
// limits every reader keeps: no crash, no sanitizer report, no exception
// escaping the reader, bounded time and memory.

#include <cstddef>
#include <span>

namespace fuzz {

// Start-up work done once, before the fork point: registries, settings,
// document manager.
void SetUp();

// Feeds one input through the reader, the way the program does. Whatever
// the reader's boundary lets through (an escaping exception) is a finding;
// the harness catches only what the caller in the program catches.
void Run(std::span<const unsigned char> input);

}  // namespace fuzz
