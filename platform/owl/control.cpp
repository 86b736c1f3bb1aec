/*
 * Creates framework controls, either from geometry through TWindow::Create or by attaching to the
 * parent's existing item of the resource id, and lets a parent pass scroll and owner-draw messages
 * back to the child they concern. ReflectToControl finds the child object and calls its virtual
 * handler, so subclasses override only DrawItem's ODA... functions, MeasureItem, CompareItem or
 * DeleteItem.
 */
#include "platform/owl/control.h"

#include "platform/owl/controls/scroll_bar.h"
#include "platform/win/windlg.h"

namespace owl {

DEFINE_RESPONSE_TABLE1(TControl, TWindow)
  EV_WM_PAINT,
END_RESPONSE_TABLE;

// The control paints itself (or asks its parent to, when owner-drawn).
void TControl::EvPaint() { DefaultProcessing(); }

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h) {
  Init(parent, title);
  // Only the window styles shared by all controls; derived constructors add their class's own
  // style bits to these.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Id = id;
}

TControl::TControl(TWindow* parent, int resourceId) : boundToResource_(true) {
  Init(parent, nullptr);
  Attr.Id = resourceId;
}

bool TControl::Create() {
  if (!boundToResource_) return TWindow::Create();
  // Already attached or created: there is nothing to do, so a second call is harmless.
  if (GetHandle()) return true;
  HWND parent = GetParent() ? GetParent()->GetHandle() : nullptr;
  HWND item = parent ? GetDlgItem(parent, Attr.Id) : nullptr;
  // Fails when the parent has no window yet or holds no item with this id.
  if (!item) return false;
  Attach(item);
  SetupWindow();
  return GetHandle() != nullptr;
}

void TControl::DrawItem(DRAWITEMSTRUCT& draw) {
  switch (draw.itemAction) {
    case ODA_DRAWENTIRE: ODADrawEntire(draw); break;
    case ODA_FOCUS: ODAFocus(draw); break;
    case ODA_SELECT: ODASelect(draw); break;
    default: break;
  }
}

size_t TControl::Transfer(void*, TTransferDirection) { return 0; }

bool TWindow::ReflectToControl(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A nonzero lParam is a scroll bar control's handle; the high word of wParam is cast to SHORT so
  // the position keeps its sign.
  if ((msg == WM_HSCROLL || msg == WM_VSCROLL) && lParam) {
    auto* bar = dynamic_cast<TScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam)));
    if (!bar) return false;
    bar->Scroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
    result = 0;
    return true;
  }
  if (msg != WM_DRAWITEM && msg != WM_MEASUREITEM && msg != WM_COMPAREITEM && msg != WM_DELETEITEM) return false;
  if (!lParam) return false;
  // Every one of these structures starts with the control's type and id.
  const UINT id = reinterpret_cast<const UINT*>(lParam)[1];
  TControl* control = nullptr;
  for (TWindow* child : children_) {
    // Takes the first child whose id matches and that is a TControl; a matching child of another
    // type is passed over.
    if (child->Attr.Id == static_cast<int>(id)) control = dynamic_cast<TControl*>(child);
    if (control) break;
  }
  if (!control) return false;
  switch (msg) {
    case WM_DRAWITEM: control->DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); break;
    case WM_MEASUREITEM: control->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); break;
    // CompareItem's answer is itself the message result, so it returns before result is set to
    // TRUE.
    case WM_COMPAREITEM: result = control->CompareItem(*reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)); return true;
    case WM_DELETEITEM: control->DeleteItem(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam)); break;
    default: break;
  }
  result = TRUE;
  return true;
}

}  // namespace owl
