#pragma once
// The object as a T, as dynamic_cast<T*> gives it, found first by its exact
// class. The transforms write into a clone of the object, which is of the
// object's very class; a modifier runs them on every selected object at
// every step, and asking the class is far cheaper than the cast's search
// of the class hierarchy.

#include <typeinfo>

template <class T, class Object>
T* AsExactly(Object* object) {
  if (object && typeid(*object) == typeid(T)) return static_cast<T*>(object);
  return dynamic_cast<T*>(object);
}
