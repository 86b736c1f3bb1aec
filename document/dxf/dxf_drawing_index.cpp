#include "document/dxf/dxf_drawing_index.h"

#include "document/constr_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/groups/group.h"

DxfDrawingIndex::DxfDrawingIndex(ConstrDoc& doc, IntXBlockList& own) : doc_(doc), own_(own) {
  for (Group* group = doc.groups.Head(); group; group = group->Next())
    layers_.try_emplace(group->Name().IsEmpty() ? std::string() : std::string(group->Name().CStr()), group);
  for (const auto& block : own.GetBlocks())
    if (!block->name.IsEmpty()) blocks_.try_emplace(block->name.CStr(), block.get());
}

Group* DxfDrawingIndex::Layer(const std::string& name) const {
  const auto found = layers_.find(name);
  return found == layers_.end() ? nullptr : found->second;
}

Group* DxfDrawingIndex::AddLayer(const std::string& name) {
  auto* group = new Group(name.c_str());
  doc_.groups.Append(group);
  layers_.try_emplace(name, group);
  return group;
}

XBlock* DxfDrawingIndex::Block(const std::string& name) {
  if (name.empty()) return nullptr;
  const auto [found, added] = blocks_.try_emplace(name, nullptr);
  if (added) found->second = own_.NewBlock(name.c_str());
  return found->second;
}
