/*
 * Implements the string and bounds-checked members of the memory records; every read compares the
 * request with the bytes left before copying.
 */
#include "model/memory_record.h"

#include <algorithm>

#include "model/vexa_string.h"

namespace Vexa {

void MemoryWriter::WriteString(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  // The length is stored as int16_t, so a longer text throws WriteException instead of wrapping.
  if (length > static_cast<size_t>(INT16_MAX)) throw WriteException();
  WriteValue(static_cast<int16_t>(length));
  buffer_.insert(buffer_.end(), text, text + length);
}

void MemoryReader::Take(void* target, size_t n) {
  // Subtracting rather than adding keeps the check free of overflow for any n.
  if (n > size_ - position_) throw EOFException();
  std::memcpy(target, data_ + position_, n);
  position_ += n;
}

void MemoryReader::Skip(size_t n) {
  if (n > size_ - position_) throw EOFException();
  position_ += n;
}

void MemoryReader::ReadString(String& text) {
  const int16_t length = ReadValue<int16_t>();
  if (length < 0) throw EOFException();
  if (length == 0) {
    text.Assign(nullptr);
    return;
  }
  // Checked before Reserve, so a damaged length allocates nothing.
  if (static_cast<size_t>(length) > size_ - position_) throw EOFException();
  char* buffer = text.Reserve(length + 1);
  std::memcpy(buffer, data_ + position_, length);
  buffer[length] = '\0';
  position_ += length;
}

}  // namespace Vexa
