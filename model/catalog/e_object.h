#pragma once
// The root of every object that the catalog creates and dispatches on. Its
// dynamic type selects the object descriptor, so it is polymorphic. Objects
// that live in lists take the list node of their own class (drawing
// objects are nodes of their blocks' member lists).

class DObject;

class EObject {
 public:
  EObject() = default;
  EObject(const EObject&) = default;
  EObject& operator=(const EObject&) = default;
  virtual ~EObject() = default;

  // The object as a drawing object, or null: readers make hundreds of
  // thousands of objects and take them without a dynamic cast.
  virtual DObject* AsDrawingObject() { return nullptr; }
};
