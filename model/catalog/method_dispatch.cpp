/*
 * Looks up the handler of a class the dispatcher has not met yet, and caches it.
 */
#include "model/catalog/method_dispatch.h"

#include <typeindex>

#include "model/catalog/object_descriptor.h"

const Method* MethodDispatch::Resolve(const std::type_info& type) {
  const ObjectDescriptor* descriptor = supervisor_->Descriptors().Find(std::type_index(type));
  size_t entry = count_;
  if (count_ < kClasses) {
    ++count_;
  } else {
    entry = next_;
    next_ = (next_ + 1) % kClasses;
  }
  // An unregistered class is cached with a null method, so its later objects return -1 without
  // another search.
  resolved_[entry] = Resolved{&type, descriptor ? descriptor->FindMethod(id_) : nullptr};
  return resolved_[entry].method;
}
