/*
 * Builds the fixed-width column (94 pixels) that holds the palettes, drawn on the button-face
 * colour. Commands, command-enable queries, menu-select hints and enter-idle notices go on to the
 * parent window. Idle time goes to each child palette. Without a parent, a command reports itself
 * unhandled and the messages answer 0. Moving the mouse over the bare column clears the hint and
 * then tells the main window.
 */
#include "shell/left_side.h"

#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/win/winuser.h"

DEFINE_RESPONSE_TABLE1(LeftSide, owl::TLayoutWindow)
  EV_MESSAGE(WM_MENUSELECT, EvMenuSelect),
  EV_MESSAGE(WM_ENTERIDLE, EvEnterIdle),
  EV_WM_MOUSEMOVE,
END_RESPONSE_TABLE;

LeftSide::LeftSide(owl::TWindow* parent) : owl::TLayoutWindow(parent) {
  Attr.W = kWidth;
  // Keeps the column's own erasing from painting over the palettes.
  Attr.Style |= WS_CLIPCHILDREN;
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

bool LeftSide::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  owl::TWindow* parent = GetParent();
  return parent ? parent->EvCommand(id, hWndCtl, notifyCode) : false;
}

void LeftSide::EvCommandEnable(owl::TCommandEnabler& enabler) {
  // The frame routes the question from its command target, the window with
  // the focus (normally the active drawing view), up to the application.
  if (owl::TWindow* parent = GetParent()) parent->EvCommandEnable(enabler);
}

bool LeftSide::IdleAction(long idleCount) {
  // Every child gets the idle call; the children's answers are ignored, and false is always
  // returned.
  for (owl::TWindow* child : GetChildren()) child->IdleAction(idleCount);
  return false;
}

LRESULT LeftSide::EvMenuSelect(WPARAM wParam, LPARAM lParam) {
  owl::TWindow* parent = GetParent();
  return parent ? parent->HandleMessage(WM_MENUSELECT, wParam, lParam) : 0;
}

LRESULT LeftSide::EvEnterIdle(WPARAM wParam, LPARAM lParam) {
  owl::TWindow* parent = GetParent();
  return parent ? parent->HandleMessage(WM_ENTERIDLE, wParam, lParam) : 0;
}

void LeftSide::EvMouseMove(UINT keys, const owl::TPoint& point) {
  // Over the empty column: no hint.
  HandleMessage(WM_MENUSELECT, 0, 0xFFFF);
  // Both messages go through this window's own handlers, which hand them to the parent.
  HandleMessage(WM_ENTERIDLE, 2, 0);
  owl::TApplication* app = owl::TApplication::Current();
  if (app && app->GetMainWindow()) {
    // The point is passed as given, in this column's client coordinates.
    app->GetMainWindow()->HandleMessage(WM_MOUSEMOVE, keys, MAKELPARAM(point.x, point.y));
  }
}
