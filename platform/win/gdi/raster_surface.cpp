/*
 * Rasterises a DC's drawing calls straight into 32-bit pixels. Figures go through Stroke or the
 * ellipse and arc paths: short cosmetic lines are written directly, one wide segment is painted
 * row by row, and everything else is marked into a per-pixel Mask so brush, pen and gap each take
 * a pixel at most once before Paint applies the raster operation. Cosmetic outlines of ellipses,
 * arcs and long paths are gathered as PathPixels that PaintPath sorts, deduplicates and paints.
 * Clip limits every write to the pixels cut by the clip box and, for a clip that is not a
 * rectangle, its region's spans.
 */
#include "platform/win/gdi/raster_surface.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/win/gdi/ellipse_path.h"
#include "platform/win/gdi/line_tracer.h"
#include "platform/win/gdi/region_walk.h"
#include "platform/win/gdi/pen_style.h"
#include "platform/win/gdi/wide_run.h"

namespace gdi {

// Where drawing may land: the pixels' rectangle cut by the clip box, and the
// clip region itself when it is not a plain rectangle.
struct RasterSurface::Clip {
  // The region is kept only when it is not a plain rectangle, since a rectangle is fully described
  // by the box. The raw pointer comes from the state, so a Clip must not outlive it.
  Clip(const DcState& state, const PixelBuffer& pixels) {
    bounds = pixels.Bounds();
    if (state.clip) {
      const RECT box = state.clip->Box();
      bounds = {std::max(bounds.left, box.left), std::max(bounds.top, box.top), std::min(bounds.right, box.right),
                std::min(bounds.bottom, box.bottom)};
      if (!state.clip->IsRect()) region = state.clip.get();
    }
  }
  // Disjoint clip box and pixels leave an inverted rectangle, which counts as empty.
  bool IsEmpty() const { return bounds.left >= bounds.right || bounds.top >= bounds.bottom; }
  bool Contains(int x, int y) const {
    return x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom &&
           (!region || region->Contains(x, y));
  }
  // Calls fn(x0, x1) for the visible parts of row y between x0 and x1.
  template <class Fn>
  void ForEachSpan(int y, int x0, int x1, Fn fn) const {
    // With a region, the band holding row y is looked up and each of its spans is cut to [x0, x1);
    // a row with no band shows nothing.
    x0 = std::max(x0, static_cast<int>(bounds.left));
    x1 = std::min(x1, static_cast<int>(bounds.right));
    if (x0 >= x1 || y < bounds.top || y >= bounds.bottom) return;
    if (!region) return fn(x0, x1);
    const Region::Band* band = region->BandAt(y);
    if (!band) return;
    const Span* spans = region->SpansOf(*band);
    for (uint32_t i = 0; i < band->count; ++i) {
      const int a = std::max(x0, spans[i].x0), b = std::min(x1, spans[i].x1);
      if (a < b) fn(a, b);
    }
  }

  RECT bounds;
  const Region* region = nullptr;
};

// One Scratch per thread, made on the thread's first call and kept afterwards.
RasterSurface::Scratch& RasterSurface::SharedScratch() {
  thread_local Scratch scratch;
  return scratch;
}

// Marks, per pixel of a rectangle, how a figure paints it, so that fill and
// outline never touch a pixel twice.
class RasterSurface::Mask {
 public:
  enum Paint : uint8_t { None, BrushFill, PenOn, PenGap };
  // PaintPath sorts equal pixels by paint and keeps the first, so this order makes a dash win over
  // a gap.
  static_assert(PenOn < PenGap, "the pen wins where a path meets itself");

  // Every cell starts as None; an inverted area gives zero width or height and an empty mask.
  Mask(std::vector<uint8_t>& cells, const RECT& area) : cells_(cells), area_(area) {
    width_ = std::max(0, static_cast<int>(area.right - area.left));
    const int height = std::max(0, static_cast<int>(area.bottom - area.top));
    cells_.assign(static_cast<size_t>(width_) * height, None);
  }
  const RECT& Area() const { return area_; }
  bool IsEmpty() const { return cells_.empty(); }
  // Unchecked: y must lie within the area; Set needs x inside too, while SetSpan cuts to the area
  // itself.
  uint8_t* Row(int y) { return cells_.data() + static_cast<size_t>(y - area_.top) * width_; }
  void Set(int x, int y, Paint paint) { Row(y)[x - area_.left] = paint; }
  void SetSpan(int y, int x0, int x1, Paint paint) {
    if (y < area_.top || y >= area_.bottom) return;
    x0 = std::max(x0, static_cast<int>(area_.left));
    x1 = std::min(x1, static_cast<int>(area_.right));
    if (x0 < x1) std::fill(Row(y) + (x0 - area_.left), Row(y) + (x1 - area_.left), paint);
  }

 private:
  std::vector<uint8_t>& cells_;
  RECT area_;
  int width_ = 0;
};

namespace {

RECT Normalized(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

void MarkWideSegment(auto& mask, POINT a, POINT b, int width, auto paint) {
  ForEachWideRun(a, b, width, mask.Area(), [&](int y, int x0, int x1) { mask.SetSpan(y, x0, x1, paint); });
}

// Disjoint rectangles give an inverted result, which Mask treats as empty.
RECT Intersect(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

// phase carries the dash position along the path and back to the caller. The branches run in
// order: cosmetic outline without fill, a lone wide dot or segment without fill, then the mask for
// all else. A fill needs a non-null brush and at least three points.
void RasterSurface::Stroke(const DcState& state, const POINT* points, int count, Outline outline, Fill fill,
                           int64_t& phase) {
  if (count < 1) return;
  const PixelBuffer pixels = Target();
  const Clip clip(state, pixels);
  const Pen& pen = *state.pen;
  const bool drawPen = pen.style != PS_NULL;
  const bool drawFill = fill == Fill::Yes && !state.brush->IsNull() && count >= 3;
  const bool cosmetic = pen.IsCosmetic();
  // Wide pens are always solid.
  const DashPattern dashes(cosmetic ? pen.style : PS_SOLID);
  const bool opaqueGaps = state.bkMode == OPAQUE;
  const Rop2Op penOp(state.rop2, ToPixel(pen.color), pixels.alpha);
  const Rop2Op gapOp(state.rop2, ToPixel(state.bkColor), pixels.alpha);
  // A closed outline adds the segment from the last point back to the first through vertex(i %
  // count); an open path of one point has no segment.
  const int segments = outline == Outline::Closed ? count : count - 1;
  auto vertex = [&](int i) { return points[i % count]; };

  if (clip.IsEmpty()) return;
  if (cosmetic && !drawFill) {
    if (!drawPen) return;
    if (segments <= 1) {
      // The fast path for the program's many short lines: straight to pixels.
      for (int s = 0; s < segments; ++s) {
        // phase is added only after TraceLine returns, so the lambda reads the segment's starting
        // phase plus step. TraceLine is cut to clip.bounds, leaving only the region to test.
        phase += TraceLine(vertex(s), vertex(s + 1), clip.bounds, [&](int x, int y, int64_t step) {
          if (clip.region && !clip.region->Contains(x, y)) return;
          uint32_t* p = pixels.Row(y) + x;
          if (dashes.IsSolid() || dashes.On(phase + step)) {
            *p = penOp(*p);
          } else if (opaqueGaps) {
            *p = gapOp(*p);
          }
        });
      }
      return;
    }
    // A longer path may cross itself: collect its pixels, keep each once
    // (the pen's dash over a gap), then paint. The cost follows the pixels
    // drawn, not the area the path spans.
    std::vector<PathPixel>& path = pathScratch_;
    path.clear();
    for (int s = 0; s < segments; ++s) {
      phase += TraceLine(vertex(s), vertex(s + 1), clip.bounds, [&](int x, int y, int64_t step) {
        if (dashes.IsSolid() || dashes.On(phase + step)) {
          path.push_back({x, y, Mask::PenOn});
        } else if (opaqueGaps) {
          path.push_back({x, y, Mask::PenGap});
        }
      });
    }
    PaintPath(state, pixels, clip, path);
    return;
  }

  // A lone point draws a dot by passing the same point as both ends; dashes are not applied, as
  // wide pens draw solid.
  if (!cosmetic && !drawFill && (count == 1 || (count == 2 && outline == Outline::Open))) {
    // One wide segment, or a dot, is convex: a row holds one run of it,
    // painted straight away within the clip. The cost follows the pixels
    // it covers there, not the box around it, however far it reaches.
    if (!drawPen) return;
    ForEachWideRun(points[0], points[count - 1], pen.width, clip.bounds, [&](int y, int x0, int x1) {
      uint32_t* row = pixels.Row(y);
      clip.ForEachSpan(y, x0, x1, [&](int from, int to) {
        for (int x = from; x < to; ++x) row[x] = penOp(row[x]);
      });
    });
    return;
  }

  // Half the width plus one, so width 5 gives 3: the mask area also covers the pen's reach past
  // the points' box.
  const int margin = cosmetic ? 0 : pen.width / 2 + 1;
  Mask mask(maskCells_, Intersect(PathBox(points, count, margin), clip.bounds));
  if (mask.IsEmpty()) return;
  const RECT area = mask.Area();
  // The fill is marked before the pen, so the pen's marks replace BrushFill on the outline.
  if (drawFill) {
    const FillMode mode = state.polyFillMode == WINDING ? FillMode::Winding : FillMode::Alternate;
    ScanPolygon(points, count, mode, area.top, area.bottom, [&](int y, const std::vector<Span>& spans) {
      for (const Span& s : spans) mask.SetSpan(y, s.x0, s.x1, Mask::BrushFill);
    });
  }
  if (drawPen) {
    for (int s = 0; s < segments; ++s) {
      if (cosmetic) {
        phase += TraceLine(vertex(s), vertex(s + 1), area, [&](int x, int y, int64_t step) {
          if (dashes.IsSolid() || dashes.On(phase + step)) {
            mask.Set(x, y, Mask::PenOn);
          } else if (opaqueGaps && mask.Row(y)[x - area.left] != Mask::PenOn) {
            mask.Set(x, y, Mask::PenGap);
          }
        });
      } else {
        MarkWideSegment(mask, vertex(s), vertex(s + 1), pen.width, Mask::PenOn);
      }
    }
    if (!cosmetic && count == 1) MarkWideSegment(mask, points[0], points[0], pen.width, Mask::PenOn);
  }

  Paint(state, pixels, clip, mask);
}

// The three operations are built once per figure; cells is offset so it is indexed by device x,
// and None cells are left untouched.
void RasterSurface::Paint(const DcState& state, const PixelBuffer& pixels, const Clip& clip, Mask& mask) {
  const RECT area = mask.Area();
  const Rop2Op brushOp(state.rop2, ToPixel(state.brush->color), pixels.alpha);
  const Rop2Op penOp(state.rop2, ToPixel(state.pen->color), pixels.alpha);
  const Rop2Op gapOp(state.rop2, ToPixel(state.bkColor), pixels.alpha);
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t* cells = mask.Row(y) - area.left;
    uint32_t* row = pixels.Row(y);
    clip.ForEachSpan(y, area.left, area.right, [&](int x0, int x1) {
      for (int x = x0; x < x1; ++x) {
        switch (cells[x]) {
          case Mask::BrushFill: row[x] = brushOp(row[x]); break;
          case Mask::PenOn: row[x] = penOp(row[x]); break;
          case Mask::PenGap: row[x] = gapOp(row[x]); break;
          default: break;
        }
      }
    });
  }
}

// The phase is stored back modulo the pattern, so successive lines continue the dash: with the
// 18+6 dash, ending at phase 30 stores 6.
void RasterSurface::Line(DcState& state, POINT from, POINT to) {
  const POINT path[2] = {from, to};
  int64_t phase = state.dashPhase;
  Stroke(state, path, 2, Outline::Open, Fill::No, phase);
  const DashPattern dashes(state.pen->style);
  state.dashPhase = dashes.IsSolid() ? 0 : static_cast<int>(phase % dashes.Length());
}

void RasterSurface::Polyline(const DcState& state, const POINT* points, int count) {
  // A polyline starts its dash afresh on each call and keeps no phase.
  int64_t phase = 0;
  Stroke(state, points, count, Outline::Open, Fill::No, phase);
}

void RasterSurface::Polygon(const DcState& state, const POINT* points, int count) {
  int64_t phase = 0;
  Stroke(state, points, count, Outline::Closed, Fill::Yes, phase);
}

void RasterSurface::Rectangle(const DcState& state, const RECT& r) {
  // Empty or inverted rectangles draw nothing. Right and bottom are exclusive, so (0,0,10,5) gives
  // corners at x 0 and 9, y 0 and 4.
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  const POINT corners[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  int64_t phase = 0;
  Stroke(state, corners, 4, Outline::Closed, Fill::Yes, phase);
}

void RasterSurface::Ellipse(const DcState& state, const RECT& r) {
  std::vector<POINT>& outline = outlineScratch_;
  outline.clear();
  if (state.pen->IsCosmetic()) EllipsePixels(r, outline);
  int64_t phase = 0;
  if (outline.empty()) {
    // Wide pens and huge ellipses: a path of short segments.
    EllipsePath(r, outline);
    return Stroke(state, outline.data(), static_cast<int>(outline.size()), Outline::Closed, Fill::Yes, phase);
  }
  const PixelBuffer pixels = Target();
  const Clip clip(state, pixels);
  const bool drawPen = state.pen->style != PS_NULL;
  // With a null brush only the outline is painted, straight from the path pixels.
  if (state.brush->IsNull()) {
    if (drawPen) {
      MarkPath(state, outline, phase, pathScratch_);
      PaintPath(state, pixels, clip, pathScratch_);
    }
    return;
  }
  Mask mask(maskCells_, Intersect(r, clip.bounds));
  if (mask.IsEmpty()) return;
  {
    // The ellipse is convex: each row's inside runs between its outline pixels.
    std::vector<std::pair<int, int>>& extent = rowExtentScratch_;
    // Each row of r starts with lo above hi, so a row without outline pixels is skipped. With a
    // pen the fill stops inside the outline ends, else it covers them: lo 3 and hi 9 fill 4 to 8
    // with a pen, 3 to 9 without.
    extent.assign(r.bottom - r.top, {INT32_MAX, INT32_MIN});
    for (const POINT& p : outline) {
      auto& [lo, hi] = extent[p.y - r.top];
      lo = std::min<int>(lo, p.x);
      hi = std::max<int>(hi, p.x);
    }
    for (int y = r.top; y < r.bottom; ++y) {
      const auto [lo, hi] = extent[y - r.top];
      if (lo <= hi) mask.SetSpan(y, drawPen ? lo + 1 : lo, drawPen ? hi : hi + 1, Mask::BrushFill);
    }
  }
  if (drawPen) {
    MarkPath(state, outline, phase, pathScratch_);
    // Mask::Set is unchecked, so pixels outside the mask area are dropped here.
    for (const PathPixel& p : pathScratch_) {
      if (p.x >= mask.Area().left && p.x < mask.Area().right && p.y >= mask.Area().top && p.y < mask.Area().bottom) {
        mask.Set(p.x, p.y, static_cast<Mask::Paint>(p.paint));
      }
    }
  }
  Paint(state, pixels, clip, mask);
}

void RasterSurface::Arc(const DcState& state, const RECT& r, POINT start, POINT end) {
  std::vector<POINT>& outline = outlineScratch_;
  outline.clear();
  if (state.pen->IsCosmetic() && state.pen->style != PS_NULL && DashPattern(state.pen->style).IsSolid()) {
    // Each pixel of a solid outline is painted once, whatever its order:
    // only the part that can show is traced.
    const PixelBuffer pixels = Target();
    const Clip clip(state, pixels);
    if (clip.IsEmpty()) return;
    if (ArcPixelsWithin(r, start, end, clip.bounds, outline, ellipseScratch_)) {
      pathScratch_.clear();
      for (const POINT& p : outline) pathScratch_.push_back({p.x, p.y, Mask::PenOn});
      PaintPath(state, pixels, clip, pathScratch_);
      return;
    }
  }
  // Dashed cosmetic pens trace the whole arc so the phase runs from its start; wide pens leave the
  // outline empty and fall to the open path below.
  if (state.pen->IsCosmetic()) ArcPixels(r, start, end, outline, ellipseScratch_);
  int64_t phase = 0;
  if (outline.empty()) {
    ArcPath(r, start, end, outline);
    return Stroke(state, outline.data(), static_cast<int>(outline.size()), Outline::Open, Fill::No, phase);
  }
  // An arc has no fill, so a null pen leaves nothing to draw.
  if (state.pen->style == PS_NULL) return;
  const PixelBuffer pixels = Target();
  MarkPath(state, outline, phase, pathScratch_);
  PaintPath(state, pixels, Clip(state, pixels), pathScratch_);
}

// Each outline pixel advances the phase by one; with a transparent background, gap pixels are not
// recorded at all.
void RasterSurface::MarkPath(const DcState& state, const std::vector<POINT>& outline, int64_t& phase,
                             std::vector<PathPixel>& path) {
  const DashPattern dashes(state.pen->style);
  const bool opaqueGaps = state.bkMode == OPAQUE;
  path.clear();
  for (const POINT& p : outline) {
    if (dashes.IsSolid() || dashes.On(phase)) {
      path.push_back({p.x, p.y, Mask::PenOn});
    } else if (opaqueGaps) {
      path.push_back({p.x, p.y, Mask::PenGap});
    }
    ++phase;
  }
}

void RasterSurface::PaintPath(const DcState& state, const PixelBuffer& pixels, const Clip& clip,
                              std::vector<PathPixel>& path) {
  // Sorting in place by row, column, then paint puts duplicates together with PenOn first, so the
  // loop keeps one paint per pixel.
  std::sort(path.begin(), path.end(), [](const PathPixel& a, const PathPixel& b) {
    return std::tie(a.y, a.x, a.paint) < std::tie(b.y, b.x, b.paint);
  });
  const Rop2Op penOp(state.rop2, ToPixel(state.pen->color), pixels.alpha);
  const Rop2Op gapOp(state.rop2, ToPixel(state.bkColor), pixels.alpha);
  for (size_t i = 0; i < path.size(); ++i) {
    const PathPixel& p = path[i];
    if (i > 0 && path[i - 1].x == p.x && path[i - 1].y == p.y) continue;  // PenOn sorts first
    if (!clip.Contains(p.x, p.y)) continue;
    uint32_t& pixel = pixels.Row(p.y)[p.x];
    pixel = p.paint == Mask::PenOn ? penOp(pixel) : gapOp(pixel);
  }
}

// The colour is written as is, without the raster operation, with the buffer's alpha; the returned
// colour has its high byte cleared, or CLR_INVALID outside the clip.
COLORREF RasterSurface::SetPixel(const DcState& state, POINT p, COLORREF color) {
  const PixelBuffer pixels = Target();
  if (!Clip(state, pixels).Contains(p.x, p.y)) return CLR_INVALID;
  pixels.Row(p.y)[p.x] = ToPixel(color) | pixels.alpha;
  return color & 0xFFFFFF;
}

COLORREF RasterSurface::GetPixel(const DcState& state, POINT p) {
  // The read target's high byte is dropped before the colour turns back into a COLORREF.
  const PixelBuffer pixels = ReadTarget();
  if (!Clip(state, pixels).Contains(p.x, p.y)) return CLR_INVALID;
  return ToColorRef(pixels.Row(p.y)[p.x] & 0xFFFFFF);
}

void RasterSurface::FillRegion(const DcState& state, const Region& region, const Brush& brush) {
  if (brush.IsNull()) return;
  const PixelBuffer pixels = Target();
  const Clip clip(state, pixels);
  // Under the state's raster operation, so that a fill drawn twice with
  // R2_NOT leaves no trace; FillRect hands in a state that copies.
  const Rop2Op op(state.rop2, ToPixel(brush.color), pixels.alpha);
  // Runs are limited to clip.bounds, then cut by the region's spans when there is one.
  ForEachRun(region, 0, 0, clip.bounds, [&](int y, int x0, int x1) {
    uint32_t* row = pixels.Row(y);
    clip.ForEachSpan(y, x0, x1, [&](int from, int to) {
      for (int x = from; x < to; ++x) row[x] = op(row[x]);
    });
  });
}

namespace {

// The ternary operation's truth table is the code's third byte, bits 16 to 23.
uint8_t Rop3Table(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }

// The source matters when some table bit differs from the bit two places up, which differs only in
// source. PATCOPY 0xF0 gives (0x3C ^ 0xF0) & 0x33 = 0; SRCCOPY 0xCC gives 0x33, so it uses the
// source.
bool UsesSource(uint8_t table) { return ((table >> 2) ^ table) & 0x33; }

// A null brush acts as a black pattern.
uint32_t PatternOf(const DcState& state) { return state.brush->IsNull() ? 0 : ToPixel(state.brush->color); }

}  // namespace

// Operations that read a source are refused with false. The box is normalized first, so reversed
// corners still fill.
bool RasterSurface::PatBlt(const DcState& state, const RECT& box, DWORD rop) {
  const uint8_t table = Rop3Table(rop);
  if (UsesSource(table)) return false;
  const PixelBuffer pixels = Target();
  const Clip clip(state, pixels);
  const RECT r = Normalized(box);
  const uint32_t pattern = PatternOf(state);
  for (int y = std::max(r.top, clip.bounds.top); y < std::min(r.bottom, clip.bounds.bottom); ++y) {
    uint32_t* row = pixels.Row(y);
    clip.ForEachSpan(y, r.left, r.right, [&](int x0, int x1) {
      for (int x = x0; x < x1; ++x) row[x] = ApplyRop3(table, pattern, 0, row[x]) | pixels.alpha;
    });
  }
  return true;
}

// Operations without a source go to PatBlt; a missing or unreadable source gives false, and a zero
// extent on either side succeeds drawing nothing.
bool RasterSurface::Blit(const DcState& state, const RECT& to, Surface* source, const RECT& from, DWORD rop) {
  const uint8_t table = Rop3Table(rop);
  if (!UsesSource(table)) return PatBlt(state, to, rop);
  std::optional<PixelBuffer> sourcePixels = source ? source->ReadPixels() : std::nullopt;
  if (!sourcePixels) return false;
  const PixelBuffer pixels = Target();
  const Clip clip(state, pixels);

  // Each destination pixel takes the source pixel under its centre; a
  // negative extent on one side only mirrors.
  const int64_t width = static_cast<int64_t>(to.right) - to.left, height = static_cast<int64_t>(to.bottom) - to.top;
  const int64_t sourceWidth = static_cast<int64_t>(from.right) - from.left;
  const int64_t sourceHeight = static_cast<int64_t>(from.bottom) - from.top;
  if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return true;
  const bool flipX = (width < 0) != (sourceWidth < 0), flipY = (height < 0) != (sourceHeight < 0);
  const RECT dest = Normalized(to), src = Normalized(from);
  const int64_t dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  const int64_t sw = src.right - src.left, sh = src.bottom - src.top;
  auto sourceX = [&](int x) {
    // The source index is floor((offset + 0.5) * sw / dw): dw 4 and sw 2 map offsets 0 to 3 to 0,
    // 0, 1, 1; a mirror then takes sw-1-j.
    int64_t j = ((x - dest.left) * 2 + 1) * sw / (2 * dw);
    return src.left + (flipX ? sw - 1 - j : j);
  };
  auto sourceY = [&](int y) {
    int64_t j = ((y - dest.top) * 2 + 1) * sh / (2 * dh);
    return src.top + (flipY ? sh - 1 - j : j);
  };

  // Copying within one picture reads from a snapshot of the source rows.
  std::vector<uint32_t> snapshot;
  PixelBuffer read = *sourcePixels;
  // The same top pointer means source and destination are one picture; the copy is top-down with
  // stride width but keeps origin, so Row still takes device points and overlapping moves read
  // unchanged pixels.
  if (read.top == pixels.top) {
    snapshot.resize(static_cast<size_t>(read.width) * read.height);
    for (int y = 0; y < read.height; ++y) {
      std::copy_n(read.Row(read.origin.y + y) + read.origin.x, read.width, snapshot.data() + y * read.width);
    }
    read.top = snapshot.data();
    read.stride = read.width;
  }
  const RECT readable = read.Bounds();

  const uint32_t pattern = PatternOf(state);
  const bool copy = table == Rop3Table(SRCCOPY);
  const bool invert = table == Rop3Table(SRCINVERT);
  // Unstretched and unmirrored, source x is destination x shifted: no
  // division per pixel for the screen copies of whole pictures.
  const bool unscaled = dw == sw && !flipX;
  const int64_t shiftX = src.left - dest.left;
  for (int y = std::max(dest.top, clip.bounds.top); y < std::min(dest.bottom, clip.bounds.bottom); ++y) {
    const int64_t sy = sourceY(y);
    // Destination rows whose source row lies outside the readable picture are left untouched.
    if (sy < readable.top || sy >= readable.bottom) continue;
    const uint32_t* sourceRow = read.Row(static_cast<int>(sy));
    uint32_t* row = pixels.Row(y);
    clip.ForEachSpan(y, dest.left, dest.right, [&](int x0, int x1) {
      if (unscaled) {
        // The columns whose source lies in the source picture.
        const int first = static_cast<int>(std::max<int64_t>(x0, readable.left - shiftX));
        const int last = static_cast<int>(std::min<int64_t>(x1, readable.right - shiftX));
        if (copy) {
          for (int x = first; x < last; ++x) row[x] = (sourceRow[x + shiftX] & 0xFFFFFF) | pixels.alpha;
          return;
        }
        // Inverted overlays shown from a picture, a window's area per step.
        if (invert) {
          for (int x = first; x < last; ++x) row[x] = ((row[x] ^ sourceRow[x + shiftX]) & 0xFFFFFF) | pixels.alpha;
          return;
        }
        for (int x = first; x < last; ++x) {
          row[x] = ApplyRop3(table, pattern, sourceRow[x + shiftX] & 0xFFFFFF, row[x]) | pixels.alpha;
        }
        return;
      }
      for (int x = x0; x < x1; ++x) {
        const int64_t sx = sourceX(x);
        // Columns whose source lies outside the readable picture keep their pixels.
        if (sx < readable.left || sx >= readable.right) continue;
        const uint32_t s = sourceRow[sx] & 0xFFFFFF;
        row[x] = (copy ? s : ApplyRop3(table, pattern, s, row[x])) | pixels.alpha;
      }
    });
  }
  return true;
}

}  // namespace gdi
