/*
 * Declares the combo box wrapper and the value object that a transfer buffer holds for it.
 * TComboBox is a friend of TComboBoxData, so its Transfer reads and writes the vectors and
 * selection directly, while other callers go through the Add and Select methods.
 */
#pragma once
// TComboBox and its transfer data TComboBoxData (held by value in transfer
// buffers): the strings, their item data and the selection.

#include <string>
#include <vector>

#include "platform/owl/control.h"

namespace owl {

class TComboBoxData {
 public:
  void AddString(const char* text, bool isSelected = false);
  void AddStringItem(const char* text, ULONG_PTR itemData, bool isSelected = false);
  void Clear();
  void Select(int index);
  void SelectString(const char* text);
  int GetSelIndex() const { return selIndex_; }
  const std::string& GetSelection() const { return selection_; }
  const std::vector<std::string>& GetStrings() const { return strings_; }
  const std::vector<ULONG_PTR>& GetItemDatas() const { return itemDatas_; }

 private:
  friend class TComboBox;
  // strings_ and itemDatas_ are parallel: entry i of each belongs to the same item.
  std::vector<std::string> strings_;
  std::vector<ULONG_PTR> itemDatas_;
  // -1 means no list entry is selected; selection_ may then hold typed text.
  int selIndex_ = -1;
  std::string selection_;  // the text of the selection field
};

class TComboBox : public TControl {
 public:
  TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, size_t textLimit);
  TComboBox(TWindow* parent, int resourceId, size_t textLimit = 0);
  const char* GetClassName() override { return "ComboBox"; }

  int AddString(const char* text);
  int InsertString(const char* text, int index);
  int DeleteString(int index);
  void ClearList();
  int GetCount() const;
  int FindString(const char* text, int searchStart = -1) const;
  std::string GetString(int index) const;
  ULONG_PTR GetItemData(int index) const;
  int SetItemData(int index, ULONG_PTR data);
  int GetSelIndex() const;
  int SetSelIndex(int index);
  int SetSelString(const char* prefix, int searchStart = -1);
  std::string GetText() const;
  void SetText(const char* text);
  void ShowList(bool show = true);
  void HideList() { ShowList(false); }
  size_t GetTextLimit() const { return textLimit_; }

  size_t Transfer(void* buffer, TTransferDirection direction) override;
  size_t TransferAlignment() const override { return alignof(TComboBoxData); }

 protected:
  void SetupWindow() override;

 private:
  // Sends only while the window exists; otherwise it returns CB_ERR, so every query on an
  // uncreated box reads as an error.
  LRESULT Ask(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return GetHandle() ? ::SendMessage(GetHandle(), msg, wParam, lParam) : CB_ERR;
  }
  // Counts the terminating null; SetupWindow passes one less to the control, and 0 means no limit.
  size_t textLimit_;
};

}  // namespace owl
