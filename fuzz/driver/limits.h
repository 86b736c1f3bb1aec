#pragma once
// The limits every reader keeps, checked around each input: memory that
// the reader allocates stays under a floor plus a small multiple of the
// input's size, the input is read within the time limit (processor time), and no exception
// leaves the reader. A broken limit ends the process with a message on
// stderr and abort(), which the fuzzer records as a crash.

#include <cstddef>
#include <span>

namespace fuzz {

// What any input may allocate however small it is (16 MiB unless the
// harness's SetUp gives another floor), and how much more each input byte
// may make it allocate.
void SetMemoryFloor(size_t bytes);
inline constexpr size_t kMemoryPerInputByte = 64;

// Runs one input through the harness within the limits; timeoutMs is
// processor time, 0 means no time limit (the fuzzer then keeps time itself).
void RunWithinLimits(std::span<const unsigned char> input, unsigned timeoutMs);

// The largest number of bytes the last input held allocated at once.
size_t LastPeakBytes();

}  // namespace fuzz
