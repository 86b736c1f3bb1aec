/*
 * Keeps a command's inverted preview in step with the window. TogglePreview draws the image with
 * R2_NOT and flips previewShown. The erase, reset and focus handlers call it only when that flag
 * says the image is on screen or should be drawn. UpdatePreview puts Build between the erase and
 * the redraw, so the old image is removed with the old layout.
 */
#include "commands/overlay_command.h"

#include "platform/owl/dc.h"
#include "platform/owl/window_dc.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

// Every entry declines after running: the other overlays of the window and
// the window itself see the message too.
DEFINE_RESPONSE_TABLE1(OverlayCommand, ConstWinCommand)
  EV_MESSAGE(UM_FEEDBACK_REDRAW, UmFeedbackRedraw),
  EV_MESSAGE(UM_FEEDBACK_RESET, UmFeedbackReset),
  EV_MESSAGE(UM_FEEDBACK_ERASE, UmFeedbackErase),
  EV_WM_KILLFOCUS,
  EV_WM_SETFOCUS,
END_RESPONSE_TABLE;

OverlayCommand::OverlayCommand(CommandOrigin& stencil, CEventHandler* before) : ConstWinCommand(stencil, before) {}

void OverlayCommand::TogglePreview() {
  if (!previewDrawable || !window) return;
  owl::TClientDC dc(window->GetHandle());
  // R2_NOT lets a second identical draw undo the first; anything drawn differently in between
  // leaves traces.
  dc.SetROP2(R2_NOT);
  DrawOverlay(dc);
  previewShown = !previewShown;
}

void OverlayCommand::ErasePreview() {
  if (previewShown) TogglePreview();
}

void OverlayCommand::DrawPreviewIfFocused() {
  if (!previewShown && window && ::GetFocus() == window->GetHandle()) TogglePreview();
}

void OverlayCommand::UpdatePreview() {
  ErasePreview();
  Build();
  DrawPreviewIfFocused();
}

LRESULT OverlayCommand::UmFeedbackRedraw(WPARAM, LPARAM) {
  DrawPreviewIfFocused();
  Decline();
  return 1;
}

LRESULT OverlayCommand::UmFeedbackReset(WPARAM, LPARAM) {
  // The image is already gone from the screen, so only the flag is cleared; ErasePreview here
  // would draw it instead of erasing it.
  previewShown = false;
  DrawPreviewIfFocused();
  Decline();
  return 1;
}

LRESULT OverlayCommand::UmFeedbackErase(WPARAM, LPARAM) {
  ErasePreview();
  Decline();
  return 1;
}

void OverlayCommand::EvKillFocus(HWND) {
  ErasePreview();
  Decline();
}

void OverlayCommand::EvSetFocus(HWND) {
  // Getting the focus is handled like a reset: the flag is cleared, then the image is drawn.
  previewShown = false;
  DrawPreviewIfFocused();
  Decline();
}
