/*
 * Gathers the font names a text may be given and finds a text's font among them. CollectFontNames
 * asks the screen's device context for its faces, with AddFaceName appending each face to the list
 * passed as the callback's data. It then appends the vector font files that VectorFontFiles reads
 * from the folder and sorts. Both FindFontName overloads hand their list and an accessor to one
 * template, which tries the candidate names in a fixed order.
 */
#include "annotation/fonts/font_names.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "annotation/fonts/vector_font.h"
#include "platform/win/charcase.h"
#include "platform/win/codepage.h"
#include "platform/win/paths.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// Returning nonzero tells EnumFonts to go on until every face has been reported.
int AddFaceName(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM data) {
  reinterpret_cast<FontNames*>(data)->Append(Vexa::String(font->lfFaceName));
  return 1;
}

// The vector font files of the folder in name order, ignoring case.
std::vector<std::string> VectorFontFiles() {
  std::vector<std::string> files;
  std::error_code error;
  const std::string folder = platform::HostPath(VectorFont::FontFolder().CStr());
  // A folder that cannot be opened or read sets error and ends the loop with what was gathered so
  // far, so a missing folder gives no vector names rather than an exception.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::string name = cp1250::FromUtf8(it->path().filename().string());
    // Names of 32 bytes or more are left out.
    if (IsVectorFontName(name) && name.size() < 32) files.push_back(std::move(name));
  }
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      // Both bytes are lowered in code page 1250 and compared as unsigned values, so accented
      // letters sort after ASCII ones instead of before them.
      return static_cast<unsigned char>(cp1250::ToLower(x)) < static_cast<unsigned char>(cp1250::ToLower(y));
    });
  });
  return files;
}

}  // namespace

FontNames CollectFontNames() {
  FontNames names;
  HDC screen = GetDC(nullptr);
  EnumFonts(screen, nullptr, &AddFaceName, reinterpret_cast<LPARAM>(&names));
  ReleaseDC(nullptr, screen);
  for (const std::string& file : VectorFontFiles()) names.Append(Vexa::String(file.c_str()));
  return names;
}

bool IsVectorFontName(std::string_view name) {
  constexpr std::string_view extension = ".DAT";
  return name.size() >= extension.size() && cp1250::EqualNoCase(name.substr(name.size() - extension.size()), extension);
}

namespace {

template <class Names, class NameAt>
int FindIn(const Names& names, int count, NameAt nameAt, const char* fontName, bool vector) {
  // A null or empty name matches nothing.
  if (!fontName || !*fontName) return -1;
  std::vector<std::string> candidates;
  if (vector) candidates.push_back(std::string(fontName) + ".DAT");
  candidates.emplace_back(fontName);
  for (const std::string& candidate : candidates) {
    // For "simp" with vector set, the order is "simp.DAT" exactly, "simp.DAT" ignoring case,
    // "simp" exactly, then "simp" ignoring case, and the first hit wins.
    for (int exact = 1; exact >= 0; --exact) {
      for (int i = 0; i < count; ++i) {
        const char* name = nameAt(names, i);
        // Entries without text are skipped rather than compared.
        if (!name) continue;
        if (exact ? candidate == name : cp1250::EqualNoCase(candidate, name)) return i;
      }
    }
  }
  return -1;
}

}  // namespace

int FindFontName(const FontNames& names, const char* fontName, bool vector) {
  return FindIn(names, names.Count(), [](const FontNames& all, int i) { return all[i].CStr(); }, fontName, vector);
}

int FindFontName(const std::vector<std::string>& names, const char* fontName, bool vector) {
  return FindIn(names, static_cast<int>(names.size()),
                [](const std::vector<std::string>& all, int i) { return all[static_cast<size_t>(i)].c_str(); }, fontName,
                vector);
}
