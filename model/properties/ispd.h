#pragma once
// The use of a property by an object class: the property kind and where the
// value lies inside an object of the class.

#include <cstdint>
#include <functional>

#include "model/assoc_list.h"

class GrpValueRef;
class PropObject;
class PropertyBox;
class PropertyDescriptor;
namespace owl {
class TWindow;
}  // namespace owl

class ISPD : public Vexa::ListNode<ISPD> {
 public:
  using Locator = std::function<void*(PropObject*)>;
  // Set for values that follow groups (GrpValue<T>).
  using GroupLocator = std::function<GrpValueRef(PropObject*)>;

  ISPD(int16_t id, PropertyDescriptor* descriptor, Locator where, GroupLocator groupWhere);

  int16_t Id() const { return id_; }
  int16_t Key() const { return id_; }
  // Null when no kind was registered under the id.
  PropertyDescriptor* Descriptor() const { return descriptor_; }

  void* ValueIn(PropObject* object) const { return where_(object); }
  bool FollowsGroups() const { return static_cast<bool>(groupWhere_); }
  // Only for bindings that FollowsGroups().
  GrpValueRef GroupValueIn(PropObject* object) const;

  // The property kind's row on the value in the object; null without a kind.
  PropertyBox* CreateEditor(PropObject* object, unsigned char flags, owl::TWindow* parent) const;

 private:
  int16_t id_;
  PropertyDescriptor* descriptor_;
  Locator where_;
  GroupLocator groupWhere_;
};

// An object descriptor's bindings, in the order of the property window.
class ISPDList : public Vexa::AssocList<int16_t, ISPD> {
 public:
  ISPDList() : Vexa::AssocList<int16_t, ISPD>(Vexa::OwnsNodes, Vexa::AllowDuplicates) {}
};
