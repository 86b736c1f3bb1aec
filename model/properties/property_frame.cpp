/*
 * This floating frame holds a property list box with OK and Cancel buttons, and the helpers here
 * build and show it. The frame's height follows the list box and WM_GETMINMAXINFO fixes it, while
 * the width may shrink to 100. OK closes only when the open editor accepts the commit; Cancel
 * tells the editor to cancel and then asks to close. On a WM_CLOSE that the list box does not
 * hold, the frame posts closeMessage to its parent with 1 for OK or 0 otherwise.
 */
#include "model/properties/property_frame.h"

#include <algorithm>

#include "model/properties/property_list_box.h"
#include "model/properties/property_messages.h"
#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "platform/win/window_kinds.h"

PropertyFrame::PropertyFrame(owl::TWindow* parent, const char* caption, PropertyListBox* listBox, UINT closeMessage,
                             owl::TModule* module)
    : ButtonedWindow(parent, caption, listBox, false, module), listBox_(listBox), closeMessage_(closeMessage) {
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
  AddButton(1, kOk);
  AddButton(2, kCancel);
  // With frame borders of 4 and a caption of 18, a list box 150 high gives 3·4 + 150 + 18 = 180.
  frameHeight_ = listBox_ ? 3 * GetSystemMetrics(SM_CYFRAME) + listBox_->Attr.H + GetSystemMetrics(SM_CYCAPTION) : 200;
  Attr.H = frameHeight_;
  // A width of its own: without one the window system would choose the
  // default size, height included, and the frame would cover the screen.
  Attr.W = listBox_ ? listBox_->Attr.W : 200;
  SetDeleteOnClose(true);
}

void PropertyFrame::SetupWindow() {
  ButtonedWindow::SetupWindow();
  RECT frame;
  GetWindowRect(GetHandle(), &frame);
  int dx = 0, dy = 0;
  owl::TApplication* app = owl::TApplication::Current();
  if (owl::TWindow* main = app ? app->GetMainWindow() : nullptr; main && main->GetHandle()) {
    RECT limit;
    GetWindowRect(main->GetHandle(), &limit);
    // These shift the frame left and up by however far it sticks out past the main window's right
    // and bottom edges; it never moves right or down.
    dx = std::max<int>(0, frame.right - limit.right);
    dy = std::max<int>(0, frame.bottom - limit.bottom);
  }
  MoveWindow(GetHandle(), frame.left - dx, frame.top - dy, frame.right - frame.left,
             frame.bottom - frame.top + GetSystemMetrics(SM_CYFRAME), TRUE);
}

bool PropertyFrame::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  if (id == kOk) {
    Ok();
    return true;
  }
  if (id == kCancel) {
    Cancel();
    return true;
  }
  return ButtonedWindow::EvCommand(id, hWndCtl, notifyCode);
}

void PropertyFrame::Ok() {
  // Only a true result from SendToEditor lets OK close the frame.
  if (!listBox_ || !listBox_->SendToEditor(UM_EDITOR_COMMIT)) return;
  listBox_->CloseWithOk();
}

void PropertyFrame::Cancel() {
  if (listBox_) listBox_->SendToEditor(UM_EDITOR_CANCEL);
  // Posting WM_CLOSE sends Cancel through the same HoldClose and Closing path as the window's
  // close box.
  PostMessage(WM_CLOSE);
}

void PropertyFrame::Closing() {
  bool ok = listBox_ && listBox_->ClosedWithOk();
  // Because it is posted, the parent handles the result after this message returns; closeParam_
  // goes in lParam.
  if (GetParent() && GetParent()->GetHandle()) GetParent()->PostMessage(closeMessage_, ok ? 1 : 0, closeParam_);
  owl::TApplication* app = owl::TApplication::Current();
  if (owl::TWindow* main = app ? app->GetMainWindow() : nullptr; main && main->GetHandle())
    SetFocus(main->GetHandle());
}

LRESULT PropertyFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETMINMAXINFO: {
      LRESULT result = ButtonedWindow::WindowProc(msg, wParam, lParam);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize.x = 100;
      info->ptMaxSize.y = frameHeight_;
      info->ptMaxTrackSize.y = frameHeight_;
      return result;
    }
    case WM_SIZE: {
      LRESULT result = ButtonedWindow::WindowProc(msg, wParam, lParam);
      Invalidate();
      return result;
    }
    case WM_CLOSE:
      // closed_ keeps Closing to one run. Returning 0 without calling the base class keeps the
      // window from closing.
      if (closed_ || (listBox_ && listBox_->HoldClose())) return 0;
      closed_ = true;
      Closing();
      break;
    default: break;
  }
  return ButtonedWindow::WindowProc(msg, wParam, lParam);
}

PropertyFrame* ShowPropertyFrame(owl::TWindow* parent, const owl::TRect& position, const char* caption,
                                 PropertyList* list, bool ownsList, HFONT font, UINT closeMessage) {
  auto* listBox = new PropertyListBox(list, nullptr, 0, 0, 0, 200, 150);
  listBox->SetOwnsList(ownsList);
  return ShowPropertyListBox(parent, position, caption, listBox, font, closeMessage);
}

PropertyFrame* ShowPropertyListBox(owl::TWindow* parent, const owl::TRect& position, const char* caption,
                                   PropertyListBox* listBox, HFONT font, UINT closeMessage) {
  // No module of its own: the frame loads its OK and Cancel bitmaps from
  // its parent's, the language module. The list box has no parent yet.
  auto* frame = new PropertyFrame(parent, caption, listBox, closeMessage, nullptr);
  frame->Attr.Style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  frame->Attr.Style |= WS_POPUP | WS_VISIBLE | WS_BORDER;
  frame->Attr.Style &= ~WS_CHILD;
  // The position is relative to the parent window.
  int x = position.left, y = position.top;
  if (parent && parent->GetHandle()) {
    RECT origin;
    GetWindowRect(parent->GetHandle(), &origin);
    // For example, a position of (10, 20) in a parent whose window starts at (300, 100) on screen
    // places the frame at (310, 120).
    x += origin.left;
    y += origin.top;
  }
  frame->Attr.X = x;
  frame->Attr.Y = y;
  // A default width would bring a default height with it; the rows fit
  // the width once they are in.
  frame->Attr.W = listBox->Attr.W;
  if (!frame->Create()) {
    delete frame;
    return nullptr;
  }
  // The font is sent after Create, once the list box's window exists.
  if (font) listBox->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return frame;
}
