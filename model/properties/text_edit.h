#pragma once
// The edit control laid over a text row's value cell. The list box asks it
// to commit (the text is parsed into the row; a refused text beeps and the
// editor stays) or to cancel.

#include <string>

#include "platform/owl/controls/edit.h"
#include "platform/owl/geometry.h"

class TextProperty;

class TextEdit : public owl::TEdit {
 public:
  static constexpr int kControlId = 100;

  TextEdit(owl::TWindow* listBox, TextProperty* row, const owl::TRect& cell, int textLimit);
  ~TextEdit() override;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void SetupWindow() override;

 private:
  LRESULT Commit();

  bool closing_ = false;
  TextProperty* row_;
  int textLimit_;
  HBRUSH brush_;
};
