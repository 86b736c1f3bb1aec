#include "model/ufile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/vexa_string.h"
#include "platform/win/paths.h"

namespace Vexa {

namespace {

constexpr int kMaxStringLength = 32767;

// Paths may be in Windows syntax, with folders in another letter case.
std::string HostPath(const char* path) { return platform::HostPath(path ? path : ""); }

}  // namespace

UFile::~UFile() { Close(); }

int UFile::Close() {
  if (!file_) return 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  direction_ = Direction::None;
  return closed ? 1 : 0;
}

bool UFile::Create(const char* path, int32_t version) {
  Close();
  version_ = version;
  file_ = std::fopen(HostPath(path).c_str(), "wb");
  if (!file_) return false;
  try {
    WriteValue(Signature());
    WriteValue(version_);
  } catch (const WriteException&) {
    Close();
    return false;
  }
  return Close() == 1;
}

int UFile::Open(const char* path) {
  Close();
  const std::string hostPath = HostPath(path);
  file_ = std::fopen(hostPath.c_str(), "r+b");
  // A drawing the user may not change still opens; writing it then fails.
  if (!file_) file_ = std::fopen(hostPath.c_str(), "rb");
  if (!file_) return 0;
  try {
    if (ReadValue<uint32_t>() != Signature()) return 0;
    version_ = ReadValue<int32_t>();
  } catch (const EOFException&) {
    return 0;
  }
  return 1;
}

int UFile::Read(void* buffer, int n) {
  if (n <= 0) return 0;
  if (!file_) throw EOFException();
  Turn(Direction::Reading);
  if (std::fread(buffer, 1, n, file_) != static_cast<size_t>(n)) throw EOFException();
  return n;
}

int UFile::Write(const void* buffer, int n) {
  if (n <= 0) return 0;
  if (!file_) throw WriteException();
  Turn(Direction::Writing);
  if (std::fwrite(buffer, 1, n, file_) != static_cast<size_t>(n)) throw WriteException();
  return n;
}

void UFile::Flush() {
  if (!file_ || std::fflush(file_) != 0) throw WriteException();
}

void UFile::ReadString(String& text) {
  const int16_t length = ReadValue<int16_t>();
  if (length < 0) throw EOFException();
  if (length == 0) {
    text.Assign(nullptr);
    return;
  }
  char* buffer = text.Reserve(length + 1);
  // Terminated before reading, so a read that fails leaves a valid text.
  buffer[0] = '\0';
  buffer[length] = '\0';
  Read(buffer, length);
}

void UFile::WriteString(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  if (length > kMaxStringLength) throw WriteException();
  WriteValue(static_cast<int16_t>(length));
  Write(text, static_cast<int>(length));
}

long UFile::Tell() { return file_ ? static_cast<long>(ftello(file_)) : -1; }

bool UFile::Seek(long position) {
  if (!file_ || position < 0) return false;
  direction_ = Direction::None;
  return fseeko(file_, position, SEEK_SET) == 0;
}

void UFile::Reverse(unsigned char* bytes, int n) { std::reverse(bytes, bytes + n); }

void UFile::Turn(Direction direction) {
  if (direction_ != Direction::None && direction_ != direction) fseeko(file_, 0, SEEK_CUR);
  direction_ = direction;
}

}  // namespace Vexa
