/*
 * Builds and empties library blocks and writes and reads their headers: the name, then the
 * extent's four corner values in the same order both ways.
 */
#include "model/blocks/x_block.h"

#include "model/ufile.h"

XBlock::XBlock(Drawing* drawing, const Vexa::String& blockName) : DBlock(drawing), name(blockName) {}

XBlock::~XBlock() = default;

void XBlock::Reset() {
  while (DObject* member = First()) Remove(member);
  // Cleared so that the body is read again when the block is taken anew.
  loaded = 0;
  extent = BoundingBox();
  rid = 0;
}

void XBlock::WriteHeader(Vexa::UFile& file) const {
  file.WriteString(name.CStr());
  file.WriteValue(extent.min.x);
  file.WriteValue(extent.min.y);
  file.WriteValue(extent.max.x);
  file.WriteValue(extent.max.y);
}

void XBlock::ReadHeader(Vexa::UFile& file) {
  file.ReadString(name);
  extent.min.x = file.ReadValue<double>();
  extent.min.y = file.ReadValue<double>();
  extent.max.x = file.ReadValue<double>();
  extent.max.y = file.ReadValue<double>();
  loaded = 0;
}
