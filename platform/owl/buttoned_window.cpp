/*
 * The frame window's non-client messages draw the caption buttons and handle clicks on them.
 * Painting and activation let the default handler draw the caption first, then PaintButtons draws
 * the buttons over it and gives each its rectangle. Hit testing returns HTFLOATBUTTON over a
 * button, so the following button-down and button-up messages carry that code; down presses the
 * button, and up clicks it only if that button is pressed. ButtonAt compares against the
 * rectangles set by the last PaintButtons.
 */
#include "platform/owl/buttoned_window.h"

#include "platform/win/non_client.h"

DEFINE_RESPONSE_TABLE1(ButtonedWindow, owl::TFrameWindow)
  EV_MESSAGE(WM_NCPAINT, EvNcPaint),
  EV_MESSAGE(WM_NCLBUTTONDOWN, EvNcLButtonDown),
  EV_MESSAGE(WM_NCLBUTTONUP, EvNcLButtonUp),
  EV_MESSAGE(WM_NCMOUSEMOVE, EvNcMouseMove),
  EV_MESSAGE(WM_NCHITTEST, EvNcHitTest),
  EV_MESSAGE(WM_NCACTIVATE, EvNcActivate),
END_RESPONSE_TABLE;

ButtonedWindow::ButtonedWindow(owl::TWindow* parent, const char* title, owl::TWindow* client, bool shrinkToClient,
                               owl::TModule* module)
    : owl::TFrameWindow(parent, title, client),
      captionMargins_(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME), 0, 0),
      shrinkToClient_(shrinkToClient) {
  if (module) SetModule(module);
  Attr.Style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  // The caption is drawn by the window system and this window together.
  Attr.Style |= WS_CAPTION;
  Attr.ExStyle |= WS_EX_DRAWNCAPTION;
}

void ButtonedWindow::SetupWindow() {
  // The client's own size, before the frame fits it to itself.
  owl::TWindow* client = GetClientWindow();
  const owl::TSize wanted = client ? owl::TSize(client->Attr.W, client->Attr.H) : owl::TSize(0, 0);
  owl::TFrameWindow::SetupWindow();
  // The client's size is used only when it is positive in both directions; otherwise the frame
  // keeps the size the base setup gave it.
  if (!shrinkToClient_ || !client || wanted.cx <= 0 || wanted.cy <= 0) return;
  SetClientSize(wanted);
}

FloatButton& ButtonedWindow::AddButton(unsigned bitmapId, uint32_t commandId) {
  buttons_.push_back(std::make_unique<FloatButton>(this, bitmapId, commandId));
  return *buttons_.back();
}

void ButtonedWindow::PaintButtons() {
  if (!GetHandle() || buttons_.empty()) return;
  RECT window;
  GetWindowRect(GetHandle(), &window);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // Buttons fill leftward from the frame's inner right edge, each one caption height wide.
  // Example: window width 400, frame 4, caption 20, two buttons: stripRight 396, first left 355,
  // rectangles 355 to 374 and 375 to 394.
  const int stripRight = (window.right - window.left) - captionMargins_.left;
  int left = stripRight - 1 - caption * static_cast<int>(buttons_.size());
  // The caption lies outside the client area, so drawing needs the window's DC, released after the
  // loop.
  HDC dc = GetWindowDC(GetHandle());
  for (const auto& button : buttons_) {
    button->SetRect(owl::TRect(left, captionMargins_.top + 1, left + caption - 1, caption + 1));
    button->Draw(dc);
    left += caption;
  }
  ReleaseDC(GetHandle(), dc);
}

FloatButton* ButtonedWindow::ButtonAt(LPARAM screenPoint) const {
  RECT window;
  GetWindowRect(GetHandle(), &window);
  // Screen coordinates become window coordinates, the system PaintButtons uses for the rectangles.
  const owl::TPoint point(GET_X_LPARAM(screenPoint) - window.left, GET_Y_LPARAM(screenPoint) - window.top);
  for (const auto& button : buttons_) {
    if (button->Rect().Contains(point)) return button.get();
  }
  return nullptr;
}

LRESULT ButtonedWindow::EvNcPaint(WPARAM, LPARAM) {
  const LRESULT result = DefaultProcessing();
  // A minimized window shows no buttons.
  if (!(GetWindowLongPtr(GetHandle(), GWL_STYLE) & WS_MINIMIZE)) PaintButtons();
  return result;
}

LRESULT ButtonedWindow::EvNcHitTest(WPARAM, LPARAM lParam) {
  return ButtonAt(lParam) ? HTFLOATBUTTON : DefaultProcessing();
}

LRESULT ButtonedWindow::EvNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  if (static_cast<LRESULT>(wParam) != HTFLOATBUTTON) return DefaultProcessing();
  if (FloatButton* button = ButtonAt(lParam)) button->Press();
  return 0;
}

LRESULT ButtonedWindow::EvNcLButtonUp(WPARAM wParam, LPARAM lParam) {
  FloatButton* button = static_cast<LRESULT>(wParam) == HTFLOATBUTTON ? ButtonAt(lParam) : nullptr;
  // A release over a button that was not pressed goes to the default handler and clicks nothing.
  if (!button || !button->IsPressed()) return DefaultProcessing();
  button->Click();
  return 0;
}

LRESULT ButtonedWindow::EvNcMouseMove(WPARAM, LPARAM) { return DefaultProcessing(); }

LRESULT ButtonedWindow::EvNcActivate(WPARAM, LPARAM) {
  const LRESULT result = DefaultProcessing();
  // Activation repaints the caption, so the buttons are drawn again after it.
  PaintButtons();
  return result;
}
