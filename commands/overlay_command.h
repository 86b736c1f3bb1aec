#pragma once
// OverlayCommand: a command of a construction window that shows what it
// builds as an inverted (R2_NOT) image on the screen only, so that drawing
// it twice restores the screen. The image is shown while it is drawable
// and the window has the focus, and it follows one rule with every other
// overlay of the window:
//   UM_FEEDBACK_ERASE  erase when shown (before a scroll, a size or a
//                      block change);
//   UM_FEEDBACK_REDRAW draw when not shown and the window has the focus;
//   UM_FEEDBACK_RESET  forget (a paint wiped it), then draw when focused;
//   losing the focus erases, getting it forgets and draws.
// A subclass says how the image is built (Build) and drawn (TogglePreview).

#include "commands/const_win_command.h"

namespace owl {
class TDC;
}

class OverlayCommand : public ConstWinCommand {
 public:
  explicit OverlayCommand(CommandOrigin& stencil, CEventHandler* before = nullptr);

  // Lays the image out from what the command has gathered; sets
  // previewDrawable when there is something to show.
  virtual void Build() = 0;
  // Draws the image once, inverted, on the window and flips previewShown;
  // nothing while it is not drawable.
  virtual void TogglePreview();
  // Erase, Build, draw when focused: the image follows the input.
  virtual void UpdatePreview();
  void ErasePreview();
  void DrawPreviewIfFocused();

  bool PreviewShown() const { return previewShown; }
  bool PreviewDrawable() const { return previewDrawable; }

 protected:
  // Draws the image once through an inverting context of the window.
  virtual void DrawOverlay(owl::TDC&) {}

  bool previewShown = false;
  bool previewDrawable = false;

 private:
  LRESULT UmFeedbackRedraw(WPARAM, LPARAM);
  LRESULT UmFeedbackReset(WPARAM, LPARAM);
  LRESULT UmFeedbackErase(WPARAM, LPARAM);
  void EvKillFocus(HWND gaining);
  void EvSetFocus(HWND lost);

  DECLARE_RESPONSE_TABLE(OverlayCommand);
};
