/*
 * Dispatches method ids by the object's exact run-time type and keeps the program-wide current
 * supervisor. The descriptor of the last dispatch is cached, so repeated calls on one class skip
 * the search.
 */
#include "model/catalog/object_supervisor.h"

#include <typeinfo>

#include "model/catalog/object_descriptor.h"
#include "model/catalog/sorted_lookup.h"

namespace {

ObjectSupervisor* current = nullptr;

}  // namespace

ObjectSupervisor* CurrentSupervisor() { return current; }

void SetCurrentSupervisor(ObjectSupervisor* supervisor) { current = supervisor; }

ObjectDescriptor* ObjectDescriptorArray::Find(std::type_index type) const {
  const PtrObjectDescriptor* entry = FindByKey(*this, type);
  return entry ? entry->descriptor : nullptr;
}

std::unique_ptr<EObject> ObjectDescriptorArray::NewObject(int16_t classId) const {
  // The array is sorted by type, not class id, so this is a linear scan.
  for (const PtrObjectDescriptor& entry : *this)
    if (entry.descriptor->ClassId() == classId) return entry.descriptor->NewObject();
  return nullptr;
}

ObjectSupervisor::~ObjectSupervisor() {
  // Clears the global so it does not keep pointing at this supervisor.
  if (CurrentSupervisor() == this) SetCurrentSupervisor(nullptr);
}

void ObjectSupervisor::Register(ObjectDescriptor* descriptor) {
  descriptors_.Add(PtrObjectDescriptor{descriptor->Type(), descriptor});
  // Clearing the cache keeps a replaced descriptor from being used.
  cached_ = nullptr;  // the cache may hold the descriptor just replaced
}

int ObjectSupervisor::CallMethod(int32_t id, EObject* object, void* param) {
  std::type_index type = typeid(*object);
  if (!cached_ || cached_->Type() != type) cached_ = descriptors_.Find(type);
  if (!cached_) return -1;
  // A local copy is kept because the handler may dispatch again and change cached_.
  ObjectDescriptor* descriptor = cached_;
  CurrentSupervisorScope scope(this);
  return descriptor->CallMethod(id, object, param);
}
