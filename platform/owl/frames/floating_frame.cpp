#include "platform/owl/frames/floating_frame.h"

#include "platform/owl/gadgets/gadget_window.h"

namespace owl {

TFloatingFrame::TFloatingFrame(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient,
                               int captionHeight, bool popupPalette)
    : TFrameWindow(parent, title, client),
      shrinkToClient_(shrinkToClient),
      captionHeight_(captionHeight),
      popupPalette_(popupPalette) {
  Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  Attr.ExStyle |= WS_EX_TOOLWINDOW;
  Attr.X = Attr.Y = 0;
  Attr.W = Attr.H = 100;
}

void TFloatingFrame::SetupWindow() {
  TFrameWindow::SetupWindow();
  TWindow* client = GetClientWindow();
  if (!shrinkToClient_ || !client || !client->GetHandle()) return;
  // A gadget window knows the size its gadgets need; another client its own.
  TSize size(client->Attr.W, client->Attr.H);
  if (auto* gadgets = dynamic_cast<TGadgetWindow*>(client)) size = gadgets->GetDesiredSize();
  RECT now;
  GetWindowRect(GetHandle(), &now);
  MoveWindow(GetHandle(), now.left, now.top, size.cx, size.cy, TRUE);
}

void TFloatingFrame::CleanupWindow() {
  TFrameWindow::CleanupWindow();
  if (!GetParent()) DeleteLater(this);
}

}  // namespace owl
