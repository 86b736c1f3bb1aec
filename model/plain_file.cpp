/*
 * Reads a whole file into memory on Open and serves Read and Seek from that buffer. Create opens a
 * handle for writing instead: Write collects bytes and writes them out in 64 KiB batches, and
 * Close writes the rest. data_ is the read buffer in reading mode and the pending output in
 * writing mode. reading_ and handle_ tell the two modes apart.
 */
#include "model/plain_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win/paths.h"

namespace Vexa {

namespace {

constexpr size_t FlushSize = 64 * 1024;

std::string HostPath(const char* path) { return platform::HostPath(path ? path : ""); }

}  // namespace

PlainFile::~PlainFile() { Close(); }

bool PlainFile::Open(const char* path) {
  Close();
  const int handle = ::open(HostPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return false;
  std::vector<unsigned char> bytes;
  unsigned char chunk[FlushSize];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(handle, chunk, sizeof chunk);
    // A read interrupted by a signal is retried rather than treated as failure.
    if (got < 0 && errno == EINTR) continue;
    // A file larger than MaxReadSize fails the whole open; no partial data is kept.
    if (got < 0 || static_cast<long>(bytes.size()) + got > MaxReadSize) {
      ok = false;
      break;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(handle);
  // On failure the object stays closed, because Close ran before the open.
  if (!ok) return false;
  data_ = std::move(bytes);
  position_ = 0;
  reading_ = true;
  return true;
}

bool PlainFile::Create(const char* path) {
  Close();
  handle_ = ::open(HostPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  position_ = 0;
  return handle_ >= 0;
}

bool PlainFile::Close() {
  if (reading_) {
    reading_ = false;
    data_.clear();
    position_ = 0;
    return true;
  }
  // Neither reading nor writing: there was nothing to close.
  if (handle_ < 0) return false;
  const bool written = FlushPending();
  const bool closed = ::close(handle_) == 0;
  handle_ = -1;
  data_.clear();
  return written && closed;
}

void PlainFile::Read(void* buffer, long n) {
  if (n <= 0) return;
  // A short read throws without copying anything and leaves the position unchanged.
  if (!reading_ || n > Size() - position_) throw EOFException();
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
}

void PlainFile::Write(const void* buffer, long n) {
  if (n <= 0) return;
  if (handle_ < 0) throw WriteException();
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  data_.insert(data_.end(), bytes, bytes + n);
  position_ += n;
  // Three writes of 30 KiB flush at the third, with 90 KiB pending; position_ keeps counting all
  // bytes written.
  if (data_.size() >= FlushSize && !FlushPending()) throw WriteException();
}

bool PlainFile::Seek(long position) {
  // Only in reading mode; the end, position equal to Size, is allowed.
  if (!reading_ || position < 0 || position > Size()) return false;
  position_ = position;
  return true;
}

bool PlainFile::FlushPending() {
  size_t done = 0;
  while (done < data_.size()) {
    const ssize_t put = ::write(handle_, data_.data() + done, data_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure so the loop cannot spin; the unwritten bytes stay in
    // data_.
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  data_.clear();
  return true;
}

}  // namespace Vexa
