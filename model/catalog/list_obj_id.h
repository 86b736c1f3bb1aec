#pragma once
// A table of object classes by their run-time type: the class filters of
// the nearest-object search and of the commands, and the class-pair tables.

#include <initializer_list>
#include <typeindex>

#include "model/assoc_list.h"

class ClassIdNode : public Vexa::ListNode<ClassIdNode> {
 public:
  explicit ClassIdNode(std::type_index type) : type_(type) {}

  std::type_index Type() const { return type_; }
  std::type_index Key() const { return type_; }

 private:
  std::type_index type_;
};

class ListObjId : public Vexa::AssocList<std::type_index, ClassIdNode> {
 public:
  ListObjId() : Vexa::AssocList<std::type_index, ClassIdNode>(Vexa::OwnsNodes, Vexa::AllowDuplicates) {}
  // The classes in the order given.
  ListObjId(std::initializer_list<std::type_index> types) : ListObjId() {
    for (std::type_index type : types) Append(new ClassIdNode(type));
  }

  // Whether exactly this class is in the table (base classes do not count).
  bool Contains(std::type_index type) const { return Find(type) != nullptr; }
};
