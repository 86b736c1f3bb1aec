#pragma once
// The data of one drawing that its objects reach through their blocks: the
// drawing's groups, its block libraries and the two display switches that
// hide construction aids and reference points.

#include "model/blocks/master_list.h"
#include "model/groups/group_list.h"

class BlockLibraries;
class IntXBlockList;

class Drawing {
 public:
  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  virtual ~Drawing() = default;

  GroupList groups;
  // The block libraries: the drawing's own blocks and those taken from
  // other files. Declared after the groups, so the blocks and their
  // objects go before the groups they refer to.
  MasterList masterList{this};
  // The drawing's own library (owned by masterList); null until a new
  // drawing is initialised or a file is read.
  IntXBlockList* OwnBlocks() const { return masterList.OwnList(); }

  BlockLibraries* blockLibraries = &masterList;  // where objects find blocks; null: no blocks to find
  unsigned char showConstAid = 1;  // objects flagged as construction aids are shown
  unsigned char showRefPoint = 1;  // reference points are shown
};
