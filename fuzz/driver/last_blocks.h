#pragma once
// The classic GCC instrumentation counts an edge as the pair of the block
// it passes and the last block it passed before, and keeps that last block
// in every object file of its own (a local symbol, __afl_prev_loc). A run
// forked after start-up inherits them from start-up, whose path is not the
// same in every process (fontconfig lists the fonts in another order each
// time), so the first edge of every object file in a run came out different
// from one run of the same input to the next. The driver forgets them
// before each input, as the instrumentation's own fork server would.

namespace fuzz {

// Finds the slots in the program's symbol table; start-up work.
void FindLastBlocks();

// Sets every slot found to "no block passed yet".
void ForgetLastBlocks();

}  // namespace fuzz
