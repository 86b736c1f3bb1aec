#pragma once
// A count of the changes that can move objects behind their blocks' backs:
// an object's fields edited in place by a change that does not tell the
// block (DBlock::MemberChanged), such as a command that reshapes objects
// or a group's line width (the document marks itself modified for each),
// or a block destroyed or moved into another block. Spatial indexes of
// blocks remember the count they were built at and are built again once
// it has grown. Appending to, inserting into and removing from a block,
// and the changes told to it, are not counted: the block tells its own
// index.

#include <cstdint>

uint64_t GeometryEpoch();
void NoteGeometryChanged();

// How many spatial indexes exist: while none does, reading and editing
// blocks has nothing to tell.
inline int& LiveSpatialIndexes() {
  static int count = 0;
  return count;
}
