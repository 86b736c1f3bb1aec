#include "model/palette/palette_keys.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "model/palette/color_palette.h"
#include "platform/win/charcase.h"

namespace {

std::string StorableKey(std::string_view name) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!name.empty() && isBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
  std::string key(name);
  for (char& c : key)
    if (c == '=' || c == '\r' || c == '\n') c = '_';
  if (key.empty() || key.front() == ';' || key.front() == '[') key.insert(key.begin(), '_');
  return key;
}

// Keys compare as the settings file compares them: without letter case.
std::string Folded(std::string key) {
  for (char& c : key) c = cp1250::ToLower(c);
  return key;
}

}  // namespace

std::vector<std::string> PaletteKeys(const ColorPalette& palette) {
  std::vector<std::string> keys;
  keys.reserve(palette.Count());
  for (const ColorItem& item : palette) keys.push_back(StorableKey(item.Name.CStr()));

  // A suffix never takes the key of a later entry that is already unique.
  std::unordered_set<std::string> wanted;
  for (const std::string& key : keys) wanted.insert(Folded(key));

  std::unordered_set<std::string> used;
  // Per taken key, the suffix to try next, so many copies of one name cost
  // no more than one try each.
  std::unordered_map<std::string, int> nextSuffix;
  for (std::string& key : keys) {
    std::string folded = Folded(key);
    if (used.insert(folded).second) continue;
    int& n = nextSuffix.try_emplace(folded, 2).first->second;
    for (;; ++n) {
      std::string candidate = key + " (" + std::to_string(n) + ")";
      std::string candidateFolded = Folded(candidate);
      if (wanted.count(candidateFolded) == 0 && used.insert(candidateFolded).second) {
        key = std::move(candidate);
        ++n;
        break;
      }
    }
  }
  return keys;
}
