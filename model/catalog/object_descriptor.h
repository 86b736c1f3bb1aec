#pragma once
// The registry entry of one object class: its run-time type, its 16-bit
// class id (stored per object in files), its title, the properties it
// exposes for editing and its method table.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "model/catalog/e_object.h"
#include "model/catalog/method.h"
#include "model/groups/grp_value.h"
#include "model/groups/prop_object.h"
#include "model/properties/ispd.h"
#include "model/vexa_string.h"

class PropertyDescriptor;
class PropertyList;

class ObjectDescriptor {
 public:
  // title may be null.
  ObjectDescriptor(std::type_index type, int16_t classId, Vexa::String title);
  ObjectDescriptor(const ObjectDescriptor&) = delete;
  ObjectDescriptor& operator=(const ObjectDescriptor&) = delete;
  virtual ~ObjectDescriptor();

  std::type_index Type() const { return type_; }
  int16_t ClassId() const { return classId_; }
  const MethodTable& Methods() const { return methods_; }
  const ISPDList& Properties() const { return properties_; }

  // Binds property id to a value inside the objects of the class. Without a
  // descriptor the first one registered under the id in ObjectPDList is
  // taken. A member of type GrpValue<T> also follows groups.
  template <class C, class V>
  void AddProperty(int16_t id, V C::*member, PropertyDescriptor* descriptor = nullptr) {
    static_assert(std::is_base_of_v<PropObject, C>, "properties belong to PropObject classes");
    ISPD::Locator where = [member](PropObject* object) -> void* { return &(static_cast<C*>(object)->*member); };
    ISPD::GroupLocator groupWhere;
    if constexpr (std::is_base_of_v<GrpValueBase, V>)
      groupWhere = [member](PropObject* object) { return (static_cast<C*>(object)->*member).Ref(); };
    AddBinding(id, std::move(where), std::move(groupWhere), descriptor);
  }
  void AddBinding(int16_t id, ISPD::Locator where, ISPD::GroupLocator groupWhere, PropertyDescriptor* descriptor);

  // Appends a row for every property of the object that has one, in the
  // order the properties were bound; flags as for PropertyDescriptor.
  void FillPropertyList(PropertyList& list, PropObject* object, unsigned char flags, owl::TWindow* parent) const;

  // Adds the entry, or replaces the entry with its id; returns its slot. An
  // entry without a handler adds nothing and returns -1.
  int AddMethod(Method method);
  void AddMethods(std::initializer_list<Method> methods);
  bool HasMethod(int32_t id) const;
  // The entry with the id, null when the table has none; valid until the
  // table changes.
  const Method* FindMethod(int32_t id) const;

  // The handler's result; -1 when the table has no entry with the id.
  int CallMethod(int32_t id, EObject* object, void* param) const;

  // The title text, empty when the class has none.
  virtual const char* GetTitle() const;
  // A new default object of the class; null for a class that cannot be
  // created (the base).
  virtual std::unique_ptr<EObject> NewObject() const;

 private:
  std::type_index type_;
  int16_t classId_;
  MethodTable methods_;
  ISPDList properties_;
  Vexa::String title_;
};

// The descriptor of a class with properties; the descriptors of drawing
// objects derive from it.
class PropObjectDescriptor : public ObjectDescriptor {
 public:
  using ObjectDescriptor::ObjectDescriptor;
};
