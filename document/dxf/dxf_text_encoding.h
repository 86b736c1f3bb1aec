#pragma once
// The character set of a DXF file's texts and names. Files from format
// version 2007 on hold UTF-8; older ones hold the code page their header
// declares ($DWGCODEPAGE: the ANSI and DOS pages, ISO 8859), converted
// through iconv; without a usable declaration bytes are taken as CP1250.
// Any of them may write a character as \U+XXXX. Characters CP1250 lacks
// become '?', and are counted so that the import can say so once.

#include <iconv.h>

#include <string>
#include <string_view>

class DxfTextEncoding {
 public:
  DxfTextEncoding() = default;
  ~DxfTextEncoding();
  DxfTextEncoding(const DxfTextEncoding&) = delete;
  DxfTextEncoding& operator=(const DxfTextEncoding&) = delete;

  // From the header variable $ACADVER: "AC1021" and later are UTF-8.
  void SetVersion(std::string_view version);
  // From $DWGCODEPAGE ("ANSI_1251", "DOS850", ...); ignored for UTF-8 files
  // and for names iconv does not know.
  void SetCodePage(std::string_view codePage);
  // The iconv name of the file's character set; empty for CP1250 itself.
  const std::string& Charset() const { return charset_; }

  // The code points of a text as the file means them, \U+XXXX escapes
  // resolved. Bytes that do not decode count as replaced and read as '?'.
  std::u32string Decode(std::string_view text) const;
  // A name (layer, block) in CP1250.
  std::string ToProgram(std::string_view text) const;

  // Appends the CP1250 byte of u, or '?' counted as replaced.
  void AppendCp1250(std::string& out, char32_t u) const;
  // How many characters became '?' so far.
  long Replaced() const { return replaced_; }

 private:
  // Opens the conversion from charset to UTF-32; false when iconv has none.
  bool Open(const std::string& charset);

  std::string charset_;
  bool utf8_ = false;
  iconv_t converter_ = reinterpret_cast<iconv_t>(-1);
  mutable long replaced_ = 0;
};
