/*
 * Writes and reads the drawing's own library with no name or protection data, finding each body by
 * its offset.
 */
#include "model/blocks/int_x_block_list.h"

#include "model/blocks/x_block.h"
#include "model/obj_file.h"

void IntXBlockList::Write(DwgFile& file) const {
  WriteHeaders(file);
  WriteBodies(file);
}

void IntXBlockList::Read(DwgFile& file, long end) {
  const int first = Count();
  ReadHeaders(file);
  const std::vector<int32_t> offsets = ReadBodyOffsets(file, Count() - first);
  // The bodies follow the table.
  const long bodies = file.Tell();
  for (size_t i = 0; i < offsets.size(); ++i) {
    if (offsets[i] < bodies || offsets[i] >= end || !file.Seek(offsets[i])) continue;
    // The offsets pair with the blocks from first on, the headers this call read.
    GetBlocks()[first + i]->Read(file);
  }
}
