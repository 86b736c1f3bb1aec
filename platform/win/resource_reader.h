#pragma once
// Bounded little-endian reading of resource data, shared by the resource
// table and the loaders of menus, accelerators, dialogs and pictures.

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "platform/win/resource_table.h"
#include "platform/win/windef.h"

namespace platform {

// Bounded little-endian reading of a byte range. Every read checks the
// range first; after a failed read the reader stays failed.
class ByteReader {
 public:
  explicit ByteReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }

  WORD Word() {
    if (!Need(2)) return 0;
    WORD v = static_cast<WORD>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }

  DWORD Dword() {
    if (!Need(4)) return 0;
    DWORD v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + i];
    pos_ += 4;
    return v;
  }

  BYTE Byte() {
    if (!Need(1)) return 0;
    return bytes_[pos_++];
  }

  // A NUL-terminated UTF-16 text.
  std::u16string Text() {
    std::u16string text;
    for (WORD c = Word(); ok_ && c != 0; c = Word()) text += static_cast<char16_t>(c);
    return text;
  }

  // Moves on to the next multiple of `alignment` from the start.
  void Align(size_t alignment) {
    const size_t aligned = (pos_ + alignment - 1) / alignment * alignment;
    SkipTo(std::min(aligned, bytes_.size()));
  }

  std::span<const unsigned char> Take(size_t n) {
    if (!Need(n)) return {};
    auto part = bytes_.subspan(pos_, n);
    pos_ += n;
    return part;
  }

  void Skip(size_t n) {
    if (Need(n)) pos_ += n;
  }

  void SkipTo(size_t position) {
    if (position < pos_ || position > bytes_.size()) ok_ = false;
    else pos_ = position;
  }

  // A type or name: 0xFFFF and a number, or a NUL-terminated UTF-16 text.
  std::optional<ResourceId> Id() {
    WORD first = Word();
    if (!ok_) return std::nullopt;
    if (first == 0xFFFF) {
      WORD number = Word();
      return ok_ ? std::optional(ResourceId(number)) : std::nullopt;
    }
    std::u16string name;
    for (WORD c = first; c != 0; c = Word()) {
      if (!ok_) return std::nullopt;
      name += static_cast<char16_t>(c);
    }
    return ok_ ? std::optional(ResourceId(name)) : std::nullopt;
  }

 private:
  bool Need(size_t n) {
    if (ok_ && n <= remaining()) return true;
    ok_ = false;
    return false;
  }

  std::span<const unsigned char> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace platform
