/*
 * Implements the list box wrapper and its transfer data. Every list call goes through Ask, which
 * answers LB_ERR when no window exists. The selection queries check IsMultipleSel and use either
 * the cursor selection or the selection set. Transfer rebuilds the list from a TListBoxData on
 * SetData, mapping each saved selection through where a sorted box placed its string, and reads
 * strings, item data and selected indexes back on GetData.
 */
#include "platform/owl/controls/list_box.h"

#include <algorithm>

#include "platform/owl/controls/transfer_items.h"

namespace owl {

void TListBoxData::AddString(const char* text, bool isSelected) { AddStringItem(text, 0, isSelected); }

void TListBoxData::AddStringItem(const char* text, ULONG_PTR itemData, bool isSelected) {
  strings_.emplace_back(text ? text : "");
  itemDatas_.push_back(itemData);
  // The new entry's index is not yet in selected_, so no duplicate arises here.
  if (isSelected) selected_.push_back(static_cast<int>(strings_.size()) - 1);
}

void TListBoxData::Clear() {
  strings_.clear();
  itemDatas_.clear();
  selected_.clear();
}

void TListBoxData::Select(int index) {
  // Ignores out-of-range indexes and indexes already selected, so selected_ holds each index once.
  if (index >= 0 && index < static_cast<int>(strings_.size()) &&
      std::find(selected_.begin(), selected_.end(), index) == selected_.end()) {
    selected_.push_back(index);
  }
}

void TListBoxData::SelectString(const char* text) {
  auto it = std::find(strings_.begin(), strings_.end(), text ? text : "");
  // Text that is not in the list selects nothing.
  if (it != strings_.end()) Select(static_cast<int>(it - strings_.begin()));
}

std::string TListBoxData::GetSelString(int index) const {
  // index counts selections in the order they were added, not list positions.
  if (index < 0 || index >= GetSelCount()) return {};
  return strings_[static_cast<size_t>(selected_[static_cast<size_t>(index)])];
}

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h) : TControl(parent, id, nullptr, x, y, w, h) {
  // Sorted by default, which is why Transfer maps saved indexes through where the box placed each
  // string.
  Attr.Style |= LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;
  EnableTransfer();
}

TListBox::TListBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) { EnableTransfer(); }

int TListBox::AddString(const char* text) { return static_cast<int>(Ask(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int TListBox::InsertString(const char* text, int index) {
  return static_cast<int>(Ask(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int TListBox::DeleteString(int index) { return static_cast<int>(Ask(LB_DELETESTRING, static_cast<WPARAM>(index))); }
void TListBox::ClearList() { Ask(LB_RESETCONTENT); }
int TListBox::GetCount() const { return static_cast<int>(Ask(LB_GETCOUNT)); }
int TListBox::FindString(const char* text, int start) const {
  return static_cast<int>(Ask(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int TListBox::FindExactString(const char* text, int start) const {
  return static_cast<int>(Ask(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int TListBox::GetStringLen(int index) const { return static_cast<int>(Ask(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }

std::string TListBox::GetString(int index) const {
  int length = GetStringLen(index);
  // LB_ERR (-1), for a bad index or no window, gives an empty string.
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  Ask(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

ULONG_PTR TListBox::GetItemData(int index) const { return static_cast<ULONG_PTR>(Ask(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
int TListBox::SetItemData(int index, ULONG_PTR data) {
  return static_cast<int>(Ask(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

bool TListBox::IsMultipleSel() const {
  return (GetWindowLongPtr(GetHandle(), GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int TListBox::GetSelIndex() const { return static_cast<int>(Ask(LB_GETCURSEL)); }
int TListBox::SetSelIndex(int index) { return static_cast<int>(Ask(LB_SETCURSEL, static_cast<WPARAM>(index))); }
int TListBox::SetSelString(const char* prefix, int start) {
  return static_cast<int>(Ask(LB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(prefix)));
}

int TListBox::GetSelCount() const {
  // LB_GETSELCOUNT serves multiple-selection boxes, so a single-selection box counts its cursor
  // selection as 0 or 1.
  if (!IsMultipleSel()) return GetSelIndex() >= 0 ? 1 : 0;
  return static_cast<int>(Ask(LB_GETSELCOUNT));
}

std::vector<int> TListBox::GetSelIndexes() const {
  if (!IsMultipleSel()) {
    int index = GetSelIndex();
    return index >= 0 ? std::vector<int>{index} : std::vector<int>{};
  }
  std::vector<int> indexes(static_cast<size_t>(std::max(GetSelCount(), 0)));
  // LB_GETSELITEMS returns how many indexes it wrote; a negative LB_ERR is clamped to 0, which
  // empties the vector.
  indexes.resize(static_cast<size_t>(
      std::max<LRESULT>(Ask(LB_GETSELITEMS, indexes.size(), reinterpret_cast<LPARAM>(indexes.data())), 0)));
  return indexes;
}

// LB_SETSEL takes the flag in wParam and the index in lParam, unlike the other calls here; an
// index of -1 applies to every item.
int TListBox::SetSel(int index, bool select) { return static_cast<int>(Ask(LB_SETSEL, select, index)); }
int TListBox::GetTopIndex() const { return static_cast<int>(Ask(LB_GETTOPINDEX)); }
int TListBox::SetTopIndex(int index) { return static_cast<int>(Ask(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
int TListBox::GetCaretIndex() const { return static_cast<int>(Ask(LB_GETCARETINDEX)); }

size_t TListBox::Transfer(void* buffer, TTransferDirection direction) {
  auto* data = static_cast<TListBoxData*>(buffer);
  if (direction == tdSetData) {
    ClearList();
    // A sorted box places the strings elsewhere: the selection follows them.
    const std::vector<int> placed = AddTransferItems(*this, data->strings_, data->itemDatas_);
    for (int selected : data->selected_) {
      if (selected < 0 || selected >= static_cast<int>(placed.size())) continue;
      int index = placed[static_cast<size_t>(selected)];
      // A single-selection box keeps only the last saved index that is in range.
      if (IsMultipleSel()) {
        SetSel(index, true);
      } else {
        SetSelIndex(index);
      }
    }
  } else if (direction == tdGetData) {
    data->Clear();
    for (int i = 0; i < GetCount(); ++i) data->AddStringItem(GetString(i).c_str(), GetItemData(i));
    data->selected_ = GetSelIndexes();
  }
  // The buffer holds a TListBoxData object, so its size is returned for all three directions.
  return sizeof(TListBoxData);
}

}  // namespace owl
