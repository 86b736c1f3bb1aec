#pragma once
// Small ".DAT" font files built in memory for the loader's tests.

#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <vector>

struct FontCommand {
  char letter;
  unsigned char x;
  unsigned char y;
};

class FontBytes {
 public:
  FontBytes() : bytes_(16, 0) {}

  // A record of the given length (16-byte units); count overrides the
  // command count byte when not negative.
  FontBytes& Record(unsigned char code, std::initializer_list<FontCommand> commands, int length = -1, int count = -1) {
    const size_t units = length >= 0 ? static_cast<size_t>(length) : (3 + 3 * commands.size() + 15) / 16;
    const size_t start = bytes_.size();
    bytes_.resize(start + std::max<size_t>(units * 16, 3 + 3 * commands.size()), 0);
    bytes_[start] = code;
    bytes_[start + 1] = static_cast<unsigned char>(count >= 0 ? count : static_cast<int>(commands.size()));
    bytes_[start + 2] = static_cast<unsigned char>(units);
    size_t at = start + 3;
    for (const FontCommand& c : commands) {
      bytes_[at++] = static_cast<unsigned char>(c.letter);
      bytes_[at++] = c.x;
      bytes_[at++] = c.y;
    }
    return *this;
  }
  FontBytes& Raw(const std::vector<unsigned char>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  FontBytes& Truncate(size_t size) {
    bytes_.resize(size);
    return *this;
  }
  const std::vector<unsigned char>& Bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};
