#pragma once
// The drawing's own blocks: its top block first, then its named blocks.
// File form: the header list, the body offsets and the bodies.

#include "model/blocks/x_block_list.h"

class IntXBlockList : public XBlockList {
 public:
  void Write(DwgFile& file) const override;
  // A body whose offset lies outside the library's data is not read; its
  // block stays empty.
  void Read(DwgFile& file, long end) override;
  bool IsInternal() const override { return true; }
};
