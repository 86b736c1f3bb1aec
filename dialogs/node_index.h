#pragma once
// The tree node listing each object: an open-addressing table from object
// to node. A refresh fills it with every listed object, so it holds one
// flat array instead of one allocation per entry.

#include <cstddef>
#include <cstdint>
#include <vector>

class DObject;
namespace vcl {
class TOutlineNode;
}

class NodeIndex {
 public:
  // Room for count entries without growing.
  void Reserve(size_t count);
  void Clear();
  // Keeps the node already listed for object, if any.
  void Insert(const DObject* object, vcl::TOutlineNode* node);
  vcl::TOutlineNode* Find(const DObject* object) const;
  void Erase(const DObject* object);
  bool Contains(const DObject* object) const { return Find(object) != nullptr; }

 private:
  struct Slot {
    const DObject* object = nullptr;
    vcl::TOutlineNode* node = nullptr;
  };
  size_t Home(const DObject* object) const;
  void Grow(size_t capacity);

  std::vector<Slot> slots_;  // a power of two long, at most half full
  size_t size_ = 0;
};
