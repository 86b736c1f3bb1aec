#include "model/properties/pd_kinds.h"

Vexa::String PropertyName(const PropertyInfo& info) {
  return info.nameId ? Vexa::String(info.nameId, info.name) : Vexa::String(info.name);
}

VisiblePD::VisiblePD()
    : ListPD<char>(prop::GroupVisible, {Vexa::String(157, "Ne").CStr(), Vexa::String(156, "Da").CStr()}) {}

FrozenPD::FrozenPD()
    : ListPD<char>(prop::GroupFrozen, {Vexa::String(157, "Ne").CStr(), Vexa::String(156, "Da").CStr()}) {}
