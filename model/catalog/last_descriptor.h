#pragma once
// Looks up an object's class descriptor, keeping the last one found.
// Drawings hold few classes in long runs, so a walk over every object looks
// a class up only when it changes.

#include <typeinfo>

#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"

class LastDescriptor {
 public:
  explicit LastDescriptor(ObjectSupervisor* supervisor) : supervisor_(supervisor) {}

  template <class Object>
  const ObjectDescriptor* Of(const Object& object) {
    const std::type_info& type = typeid(object);
    if (&type != type_) {
      type_ = &type;
      descriptor_ = supervisor_ ? supervisor_->Descriptors().Find(type) : nullptr;
    }
    return descriptor_;
  }

 private:
  ObjectSupervisor* supervisor_;
  const std::type_info* type_ = nullptr;
  const ObjectDescriptor* descriptor_ = nullptr;
};
