#pragma once
// The lines of a DXF file, read through a buffer of 64 KiB blocks. A line
// ends at LF, CR LF or a lone CR; a last line without an end is still a
// line. Values are kept to MaxLine bytes: the rest of a longer line is read
// and dropped, so no line can make the reader grow without bound.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class DxfLineReader {
 public:
  static constexpr size_t BlockSize = 64 * 1024;
  static constexpr size_t MaxLine = 4096;

  // The file stays the caller's.
  explicit DxfLineReader(std::FILE* file);
  DxfLineReader(const DxfLineReader&) = delete;
  DxfLineReader& operator=(const DxfLineReader&) = delete;

  // The next line without its end, valid until the next call; false when
  // the file has no further line. A UTF-8 byte-order mark at the start of
  // the file is left out.
  bool Next(std::string_view& line);
  // The first bytes of the file, read ahead without consuming them.
  std::string_view Head(size_t count);

 private:
  // Reads the next block; false at the end of the file.
  bool Fill();
  bool NextLine(std::string_view& line);

  std::FILE* file_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  bool started_ = false;  // the first line was read
  bool afterCr_ = false;  // the last line ended at a CR: an LF right after it belongs to it
  std::string spill_;     // a line that crosses a block boundary
};
