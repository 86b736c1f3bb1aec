/*
 * Keeps the items of a list control in a vector together with its current, caret, anchor and top
 * indices, and answers index-based queries for the control. Items hold text or, without strings, a
 * caller value; sorted insertion compares case-folded text or asks the parent through
 * WM_COMPAREITEM. Owner-drawn lists ask the parent for heights through WM_MEASUREITEM, and removed
 * items are reported with WM_DELETEITEM. Inserts and deletes shift the stored indices to follow
 * the items.
 */
#include "platform/win/controls/item_list.h"

#include <algorithm>

#include "platform/win/charcase.h"
#include "platform/win/controls/control.h"

namespace platform::controls {

// Compares byte by byte after cp1250 lower-casing, as unsigned values; on a common prefix the
// shorter text sorts first, so 'ab' comes before 'abc'.
int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(cp1250::ToLower(a[i]));
    auto cb = static_cast<unsigned char>(cp1250::ToLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// itemHeight is the default; a fixed owner-drawn list lets the parent replace it, keeping the
// default if the answer is 0.
void ItemList::Configure(bool hasStrings, bool sorted, OwnerDraw ownerDraw, Selection selection, int itemHeight) {
  hasStrings_ = hasStrings;
  sorted_ = sorted;
  ownerDraw_ = ownerDraw;
  selection_ = selection;
  itemHeight_ = itemHeight;
  if (ownerDraw_ == OwnerDraw::Fixed) {
    // One question for every row of a fixed-height list.
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ctlType_;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(control_));
    measure.itemHeight = static_cast<UINT>(itemHeight_);
    ::SendMessage(GetParent(control_), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    if (measure.itemHeight > 0) itemHeight_ = static_cast<int>(measure.itemHeight);
  }
}

// String lists copy the text, with a null pointer giving empty text; other lists keep the value as
// data.
ListItem ItemList::Make(LPARAM value) const {
  ListItem item;
  if (hasStrings_) {
    item.text = value ? reinterpret_cast<const char*>(value) : "";
  } else {
    item.data = static_cast<ULONG_PTR>(value);
  }
  return item;
}

// The new item passed in from SortedPosition uses index -1.
int ItemList::Compare(const ListItem& a, int indexA, const ListItem& b, int indexB) const {
  if (hasStrings_) return CompareNoCase(a.text, b.text);
  COMPAREITEMSTRUCT compare;
  compare.CtlType = ctlType_;
  compare.CtlID = static_cast<UINT>(GetDlgCtrlID(control_));
  compare.hwndItem = control_;
  compare.itemID1 = static_cast<UINT>(indexA);
  compare.itemData1 = a.data;
  compare.itemID2 = static_cast<UINT>(indexB);
  compare.itemData2 = b.data;
  return static_cast<int>(
      ::SendMessage(GetParent(control_), WM_COMPAREITEM, compare.CtlID, reinterpret_cast<LPARAM>(&compare)));
}

// After the last item that does not sort after the new one.
int ItemList::SortedPosition(const ListItem& item) const {
  int low = 0;
  int high = Count();
  // Equal items keep insertion order: adding 'b' to a, b, c lands at 2.
  while (low < high) {
    int middle = (low + high) / 2;
    if (Compare(items_[static_cast<size_t>(middle)], middle, item, -1) <= 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

void ItemList::Measure(int index) {
  if (ownerDraw_ != OwnerDraw::Variable) return;
  MEASUREITEMSTRUCT measure;
  measure.CtlType = ctlType_;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(control_));
  measure.itemID = static_cast<UINT>(index);
  measure.itemHeight = static_cast<UINT>(itemHeight_);
  measure.itemData = hasStrings_ ? reinterpret_cast<ULONG_PTR>(items_[static_cast<size_t>(index)].text.c_str())
                                 : items_[static_cast<size_t>(index)].data;
  ::SendMessage(GetParent(control_), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  // The parent's handler has run by now, so the index is checked again before the height, capped
  // at 255, is stored.
  if (Valid(index)) items_[static_cast<size_t>(index)].height = static_cast<int>(std::min<UINT>(measure.itemHeight, 255));
}

void ItemList::Inserted(int index) {
  // Stored indices at or after the insert point move up one; -1 stays -1.
  if (current_ >= index) ++current_;
  if (caret >= index) ++caret;
  if (anchor >= index) ++anchor;
  Measure(index);
}

int ItemList::Add(LPARAM value) {
  ListItem item = Make(value);
  int index = sorted_ ? SortedPosition(item) : Count();
  items_.insert(items_.begin() + index, std::move(item));
  Inserted(index);
  return index;
}

int ItemList::Insert(int index, LPARAM value) {
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, Make(value));
  Inserted(index);
  return index;
}

void ItemList::DeleteNotice(int index, const ListItem& item) const {
  // Plain lists send the notice only for items with nonzero data.
  if (ownerDraw_ == OwnerDraw::None && item.data == 0) return;
  DELETEITEMSTRUCT notice;
  notice.CtlType = ctlType_;
  notice.CtlID = static_cast<UINT>(GetDlgCtrlID(control_));
  notice.itemID = static_cast<UINT>(index);
  notice.hwndItem = control_;
  notice.itemData = item.data;
  ::SendMessage(GetParent(control_), WM_DELETEITEM, notice.CtlID, reinterpret_cast<LPARAM>(&notice));
}

LRESULT ItemList::Delete(int index) {
  if (!Valid(index)) return LB_ERR;
  ListItem item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  auto shift = [&](int& i) {
    if (i == index) {
      i = -1;
    } else if (i > index) {
      --i;
    }
  };
  // A current or anchor on the deleted item becomes -1. The caret stays on the item that slides
  // into place, or moves back when the last item went: caret 2 of three items, deleting 2, gives
  // 1. top is kept inside the list.
  shift(current_);
  if (caret > index || (caret == index && caret >= Count())) --caret;
  shift(anchor);
  top = std::clamp(top, 0, std::max(Count() - 1, 0));
  DeleteNotice(index, item);
  return Count();
}

void ItemList::Reset() {
  std::vector<ListItem> gone;
  // Items are swapped out first, so the parent sees an empty list while handling each
  // WM_DELETEITEM.
  gone.swap(items_);
  current_ = caret = anchor = -1;
  top = 0;
  for (size_t i = 0; i < gone.size(); ++i) DeleteNotice(static_cast<int>(i), gone[i]);
}

LRESULT ItemList::GetText(int index, LPARAM buffer) const {
  if (!Valid(index) || !buffer) return LB_ERR;
  const ListItem& item = At(index);
  // Non-string lists write the data value and report its size.
  if (!hasStrings_) {
    *reinterpret_cast<ULONG_PTR*>(buffer) = item.data;
    return sizeof(ULONG_PTR);
  }
  // The caller sized the buffer from the text's length.
  return CopyText(item.text, item.text.size() + 1, buffer);
}

LRESULT ItemList::TextLength(int index) const {
  if (!Valid(index)) return LB_ERR;
  return hasStrings_ ? static_cast<LRESULT>(At(index).text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

LRESULT ItemList::GetData(int index) const {
  if (!Valid(index)) return LB_ERR;
  return static_cast<LRESULT>(At(index).data);
}

LRESULT ItemList::SetData(int index, ULONG_PTR data) {
  if (!Valid(index)) return LB_ERR;
  items_[static_cast<size_t>(index)].data = data;
  return TRUE;
}

LRESULT ItemList::Find(int start, LPARAM value, bool exact) const {
  int count = Count();
  if (count == 0) return LB_ERR;
  // Searching begins after start and wraps: count 5 and start 3 checks 4, 0, 1, 2, 3; start -1
  // begins at 0.
  if (start < -1 || start >= count) start = -1;
  // An empty prefix matches the first item checked in a non-exact search.
  std::string_view text = hasStrings_ && value ? reinterpret_cast<const char*>(value) : "";
  for (int step = 1; step <= count; ++step) {
    int i = (start + step) % count;
    const ListItem& item = At(i);
    bool match = hasStrings_ ? (exact ? CompareNoCase(item.text, text) == 0 : StartsWithNoCase(item.text, text))
                             : item.data == static_cast<ULONG_PTR>(value);
    if (match) return i;
  }
  return LB_ERR;
}

int ItemList::ItemHeight(int index) const {
  if (ownerDraw_ == OwnerDraw::Variable && Valid(index)) return At(index).height;
  return itemHeight_;
}

LRESULT ItemList::SetItemHeight(int index, int height) {
  // Heights run from 1 to 255; variable lists store them per item, others change the shared
  // height.
  if (height <= 0 || height > 255) return LB_ERR;
  if (ownerDraw_ == OwnerDraw::Variable) {
    if (!Valid(index)) return LB_ERR;
    items_[static_cast<size_t>(index)].height = height;
  } else {
    itemHeight_ = height;
  }
  return LB_OKAY;
}

int ItemList::Offset(int index) const {
  // Fixed heights: top 3, index 5 and height 16 give 32. Variable heights sum the rows between,
  // negative for rows above top.
  if (ownerDraw_ != OwnerDraw::Variable) return (index - top) * itemHeight_;
  int y = 0;
  for (int i = top; i < index; ++i) y += ItemHeight(i);
  for (int i = index; i < top; ++i) y -= ItemHeight(i);
  return y;
}

int ItemList::IndexAt(int y) const {
  if (y < 0) return -1;
  int offset = 0;
  for (int i = top; i < Count(); ++i) {
    int height = ItemHeight(i);
    if (y < offset + height) return i;
    offset += height;
    // With one shared height, after the first row's check the index comes by division: y 40,
    // height 16 and top 3 give 5, or -1 past the end.
    if (ownerDraw_ != OwnerDraw::Variable) {
      int index = top + y / std::max(itemHeight_, 1);
      return index < Count() ? index : -1;
    }
  }
  return -1;
}

bool ItemList::SetCurrent(int index) {
  current_ = Valid(index) ? index : -1;
  // An invalid index clears current_ but leaves the caret where it was.
  if (current_ >= 0) caret = current_;
  return current_ >= 0;
}

bool ItemList::IsSelected(int index) const {
  if (!Valid(index)) return false;
  // Multi-select lists use each item's flag; single-select ones compare with current_.
  return MultiSelect() ? At(index).selected : index == current_;
}

void ItemList::SetSelected(int index, bool selected) {
  // Index -1 sets every item.
  if (index == -1) {
    for (ListItem& item : items_) item.selected = selected;
  } else if (Valid(index)) {
    items_[static_cast<size_t>(index)].selected = selected;
  }
}

int ItemList::SelectedCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const ListItem& i) { return i.selected; }));
}

}  // namespace platform::controls
