#pragma once
// One method run on many objects of a few classes, as a modifier runs it on
// every clone: each class's handler is looked up once, and the objects
// after the first of their class find it by the address of their type
// record. ObjectSupervisor::CallMethod keeps only the last class's
// descriptor and searches the registry, comparing type names, whenever
// the class changes, as it does from object to object in a mixed drawing.
//
// It answers as the supervisor's CallMethod answers, the supervisor current
// while a handler runs. It lives for one run: classes and methods
// registered meanwhile are not seen.

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "model/catalog/e_object.h"
#include "model/catalog/method.h"
#include "model/catalog/object_supervisor.h"

class MethodDispatch {
 public:
  MethodDispatch(ObjectSupervisor* supervisor, int32_t id) : supervisor_(supervisor), id_(id) {}
  MethodDispatch(const MethodDispatch&) = delete;
  MethodDispatch& operator=(const MethodDispatch&) = delete;

  // The handler's result; -1 without a supervisor, for a class that is not
  // registered or whose table lacks the method.
  int Call(EObject* object, void* param) {
    if (!supervisor_) return -1;
    const std::type_info& type = typeid(*object);
    size_t i = 0;
    while (i < count_ && resolved_[i].type != &type) ++i;
    const Method* method = i < count_ ? resolved_[i].method : Resolve(type);
    if (!method) return -1;
    CurrentSupervisorScope scope(supervisor_);
    return method->Call(object, param);
  }

 private:
  // Looks up the handler of a class met for the first time (or again once
  // let go); null when it has none.
  const Method* Resolve(const std::type_info& type);

  struct Resolved {
    const std::type_info* type = nullptr;
    const Method* method = nullptr;
  };
  // Drawings hold a dozen classes at most; beyond, the oldest is looked up
  // again when it comes back.
  static constexpr size_t kClasses = 16;

  ObjectSupervisor* supervisor_;
  int32_t id_;
  std::array<Resolved, kClasses> resolved_{};
  size_t count_ = 0;
  size_t next_ = 0;  // the entry the next class takes once all are used
};
