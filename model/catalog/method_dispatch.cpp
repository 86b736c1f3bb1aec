#include "model/catalog/method_dispatch.h"

#include <typeindex>

#include "model/catalog/object_descriptor.h"

const Method* MethodDispatch::Resolve(const std::type_info& type) {
  for (size_t i = 0; i < count_; ++i) {
    if (resolved_[i].type == &type) {
      last_ = i;
      return resolved_[i].method;
    }
  }
  const ObjectDescriptor* descriptor = supervisor_->Descriptors().Find(std::type_index(type));
  if (count_ < kClasses) {
    last_ = count_++;
  } else {
    last_ = next_;
    next_ = (next_ + 1) % kClasses;
  }
  resolved_[last_] = Resolved{&type, descriptor ? descriptor->FindMethod(id_) : nullptr};
  return resolved_[last_].method;
}
