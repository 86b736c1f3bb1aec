#pragma once
// A binary file without a header, for the record files of other programs:
// numbers little-endian, every read bounded by the file's end.
//
// Reading takes the whole file into memory once (up to MaxReadSize bytes),
// so records can be walked and skipped without system calls; a read past
// the end throws EOFException. Writing collects the bytes and hands them to
// the file as they grow; a failed write throws WriteException.

#include <cstdint>
#include <vector>

#include "model/file_exceptions.h"
#include "model/little_endian.h"
#include "model/written_numbers.h"

namespace Vexa {

class PlainFile {
 public:
  // Larger files are refused: far beyond any drawing of the formats read.
  static constexpr long MaxReadSize = 256L * 1024 * 1024;

  PlainFile() = default;
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;
  ~PlainFile();

  // Reads the whole file; false when it cannot be opened or read, or is
  // larger than MaxReadSize. Positioned at 0.
  bool Open(const char* path);
  // Creates or truncates the file for writing; false when that fails.
  bool Create(const char* path);
  // Writes what is pending; true when an open file was closed with all its
  // data written, false when nothing was open or writing failed.
  bool Close();
  bool IsOpen() const { return handle_ >= 0 || reading_; }

  // Exactly n bytes or EOFException.
  void Read(void* buffer, long n);
  template <class T>
    requires FileNumber<T>
  T ReadValue() {
    unsigned char bytes[sizeof(T)];
    Read(bytes, sizeof(T));
    return FromLittleEndian<T>(bytes);
  }

  // Exactly n bytes or WriteException.
  void Write(const void* buffer, long n);
  template <class T>
    requires FileNumber<T>
  void WriteValue(T value) {
    const auto bytes = ToLittleEndian(WrittenNumber(value));
    Write(bytes.data(), sizeof(T));
  }

  // While reading: the position, the size, and a move inside [0, size]
  // (false, position unchanged, outside it).
  long Tell() const { return position_; }
  long Size() const { return static_cast<long>(data_.size()); }
  bool Seek(long position);

 private:
  // Hands the pending bytes to the file; false when that failed.
  bool FlushPending();

  int handle_ = -1;  // while writing
  bool reading_ = false;
  std::vector<unsigned char> data_;  // the file while reading, pending bytes while writing
  long position_ = 0;
};

}  // namespace Vexa
