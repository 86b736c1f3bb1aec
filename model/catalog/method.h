#pragma once
// One operation of a class's method table: an id and the callable that runs
// it. Handlers are written against their own class and parameter record;
// the entry casts, which is safe because dispatch picks the table by the
// object's exact class.

#include <cstdint>
#include <functional>

#include "model/catalog/e_object.h"
#include "model/sorted_array.h"

class Method {
 public:
  using Handler = std::function<int(EObject*, void*)>;

  Method(int32_t id, Handler handler) : id_(id), handler_(std::move(handler)) {}

  // A plain function of the class: int f(Object*, Param*).
  template <class Object, class Param>
  static Method Function(int32_t id, int (*function)(Object*, Param*)) {
    if (!function) return Method(id, nullptr);
    return Method(id, [function](EObject* object, void* param) {
      return function(static_cast<Object*>(object), static_cast<Param*>(param));
    });
  }

  // A member operation of the class: int Object::f(Param*).
  template <class Object, class Param>
  static Method Member(int32_t id, int (Object::*member)(Param*)) {
    if (!member) return Method(id, nullptr);
    return Method(id, [member](EObject* object, void* param) {
      return (static_cast<Object*>(object)->*member)(static_cast<Param*>(param));
    });
  }

  // A const member operation of the class: int Object::f(Param*) const.
  template <class Object, class Param>
  static Method Member(int32_t id, int (Object::*member)(Param*) const) {
    if (!member) return Method(id, nullptr);
    return Method(id, [member](EObject* object, void* param) {
      return (static_cast<const Object*>(object)->*member)(static_cast<Param*>(param));
    });
  }

  int32_t Id() const { return id_; }
  int32_t Key() const { return id_; }
  bool HasHandler() const { return static_cast<bool>(handler_); }
  int Call(EObject* object, void* param) const { return handler_(object, param); }

 private:
  int32_t id_;
  Handler handler_;
};

// A class's methods by id; registering an id again replaces its entry.
class MethodTable : public Vexa::SortedArray<Method, int32_t> {
 public:
  MethodTable() : Vexa::SortedArray<Method, int32_t>(Vexa::NoDuplicates) {}
};
