/*
 * Splits the file into lines by refilling one fixed buffer block after block. NextLine does the
 * splitting, and Next also drops a UTF-8 byte-order mark from the first line only. A line that
 * lies inside one block comes back as a view into the buffer. A line that crosses a block boundary
 * is gathered into spill_. afterCr_ carries a CR that ended a block, so that an LF opening the
 * next block is skipped.
 */
#include "document/dxf/dxf_line_reader.h"

#include <algorithm>
#include <cstring>

DxfLineReader::DxfLineReader(std::FILE* file) : file_(file), buffer_(BlockSize) {}

bool DxfLineReader::Fill() {
  if (atEnd_) return false;
  pos_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (end_ == 0) atEnd_ = true;
  return end_ > 0;
}

std::string_view DxfLineReader::Head(size_t count) {
  // Only what remains of the current block comes back, so fewer than count bytes may come even
  // when the file holds more.
  if (pos_ == end_ && !Fill()) return {};
  return std::string_view(buffer_.data() + pos_, std::min(count, end_ - pos_));
}

namespace {

// The first CR or LF in [from, to), or to.
const char* LineEnd(const char* from, const char* to) {
  for (const char* p = from; p < to; ++p)
    if (*p == '\n' || *p == '\r') return p;
  return to;
}

}  // namespace

bool DxfLineReader::Next(std::string_view& line) {
  if (!NextLine(line)) return false;
  // A byte-order mark before the first line is no part of it.
  if (!started_) {
    started_ = true;
    constexpr std::string_view kByteOrderMark("\xEF\xBB\xBF");
    if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
  }
  return true;
}

bool DxfLineReader::NextLine(std::string_view& line) {
  if (pos_ == end_ && !Fill()) return false;
  if (afterCr_) {
    afterCr_ = false;
    // If that LF was the file's last byte, the file has no further line.
    if (buffer_[pos_] == '\n' && ++pos_ == end_ && !Fill()) return false;
  }
  spill_.clear();
  bool spilled = false;
  for (;;) {
    const char* begin = buffer_.data() + pos_;
    const char* stop = buffer_.data() + end_;
    const char* found = LineEnd(begin, stop);
    const size_t length = static_cast<size_t>(found - begin);
    if (found == stop) {
      // The line goes on in the next block, or the file ends without an end
      // of line.
      spill_.append(begin, std::min(length, MaxLine - std::min(MaxLine, spill_.size())));
      spilled = true;
      pos_ = end_;
      // At the end of the file the gathered bytes are still returned, as the last line.
      if (!Fill()) break;
      continue;
    }
    pos_ += length + 1;
    if (*found == '\r') {
      if (pos_ < end_) {
        if (buffer_[pos_] == '\n') ++pos_;
      } else {
        afterCr_ = true;
      }
    }
    if (!spilled) {
      line = std::string_view(begin, std::min(length, MaxLine));
      return true;
    }
    spill_.append(begin, std::min(length, MaxLine - std::min(MaxLine, spill_.size())));
    break;
  }
  line = spill_;
  return true;
}
