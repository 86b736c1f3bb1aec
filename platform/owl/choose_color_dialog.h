#pragma once
// TChooseColorDialog: the common colour dialog for a framework window.

#include <string>

#include "platform/owl/window.h"
#include "platform/win/commdlg.h"

namespace owl {

class TChooseColorDialog {
 public:
  struct TData {
    DWORD Flags = 0;
    DWORD Error = 0;
    COLORREF Color = 0;
    COLORREF* CustColors = nullptr;  // 16 colours, not owned
  };

  TChooseColorDialog(TWindow* parent, TData& data, LPCSTR templateName = nullptr, const char* title = nullptr);

  // IDOK with data.Color set, or IDCANCEL.
  int Execute();

 private:
  TWindow* parent_;
  TData& data_;
  std::string title_;
};

}  // namespace owl
