/*
 * An edit control over a text row's value cell. It loads the row's edit text with the whole text
 * selected. A commit writes a changed text through the row's SetText and closes only if the row
 * accepts it; a cancel closes without writing. closing_ blocks a second commit and stops the
 * WM_KILLFOCUS of closing from reaching the list box. The control deletes itself on close.
 */
#include "model/properties/text_edit.h"

#include <vector>

#include "model/properties/property_messages.h"
#include "model/properties/text_property.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"

TextEdit::TextEdit(owl::TWindow* listBox, TextProperty* row, const owl::TRect& cell, int textLimit)
    : owl::TEdit(listBox, kControlId, "", cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
                 static_cast<size_t>(textLimit)),
      row_(row),
      textLimit_(textLimit),
      brush_(CreateSolidBrush(GetSysColor(COLOR_WINDOW))) {
  Attr.Style &= ~WS_BORDER;
  SetDeleteOnClose(true);
}

TextEdit::~TextEdit() { DeleteObject(brush_); }

void TextEdit::SetupWindow() {
  owl::TEdit::SetupWindow();
  // The list box's font is used, so the edited text matches the painted value.
  if (GetParent()) SendMessage(WM_SETFONT, GetParent()->SendMessage(WM_GETFONT), 0);
  // One extra char holds the terminator.
  std::vector<char> buffer(static_cast<size_t>(textLimit_) + 1);
  row_->GetEditText(buffer.data(), textLimit_ + 1);
  SetText(buffer.data());
  // Clearing the modify flag makes Commit skip a text that was only shown.
  ClearModify();
  SetSelection(0, -1);
}

LRESULT TextEdit::Commit() {
  if (closing_) return 1;
  // Only a text the user changed is read back, so that passing over a row
  // never rounds its value.
  if (IsModified()) {
    if (!row_->SetText(GetText().c_str())) {
      MessageBeep(static_cast<UINT>(-1));
      return 0;
    }
    row_->SetModified(true);
  }
  closing_ = true;
  CloseWindow(0);
  return 1;
}

LRESULT TextEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UM_EDITOR_COMMIT: return Commit();
    case UM_EDITOR_CANCEL:
      closing_ = true;
      CloseWindow(0);
      return 1;
    case UM_EDITOR_CTLCOLOR: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      SetTextColor(dc, RGB(0, 0, 255));
      // The text is blue on the window colour. brush_ stays owned here and is deleted in the
      // destructor.
      return reinterpret_cast<LRESULT>(brush_);
    }
    case WM_KILLFOCUS:
      // The window gaining the focus goes to the list box, which can refuse it.
      if (GetParent() && !closing_) GetParent()->SendMessage(UM_EDITOR_FOCUSLOST, 0, static_cast<LPARAM>(wParam));
      break;
    default: break;
  }
  return owl::TEdit::WindowProc(msg, wParam, lParam);
}
