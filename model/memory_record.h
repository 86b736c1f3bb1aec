#pragma once
// Memory records: the form in which copies, the clipboard and undo keep
// objects. Fields are little-endian, in the order of the file records;
// strings are a 16-bit length and the characters. A read past the end of
// the record throws EOFException, so a damaged clipboard block cannot make
// a reader leave its buffer. The field operations are named as those of
// UFile, so record code can serve both.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/file_exceptions.h"
#include "model/outside_numbers.h"
#include "model/written_numbers.h"
#include "model/ufile.h"

class BlockHeaderArea;

namespace Vexa {

class String;

class MemoryWriter {
 public:
  explicit MemoryWriter(std::vector<unsigned char>& buffer) : buffer_(buffer) {}

  template <class T>
    requires FileNumber<T>
  void WriteValue(T value) {
    auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(WrittenNumber(value));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes.begin(), bytes.end());
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  // Null and the empty text write the length 0 alone.
  void WriteString(const char* text);

  size_t Position() const { return buffer_.size(); }

  // Where symbols put the bodies of the drawing's own blocks they place,
  // for a copy that may be pasted into another drawing; null when the
  // record stays within its drawing (undo).
  BlockHeaderArea* headerArea = nullptr;

 private:
  std::vector<unsigned char>& buffer_;
};

class MemoryReader {
 public:
  MemoryReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

  template <class T>
    requires FileNumber<T>
  T ReadValue() {
    std::array<unsigned char, sizeof(T)> bytes;
    Take(bytes.data(), sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes.begin(), bytes.end());
    return TakeNumber(std::bit_cast<T>(bytes), numbers);
  }
  // A negative length throws EOFException.
  void ReadString(String& text);
  // Passes over n bytes.
  void Skip(size_t n);

  size_t Position() const { return position_; }

  // How deeply the blocks being restored are nested; a record that nests
  // deeper than a drawing can is damaged.
  int nesting = 0;
  // The header area that came with the record, or null.
  const BlockHeaderArea* headerArea = nullptr;
  // Records from outside (the clipboard) refuse a number that is infinite
  // or no number at all.
  NonFiniteNumbers numbers = NonFiniteNumbers::Keep;

 private:
  void Take(void* target, size_t n);

  const unsigned char* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace Vexa
