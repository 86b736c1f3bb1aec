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
// file when the window moves, on Flush and on Close. Saving a drawing
// writes millions of fields one after the other: a write that continues
// the bytes just written is a bare copy into the window.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/file_exceptions.h"
#include "model/little_endian.h"
#include "model/outside_numbers.h"
#include "model/written_numbers.h"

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
    // The run's end is stored after the copy, so that the compiler can keep
    // it in a register from one field to the next.
    unsigned char* const at = run_;
    if (n > 0 && n <= runEnd_ - at) [[likely]] {
      std::memcpy(at, buffer, static_cast<size_t>(n));
      run_ = at + n;
      return n;
    }
    return WriteThroughWindow(buffer, n);
  }
  // Writes n bytes at an earlier position of the file and stays where it
  // is: a count or an offset filled in once what it counts is written.
  void Patch(long position, const void* buffer, int n) {
    if (n > 0 && run_ && position >= windowStart_ && position + n <= windowStart_ + (run_ - window_.get())) {
      const long offset = position - windowStart_;
      std::memcpy(window_.get() + offset, buffer, static_cast<size_t>(n));
      changedBegin_ = std::min(changedBegin_, offset);
      return;
    }
    PatchThroughWindow(position, buffer, n);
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
    const auto bytes = ToLittleEndian(WrittenNumber(value));
    Write(bytes.data(), sizeof(T));
  }
  template <class T>
    requires FileNumber<T>
  void PatchValue(long position, T value) {
    const auto bytes = ToLittleEndian(WrittenNumber(value));
    Patch(position, bytes.data(), sizeof(T));
  }

  // Records that an end offset precedes (the 32-bit position of the byte
  // after the record): the offset is written as -1 and filled in behind
  // the record. OpenEnd answers the offset's position for CloseEnd.
  long OpenEnd() {
    const long field = Tell();
    WriteValue(int32_t{-1});
    return field;
  }
  void CloseEnd(long field) { PatchValue(field, WriteOffset()); }

  // Absolute position, -1 when closed.
  long Tell() const {
    if (handle_ < 0) return -1;
    return run_ ? windowStart_ + (run_ - window_.get()) : position_;
  }
  // While writing: the position as the 32-bit offset files store, and a
  // move to a position to patch or continue at; both throw WriteException
  // when that cannot be done.
  int32_t WriteOffset() {
    const long position = Tell();
    if (position < 0 || position > INT32_MAX) throw WriteException();
    return static_cast<int32_t>(position);
  }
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

  // Large enough that saving a drawing costs the system few writes, each
  // with its fixed cost, and small enough to stay in the processor's cache
  // while it is filled.
  static constexpr long WindowSize = 1024 * 1024;

  // Whether the n bytes at position lie in the window of an open file.
  bool InWindow(long position, int n) const {
    return handle_ >= 0 && position >= windowStart_ && position + n <= windowStart_ + windowLength_;
  }
  // Read, Write and Patch when the bytes are not all in the window.
  int ReadThroughWindow(void* buffer, int n);
  int WriteThroughWindow(const void* buffer, int n);
  void PatchThroughWindow(long position, const void* buffer, int n);

  // Takes over a newly opened handle with an empty window at offset 0.
  void Attach(int handle, Access access);
  // Whether reading at position finds its byte in the window.
  bool Readable(long position) const;
  // Whether writing at position extends or overwrites the window's bytes
  // without leaving a gap.
  bool Writable(long position) const;
  // Ends the run of bytes written one after the other: the position, the
  // window's length and its changed bytes take them in.
  void EndRun();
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
  long position_ = 0;  // -1 while there is a run, so that reading ends it
  // The file's bytes from windowStart_ on, windowLength_ of them; the ones
  // in [changedBegin_, changedEnd_) are not in the file yet.
  std::unique_ptr<unsigned char[]> window_;
  long windowStart_ = 0;
  long windowLength_ = 0;
  long changedBegin_ = WindowSize;
  long changedEnd_ = 0;
  // While bytes are written one after the other: where the next one goes
  // in the window, and the window's end. The position, the window's length
  // and its changed bytes leave these bytes out until EndRun.
  unsigned char* run_ = nullptr;
  unsigned char* runEnd_ = nullptr;
};

}  // namespace Vexa
