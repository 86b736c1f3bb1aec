#include "platform/owl/frames/floating_frame.h"


namespace owl {

TFloatingFrame::TFloatingFrame(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient,
                               int captionHeight, bool popupPalette)
    : TFrameWindow(parent, title, client, shrinkToClient),
      captionHeight_(captionHeight),
      popupPalette_(popupPalette) {
  Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  Attr.ExStyle |= WS_EX_TOOLWINDOW;
  Attr.X = Attr.Y = 0;
  Attr.W = Attr.H = 100;
}

void TFloatingFrame::CleanupWindow() {
  TFrameWindow::CleanupWindow();
  if (!GetParent()) DeleteLater(this);
}

}  // namespace owl
