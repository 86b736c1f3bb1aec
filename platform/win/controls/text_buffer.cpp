/*
 * Keeps an edit control's text, limit and selection consistent. Set and ReplaceSelection respect
 * limit_, and Select and Clamp keep offsets inside the text and off the middle of a line break.
 */
#include "platform/win/controls/text_buffer.h"

#include <algorithm>

namespace platform::controls {

void TextBuffer::SetLimit(int limit) {
  constexpr int kLargest = 0x7FFFFFFE;
  // Zero or a negative limit both become 0x7FFFFFFE.
  limit_ = limit <= 0 ? kLargest : limit;
}

int TextBuffer::Clamp(int offset) const {
  offset = std::clamp(offset, 0, Length());
  // Between \r and \n is no place for the caret.
  if (offset > 0 && offset < Length() && text_[static_cast<size_t>(offset) - 1] == '\r' &&
      text_[static_cast<size_t>(offset)] == '\n') {
    // In "a\r\nb", offset 2 moves back to 1.
    --offset;
  }
  return offset;
}

void TextBuffer::Set(std::string_view text) {
  text_.assign(text.substr(0, static_cast<size_t>(std::min<int>(limit_, static_cast<int>(text.size())))));
  anchor_ = caret_ = 0;
}

bool TextBuffer::ReplaceSelection(std::string_view text) {
  int start = SelStart();
  // The room is the limit minus the text that stays. With limit 10, length 8 and 2 selected, the
  // room is 4.
  int room = std::max(limit_ - (Length() - (SelEnd() - start)), 0);
  bool fits = static_cast<int>(text.size()) <= room;
  std::string_view kept = text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(room)));
  // Never split a line break.
  if (!fits && !kept.empty() && kept.back() == '\r') kept.remove_suffix(1);
  text_.replace(static_cast<size_t>(start), static_cast<size_t>(SelEnd() - start), kept);
  anchor_ = caret_ = start + static_cast<int>(kept.size());
  return fits;
}

void TextBuffer::Select(int anchor, int caret) {
  anchor_ = Clamp(anchor);
  caret_ = Clamp(caret);
}

}  // namespace platform::controls
