/*
 * Keeps INI text as a list of lines, each holding its own text along with its parsed kind, name
 * and value. An edit rewrites, adds or removes only the lines it touches, so Text() gives back
 * every other line exactly as read. Each lookup walks the lines in order and tracks whether the
 * latest section header matches, comparing names without regard to case in cp1250. Reads search
 * every section of the same name, while SetValue adds new keys to the first one.
 */
#include "platform/win/inifile.h"

#include <unordered_set>

#include "platform/win/charcase.h"

namespace {

std::string_view Trim(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Folded(std::string_view s) {
  std::string folded(s);
  for (char& c : folded) c = cp1250::ToLower(c);
  return folded;
}

// Collects names once each, in the order first seen, whatever their case.
class UniqueNames {
 public:
  void Add(const std::string& name) {
    if (seen_.insert(Folded(name)).second) names_.push_back(name);
  }
  std::vector<std::string> Take() { return std::move(names_); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> names_;
};

}  // namespace

IniFile::IniFile(std::string_view text) {
  // A single "\r\n" anywhere keeps the default line end; only text with bare newlines switches to
  // "\n".
  if (text.find("\r\n") == std::string_view::npos && text.find('\n') != std::string_view::npos) {
    lineEnd_ = "\n";
  }
  // A final newline adds no empty line: "a\n" and "a" both give the single line "a".
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(ParseLine(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

IniFile::Line IniFile::ParseLine(std::string_view text) {
  Line line;
  line.text = text;
  const std::string_view trimmed = Trim(text);
  // Blank and ';' lines keep the default kind and are carried only as text.
  if (trimmed.empty() || trimmed.front() == ';') return line;
  if (trimmed.front() == '[') {
    const std::string_view inner = trimmed.substr(1);
    line.kind = LineKind::Section;
    // A header without ']' takes the rest of the line: "[ab" names "ab", and "[ a ] x" names "a".
    line.name = Trim(inner.substr(0, inner.find(']')));
    return line;
  }
  // Only the first '=' splits, so "k=a=b" has the value "a=b".
  const size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return line;
  const std::string_view name = Trim(trimmed.substr(0, equals));
  // A nameless entry could not be asked for, and would end a list of names.
  if (name.empty()) return line;
  line.kind = LineKind::Entry;
  line.name = name;
  line.value = Trim(trimmed.substr(equals + 1));
  return line;
}

IniFile::Line IniFile::EntryLine(std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append("=").append(value);
  // Reparsing trims the name and value just as a read line would be trimmed.
  return ParseLine(text);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (const Line& line : lines_) {
    if (line.kind == LineKind::Section) {
      inSection = cp1250::EqualNoCase(line.name, section);
    } else if (inSection && line.kind == LineKind::Entry && cp1250::EqualNoCase(line.name, key)) {
      // The first matching entry wins, even when it comes from a later section of the same name.
      return line.value;
    }
  }
  return std::nullopt;
}

std::vector<std::string> IniFile::SectionNames() const {
  UniqueNames names;
  for (const Line& line : lines_) {
    if (line.kind == LineKind::Section) names.Add(line.name);
  }
  return names.Take();
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  UniqueNames names;
  bool inSection = false;
  for (const Line& line : lines_) {
    if (line.kind == LineKind::Section) {
      inSection = cp1250::EqualNoCase(line.name, section);
    } else if (inSection && line.kind == LineKind::Entry) {
      names.Add(line.name);
    }
  }
  return names.Take();
}

bool IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  bool inSection = false;
  bool inFirstSection = false;
  std::optional<size_t> insertAt;  // after the first matching section's last entry
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (line.kind == LineKind::Section) {
      inSection = cp1250::EqualNoCase(line.name, section);
      // Only the first matching header sets insertAt, but keys are still replaced in any matching
      // section.
      inFirstSection = inSection && !insertAt;
      if (inFirstSection) insertAt = i + 1;
    } else if (inSection && line.kind == LineKind::Entry) {
      if (cp1250::EqualNoCase(line.name, key)) {
        Line replaced = EntryLine(line.name, value);
        // The old text is compared whole: "k=v" set to "v" returns false, while "k = v" becomes
        // "k=v" and returns true. The key keeps its stored spelling.
        if (replaced.text == line.text) return false;
        line = std::move(replaced);
        return true;
      }
      if (inFirstSection) insertAt = i + 1;
    }
  }
  if (insertAt) {
    // The new entry goes after the section's last entry, so comments that follow that entry end up
    // below it.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insertAt), EntryLine(key, value));
    return true;
  }
  // A new section goes at the end, set off from the previous one by a blank line.
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Line{});
  lines_.push_back(ParseLine(std::string("[").append(section).append("]")));
  lines_.push_back(EntryLine(key, value));
  return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  bool inSection = false;
  // Every matching entry in every section of that name is removed.
  return EraseLines([&](const Line& line) {
    if (line.kind == LineKind::Section) inSection = cp1250::EqualNoCase(line.name, section);
    return inSection && line.kind == LineKind::Entry && cp1250::EqualNoCase(line.name, key);
  });
}

bool IniFile::DeleteSection(std::string_view section) {
  // A section's comments and other lines go with it; lines before the first
  // section belong to none and stay.
  bool inSection = false;
  return EraseLines([&](const Line& line) {
    if (line.kind == LineKind::Section) inSection = cp1250::EqualNoCase(line.name, section);
    // A header sets inSection before the return, so the header line itself is erased too.
    return inSection;
  });
}

template <typename Predicate>
bool IniFile::EraseLines(Predicate erase) {
  // One pass in file order: the predicates follow the section headers.
  size_t kept = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (erase(lines_[i])) continue;
    // Compacts the kept lines in place and keeps their order.
    if (kept != i) lines_[kept] = std::move(lines_[i]);
    ++kept;
  }
  const bool changed = kept != lines_.size();
  lines_.resize(kept);
  return changed;
}

std::string IniFile::Text() const {
  size_t size = 0;
  // Every line gets a line end, the last one included.
  for (const Line& line : lines_) size += line.text.size() + lineEnd_.size();
  std::string text;
  text.reserve(size);
  for (const Line& line : lines_) text.append(line.text).append(lineEnd_);
  return text;
}
