#pragma once
// ZoomEH: the rubber-band zoom of a drawing window (command 403). While it
// is open it takes the window's left and right button, mouse moves and
// typed characters, and it hears the window's repaints. The band is
// inverted on the screen (R2_NOT), so drawing it again erases it. A press
// and a drag, or two clicks, give the box that the window zooms to; Esc or
// the right button end it without zooming.

#include "platform/win/winuser.h"
#include "shell/cevent_handler.h"

class DrawingWindow;

class ZoomEH : public CEventHandler {
 public:
  // Registers at the front of the window's handlers and shows the cross
  // cursor.
  explicit ZoomEH(DrawingWindow& window);
  ~ZoomEH() override;

  // Erases nothing itself: puts the cursor and the capture back, then
  // closes.
  LRESULT Close() override;
  // Takes the band off the screen and closes: a new zoom replaces this one.
  void Cancel();

  // The window's running zoom, or null: one zoom per window.
  static ZoomEH* RunningIn(DrawingWindow& window);

 private:
  enum State : unsigned char { Pressed = 0, BandShown = 1, Waiting = 255 };

  void EvLButtonDown(UINT keys, const owl::TPoint& point);
  void EvLButtonUp(UINT keys, const owl::TPoint& point);
  void EvMouseMove(UINT keys, const owl::TPoint& point);
  void EvChar(UINT key, UINT repeat, UINT flags);
  void EvRButtonDown(UINT keys, const owl::TPoint& point);
  // A paint wiped the band: it is shown again. Passed on to the others.
  LRESULT UmFeedbackReset(WPARAM, LPARAM);
  // The view is about to change: the band leaves the screen until the next
  // move. Passed on to the others.
  LRESULT UmFeedbackErase(WPARAM, LPARAM);

  void DrawBand(const owl::TPoint& corner);
  void ShowBandTo(const owl::TPoint& corner);
  void EraseBand();
  void Zoom();

  DrawingWindow& window_;
  HCURSOR savedCursor_ = nullptr;
  owl::TPoint start_, end_;
  State state_ = Waiting;
  bool drawn_ = false;  // whether the band is on the screen

  DECLARE_RESPONSE_TABLE(ZoomEH);
};
