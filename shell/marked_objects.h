#pragma once
// The selection of a drawing window: the marked objects in marking order.
// Each object's marked flag equals its membership, and an index from object
// to entry answers membership and removal in constant time, so that a band
// over hundreds of thousands of marked objects stays linear. Marking every
// object of a large drawing costs no allocation per object: the entries
// come from blocks of many, and the index is one table of slots.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/list.h"

class DObject;

class MarkedObject : public Vexa::ListNode<MarkedObject> {
 public:
  MarkedObject() = default;
  explicit MarkedObject(DObject* object) : object(object) {}
  DObject* object = nullptr;  // not owned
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
  // Appends each object as Append does, looking ahead in the index and at
  // the objects, so that a long run waits for memory once, not per object.
  void AppendAll(const std::vector<DObject*>& objects);
  // Clears every flag and empties the list.
  void Flush();
  // Clears every flag and empties the list, keeping the memory for count
  // entries: a selection replaced at once by another of about its size
  // (everything marked again, the clones of a move) takes the memory of
  // the one it replaces rather than memory faulted in afresh.
  void Refill(size_t count);
  // Room for count entries in all, so that marking that many costs no
  // growing of the index on the way.
  void Reserve(size_t count);

  bool Contains(const DObject* object) const { return Find(object) != nullptr; }
  MarkedObject* Head() const { return list_.Head(); }
  int32_t Count() const { return list_.Count(); }
  bool IsEmpty() const { return list_.IsEmpty(); }

  // Visits the entries in marking order; flags stay as they are.
  template <class F>
  void ForEach(F&& visit) const {
    for (MarkedObject* m = list_.Head(); m; m = m->Next()) visit(m->object);
  }

 private:
  // The index: open addressing over the objects' addresses, a power of two
  // of slots, linear probing; a removed entry leaves a tombstone.
  struct Slot {
    const DObject* object = nullptr;
    MarkedObject* entry = nullptr;
  };
  MarkedObject* Find(const DObject* object) const;
  size_t SlotOf(const DObject* object) const;
  // Makes the table hold at least count entries below its load limit,
  // without tombstones.
  void Rehash(size_t count);
  MarkedObject* NewEntry(DObject* object);

  Vexa::List<MarkedObject> list_{Vexa::LinksNodes};
  std::vector<Slot> slots_;
  size_t filled_ = 0;  // slots holding an entry or a tombstone
  // The entries' storage, filled block by block (blockInUse_ is the one
  // entries come from now); removed entries wait in spare_ to be used again.
  std::vector<std::unique_ptr<MarkedObject[]>> blocks_;
  size_t blockInUse_ = 0;
  size_t lastBlockUsed_ = 0;
  std::vector<MarkedObject*> spare_;
};
