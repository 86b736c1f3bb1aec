#pragma once
// The selection of a drawing window: the marked objects in marking order.
// Each object's marked flag equals its membership, and an index from object
// to entry answers membership and removal in constant time, so that a band
// over hundreds of thousands of marked objects stays linear.

#include <cstdint>
#include <unordered_map>

#include "model/list.h"

class DObject;

class MarkedObject : public Vexa::ListNode<MarkedObject> {
 public:
  explicit MarkedObject(DObject* object) : object(object) {}
  DObject* object;  // not owned
};

class AutoMarkMarkedObjects {
 public:
  AutoMarkMarkedObjects() = default;
  AutoMarkMarkedObjects(const AutoMarkMarkedObjects&) = delete;
  AutoMarkMarkedObjects& operator=(const AutoMarkMarkedObjects&) = delete;
  ~AutoMarkMarkedObjects() { Flush(); }

  // Appends the object and sets its flag; an object already marked stays
  // where it is.
  void Append(DObject* object);
  // Removes the object's entry and clears its flag; false when it had none.
  bool Remove(DObject* object);
  // Clears every flag and empties the list.
  void Flush();

  bool Contains(const DObject* object) const { return index_.contains(object); }
  MarkedObject* Head() const { return list_.Head(); }
  int32_t Count() const { return list_.Count(); }
  bool IsEmpty() const { return list_.IsEmpty(); }

  // Visits the entries in marking order; flags stay as they are.
  template <class F>
  void ForEach(F&& visit) const {
    for (MarkedObject* m = list_.Head(); m; m = m->Next()) visit(m->object);
  }

 private:
  Vexa::List<MarkedObject> list_{Vexa::OwnsNodes};
  std::unordered_map<const DObject*, MarkedObject*> index_;
};
