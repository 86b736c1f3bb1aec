#pragma once
// Every allocation of the benchmark program is counted (the replacement of
// operator new lives in object_snap_bench.cpp): a benchmark reads the count
// before and after its loop to show what it allocates per step.

long BenchAllocationCount();
