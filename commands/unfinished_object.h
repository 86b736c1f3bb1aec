#pragma once
// A command deleted without quitting (its window went first) must still
// take its unfinished object out of the drawing: nothing half-made may be
// left in a block, to be saved or picked later.

#include "model/objects/d_block.h"

inline void TakeOutUnfinished(DObject*& object) {
  if (object && !object->IsLive()) {
    if (DBlock* holder = object->Owner()) holder->Remove(object);
  }
  object = nullptr;
}

// The same for an object that may not have reached a block yet: it leaves
// its own block (which need not be the one shown now) or, in none, is
// deleted. Committed (live) objects and null are left alone.
inline void DiscardUnfinished(DObject* object) {
  if (!object || object->IsLive()) return;
  if (DBlock* holder = object->Owner()) {
    holder->Remove(object);
  } else {
    delete object;
  }
}
