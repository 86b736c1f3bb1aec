#pragma once
// Registries of property kinds by id. Adding always appends, so the first
// kind registered under an id is the one every lookup finds.

#include <cstdint>

#include "model/assoc_list.h"
#include "model/properties/property_descriptor.h"

class PDList : public Vexa::AssocList<int16_t, PropertyDescriptor> {
 public:
  PDList() : Vexa::AssocList<int16_t, PropertyDescriptor>(Vexa::OwnsNodes, Vexa::AllowDuplicates) {}

  // The row of the kind registered under id; null when none is.
  PropertyBox* CreateEditor(int16_t id, void* value, unsigned char flags, owl::TWindow* parent) const;
};

// The property kinds of object classes; object descriptors register theirs.
PDList& ObjectPDList();
// Appends a kind an object descriptor made to ObjectPDList, which owns it.
template <class Kind>
Kind* RegisterObjectKind(Kind* kind) {
  ObjectPDList().Append(kind);
  return kind;
}
// The property kinds that groups carry.
PDList& GroupPDList();

// Start-up steps, in this order; ReleasePropertyRegistries undoes both.
void BuildObjectPDList();
void BuildGroupPDList();
void ReleasePropertyRegistries();
