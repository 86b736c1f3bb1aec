#pragma once
// The floating frame of a property window: the row list as its client and
// OK and Cancel caption buttons. When it closes it posts its close message
// to its parent with wParam 1 after OK or Enter, else 0.

#include <cstdint>

#include "platform/owl/buttoned_window.h"
#include "platform/owl/geometry.h"

class PropertyList;
class PropertyListBox;

class PropertyFrame : public ButtonedWindow {
 public:
  static constexpr UINT kOk = 1;
  static constexpr UINT kCancel = 2;

  PropertyFrame(owl::TWindow* parent, const char* caption, PropertyListBox* listBox, UINT closeMessage,
                owl::TModule* module = nullptr);

  PropertyListBox* ListBox() const { return listBox_; }
  int FrameHeight() const { return frameHeight_; }
  // The lParam of the close message: who opened the window, so that a
  // message from another pop-up is never taken for this one's.
  void SetCloseParam(LPARAM param) { closeParam_ = param; }

  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void SetupWindow() override;

 private:
  void Ok();
  void Cancel();
  void Closing();

  PropertyListBox* listBox_;
  UINT closeMessage_;
  LPARAM closeParam_ = 0;
  int frameHeight_;
  bool closed_ = false;
};

// A property window over the rows (owned by the list box when ownsList):
// made at position relative to the parent; font, when given, is the rows'
// font. Returns the frame, which deletes itself when closed.
PropertyFrame* ShowPropertyFrame(owl::TWindow* parent, const owl::TRect& position, const char* caption,
                                 PropertyList* list, bool ownsList, HFONT font, UINT closeMessage);
PropertyFrame* ShowPropertyListBox(owl::TWindow* parent, const owl::TRect& position, const char* caption,
                                   PropertyListBox* listBox, HFONT font, UINT closeMessage);
