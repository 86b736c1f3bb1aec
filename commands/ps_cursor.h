#pragma once
// Cursor input: the point under the mouse, snapped (object snap, grid,
// orthogonal constraint). A full-window crosshair at the mouse and a small
// circle at the snapped point are inverted on the screen while the window
// has the focus.

#include <memory>

#include "commands/point_server.h"

class CheckMethod;

class PSCursor : public PointServer {
 public:
  PSCursor(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
           CEventHandler* before = nullptr, PointServer* previous = nullptr);
  ~PSCursor() override;

  // Gives the window its cursor back and erases the feedback.
  LRESULT Close() override;

  bool FeedbackShown() const { return shown_; }
  const owl::TPoint& MousePosition() const { return mouse_; }

 protected:
  void Track(const owl::TPoint& client);
  // Draws or erases (the drawing inverts); nothing is drawn while the
  // window does not have the focus and nothing shows.
  void ToggleFeedback();
  void EraseFeedback();
  void DrawFeedbackIfFocused();

  void EvMouseMove(UINT keys, const owl::TPoint& point);
  void EvLButtonDown(UINT keys, const owl::TPoint& point);
  void EvRButtonDown(UINT keys, const owl::TPoint& point);
  void EvKeyDown(UINT key, UINT repeat, UINT flags);
  void EvKeyUp(UINT key, UINT repeat, UINT flags);
  void EvSetFocus(HWND lost);
  void EvKillFocus(HWND gaining);
  LRESULT UmSnapRefresh(WPARAM, LPARAM);
  LRESULT UmFeedbackRedraw(WPARAM, LPARAM);
  LRESULT UmFeedbackErase(WPARAM, LPARAM);
  LRESULT UmFeedbackReset(WPARAM, LPARAM);

 private:
  // Snapped drawing point of a client point.
  VPt Snapped(const owl::TPoint& client);

  owl::TPoint mouse_;
  bool shown_ = false;
  HCURSOR saved_ = nullptr;
  // Objects with characteristic points, made once per input.
  std::unique_ptr<CheckMethod> filter_;

  DECLARE_RESPONSE_TABLE(PSCursor);
};

using PSSCursor = ServerStencil<PSCursor>;
