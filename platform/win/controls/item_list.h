#pragma once
// The items of a list box or of a combo box's list: texts or item data,
// sorting (by text, or by WM_COMPAREITEM for owner-drawn lists without
// strings), item heights (WM_MEASUREITEM), selection, caret, anchor and
// the top row. WM_DELETEITEM tells the parent of each item that goes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/winctrl.h"

namespace platform::controls {

enum class OwnerDraw { None, Fixed, Variable };
enum class Selection { Single, Multiple, Extended, None };

struct ListItem {
  std::string text;
  ULONG_PTR data = 0;
  int height = 0;  // variable-height lists only
  bool selected = false;
};

class ItemList {
 public:
  ItemList(HWND control, UINT ctlType) : control_(control), ctlType_(ctlType) {}

  void Configure(bool hasStrings, bool sorted, OwnerDraw ownerDraw, Selection selection, int itemHeight);
  bool HasStrings() const { return hasStrings_; }
  OwnerDraw Drawing() const { return ownerDraw_; }
  Selection Mode() const { return selection_; }
  bool MultiSelect() const { return selection_ == Selection::Multiple || selection_ == Selection::Extended; }

  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const ListItem& At(int index) const { return items_[static_cast<size_t>(index)]; }

  // value: a CP1250 text for lists with strings, else the item data.
  // Return the new item's index.
  int Add(LPARAM value);
  int Insert(int index, LPARAM value);
  // Returns the number of items left, or LB_ERR.
  LRESULT Delete(int index);
  void Reset();

  LRESULT GetText(int index, LPARAM buffer) const;
  LRESULT TextLength(int index) const;
  LRESULT GetData(int index) const;
  LRESULT SetData(int index, ULONG_PTR data);
  // The first item after `start` (-1: from the first) whose text begins
  // with `value` (or equals it), ignoring case, wrapping round; LB_ERR
  // when none. Lists without strings compare item data.
  LRESULT Find(int start, LPARAM value, bool exact) const;

  int ItemHeight(int index) const;
  LRESULT SetItemHeight(int index, int height);
  // Top of an item relative to the top row (negative above it).
  int Offset(int index) const;
  // The item at a vertical offset from the top row, or -1 below the last.
  int IndexAt(int y) const;

  // Selection. Single: one current item (-1 none). Multiple and extended:
  // each item's flag.
  int Current() const { return current_; }
  bool SetCurrent(int index);  // false when out of range (the selection is then cleared)
  bool IsSelected(int index) const;
  void SetSelected(int index, bool selected);  // -1: every item
  int SelectedCount() const;
  int caret = -1;
  int anchor = -1;
  int top = 0;

 private:
  int SortedPosition(const ListItem& item) const;
  int Compare(const ListItem& a, int indexA, const ListItem& b, int indexB) const;
  ListItem Make(LPARAM value) const;
  void Measure(int index);
  void DeleteNotice(int index, const ListItem& item) const;
  void Inserted(int index);

  HWND control_;
  UINT ctlType_;
  bool hasStrings_ = true;
  bool sorted_ = false;
  OwnerDraw ownerDraw_ = OwnerDraw::None;
  Selection selection_ = Selection::Single;
  int itemHeight_ = 16;
  std::vector<ListItem> items_;
  int current_ = -1;
};

// Compares CP1250 texts without regard to case: <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace platform::controls
