#include "annotation/fonts/vector_font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "model/setup.h"
#include "platform/win/paths.h"

namespace {

constexpr size_t HeaderSize = 16;
constexpr size_t RecordUnit = 16;
constexpr size_t RecordHead = 3;  // code, command count, length

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// The base name of a path: without drive, folders and extension.
std::string BaseName(const char* path) {
  std::string name(path);
  const auto separator = std::find_if(name.rbegin(), name.rend(), IsSeparator);
  name.erase(name.begin(), separator.base());
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

// The whole file, or nothing when it is missing, unreadable or too large.
std::vector<unsigned char> ReadFontFile(const std::string& path) {
  std::ifstream in(platform::HostPath(path), std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<size_t>(size) > VectorFont::MaxFileSize) return {};
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

// Where the records of a file are: each record's offset, checked against
// the format. False when the file breaks it: a record of length 0, commands
// past the end of the file, a letter other than 'm', 'd', 'o', or a 'd'
// whose x would read as a code.
bool FindRecords(std::span<const unsigned char> file, std::vector<size_t>& records, size_t& strokeSize) {
  strokeSize = 0;
  for (size_t at = HeaderSize; at + RecordHead <= file.size() && file[at] != 0;) {
    const size_t count = file[at + 1];
    const size_t length = file[at + 2];
    if (length == 0) return false;
    if (at + RecordHead + 3 * count > file.size()) return false;
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* command = &file[at + RecordHead + 3 * i];
      switch (command[0]) {
        case 'm':
        case 'o':
          strokeSize += 3;
          break;
        case 'd':
          if (command[1] > VectorFont::MaxLineToX) return false;
          strokeSize += 2;
          break;
        default:
          return false;
      }
    }
    // A record without commands is no glyph.
    if (count > 0) {
      records.push_back(at);
      strokeSize += 1;
    }
    at += RecordUnit * length;
  }
  return true;
}

}  // namespace

VectorFont::VectorFont(char* fontName) : name(fontName) {
  const std::string base = BaseName(fontName);
  std::memcpy(fontName, base.c_str(), base.size() + 1);
  const std::string folder = FontFolder().CStr(), ownFolder = ProgramFontFolder().CStr();
  std::vector<unsigned char> file = ReadFontFile(folder + base + ".DAT");
  // A settings file from another installation may name a font folder that
  // does not exist here; texts in the fonts that come with the program
  // would then draw nothing at all.
  if (file.empty() && folder != ownFolder) file = ReadFontFile(ownFolder + base + ".DAT");
  Build(file);
}

VectorFont::VectorFont(const char* fontName, std::span<const unsigned char> file) : name(fontName) { Build(file); }

Vexa::String VectorFont::FontFolder() {
  Vexa::String folder = Vexa::DATFonts;
  if (folder.IsEmpty()) return ProgramFontFolder();
  const std::string_view text = folder.CStr();
  if (text.back() != '\\' && text.back() != '/') folder.Append("\\");
  return folder;
}

Vexa::String VectorFont::ProgramFontFolder() { return Vexa::String((platform::ProgramFolder() + "\\fonts\\").c_str()); }

bool VectorFont::Build(std::span<const unsigned char> file) {
  std::vector<size_t> records;
  size_t strokeSize = 0;
  if (!FindRecords(file, records, strokeSize)) return false;
  strokes_.reserve(strokeSize);
  unsigned char widest = 0;
  for (const size_t at : records) {
    Glyph& glyph = glyphs_[file[at]];
    glyph.strokes = static_cast<int32_t>(strokes_.size());
    unsigned char smallest = 255, largest = 0, lowest = 255, highest = 0;
    for (size_t i = 0; i < file[at + 1]; ++i) {
      const unsigned char* command = &file[at + RecordHead + 3 * i];
      if (command[0] == 'm') strokes_.push_back(MoveTo);
      if (command[0] == 'o') strokes_.push_back(Dot);
      strokes_.push_back(command[1]);
      strokes_.push_back(command[2]);
      smallest = std::min(smallest, command[1]);
      largest = std::max(largest, command[1]);
      lowest = std::min(lowest, command[2]);
      highest = std::max(highest, command[2]);
    }
    strokes_.push_back(GlyphEnd);
    glyph.minX = smallest;
    glyph.width = static_cast<unsigned char>(largest - smallest);
    glyph.minY = lowest;
    glyph.maxY = highest;
    // A line needs a point to start from: only the glyph's walk tells.
    StrokeWalker walker(std::span<const unsigned char>(strokes_).subspan(static_cast<size_t>(glyph.strokes)));
    bool lined = false;
    for (StrokeWalker::Step step; walker.Next(step);) {
      if (step.code != MoveTo) glyph.draws = true;
      if (step.code == Dot || (step.code == MoveTo && lined)) ++glyph.ends;
      lined = step.code == LineTo || (lined && step.code == Dot);
      if (step.code != Dot) {
        glyph.moves = true;
        glyph.lastX = step.x;
        glyph.lastY = step.y;
      }
    }
    if (lined) ++glyph.ends;
    widest = std::max(widest, glyph.width);
  }
  spaceWidth_ = static_cast<unsigned char>(widest / 3);
  return true;
}

unsigned char VectorFont::CharWidth(unsigned char code) const {
  return code == ' ' ? spaceWidth_ : glyphs_[code].width;
}

std::span<const unsigned char> VectorFont::GlyphStrokes(unsigned char code) const {
  const int32_t start = glyphs_[code].strokes;
  if (start < 0) return {};
  return std::span<const unsigned char>(strokes_).subspan(static_cast<size_t>(start));
}

