#pragma once
// The header area of a copy's memory block: the bodies of the drawing's own
// blocks that the copied symbols place, once per block, so that pasting
// into a drawing without those blocks can rebuild them.
//
// Entry: the class id of symbols (16-bit 4162), the byte 1, the block name
// (16-bit length, characters), the size of the body record (32-bit), and
// the body's memory record. The size lets a reader walk the entries
// without taking bytes inside a body for the start of an entry.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class XBlock;

class BlockHeaderArea {
 public:
  BlockHeaderArea() = default;
  // The area as a memory block held it; entries are read up to the first
  // one that does not fit.
  explicit BlockHeaderArea(std::vector<unsigned char> bytes);

  // Adds the body of the block under its name, unless the area has an
  // entry of that name or is adding one (a body that places its own block
  // again adds nothing).
  void Add(const XBlock& block);
  bool Has(const char* name) const;

  // The body record stored under the name, or null; size receives its size.
  const unsigned char* FindBody(const char* name, size_t& size) const;

  const std::vector<unsigned char>& Bytes() const { return bytes_; }

 private:
  struct Body {
    size_t offset;
    size_t size;
  };

  std::vector<unsigned char> bytes_;
  std::unordered_map<std::string, Body> bodies_;
  std::unordered_set<std::string> adding_;
};
