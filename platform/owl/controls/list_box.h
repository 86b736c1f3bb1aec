/*
 * Declares the list box wrapper and the value object that a transfer buffer holds for it. TListBox
 * is a friend of TListBoxData, so its Transfer reads and writes the vectors directly; other
 * callers build the data through AddString, AddStringItem and Select, which keep strings_ and
 * itemDatas_ the same length.
 */
#pragma once
// TListBox and its transfer data TListBoxData (held by value in transfer
// buffers): the strings, their item data and the selection.

#include <string>
#include <vector>

#include "platform/owl/control.h"

namespace owl {

class TListBoxData {
 public:
  void AddString(const char* text, bool isSelected = false);
  void AddStringItem(const char* text, ULONG_PTR itemData, bool isSelected = false);
  void Clear();
  void Select(int index);
  void SelectString(const char* text);
  void ResetSelections() { selected_.clear(); }
  // The number of saved selections, not of strings.
  int GetSelCount() const { return static_cast<int>(selected_.size()); }
  const std::vector<std::string>& GetStrings() const { return strings_; }
  const std::vector<ULONG_PTR>& GetItemDatas() const { return itemDatas_; }
  const std::vector<int>& GetSelIndices() const { return selected_; }
  // The text of the index-th selected item, "" when there is none.
  std::string GetSelString(int index = 0) const;

 private:
  friend class TListBox;
  // strings_ and itemDatas_ are parallel: entry i of each describes list item i.
  std::vector<std::string> strings_;
  std::vector<ULONG_PTR> itemDatas_;
  // Indexes into strings_, in the order they were selected; Select and AddStringItem never add an
  // index twice.
  std::vector<int> selected_;
};

class TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int id, int x, int y, int w, int h);
  TListBox(TWindow* parent, int resourceId);
  const char* GetClassName() override { return "ListBox"; }

  int AddString(const char* text);
  int InsertString(const char* text, int index);
  int DeleteString(int index);
  void ClearList();
  int GetCount() const;
  int FindString(const char* text, int searchStart = -1) const;
  int FindExactString(const char* text, int searchStart = -1) const;
  std::string GetString(int index) const;
  int GetStringLen(int index) const;
  ULONG_PTR GetItemData(int index) const;
  int SetItemData(int index, ULONG_PTR data);
  int GetSelIndex() const;
  int SetSelIndex(int index);
  int SetSelString(const char* prefix, int searchStart = -1);
  int GetSelCount() const;
  std::vector<int> GetSelIndexes() const;
  int SetSel(int index, bool select);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetCaretIndex() const;
  // Reads the window's style: true for LBS_MULTIPLESEL or LBS_EXTENDEDSEL.
  bool IsMultipleSel() const;

  size_t Transfer(void* buffer, TTransferDirection direction) override;
  size_t TransferAlignment() const override { return alignof(TListBoxData); }

 private:
  // Sends only while the window exists; otherwise it returns LB_ERR, so queries on an uncreated
  // box read as -1.
  LRESULT Ask(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return GetHandle() ? ::SendMessage(GetHandle(), msg, wParam, lParam) : LB_ERR;
  }
};

}  // namespace owl
