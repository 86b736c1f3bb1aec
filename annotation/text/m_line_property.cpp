#include "annotation/text/m_line_property.h"

#include <algorithm>
#include <cstring>

namespace {

// The shown text, at most limit characters and never part of a "||".
std::string ShownUpTo(const char* text, size_t limit) {
  std::string shown;
  if (!text) return shown;
  for (const char* c = text; *c; ++c) {
    const char* unit;
    if (*c == '\r') {
      unit = "|";
      // The line feed of a CR LF belongs to the break; a CR alone is one.
      if (c[1] == '\n') ++c;
    } else if (*c == '|') {
      unit = "||";
    } else {
      if (shown.size() + 1 > limit) break;
      shown += *c;
      continue;
    }
    if (shown.size() + std::strlen(unit) > limit) break;
    shown += unit;
  }
  return shown;
}

}  // namespace

std::string MLineProperty::Shown(const char* text) { return ShownUpTo(text, std::string::npos); }

std::string MLineProperty::Stored(const char* shown) {
  std::string text;
  if (!shown) return text;
  for (const char* c = shown; *c; ++c) {
    if (*c != '|') {
      text += *c;
    } else if (c[1] == '|') {
      text += '|';
      ++c;
    } else {
      text += "\r\n";
    }
  }
  return text;
}

void MLineProperty::GetText(char* buffer, int size) {
  if (size <= 0) return;
  const std::string shown = ShownUpTo(Value().CStr(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, shown.data(), shown.size());
  buffer[shown.size()] = '\0';
}

bool MLineProperty::SetText(const char* text) {
  Value().Assign(Stored(text).c_str());
  return true;
}

int MLineProperty::TextLimit() {
  // The limit counts the terminator.
  return std::max(100, static_cast<int>(Shown(Value().CStr()).size()) + 1);
}
