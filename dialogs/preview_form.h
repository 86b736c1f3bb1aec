#pragma once
// TPreviewForm: the preview of a file dialog enlarged, in a sizeable tool
// window centred on the screen; Escape closes it.

#include <string_view>

#include "platform/vcl/form.h"
#include "platform/vcl/panels.h"

class TPreviewForm : public vcl::TForm {
 public:
  // Shows a copy of the picture (none when it is empty); the form grows so
  // that the whole picture fits.
  TPreviewForm(vcl::TComponent* owner, const vcl::TBitmap& picture, HWND parentWindow = nullptr);

  // The layout used when the language module has none.
  static std::string_view BuiltInLayout();

  vcl::TPanel* Panel = nullptr;
  vcl::TImage* Image = nullptr;

  void FormKeyPress(vcl::TObject* sender, char& key);
};
