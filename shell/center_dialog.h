#pragma once
// CenterDialog: a dialog that centres itself on the screen when it is set
// up and can take a font from its creator.

#include "platform/owl/dialog.h"
#include "platform/owl/font.h"

class CenterDialog : public owl::TDialog {
 public:
  // The font is the creator's (not owned; may be null).
  CenterDialog(owl::TWindow* parent, LPCSTR resource, owl::TFont* font = nullptr, HINSTANCE module = nullptr);
  CenterDialog(owl::TWindow* parent, int resourceId, owl::TFont* font = nullptr, HINSTANCE module = nullptr)
      : CenterDialog(parent, MAKEINTRESOURCE(resourceId), font, module) {}

 protected:
  // The standard set-up; then the dialog moves, keeping its size, to the
  // middle of the screen (partly off a screen smaller than itself), and
  // takes the font without redrawing.
  void SetupWindow() override;

 private:
  owl::TFont* font_;
};
