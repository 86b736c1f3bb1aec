#pragma once
// Looks up objects' class descriptors, keeping the last few found. Drawings
// and blocks hold few classes in long runs, so a walk over every object
// searches the registry only when a class is met that was not among them.

#include <typeinfo>

#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"

class LastDescriptor {
 public:
  explicit LastDescriptor(const ObjectDescriptorArray* registry) : registry_(registry) {}
  explicit LastDescriptor(ObjectSupervisor* supervisor)
      : registry_(supervisor ? &supervisor->Descriptors() : nullptr) {}

  template <class Object>
  const ObjectDescriptor* Of(const Object& object) {
    if (!registry_) return nullptr;
    const std::type_info* type = &typeid(object);
    for (const Recent& recent : recent_)
      if (recent.type == type) return recent.descriptor;
    const ObjectDescriptor* descriptor = registry_->Find(*type);
    recent_[next_] = Recent{type, descriptor};
    next_ = (next_ + 1) % RecentCount;
    return descriptor;
  }

 private:
  static constexpr int RecentCount = 4;
  struct Recent {
    const std::type_info* type = nullptr;
    const ObjectDescriptor* descriptor = nullptr;
  };

  const ObjectDescriptorArray* registry_;
  Recent recent_[RecentCount];
  int next_ = 0;
};
