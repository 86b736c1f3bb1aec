#pragma once
// The markup of a text, shared by drawing, measuring and the exports: the
// shown text ends at the first grave accent; lines end at a carriage return
// that may be followed by a line feed (TrueType texts also end a line at a
// line feed alone, and a line feed followed by a carriage return is one
// break); '_' followed by a character is one special symbol, and a '_' at
// the end of a line ends that line. Nothing here allocates.

#include <cstring>
#include <string_view>

enum class LineBreaks {
  CarriageReturn,            // vector texts
  CarriageReturnOrLineFeed,  // TrueType texts
};

// The text up to the first grave accent.
inline std::string_view ShownText(const char* text) {
  std::string_view all = text ? std::string_view(text) : std::string_view();
  return all.substr(0, all.find('`'));
}

// Calls f(line) for each line of the shown text; an empty shown text has no
// line, a text ending in a break no further empty line after it.
template <class F>
void ForEachLine(std::string_view shown, LineBreaks breaks, F&& f) {
  while (!shown.empty()) {
    const size_t end = breaks == LineBreaks::CarriageReturn ? shown.find('\r') : shown.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      f(shown);
      return;
    }
    f(shown.substr(0, end));
    size_t next = end + 1;
    if (next < shown.size()) {
      const char other = shown[end] == '\r' ? '\n' : '\r';
      if (shown[next] == other && (breaks == LineBreaks::CarriageReturnOrLineFeed || other == '\n')) ++next;
    }
    shown.remove_prefix(next);
  }
}

// One shown character of a line: its code, and whether it stands for a
// special symbol as '_' and that character.
struct TextChar {
  unsigned char code;
  bool escaped;
};

// Calls f(TextChar) for each character of a line.
template <class F>
void ForEachChar(std::string_view line, F&& f) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '_') {
      f(TextChar{static_cast<unsigned char>(line[i]), false});
      continue;
    }
    if (i + 1 == line.size()) return;  // a final '_' ends the line
    f(TextChar{static_cast<unsigned char>(line[++i]), true});
  }
}

// The number of characters a line shows, a '_' pair counting once.
inline int CountChars(std::string_view line) {
  int count = 0;
  ForEachChar(line, [&](TextChar) { ++count; });
  return count;
}
