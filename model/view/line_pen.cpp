/*
 * Selects a pen into the output and attribute contexts of a device context while a LinePen lives,
 * and the destructor selects the earlier pens back. The pen comes from the pass's cache, or is
 * created here when the cache has none; the destructor deletes such a pen and releases a cached
 * one.
 */
#include "model/view/line_pen.h"

#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/pen_cache.h"
#include "platform/owl/dc.h"

LinePen::LinePen(const DrawEnv& env, double width, char lineType, owl::TColor color)
    : width_(DeviceWidth(env, width)),
      pens_(env.Pens()),
      pen_(pens_.Acquire(static_cast<unsigned char>(lineType), width_, color)),
      output_(env.dc->GetHDC()),
      attribute_(env.dc->GetAttributeHDC()) {
  // Null from the cache means every entry is in use or creation failed; the pen made here is owned
  // and deleted later instead of released.
  if (!pen_) {
    pen_ = ::CreatePen(static_cast<unsigned char>(lineType), width_, color);
    ownPen_ = true;
  }
  previous_ = ::SelectObject(output_, pen_);
  // A separate attribute context gets the pen too, so both hold it until the destructor restores
  // their earlier objects.
  if (attribute_ != output_) previousAttribute_ = ::SelectObject(attribute_, pen_);
}

LinePen::~LinePen() {
  ::SelectObject(output_, previous_);
  if (attribute_ != output_) ::SelectObject(attribute_, previousAttribute_);
  if (ownPen_) {
    ::DeleteObject(pen_);
  } else {
    pens_.Release(pen_);
  }
}

int LinePen::DeviceWidth(const DrawEnv& env, double width) {
  const double device = env.MapWidth(width) * env.view->scale;
  // Not a number fails this test and gives 0, like a negative width; 0.35 mm at scale 4 gives 1.4,
  // truncated to 1.
  if (!(device > 0.0)) return 0;
  if (device >= DrawingView::DeviceLimit) return static_cast<int>(DrawingView::DeviceLimit);
  return static_cast<int>(device);
}

namespace {

void DrawLineEnd(HDC output, HDC attribute, const owl::TPoint& end, owl::TColor color) {
  if (::GetROP2(attribute) == R2_COPYPEN) {
    ::SetPixel(output, end.x, end.y, color);
  } else {
    // A pixel, not a move: the pen goes back to where it was.
    POINT pen{};
    ::GetCurrentPositionEx(output, &pen);
    ::MoveToEx(output, end.x, end.y, nullptr);
    ::LineTo(output, end.x + 1, end.y);
    ::MoveToEx(output, pen.x, pen.y, nullptr);
  }
}

}  // namespace

void DrawLineEnd(owl::TDC& dc, const owl::TPoint& end, owl::TColor color) {
  DrawLineEnd(dc.GetHDC(), dc.GetAttributeHDC(), end, color);
}

void LinePen::DrawEndPixel(const owl::TPoint& end, owl::TColor color) const {
  // Wider pens under copy mode skip the pixel, as their ends already cover it.
  if (width_ <= 1 || ::GetROP2(attribute_) == R2_COPYPEN) DrawLineEnd(output_, attribute_, end, color);
}
