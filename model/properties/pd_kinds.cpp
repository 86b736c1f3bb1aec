/*
 * Gives property kinds their names and yes/no labels, and keeps the one factory through which the
 * group-membership kind makes its row.
 */
#include "model/properties/pd_kinds.h"

Vexa::String PropertyName(const PropertyInfo& info) {
  return info.nameId ? Vexa::String(info.nameId, info.name) : Vexa::String(info.name);
}

VisiblePD::VisiblePD()
    : ListPD<char>(prop::GroupVisible, {Vexa::String(157, "Ne").CStr(), Vexa::String(156, "Da").CStr()}) {}

FrozenPD::FrozenPD()
    : ListPD<char>(prop::GroupFrozen, {Vexa::String(157, "Ne").CStr(), Vexa::String(156, "Da").CStr()}) {}

namespace {

GroupListPD::RowFactory& GroupsRowFactory() {
  // The factory starts null, so CreateEditor gives no row until SetRowFactory installs one.
  static GroupListPD::RowFactory factory = nullptr;
  return factory;
}

}  // namespace

GroupListPD::RowFactory GroupListPD::SetRowFactory(RowFactory factory) {
  RowFactory previous = GroupsRowFactory();
  GroupsRowFactory() = factory;
  return previous;
}

PropertyBox* GroupListPD::CreateEditor(void* value, PropObject* object, unsigned char flags,
                                       owl::TWindow* parent) const {
  RowFactory factory = GroupsRowFactory();
  return factory ? factory(*this, value, object, flags, parent) : nullptr;
}
