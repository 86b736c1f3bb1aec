// DrawText: text laid out in a rectangle, in lines, with the framework's
// prefix character '&' underlining the letter after it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/wingdi.h"

namespace {

struct Line {
  std::string text;
  int prefix = -1;  // index of the underlined character, or -1
};

int Width(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Removes the prefix marks: "&&" is one '&', "&x" underlines x.
Line StripPrefix(const std::string& text) {
  Line line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&') line.prefix = static_cast<int>(line.text.size());
    }
    line.text += text[i];
  }
  return line;
}

std::string ExpandTabs(const std::string& text) {
  std::string expanded;
  for (char c : text) {
    if (c != '\t') {
      expanded += c;
      continue;
    }
    do expanded += ' ';
    while (expanded.size() % 8 != 0);
  }
  return expanded;
}

// Splits at line breaks (CR LF, LF or CR) and, when asked, at the blanks
// before a word that would cross the right edge.
std::vector<std::string> SplitLines(HDC dc, const std::string& text, UINT format, int width) {
  std::vector<std::string> paragraphs;
  if (format & DT_SINGLELINE) {
    paragraphs.push_back(text);
  } else {
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        paragraphs.push_back(current);
        current.clear();
      } else {
        current += text[i];
      }
    }
    paragraphs.push_back(current);
  }
  if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) return paragraphs;
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
      const size_t wordEnd = std::min(paragraph.find(' ', i + 1), paragraph.size());
      const std::string word = paragraph.substr(i, wordEnd - i);
      // The "&" of a prefixed letter takes no room on the line.
      const std::string candidate = line + word;
      const int taken = Width(dc, (format & DT_NOPREFIX) ? candidate : StripPrefix(candidate).text);
      if (!line.empty() && taken > width) {
        // The blank before the word ends the line.
        lines.push_back(line);
        line = word.substr(word[0] == ' ' ? 1 : 0);
      } else {
        line += word;
      }
      i = wordEnd;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  if (!dc || !rect || !text) return 0;
  std::string source(text, count < 0 ? std::strlen(text) : static_cast<size_t>(count));
  if (format & DT_EXPANDTABS) source = ExpandTabs(source);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  const int lineHeight = metrics.tmHeight;
  std::vector<Line> lines;
  for (const std::string& line : SplitLines(dc, source, format, rect->right - rect->left)) {
    lines.push_back((format & DT_NOPREFIX) ? Line{line, -1} : StripPrefix(line));
  }
  const int height = lineHeight * static_cast<int>(lines.size());
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, Width(dc, line.text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
  }
  const UINT align = SetTextAlign(dc, TA_LEFT | TA_TOP);
  const UINT clip = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  for (const Line& line : lines) {
    const int width = Width(dc, line.text);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
    if (format & DT_RIGHT) x = rect->right - width;
    ExtTextOut(dc, x, y, clip, rect, line.text.data(), static_cast<UINT>(line.text.size()), nullptr);
    if (line.prefix >= 0) {
      // The underline: a one-pixel bar under the letter, in the text colour.
      const int start = x + Width(dc, line.text.substr(0, line.prefix));
      const int end = x + Width(dc, line.text.substr(0, line.prefix + 1));
      const int under = y + metrics.tmAscent + 1;
      RECT bar{start, under, end, under + 1};
      if (clip) {
        bar = {std::max(bar.left, rect->left), std::max(bar.top, rect->top), std::min(bar.right, rect->right),
               std::min(bar.bottom, rect->bottom)};
      }
      const COLORREF background = SetBkColor(dc, GetTextColor(dc));
      if (bar.left < bar.right && bar.top < bar.bottom) ExtTextOut(dc, start, under, ETO_OPAQUE, &bar, "", 0, nullptr);
      SetBkColor(dc, background);
    }
    y += lineHeight;
  }
  SetTextAlign(dc, align);
  return height;
}
