#pragma once
// The file names of the symbol files an export writes, one per block used
// by symbols. Names come from block names, which may come from anywhere
// (another drawing, a DXF file), so a name keeps only letters, digits and
// "_-$": no folder, no "..", no device. Names are at most 8 characters and
// unique without regard to letter case, as the file systems the format
// comes from compare them.

#include <map>
#include <string>
#include <unordered_set>

namespace zorbo {

class SymbolFileNames {
 public:
  static constexpr size_t MaxLength = 8;

  // A new name for key (a block's name, or its name, "@" and its
  // library's), distinct from every name given before.
  std::string Add(const std::string& key);

 private:
  bool Taken(const std::string& name) const;

  std::unordered_set<std::string> given_;  // in capitals
  std::map<std::string, unsigned> nextNumber_;  // by reduced key in capitals: lower numbers are taken

};

}  // namespace zorbo
