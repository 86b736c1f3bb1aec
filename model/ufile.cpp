/*
 * Implements UFile on a POSIX descriptor through one window of up to WindowSize bytes held in
 * memory. Reads copy out of the window and reload it at the current position when they leave it.
 * Writes copy into it and widen the changed range, which WriteBack sends with pwrite before the
 * window moves, on Flush and on Close. After each write that passes the checks, run_ lets the
 * inline Write append by a bare copy while position_ is -1. EndRun, called first by every slow
 * path, Seek and WriteBack, folds that run back into the position, the window's length and the
 * changed range.
 */
#include "model/ufile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "model/vexa_string.h"
#include "platform/win/paths.h"

namespace Vexa {

namespace {

// The largest length the 16-bit length field holds.
constexpr int kMaxStringLength = 32767;
// Far beyond any drawing, and low enough that positions within a window
// cannot overflow.
constexpr long kMaxPosition = LONG_MAX / 2;

// Paths may be in Windows syntax, with folders in another letter case.
std::string HostPath(const char* path) { return platform::HostPath(path ? path : ""); }

}  // namespace

UFile::~UFile() { Close(); }

int UFile::Close() {
  if (handle_ < 0) return 0;
  // The descriptor is closed and forgotten even when the changed bytes could not be written;
  // error_ then keeps the write-back's error, since the close's error is recorded only after a
  // good write-back.
  const bool written = WriteBack();
  const bool closed = ::close(handle_) == 0;
  if (written && !closed) error_ = errno;
  handle_ = -1;
  return written && closed ? 1 : 0;
}

bool UFile::Create(const char* path, int32_t version) {
  Close();
  version_ = version;
  error_ = 0;
  const int handle = ::open(HostPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle < 0) {
    error_ = errno;
    return false;
  }
  // The handle is write-only; ReadWrite lets the header writes pass the access check, and nothing
  // here reads.
  Attach(handle, Access::ReadWrite);
  try {
    WriteValue(Signature());
    WriteValue(version_);
  } catch (const WriteException&) {
    Close();
    return false;
  }
  // The header reaches the disk on this Close, so even a true result leaves the file closed.
  return Close() == 1;
}

int UFile::Open(const char* path) {
  Close();
  const std::string hostPath = HostPath(path);
  int handle = ::open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  Access access = Access::ReadWrite;
  // A drawing the user may not change still opens; writing it then fails.
  if (handle < 0) {
    handle = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    access = Access::ReadOnly;
  }
  if (handle < 0) {
    error_ = errno;
    return 0;
  }
  Attach(handle, access);
  try {
    if (ReadValue<uint32_t>() != Signature()) return 0;
    version_ = ReadValue<int32_t>();
  } catch (const EOFException&) {
    return 0;
  }
  return 1;
}

int UFile::ReadThroughWindow(void* buffer, int n) {
  if (n <= 0) return 0;
  if (handle_ < 0) throw EOFException();
  // During a run position_ is -1; EndRun restores it before the window test.
  EndRun();
  auto* out = static_cast<unsigned char*>(buffer);
  for (int done = 0; done < n;) {
    // For example, with the window at 0 holding WindowSize bytes, 10 bytes at WindowSize - 6 take
    // 6 from this window and 4 more after LoadWindow moves it to WindowSize; an EOFException
    // midway leaves the bytes copied so far and the advanced position.
    if (!Readable(position_)) LoadWindow();
    const long offset = position_ - windowStart_;
    const long count = std::min<long>(n - done, windowLength_ - offset);
    std::memcpy(out + done, window_.get() + offset, count);
    done += static_cast<int>(count);
    position_ += count;
  }
  return n;
}

int UFile::WriteThroughWindow(const void* buffer, int n) {
  if (n <= 0) return 0;
  if (handle_ < 0) throw WriteException(EBADF);
  if (access_ == Access::ReadOnly) throw WriteException(EACCES);
  EndRun();
  const auto* in = static_cast<const unsigned char*>(buffer);
  for (int done = 0; done < n;) {
    // A position beyond the window's bytes would leave a gap, so the window restarts empty at the
    // position after its changes are written back.
    if (!Writable(position_)) StartWindow();
    const long offset = position_ - windowStart_;
    const long count = std::min<long>(n - done, WindowSize - offset);
    std::memcpy(window_.get() + offset, in + done, count);
    changedBegin_ = std::min(changedBegin_, offset);
    changedEnd_ = std::max(changedEnd_, offset + count);
    windowLength_ = std::max(windowLength_, offset + count);
    done += static_cast<int>(count);
    position_ += count;
  }
  // What follows these bytes is written without the checks above.
  run_ = window_.get() + (position_ - windowStart_);
  // When the bytes end at the window's end the run is empty, and the next Write comes back here to
  // move the window.
  runEnd_ = window_.get() + WindowSize;
  position_ = -1;
  return n;
}

void UFile::PatchThroughWindow(long position, const void* buffer, int n) {
  if (n <= 0) return;
  EndRun();
  // After EndRun the window's length covers the run, so bytes anywhere in it are patched in place;
  // bytes loaded by reading can lie outside the changed range, which therefore widens at both
  // ends.
  if (handle_ >= 0 && access_ == Access::ReadWrite && position >= windowStart_ &&
      position + n <= windowStart_ + windowLength_) {
    const long offset = position - windowStart_;
    std::memcpy(window_.get() + offset, buffer, static_cast<size_t>(n));
    changedBegin_ = std::min(changedBegin_, offset);
    changedEnd_ = std::max(changedEnd_, offset + n);
    return;
  }
  // Bytes that have left the window, as the start of a long record has.
  const long back = Tell();
  // Writing at the earlier position moves the window there, writing its changes back first, and
  // the next write moves it back again; a read-only file throws in Write.
  SeekForWriting(position);
  Write(buffer, n);
  SeekForWriting(back);
}

void UFile::Flush() {
  if (handle_ < 0) throw WriteException(EBADF);
  if (!WriteBack()) throw WriteException(error_);
}

void UFile::ReadString(String& text) {
  const int16_t length = ReadValue<int16_t>();
  if (length < 0) throw EOFException();
  if (length == 0) {
    text.Assign(nullptr);
    return;
  }
  // length + 1 cannot overflow, as length is at most 32767.
  char* buffer = text.Reserve(length + 1);
  // Terminated before reading, so a read that fails leaves a valid text.
  buffer[0] = '\0';
  buffer[length] = '\0';
  Read(buffer, length);
}

void UFile::WriteString(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  // Throws before anything is written, so no partial string is left.
  if (length > kMaxStringLength) throw WriteException();
  WriteValue(static_cast<int16_t>(length));
  // With length 0 Write returns at once without touching text, so a null text is never read.
  Write(text, static_cast<int>(length));
}

void UFile::SeekForWriting(long position) {
  if (!Seek(position)) throw WriteException();
}

// The window follows the position only when it is read or written, so
// seeking costs nothing.
bool UFile::Seek(long position) {
  if (handle_ < 0 || position < 0 || position > kMaxPosition) return false;
  // Ending the run first keeps its bytes counted in the window before position_ is overwritten.
  EndRun();
  position_ = position;
  return true;
}


void UFile::Attach(int handle, Access access) {
  handle_ = handle;
  access_ = access;
  // The window is allocated once and kept across files; its bytes stay uninitialised, and only
  // those below windowLength_ are ever read.
  if (!window_) window_ = std::make_unique_for_overwrite<unsigned char[]>(WindowSize);
  position_ = 0;
  windowStart_ = 0;
  windowLength_ = 0;
  // changedBegin_ at WindowSize and changedEnd_ at 0 is the empty changed range.
  changedBegin_ = WindowSize;
  changedEnd_ = 0;
  run_ = runEnd_ = nullptr;
}

bool UFile::Readable(long position) const {
  return position >= windowStart_ && position < windowStart_ + windowLength_;
}

bool UFile::Writable(long position) const {
  // A position equal to the end of the bytes appends; the last test leaves room for at least one
  // byte.
  return position >= windowStart_ && position <= windowStart_ + windowLength_ &&
         position < windowStart_ + WindowSize;
}

void UFile::EndRun() {
  if (!run_) return;
  // For example, a run at offset 200 of a window at 4096 gives position_ 4296 and a length and
  // changed end of at least 200; the changed range's start was set by WriteThroughWindow before
  // the run began.
  const long end = run_ - window_.get();
  position_ = windowStart_ + end;
  changedEnd_ = std::max(changedEnd_, end);
  windowLength_ = std::max(windowLength_, end);
  run_ = runEnd_ = nullptr;
}

bool UFile::WriteBack() {
  EndRun();
  for (; changedBegin_ < changedEnd_;) {
    const ssize_t written = ::pwrite(handle_, window_.get() + changedBegin_, changedEnd_ - changedBegin_,
                                     windowStart_ + changedBegin_);
    // An interrupted pwrite is retried; a partial one advances changedBegin_, so a later failure
    // leaves only the unwritten bytes marked changed.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that takes nothing has met a full disk.
      error_ = written < 0 ? errno : ENOSPC;
      return false;
    }
    changedBegin_ += written;
  }
  changedBegin_ = WindowSize;
  changedEnd_ = 0;
  return true;
}

void UFile::LoadWindow() {
  StartWindow();
  // Regular files deliver all that is there at once; devices and pipes may
  // deliver less.
  while (windowLength_ < WindowSize) {
    const ssize_t got =
        ::pread(handle_, window_.get() + windowLength_, WindowSize - windowLength_, windowStart_ + windowLength_);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    windowLength_ += got;
  }
  // For example, a file of 300 bytes read at 250 gives a window of 50 bytes there; read at 300 it
  // gives none and throws.
  if (windowLength_ == 0) throw EOFException();
}

void UFile::StartWindow() {
  // Even a read can throw WriteException here, when the changed bytes cannot be written back.
  if (!WriteBack()) throw WriteException(error_);
  windowStart_ = position_;
  windowLength_ = 0;
}

}  // namespace Vexa
