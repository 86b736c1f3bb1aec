#include "shell/marked_objects.h"

#include "model/objects/d_object.h"

void AutoMarkMarkedObjects::Append(DObject* object) {
  auto [it, inserted] = index_.try_emplace(object, nullptr);
  if (!inserted) return;
  it->second = new MarkedObject(object);
  list_.Append(it->second);
  object->flags |= DObject::Marked;
}

bool AutoMarkMarkedObjects::Remove(DObject* object) {
  auto it = index_.find(object);
  if (it == index_.end()) return false;
  object->flags &= static_cast<uint16_t>(~DObject::Marked);
  list_.Remove(it->second, Vexa::RemoveDelete);
  index_.erase(it);
  return true;
}

void AutoMarkMarkedObjects::Flush() {
  for (MarkedObject* m = list_.Head(); m; m = m->Next()) m->object->flags &= static_cast<uint16_t>(~DObject::Marked);
  list_.Flush();
  index_.clear();
}
