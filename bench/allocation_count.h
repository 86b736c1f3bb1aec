#pragma once
// The number of allocations (operator new) the benchmark program has made
// so far; a benchmark compares it before and after its loop.
long AllocationCount();
