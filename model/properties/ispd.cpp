/*
 * Binds a property id to its kind and to locator functions that find the value inside an object
 * and, for values that follow groups, the group value.
 */
#include "model/properties/ispd.h"

#include <utility>

#include "model/groups/grp_value.h"
#include "model/properties/property_descriptor.h"

ISPD::ISPD(int16_t id, PropertyDescriptor* descriptor, Locator where, GroupLocator groupWhere)
    : id_(id), descriptor_(descriptor), where_(std::move(where)), groupWhere_(std::move(groupWhere)) {}

GrpValueRef ISPD::GroupValueIn(PropObject* object) const { return groupWhere_(object); }

PropertyBox* ISPD::CreateEditor(PropObject* object, unsigned char flags, owl::TWindow* parent) const {
  if (!descriptor_) return nullptr;
  return descriptor_->CreateEditor(ValueIn(object), object, flags, parent);
}
