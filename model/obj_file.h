#pragma once
// Binary files that carry the context object records need while they are
// read or written.

#include "model/ufile.h"

class Group;
class ObjectDescriptorArray;
namespace Vexa {
template <class T>
class List;
}

// A file whose object records resolve group names in a drawing's groups.
class ObjFile : public Vexa::UFile {
 public:
  Vexa::List<Group>* groups = nullptr;
};

// A drawing file: block records also map object classes to their 16-bit
// class ids through the registry of object descriptors.
class DwgFile : public ObjFile {
 public:
  ObjectDescriptorArray* descriptors = nullptr;
};
