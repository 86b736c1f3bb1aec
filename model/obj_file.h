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

// What the block records being read share: how deeply blocks are nested at
// the moment, and whether a member of an unknown class was passed over, so
// that the outermost block reports a damaged drawing once.
struct BlockReadState {
  int depth = 0;
  bool unknownMember = false;
  // Some block of the file lost members: an unknown class or the file's end.
  bool damaged = false;
  // The end offset of the member record being read; objects whose records
  // hold offsets of their own keep them within it. -1: not known.
  int32_t memberEnd = -1;
};

// A drawing file: block records also map object classes to their 16-bit
// class ids through the registry of object descriptors.
class DwgFile : public ObjFile {
 public:
  ObjectDescriptorArray* descriptors = nullptr;
  BlockReadState blockRead;
};
