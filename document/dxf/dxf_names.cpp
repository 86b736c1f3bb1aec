/*
 * DxfName maps each CP1250 byte of a name onto the letters an exported DXF name may hold. NameOf
 * makes a name for each key once and keeps it in names_. Names are kept unique against taken_,
 * which holds upper-case forms so that letter case does not count. Reserve fills taken_
 * beforehand.
 */
#include "document/dxf/dxf_names.h"

#include <string_view>

namespace {

// CP1250 letters with a plain form.
char PlainLetter(unsigned char c) {
  switch (c) {
    case 0x8A: return 'S';  // Š
    case 0x8E: return 'Z';  // Ž
    case 0x9A: return 's';  // š
    case 0x9E: return 'z';  // ž
    case 0xC6: return 'C';  // Ć
    case 0xC8: return 'C';  // Č
    case 0xD0: return 'D';  // Đ
    case 0xE6: return 'c';  // ć
    case 0xE8: return 'c';  // č
    case 0xF0: return 'd';  // đ
    default: return 0;
  }
}

std::string Upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

std::string DxfName(std::string_view name) {
  std::string result;
  result.reserve(name.size());
  for (const char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == ' ') result += '_';
    else if (const char plain = PlainLetter(byte)) result += plain;
    else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$')
      result += c;
    else result += '$';
  }
  return result;
}

void DxfNameMap::Reserve(const std::string& name) { taken_.insert(Upper(name)); }

const std::string& DxfNameMap::NameOf(const void* key, std::string_view wanted) {
  const auto found = names_.find(key);
  if (found != names_.end()) return found->second;
  std::string base = DxfName(wanted).substr(0, MaxLength);
  // An empty wanted name takes the fallback, which is then numbered like any other.
  if (base.empty()) base = fallback_;
  std::string name = base;
  // With "WALL" taken, this tries "WALL_2", then "WALL_3". A base of 31 characters is cut to 29 so
  // that with "_2" it stays within MaxLength.
  for (int n = 2; taken_.count(Upper(name)); ++n) {
    const std::string suffix = "_" + std::to_string(n);
    name = base.substr(0, MaxLength - suffix.size()) + suffix;
  }
  taken_.insert(Upper(name));
  // The returned reference stays valid as the map grows, because unordered_map does not move its
  // elements on rehash.
  return names_.emplace(key, name).first->second;
}
