/*
 * Builds a pop-up tool window with a caption and, when the caption is scaled, reserves only the
 * scaled caption height in the non-client area. A frame made without a parent schedules its own
 * deletion when its window is cleaned up.
 */
#include "platform/owl/frames/floating_frame.h"


namespace owl {

DEFINE_RESPONSE_TABLE1(TFloatingFrame, TFrameWindow)
  EV_MESSAGE(WM_NCCALCSIZE, EvNCCalcSize),
END_RESPONSE_TABLE;

TFloatingFrame::TFloatingFrame(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient,
                               int captionHeight, bool popupPalette)
    : TFrameWindow(parent, title, client, shrinkToClient),
      captionHeight_(captionHeight),
      popupPalette_(popupPalette) {
  Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  Attr.ExStyle |= WS_EX_TOOLWINDOW;
  // Any caption below 100 per cent, or palette mode, switches to the drawn caption.
  if (popupPalette_ || captionHeight_ < 100) Attr.ExStyle |= WS_EX_DRAWNCAPTION;
  Attr.X = Attr.Y = 0;
  Attr.W = Attr.H = 100;
}

LRESULT TFloatingFrame::EvNCCalcSize(WPARAM, LPARAM rect) {
  // The caption at its share of a normal one, without the frame's edge.
  if (rect) reinterpret_cast<RECT*>(rect)->top += GetSystemMetrics(SM_CYCAPTION) * captionHeight_ / 100;
  return 0;
}

void TFloatingFrame::CleanupWindow() {
  TFrameWindow::CleanupWindow();
  if (!GetParent()) DeleteLater(this);
}

}  // namespace owl
