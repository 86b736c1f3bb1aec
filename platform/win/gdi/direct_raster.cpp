#include "platform/win/direct_raster.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/ellipse_path.h"
#include "platform/win/gdi/font.h"
#include "platform/win/gdi/line_tracer.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/pen_style.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/region_walk.h"
#include "platform/win/gdi/text_painting.h"
#include "platform/win/gdi/wide_run.h"
#include "platform/win/wingdi.h"

// The pixels follow RasterSurface's strokes and its SetPixel, case by
// case: a cosmetic pen traces the line and its dashes, a wide one fills its
// rows, a null pen draws nothing; a path of several segments draws each
// pixel once. Text is painted as the surfaces paint it (text_painting.h).

namespace {

// Applies op to the pixels of a run of a one-pixel line's steps, from the
// pixel at p, moving along and across by the rows' stride.
void PaintRun(uint32_t* p, const gdi::LineRun& steps, std::ptrdiff_t stride, const gdi::Rop2Op& op) {
  const ptrdiff_t along = steps.xMajor ? steps.majorSign : steps.majorSign * stride;
  const ptrdiff_t across = steps.xMajor ? steps.minorSign * stride : steps.minorSign;
  int64_t rest = steps.rest;
  // The pointer never passes the last pixel (count is at least one).
  for (int64_t n = steps.count;;) {
    *p = op(*p);
    if (--n == 0) break;
    p += along;
    rest += steps.twoMinor;
    if (rest >= steps.twoMajor) {
      rest -= steps.twoMajor;
      p += across;
    }
  }
}

// The spans of the rows of a region met one after another, each a row
// above or below the last: a step to the next band at most, no search.
class RowSpans {
 public:
  RowSpans(const gdi::Region& region, int y, int direction)
      : bands_(region.Bands().data()), count_(static_cast<std::ptrdiff_t>(region.Bands().size())),
        region_(region), down_(direction > 0) {
    const gdi::Region::Band* end = bands_ + count_;
    // Down: the first band ending below y; up: the last band starting at
    // or above it.
    at_ = down_ ? std::upper_bound(bands_, end, y, [](int v, const gdi::Region::Band& b) { return v < b.bottom; }) -
                      bands_
                : std::upper_bound(bands_, end, y, [](int v, const gdi::Region::Band& b) { return v < b.top; }) -
                      bands_ - 1;
  }
  // The spans of row y, the row after the last one asked (or the first).
  uint32_t At(int y, const gdi::Span*& spans) {
    if (down_) {
      if (at_ < count_ && y >= bands_[at_].bottom) ++at_;
      if (at_ >= count_ || y < bands_[at_].top) return 0;
    } else {
      if (at_ >= 0 && y < bands_[at_].top) --at_;
      if (at_ < 0 || y >= bands_[at_].bottom) return 0;
    }
    spans = region_.SpansOf(bands_[at_]);
    return bands_[at_].count;
  }

 private:
  const gdi::Region::Band* bands_;
  std::ptrdiff_t count_;
  const gdi::Region& region_;
  bool down_;
  std::ptrdiff_t at_;
};

// Applies op to the pixels of a run of a one-pixel line's steps that lie
// within the mask, row by row: the steps of each row are cut to the row's
// spans rather than each pixel asked about. Row y's pixels start at
// origin + y * stride; the operation is a copy, which the pixels written
// cannot change, so that it stays in registers.
void PaintRunWithin(const gdi::LineRun& steps, const gdi::Region& mask, uint32_t* origin, std::ptrdiff_t stride,
                    const gdi::Rop2Op op) {
  const gdi::Span* spans = nullptr;
  int x = steps.x, y = steps.y;
  int64_t rest = steps.rest;
  uint32_t* row = origin + y * stride;
  if (steps.xMajor) {
    RowSpans rows(mask, y, steps.minorSign);
    const std::ptrdiff_t across = steps.minorSign * stride;
    for (int64_t n = steps.count; n > 0; y += steps.minorSign, row += across) {
      // The steps until the line moves across: at least one, and one or
      // two on the steep lines most patterns are.
      const int64_t left = steps.twoMajor - rest;
      int64_t k = n;
      if (left <= steps.twoMinor) {
        k = 1;
      } else if (left <= 2 * steps.twoMinor) {
        k = std::min<int64_t>(n, 2);
      } else if (steps.twoMinor > 0) {
        k = std::min(n, (left + steps.twoMinor - 1) / steps.twoMinor);
      }
      const int end = x + static_cast<int>(k - 1) * steps.majorSign;
      const int lo = std::min(x, end), hi = std::max(x, end) + 1;
      const uint32_t count = rows.At(y, spans);
      for (uint32_t i = 0; i < count && spans[i].x0 < hi; ++i) {
        const int l = std::max(lo, spans[i].x0), r = std::min(hi, spans[i].x1);
        for (int px = l; px < r; ++px) row[px] = op(row[px]);
      }
      n -= k;
      x = end + steps.majorSign;
      rest += k * steps.twoMinor - steps.twoMajor;
    }
    return;
  }
  RowSpans rows(mask, y, steps.majorSign);
  const std::ptrdiff_t along = steps.majorSign * stride;
  for (int64_t n = steps.count; n > 0; --n, y += steps.majorSign, row += along) {
    const uint32_t count = rows.At(y, spans);
    uint32_t i = 0;
    while (i < count && spans[i].x1 <= x) ++i;
    if (i < count && spans[i].x0 <= x) row[x] = op(row[x]);
    rest += steps.twoMinor;
    if (rest >= steps.twoMajor) {
      rest -= steps.twoMajor;
      x += steps.minorSign;
    }
  }
}

// The steps of a line from a to b that lie wholly within the bounds, as
// TraceLineRun finds them there: none for a line of no length.
gdi::LineRun WholeRun(POINT a, POINT b) {
  const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
  const int64_t width = dx < 0 ? -dx : dx, height = dy < 0 ? -dy : dy;
  gdi::LineRun steps{};
  steps.x = a.x;
  steps.y = a.y;
  steps.xMajor = width >= height;
  const int64_t major = steps.xMajor ? width : height, minor = steps.xMajor ? height : width;
  steps.count = major;
  steps.majorSign = (steps.xMajor ? dx : dy) < 0 ? -1 : 1;
  steps.minorSign = (steps.xMajor ? dy : dx) < 0 ? -1 : 1;
  steps.rest = major;
  steps.twoMinor = 2 * minor;
  steps.twoMajor = 2 * major;
  return steps;
}

}  // namespace

std::optional<DirectRaster> DirectRaster::Of(HDC dc) {
  gdi::DeviceContext* context = gdi::FromHandle(dc);
  if (!context) return std::nullopt;
  const gdi::DcState& state = context->State();
  if (state.clip && !state.clip->IsRect() && !state.clip->IsEmpty()) return std::nullopt;
  const std::optional<gdi::PixelBuffer> pixels = context->Target().DirectPixels();
  if (!pixels) return std::nullopt;

  DirectRaster raster;
  raster.dc_ = dc;
  raster.pixels_ = *pixels;
  raster.top_ = pixels->top;
  raster.stride_ = pixels->stride;
  raster.origin_ = pixels->origin;
  raster.alpha_ = pixels->alpha;
  raster.rop2_ = state.rop2;
  raster.copies_ = state.rop2 == R2_COPYPEN;
  raster.clip_ = pixels->Bounds();
  if (state.clip) {
    const RECT box = state.clip->Box();
    raster.clip_ = {std::max(raster.clip_.left, box.left), std::max(raster.clip_.top, box.top),
                    std::min(raster.clip_.right, box.right), std::min(raster.clip_.bottom, box.bottom)};
  }
  if (raster.clip_.left >= raster.clip_.right || raster.clip_.top >= raster.clip_.bottom) raster.clip_ = {0, 0, 0, 0};
  raster.shift_ = state.ToDevice({0, 0});
  if (state.bkMode == OPAQUE) raster.gapOp_ = gdi::Rop2Op(state.rop2, gdi::ToPixel(state.bkColor), raster.alpha_);
  raster.clipKind_ = GetClipBox(dc, &raster.clipBox_);
  raster.position_ = state.position;
  raster.dashPhase_ = state.dashPhase;
  raster.textExtra_ = state.textExtra;
  raster.tracking_ = context->Target().ShowsDirectDrawing();
  return raster;
}

DirectRaster::Pen DirectRaster::MakePen(int style, int width, COLORREF color) const {
  Pen pen;
  pen.style = gdi::ValidPenStyle(style);
  pen.width = std::max(width, 0);
  pen.op = gdi::Rop2Op(rop2_, gdi::ToPixel(color), alpha_);
  pen.pixel = gdi::ToPixel(color) | alpha_;
  const gdi::DashPattern dashes(pen.style);
  pen.dashBits = dashes.Bits();
  pen.dashLength = dashes.Length();
  return pen;
}

void DirectRaster::Stroke(POINT from, POINT to, const Pen& pen, int64_t phase) {
  position_ = to;
  phase = Paint(from, to, pen, phase, nullptr);
  dashPhase_ = pen.dashLength == 0 ? 0 : static_cast<int>(phase % pen.dashLength);
}

int64_t DirectRaster::Paint(POINT from, POINT to, const Pen& pen, int64_t phase, const gdi::Region* mask) {
  if (clip_.left >= clip_.right || pen.style == PS_NULL) return phase;
  const POINT a{from.x + shift_.x, from.y + shift_.y}, b{to.x + shift_.x, to.y + shift_.y};
  if (pen.width <= 1) {
    const bool solid = pen.dashLength == 0;
    // A mask's pixels lie within its box: steps beyond it are not traced.
    RECT bounds = clip_;
    if (mask) {
      const RECT box = mask->Box();
      bounds = {std::max(bounds.left, box.left), std::max(bounds.top, box.top), std::min(bounds.right, box.right),
                std::min(bounds.bottom, box.bottom)};
    }
    if (solid && !mask) {
      // Most lines of a drawing: a pointer that steps through the rows.
      phase += gdi::TraceLineRun(
          a, b, clip_, [&](const gdi::LineRun& steps) { PaintRun(Row(steps.y) + steps.x, steps, stride_, pen.op); });
    } else if (solid) {
      // A pattern's lines cut by its region, row by row.
      phase += gdi::TraceLineRun(a, b, bounds, [&](const gdi::LineRun& steps) {
        PaintRunWithin(steps, *mask, Row(0), stride_, pen.op);
      });
    } else {
      std::optional<gdi::RegionCursor> within;
      if (mask) within.emplace(*mask);
      phase += gdi::TraceLine(a, b, bounds, [&](int x, int y, int64_t step) {
        if (within && !within->Contains(x, y)) return;
        uint32_t* p = Row(y) + x;
        if (solid || ((pen.dashBits >> ((phase + step) % pen.dashLength)) & 1)) {
          *p = pen.op(*p);
        } else if (gapOp_) {
          *p = (*gapOp_)(*p);
        }
      });
    }
    if (tracking_) Touch(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
    return phase;
  }
  // Wide pens are solid.
  gdi::ForEachWideRun(a, b, pen.width, clip_, [&](int y, int x0, int x1) {
    uint32_t* row = Row(y);
    auto paint = [&](int from, int to) {
      for (int x = from; x < to; ++x) row[x] = pen.op(row[x]);
      if (tracking_) Touch(from, y, to, y + 1);
    };
    if (!mask) return paint(x0, x1);
    const gdi::Region::Band* band = mask->BandAt(y);
    if (!band) return;
    const gdi::Span* spans = mask->SpansOf(*band);
    for (uint32_t i = 0; i < band->count; ++i) {
      const int l = std::max(x0, spans[i].x0), r = std::min(x1, spans[i].x1);
      if (l < r) paint(l, r);
    }
  });
  return phase;
}

void DirectRaster::LineChain(const POINT* points, int count, const Pen& pen) {
  if (count <= 0) return;
  // A thin solid chain that lies within the clip (a conic's outline, most
  // of the time) asks about the clip once rather than at each line.
  if (pen.width <= 1 && pen.dashLength == 0 && pen.style != PS_NULL) {
    int64_t left = position_.x, right = left, top = position_.y, bottom = top;
    for (int i = 0; i < count; ++i) {
      left = std::min<int64_t>(left, points[i].x);
      right = std::max<int64_t>(right, points[i].x);
      top = std::min<int64_t>(top, points[i].y);
      bottom = std::max<int64_t>(bottom, points[i].y);
    }
    left += shift_.x, right += shift_.x, top += shift_.y, bottom += shift_.y;
    if (left >= clip_.left && right < clip_.right && top >= clip_.top && bottom < clip_.bottom) {
      POINT from{position_.x + shift_.x, position_.y + shift_.y};
      for (int i = 0; i < count; ++i) {
        const POINT to{points[i].x + shift_.x, points[i].y + shift_.y};
        const gdi::LineRun steps = WholeRun(from, to);
        if (steps.count > 0) PaintRun(Row(from.y) + from.x, steps, stride_, pen.op);
        from = to;
      }
      position_ = points[count - 1];
      dashPhase_ = 0;
      if (tracking_)
        Touch(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right) + 1, static_cast<int>(bottom) + 1);
      return;
    }
  }
  for (int i = 0; i < count; ++i) Stroke(position_, points[i], pen, dashPhase_);
}

const gdi::Region* DirectRaster::RegionOf(HRGN region) {
  static const gdi::Region none;
  return region ? &static_cast<const gdi::RegionObject*>(region)->region : &none;
}

void DirectRaster::FillRegion(HRGN region, COLORREF color) {
  if (clip_.left >= clip_.right) return;
  const gdi::Rop2Op op(rop2_, gdi::ToPixel(color), alpha_);
  gdi::ForEachRun(*RegionOf(region), shift_.x, shift_.y, clip_, [&](int y, int x0, int x1) {
    uint32_t* row = Row(y);
    for (int x = x0; x < x1; ++x) row[x] = op(row[x]);
    if (tracking_) Touch(x0, y, x1, y + 1);
  });
}

void DirectRaster::PixelWithin(POINT p, const Pen& pen, HRGN clip) {
  const int64_t x = int64_t{p.x} + shift_.x, y = int64_t{p.y} + shift_.y;
  if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
  if (!RegionOf(clip)->Contains(static_cast<int>(x), static_cast<int>(y))) return;
  Row(static_cast<int>(y))[x] = pen.pixel;
  if (tracking_) Touch(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 1, static_cast<int>(y) + 1);
}

void DirectRaster::DotWithin(POINT p, const Pen& pen, HRGN clip) {
  const gdi::Region* mask = RegionOf(clip);
  if (pen.width > 1 || pen.dashLength != 0) return static_cast<void>(Paint(p, {p.x + 1, p.y}, pen, 0, mask));
  // A thin solid pen's line of one pixel, as Paint steps it: that pixel
  // within the clip and the mask, the box of the line's two ends touched.
  if (clip_.left >= clip_.right || pen.style == PS_NULL) return;
  const POINT a{p.x + shift_.x, p.y + shift_.y};
  if (a.x >= clip_.left && a.x < clip_.right && a.y >= clip_.top && a.y < clip_.bottom && mask->Contains(a.x, a.y)) {
    uint32_t& pixel = Row(a.y)[a.x];
    pixel = pen.op(pixel);
  }
  if (tracking_) Touch(a.x, a.y, a.x + 2, a.y + 1);
}

void DirectRaster::Prefetch(const RECT& box) const {
  constexpr int64_t kMostRows = 32, kMostPixels = 128;
  const int64_t left = std::max<int64_t>(int64_t{box.left} + shift_.x, clip_.left);
  const int64_t right = std::min<int64_t>(int64_t{box.right} + shift_.x + 1, clip_.right);
  const int64_t top = std::max<int64_t>(int64_t{box.top} + shift_.y, clip_.top);
  const int64_t bottom = std::min<int64_t>(int64_t{box.bottom} + shift_.y + 1, clip_.bottom);
  if (left >= right || top >= bottom || bottom - top > kMostRows || right - left > kMostPixels) return;
  for (int64_t y = top; y < bottom; ++y) {
    const uint32_t* row = Row(static_cast<int>(y));
    // Every cache line of the run: its first pixel, each 16 on, and its last.
    for (int64_t x = left; x < right; x += 16) __builtin_prefetch(row + x, 1);
    __builtin_prefetch(row + right - 1, 1);
  }
}

void DirectRaster::Dot(POINT p, const Pen& pen) {
  if (pen.width <= 1 && pen.dashLength == 0) {
    // A thin solid pen's line of one pixel, as Paint steps it: that pixel
    // within the clip, the box of the line's two ends touched.
    dashPhase_ = 0;
    if (clip_.left >= clip_.right || pen.style == PS_NULL) return;
    const POINT a{p.x + shift_.x, p.y + shift_.y};
    if (a.x >= clip_.left && a.x < clip_.right && a.y >= clip_.top && a.y < clip_.bottom) {
      uint32_t& pixel = Row(a.y)[a.x];
      pixel = pen.op(pixel);
    }
    if (tracking_) Touch(a.x, a.y, a.x + 2, a.y + 1);
    return;
  }
  const POINT kept = position_;
  Stroke(p, {p.x + 1, p.y}, pen, 0);
  position_ = kept;
  dashPhase_ = 0;
}

namespace {

// Pixels of one figure, kept from figure to figure on each thread.
struct FigureScratch {
  std::vector<POINT> pixels, outline;
};

FigureScratch& Scratch() {
  thread_local FigureScratch scratch;
  return scratch;
}

// A pixel of a path, drawn with the pen or, in a gap of its pattern, with
// the background; another visit of the same pixel is not drawn again.
struct PathPixel {
  int x, y;
  bool gap;
  bool again = false;
};

// Marks every visit of a pixel after its first as again, the first taking
// the pen where any visit does: each pixel of the path is drawn once
// whatever the raster operation, and a pixel on a dash and on a gap as a
// dash's. A table of the pixels met, rather than a sort of them all: a
// text's frame or a pattern's polygon meets itself at a few corners only.
void MarkRepeatedPixels(std::vector<PathPixel>& path) {
  thread_local std::vector<uint32_t> slots;  // 1 + the first visit's index, 0 free
  int bits = 4;
  while ((size_t{1} << bits) < 2 * path.size()) ++bits;
  const size_t size = size_t{1} << bits, mask = size - 1;
  slots.assign(size, 0);
  for (size_t i = 0; i < path.size(); ++i) {
    PathPixel& p = path[i];
    const uint64_t key = (uint64_t{static_cast<uint32_t>(p.y)} << 32) | static_cast<uint32_t>(p.x);
    // The product's high bits spread the rows and columns over the table.
    for (size_t slot = (key * 0x9E3779B97F4A7C15ull) >> (64 - bits);; slot = (slot + 1) & mask) {
      if (slots[slot] == 0) {
        slots[slot] = static_cast<uint32_t>(i + 1);
        break;
      }
      PathPixel& first = path[slots[slot] - 1];
      if (first.x == p.x && first.y == p.y) {
        p.again = true;
        first.gap = first.gap && p.gap;
        break;
      }
    }
  }
}

// The runs of wide segments of a row, one after the other.
struct Run {
  int y, x0, x1;
};

}  // namespace

void DirectRaster::PaintOnce(const gdi::Rop2Op& op, bool listedOnce) {
  std::vector<POINT>& pixels = Scratch().pixels;
  if (listedOnce) {
    if (pixels.empty()) return;
    RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const POINT& p : pixels) {
      uint32_t& pixel = Row(p.y)[p.x];
      pixel = op(pixel);
      box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    }
    if (tracking_) Touch(box.left, box.top, box.right + 1, box.bottom + 1);
    return;
  }
  std::sort(pixels.begin(), pixels.end(),
            [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  for (size_t i = 0; i < pixels.size(); ++i) {
    const POINT& p = pixels[i];
    if (i > 0 && pixels[i - 1].x == p.x && pixels[i - 1].y == p.y) continue;
    uint32_t& pixel = Row(p.y)[p.x];
    pixel = op(pixel);
  }
  if (tracking_ && !pixels.empty()) {
    const auto [left, right] =
        std::minmax_element(pixels.begin(), pixels.end(), [](const POINT& a, const POINT& b) { return a.x < b.x; });
    Touch(left->x, pixels.front().y, right->x + 1, pixels.back().y + 1);
  }
}

bool DirectRaster::Arc(const RECT& box, POINT start, POINT end, const Pen& pen) {
  // As RasterSurface::Arc with a thin solid pen: the outline's pixels
  // within the clip, each once; a huge ellipse as a path of segments.
  if (pen.width > 1 || pen.dashLength != 0) return false;
  if (pen.style == PS_NULL || clip_.left >= clip_.right) return true;
  const RECT device{std::min(box.left, box.right) + shift_.x, std::min(box.top, box.bottom) + shift_.y,
                    std::max(box.left, box.right) + shift_.x, std::max(box.top, box.bottom) + shift_.y};
  const POINT from{start.x + shift_.x, start.y + shift_.y}, to{end.x + shift_.x, end.y + shift_.y};
  FigureScratch& scratch = Scratch();
  bool once = false;
  if (!gdi::ArcPixelsWithin(device, from, to, clip_, scratch.pixels, scratch.outline, &once)) {
    gdi::ArcPath(device, from, to, scratch.outline);
    scratch.pixels.clear();
    for (size_t i = 0; i + 1 < scratch.outline.size(); ++i) {
      gdi::TraceLine(scratch.outline[i], scratch.outline[i + 1], clip_,
                     [&](int x, int y, int64_t) { scratch.pixels.push_back({x, y}); });
    }
  }
  PaintOnce(pen.op, once);
  return true;
}

void DirectRaster::FillPolygon(const POINT* points, int count, int fillMode, COLORREF color) {
  if (clip_.left >= clip_.right) return;
  const gdi::Rop2Op op(rop2_, gdi::ToPixel(color), alpha_);
  const gdi::FillMode mode = fillMode == WINDING ? gdi::FillMode::Winding : gdi::FillMode::Alternate;
  // The region's rows that can show, in logical units.
  gdi::ScanPolygon(points, count, mode, clip_.top - shift_.y, clip_.bottom - shift_.y,
                   [&](int y, const std::vector<gdi::Span>& spans) {
                     uint32_t* row = Row(y + shift_.y);
                     for (const gdi::Span& span : spans) {
                       const int x0 = std::max<int64_t>(int64_t{span.x0} + shift_.x, clip_.left);
                       const int x1 = std::min<int64_t>(int64_t{span.x1} + shift_.x, clip_.right);
                       for (int x = x0; x < x1; ++x) row[x] = op(row[x]);
                       if (tracking_ && x0 < x1) Touch(x0, y + shift_.y, x1, y + shift_.y + 1);
                     }
                   });
}

bool DirectRaster::PaintSolidPathOnce(const POINT* path, int count, const Pen& pen) {
  // The pixels of a line lie within the box of its ends: the path's box,
  // within the clip, holds every pixel drawn.
  const RECT box = gdi::PathBox(path, count, 0);
  const RECT area{std::max(box.left, clip_.left), std::max(box.top, clip_.top), std::min(box.right, clip_.right),
                  std::min(box.bottom, clip_.bottom)};
  if (area.left >= area.right || area.top >= area.bottom) return true;
  const int64_t width = int64_t{area.right} - area.left, height = int64_t{area.bottom} - area.top;
  // A text's frame or a small figure: a bit per pixel of the box, cleared
  // in a few words, tells the first visit of each pixel as it is met.
  constexpr int64_t kMostBits = int64_t{1} << 18;
  if (width * height > kMostBits) return false;
  thread_local std::vector<uint64_t> met;
  met.assign(static_cast<size_t>((width * height + 63) / 64), 0);
  for (int s = 0; s + 1 < count; ++s) {
    gdi::TraceLine(path[s], path[s + 1], area, [&](int x, int y, int64_t) {
      const auto bit = static_cast<uint64_t>((y - area.top) * width + (x - area.left));
      uint64_t& word = met[bit >> 6];
      const uint64_t mask = uint64_t{1} << (bit & 63);
      if (word & mask) return;
      word |= mask;
      uint32_t& pixel = Row(y)[x];
      pixel = pen.op(pixel);
      if (tracking_) Touch(x, y, x + 1, y + 1);
    });
  }
  return true;
}

void DirectRaster::Polyline(const POINT* points, int count, const Pen& pen) {
  // Polyline refuses a single point.
  if (count < 2 || pen.style == PS_NULL || clip_.left >= clip_.right) return;
  thread_local std::vector<POINT> shifted;
  shifted.clear();
  for (int i = 0; i < count; ++i) shifted.push_back({points[i].x + shift_.x, points[i].y + shift_.y});
  if (pen.width > 1) {
    // Wide pens are solid; one segment is painted as it is stepped, longer
    // paths once per pixel of the runs of all their segments, within their
    // box.
    if (count == 2) {
      Paint(points[0], points[1], pen, 0, nullptr);
      return;
    }
    const RECT box = gdi::PathBox(shifted.data(), count, pen.width / 2 + 1);
    const RECT area{std::max(box.left, clip_.left), std::max(box.top, clip_.top), std::min(box.right, clip_.right),
                    std::min(box.bottom, clip_.bottom)};
    if (area.left >= area.right || area.top >= area.bottom) return;
    thread_local std::vector<Run> runs;
    runs.clear();
    for (int s = 0; s + 1 < count; ++s)
      gdi::ForEachWideRun(shifted[s], shifted[s + 1], pen.width, area,
                          [&](int y, int x0, int x1) { runs.push_back({y, x0, x1}); });
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return std::tie(a.y, a.x0) < std::tie(b.y, b.x0); });
    for (size_t i = 0; i < runs.size();) {
      const int y = runs[i].y;
      int x0 = runs[i].x0, x1 = runs[i].x1;
      for (++i; i < runs.size() && runs[i].y == y && runs[i].x0 <= x1; ++i) x1 = std::max(x1, runs[i].x1);
      uint32_t* row = Row(y);
      for (int x = x0; x < x1; ++x) row[x] = pen.op(row[x]);
      if (tracking_) Touch(x0, y, x1, y + 1);
    }
    return;
  }
  if (count == 2) {
    Paint(points[0], points[1], pen, 0, nullptr);
    return;
  }
  if (pen.dashLength == 0 && PaintSolidPathOnce(shifted.data(), count, pen)) return;
  thread_local std::vector<PathPixel> path;
  path.clear();
  int64_t phase = 0;
  for (int s = 0; s + 1 < count; ++s) {
    phase += gdi::TraceLine(shifted[s], shifted[s + 1], clip_, [&](int x, int y, int64_t step) {
      if (pen.dashLength == 0 || ((pen.dashBits >> ((phase + step) % pen.dashLength)) & 1)) {
        path.push_back({x, y, false});
      } else if (gapOp_) {
        path.push_back({x, y, true});
      }
    });
  }
  MarkRepeatedPixels(path);
  for (const PathPixel& p : path) {
    if (p.again) continue;
    uint32_t& pixel = Row(p.y)[p.x];
    pixel = p.gap ? (*gapOp_)(pixel) : pen.op(pixel);
    if (tracking_) Touch(p.x, p.y, p.x + 1, p.y + 1);
  }
}

void DirectRaster::Text(HFONT font, UINT align, POINT p, const char* text, int count, COLORREF color) {
  if (count <= 0 || clip_.left >= clip_.right || gdi::KindOf(font) != gdi::Kind::Font) return;
  gdi::TextLook look = gdi::LookOf(*static_cast<const gdi::Font*>(font));
  look.align = align;
  look.extra = textExtra_;
  look.rop2 = rop2_;
  look.bkMode = TRANSPARENT;
  look.textColor = color;
  gdi::TextRun run;
  run.origin = {p.x + shift_.x, p.y + shift_.y};
  run.text = std::string_view(text, static_cast<size_t>(count));
  const RECT painted = gdi::PaintText(look, pixels_, clip_, nullptr, run);
  if (tracking_ && painted.left < painted.right) Touch(painted.left, painted.top, painted.right, painted.bottom);
}

void DirectRaster::Finish() {
  gdi::DeviceContext* context = gdi::FromHandle(dc_);
  context->State().position = position_;
  context->State().dashPhase = dashPhase_;
  context->State().textExtra = textExtra_;
  if (tracking_ && drawn_.left < drawn_.right) {
    // Within the pixels: a line's box may reach far beyond them.
    const RECT shown{std::max(drawn_.left, clip_.left), std::max(drawn_.top, clip_.top),
                     std::min(drawn_.right, clip_.right), std::min(drawn_.bottom, clip_.bottom)};
    if (shown.left < shown.right && shown.top < shown.bottom) context->Target().DirectlyDrawn(shown);
  }
  drawn_ = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
}
