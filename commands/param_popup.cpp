#include "commands/param_popup.h"

#include "model/properties/property_box.h"
#include "model/properties/property_frame.h"
#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "shell/ceh_owner.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

bool ParamPopup::Open(ConstructingWindow& window, const CEHOwner* opener, const owl::TPoint& at, const char* caption,
                      PropertyList* rows) {
  Close();
  HFONT font = nullptr;
  if (owl::TApplication* app = owl::TApplication::Current(); app && app->GetMainWindow())
    if (HWND main = app->GetMainWindow()->GetHandle())
      font = reinterpret_cast<HFONT>(::SendMessage(main, UM_GETPROPFONT, 0, 0));
  PropertyFrame* frame =
      ShowPropertyFrame(&window, owl::TRect(at.x, at.y, at.x, at.y), caption, rows, true, font, UM_PARAMS_CLOSED);
  if (!frame) return false;
  frame->SetCloseParam(reinterpret_cast<LPARAM>(opener));
  frame_ = frame->GetHandle();
  return true;
}

bool ParamPopup::OpenAtCursor(ConstructingWindow& window, const CEHOwner* opener, const char* caption,
                              PropertyList* rows) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(window.GetHandle(), &cursor);
  return Open(window, opener, owl::TPoint(cursor.x, cursor.y), caption, rows);
}

bool ParamPopup::IsOpen() const { return frame_ && IsWindow(frame_); }

void ParamPopup::Close() {
  if (IsOpen()) DestroyWindow(frame_);
  frame_ = nullptr;
}
