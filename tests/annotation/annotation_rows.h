#pragma once
// The property window's edit of several objects at once, as the drawing
// view does it: rows made from the first object (own copies), merged with
// each further object, and the rows the user changed applied to them all.

#include <vector>

#include "model/catalog/object_descriptor.h"
#include "model/properties/property_box.h"

inline void MergeRows(PropertyList& rows, const ObjectDescriptor& descriptor, const std::vector<PropObject*>& objects) {
  descriptor.FillPropertyList(rows, objects.front(), PropertyBox::kOwnCopy, nullptr);
  for (size_t i = 1; i < objects.size(); ++i)
    for (PropertyBox* row = rows.Head(); row; row = row->Next())
      row->Merge(descriptor.Properties().Find(row->Id())->ValueIn(objects[i]), objects[i]);
}

inline void ApplyRows(PropertyList& rows, const ObjectDescriptor& descriptor, const std::vector<PropObject*>& objects) {
  for (PropertyBox* row = rows.Head(); row; row = row->Next()) {
    if (!row->IsModified() || row->IsClear()) continue;
    for (PropObject* object : objects) row->GetValue(descriptor.Properties().Find(row->Id())->ValueIn(object));
  }
}

// The ids of the rows from first on, in order.
inline std::vector<int16_t> RowIds(const PropertyList& rows, int16_t first) {
  std::vector<int16_t> ids;
  for (PropertyBox* row = rows.Head(); row; row = row->Next())
    if (row->Id() >= first) ids.push_back(row->Id());
  return ids;
}
