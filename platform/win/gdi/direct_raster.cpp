#include "platform/win/direct_raster.h"

#include <algorithm>

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/line_tracer.h"
#include "platform/win/gdi/pen_style.h"
#include "platform/win/gdi/pixel_buffer.h"
#include "platform/win/gdi/wide_run.h"
#include "platform/win/wingdi.h"

// The pixels follow RasterSurface's stroke of one segment and its
// SetPixel, case by case: a cosmetic pen traces the line and its dashes, a
// wide one fills its rows, a null pen draws nothing.

std::optional<DirectRaster> DirectRaster::Of(HDC dc) {
  gdi::DeviceContext* context = gdi::FromHandle(dc);
  if (!context) return std::nullopt;
  const gdi::DcState& state = context->State();
  if (state.rop2 != R2_COPYPEN) return std::nullopt;
  if (state.clip && !state.clip->IsRect() && !state.clip->IsEmpty()) return std::nullopt;
  const std::optional<gdi::PixelBuffer> pixels = context->Target().DirectPixels();
  if (!pixels) return std::nullopt;

  DirectRaster raster;
  raster.dc_ = dc;
  raster.top_ = pixels->top;
  raster.stride_ = pixels->stride;
  raster.origin_ = pixels->origin;
  raster.alpha_ = pixels->alpha;
  raster.clip_ = pixels->Bounds();
  if (state.clip) {
    const RECT box = state.clip->Box();
    raster.clip_ = {std::max(raster.clip_.left, box.left), std::max(raster.clip_.top, box.top),
                    std::min(raster.clip_.right, box.right), std::min(raster.clip_.bottom, box.bottom)};
  }
  if (raster.clip_.left >= raster.clip_.right || raster.clip_.top >= raster.clip_.bottom) raster.clip_ = {0, 0, 0, 0};
  raster.shift_ = state.ToDevice({0, 0});
  if (state.bkMode == OPAQUE) raster.gap_ = gdi::ToPixel(state.bkColor) | raster.alpha_;
  raster.clipKind_ = GetClipBox(dc, &raster.clipBox_);
  return raster;
}

DirectRaster::Pen DirectRaster::MakePen(int style, int width, COLORREF color) const {
  Pen pen;
  pen.style = gdi::ValidPenStyle(style);
  pen.width = std::max(width, 0);
  pen.pixel = gdi::ToPixel(color) | alpha_;
  const gdi::DashPattern dashes(pen.style);
  pen.dashBits = dashes.Bits();
  pen.dashLength = dashes.Length();
  return pen;
}

void DirectRaster::Stroke(POINT from, POINT to, const Pen& pen) {
  moved_ = true;
  position_ = to;
  int64_t phase = 0;  // a move starts the pen's pattern again
  const bool empty = clip_.left >= clip_.right;
  if (!empty && pen.style != PS_NULL) {
    const POINT a{from.x + shift_.x, from.y + shift_.y}, b{to.x + shift_.x, to.y + shift_.y};
    if (pen.width <= 1) {
      const bool solid = pen.dashLength == 0;
      phase += gdi::TraceLine(a, b, clip_, [&](int x, int y, int64_t step) {
        uint32_t* p = Row(y) + x;
        if (solid || ((pen.dashBits >> (step % pen.dashLength)) & 1)) {
          *p = pen.pixel;
        } else if (gap_) {
          *p = *gap_;
        }
      });
    } else {
      // Wide pens are solid.
      gdi::ForEachWideRun(a, b, pen.width, clip_,
                          [&](int y, int x0, int x1) { std::fill(Row(y) + x0, Row(y) + x1, pen.pixel); });
    }
  }
  dashPhase_ = pen.dashLength == 0 ? 0 : static_cast<int>(phase % pen.dashLength);
}

void DirectRaster::Finish() {
  if (!moved_) return;
  gdi::DeviceContext* context = gdi::FromHandle(dc_);
  context->State().position = position_;
  context->State().dashPhase = dashPhase_;
  moved_ = false;
}
