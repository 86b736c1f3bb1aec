#pragma once
// An undo entry of the delete command: a deleted object and the number of
// the delete run that removed it. The object stays in its block, flagged not
// live and not saved; the entry does not own it.

#include <cstdint>

#include "model/list.h"

class DObject;

class DeletedObject : public Vexa::ListNode<DeletedObject> {
 public:
  DeletedObject(DObject* object, int32_t number) : object(object), number(number) {}

  DObject* object;
  int32_t number;
};
