#pragma once
// The root of every object that the catalog creates and dispatches on. Its
// dynamic type selects the object descriptor, so it is polymorphic.

#include "model/list.h"

class EObject : public Vexa::ListNode<EObject> {
 public:
  ~EObject() override = default;
};
