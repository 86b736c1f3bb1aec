/*
 * Two descriptor registries live for the whole process, each a function-local static made on first
 * use. Start-up steps empty and fill them, and one release step empties both. CreateEditor finds a
 * kind by id and returns its row with the kind's width applied.
 */
#include "model/properties/pd_list.h"

#include "model/properties/pd_kinds.h"
#include "model/properties/property_box.h"

PropertyBox* PDList::CreateEditor(int16_t id, void* value, unsigned char flags, owl::TWindow* parent) const {
  const PropertyDescriptor* descriptor = Find(id);
  if (!descriptor) return nullptr;
  PropertyBox* row = descriptor->CreateEditor(value, nullptr, flags, parent);
  // A kind with width 0 leaves the row's value width at 0, so GetValueWidth falls back to 150.
  if (row) row->SetValueWidth(descriptor->Width());
  return row;
}

PDList& ObjectPDList() {
  static PDList list;
  return list;
}

PDList& GroupPDList() {
  static PDList list;
  return list;
}

// Object descriptors fill it as they are built.
void BuildObjectPDList() { ObjectPDList().Flush(); }

void BuildGroupPDList() {
  PDList& list = GroupPDList();
  // Flushing first means a second build does not append a second set of kinds after the first.
  list.Flush();
  list.Append(new VisiblePD());
  list.Append(new ColorPD(prop::GroupColor.id, PropertyName(prop::GroupColor)));
  list.Append(new DoublePD(prop::GroupLineWidth));
  list.Append(new LineTypePD(prop::GroupLineType.id, PropertyName(prop::GroupLineType)));
  list.Append(new FrozenPD());
}

void ReleasePropertyRegistries() {
  GroupPDList().Flush();
  ObjectPDList().Flush();
}
