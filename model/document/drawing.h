#pragma once
// The data of one drawing that its objects reach through their blocks: the
// drawing's groups, its block libraries and the two display switches that
// hide construction aids and reference points.

#include "model/groups/group_list.h"

class BlockLibraries;

class Drawing {
 public:
  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  virtual ~Drawing() = default;

  GroupList groups;
  BlockLibraries* blockLibraries = nullptr;  // the drawing's libraries; null: no blocks to find
  unsigned char showConstAid = 1;  // objects flagged as construction aids are shown
  unsigned char showRefPoint = 1;  // reference points are shown
};
