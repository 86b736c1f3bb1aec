#pragma once
// How the program's heap keeps memory that drawings free, set once at
// start-up before the first drawing is opened.

namespace Vexa {

// Drawings hold hundreds of thousands of small objects. The C library hands
// the free top of the heap back to the system as soon as it passes a small
// threshold (which it also moves as it goes), so closing a large drawing
// shrinks the heap and opening the next grows it again object by object,
// a page fault at a time: opening took five times as long after a close.
// Keeping freed memory in the process and growing the heap in large steps
// makes every open as fast as the first. Objects are freed one by one (by
// delete and undo), so the C library's own free lists reuse their slots.
// The heap's first step also asks for large pages (see heap_setup.cpp).
// Later calls do nothing.
void KeepFreedMemoryForDrawings();

// Memory at taken was just had from the heap: when it lies beyond the
// steps that asked for large pages, the heap grew, and its new steps ask
// for them too, so that a command making a million objects (a move's
// clones, a paste) does not fault in their memory 4 KiB at a time. Cheap
// when the heap did not grow; nothing before KeepFreedMemoryForDrawings.
void HeapMayHaveGrown(const void* taken);

}  // namespace Vexa
