#pragma once
// Object filters of the nearest-object search: a check gives each object a
// distance (DBL_MAX leaves it out) and hears which object became the
// nearest so far. A search brackets its walk with Begin and End; what
// Begin returns is handed to the other calls.

#include <cstdint>

#include "model/catalog/list_obj_id.h"

class DObject;
class ObjectSupervisor;
class VirtCoordSystem;
class VPt;

class Check {
 public:
  Check() = default;
  Check(const Check&) = delete;
  Check& operator=(const Check&) = delete;
  virtual ~Check() = default;

  virtual double Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void* context) = 0;
  // Called when the object just measured gave a new smallest distance.
  virtual void Accept(void* /*context*/) {}
  virtual void* Begin() { return nullptr; }
  virtual void End(void* /*context*/) {}
};

// Objects of the listed classes (their exact class) at their own distance.
class CheckList : public Check {
 public:
  CheckList() = default;
  explicit CheckList(std::initializer_list<std::type_index> classes);

  ListObjId& Classes() { return classes_; }
  double Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void* context) override;

 private:
  ListObjId classes_;
};

// Objects of every class registered with the supervisor whose method table
// has the method: a search among the objects that support an operation.
class CheckMethod : public CheckList {
 public:
  CheckMethod(const ObjectSupervisor& supervisor, int32_t methodId);
};

// Whether a search measures with the objects' own distances and keeps
// nothing of the walk: no check, or one that only picks classes. Such a
// search may measure the members in any order.
bool MeasuresOnly(const Check* check);
