/*
 * Indexes a drawing's groups and own blocks by name before a DXF read. It then resolves the file's
 * layer and block names against that index, creating groups and blocks when needed and recording
 * them under the file's name.
 */
#include "document/dxf/dxf_drawing_index.h"

#include "document/constr_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/groups/group.h"

DxfDrawingIndex::DxfDrawingIndex(ConstrDoc& doc, IntXBlockList& own, const DxfTextEncoding& encoding)
    : doc_(doc), own_(own), layers_(encoding), blocks_(encoding) {
  // Groups are indexed in list order, head first, as a walk of the list would meet them.
  for (Group* group = doc.groups.Head(); group; group = group->Next()) layers_.AddExisting(group->Name().CStr(), group);
  // Blocks with an empty name are not indexed, so they are never found by a file name.
  for (const auto& block : own.GetBlocks())
    if (!block->name.IsEmpty()) blocks_.AddExisting(block->name.CStr(), block.get());
}

Group* DxfDrawingIndex::Layer(std::string_view fileName) {
  return layers_.Find(fileName, DxfNameTable<Group>::Misses::Remember);
}

Group* DxfDrawingIndex::AddLayer(std::string_view fileName) {
  // Layers of one name are all kept, as groups of one name may be.
  const std::string name = layers_.NewName(fileName, false);
  auto* group = new Group(name.c_str());
  // The new group is recorded under the file's name, so a later Layer call with that name finds
  // it.
  doc_.groups.Append(group);
  layers_.Add(fileName, name, group);
  return group;
}

XBlock* DxfDrawingIndex::Block(std::string_view fileName) {
  // The empty name creates nothing.
  if (fileName.empty()) return nullptr;
  if (XBlock* found = blocks_.Find(fileName)) return found;
  const std::string name = blocks_.NewName(fileName, true);
  // The block is created before its BLOCK definition is read, so references that come earlier in
  // the file already resolve to it.
  XBlock* block = own_.NewBlock(name.c_str());
  blocks_.Add(fileName, name, block);
  return block;
}
