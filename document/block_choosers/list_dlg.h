#pragma once
// A plain list from which one text is chosen (dialog 652): a double click
// or Enter takes the selected text and closes with OK.

#include <string>
#include <vector>

#include "platform/owl/controls/list_box.h"
#include "platform/owl/dialog.h"

class ListDlg : public owl::TDialog {
 public:
  static constexpr int kTemplate = 652;
  static constexpr int kList = 101;

  ListDlg(owl::TWindow* parent, const char* caption, std::vector<std::string> texts);

  // The chosen text; empty when nothing was chosen.
  const std::string& Result() const { return result_; }
  bool HasResult() const { return hasResult_; }

  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;

 protected:
  void SetupWindow() override;

 private:
  void TakeSelection();

  std::vector<std::string> texts_;
  std::string caption_;
  std::string result_;
  bool hasResult_ = false;
  owl::TListBox* list_;
};
