/*
 * Sets up the class lists of the stock checks and tells apart checks that only filter by class.
 * CheckList compares the object's typeid with its list, so an object of a class derived from a
 * listed one gets DBL_MAX. CheckMethod fills the same list from every descriptor that has the
 * method.
 */
#include "model/objects/check.h"

#include <cfloat>
#include <typeinfo>

#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/d_object.h"

CheckList::CheckList(std::initializer_list<std::type_index> classes) {
  for (std::type_index type : classes) classes_.Append(new ClassIdNode(type));
}

double CheckList::Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void*) {
  return classes_.Contains(typeid(object)) ? object.Distance(cs, point) : DBL_MAX;
}

CheckMethod::CheckMethod(const ObjectSupervisor& supervisor, int32_t methodId) {
  for (const PtrObjectDescriptor& entry : supervisor.Descriptors())
    if (entry.descriptor->HasMethod(methodId)) Classes().Append(new ClassIdNode(entry.type));
}

bool MeasuresOnly(const Check* check) {
  // The exact classes: a class derived from them may keep what it hears.
  return !check || typeid(*check) == typeid(CheckList) || typeid(*check) == typeid(CheckMethod);
}
