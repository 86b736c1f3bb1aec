/*
 * Wraps a static text control and, during a dialog transfer, moves its text to and from a
 * character buffer of textLimit_ bytes.
 */
#include "platform/owl/controls/static.h"

#include <algorithm>
#include <cstring>

namespace owl {

TStatic::TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, size_t textLimit)
    : TControl(parent, id, title, x, y, w, h), textLimit_(textLimit) {
  Attr.Style = (Attr.Style & ~WS_TABSTOP) | SS_LEFT;
}

TStatic::TStatic(TWindow* parent, int resourceId, size_t textLimit)
    : TControl(parent, resourceId), textLimit_(textLimit) {}

std::string TStatic::GetText() const {
  // Before the window exists, the text is the stored caption.
  if (!GetHandle()) return GetCaption();
  // One extra byte holds the terminator GetWindowText writes; the string is then cut to the count
  // the call reports.
  std::string text(static_cast<size_t>(GetWindowTextLength(GetHandle())) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(GetHandle(), text.data(), static_cast<int>(text.size()))));
  return text;
}

void TStatic::SetText(const char* text) { SetCaption(text); }

size_t TStatic::Transfer(void* buffer, TTransferDirection direction) {
  // A limit of 0 takes no room in the buffer, so transfers pass over this control.
  if (textLimit_ == 0) return 0;
  auto* text = static_cast<char*>(buffer);
  if (direction == tdGetData) {
    std::string value = GetText();
    // With textLimit_ 10 and an 11-character text, count is 9, nine characters are copied and the
    // NUL goes at index 9.
    size_t count = std::min(value.size(), textLimit_ - 1);
    std::memcpy(text, value.data(), count);
    text[count] = '\0';
  } else if (direction == tdSetData) {
    // strnlen keeps the read within textLimit_ bytes even when the buffer holds no terminator.
    SetText(std::string(text, strnlen(text, textLimit_)).c_str());
  }
  return textLimit_;
}

}  // namespace owl
