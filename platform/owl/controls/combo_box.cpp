/*
 * Implements the combo box wrapper and its transfer data. Every list call goes through Ask, which
 * answers CB_ERR when no window exists. Transfer moves a TComboBoxData between the buffer and the
 * control: SetData rebuilds the list and restores the selection, and GetData reads the list, item
 * data, selected index and field text back.
 */
#include "platform/owl/controls/combo_box.h"

#include <algorithm>

#include "platform/owl/controls/transfer_items.h"

namespace owl {

void TComboBoxData::AddString(const char* text, bool isSelected) { AddStringItem(text, 0, isSelected); }

// A null text is kept as an empty string, so strings_ and itemDatas_ always stay the same length.
void TComboBoxData::AddStringItem(const char* text, ULONG_PTR itemData, bool isSelected) {
  strings_.emplace_back(text ? text : "");
  itemDatas_.push_back(itemData);
  if (isSelected) Select(static_cast<int>(strings_.size()) - 1);
}

void TComboBoxData::Clear() {
  strings_.clear();
  itemDatas_.clear();
  selIndex_ = -1;
  selection_.clear();
}

void TComboBoxData::Select(int index) {
  // Out-of-range indexes leave the selection unchanged.
  if (index < 0 || index >= static_cast<int>(strings_.size())) return;
  selIndex_ = index;
  selection_ = strings_[static_cast<size_t>(index)];
}

void TComboBoxData::SelectString(const char* text) {
  auto it = std::find(strings_.begin(), strings_.end(), text ? text : "");
  if (it != strings_.end()) {
    Select(static_cast<int>(it - strings_.begin()));
  } else {
    // Text that is not in the list becomes free text of the selection field, with no list index.
    selIndex_ = -1;
    selection_ = text ? text : "";
  }
}

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, size_t textLimit)
    : TControl(parent, id, nullptr, x, y, w, h), textLimit_(textLimit) {
  Attr.Style |= style | WS_VSCROLL;
  EnableTransfer();
}

TComboBox::TComboBox(TWindow* parent, int resourceId, size_t textLimit)
    : TControl(parent, resourceId), textLimit_(textLimit) {
  EnableTransfer();
}

void TComboBox::SetupWindow() {
  TControl::SetupWindow();
  // textLimit_ includes the terminating null: 11 lets 10 characters be typed, and 0 sets no limit.
  if (textLimit_ > 0) SendMessage(CB_LIMITTEXT, textLimit_ - 1);
}

int TComboBox::AddString(const char* text) { return static_cast<int>(Ask(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int TComboBox::InsertString(const char* text, int index) {
  return static_cast<int>(Ask(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int TComboBox::DeleteString(int index) { return static_cast<int>(Ask(CB_DELETESTRING, static_cast<WPARAM>(index))); }
void TComboBox::ClearList() { Ask(CB_RESETCONTENT); }
int TComboBox::GetCount() const { return static_cast<int>(Ask(CB_GETCOUNT)); }
int TComboBox::FindString(const char* text, int start) const {
  return static_cast<int>(Ask(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}

std::string TComboBox::GetString(int index) const {
  LRESULT length = Ask(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  // CB_ERR (-1), for a bad index or no window, gives an empty string.
  if (length < 0) return {};
  // One extra char for the null the control writes; the resize then trims it.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  Ask(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

ULONG_PTR TComboBox::GetItemData(int index) const {
  return static_cast<ULONG_PTR>(Ask(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int TComboBox::SetItemData(int index, ULONG_PTR data) {
  return static_cast<int>(Ask(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
int TComboBox::GetSelIndex() const { return static_cast<int>(Ask(CB_GETCURSEL)); }
int TComboBox::SetSelIndex(int index) { return static_cast<int>(Ask(CB_SETCURSEL, static_cast<WPARAM>(index))); }
int TComboBox::SetSelString(const char* prefix, int start) {
  return static_cast<int>(Ask(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(prefix)));
}

std::string TComboBox::GetText() const {
  if (!GetHandle()) return {};
  // Length plus one for the null; the string is then cut to the count GetWindowText copied.
  std::string text(static_cast<size_t>(GetWindowTextLength(GetHandle())) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(GetHandle(), text.data(), static_cast<int>(text.size()))));
  return text;
}

void TComboBox::SetText(const char* text) {
  if (GetHandle()) SetWindowText(GetHandle(), text);
}

void TComboBox::ShowList(bool show) { Ask(CB_SHOWDROPDOWN, show ? TRUE : FALSE); }

size_t TComboBox::Transfer(void* buffer, TTransferDirection direction) {
  auto* data = static_cast<TComboBoxData*>(buffer);
  if (direction == tdSetData) {
    ClearList();
    // A sorted box places the strings elsewhere: the selection follows them.
    const std::vector<int> placed = AddTransferItems(*this, data->strings_, data->itemDatas_);
    // Example: strings {b, a} in a sorted box are placed at 1 and 0, so a selIndex_ of 0 selects
    // box index 1. Without a valid index, the saved text is written into the selection field.
    if (data->selIndex_ >= 0 && data->selIndex_ < static_cast<int>(placed.size())) {
      SetSelIndex(placed[static_cast<size_t>(data->selIndex_)]);
    } else {
      SetText(data->selection_.c_str());
    }
  } else if (direction == tdGetData) {
    data->Clear();
    // Without a window GetCount is CB_ERR, so the loop adds nothing and selIndex_ becomes -1.
    for (int i = 0; i < GetCount(); ++i) data->AddStringItem(GetString(i).c_str(), GetItemData(i));
    data->selIndex_ = GetSelIndex();
    data->selection_ = GetText();
  }
  // The buffer holds a TComboBoxData object, so its size is returned for all three directions.
  return sizeof(TComboBoxData);
}

}  // namespace owl
