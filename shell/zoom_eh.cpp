#include "shell/zoom_eh.h"

#include <algorithm>
#include <cstdlib>

#include "model/bounding_box.h"
#include "platform/win/winuser.h"
#include "shell/drawing_window.h"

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
END_RESPONSE_TABLE;

ZoomEH::ZoomEH(DrawingWindow& window) : CEventHandler(&window), window_(window) {
  savedCursor_ = SetCursor(LoadCursor(nullptr, IDC_CROSS));
}

ZoomEH::~ZoomEH() = default;

LRESULT ZoomEH::Close() {
  if (!IsActive()) return 0;
  if (bandDc_) {
    SelectObject(bandDc_->GetHDC(), savedPen_);
    SelectObject(bandDc_->GetHDC(), savedBrush_);
    bandDc_->SetROP2(savedRop_);
    bandDc_.reset();
  }
  SetCursor(savedCursor_);
  if (GetCapture() == window_.GetHandle()) ReleaseCapture();
  return CEventHandler::Close();
}

void ZoomEH::DrawBand(const owl::TPoint& corner) {
  if (bandDc_) bandDc_->Rectangle(start_.x, start_.y, corner.x, corner.y);
}

void ZoomEH::ShowBandTo(const owl::TPoint& corner) {
  state_ = BandShown;
  end_ = corner;
  DrawBand(end_);
}

void ZoomEH::EraseBand() {
  if (state_ == BandShown) DrawBand(end_);
}

void ZoomEH::EvLButtonDown(UINT, const owl::TPoint& point) {
  if (state_ == Waiting) {
    state_ = Pressed;
    start_ = end_ = point;
    bandDc_.emplace(window_.GetHandle());
    savedPen_ = SelectObject(bandDc_->GetHDC(), GetStockObject(BLACK_PEN));
    savedBrush_ = SelectObject(bandDc_->GetHDC(), GetStockObject(NULL_BRUSH));
    savedRop_ = bandDc_->SetROP2(R2_NOT);
    SetCapture(window_.GetHandle());
  } else if (state_ == BandShown) {
    EraseBand();
    end_ = point;
    Zoom();
  }
}

void ZoomEH::EvMouseMove(UINT, const owl::TPoint& point) {
  if (state_ == Pressed) {
    if (std::abs(point.x - start_.x) > kDragPixels || std::abs(point.y - start_.y) > kDragPixels) ShowBandTo(point);
  } else if (state_ == BandShown) {
    EraseBand();
    ShowBandTo(point);
  }
}

void ZoomEH::EvLButtonUp(UINT, const owl::TPoint& point) {
  if (state_ == Pressed) {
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

void ZoomEH::Zoom() {
  // Close first: the zoom repaints, and the band is gone already.
  const owl::TPoint start = start_, end = end_;
  Close();
  if (start.x == end.x || start.y == end.y) return;
  const VPt a = window_.ScreenToWorld(start), b = window_.ScreenToWorld(end);
  window_.ZoomToBox(BoundingBox(VPt(std::min(a.x, b.x), std::min(a.y, b.y)), VPt(std::max(a.x, b.x), std::max(a.y, b.y))));
}
