#pragma once
// The character set of a DXF file's texts and names, converted to the
// program's CP1250. Files from format version 2007 on hold UTF-8; older
// ones hold the code page their header declares ($DWGCODEPAGE), and any of
// them may write a character as \U+XXXX. Characters CP1250 lacks become
// '?'.

#include <string>
#include <string_view>

class DxfTextEncoding {
 public:
  enum class Charset { Cp1250, Cp1252, Utf8 };

  // From the header variable $ACADVER: "AC1021" and later are UTF-8.
  void SetVersion(std::string_view version);
  // From $DWGCODEPAGE ("ANSI_1250", "ANSI_1252", ...); ignored for UTF-8
  // files.
  void SetCodePage(std::string_view codePage);
  Charset GetCharset() const { return charset_; }

  // The text in CP1250.
  std::string ToProgram(std::string_view text) const;

 private:
  Charset charset_ = Charset::Cp1250;
  bool utf8_ = false;
};
