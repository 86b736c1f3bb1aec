/*
 * Builds the window base that shows a block. The constructor reads the background colour and the
 * auto-mark switch from the settings. Paint draws the shown block through a normal-mode draw
 * environment on that background, and palette queries are answered from the view. BackgroundRGB
 * resolves a system colour index to its current RGB, so the erase colour set in SetupWindow and
 * the colour Paint uses are the same; PlainColor picks black or white against it.
 */
#include "shell/drawing_window_view.h"

#include "model/blocks/x_block.h"
#include "model/ini_file.h"
#include "model/view/draw_env.h"
#include "platform/owl/dc.h"
#include "shell/program_messages.h"

using Vexa::IniReadInt;
using Vexa::IniReadLong;

DEFINE_RESPONSE_TABLE1(DrawingWindowView, CEHOWindow)
  EV_MESSAGE(UM_GETPALETTE, UmGetPalette),
END_RESPONSE_TABLE;

DrawingWindowView::DrawingWindowView(owl::TWindow* parent, XBlock* shownBlock)
    : CEHOWindow(parent), DrawingView(shownBlock), background(owl::TColor::SysColor(COLOR_WINDOW)) {
  // The default 0 is not negative, so a missing key gives a black background (RGB 0); only an
  // explicit negative value keeps the system window colour.
  const long configured = IniReadLong("Colors", "background", 0);
  if (configured >= 0) {
    background = owl::TColor(static_cast<COLORREF>(configured));
    systemBackground = false;
  }
  autoMark = IniReadInt("Constructing", "autoMark", 1) != 0;
}

COLORREF DrawingWindowView::BackgroundRGB() const {
  return background.IsSysColor() ? GetSysColor(background.Index()) : static_cast<COLORREF>(background);
}

owl::TColor DrawingWindowView::ContrastTo(COLORREF rgb) {
  // The weights add up to 1000, so luminance stays within 0–255. For example, pure blue (0,0,255)
  // gives 114*255/1000 = 29, and white is chosen; pure green gives 587*255/1000 = 149, and black
  // is chosen.
  const int luminance = (299 * GetRValue(rgb) + 587 * GetGValue(rgb) + 114 * GetBValue(rgb)) / 1000;
  return luminance < 128 ? owl::TColor::White : owl::TColor::Black;
}

owl::TColor DrawingWindowView::PlainColor() const { return ContrastTo(BackgroundRGB()); }

void DrawingWindowView::SetupWindow() {
  CEHOWindow::SetupWindow();
  SetBkgndColor(BackgroundRGB());
}

void DrawingWindowView::Paint(owl::TDC& dc, bool, owl::TRect&) {
  if (!shownBlock) return;
  dc.SetBkColor(BackgroundRGB());
  DrawEnv env(this, &dc, &coordSystem, DrawMode::Normal);
  shownBlock->Draw(env);
}

LRESULT DrawingWindowView::UmGetPalette(WPARAM, LPARAM) {
  return shownBlock ? reinterpret_cast<LRESULT>(GetPalette()) : 0;
}
