#pragma once
// Lines and pixels drawn straight into the pixels of a memory device
// context, for drawing passes over hundreds of thousands of objects: the
// pixels are those that selecting a pen and calling MoveToEx, LineTo and
// SetPixel on the context set, without the cost of those calls through
// the handles.
//
// A raster takes the context's state as it stands when it is made. Whoever
// draws through the context in between, or changes its state, finishes
// the raster first and makes a new one afterwards.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/win/windef.h"

class DirectRaster {
 public:
  // A pen as CreatePen makes it, its colour as the pixels hold it.
  struct Pen {
    uint32_t pixel = 0;
    int style = 0;
    int width = 0;
    uint64_t dashBits = 0;  // a cosmetic style's on pixels, phase 0 lowest
    int dashLength = 0;     // 0: solid
  };

  // Empty unless the context draws into pixels that nothing else needs to
  // hear of (a memory DC's bitmap, an image), copies its pen onto them
  // (R2_COPYPEN) and clips to a rectangle at most.
  static std::optional<DirectRaster> Of(HDC dc);

  Pen MakePen(int style, int width, COLORREF color) const;

  // MoveToEx to from, then LineTo to, with the pen selected.
  void Line(POINT from, POINT to, const Pen& pen) {
    // A thin line of no length sets no pixel; drawings below a pixel are
    // full of them.
    if (from.x == to.x && from.y == to.y && pen.width <= 1) {
      moved_ = true;
      position_ = to;
      dashPhase_ = 0;
      return;
    }
    Stroke(from, to, pen);
  }
  // SetPixel in the pen's colour.
  void Pixel(POINT p, const Pen& pen) {
    const int64_t x = int64_t{p.x} + shift_.x, y = int64_t{p.y} + shift_.y;
    if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
    Row(static_cast<int>(y))[x] = pen.pixel;
  }

  // What GetClipBox answers on the context.
  int ClipBox(RECT& box) const {
    box = clipBox_;
    return clipKind_;
  }

  // Leaves the context's current position and dash phase where the calls
  // drawn would have left them.
  void Finish();

 private:
  DirectRaster() = default;
  void Stroke(POINT from, POINT to, const Pen& pen);
  uint32_t* Row(int y) const { return top_ + (y - origin_.y) * stride_ - origin_.x; }

  HDC dc_ = nullptr;
  uint32_t* top_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  POINT origin_{0, 0};
  uint32_t alpha_ = 0;
  RECT clip_{0, 0, 0, 0};        // device pixels drawing may reach
  POINT shift_{0, 0};            // logical to device
  std::optional<uint32_t> gap_;  // the background in a styled line's gaps, when opaque
  RECT clipBox_{0, 0, 0, 0};
  int clipKind_ = 0;
  bool moved_ = false;  // a line was drawn: the position and phase are ours
  POINT position_{0, 0};
  int dashPhase_ = 0;
};
