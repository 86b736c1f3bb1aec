/*
 * This is the base drop-down editor over a row's value cell. Subclasses fill it in SetupWindow and
 * end with FinishSetup, which sets item heights, takes the parent's font, widens the list to fit
 * ItemsWidth and drops it open. The window procedure turns commit and cancel messages into a store
 * and a close, and it tells the parent when focus is lost.
 */
#include "model/properties/property_edit_cb.h"

#include "model/properties/property_box.h"
#include "model/properties/property_messages.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"

PropertyEditCB::PropertyEditCB(owl::TWindow* listBox, PropertyBox* row, int x, int y, int width, int itemHeight,
                               bool ownerDrawn)
    : owl::TComboBox(listBox, kControlId, x, y, width, itemHeight * 10,
                     CBS_DROPDOWNLIST | (ownerDrawn ? CBS_OWNERDRAWFIXED : 0), 10),
      row_(row) {
  SetDeleteOnClose(true);
}

void PropertyEditCB::FinishSetup(int itemHeight) {
  // Index -1 sets the height of the closed box's selection field, and 0 sets the height of the
  // list items.
  SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
  SendMessage(CB_SETITEMHEIGHT, 0, itemHeight);
  if (GetParent()) SendMessage(WM_SETFONT, GetParent()->SendMessage(WM_GETFONT), 0);
  FitListWidth();
  ShowList(true);
  Invalidate();
}

void PropertyEditCB::FitListWidth() {
  HDC dc = GetDC(GetHandle());
  // A box without a font of its own writes in the system font.
  auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  const int items = ItemsWidth(dc);
  SelectObject(dc, old);
  ReleaseDC(GetHandle(), dc);
  if (items <= 0) return;
  const int frame = 2 * GetSystemMetrics(SM_CXBORDER);
  // For example, items 120 wide, 1-pixel borders and a 17-pixel bar give a list 120 + 2 + 17 = 139
  // wide.
  const int wanted = items + frame + GetSystemMetrics(SM_CXVSCROLL);
  SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(wanted));
  // The closed box shows the chosen item beside its arrow button, which is
  // as wide as the list's bar: as wide as the list, the box shows it whole.
  RECT box;
  GetWindowRect(GetHandle(), &box);
  if (box.right - box.left >= wanted) return;
  POINT at{box.left, box.top};
  if (HWND parent = ::GetParent(GetHandle())) ScreenToClient(parent, &at);
  MoveWindow(GetHandle(), at.x, at.y, wanted, box.bottom - box.top, TRUE);
}

LRESULT PropertyEditCB::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UM_EDITOR_COMMIT:
      // With closing_ set, a second commit does nothing, and the focus loss that closing causes is
      // not reported to the parent.
      if (closing_) return 1;
      StoreSelection();
      closing_ = true;
      CloseWindow(1);
      return 1;
    case UM_EDITOR_CANCEL:
      closing_ = true;
      CloseWindow(1);
      return 1;
    case WM_KILLFOCUS:
      if (GetParent() && !closing_) GetParent()->SendMessage(UM_EDITOR_FOCUSLOST, 0, static_cast<LPARAM>(wParam));
      break;
    default: break;
  }
  return owl::TComboBox::WindowProc(msg, wParam, lParam);
}
