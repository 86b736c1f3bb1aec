#pragma once
// The text of a settings (INI) file held as lines, with the lookups and edits
// of the private-profile functions. Section and key names are compared
// without regard to case; comments, blank lines and lines that are neither a
// section nor a key are kept as they stand, so a rewrite changes only the
// lines it must.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string_view text);

  // The value of key in section, blanks around it removed; a section that
  // appears more than once is searched in file order.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Names in file order, each once.
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Edits return whether the text changed.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  // The whole file, every line ended by the file's own line end (CR LF for a
  // new file).
  std::string Text() const;

 private:
  enum class LineKind { Other, Section, Entry };
  struct Line {
    LineKind kind = LineKind::Other;
    std::string text;
    std::string name;   // section or key name, trimmed
    std::string value;  // an entry's value, trimmed
  };

  static Line ParseLine(std::string_view text);
  static Line EntryLine(std::string_view key, std::string_view value);
  template <typename Predicate>
  bool EraseLines(Predicate erase);

  std::vector<Line> lines_;
  std::string lineEnd_ = "\r\n";
};
