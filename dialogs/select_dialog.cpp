/*
 * Owner-drawn chooser lists whose rows carry ODItem pointers as their item data, and the dialog
 * that fills them and moves rows between them. SetupWindow puts the chosen items into the chosen
 * box in their list order, and every other item into the all box, sorted by Compare. The buttons,
 * double clicks and Ctrl+arrow keys then only move those pointers between or within the boxes. A
 * derived chooser can read the rows back through ForEachChosenRow.
 */
#include "dialogs/select_dialog.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "model/language_module.h"
#include "platform/win/wingdi.h"

// ---- ODItem ------------------------------------------------------------------------

void ODItem::Draw(owl::TListBox&, HDC, const RECT&, bool, bool) const {}

// Saves the colours and the alignment, paints, and then restores them, so the list box's DC is
// left as it was. ETO_OPAQUE fills the whole clipped row rectangle with the background colour, so
// no earlier highlight shows through.
void ODItem::DrawText(HDC dc, const RECT& rect, const char* text, bool focused, bool selected) {
  const bool high = focused || selected;
  const COLORREF oldText = SetTextColor(dc, GetSysColor(high ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF oldBack = SetBkColor(dc, GetSysColor(high ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
  ExtTextOut(dc, rect.left, rect.top, ETO_CLIPPED | ETO_OPAQUE, &rect, text, static_cast<UINT>(std::strlen(text)),
             nullptr);
  SetTextAlign(dc, oldAlign);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

// ---- ODLB --------------------------------------------------------------------------

ODItem* ODLB::ItemAt(int index) const {
  const ULONG_PTR data = GetItemData(index);
  // Zero and all-bits-set data mean a row with no item, so callers get null rather than a bad
  // pointer.
  if (data == 0 || data == static_cast<ULONG_PTR>(-1) || static_cast<LONG_PTR>(data) == LB_ERR) return nullptr;
  return reinterpret_cast<ODItem*>(data);
}

void ODLB::DrawItem(DRAWITEMSTRUCT& draw) {
  const ULONG_PTR data = draw.itemData;
  if (data == 0 || data == static_cast<ULONG_PTR>(-1)) return;
  reinterpret_cast<const ODItem*>(data)->Draw(*this, draw.hDC, draw.rcItem, (draw.itemState & ODS_FOCUS) != 0,
                                              (draw.itemState & ODS_SELECTED) != 0);
}

int ODLB::CompareItem(COMPAREITEMSTRUCT& compare) {
  // Only the all list is ordered by ODItem::Compare. For any other control, every pair counts as
  // equal.
  if (static_cast<int>(compare.CtlID) != SelectDialog::AllListId) return 0;
  const auto* first = reinterpret_cast<const ODItem*>(compare.itemData1);
  const auto* second = reinterpret_cast<const ODItem*>(compare.itemData2);
  return first && second ? first->Compare(*second) : 0;
}

// ---- ODLBDynamic -------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(ODLBDynamic, ODLB)
  EV_WM_KEYDOWN,
END_RESPONSE_TABLE;

void ODLBDynamic::EvKeyDown(UINT key, UINT, UINT) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  // GetKeyState is negative while Ctrl is down. Every other key, and Up or Down without Ctrl, gets
  // the list box's own handling.
  if (!control || (key != VK_UP && key != VK_DOWN)) {
    DefaultProcessing();
    return;
  }
  MoveItem(GetCaretIndex(), key == VK_UP ? -1 : 1);
}

void ODLBDynamic::MoveItem(int index, int step) {
  const int other = index + step;
  // A move past either end does nothing. Row 0 with step -1 gives other = -1, and the last row
  // with step 1 gives other = GetCount().
  if (index < 0 || other < 0 || other >= GetCount()) return;
  const ULONG_PTR moved = GetItemData(index);
  const bool movedSelected = SendMessage(LB_GETSEL, static_cast<WPARAM>(index)) > 0;
  const bool otherSelected = SendMessage(LB_GETSEL, static_cast<WPARAM>(other)) > 0;
  SetItemData(index, GetItemData(other));
  SetItemData(other, moved);
  // LB_SETSEL takes the state as wParam and the row as lParam. Swapping the two states makes each
  // selection follow its item.
  SendMessage(LB_SETSEL, otherSelected ? TRUE : FALSE, index);
  SendMessage(LB_SETSEL, movedSelected ? TRUE : FALSE, other);
  SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(other));
  // The item data changed without any string message, so the rows are repainted by hand.
  Invalidate();
}

// ---- SelectDialog ------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(SelectDialog, owl::TDialog)
  EV_COMMAND(SelectDialog::ChooseId, CmChoose),
  EV_COMMAND(SelectDialog::UnchooseId, CmUnchoose),
  EV_LBN_DBLCLK(SelectDialog::AllListId, CmChoose),
  EV_LBN_DBLCLK(SelectDialog::ChosenListId, CmUnchoose),
END_RESPONSE_TABLE;

SelectDialog::SelectDialog(owl::TWindow* parent, const owl::TRect& position, Vexa::List<ODItem>& all,
                           Vexa::List<ODItem>& chosen, HFONT font)
    : owl::TDialog(parent, "SELECT_FROM_LIST", Vexa::LanguageModule()),
      position_(position.left, position.top),
      chosen_(chosen),
      chosenBox_(new ODLBDynamic(this, ChosenListId)),
      all_(all),
      allBox_(new ODLB(this, AllListId)),
      font_(font) {}

void SelectDialog::PlaceOnScreen() {
  RECT rect{};
  GetWindowRect(GetHandle(), &rect);
  int x = position_.x;
  int y = position_.y;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Near the right or bottom edge it moves in so that it lies on the screen.
  const int right = GetSystemMetrics(SM_CXFULLSCREEN);
  const int bottom = GetSystemMetrics(SM_CYFULLSCREEN);
  // Example: x = 900, width = 300 and a screen width of 1024 give x = 776, which puts the dialog's
  // right edge on the screen edge.
  if (x + width > right) x -= x + width - right;
  if (y + height > bottom) y -= y + height - bottom;
  SetWindowPos(GetHandle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void SelectDialog::SetupWindow() {
  PlaceOnScreen();
  // The list boxes get their windows in the base SetupWindow, so rows are added only after it. The
  // LPARAM of each LB_ADDSTRING becomes the row's item data, which ItemAt and DrawItem read back.
  owl::TDialog::SetupWindow();
  std::unordered_set<const void*> shown;
  for (ODItem* item = chosen_.Head(); item; item = item->Next()) {
    chosenBox_->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // Items are matched by the object they show, not by identity. An all-list item whose Shown()
    // equals a chosen item's is left out.
    shown.insert(item->Shown());
  }
  // Sorted here, once, and appended in order: the list box's own sorting
  // would ask for every comparison by message.
  std::vector<ODItem*> others;
  for (ODItem* item = all_.Head(); item; item = item->Next())
    if (!shown.count(item->Shown())) others.push_back(item);
  // The stable sort keeps items that compare equal in their list order.
  std::stable_sort(others.begin(), others.end(), [](const ODItem* a, const ODItem* b) { return a->Compare(*b) < 0; });
  for (ODItem* item : others) allBox_->SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
  // A null font keeps the template's font.
  if (font_) {
    for (owl::TWindow* child : GetChildren())
      if (child->GetHandle()) child->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
}

void SelectDialog::CmChoose() { MoveSelected(*allBox_, *chosenBox_); }
void SelectDialog::CmUnchoose() { MoveSelected(*chosenBox_, *allBox_); }

void SelectDialog::MoveSelected(ODLB& from, ODLB& to) {
  std::vector<int> selected = from.GetSelIndexes();
  if (selected.empty()) return;
  // Rows are removed from the highest index down, so the lower indices stay valid. Rows 1 and 3 go
  // as 3 and then 1, so an unsorted target receives them in reverse order.
  std::sort(selected.begin(), selected.end());
  for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
    const ULONG_PTR item = from.GetItemData(*index);
    to.SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(item));
    from.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(*index));
  }
  from.Invalidate();
  to.Invalidate();
}
