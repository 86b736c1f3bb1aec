#pragma once
// The names of layers and blocks in an exported DXF file. Each export
// gives every group and every block one name of its own: blanks become
// '_', the accented letters of CP1250 their plain ones, other characters
// '$'; names are at most 31 characters, never empty, and unique without
// regard to letter case, a number being added where two would meet.

#include <string>
#include <unordered_map>
#include <unordered_set>

// The name with blanks as '_', Š Ž š ž Ć Č Đ ć č đ as S Z s z C C D c c d,
// ASCII letters, digits, '_' and '$' kept, every other character '$'.
std::string DxfName(std::string_view name);

class DxfNameMap {
 public:
  static constexpr size_t MaxLength = 31;

  // Names taken already (such as the layer DEFAULT) are never given out.
  explicit DxfNameMap(std::string_view fallback) : fallback_(fallback) {}
  void Reserve(const std::string& name);

  // The name of key, made from wanted the first time key is asked for.
  const std::string& NameOf(const void* key, std::string_view wanted);

 private:
  std::string fallback_;  // for a name that is empty
  std::unordered_map<const void*, std::string> names_;
  std::unordered_set<std::string> taken_;  // upper case
};
