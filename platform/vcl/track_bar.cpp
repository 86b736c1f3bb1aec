/*
 * A self-painted horizontal slider. Positions map linearly onto the client width inside an 8-pixel
 * margin: ThumbX goes from position to pixel and PositionAt goes back. SetMin and SetMax keep min_
 * <= max_ and re-clamp through SetPosition, the one place that stores position_, repaints and
 * raises OnChange. A left press captures the mouse, so moves track the pointer until the button is
 * released.
 */
#include "platform/vcl/track_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/vcl/panels.h"
#include "platform/vcl/property_helpers.h"
#include "platform/win/windlg.h"

namespace vcl {

using namespace props;

namespace {
constexpr int kMargin = 8;
// The thumb is 10 pixels wide and 16 tall around its centre.
constexpr int kThumbHalf = 5;
}  // namespace

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  StoreBounds(0, 0, 150, 45);
}

void TTrackBar::SetMin(int min) {
  min_ = min;
  // Raising Min above Max moves Max along: Min 20 with Max 10 gives 20..20, and the position
  // clamps to 20.
  max_ = std::max(max_, min_);
  SetPosition(position_);
  Invalidate();
}

void TTrackBar::SetMax(int max) {
  max_ = max;
  min_ = std::min(min_, max_);
  SetPosition(position_);
  Invalidate();
}

void TTrackBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  // Equal after clamping means no repaint and no OnChange, so a bound change that leaves the
  // position inside fires nothing.
  if (position == position_) return;
  position_ = position;
  Invalidate();
  if (OnChange && !Muted()) OnChange(this);
}

int TTrackBar::ThumbX() const {
  int span = std::max(1, Width() - 2 * kMargin);
  // A one-value range puts the thumb at the left margin and avoids dividing by zero.
  if (max_ == min_) return kMargin;
  // Width 150 gives span 134; in 0..10, position 5 lands at 8 + round(67) = 75.
  return kMargin + static_cast<int>(std::lround(static_cast<double>(position_ - min_) * span / (max_ - min_)));
}

int TTrackBar::PositionAt(int x) const {
  int span = std::max(1, Width() - 2 * kMargin);
  // An x left or right of the channel clamps to Min or Max. With width 150, x = 75 gives 67/134 =
  // 0.5, so 0..10 yields 5.
  double fraction = std::clamp(static_cast<double>(x - kMargin) / span, 0.0, 1.0);
  // The range is taken in double so a span such as INT_MIN..INT_MAX does not overflow int.
  return min_ + static_cast<int>(std::lround(fraction * (static_cast<double>(max_) - min_)));
}

void TTrackBar::Paint(HDC dc, const RECT& client) {
  // The channel sits at half the height, but never lower than 12 pixels from the top.
  int middle = std::min(client.bottom / 2, 12);
  RECT channel{kMargin - 2, middle - 2, client.right - kMargin + 2, middle + 2};
  DrawBevel(dc, channel, TBevelCut::bvLowered);
  int x = ThumbX();
  RECT thumb{x - kThumbHalf, middle - 8, x + kThumbHalf, middle + 8};
  HBRUSH brush = CreateSolidBrush(ColorToRGB(clBtnFace));
  FillRect(dc, &thumb, brush);
  DeleteObject(brush);
  DrawBevel(dc, thumb, TBevelCut::bvRaised);
  if (Focused()) {
    RECT focus{client.left, client.top, client.right, client.bottom};
    DrawBevel(dc, focus, TBevelCut::bvLowered);
  }
}

void TTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    SetFocus();
    dragging_ = true;
    // Capture keeps WM_MOUSEMOVE coming while the pointer is outside the control, until
    // WM_LBUTTONUP releases it.
    SetCapture(Handle());
    SetPosition(PositionAt(x));
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TTrackBar::KeyDown(WORD& key, TShiftState) {
  switch (key) {
    case VK_LEFT:
    // SetPosition clamps, so stepping below Min or above Max changes nothing and fires no
    // OnChange.
    case VK_UP: SetPosition(position_ - 1); break;
    case VK_RIGHT:
    case VK_DOWN: SetPosition(position_ + 1); break;
    case VK_HOME: SetPosition(min_); break;
    case VK_END: SetPosition(max_); break;
    default: return;
  }
  // Only handled keys are zeroed; other keys returned above with their code unchanged.
  key = 0;
}

LRESULT TTrackBar::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEMOVE:
      if (dragging_) SetPosition(PositionAt(GET_X_LPARAM(lParam)));
      break;
    case WM_LBUTTONUP:
      if (dragging_) {
        dragging_ = false;
        ReleaseCapture();
      }
      break;
    // Asks dialog handling to pass arrow keys to the control rather than using them to move focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    // Repaints so Paint draws or removes the focus frame.
    case WM_KILLFOCUS: Invalidate(); break;
    default: break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

const TPropertyTable& TTrackBar::Properties() {
  static const TPropertyInfo own[] = {
      {"Min", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TTrackBar&>(c).SetMin(Int(v)); }},
      {"Max", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TTrackBar&>(c).SetMax(Int(v)); }},
      {"Position", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TTrackBar&>(c).SetPosition(Int(v)); }},
      VCL_EVENT(TTrackBar, OnChange, TNotifyEvent),
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

}  // namespace vcl
