#pragma once
// TFloatingFrame: a small frame that floats above the program (a palette,
// a flyout, a property pop-up): a tool window without a taskbar entry,
// optionally shrunk to its client. A smaller caption or the pop-up palette
// mode gives it a drawn caption of that height in place of the desktop's
// frame. One made without a parent deletes itself once its window is gone,
// after the dispatch that closed it.

#include "platform/owl/frame_window.h"
#include "platform/win/non_client.h"
#include "platform/win/window_kinds.h"

namespace owl {

class TFloatingFrame : public TFrameWindow {
 public:
  // captionHeight: the caption's height in per cent of a normal one.
  TFloatingFrame(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient = false,
                 int captionHeight = 100, bool popupPalette = false);

  int GetCaptionHeight() const { return captionHeight_; }
  bool IsPopupPalette() const { return popupPalette_; }

 protected:
  void CleanupWindow() override;
  LRESULT EvNCCalcSize(WPARAM, LPARAM rect);

 private:
  int captionHeight_;
  bool popupPalette_;

  DECLARE_RESPONSE_TABLE(TFloatingFrame);
};

}  // namespace owl
