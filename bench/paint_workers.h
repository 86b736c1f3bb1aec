#pragma once
// How many workers the paint of the programs the benchmarks start may use,
// for timing a command on one core and on all the process may run on.

#include "model/objects/build_scratch.h"

// The processors the process may run on (its affinity): the paint's
// workers when nothing else is asked.
inline unsigned AllPaintWorkers() { return Vexa::BuildWorkers::Processors(); }

// The paint of the programs started from now on uses count workers.
// HOOK: the paint's pool of workers is not on main yet; until it is, every
// paint runs on the program's own thread whatever is asked here, and both
// figures are those of one core.
inline void UsePaintWorkers(unsigned count) { static_cast<void>(count); }
