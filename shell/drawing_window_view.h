#pragma once
// DrawingWindowView: a window that shows a block of a drawing through its
// DrawingView part, on its own background colour. The base of the block
// preview and of the drawing windows.

#include "model/view/drawing_view.h"
#include "platform/owl/color.h"
#include "shell/cehowindow.h"

class DrawingWindowView : public CEHOWindow, public DrawingView {
 public:
  // The background comes from [Colors] "background" (a negative value keeps
  // the system's window colour), auto-marking from [Constructing] "autoMark".
  DrawingWindowView(owl::TWindow* parent, XBlock* shownBlock);

  // The colour the window erases with, as an RGB value.
  COLORREF BackgroundRGB() const;
  // White on a dark background, black on a light one.
  owl::TColor PlainColor() const override;
  static owl::TColor ContrastTo(COLORREF background);

  owl::TColor background;
  bool systemBackground = true;
  bool autoMark = true;  // constructors mark what they have just made

 protected:
  void SetupWindow() override;
  // The shown block on the background colour.
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;
  // The shown block's palette, 0 without one.
  LRESULT UmGetPalette(WPARAM, LPARAM);

  DECLARE_RESPONSE_TABLE(DrawingWindowView);
};
