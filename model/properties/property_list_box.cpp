/*
 * Each PropertyBox row is stored as the item data of an owner-drawn, variable-height list.
 * FitToContents adds the rows and sizes the parent frame to the widest name plus the widest value.
 * Keys and clicks open the caret row's editor over its value cell. A TDialog editor runs modally
 * with the frame disabled; any other editor is created as a child and tracked through editor_ and
 * editorHandle_ until it commits, cancels or closes itself. Every close goes out as a WM_CLOSE
 * posted to the frame; CloseWithOk first applies every row and sets ok_.
 */
#include "model/properties/property_list_box.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/properties/property_box.h"
#include "model/properties/property_messages.h"
#include "platform/owl/dc.h"
#include "platform/owl/dialog.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"

namespace {

// The inner rectangle of a 3-D cell, moved when pressed.
owl::TRect InnerRect(const owl::TRect& cell, bool pressed) {
  // Insets are 3 px left and right, 1 at the top and 3 at the bottom, and pressed moves the
  // rectangle one pixel right and down: cell (0,0,100,20) gives (3,1,97,17), or (4,2,98,18) when
  // pressed.
  owl::TRect inner(cell.left + 3, cell.top + 1, cell.right - 3, cell.bottom - 3);
  if (pressed) inner.Offset(1, 1);
  return inner;
}

// Draws a raised border, with the highlight on the left and top edges and the shadow on the bottom
// and right; pressed swaps the colours so the cell looks sunken. The old pen is selected back
// before both pens are deleted.
void DrawPanel(HDC dc, const owl::TRect& cell, bool pressed) {
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  if (pressed) std::swap(light, dark);
  HPEN lightPen = CreatePen(PS_SOLID, 0, light);
  HPEN darkPen = CreatePen(PS_SOLID, 0, dark);
  HGDIOBJ old = SelectObject(dc, lightPen);
  MoveToEx(dc, cell.left, cell.bottom - 2, nullptr);
  LineTo(dc, cell.left, cell.top);
  LineTo(dc, cell.right, cell.top);
  SelectObject(dc, darkPen);
  MoveToEx(dc, cell.left + 1, cell.bottom - 1, nullptr);
  LineTo(dc, cell.right, cell.bottom - 1);
  LineTo(dc, cell.right, cell.top);
  SelectObject(dc, old);
  DeleteObject(lightPen);
  DeleteObject(darkPen);
}

// GetKeyState sets the high bit (a negative result) when the key was down as the current message
// was made.
bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

PropertyListBox::PropertyListBox(PropertyList* list, owl::TWindow* parent, int id, int x, int y, int w, int h,
                                 owl::TModule* module)
    : owl::TListBox(parent, id, x, y, w, h), list_(list) {
  if (module) SetModule(module);
  // Items carry a PropertyBox pointer as their data, not strings, so sorting and string storage
  // are turned off.
  Attr.Style = (Attr.Style & ~(WS_BORDER | LBS_SORT | LBS_HASSTRINGS)) | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY;
  int height = 0;
  if (list_)
    for (PropertyBox* row = list_->Head(); row; row = row->Next()) height += row->GetHeight();
  // The height is the sum of the rows' heights, 0 for a null list.
  Attr.H = height;
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

PropertyListBox::~PropertyListBox() {
  // ownsList_ starts true, so the list is deleted with the box unless SetOwnsList(false) was
  // called.
  if (ownsList_) delete list_;
}

void PropertyListBox::SetupWindow() {
  owl::TListBox::SetupWindow();
  // Rows are added only here, because LB_ADDSTRING needs the window handle.
  FitToContents();
}

void PropertyListBox::FitToContents() {
  if (!list_) return;
  HDC dc = GetDC(GetHandle());
  // The control's font is selected so that names are measured in the font they are drawn in.
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  int widestName = 0;
  int widestValue = 0;
  for (PropertyBox* row = list_->Head(); row; row = row->Next()) {
    // Setup runs before LB_ADDSTRING, since a variable-height owner-drawn list asks for the item's
    // height as it is added.
    row->Setup();
    SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    row->SetWindow(this);
    const char* name = row->GetName();
    SIZE size{0, 0};
    if (name) GetTextExtentPoint32(dc, name, static_cast<int>(std::strlen(name)), &size);
    widestName = std::max(widestName, static_cast<int>(size.cx));
    widestValue = std::max(widestValue, row->GetValueWidth());
  }
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(GetHandle(), dc);
  // A 10 px margin follows the widest name: a 64 px name puts the divider at 74.
  nameWidth_ = widestName + 10;
  TWindow* frame = GetParent();
  if (frame && frame->GetHandle()) {
    RECT rect;
    GetWindowRect(frame->GetHandle(), &rect);
    POINT origin{rect.left, rect.top};
    // GetWindowRect gives screen coordinates; a child frame needs them in its owner's client
    // coordinates for MoveWindow, while a pop-up keeps them. The height stays the same and the
    // width becomes the name column plus the widest value.
    if (HWND owner = ::GetParent(frame->GetHandle()); owner && (GetWindowLongPtr(frame->GetHandle(), GWL_STYLE) & WS_CHILD))
      ScreenToClient(owner, &origin);
    MoveWindow(frame->GetHandle(), origin.x, origin.y, nameWidth_ + widestValue, rect.bottom - rect.top, TRUE);
    frame->Show(SW_SHOW);
  }
}

PropertyBox* PropertyListBox::RowAt(int index) const {
  // The bounds check keeps GetItemData from being asked for an index outside the items.
  if (index < 0 || index >= GetCount()) return nullptr;
  return reinterpret_cast<PropertyBox*>(GetItemData(index));
}

owl::TRect PropertyListBox::EditorCell(int index) const {
  RECT item{0, 0, 0, 0};
  ::SendMessage(GetHandle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // The cell starts one pixel right of the divider and is taken pressed, matching how DrawItem
  // draws the edited row.
  return InnerRect(owl::TRect(item.left + nameWidth_ + 1, item.top, item.right, item.bottom), true);
}

void PropertyListBox::ApplyAll() {
  if (!list_) return;
  for (PropertyBox* row = list_->Head(); row; row = row->Next()) row->Apply();
}

void PropertyListBox::OpenEditor() {
  // A self-closed editor is forgotten first, so it does not block a new one; only one editor is
  // open at a time.
  DropClosedEditor();
  if (editRow_ || !GetHandle()) return;
  int index = GetCaretIndex();
  PropertyBox* row = RowAt(index);
  if (!row) return;
  owl::TRect cell = EditorCell(index);
  editRow_ = row;
  // editRow_ is set before CreateEditor and cleared again if it returns null.
  owl::TWindow* editor = row->CreateEditor(cell);
  if (!editor) {
    editRow_ = nullptr;
    return;
  }
  if (auto* dialog = dynamic_cast<owl::TDialog*>(editor)) {
    // The frame stays disabled while the dialog runs, so that OK or Cancel
    // cannot free the row under it.
    HWND frame = GetParent() ? GetParent()->GetHandle() : nullptr;
    if (frame) EnableWindow(frame, FALSE);
    modal_ = true;
    int result = dialog->Execute();
    modal_ = false;
    if (frame) EnableWindow(frame, TRUE);
    delete dialog;
    // The row hears the dialog's result and is marked modified whatever that result is.
    row->EditorClosed(result);
    row->SetModified(true);
    editRow_ = nullptr;
    Invalidate();
    SetFocus(GetHandle());
    // std::exchange reads and clears closeHeld_ in one step, so a close held during the dialog is
    // posted once.
    if (std::exchange(closeHeld_, false)) PostCloseToFrame();
    return;
  }
  ShowEditor(row, editor);
}

void PropertyListBox::ShowEditor(PropertyBox* row, owl::TWindow* editor) {
  editRow_ = row;
  editor_ = editor;
  Invalidate();
  // editorHandle_ is still null during Create, which DropClosedEditor takes as an editor still
  // opening.
  editor->Create();
  editorHandle_ = editor->GetHandle();
  SetFocus(editorHandle_);
}

void PropertyListBox::DropClosedEditor() {
  // Not yet created editors (editorHandle_ null) are still opening.
  if (!editor_ || !editorHandle_ || IsWindow(editorHandle_)) return;
  editor_ = nullptr;
  editorHandle_ = nullptr;
  editRow_ = nullptr;
}

void PropertyListBox::OpenInnerEditor(PropertyBox* row, PropertyBox* inner, int inset) {
  DropClosedEditor();
  if (editRow_ || !GetHandle()) return;
  int index = GetCaretIndex();
  if (!RowAt(index)) return;
  RECT item{0, 0, 0, 0};
  ::SendMessage(GetHandle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // inset moves the cell's left edge; an inset of 1 gives the same cell as EditorCell.
  owl::TRect cell = InnerRect(owl::TRect(item.left + nameWidth_ + inset, item.top, item.right, item.bottom), true);
  // The outer row becomes editRow_ while the inner row builds the editor; when CreateEditor
  // returns null nothing changes.
  if (owl::TWindow* editor = inner->CreateEditor(cell)) ShowEditor(row, editor);
}

bool PropertyListBox::SendToEditor(UINT message) { return SendToEditor(message, true); }

bool PropertyListBox::SendToEditor(UINT message, bool refocus) {
  DropClosedEditor();
  // No open editor counts as success, so Tab and Enter carry on.
  if (!editor_) return true;
  // A zero result means the editor refused its value and stays open, and all state here is kept.
  if (!editor_->SendMessage(message)) return false;
  editor_ = nullptr;
  editorHandle_ = nullptr;
  editRow_ = nullptr;
  Invalidate();
  // The keys go on to the list once the editor is gone.
  if (refocus && GetHandle() && GetFocus() != GetHandle()) SetFocus(GetHandle());
  return true;
}

bool PropertyListBox::MoveCaret(bool backwards) {
  // There is no wrap-around: with 5 rows and the caret on 4, forward gives 5 and the caret stays.
  int index = GetCaretIndex() + (backwards ? -1 : 1);
  if (index < 0 || index >= GetCount()) return false;
  SetSelIndex(index);
  return true;
}

bool PropertyListBox::HoldClose() {
  // modal_ is true only while dialog->Execute runs in OpenEditor.
  if (modal_) closeHeld_ = true;
  return modal_;
}

void PropertyListBox::PostCloseToFrame() {
  // Posting lets the current message finish before the frame closes.
  if (GetParent() && GetParent()->GetHandle()) GetParent()->PostMessage(WM_CLOSE);
}

void PropertyListBox::CloseWithOk() {
  // A value a row cannot take keeps the window open, on that row.
  for (int index = 0; PropertyBox* row = RowAt(index); ++index) {
    if (row->IsAcceptable()) continue;
    MessageBeep(static_cast<UINT>(-1));
    SetSelIndex(index);
    return;
  }
  ApplyAll();
  ok_ = 1;
  PostCloseToFrame();
}

bool PropertyListBox::IsEditorWindow(HWND hwnd) const {
  if (!editor_ || !editor_->GetHandle() || !hwnd) return false;
  // IsChild also covers windows inside the editor.
  return hwnd == editor_->GetHandle() || IsChild(editor_->GetHandle(), hwnd);
}

bool PropertyListBox::IsOwnWindow(HWND hwnd) const {
  if (!hwnd) return false;
  HWND frame = GetParent() ? GetParent()->GetHandle() : nullptr;
  return hwnd == GetHandle() || hwnd == frame || IsEditorWindow(hwnd);
}

bool PropertyListBox::EditorKey(const MSG& msg) {
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2) {
    SendToEditor(UM_EDITOR_COMMIT);
    return true;
  }
  if (msg.message != WM_CHAR) return false;
  switch (msg.wParam) {
    // A refused commit keeps the editor on its row. On the last row MoveCaret fails and OpenEditor
    // reopens the same row's editor.
    case '\t':
      if (SendToEditor(UM_EDITOR_COMMIT)) {
        MoveCaret(ShiftHeld());
        OpenEditor();
      }
      return true;
    case '\r':
      // As the OK button: a refused text keeps the window open.
      if (SendToEditor(UM_EDITOR_COMMIT)) CloseWithOk();
      return true;
    // 27 is Escape, which here cancels only the edit; Escape on the list itself closes the window.
    case 27:
      SendToEditor(UM_EDITOR_CANCEL);
      return true;
    default: return false;
  }
}

bool PropertyListBox::PreProcessMsg(MSG& msg) {
  DropClosedEditor();
  // Keys for the editor are caught before they are translated and dispatched, so the editor never
  // sees F2, Tab, Enter or Escape.
  if (editor_ && IsEditorWindow(msg.hwnd) && EditorKey(msg)) return true;
  return owl::TListBox::PreProcessMsg(msg);
}

void PropertyListBox::EditorFocusLost(HWND gaining) {
  // Focus that goes to a window outside the property window is refused with a beep and handed back
  // to the editor.
  if (!editor_ || !gaining || IsOwnWindow(gaining)) return;
  if (gaining == GetHandle()) return;
  MessageBeep(static_cast<UINT>(-1));
  SetFocus(editor_->GetHandle());
}

void PropertyListBox::GotFocus(HWND losing) {
  if (!editor_) return;
  // Focus that returns from the editor, as with a click on another row, commits the edit. If the
  // commit is refused, or the focus came from elsewhere, the editor gets the focus back.
  if (IsEditorWindow(losing) && SendToEditor(UM_EDITOR_COMMIT)) return;
  if (editor_) SetFocus(editor_->GetHandle());
}

void PropertyListBox::LostFocus(HWND gaining) {
  // Another window of the program took the focus: the window closes as
  // cancelled, so its opener always hears of it.
  if (modal_ || !gaining || IsOwnWindow(gaining)) return;
  if (editor_) SendToEditor(UM_EDITOR_CANCEL, false);
  PostCloseToFrame();
}

void PropertyListBox::ButtonUp(LPARAM point) {
  // lParam holds signed 16-bit client coordinates.
  int x = static_cast<short>(LOWORD(point));
  int y = static_cast<short>(HIWORD(point));
  // A click in the name column only selects.
  if (x <= nameWidth_) return;
  int index = static_cast<int>(::SendMessage(GetHandle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y)));
  if (HIWORD(index)) return;  // outside the items
  // The caret row is used, which the base handler has already moved to the clicked item.
  PropertyBox* row = RowAt(GetCaretIndex());
  if (!row || editRow_) return;
  owl::TPoint inValue(x - nameWidth_, y);
  // A row that handles the click itself returns true; otherwise its editor opens.
  if (!row->Click(inValue)) OpenEditor();
}

LRESULT PropertyListBox::Rebind(WPARAM id, LPARAM value) {
  PropertyBox* row = list_ ? list_->Find(static_cast<int16_t>(id)) : nullptr;
  // 0 or 1 becomes the result of UM_PROPLIST_REBIND: 1 when a row with that id was found and
  // rebound.
  if (!row) return 0;
  row->Rebind(reinterpret_cast<const void*>(value));
  return 1;
}

LRESULT PropertyListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Every message first forgets an editor that closed itself.
  DropClosedEditor();
  switch (msg) {
    case UM_PROPLIST_EDIT: OpenEditor(); return 1;
    case UM_EDITOR_FOCUSLOST: EditorFocusLost(reinterpret_cast<HWND>(lParam)); return 0;
    case UM_PROPLIST_REBIND: return Rebind(wParam, lParam);
    case WM_CTLCOLOREDIT:
      if (editor_ && reinterpret_cast<HWND>(lParam) == editor_->GetHandle())
        return editor_->SendMessage(UM_EDITOR_CTLCOLOR, wParam);
      break;
    case WM_CHAR:
      switch (wParam) {
        case '\t': MoveCaret(ShiftHeld()); return 0;
        case '\r': CloseWithOk(); return 0;
        // Escape closes without setting ok_, so ClosedWithOk is false.
        case 27: PostCloseToFrame(); return 0;
        default: {
          // If no editor opens, the focus stays on the list and the character is dropped. Posting
          // it lets it arrive after the editor has selected its whole text, so typing replaces the
          // value.
          OpenEditor();
          HWND focus = GetFocus();
          // The typed character starts the edit.
          if (focus && focus != GetHandle()) ::PostMessage(focus, WM_CHAR, wParam, lParam);
          return 0;
        }
      }
    case WM_KEYDOWN:
      if (wParam == VK_F2) {
        OpenEditor();
        return 0;
      }
      break;
    case WM_LBUTTONDBLCLK: OpenEditor(); return 0;
    case WM_LBUTTONUP: {
      // The base handler runs first, so the click has moved the caret before ButtonUp reads it.
      LRESULT result = owl::TListBox::WindowProc(msg, wParam, lParam);
      ButtonUp(lParam);
      return result;
    }
    case WM_SETFOCUS: {
      LRESULT result = owl::TListBox::WindowProc(msg, wParam, lParam);
      // For WM_SETFOCUS wParam is the window losing the focus; for WM_KILLFOCUS it is the window
      // gaining it.
      GotFocus(reinterpret_cast<HWND>(wParam));
      return result;
    }
    case WM_KILLFOCUS: {
      LRESULT result = owl::TListBox::WindowProc(msg, wParam, lParam);
      LostFocus(reinterpret_cast<HWND>(wParam));
      return result;
    }
    default: break;
  }
  return owl::TListBox::WindowProc(msg, wParam, lParam);
}

void PropertyListBox::MeasureItem(MEASUREITEMSTRUCT& measure) {
  auto* row = reinterpret_cast<PropertyBox*>(measure.itemData);
  // With no row the default height is kept.
  if (row) measure.itemHeight = static_cast<UINT>(row->GetHeight());
}

void PropertyListBox::DrawItem(DRAWITEMSTRUCT& draw) {
  auto* row = reinterpret_cast<PropertyBox*>(draw.itemData);
  if (!row) return;
  owl::TDC dc(draw.hDC);
  const owl::TRect item(draw.rcItem);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  HBRUSH brush = CreateSolidBrush(face);
  HPEN pen = CreatePen(PS_SOLID, 0, face);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // The pen has the face colour, so the rectangle has no visible outline. A black divider then
  // runs down the item at nameWidth_.
  Rectangle(dc, item.left, item.top, item.right - 1, item.bottom - 1);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  int divider = item.left + nameWidth_;
  MoveToEx(dc, divider, item.top, nullptr);
  LineTo(dc, divider, item.bottom + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);

  // A row looks pressed when it has the focus or is being edited.
  bool pressed = (draw.itemState & ODS_FOCUS) || row == editRow_;
  owl::TRect nameCell(item.left, item.top, divider - 1, item.bottom);
  owl::TRect valueCell(divider + 1, item.top, item.right - 2, item.bottom);
  DrawPanel(dc, nameCell, pressed);
  DrawPanel(dc, valueCell, pressed);

  int mode = SetBkMode(dc, OPAQUE);
  COLORREF text = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  COLORREF back = SetBkColor(dc, face);
  owl::TRect nameInner = InnerRect(nameCell, pressed);
  // Names are right-aligned against the divider, and ETO_CLIPPED keeps a long name inside its
  // cell.
  UINT align = SetTextAlign(dc, TA_RIGHT | TA_TOP);
  if (const char* name = row->GetName())
    ExtTextOut(dc, nameInner.right, nameInner.top, ETO_OPAQUE | ETO_CLIPPED, &nameInner, name,
               static_cast<UINT>(std::strlen(name)), nullptr);
  SetTextAlign(dc, align);
  row->PaintValue(dc, InnerRect(valueCell, pressed), false);
  // The DC's colours and mode are restored in reverse order.
  SetBkColor(dc, back);
  SetTextColor(dc, text);
  SetBkMode(dc, mode);
}
