#pragma once
// The program's binary file: a header of a signature and a 32-bit version,
// then the data. Numbers are little-endian; a string is a 16-bit length and
// the characters without terminator, length 0 being a null string.
//
// Reads either deliver every byte asked for or throw EOFException; writes
// either write every byte or throw WriteException.
//
// Reads and writes go through a window of the file held in memory, so that
// records which seek back to patch a length, or forward to skip a record,
// cost no system call while they stay inside it. Changed bytes reach the
// file when the window moves, on Flush and on Close.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/file_exceptions.h"
#include "model/little_endian.h"
#include "model/outside_numbers.h"

namespace Vexa {

class String;

class UFile {
 public:
  UFile() = default;
  UFile(const UFile&) = delete;
  UFile& operator=(const UFile&) = delete;
  virtual ~UFile();

  // The first four bytes of the file (on disk 89 19 08 07).
  virtual uint32_t Signature() const { return 0x07081989; }

  // 1 when an open file was closed and all its data reached the disk, 0
  // when nothing was open or closing failed.
  int Close();
  // The system's error number (errno) of the last open, create or write
  // that failed; 0 when none did.
  int Error() const { return error_; }

  // Creates (or truncates) the file with the header and closes it again.
  bool Create(const char* path, int32_t version);

  // Opens an existing file for reading and writing, or for reading only when
  // it may not be written, and reads the header. 1 when the signature
  // matches (positioned behind the header), 0 when the file cannot be
  // opened, is shorter than the header or has another signature (an opened
  // file then stays open until Close).
  int Open(const char* path);

  // Reads exactly n bytes and returns n.
  int Read(void* buffer, int n) {
    // Records are read field by field: a field inside the window is a copy.
    if (n > 0 && InWindow(position_, n)) {
      std::memcpy(buffer, window_.get() + (position_ - windowStart_), static_cast<size_t>(n));
      position_ += n;
      return n;
    }
    return ReadThroughWindow(buffer, n);
  }
  // Writes exactly n bytes and returns n.
  int Write(const void* buffer, int n) {
    if (n > 0 && WritableInWindow(position_, n)) {
      const long offset = position_ - windowStart_;
      std::memcpy(window_.get() + offset, buffer, static_cast<size_t>(n));
      changedBegin_ = std::min(changedBegin_, offset);
      changedEnd_ = std::max(changedEnd_, offset + n);
      windowLength_ = std::max(windowLength_, offset + n);
      position_ += n;
      return n;
    }
    return WriteThroughWindow(buffer, n);
  }
  // Pushes buffered data to the disk; throws WriteException on failure.
  void Flush();

  // Throws EOFException on a negative length.
  void ReadString(String& text);
  // Null and the empty text write the length 0 alone. A text longer than
  // a 16-bit length can hold throws WriteException.
  void WriteString(const char* text);

  // Numbers in their little-endian file form.
  template <class T>
    requires FileNumber<T>
  T ReadValue() {
    unsigned char bytes[sizeof(T)];
    Read(bytes, sizeof(T));
    return TakeNumber(FromLittleEndian<T>(bytes), numbers);
  }
  template <class T>
    requires FileNumber<T>
  void WriteValue(T value) {
    const auto bytes = ToLittleEndian(value);
    Write(bytes.data(), sizeof(T));
  }

  // Absolute position, -1 when closed.
  long Tell();
  // While writing: the position as the 32-bit offset files store, and a
  // move to a position to patch or continue at; both throw WriteException
  // when that cannot be done.
  int32_t WriteOffset();
  void SeekForWriting(long position);
  // Sets the absolute position; false when the position is not valid.
  bool Seek(long position);

  // What reading makes of a number that is infinite or no number at all:
  // mended to 0, unless the record being read is refused for it.
  NonFiniteNumbers numbers = NonFiniteNumbers::Mend;

  // The version read by Open or given to Create.
  int32_t Version() const { return version_; }
  bool IsOpen() const { return handle_ >= 0; }

 private:
  enum class Access { ReadOnly, ReadWrite };

  static constexpr long WindowSize = 64 * 1024;

  // Whether the n bytes at position lie in the window of an open file.
  bool InWindow(long position, int n) const {
    return handle_ >= 0 && position >= windowStart_ && position + n <= windowStart_ + windowLength_;
  }
  // Whether writing n bytes at position stays inside the window of a file
  // open for writing, leaving no gap after its bytes.
  bool WritableInWindow(long position, int n) const {
    return handle_ >= 0 && access_ == Access::ReadWrite && position >= windowStart_ &&
           position <= windowStart_ + windowLength_ && position + n <= windowStart_ + WindowSize;
  }
  // Read and Write when the bytes are not all in the window.
  int ReadThroughWindow(void* buffer, int n);
  int WriteThroughWindow(const void* buffer, int n);

  // Takes over a newly opened handle with an empty window at offset 0.
  void Attach(int handle, Access access);
  // Whether reading at position finds its byte in the window.
  bool Readable(long position) const;
  // Whether writing at position extends or overwrites the window's bytes
  // without leaving a gap.
  bool Writable(long position) const;
  // Writes the changed bytes back to the file; false when that failed, and
  // they stay changed.
  bool WriteBack();
  // Both move the window to the current position after writing the changed
  // bytes back (WriteException when that fails). LoadWindow fills it from
  // the file and throws EOFException when no byte comes; StartWindow leaves
  // it empty for writing.
  void LoadWindow();
  void StartWindow();

  int handle_ = -1;
  int32_t version_ = 0;
  int error_ = 0;
  Access access_ = Access::ReadOnly;
  long position_ = 0;
  // The file's bytes from windowStart_ on, windowLength_ of them; the ones
  // in [changedBegin_, changedEnd_) are not in the file yet.
  std::unique_ptr<unsigned char[]> window_;
  long windowStart_ = 0;
  long windowLength_ = 0;
  long changedBegin_ = WindowSize;
  long changedEnd_ = 0;
};

}  // namespace Vexa
