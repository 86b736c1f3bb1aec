/*
 * Translates text values between DXF's %% control codes and the program's '_' markup.
 * DxfTextToProgram decodes the value with the file's encoding. It then walks the code points once,
 * turning control codes, '_', grave accents and characters shown only by symbols into markup, and
 * everything else into CP1250. ProgramLineToDxf walks one line's bytes and undoes that markup.
 * Characters CP1250 lacks are written as \U+XXXX escapes, which DxfTextEncoding::Decode reads
 * back.
 */
#include "document/dxf/dxf_text_markup.h"

#include <cstdio>

#include "annotation/text/escape_code_points.h"
#include "document/dxf/dxf_text_encoding.h"
#include "platform/win/codepage.h"

namespace {

// The letter whose special symbol shows u, for characters CP1250 lacks;
// 0 for none.
unsigned char SymbolLetter(char32_t u) {
  // The letters are tried in order, and the first whose code point matches wins.
  static constexpr const char* kLetters = "<>DOPSabdefgkmnopt";
  for (const char* p = kLetters; *p; ++p)
    if (EscapeCodePoint(static_cast<unsigned char>(*p)) == u) return static_cast<unsigned char>(*p);
  return 0;
}

char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

DxfProgramText DxfTextToProgram(std::string_view value, const DxfTextEncoding& encoding) {
  const std::u32string text = encoding.Decode(value);
  DxfProgramText result;
  result.text.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t u = text[i];
    // A control code needs a third character, so a "%%" at the very end is kept as written.
    if (u == '%' && i + 2 < text.size() && text[i + 1] == '%') {
      const char32_t code = Lower(text[i + 2]);
      // An unknown code such as "%%x" falls through and is copied character by character.
      const char* symbol = code == 'd' ? "_G" : code == 'c' ? "_D" : code == 'p' ? "_+" : code == '%' ? "%" : nullptr;
      if (symbol || code == 'u' || code == 'o') {
        if (symbol) result.text += symbol;
        else if (i == 0) result.decoration = code == 'u' ? 1 : 2;
        i += 2;
        continue;
      }
    }
    if (u == '_') {
      result.text += "__";
    } else if (u == '`') {
      result.text += '\'';
    } else if (const unsigned char letter = SymbolLetter(u); letter && cp1250::FromUnicode(u, '\0') == '\0') {
      result.text += '_';
      result.text += static_cast<char>(letter);
    } else {
      encoding.AppendCp1250(result.text, u);
    }
  }
  return result;
}

std::string ProgramLineToDxf(std::string_view line, uint8_t decoration) {
  std::string out;
  out.reserve(line.size() + 3);
  if (decoration == 1) out += "%%u";
  if (decoration == 2) out += "%%o";
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '%') {
      // A '%' before another would start a control code: write it as one.
      out += i + 1 < line.size() && line[i + 1] == '%' ? "%%%" : "%";
      continue;
    }
    if (c != '_') {
      out += c;
      continue;
    }
    // A trailing '_' writes nothing.
    if (i + 1 == line.size()) break;  // a final '_' ends the line
    const unsigned char letter = static_cast<unsigned char>(line[++i]);
    switch (letter) {
      case 'G': out += "%%d"; continue;
      case 'D': out += "%%c"; continue;
      case '+': out += "%%p"; continue;
      default: break;
    }
    const char32_t u = EscapeCodePoint(letter);
    if (u < 0x80 || cp1250::FromUnicode(u, '\0') != '\0') {
      // A letter whose code point is 0 or ASCII is written as the letter itself. Other symbols
      // that CP1250 has are written as their CP1250 byte.
      out += u == 0 || u < 0x80 ? static_cast<char>(letter) : cp1250::FromUnicode(u);
      continue;
    }
    char escape[12];
    // The code point is written with at least four hex digits, the form UnicodeEscape reads back.
    std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(u));
    out += escape;
  }
  return out;
}
