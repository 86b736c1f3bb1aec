/*
 * Group property values, and the group that keeps them in an array sorted by property id. A value
 * leaves that array only into retired_, where it stays until the group is destroyed, so addresses
 * that followers hold stay readable. Moves hand ownership over, so each owned value is freed by
 * one item.
 */
#include "model/groups/group.h"

#include <utility>

#include "model/catalog/sorted_lookup.h"
#include "model/properties/pd_list.h"

GrpPropertyItem::GrpPropertyItem(int16_t id, void* value, bool owns, const PropertyDescriptor* kind)
    : id_(id), owns_(owns), value_(value), kind_(kind), free_(kind ? kind->Freer() : nullptr) {}

GrpPropertyItem::GrpPropertyItem(GrpPropertyItem&& other) noexcept
    : id_(other.id_),
      owns_(std::exchange(other.owns_, false)),
      value_(other.value_),
      kind_(other.kind_),
      free_(other.free_) {}

GrpPropertyItem& GrpPropertyItem::operator=(GrpPropertyItem&& other) noexcept {
  if (this != &other) {
    // Frees this item's value first, if it owns one, before taking the other's.
    Release();
    id_ = other.id_;
    owns_ = std::exchange(other.owns_, false);
    value_ = other.value_;
    kind_ = other.kind_;
    free_ = other.free_;
  }
  return *this;
}

GrpPropertyItem::~GrpPropertyItem() { Release(); }

void GrpPropertyItem::Release() {
  if (owns_ && free_) free_(value_);
  owns_ = false;
}

Group::Group(const char* name, int32_t id) : name_(name), id_(id) {}

GrpPropertyItem* Group::SetProperty(int16_t propertyId, void* value, bool owns) {
  const PropertyDescriptor* kind = GroupPDList().Find(propertyId);
  if (!kind) return nullptr;
  int index;
  if (GrpPropertyItem* present = properties_.FindIndex(propertyId, index)) {
    // Passing the stored pointer itself needs no copy; otherwise the contents go into the present
    // storage and its address stays the one followers hold.
    if (present->Value() != value) {
      kind->CopyValue(present->Value(), value);
      if (owns) kind->DeleteValue(value);
    }
    return present;
  }
  index = properties_.Add(GrpPropertyItem(propertyId, value, owns, kind));
  return properties_.At(index);
}

void* Group::GetProperty(int16_t propertyId) const {
  const GrpPropertyItem* item = FindByKey(properties_, propertyId);
  return item ? item->Value() : nullptr;
}

bool Group::RemoveProperty(int16_t propertyId) {
  int index;
  if (!properties_.FindIndex(propertyId, index)) return false;
  Retire(index);
  return true;
}

void Group::Retire(int index) {
  // The moved item keeps ownership inside retired_, so RemoveAt does not free the value; it is
  // freed only with the group.
  retired_.push_back(std::move(*properties_.At(index)));
  properties_.RemoveAt(index);
}

void Group::UpdateFrom(Group& newer, const std::function<void(int16_t, const void*)>& dropping) {
  name_ = newer.name_;
  id_ = newer.id_;
  sectionMark_ = newer.sectionMark_;
  // Backwards so that Retire's RemoveAt never skips an item.
  for (int i = properties_.Count() - 1; i >= 0; --i) {
    const GrpPropertyItem& item = *properties_.At(i);
    if (newer.GetProperty(item.Id())) continue;
    // dropping runs before Retire, while the value is still this group's.
    if (dropping) dropping(item.Id(), item.Value());
    Retire(i);
  }
  for (GrpPropertyItem& item : newer.properties_) {
    int index;
    if (GrpPropertyItem* present = properties_.FindIndex(item.Id(), index)) {
      item.Kind()->CopyValue(present->Value(), item.Value());
    } else {
      // A moved item takes ownership with it; newer keeps only the items whose contents were
      // copied.
      properties_.Add(std::move(item));
    }
  }
  // Empties newer's values; the moved items no longer own their values there.
  newer.properties_.Flush();
}
