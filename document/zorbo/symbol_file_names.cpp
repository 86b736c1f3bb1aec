#include "document/zorbo/symbol_file_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace zorbo {

namespace {

constexpr size_t NumberedStem = 5;

bool Allowed(unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '$'; }

// Up to MaxLength allowed characters of key; characters above 127 become
// letters, so national names keep their length.
std::string Reduce(const std::string& key) {
  std::string name;
  for (const char c : key) {
    if (name.size() == SymbolFileNames::MaxLength) break;
    const auto code = static_cast<unsigned char>(c);
    if (code > 127)
      name += static_cast<char>('A' + code % 25);
    else if (Allowed(code))
      name += c;
  }
  return name.empty() ? "_" : name;
}

std::string Capitals(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

bool SymbolFileNames::Taken(const std::string& name) const { return given_.contains(Capitals(name)); }

std::string SymbolFileNames::Add(const std::string& key) {
  const std::string reduced = Reduce(key);
  std::string name = reduced;
  // Numbers grow as needed; the stem shrinks so the name stays within 8.
  unsigned& number = nextNumber_.try_emplace(Capitals(reduced), 1).first->second;
  for (; Taken(name); ++number) {
    char digits[16];
    const int width = std::snprintf(digits, sizeof digits, "%03u", number);
    const size_t stem = std::min(NumberedStem, MaxLength - static_cast<size_t>(width));
    name = reduced.substr(0, stem) + digits;
  }
  given_.insert(Capitals(name));
  return name;
}

}  // namespace zorbo
