/*
 * A rubber-band zoom that moves through three states. It starts in Waiting, a left press captures
 * the mouse and goes to Pressed, and the band appears (BandShown) once the mouse strays more than
 * kDragPixels or the button is released. In BandShown a left press or release erases the band and
 * zooms. drawn_ tracks whether the inverted band is on the screen, so every erase redraws exactly
 * what was drawn last.
 */
#include "shell/zoom_eh.h"

#include <algorithm>
#include <cstdlib>

#include "model/bounding_box.h"
#include "platform/win/winuser.h"  // before window_dc.h, which needs it
#include "platform/owl/window_dc.h"
#include "shell/drawing_window.h"
#include "shell/program_messages.h"

namespace {

// A press that moves no further than this is a click: the band then
// follows the mouse until the second click.
constexpr int kDragPixels = 10;

}  // namespace

DEFINE_RESPONSE_TABLE1(ZoomEH, CEventHandler)
  EV_WM_LBUTTONDOWN,
  EV_WM_LBUTTONUP,
  EV_WM_MOUSEMOVE,
  EV_WM_CHAR,
  EV_WM_RBUTTONDOWN,
  EV_MESSAGE(UM_FEEDBACK_RESET, UmFeedbackReset),
  EV_MESSAGE(UM_FEEDBACK_ERASE, UmFeedbackErase),
END_RESPONSE_TABLE;

ZoomEH::ZoomEH(DrawingWindow& window) : CEventHandler(&window), window_(window) {
  // The previous cursor is kept so that Close can put it back.
  savedCursor_ = SetCursor(LoadCursor(nullptr, IDC_CROSS));
}

ZoomEH::~ZoomEH() = default;

LRESULT ZoomEH::Close() {
  // A second Close, such as one from Cancel after the handler was already closed, does nothing.
  if (!IsActive()) return 0;
  SetCursor(savedCursor_);
  if (GetCapture() == window_.GetHandle()) ReleaseCapture();
  return CEventHandler::Close();
}

void ZoomEH::Cancel() {
  EraseBand();
  Close();
}

ZoomEH* ZoomEH::RunningIn(DrawingWindow& window) {
  // The first active zoom in the window's handler list wins.
  for (CEventHandler* handler = window.Handlers().Head(); handler; handler = handler->Next()) {
    auto* zoom = dynamic_cast<ZoomEH*>(handler);
    if (zoom && zoom->IsActive()) return zoom;
  }
  return nullptr;
}

void ZoomEH::DrawBand(const owl::TPoint& corner) {
  // A context of its own for each drawing: what is drawn on a window shows
  // once its context is released.
  owl::TClientDC dc(window_.GetHandle());
  HGDIOBJ pen = SelectObject(dc.GetHDC(), GetStockObject(BLACK_PEN));
  HGDIOBJ brush = SelectObject(dc.GetHDC(), GetStockObject(NULL_BRUSH));
  // Inverting the pixels means a second identical rectangle restores them, which is why drawn_
  // toggles on every call.
  const int rop = dc.SetROP2(R2_NOT);
  dc.Rectangle(start_.x, start_.y, corner.x, corner.y);
  dc.SetROP2(rop);
  SelectObject(dc.GetHDC(), brush);
  SelectObject(dc.GetHDC(), pen);
  drawn_ = !drawn_;
}

void ZoomEH::ShowBandTo(const owl::TPoint& corner) {
  state_ = BandShown;
  end_ = corner;
  DrawBand(end_);
}

void ZoomEH::EraseBand() {
  // Without the drawn_ check an erase with nothing shown would draw a band.
  if (drawn_) DrawBand(end_);
}

void ZoomEH::EvLButtonDown(UINT, const owl::TPoint& point) {
  if (state_ == Waiting) {
    state_ = Pressed;
    start_ = end_ = point;
    SetCapture(window_.GetHandle());
  } else if (state_ == BandShown) {
    EraseBand();
    end_ = point;
    Zoom();
  }
}

void ZoomEH::EvMouseMove(UINT, const owl::TPoint& point) {
  if (state_ == Pressed) {
    // Either axis counts: from a press at (100, 100), a move to (108, 112) shows the band because
    // 12 > 10.
    if (std::abs(point.x - start_.x) > kDragPixels || std::abs(point.y - start_.y) > kDragPixels) ShowBandTo(point);
  } else if (state_ == BandShown) {
    EraseBand();
    ShowBandTo(point);
  }
}

void ZoomEH::EvLButtonUp(UINT, const owl::TPoint& point) {
  if (state_ == Pressed) {
    // A release without a drag leaves the band following the mouse until the next left click
    // zooms. A release after a drag finds BandShown and zooms at once.
    ShowBandTo(point);
  } else if (state_ == BandShown) {
    EraseBand();
    end_ = point;
    Zoom();
  }
}

void ZoomEH::EvChar(UINT key, UINT, UINT) {
  if (key != VK_ESCAPE) return;
  EraseBand();
  Close();
}

void ZoomEH::EvRButtonDown(UINT, const owl::TPoint&) {
  EraseBand();
  Close();
}

LRESULT ZoomEH::UmFeedbackReset(WPARAM, LPARAM) {
  // The paint has already wiped the band, so drawn_ is cleared before the band is drawn fresh.
  drawn_ = false;
  if (state_ == BandShown) DrawBand(end_);
  Decline();
  return 1;
}

LRESULT ZoomEH::UmFeedbackErase(WPARAM, LPARAM) {
  EraseBand();
  Decline();
  return 1;
}

void ZoomEH::Zoom() {
  // Close first: the zoom repaints, and the band is gone already.
  const owl::TPoint start = start_, end = end_;
  Close();
  // A box without width or height, such as two clicks on the same spot, closes without zooming.
  if (start.x == end.x || start.y == end.y) return;
  const VPt a = window_.ScreenToWorld(start), b = window_.ScreenToWorld(end);
  // The corners are ordered, so a band dragged in any direction gives the same box.
  window_.ZoomToBox(BoundingBox(VPt(std::min(a.x, b.x), std::min(a.y, b.y)), VPt(std::max(a.x, b.x), std::max(a.y, b.y))));
}
